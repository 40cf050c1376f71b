// The formats "binary", "ihex", "tekhex", "srec" and "symbolsrec".
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

using namespace objlib;
using objlib_test::read_file;
using objlib_test::run;
using objlib_test::ScratchDir;
using objlib_test::write_file;

namespace {

// Text the library hands to its error handler during the current test. SetUp empties it, and the
// loops over malformed input empty it again per case, so a substring search cannot match a message
// left by an earlier case.
std::string messages;

// Installed as zel_error_handler while a Formats test runs. It formats the arguments printf-style
// and appends the result to messages with no separator, so several reports run together and tests
// look for substrings. One report is cut at 511 characters, the buffer less its terminating null.
void capture_handler(const char *format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  messages += buffer;
}

// Swaps the global error handler for the length of one test. gtest builds a new fixture object per
// test and runs TearDown even when an ASSERT leaves the test early, so the saved handler comes
// back and scratch files are not shared between tests.
class Formats : public ::testing::Test {
 protected:
  void SetUp() override {
    messages.clear();
    // The old handler has to be read before the next line overwrites the global pointer.
    saved_ = zel_error_handler;
    zel_error_handler = capture_handler;
  }
  void TearDown() override { zel_error_handler = saved_; }

  ScratchDir dir_;
  zel_error_handler_type saved_ = nullptr;
};

// A section to write: name, load address, bytes.
struct Piece {
  const char *name;
  // Used for both the vma and the lma of the section, so the two addresses do not differ in these
  // tests.
  zel_vma address;
  std::string bytes;
  // The default is a loaded section with contents. BinaryWritesByLoadAddress passes
  // SEC_HAS_CONTENTS alone to get a section that stays out of the image.
  uint32_t flags = SEC_ALLOC | SEC_LOAD | SEC_HAS_CONTENTS;
};

// A symbol to write: name, section index (-1 absolute), value, flags.
struct Sym {
  const char *name;
  // Index into the pieces given to the same write_object call, in their order, so it must be below
  // their number. Any negative value selects the absolute section.
  int section;
  // Relative to the section's address: value 0 in a section at 0x1000 comes out as $1000 in
  // SymbolsrecRoundTrip.
  zel_vma value;
  uint32_t flags = SYM_GLOBAL;
};

// Builds an object through the library's writing calls in a fixed order: format, sections with
// flags and sizes, symbol table, start address, contents, close. It returns false as soon as a
// checked step fails, and otherwise the result of closing.
bool write_object(const std::string &path, const char *target, const std::vector<Piece> &pieces,
                  zel_vma start = 0, const std::vector<Sym> &syms = {}) {
  zel *file = zel_open_for_writing(path.c_str(), target);
  if (file == nullptr || !zel_set_file_format(file, ZEL_OBJECT)) return false;
  std::vector<zel_section *> sections;
  for (const Piece &p : pieces) {
    zel_section *s = zel_make_section(file, p.name);
    if (s == nullptr) return false;
    zel_set_section_flags(file, s, p.flags);
    // All sizes are set in this loop, ahead of the first contents call further down, so the extent
    // of each section is known before bytes arrive.
    zel_set_section_size(file, s, static_cast<zel_size>(p.bytes.size()));
    s->vma = s->lma = p.address;
    sections.push_back(s);
  }
  std::vector<zel_symbol *> table;
  for (const Sym &y : syms) {
    zel_symbol *symbol = zel_make_empty_symbol(file);
    symbol->name = y.name;
    symbol->value = y.value;
    symbol->flags = y.flags;
    // The sections vector runs parallel to pieces, which is what lets a Sym name its section by
    // index.
    symbol->section = y.section < 0 ? &zel_abs_section : sections[static_cast<size_t>(y.section)];
    table.push_back(symbol);
  }
  // The table ends with a null pointer that is not counted: the library is told syms.size(), not
  // table.size().
  table.push_back(nullptr);
  // Keeps the pointer arrays alive after this function's local table is gone. The array handed to
  // the library is the copy in keep, not table itself. When keep grows, its inner vectors are
  // moved and their storage stays where it is, so earlier pointers remain valid.
  static std::vector<std::vector<zel_symbol *>> keep;
  keep.push_back(table);
  if (!syms.empty() &&
      !zel_set_symbol_table(file, keep.back().data(), static_cast<uint32_t>(syms.size())))
    return false;
  file->start_address = start;
  // Pieces without bytes get no contents call; their section exists with size 0.
  for (size_t i = 0; i < pieces.size(); i++)
    if (!pieces[i].bytes.empty() &&
        !zel_set_section_contents(file, sections[i], pieces[i].bytes.data(), 0,
                                  static_cast<zel_size>(pieces[i].bytes.size())))
      return false;
  // The result of closing counts as part of writing, because a format may refuse the object only
  // here, as TekhexRefusesUndefinedSymbols shows.
  return zel_close_file(file);
}

// A file read through the library, with its sections' bytes and symbols.
struct Read {
  // Stays open for the lifetime of the Read, since tests go on to look at its sections, symbols
  // and start address. Null if the file could not be opened.
  zel *file = nullptr;
  // Set at the very end of the constructor, so it is true only if the format was recognized and
  // the contents of all sections were read. A failed symbol read does not clear it; that leaves
  // symbols empty.
  bool ok = false;
  // Filled when recognition or a contents read fails. If opening fails it stays ZEL_ERROR_NONE
  // while ok is false.
  zel_error_code error = ZEL_ERROR_NONE;
  struct Section {
    std::string name;
    zel_vma vma;
    std::string bytes;
  };
  std::vector<Section> sections;
  std::vector<zel_symbol *> symbols;

  // Does all the reading at once. A null target leaves the choice of format to the library, which
  // is how the tests check recognition; a name such as "binary" asks for that format.
  Read(const std::string &path, const char *target) {
    file = zel_open_for_reading(path.c_str(), target);
    if (file == nullptr) return;
    if (!zel_recognize_format(file, ZEL_OBJECT)) {
      // The code is fetched right after the failing call, before a later library call can replace
      // it.
      error = zel_get_error_code();
      return;
    }
    for (zel_section *s = file->sections; s != nullptr; s = s->next) {
      // The string is created at its full length first, as the library writes straight into its
      // storage. Its length is explicit, so null bytes in a section survive the comparison.
      std::string bytes(s->raw_size, '\0');
      if (!zel_read_section_contents(file, s, bytes.data(), 0, s->raw_size)) {
        error = zel_get_error_code();
        return;
      }
      sections.push_back({s->name, s->vma, bytes});
    }
    long bound = file->target->symtab_bound(file);
    // The bound is a size in bytes, so dividing by the pointer size gives the number of slots, and
    // one more is added. With 8-byte pointers a bound of 32 gives 4 + 1 = 5 slots. Zero or a
    // negative bound leaves the list empty.
    if (bound > 0) {
      symbols.resize(static_cast<size_t>(bound) / sizeof(zel_symbol *) + 1);
      long n = file->target->read_symtab(file, symbols.data());
      // Shrinks the list to the number of symbols really read, which drops the spare slots. A
      // negative count, meaning failure, becomes an empty list.
      symbols.resize(n < 0 ? 0 : static_cast<size_t>(n));
    }
    ok = true;
  }
  // Pass a Read by reference, as the lambda in PeerAgreesOnContents does: a copy would run this
  // destructor on the same open file.
  ~Read() {
    if (file != nullptr) zel_close_file(file);
  }
  // Needs an opened file, so call it after ok has been asserted.
  const char *target() const { return file->target->name; }
};

// Consecutive byte values used as recognizable contents: bytes_from(22, 21) is 22 to 42, which
// continues bytes_from(1, 21) without a gap.
std::string bytes_from(int first, int count) {
  std::string s;
  for (int i = 0; i < count; i++) s += static_cast<char>(first + i);
  return s;
}

// Removes one trailing CR from each line and drops lines that are then empty, so record counts do
// not depend on the line ending. Tests that care about CR LF search the raw text instead.
std::vector<std::string> split_lines(const std::string &text) {
  std::vector<std::string> out;
  for (const std::string &line : objlib_test::lines(text)) {
    std::string l = line;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) out.push_back(l);
  }
  return out;
}

// An Intel hex record with its checksum.
std::string ihex(unsigned type, unsigned address, const std::string &data) {
  // Holds the colon, eight header digits and the null, ten characters, provided the data is at
  // most 255 bytes and the address fits 16 bits.
  char buffer[16];
  // The checksum covers the count, both address bytes, the type and the data. For ihex(3, 0, 10 00
  // 23 45) the sum is 4 + 3 + 0x10 + 0x23 + 0x45 = 0x7f, and the record ends in 0x100 - 0x7f = 81.
  unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xff) + type;
  std::snprintf(buffer, sizeof buffer, ":%02X%04X%02X", static_cast<unsigned>(data.size()), address,
                type);
  std::string record = buffer;
  // Going through unsigned char keeps bytes from 0x80 up from being sign-extended, which would
  // print eight digits instead of two.
  for (unsigned char c : data) {
    std::snprintf(buffer, sizeof buffer, "%02X", c);
    record += buffer;
    sum += c;
  }
  // The outer mask matters when the low byte of the sum is 0: 0x100 - 0 would print as three
  // digits, and the mask turns it into 00.
  std::snprintf(buffer, sizeof buffer, "%02X", (0x100 - (sum & 0xff)) & 0xff);
  return record + buffer;
}

// A Tektronix hex record whose length fits its text (the reader does not
// check the checksum).
std::string tek(char type, const std::string &text) {
  char buffer[8];
  // The length counts its own two digits, the type, the two checksum digits and the text, hence
  // the 5. tek('6', "41") has length 2 + 5 = 7 and gives %0760041. The text must stay within 250
  // characters for the length to fit two digits.
  std::snprintf(buffer, sizeof buffer, "%%%02X%c00", static_cast<unsigned>(text.size() + 5), type);
  return buffer + text + "\n";
}

// ---------------------------------------------------------------------------
// binary

TEST_F(Formats, BinaryOnlyWhenNamed) {
  std::string path = dir_.file("d.x.bin");
  // The literal is split after \x7f because a hex escape takes in all hex digits that follow, and
  // the E of ELF is one.
  write_file(path,
             "\x7f"
             "ELF-looking but raw bytes");
  {
    // With no target named, raw bytes must not be taken for "binary", a format that could match
    // any file. The inner block closes this Read before the file is opened again.
    Read r(path, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ZEL_ERROR_FILE_NOT_RECOGNIZED);
  }
  Read r(path, "binary");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.sections.size(), 1u);
  EXPECT_EQ(r.sections[0].name, ".data");
  EXPECT_EQ(r.sections[0].bytes, read_file(path));
  EXPECT_EQ(r.file->sections->flags, 0x243u);
  ASSERT_EQ(r.symbols.size(), 3u);
  // The whole path, directories included, goes into the symbol names, with each character that is
  // not a letter or digit turned into an underscore. The file name d.x.bin thus contributes
  // d_x_bin.
  std::string stem = "_binary_" + path;
  for (char &c : stem)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  EXPECT_EQ(std::string(r.symbols[0]->name), stem + "_start");
  EXPECT_EQ(std::string(r.symbols[1]->name), stem + "_end");
  EXPECT_EQ(std::string(r.symbols[2]->name), stem + "_size");
  // _end and _size carry the same number, the byte count. The check on _size below also requires
  // it to be absolute, so that moving the section would not change it.
  EXPECT_EQ(r.symbols[1]->value, r.sections[0].bytes.size());
  EXPECT_EQ(r.symbols[2]->value, r.sections[0].bytes.size());
  EXPECT_TRUE(zel_is_abs_section(r.symbols[2]->section));
}

// An empty file still yields its .data section, with no bytes, so start, end and size all coincide
// at 0.
TEST_F(Formats, BinaryEmptyFile) {
  std::string path = dir_.file("empty");
  write_file(path, "");
  Read r(path, "binary");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.sections.size(), 1u);
  EXPECT_EQ(r.sections[0].bytes.size(), 0u);
  for (zel_symbol *s : r.symbols) EXPECT_EQ(s->value, 0u);
}

TEST_F(Formats, BinaryWritesByLoadAddress) {
  std::string path = dir_.file("out.bin");
  // Given out of address order, with a section that is not loaded.
  ASSERT_TRUE(write_object(path, "binary",
                           {{".data", 0x1100, "DDDD"},
                            {".text", 0x1000, "TT"},
                            {".comment", 0, "note", SEC_HAS_CONTENTS}}));
  std::string bytes = read_file(path);
  // A section's file offset is its address less the lowest loaded address: .data lands at 0x1100 -
  // 0x1000 = 0x100 and its 4 bytes end the file at 0x104. If the unloaded .comment at address 0
  // counted, the image would start there and be far longer.
  ASSERT_EQ(bytes.size(), 0x104u);
  EXPECT_EQ(bytes.substr(0, 2), "TT");
  EXPECT_EQ(bytes.substr(0x100), "DDDD");
}

// ---------------------------------------------------------------------------
// ihex

TEST_F(Formats, IhexReadsSections) {
  std::string path = dir_.file("a.hex");
  // The first two records touch, 0x100 to 0x10f and 0x110 to 0x11f, and must join into one section
  // of 32 bytes. The gap before 0x200 starts a second one. The line endings are mixed on purpose
  // in the input, CR LF and LF.
  write_file(path, ihex(0, 0x100, bytes_from(0, 16)) + "\r\n" + ihex(0, 0x110, bytes_from(16, 16)) +
                       "\n" + ihex(0, 0x200, "U") + "\n:00000001FF\n");
  Read r(path, nullptr);
  ASSERT_TRUE(r.ok) << messages;
  EXPECT_STREQ(r.target(), "ihex");
  ASSERT_EQ(r.sections.size(), 2u);
  EXPECT_EQ(r.sections[0].name, ".sec1");
  EXPECT_EQ(r.sections[0].vma, 0x100u);
  EXPECT_EQ(r.sections[0].bytes, bytes_from(0, 32));
  EXPECT_EQ(r.sections[1].name, ".sec2");
  EXPECT_EQ(r.sections[1].vma, 0x200u);
  EXPECT_EQ(r.sections[1].bytes, "U");
}

TEST_F(Formats, IhexEndRecordOnly) {
  std::string path = dir_.file("end.hex");
  // The end record alone is enough for the file to be recognized, with no sections and a start
  // address of 0.
  write_file(path, ":00000001FF\n");
  Read r(path, nullptr);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.sections.empty());
  EXPECT_EQ(r.file->start_address, 0u);
}

TEST_F(Formats, IhexMalformed) {
  // A good first record. It gets the file recognized as ihex, so that what follows is reported as
  // damage and not as another format: ":0102" alone is not recognized, while the same text after
  // this record is truncated. It also moves the expected line number to 2.
  const std::string data = ihex(0, 0x200, "U") + "\n";
  struct Case {
    std::string text;
    // ZEL_ERROR_NONE marks input that must be read without error, here a bad record placed after
    // the end record.
    zel_error_code error;
    // Null means that no text is checked. In the checksum case the bytes add up to 01 + 02 + 55 =
    // 0x58, so 0x100 - 0x58 = 168 is expected, and the record's AB is 171. The records with a
    // wrong length or type come from ihex(), whose valid checksums let the reader get as far as
    // the fault under test.
    const char *message;
  } cases[] = {
      {":0102000055AB\n", ZEL_ERROR_BAD_VALUE,
       ":1: bad checksum in Intel Hex file (expected 168, found 171)"},
      {":00000001FF\n" + ihex(2, 0, "abcd") + "\n", ZEL_ERROR_NONE, nullptr},  // after the end
      {data + ihex(2, 0, "abcd") + "\n", ZEL_ERROR_BAD_VALUE,
       ":2: bad extended address record length in Intel Hex file"},
      {data + ihex(4, 0, "abc") + "\n", ZEL_ERROR_BAD_VALUE,
       ":2: bad extended linear address record length"},
      {data + ihex(3, 0, "ab") + "\n", ZEL_ERROR_BAD_VALUE,
       ":2: bad extended start address length"},
      {data + ihex(5, 0, "abc") + "\n", ZEL_ERROR_BAD_VALUE,
       ":2: bad extended linear start address length"},
      {data + ihex(6, 0, "ab") + "\n", ZEL_ERROR_BAD_VALUE, ":2: unrecognized ihex type 6"},
      {data + ":0102", ZEL_ERROR_FILE_TRUNCATED, nullptr},
      {":01020000", ZEL_ERROR_FILE_TRUNCATED, nullptr},
      {data + "\x01", ZEL_ERROR_BAD_VALUE, "unexpected character `\\001'"},
      {data + ":01020000G5A8\n", ZEL_ERROR_BAD_VALUE, "unexpected character `G'"},
      {":0102", ZEL_ERROR_FILE_NOT_RECOGNIZED, nullptr},
      {":0100000655A8\n", ZEL_ERROR_FILE_NOT_RECOGNIZED, nullptr},
  };
  for (const Case &c : cases) {
    messages.clear();
    // The same path serves all cases. Each Read closes the file at the end of its turn, before the
    // next case rewrites it.
    std::string path = dir_.file("bad.hex");
    write_file(path, c.text);
    Read r(path, nullptr);
    SCOPED_TRACE(c.text);
    if (c.error == ZEL_ERROR_NONE) {
      EXPECT_TRUE(r.ok);
      continue;
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
    if (c.message != nullptr) EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
  }
}

TEST_F(Formats, IhexWritesRecords) {
  std::string path = dir_.file("w.hex");
  ASSERT_TRUE(write_object(
      path, "ihex",
      {{".a", 0x1000, bytes_from(1, 50)}, {".b", 0x12345, "\x11"}, {".c", 0x123456, "\x22"}},
      0x12345));
  std::vector<std::string> lines = split_lines(read_file(path));
  // The 50 bytes of .a split into 21, 21 and 8, at 0x1000, 0x1015 and 0x102a. For .b, a type 2
  // record sets paragraph 0x1000, which is base 0x10000, and leaves offset 0x2345. Address
  // 0x123456 is out of reach of a 16-bit paragraph, so .c gets a type 4 record with the upper half
  // 0x0012. The start 0x12345 is split the same way as .b. Its string needs the explicit length 4
  // because of the null byte.
  std::vector<std::string> expected = {
      ":151000000102030405060708090A0B0C0D0E0F101112131415F4",
      ihex(0, 0x1015, bytes_from(22, 21)),
      ihex(0, 0x102a, bytes_from(43, 8)),
      ":020000021000EC",
      ihex(0, 0x2345, "\x11"),
      ":020000040012E8",
      ihex(0, 0x3456, "\x22"),
      ihex(3, 0, std::string("\x10\x00\x23\x45", 4)),
      ":00000001FF",
  };
  // Records end with CR LF.
  EXPECT_NE(read_file(path).find("FF\r\n"), std::string::npos);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); i++) EXPECT_EQ(lines[i], expected[i]) << i;
}

TEST_F(Formats, IhexRecordStaysInsideItsWindow) {
  std::string path = dir_.file("wrap.hex");
  // Of the 16 bytes from 0xfff8, eight fit below 0x10000. A 16-bit record address cannot go past
  // that, so the writer has to end the record there and set a new base for the other eight.
  ASSERT_TRUE(write_object(path, "ihex", {{".a", 0xfff8, bytes_from(1, 16)}}));
  Read r(path, nullptr);
  ASSERT_TRUE(r.ok) << messages;
  ASSERT_EQ(r.sections.size(), 2u);  // the extended address record splits the run
  EXPECT_EQ(r.sections[0].vma, 0xfff8u);
  EXPECT_EQ(r.sections[0].bytes, bytes_from(1, 8));
  EXPECT_EQ(r.sections[1].vma, 0x10000u);
  EXPECT_EQ(r.sections[1].bytes, bytes_from(9, 8));
}

// ---------------------------------------------------------------------------
// srec and symbolsrec

TEST_F(Formats, SrecReadsSections) {
  std::string path = dir_.file("a.srec");
  // The S0 header yields no section. The count 13 is 19 bytes: 2 of address, 16 of data and 1 of
  // checksum. The first two data records join. The record at 0x20 would continue them, but it
  // follows a $ line and is expected in a section of its own.
  write_file(path,
             "S00600004844521B\r\n"
             "S1130000000102030405060708090A0B0C0D0E0F74\r\n"
             "S1130010101112131415161718191A1B1C1D1E1F64\n"
             "$ a comment line\n"
             "S1050020AABB00\n"
             "S9031234B6\n");
  Read r(path, nullptr);
  ASSERT_TRUE(r.ok) << messages;
  EXPECT_STREQ(r.target(), "srec");
  ASSERT_EQ(r.sections.size(), 2u);
  EXPECT_EQ(r.sections[0].name, ".sec1");
  EXPECT_EQ(r.sections[0].vma, 0u);
  EXPECT_EQ(r.sections[0].bytes, bytes_from(0, 32));
  EXPECT_EQ(r.sections[1].name, ".sec2");
  EXPECT_EQ(r.sections[1].bytes, "\xaa\xbb");
  // The start address comes from the S9 record.
  EXPECT_EQ(r.file->start_address, 0x1234u);
}

TEST_F(Formats, SrecMalformed) {
  struct Case {
    const char *text;
    zel_error_code error;
    // Null where the error code alone is checked. S113 promises 19 bytes and the file ends after
    // 3; a count of 01 is too small for a two-byte address and a checksum.
    const char *message;
  } cases[] = {
      {"S1030000FC\nS1G30000FC\n", ZEL_ERROR_BAD_VALUE, ":2: Unexpected character `G'"},
      {"S1030000FC\n\x07", ZEL_ERROR_BAD_VALUE, "Unexpected character `\\007'"},
      {"S1030000FC\nS113000000", ZEL_ERROR_FILE_TRUNCATED, nullptr},
      {"S1030000FC\nS1", ZEL_ERROR_FILE_TRUNCATED, nullptr},
      {"S1030000FC\nS101FF\n", ZEL_ERROR_BAD_VALUE, "bad S-record length"},
      {"S1030000FC\nS1030000ZZ\n", ZEL_ERROR_BAD_VALUE, "Unexpected character `Z'"},
      {"X1030000FC\n", ZEL_ERROR_FILE_NOT_RECOGNIZED, nullptr},
  };
  for (const Case &c : cases) {
    messages.clear();
    std::string path = dir_.file("bad.srec");
    write_file(path, c.text);
    Read r(path, nullptr);
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
    if (c.message != nullptr) EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
  }
}

TEST_F(Formats, SrecWritesRecords) {
  std::string path = dir_.file("w.srec");
  ASSERT_TRUE(write_object(path, "srec", {{".a", 0x1000, bytes_from(0, 0x20)}}));
  std::vector<std::string> lines = split_lines(read_file(path));
  ASSERT_EQ(lines.size(), 4u);
  // The two count digits are copied from the line under test, so this pins down the record type
  // and the zero address but not the header's length.
  EXPECT_EQ(lines[0].substr(0, 8), "S0" + std::string(lines[0].substr(2, 2)) + "0000");
  // The count is address, data and checksum bytes together: 0x18 is 2 + 21 + 1, and for the next
  // record 0x0E is 2 + 11 + 1. The second address is 0x1000 + 21 = 0x1015.
  EXPECT_EQ(lines[1].substr(0, 8), "S1181000");  // 21 data bytes
  EXPECT_EQ(lines[2].substr(0, 8), "S10E1015");  // 11 data bytes
  EXPECT_EQ(lines[3], "S9030000FC");

  ASSERT_TRUE(write_object(path, "srec", {{".a", 0x10000, "\x42"}}));
  lines = split_lines(read_file(path));
  ASSERT_EQ(lines.size(), 3u);
  // Address 0x10000 needs three bytes, which makes this an S2 record: count 3 + 1 + 1 = 5. The
  // checksum is the complement of the sum, 05 + 01 + 42 = 0x48, so B7. The end record changes
  // along with it, from S9 to S8.
  EXPECT_EQ(lines[1], "S20501000042B7");
  EXPECT_EQ(lines[2], "S804000000FB");
  // A second piece above 0xffff raises the record type to 3.
  ASSERT_TRUE(write_object(path, "srec", {{".a", 0x10000, "\x42"}, {".b", 0x20000, "\x43"}}));
  lines = split_lines(read_file(path));
  ASSERT_EQ(lines.size(), 4u);
  // The record type holds for the whole file: .a at 0x10000 was an S2 record above and is now S3
  // with a four-byte address, count 4 + 1 + 1 = 6. S7 is the end record that goes with it.
  EXPECT_EQ(lines[1].substr(0, 12), "S30600010000");
  EXPECT_EQ(lines[3].substr(0, 2), "S7");
}

TEST_F(Formats, SymbolsrecRoundTrip) {
  std::string path = dir_.file("s.srec");
  ASSERT_TRUE(write_object(path, "symbolsrec", {{".text", 0x1000, "code"}}, 0x1000,
                           {{"main", 0, 0},
                            {"tmp", 0, 2},
                            {".L1", 0, 3},
                            {"abs", -1, 0x42},
                            {"dbg", 0, 1, SYM_DEBUGGING | SYM_LOCAL}}));
  std::string text = read_file(path);
  EXPECT_EQ(text.substr(0, 3), "$$ ");
  // Of the five symbols, main and abs are expected in the block between the $$ lines; tmp, .L1 and
  // dbg are left out. Values are full addresses, so main is 0x1000 + 0.
  EXPECT_NE(text.find("\r\n  main $1000\r\n  abs $42\r\n$$ \r\n"), std::string::npos) << text;
  Read r(path, nullptr);
  ASSERT_TRUE(r.ok) << messages;
  EXPECT_STREQ(r.target(), "symbolsrec");
  ASSERT_EQ(r.symbols.size(), 2u);
  EXPECT_STREQ(r.symbols[0]->name, "main");
  EXPECT_EQ(r.symbols[0]->value, 0x1000u);
  // The text has no section for a symbol, so main comes back as absolute with the address 0x1000
  // and no longer as offset 0 in .text.
  EXPECT_TRUE(zel_is_abs_section(r.symbols[0]->section));
  EXPECT_STREQ(r.symbols[1]->name, "abs");
  ASSERT_EQ(r.sections.size(), 1u);
  EXPECT_EQ(r.sections[0].bytes, "code");
  EXPECT_EQ(r.file->start_address, 0x1000u);
}

// ---------------------------------------------------------------------------
// tekhex

TEST_F(Formats, TekhexWritesRecords) {
  std::string path = dir_.file("t.tek");
  std::string zeros(32, '\0');
  ASSERT_TRUE(write_object(
      path, "tekhex",
      {{".text", 0x100, std::string("\x05") + std::string(31, '\0')}, {".zero", 0x200, zeros}}, 0,
      {{"a_symbol_of_20_chars", 0, 5}, {"big", -1, 0x1234}}));
  std::vector<std::string> lines = split_lines(read_file(path));
  ASSERT_EQ(lines.size(), 6u);
  // The length 0x49 is 73: 5 for the header, 4 for the address 3100 and 64 digits for 32 bytes. In
  // 3100 the 3 says how many digits follow.
  EXPECT_EQ(lines[0].substr(0, 4), "%496");
  // Skipping six characters passes over the percent sign, length, type and checksum.
  EXPECT_EQ(lines[0].substr(6),
            "3100"
            "05" +
                std::string(62, '0'));
  // A name with its length, 5.text, then entry type 1 with the start 0x100 and the end 0x100 + 32
  // = 0x120, both written as a digit count and digits.
  EXPECT_EQ(lines[1].substr(6), "5.text131003120");
  EXPECT_EQ(lines[2].substr(6), "5.zero132003220");  // no data record for the zero block
  // A name length is one hex digit, so 0 stands for 16 and the longer name is cut to its first 16
  // characters. The value is the full address, 0x100 + 5.
  EXPECT_EQ(lines[3].substr(6), "5.text30a_symbol_of_20_c3105");
  EXPECT_EQ(lines[4].substr(6), "5*ABS*23big41234");
  EXPECT_EQ(lines[5], "%0781010");
  // The length counts the characters after the '%'.
  for (const std::string &l : lines)
    EXPECT_EQ(std::stoul(l.substr(1, 2), nullptr, 16), l.size() - 1) << l;
}

TEST_F(Formats, TekhexRoundTrip) {
  std::string path = dir_.file("r.tek");
  // The text section crosses 0x2000 and the data section starts with two null bytes; neither may
  // cost bytes on the way back. The length 4 is given because the string would otherwise end at
  // its first null.
  ASSERT_TRUE(write_object(
      path, "tekhex",
      {{".text", 0x1ff0, bytes_from(1, 40)}, {".data", 0x9000, std::string("\0\0xy", 4)}}, 0,
      {{"start", 0, 4}, {"local", 1, 2, SYM_LOCAL}, {"zero", -1, 0}}));
  Read r(path, nullptr);
  ASSERT_TRUE(r.ok) << messages;
  EXPECT_STREQ(r.target(), "tekhex");
  ASSERT_EQ(r.sections.size(), 2u);
  EXPECT_EQ(r.sections[0].vma, 0x1ff0u);
  EXPECT_EQ(r.sections[0].bytes, bytes_from(1, 40));
  EXPECT_EQ(r.sections[1].bytes, std::string("\0\0xy", 4));
  ASSERT_EQ(r.symbols.size(), 3u);
  EXPECT_STREQ(r.symbols[0]->name, "start");
  // The record holds the full address 0x1ff4, and reading takes the section's address off again,
  // which gives back the 4 that was written.
  EXPECT_EQ(r.symbols[0]->value, 4u);
  EXPECT_EQ(r.symbols[0]->flags, SYM_GLOBAL);
  EXPECT_STREQ(r.symbols[1]->name, "local");
  EXPECT_EQ(r.symbols[1]->flags, SYM_LOCAL);
  EXPECT_STREQ(r.symbols[1]->section->name, ".data");
  EXPECT_TRUE(zel_is_abs_section(r.symbols[2]->section));
}

TEST_F(Formats, TekhexRefusesUndefinedSymbols) {
  std::string path = dir_.file("u.tek");
  // Calls the library directly, because a Sym can name one of the pieces or the absolute section
  // but not the undefined one.
  zel *file = zel_open_for_writing(path.c_str(), "tekhex");
  ASSERT_TRUE(zel_set_file_format(file, ZEL_OBJECT));
  zel_symbol *symbol = zel_make_empty_symbol(file);
  symbol->name = "extern";
  symbol->section = &zel_und_section;
  // A local array is enough here, since the file is closed before the function ends.
  zel_symbol *table[] = {symbol, nullptr};
  ASSERT_TRUE(zel_set_symbol_table(file, table, 1));
  // The symbol table was accepted above; the refusal comes when closing writes the records.
  EXPECT_FALSE(zel_close_file(file));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_WRONG_FORMAT);
}

TEST_F(Formats, TekhexMalformed) {
  // A complete end record placed in front, so the file is recognized as tekhex and the error comes
  // from the record after it. The last case shows the contrast: without the percent sign the file
  // is not recognized.
  const std::string end = "%0781010\n";
  struct Case {
    std::string text;
    bool ok;
    // Compared only where ok is false. The texts fail at different fields: "41" promises four
    // digits and has one, "5abc" promises a five-letter name and has three letters, and
    // "4.sec1123" has the start 2 but no digits for the end. A length of 03 is less than the 5
    // characters of the header.
    zel_error_code error;
  } cases[] = {
      {end + "%zz garbage", true, ZEL_ERROR_NONE},  // the pass stops at a bad length
      {end + "%1A6", false, ZEL_ERROR_FILE_TRUNCATED},
      {end + "%4A6000", false, ZEL_ERROR_FILE_TRUNCATED},
      {end + tek('6', "41"), false, ZEL_ERROR_BAD_VALUE},         // number cut short
      {end + tek('6', "3100G1"), false, ZEL_ERROR_BAD_VALUE},     // not a hex digit
      {end + tek('6', "31001"), false, ZEL_ERROR_BAD_VALUE},      // half a byte
      {end + tek('3', "5abc"), false, ZEL_ERROR_BAD_VALUE},       // name longer than the text
      {end + tek('3', "4.sec1123"), false, ZEL_ERROR_BAD_VALUE},  // extent cut short
      {end + tek('3', "4.secZ"), false, ZEL_ERROR_BAD_VALUE},     // no such entry
      {end + "%0330\n", false, ZEL_ERROR_BAD_VALUE},              // length below the header
      {tek('3',
           "4.sec5"
           "1x"
           "11") +
           tek('3',
               "4.sec9"
               "1y"
               "12"),
       true, ZEL_ERROR_NONE},  // unknown symbol types are skipped
      {":0781010\n", false, ZEL_ERROR_FILE_NOT_RECOGNIZED},
  };
  for (const Case &c : cases) {
    std::string path = dir_.file("bad.tek");
    write_file(path, c.text);
    Read r(path, nullptr);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(r.ok, c.ok);
    if (!c.ok) EXPECT_EQ(r.error, c.error);
  }
}

// ---------------------------------------------------------------------------
// The LLVM peer: the same sections written by llvm-objcopy and by the library
// carry the same bytes at the same addresses. The record lengths differ: the
// library writes up to 21 data bytes a record, llvm-objcopy 16.

TEST_F(Formats, PeerAgreesOnContents) {
  if (!objlib_test::have_tool("llvm-objcopy") || !objlib_test::have_tool("llvm-mc"))
    GTEST_SKIP() << "llvm-objcopy or llvm-mc missing";
  std::string source = dir_.file("p.s"), object = dir_.file("p.o");
  // These directives and the pieces below must describe the same bytes: 0x5a is 'Z', and the two
  // words are stored low byte first, 44 33 22 11 and 88 77 66 55.
  write_file(source,
             ".section .a,\"ax\"\n.fill 50,1,0x5a\n"
             ".section .b,\"aw\"\n.long 0x11223344,0x55667788\n");
  int status = 0;
  run("llvm-mc -triple=i386-unknown-elf -filetype=obj " + source + " -o " + object, &status);
  ASSERT_EQ(status, 0);
  // Place the sections apart in memory, one of them beyond 64K.
  std::string elf = dir_.file("p.elf");
  if (!objlib_test::have_tool("ld.lld")) GTEST_SKIP() << "ld.lld missing";
  // 0x23456 makes both writers go past 16-bit addresses in ihex and srec. The entry of 0 matches
  // the default start address of write_object.
  run("ld.lld -m elf_i386 -e 0 --section-start=.a=0x1000 --section-start=.b=0x23456 " + object +
          " -o " + elf,
      &status);
  ASSERT_EQ(status, 0);
  std::vector<Piece> pieces = {{".a", 0x1000, std::string(50, 'Z')},
                               {".b", 0x23456, "\x44\x33\x22\x11\x88\x77\x66\x55"}};
  for (const char *format : {"ihex", "srec", "binary"}) {
    SCOPED_TRACE(format);
    std::string theirs = dir_.file(std::string("theirs.") + format);
    std::string ours = dir_.file(std::string("ours.") + format);
    run(std::string("llvm-objcopy -O ") + format + " " + elf + " " + theirs + " 2>/dev/null",
        &status);
    if (status != 0) continue;  // this peer does not write the format
    ASSERT_TRUE(write_object(ours, format, pieces));
    // Binary files are compared whole. They could not go through the Reads below, which name no
    // target, and a binary file is read only when its format is named.
    if (std::strcmp(format, "binary") == 0) {
      EXPECT_EQ(read_file(ours), read_file(theirs));
      continue;
    }
    Read a(theirs, nullptr), b(ours, nullptr);
    ASSERT_TRUE(a.ok && b.ok) << messages;
    // Join each side's sections into address -> byte maps.
    auto image = [](const Read &r) {
      // Pairs each byte with its address, so the comparison does not depend on how a reader split
      // the data into sections. The pairs are not sorted: both files must still list their bytes
      // in the same order.
      std::vector<std::pair<zel_vma, char>> bytes;
      for (const auto &s : r.sections)
        for (size_t i = 0; i < s.bytes.size(); i++)
          bytes.push_back({static_cast<zel_vma>(s.vma + i), s.bytes[i]});
      return bytes;
    };
    EXPECT_EQ(image(a), image(b));
  }
}

}  // namespace
