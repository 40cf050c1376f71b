// Malformed ELF input: each corruption of a small valid object gives the
// library's error at the step that meets it, never a crash or a read outside
// the file or the tables.
#include <gtest/gtest.h>

#include <functional>

#include "objlib/file/internal.h"
#include "objlib/formats/elf.h"
#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

using namespace objlib;
using objlib_test::ScratchDir;

namespace {

// .text (one call with a relocation against an undefined global) and .data;
// headers 0 null, 1 .text, 2 .rel.text, 3 .data, 4 .shstrtab, 5 .symtab,
// 6 .strtab.
std::string base_object(const ScratchDir &dir) {
  std::string path = dir.file("base.o");
  // A null target picks the default format, which has to be 32-bit i386 ELF for the offsets used
  // in this file to hold.
  zel *f = zel_open_for_writing(path.c_str(), nullptr);
  zel_set_file_format(f, ZEL_OBJECT);
  f->target->set_architecture(f, ZEL_ARCH_I386, 0);
  zel_section *text = zel_make_section(f, ".text");
  zel_section *data = zel_make_section(f, ".data");
  zel_set_section_flags(f, text, SEC_ALLOC | SEC_LOAD | SEC_CODE | SEC_READONLY | SEC_RELOC |
                                     SEC_HAS_CONTENTS);
  zel_set_section_flags(f, data, SEC_ALLOC | SEC_LOAD | SEC_DATA | SEC_HAS_CONTENTS);
  // Six bytes hold a call of five bytes and a return of one.
  zel_set_section_size(f, text, 6);
  zel_set_section_size(f, data, 4);
  // The relocation below points into this array, so both have static storage and stay valid until
  // the file is closed.
  static zel_symbol *symbols[2];
  symbols[0] = zel_make_empty_symbol(f);
  *symbols[0] = {f, "target", 0, 0, &zel_und_section, 0};
  symbols[1] = zel_make_empty_symbol(f);
  *symbols[1] = {f, "value", 0, SYM_GLOBAL | SYM_OBJECT, data, 0};
  zel_set_symbol_table(f, symbols, 2);
  static zel_reloc reloc;
  static zel_reloc *relocs[1] = {&reloc};
  // Offset 1 is the operand of the call, just after its opcode byte.
  reloc = {&symbols[0], 1, 0, zel_reloc_type_for_code(f, ZEL_RELOC_32_PCREL)};
  zel_set_section_relocs(f, text, relocs, 1);
  // The operand holds -4, because the processor counts a call's distance from the end of the
  // 4-byte field while the relocation applies at its start.
  const uint8_t code[6] = {0xe8, 0xfc, 0xff, 0xff, 0xff, 0xc3};
  zel_set_section_contents(f, text, code, 0, 6);
  zel_set_section_contents(f, data, "abcd", 0, 4);
  // ASSERT macros return without a value and cannot be used in a function that returns a string,
  // so EXPECT is used.
  EXPECT_TRUE(zel_close_file(f));
  return objlib_test::read_file(path);
}

// The bytes of an ELF file, with helpers that find header fields by number. Offsets are not
// checked against the size, so they are meant for a whole image.
struct Image {
  std::string bytes;
  uint32_t get32(size_t at) const { return zel_get_le32(bytes.data() + at); }
  void put32(size_t at, uint32_t v) { zel_put_le32(v, &bytes[at]); }
  void put16(size_t at, uint32_t v) { zel_put_le16(v, &bytes[at]); }
  // Reads the position of the section headers from byte 32 each time, so a change to that word
  // moves every later lookup. A header takes 40 bytes.
  size_t section(unsigned index) const { return get32(32) + 40 * index; }
  // Offset of field WORD (0 name .. 9 entsize) of section header INDEX.
  size_t field(unsigned index, unsigned word) const { return section(index) + 4 * word; }
};

// Opens the file and reads everything the library presents; says where the
// first failure came and with which error.
std::string outcome(const std::string &path) {
  // The step is put in front of the error text, so a test can tell at which stage the damage was
  // noticed. Each error is read right after the failing call, before closing the file could change
  // it.
  zel *file = zel_open_for_reading(path.c_str(), nullptr);
  if (file == nullptr) return std::string("open: ") + zel_error_text(zel_get_error_code());
  std::string result = "ok";
  if (!zel_recognize_format(file, ZEL_OBJECT)) {
    result = std::string("recognize: ") + zel_error_text(zel_get_error_code());
  } else {
    long bound = file->target->symtab_bound(file);
    std::vector<zel_symbol *> symbols(static_cast<size_t>(bound) / sizeof(zel_symbol *) + 1);
    if (file->target->read_symtab(file, symbols.data()) < 0) {
      result = std::string("symbols: ") + zel_error_text(zel_get_error_code());
    } else {
      // Ends at the first section that fails, so only the first error is reported.
      for (zel_section *s = file->sections; s != nullptr && result == "ok"; s = s->next) {
        std::vector<uint8_t> contents(s->raw_size);
        if (!zel_read_section_contents(file, s, contents.data(), 0, s->raw_size))
          result = std::string("contents: ") + zel_error_text(zel_get_error_code());
        std::vector<zel_reloc *> relocs(static_cast<size_t>(zel_reloc_table_bound(file, s)) /
                                        sizeof(zel_reloc *));
        // Relocations are tried only after the contents were read, so an earlier error is not
        // overwritten. They refer to the symbols through the array passed here, which is why the
        // symbols are read first.
        if (result == "ok" && zel_read_section_relocs(file, s, relocs.data(), symbols.data()) < 0)
          result = std::string("relocs: ") + zel_error_text(zel_get_error_code());
      }
    }
  }
  zel_close_file(file);
  return result;
}

TEST(ElfCorrupt, EachCorruptionGivesItsError) {
  ScratchDir dir;
  const Image base{base_object(dir)};
  // The header takes 52 bytes and seven section headers take 280, so a proper object is larger
  // than this. A failed write stops here, before the cases index into the bytes.
  ASSERT_GT(base.bytes.size(), 300u);
  const std::string not_recognized = "recognize: File format not recognized";
  const std::string truncated = "recognize: File truncated";
  // The small constants are offsets in the ELF header: 4 class, 5 byte order, 18 machine, 32
  // position of the section headers, 46 their size, 48 their number and 50 the index of the name
  // table.
  const struct {
    const char *what;
    // Symbol entries take 16 bytes and the first is null, so + 16 reaches the first real one, and
    // 14 bytes further is its section index. A relocation has its offset first and then a word
    // with the symbol number above the low 8 bits and the type in them, as in (200u << 8) | 2.
    std::function<void(Image &)> corrupt;
    // An expected "ok" means that the library tolerates the damage and still delivers everything.
    std::string expected;
  } cases[] = {
      {"unchanged", [](Image &) {}, "ok"},
      {"header cut short", [](Image &i) { i.bytes.resize(30); }, not_recognized},
      {"64-bit class", [](Image &i) { i.bytes[4] = 2; }, not_recognized},
      {"big-endian encoding", [](Image &i) { i.bytes[5] = 2; }, not_recognized},
      {"foreign machine", [](Image &i) { i.put16(18, 62); }, not_recognized},
      {"section header size 0", [](Image &i) { i.put16(46, 0); }, not_recognized},
      {"no section headers", [](Image &i) { i.put16(48, 0); }, not_recognized},
      {"name table index past the headers", [](Image &i) { i.put16(50, 50); }, not_recognized},
      {"section headers past the end", [](Image &i) { i.put32(32, static_cast<uint32_t>(i.bytes.size()) - 10); }, truncated},
      {"header count past the end", [](Image &i) { i.put16(48, 0xffff); }, truncated},
      {"file cut after the headers", [](Image &i) { i.bytes.resize(i.section(7)); }, truncated},
      {"contents offset past the end", [](Image &i) { i.put32(i.field(1, 4), 0xfffffff0); }, truncated},
      {"contents size past the end", [](Image &i) { i.put32(i.field(3, 5), 0x7fffffff); }, truncated},
      {"section name past its table", [](Image &i) { i.put32(i.field(1, 0), 0x7fffffff); }, not_recognized},
      {"relocation entry size 0", [](Image &i) { i.put32(i.field(2, 9), 0); }, not_recognized},
      {"relocations of themselves", [](Image &i) { i.put32(i.field(2, 7), 2); }, not_recognized},
      {"string tables linked to each other",
       [](Image &i) {
         // Sections 1 and 3 become string tables whose links lead to each other. Following links
         // from one to the next would go round for ever, so the reading has to end by itself.
         i.put32(i.field(1, 1), SHT_STRTAB);
         i.put32(i.field(1, 6), 3);
         i.put32(i.field(3, 1), SHT_STRTAB);
         i.put32(i.field(3, 6), 1);
       },
       "ok"},
      {"relocations of no section", [](Image &i) { i.put32(i.field(2, 7), 0x9999); }, not_recognized},
      {"string table link past the headers", [](Image &i) { i.put32(i.field(5, 6), 99); }, "symbols: File in wrong format"},
      {"symbol name past the strings", [](Image &i) { i.put32(i.get32(i.field(5, 4)) + 16, 0x10000); }, "symbols: File in wrong format"},
      {"symbol section index past the headers", [](Image &i) { i.put16(i.get32(i.field(5, 4)) + 16 + 14, 0x7000); }, "ok"},
      {"strings not terminated", [](Image &i) { i.bytes[i.get32(i.field(6, 4)) + i.get32(i.field(6, 5)) - 1] = 'x'; }, "ok"},
      {"relocation symbol index past the table", [](Image &i) { i.put32(i.get32(i.field(2, 4)) + 4, (200u << 8) | 2); }, "relocs: File in wrong format"},
      {"relocation offset past its section", [](Image &i) { i.put32(i.get32(i.field(2, 4)), 3); }, "relocs: File in wrong format"},
      {"relocation offset far past its section", [](Image &i) { i.put32(i.get32(i.field(2, 4)), 0xfffffffe); }, "relocs: File in wrong format"},
      {"unknown relocation type", [](Image &i) { i.bytes[i.get32(i.field(2, 4)) + 4] = 43; }, "ok"},
      {"relocations past the end", [](Image &i) { i.put32(i.field(2, 5), 0x7ffffff8); }, truncated},
  };
  testing::internal::CaptureStderr();  // assertion reports of the odd cases
  for (const auto &c : cases) {
    // Each case starts from a fresh copy, so damage does not add up from one case to the next.
    Image image = base;
    c.corrupt(image);
    std::string path = dir.file("corrupt.o");
    objlib_test::write_file(path, image.bytes);
    EXPECT_EQ(outcome(path), c.expected) << c.what;
  }
  // Ends the capture started above and drops the text; the two calls must stay paired.
  testing::internal::GetCapturedStderr();
}

}  // namespace

namespace {

// A member's sections must lie inside the member, not merely inside the
// archive that holds it.
TEST(ElfCorrupt, MemberSectionRunningIntoTheNextMember) {
  if (!objlib_test::have_tool("llvm-ar")) GTEST_SKIP() << "llvm-ar not found";
  ScratchDir dir;
  Image image{base_object(dir)};
  // Adding the length of the whole object puts the end of .data past the member by as many bytes
  // as its end offset was before. The result still has to fall inside the archive, which the 4096
  // bytes of the next member provide.
  image.put32(image.field(3, 5), image.get32(image.field(3, 5)) +
                                     static_cast<uint32_t>(image.bytes.size()));
  objlib_test::write_file(dir.file("a.o"), image.bytes);
  objlib_test::write_file(dir.file("b.txt"), std::string(4096, 'b'));
  int status = -1;
  // The S option leaves out the archive's symbol index, and D makes the output the same on each
  // run.
  objlib_test::run("cd " + dir.path() + " && llvm-ar rcSD lib.a a.o b.txt", &status);
  ASSERT_EQ(status, 0);
  std::string path = dir.file("lib.a");
  zel *archive = zel_open_for_reading(path.c_str(), nullptr);
  ASSERT_TRUE(zel_recognize_format(archive, ZEL_ARCHIVE));
  // A null previous member asks for the first one, a.o.
  zel *member = zel_open_next_member(archive, nullptr);
  ASSERT_NE(member, nullptr);
  EXPECT_FALSE(zel_recognize_format(member, ZEL_OBJECT));
  // The limit has to be the member's own size; checked against the archive's size alone, the
  // section would fit.
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_TRUNCATED);
  // The member is read through the archive, so it is closed first.
  zel_close_file(member);
  zel_close_file(archive);
}

}  // namespace
