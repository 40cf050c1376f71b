// The a.out-dov object format: layout and recognition, symbols,
// relocations and the source-line lookup.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

using namespace objlib;
using objlib_test::read_file;
using objlib_test::ScratchDir;
using objlib_test::write_file;

namespace {

// The error handler is a plain function with no user data, so what it catches has to land in a
// variable at file scope. SetUp empties it, so a test sees only its own messages.
std::string messages;
// Messages are appended, not replaced, so a test searches the text with find. One longer than 511
// characters is cut by vsnprintf, which still ends the buffer with a null.
void capture(const char *format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  messages += buffer;
}

// Stores little-endian and grows the string with zero bytes when the word runs past its end.
// Passing b.size() as the offset therefore appends four bytes, which is how the tests build files
// piece by piece.
void put32(std::string &b, size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4, '\0');
  for (int i = 0; i < 4; i++) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}
// The cast to uint8_t keeps a byte such as 0x80 from being sign-extended into the higher bits. The
// size is not checked here, so callers first make sure that the string reaches at + 4.
uint32_t get32(const std::string &b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; i--) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// A header: magic, text, data, bss, symbols, entry, relocation sizes.
std::string header(uint32_t magic, uint32_t text, uint32_t data, uint32_t bss, uint32_t symbols,
                   uint32_t entry, uint32_t text_relocs = 0, uint32_t data_relocs = 0) {
  std::string b;
  // The machine number sits in bits 16 and up: 100 is 0x64, so magic 0x107 is stored as 0x640107.
  const uint32_t fields[8] = {magic | (100u << 16), text,       data, bss, symbols, entry,
                              text_relocs,          data_relocs};
  // Eight words make a header of 32 bytes. The text size lands at offset 4, the symbol table size
  // at 16, the entry at 20 and the text relocation size at 24; all sizes are in bytes, not
  // entries.
  for (int i = 0; i < 8; i++) put32(b, 4 * static_cast<size_t>(i), fields[i]);
  return b;
}

// Opens a file for reading, has it recognized as an object and loads its symbols. It owns the open
// file and closes it once in the destructor, so it should stay in the scope that made it and not
// be copied.
struct Open {
  zel *file = nullptr;
  bool ok = false;
  std::vector<zel_symbol *> symbols;
  // Stays -1 when recognition fails or the symbol table bound is negative, and a failed
  // read_symtab is also expected to give -1. Malformed needs just this one value to see that no
  // symbols were read.
  long count = -1;
  Open(const std::string &path) {
    // The null target leaves the choice of format to the library, so a successful open also shows
    // that the bytes are enough to find a.out-dov.
    file = zel_open_for_reading(path.c_str(), nullptr);
    ok = file != nullptr && zel_recognize_format(file, ZEL_OBJECT);
    if (!ok) return;
    long bound = file->target->symtab_bound(file);
    if (bound < 0) return;
    // The bound is in bytes, so it is divided by the pointer size. The extra slot keeps the array
    // from being empty when the bound is 0.
    symbols.resize(static_cast<size_t>(bound) / sizeof(zel_symbol *) + 1);
    count = file->target->read_symtab(file, symbols.data());
  }
  // A file that opened but was not recognized has ok false and a non-null pointer, so the test is
  // on the pointer.
  ~Open() {
    if (file != nullptr) zel_close_file(file);
  }
  zel_section *section(const char *name) { return zel_find_section(file, name); }
  zel_symbol *symbol(const char *name) {
    // Returns the first match in table order, so of two symbols called "start" the later one is
    // not reachable this way. With count at -1 the loop does not run and the result is null.
    for (long i = 0; i < count; i++)
      if (std::strcmp(symbols[static_cast<size_t>(i)]->name, name) == 0)
        return symbols[static_cast<size_t>(i)];
    return nullptr;
  }
};

class Aout : public ::testing::Test {
 protected:
  void SetUp() override {
    messages.clear();
    // The handler is global to the library, so the old one is kept and put back in TearDown;
    // otherwise later tests in the same program would still report into messages.
    saved_ = zel_error_handler;
    zel_error_handler = capture;
  }
  void TearDown() override { zel_error_handler = saved_; }
  ScratchDir dir_;
  zel_error_handler_type saved_ = nullptr;
};

// Writes an object through the library, checks selected raw bytes of the result, then reads the
// same file back and compares sections, symbols and relocations with what went in.
TEST_F(Aout, WriteAndReadBack) {
  std::string path = dir_.file("a.out");
  {
    zel *file = zel_open_for_writing(path.c_str(), "a.out-dov");
    ASSERT_TRUE(zel_set_file_format(file, ZEL_OBJECT));
    zel_section *text = zel_make_section(file, ".text");
    zel_section *data = zel_make_section(file, ".data");
    zel_section *bss = zel_make_section(file, ".bss");
    text->flags = SEC_ALLOC | SEC_LOAD | SEC_CODE | SEC_HAS_CONTENTS;
    data->flags = SEC_ALLOC | SEC_LOAD | SEC_DATA | SEC_HAS_CONTENTS;
    bss->flags = SEC_ALLOC;
    // Ten is not a multiple of four, so the rounding shows: the file records 12 bytes of text,
    // which puts .data at address 12 and, after its 4 bytes, .bss at 16.
    zel_set_section_size(file, text, 10);
    zel_set_section_size(file, data, 4);
    zel_set_section_size(file, bss, 8);
    // Values are offsets from the start of the symbol's section, so "weak" lies one byte into
    // .data. For the common symbol the value is its size, 16. The name "start" appears twice, as a
    // global and as a local.
    struct S {
      const char *name;
      zel_section *section;
      zel_vma value;
      uint32_t flags;
    } specs[] = {{"start", text, 2, SYM_GLOBAL},
                 {"local", data, 0, SYM_LOCAL},
                 {"weak", data, 1, SYM_WEAK},
                 {"buffer", bss, 4, SYM_GLOBAL},
                 {"common", &zel_com_section, 16, SYM_GLOBAL},
                 {"extern", &zel_und_section, 0, 0},
                 {"start", text, 3, SYM_LOCAL}};
    // Static storage keeps the array alive for as long as the library may use it. The eighth slot
    // is never assigned and stays null, so the seven symbols are also followed by a null pointer.
    static zel_symbol *table[8];
    for (size_t i = 0; i < 7; i++) {
      zel_symbol *s = zel_make_empty_symbol(file);
      s->name = specs[i].name;
      s->section = specs[i].section;
      s->value = specs[i].value;
      s->flags = specs[i].flags;
      table[i] = s;
    }
    ASSERT_TRUE(zel_set_symbol_table(file, table, 7));
    static zel_reloc relocs[2];
    static zel_reloc *reloc_table[2] = {&relocs[0], &relocs[1]};
    // A relocation refers to its symbol through a pointer to a table slot. This one goes through
    // slot 5, "extern"; the next goes through the symbol of .text itself, so the file stores it
    // against a section and not against a table entry.
    relocs[0] = {&table[5], 1, 0, zel_reloc_type_for_code(file, ZEL_RELOC_32_PCREL)};
    relocs[1] = {text->symbol_pointer, 6, 0, zel_reloc_type_for_code(file, ZEL_RELOC_32)};
    ASSERT_NE(relocs[0].type, nullptr);
    // The format has no 8-bit relocation, and the lookup says so with null instead of offering a
    // wider type.
    EXPECT_EQ(zel_reloc_type_for_code(file, ZEL_RELOC_8), nullptr);
    zel_set_section_relocs(file, text, reloc_table, 2);
    // Address 2 lies inside the text, and EXEC_P is expected among the flags when the file is read
    // back.
    file->start_address = 2;
    ASSERT_TRUE(zel_set_section_contents(file, text, "0123456789", 0, 10));
    ASSERT_TRUE(zel_set_section_contents(file, data, "DATA", 0, 4));
    zel_section *comment = zel_make_section(file, ".comment");
    EXPECT_EQ(comment, nullptr);  // output has begun: no new sections
    ASSERT_TRUE(zel_close_file(file));
  }
  std::string bytes = read_file(path);
  ASSERT_GE(bytes.size(), 32u);
  EXPECT_EQ(get32(bytes, 0), 0x640107u);  // impure, machine i386
  EXPECT_EQ(get32(bytes, 4), 12u);        // text rounded to its alignment
  // A symbol entry takes 12 bytes, so seven of them take 84.
  EXPECT_EQ(get32(bytes, 16), 7u * 12);
  // Two text relocations of 8 bytes each.
  EXPECT_EQ(get32(bytes, 24), 16u);
  // The raw type bytes of the weak data and global bss symbols.
  size_t symbols = 32 + 12 + 4 + 16;
  // The symbol table starts at 32 + 12 + 4 + 16 = 64: header, rounded text, data and text
  // relocations. The .bss section takes no room in the file. Entry 2 starts 24 bytes on and its
  // type byte is 4 bytes into the entry, at offset 92.
  EXPECT_EQ(static_cast<uint8_t>(bytes[symbols + 2 * 12 + 4]), 0x10);
  EXPECT_EQ(static_cast<uint8_t>(bytes[symbols + 3 * 12 + 4]), 0x09);
  // One copy of the name used twice.
  size_t strings = symbols + 7 * 12;
  // The size word counts its own 4 bytes and the null after each name. "start" is counted once for
  // both symbols, which gives 42.
  EXPECT_EQ(get32(bytes, strings), 4u + 6 + 6 + 5 + 7 + 7 + 7);

  Open r(path);
  ASSERT_TRUE(r.ok) << zel_error_text(zel_get_error_code());
  EXPECT_STREQ(r.file->target->name, "a.out-dov");
  EXPECT_EQ(r.file->file_flags & (HAS_RELOC | HAS_SYMS | EXEC_P), HAS_RELOC | HAS_SYMS | EXEC_P);
  zel_section *text = r.section(".text"), *data = r.section(".data"), *bss = r.section(".bss");
  ASSERT_TRUE(text && data && bss);
  EXPECT_EQ(text->vma, 0u);
  EXPECT_EQ(data->vma, 12u);
  EXPECT_EQ(bss->vma, 16u);
  EXPECT_EQ(bss->raw_size, 8u);
  char contents[4];
  ASSERT_TRUE(zel_read_section_contents(r.file, data, contents, 0, 4));
  EXPECT_EQ(std::string(contents, 4), "DATA");
  ASSERT_EQ(r.count, 7);
  struct Want {
    const char *name;
    const zel_section *section;
    zel_vma value;
    uint32_t flags;
  } wants[] = {{"start", text, 2, SYM_GLOBAL},
               {"local", data, 0, SYM_LOCAL},
               {"weak", data, 1, SYM_WEAK},
               {"buffer", bss, 4, SYM_GLOBAL},
               {"common", &zel_com_section, 16, SYM_GLOBAL},
               {"extern", &zel_und_section, 0, 0},
               {"start", text, 3, SYM_LOCAL}};
  for (size_t i = 0; i < 7; i++) {
    const zel_symbol *s = r.symbols[i];
    SCOPED_TRACE(wants[i].name);
    EXPECT_STREQ(s->name, wants[i].name);
    // Sections are compared by address. Common and undefined symbols belong to section objects
    // shared by the whole library, so they must come back as those very objects and not as
    // look-alikes.
    EXPECT_EQ(s->section, wants[i].section);
    EXPECT_EQ(s->value, wants[i].value);
    EXPECT_EQ(s->flags, wants[i].flags);
  }
  // The bound is a number of bytes, and using it as a number of elements only makes the array
  // larger than needed.
  std::vector<zel_reloc *> relocs(static_cast<size_t>(zel_reloc_table_bound(r.file, text)));
  ASSERT_EQ(zel_read_section_relocs(r.file, text, relocs.data(), r.symbols.data()), 2);
  EXPECT_STREQ(relocs[0]->type->name, "DISP32");
  EXPECT_EQ(relocs[0]->address, 1u);
  // Reading must point the relocation back at the caller's symbol array, here at entry 5,
  // "extern".
  EXPECT_EQ(*relocs[0]->symbol_pointer, r.symbols[5]);
  EXPECT_STREQ(relocs[1]->type->name, "32");
  // A relocation against a section leads to the section's own symbol, which is not one of the
  // seven in r.symbols.
  EXPECT_EQ(*relocs[1]->symbol_pointer, text->symbol);
  // Room for the two relocations of the first section, .text, and one more pointer.
  EXPECT_EQ(zel_reloc_table_bound(r.file, r.file->sections), 3 * long{sizeof(void *)});
}

// A section with an unsupported name can be created and sized; the refusal comes when its contents
// are written.
TEST_F(Aout, UnrepresentableSection) {
  std::string path = dir_.file("c.out");
  zel *file = zel_open_for_writing(path.c_str(), "a.out-dov");
  ASSERT_TRUE(zel_set_file_format(file, ZEL_OBJECT));
  zel_section *comment = zel_make_section(file, ".comment");
  comment->flags = SEC_HAS_CONTENTS;
  zel_set_section_size(file, comment, 2);
  EXPECT_FALSE(zel_set_section_contents(file, comment, "hi", 0, 2));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_NONREPRESENTABLE_SECTION);
  // The text reaches messages through capture, so the user-visible report is checked as well as
  // the error code.
  EXPECT_NE(messages.find("can not represent section `.comment' in a.out object file format"),
            std::string::npos);
  // The result is not checked, since nothing valid was written; the call only releases the file.
  zel_close_file(file);
}

// Runs one header of each magic number, with its own layout rules, through recognition and
// compares where text and data end up.
TEST_F(Aout, HeaderKinds) {
  struct Case {
    const char *what;
    std::string bytes;
    zel_file_ptr text_position;
    zel_size text_size;
    zel_vma text_address, data_address;
    uint32_t flags;
    uint32_t alignment;
  };
  // A bound executable: DOS stub whose paragraph count leads to the port
  // header, which gives the a.out header's position 0x1234.
  std::string bound(0x1234, '\0');
  bound[0] = 'M';
  bound[1] = 'Z';
  // A paragraph is 16 bytes, so 4 of them lead to 64, or 0x40.
  bound[8] = 4;  // header at 0x40
  bound.replace(0x40, 3, "dov");
  put32(bound, 0x40 + 18, 0x1234);
  // The string is exactly 0x1234 bytes long at this point, so the appended header lands at the
  // position just stored.
  bound += header(0x10b, 0x2000, 0x100, 0, 0, 0x10010);
  // Text starts 0x400 bytes after the a.out header. Adding 0x2000 of text and 0x100 of data fills
  // the file up to the end of its sections.
  bound.resize(0x1234 + 0x400 + 0x2100);
  // With 0xcc the header's text size includes the 32 header bytes, so 0x1020 becomes a section of
  // 0x1000 at file position 32 and address 0x1020. Except for 0x107, where data follows the text
  // directly at 0x1004, the data address is the end of the text rounded up to 0x10000: 0x12000
  // gives 0x20000, and 0x10 gives 0x10000.
  Case cases[] = {
      {"bound 0x10b", bound, 0x1234 + 0x400, 0x2000, 0x10000, 0x20000, D_PAGED | WP_TEXT | EXEC_P,
       3},
      {"0x10b low entry", header(0x10b, 0x1000, 0x20, 8, 0, 0x1000) + std::string(0x1020, '\0'), 0,
       0x1000, 0, 0x10000, D_PAGED | WP_TEXT, 3},
      {"0xcc", header(0xcc, 0x1020, 0x20, 8, 0, 0x1020) + std::string(0x1020, '\0'), 32, 0x1000,
       0x1020, 0x10000, D_PAGED | WP_TEXT | EXEC_P, 3},
      {"0x107 odd sizes", header(0x107, 0x1004, 0x20, 8, 0, 0x2000) + std::string(0x1024, '\0'), 32,
       0x1004, 0, 0x1004, 0, 2},
      {"0x108", header(0x108, 0x10, 0x20, 8, 0, 0) + std::string(0x30, '\0'), 32, 0x10, 0, 0x10000,
       WP_TEXT | EXEC_P, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir_.file("h.out");
    write_file(path, c.bytes);
    Open r(path);
    ASSERT_TRUE(r.ok) << zel_error_text(zel_get_error_code());
    zel_section *text = r.section(".text"), *data = r.section(".data");
    EXPECT_EQ(text->file_position, c.text_position);
    EXPECT_EQ(text->raw_size, c.text_size);
    EXPECT_EQ(text->vma, c.text_address);
    EXPECT_EQ(data->vma, c.data_address);
    // EXEC_P is expected just where the entry lies inside the text. In the low entry case the text
    // covers 0 to 0xfff, so an entry of 0x1000 is one past it and the flag stays off.
    EXPECT_EQ(r.file->file_flags & (D_PAGED | WP_TEXT | EXEC_P), c.flags);
    EXPECT_EQ(text->alignment_power, c.alignment);
  }
}

TEST_F(Aout, SymbolAndRelocationEntries) {
  // Text 8 bytes at address 0 (impure), two text relocations, five symbols.
  std::string b = header(0x107, 8, 0, 0, 5 * 12, 0, 16, 0) + std::string(8, '\0');
  // The second word packs the symbol or section number in its low 24 bits and the option bits in
  // the top byte: the first call stores 0x0c000003. The offset is saved first because put32 makes
  // the string grow.
  auto reloc = [&](uint32_t address, uint32_t number, uint8_t bits) {
    size_t at = b.size();
    put32(b, at, address);
    put32(b, at + 4, number | (uint32_t{bits} << 24));
  };
  // 0x0c is 0x08 for external plus length 2 shifted left by one. Numbers count from zero, so 3
  // names the fourth symbol. Length 2 stands for four bytes, a power of two.
  reloc(0, 3, 0x0c);  // length 2, external, the fourth symbol
  // 0x05 is 0x01 for pc-relative plus the same length. Without the external bit the number 4 is a
  // section type and not an index into the symbols.
  reloc(4, 4, 0x05);  // pc-relative, length 2, against the text section
  auto symbol = [&](uint32_t name, uint8_t type, uint32_t value) {
    size_t at = b.size();
    put32(b, at, name);
    put32(b, at + 4, type);
    put32(b, at + 8, value);
  };
  // Name offset 0 means no name. Real offsets count from the size word of the string table, so the
  // first string is at 4.
  symbol(0, 0x05, 4);   // empty name
  // This entry and the next have the same type; the value alone decides. A nonzero value makes a
  // common symbol of that size, and zero makes an undefined one.
  symbol(4, 0x01, 12);  // common of size 12
  symbol(4, 0x01, 0);   // undefined
  symbol(6, 0x1e, 0);   // warning
  symbol(8, 0x64, 0);   // a stab: source file
  // Four bytes of size plus eight of strings: "x" at offset 4, "w" at 6 and "a.c" at 8. The
  // explicit length below keeps the embedded nulls.
  put32(b, b.size(), 12);
  b += std::string("x\0w\0a.c\0", 8);
  std::string path = dir_.file("s.out");
  write_file(path, b);
  Open r(path);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.count, 5);
  EXPECT_STREQ(r.symbols[0]->name, "");
  EXPECT_EQ(r.symbols[0]->flags, SYM_GLOBAL);
  EXPECT_TRUE(zel_is_com_section(r.symbols[1]->section));
  EXPECT_EQ(r.symbols[1]->value, 12u);
  EXPECT_TRUE(zel_is_und_section(r.symbols[2]->section));
  EXPECT_EQ(r.symbols[3]->flags, SYM_DEBUGGING | SYM_WARNING);
  EXPECT_TRUE(zel_is_abs_section(r.symbols[3]->section));
  zel_symbol_info info;
  r.file->target->symbol_info(r.file, r.symbols[4], &info);
  // A stab has no ordinary class, so the letter is '-' and the raw type byte is handed over in
  // stab_type.
  EXPECT_EQ(info.class_letter, '-');
  EXPECT_EQ(info.stab_type, 0x64);
  zel_section *text = r.section(".text");
  std::vector<zel_reloc *> relocs(3);
  ASSERT_EQ(zel_read_section_relocs(r.file, text, relocs.data(), r.symbols.data()), 2);
  EXPECT_STREQ(relocs[0]->type->name, "32");
  EXPECT_EQ(*relocs[0]->symbol_pointer, r.symbols[3]);
  EXPECT_STREQ(relocs[1]->type->name, "DISP32");
  EXPECT_EQ(*relocs[1]->symbol_pointer, text->symbol);
  // The addend takes the section's address away again; with text at address 0 it comes to 0.
  EXPECT_EQ(relocs[1]->addend, 0u - text->vma);
}

// The first case must fail recognition. The others have a sound header and must be accepted, with
// the damage found only when the symbols are read.
TEST_F(Aout, Malformed) {
  const std::string text(8, '\0');
  // Where the numbers go wrong: 1200 bytes of symbols in a file of 40, a name offset of 0x40 into
  // a string table of 5 bytes, and table sizes of 2 and 0x7f000000. A size below 4 cannot even
  // cover the size word itself.
  struct Case {
    const char *what;
    std::string bytes;
    bool recognised;
  } cases[] = {
      {"short header", header(0x107, 8, 0, 0, 0, 0).substr(0, 20), false},
      {"symbols past the end", header(0x107, 8, 0, 0, 12 * 100, 0) + text, true},
      {"no string table", header(0x107, 8, 0, 0, 12, 0) + text + std::string(12, '\0'), true},
      {"name offset past the strings",
       header(0x107, 8, 0, 0, 12, 0) + text + std::string("\x40\0\0\0\x05\0\0\0\0\0\0\0", 12) +
           std::string("\x05\0\0\0x", 5),
       true},
      {"string table size below 4",
       header(0x107, 8, 0, 0, 12, 0) + text + std::string(12, '\0') + std::string("\x02\0\0\0", 4),
       true},
      {"string table size past the end",
       header(0x107, 8, 0, 0, 12, 0) + text + std::string(12, '\0') + std::string("\0\0\0\x7f", 4),
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir_.file("m.out");
    write_file(path, c.bytes);
    Open r(path);
    EXPECT_EQ(r.ok, c.recognised);
    if (r.ok) EXPECT_EQ(r.count, -1);
  }
  // Relocations past the end, and one of no known type.
  std::string path = dir_.file("r.out");
  // Claims 800 bytes, or 100 relocations, while the file ends after 40 bytes. The array has room
  // for all 100, so the -1 comes from the file and not from the buffer.
  write_file(path, header(0x107, 8, 0, 0, 0, 0, 800) + text);
  {
    Open r(path);
    ASSERT_TRUE(r.ok);
    std::vector<zel_reloc *> relocs(101);
    EXPECT_EQ(zel_read_section_relocs(r.file, r.section(".text"), relocs.data(), nullptr), -1);
  }
  write_file(path, header(0x107, 8, 0, 0, 0, 0, 8) + text +
                       std::string("\0\0\0\0\x02\0\0\x06", 8));  // index 3 + 4 x pc: slot 7 ok
  std::string odd = header(0x107, 8, 0, 0, 0, 0, 8) + text + std::string("\0\0\0\0\x02\0\0\x16", 8);
  write_file(path, odd);  // base-relative with length 3: slot 11, empty
  Open r(path);
  ASSERT_TRUE(r.ok);
  std::vector<zel_reloc *> relocs(2);
  // A type that falls on an empty slot does not fail the read: the one relocation is still
  // delivered with a usable type name. The external bit is clear, so no symbol array is needed.
  EXPECT_EQ(zel_read_section_relocs(r.file, r.section(".text"), relocs.data(), nullptr), 1);
  EXPECT_NE(relocs[0]->type->name, nullptr);
}

// Looks up one address and expects file, function and line, each taken from a different kind of
// stab.
TEST_F(Aout, NearestLine) {
  // dir/ and a.c (source stabs at 0), main:F1 (function at 0x10), line 7
  // (line stab at 0x14).
  std::string b = header(0x107, 0x20, 0, 0, 4 * 12, 0) + std::string(0x20, '\0');
  auto symbol = [&](uint32_t name, uint8_t type, uint16_t description, uint32_t value) {
    size_t at = b.size();
    put32(b, at, name);
    put32(b, at + 4, type | (uint32_t{description} << 16));
    put32(b, at + 8, value);
  };
  symbol(4, 0x64, 0, 0);
  symbol(9, 0x64, 0, 0);
  symbol(13, 0x24, 0, 0x10);
  symbol(0, 0x44, 7, 0x14);
  // Strings start at 4, 9 and 13, each moved on by the length of the one before and its null. The
  // size word brings the total to 21.
  put32(b, b.size(), 4 + 5 + 4 + 8);
  b += std::string("dir/\0a.c\0main:F1\0", 17);
  std::string path = dir_.file("l.out");
  write_file(path, b);
  Open r(path);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.count, 4);
  const char *filename = nullptr, *function = nullptr;
  unsigned line = 0;
  // Offset 0x18 has no stab of its own. The line stab at 0x14 and the function at 0x10 are the
  // last ones before it, so they give the answer.
  ASSERT_TRUE(r.file->target->nearest_line(r.file, r.section(".text"), r.symbols.data(), 0x18,
                                           &filename, &function, &line));
  // The first source stab ends in a slash and is taken as the directory of the second.
  EXPECT_STREQ(filename, "dir/a.c");
  // The name is cut at the colon of "main:F1" and gets a leading underscore.
  EXPECT_STREQ(function, "_main");
  EXPECT_EQ(line, 7u);
}

}  // namespace

namespace {

// An a.out object with 4 bytes of text and the given symbols, each with its
// a.out type byte.
struct RawSym {
  const char *name;
  // Stored as it stands in the symbol, so a test can ask for stab types that the generic flags
  // cannot express.
  uint8_t type;
  uint32_t flags;
  // True places the symbol in .text, false in the absolute section.
  bool text;
};

// Returns false at the first step that fails. The names are not copied here, so the strings in
// syms must live until the call returns.
bool write_aout_object(const std::string &path, const std::vector<RawSym> &syms) {
  zel *file = zel_open_for_writing(path.c_str(), "a.out-dov");
  if (file == nullptr || !zel_set_file_format(file, ZEL_OBJECT)) return false;
  zel_section *text = zel_make_section(file, ".text");
  zel_make_section(file, ".data");
  zel_make_section(file, ".bss");
  text->flags = SEC_ALLOC | SEC_LOAD | SEC_CODE | SEC_HAS_CONTENTS;
  zel_set_section_size(file, text, 4);
  // Each call adds a table that outlives it. When the outer vector grows, the inner vectors are
  // moved with their buffers, so pointers handed out earlier stay valid.
  static std::vector<std::vector<zel_symbol *>> tables;
  tables.emplace_back();
  for (const RawSym &r : syms) {
    zel_symbol *s = zel_make_empty_symbol(file);
    s->name = r.name;
    s->flags = r.flags;
    s->section = r.text ? text : &zel_abs_section;
    // The a.out symbol continues after the generic zel_symbol, with the type in the fourth byte of
    // that part. FinalLinkSymbols reads it from the same place, so both must follow any change of
    // the layout.
    reinterpret_cast<unsigned char *>(s)[sizeof(zel_symbol) + 3] = r.type;
    tables.back().push_back(s);
  }
  // The closing null goes in before data() is taken, because push_back may move the array. It is
  // not counted in the size passed on.
  tables.back().push_back(nullptr);
  if (!zel_set_symbol_table(file, tables.back().data(), static_cast<uint32_t>(syms.size())))
    return false;
  if (!zel_set_section_contents(file, text, "\x90\x90\x90\xc3", 0, 4)) return false;
  return zel_close_file(file);
}

}  // namespace

TEST_F(Aout, FinalLinkSymbols) {
  // The test runs the real linker from the directory named here, so without the variable it is
  // skipped and not failed.
  const char *bin = std::getenv("ORV_BIN");
  if (bin == nullptr) GTEST_SKIP() << "ORV_BIN not set";
  // Both inputs give the same stabs for header a.h; only the first copy is
  // written, the second becomes an exclusion entry.
  std::vector<RawSym> common = {{"a.h", 0x82, SYM_DEBUGGING, false},
                                {"int:t(0,1)=r(0,1);", 0x80, SYM_DEBUGGING, false},
                                {"", 0xa2, SYM_DEBUGGING, false},
                                {"Lfoo", 0x04, SYM_LOCAL, true},
                                {"foo", 0x04, SYM_LOCAL, true}};
  std::vector<RawSym> a = common, b = common;
  a.push_back({"main", 0x05, SYM_GLOBAL, true});
  b.push_back({"other", 0x05, SYM_GLOBAL, true});
  std::string ao = dir_.file("a.o"), bo = dir_.file("b.o"), out = dir_.file("out");
  ASSERT_TRUE(write_aout_object(ao, a));
  ASSERT_TRUE(write_aout_object(bo, b));
  int status = 0;
  // The -X option drops local symbols whose names start with L, so "Lfoo" goes and "foo" stays.
  // Sending stderr to stdout puts the linker's complaints into the failure message.
  std::string log =
      objlib_test::run(std::string(bin) + "/wexbury -X -e main -oformat a.out-dov -o " + out + " " +
                           ao + " " + bo + " 2>&1",
                       &status);
  ASSERT_EQ(status, 0) << log;
  Open r(out);
  ASSERT_TRUE(r.ok);
  std::vector<std::pair<std::string, unsigned>> got;
  for (long i = 0; i < r.count; i++) {
    zel_symbol *s = r.symbols[static_cast<size_t>(i)];
    got.push_back({s->name, reinterpret_cast<unsigned char *>(s)[sizeof(zel_symbol) + 3]});
  }
  // Each input opens with an entry for its file name. The first keeps its three header stabs; in
  // the second they shrink to the single 0xc2 entry, which leaves six entries and four.
  std::vector<std::pair<std::string, unsigned>> want = {
      {ao, 0x04},     {"a.h", 0x82}, {"int:t(0,1)=r(0,1);", 0x80},
      {"", 0xa2},     {"foo", 0x04}, {"main", 0x05},
      {bo, 0x04},     {"a.h", 0xc2}, {"foo", 0x04},
      {"other", 0x05}};
  // The linker may add symbols of its own after the inputs' ones.
  ASSERT_GE(got.size(), want.size());
  got.resize(want.size());
  EXPECT_EQ(got, want);
  // The file name entries and the text symbols carry output addresses.
  EXPECT_EQ(r.symbol("main")->value + r.symbol("main")->section->vma,
            r.symbols[0]->value + r.symbols[0]->section->vma);
}

// Checks both sides of the symbol count at which the compact form takes over: 41665 still gives
// pointers to full symbols, and one more gives raw entries of 12 bytes.
TEST_F(Aout, CompactSymbolsAboveTheLimit) {
  for (uint32_t count : {41665u, 41666u}) {
    SCOPED_TRACE(count);
    std::string b = header(0x107, 8, 0, 0, count * 12, 0) + std::string(8, '\0');
    std::string entries(count * 12, '\0');
    for (uint32_t i = 0; i < count; i++) {
      put32(entries, i * 12, 4);
      entries[i * 12 + 4] = 0x03;
      // Each symbol carries its own index as value, so a wrong element size or position shows up
      // as a wrong value in the last symbol.
      put32(entries, i * 12 + 8, i);
    }
    b += entries;
    put32(b, b.size(), 6);
    b += std::string("s\0", 2);
    std::string path = dir_.file("big.out");
    write_file(path, b);
    zel *file = zel_open_for_reading(path.c_str(), nullptr);
    ASSERT_TRUE(zel_recognize_format(file, ZEL_OBJECT));
    void *array = nullptr;
    unsigned element = 0;
    ASSERT_EQ(file->target->read_compact_symbols(file, false, &array, &element), long{count});
    EXPECT_EQ(element, count > 41665 ? 12u : sizeof(zel_symbol *));
    // The conversion gets a spare symbol to work with; the checks read the pointer it returns.
    zel_symbol *last = file->target->make_empty_symbol(file);
    zel_symbol *s = file->target->compact_to_symbol(
        file, false, static_cast<char *>(array) + (count - 1) * element, last);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->name, "s");
    EXPECT_EQ(s->value, count - 1);
    EXPECT_EQ(s->flags, SYM_GLOBAL);
    // The array comes from the library but belongs to the caller, who releases it with free. The
    // checks on s come first, as s may depend on the array.
    std::free(array);
    zel_close_file(file);
  }
}

TEST_F(Aout, FinalLinkRefusesBadRelocation) {
  const char *bin = std::getenv("ORV_BIN");
  if (bin == nullptr) GTEST_SKIP() << "ORV_BIN not set";
  // One relocation of the text whose section number names no section.
  std::string b = header(0x107, 8, 0, 0, 12, 0, 8) + std::string(8, '\0');
  put32(b, b.size(), 0);
  // Bits 0x04 mean length 2 and not external, so 12 is read as a section number.
  put32(b, b.size(), 12 | (0x04u << 24));
  // The single symbol: name at offset 4, type 0x05, value 0. It defines "start", so the link has
  // its entry point and fails over the relocation alone.
  put32(b, b.size(), 4);
  put32(b, b.size(), 0x05);
  put32(b, b.size(), 0);
  put32(b, b.size(), 4 + 6);
  b += std::string("start\0", 6);
  std::string input = dir_.file("bad.o"), out = dir_.file("out");
  write_file(input, b);
  int status = 0;
  std::string log = objlib_test::run(
      std::string(bin) + "/wexbury -e start -oformat a.out-dov -o " + out + " " + input + " 2>&1",
      &status);
  // The linker must both fail and say why; a nonzero status alone could come from some other
  // error.
  EXPECT_NE(status, 0);
  EXPECT_NE(log.find("names no section"), std::string::npos) << log;
}
