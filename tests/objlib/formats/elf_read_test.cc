// Reading objects made by the peers (llvm-mc, clang): the sections,
// symbols and relocations the library presents agree with llvm-readelf after
// the library's own mapping.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "objlib/formats/elf.h"
#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

using namespace objlib;
using objlib_test::ReadObject;
using objlib_test::ScratchDir;
using objlib_test::have_tool;
using objlib_test::lines;
using objlib_test::run;

namespace {

// Runs the external tools to build or dump an i386 object, turns the text of llvm-readelf into
// words by column, and checks the library's records against it. The compare function does this in
// a fixed order: sections first, then symbols, then relocations, because the relocation checks use
// the section list and the symbol array gathered before. The three tests feed it an assembled
// object, compiled objects and a linked program, and add checks of their own afterwards. The last
// test also copies its program through the library's writing calls and runs the copy. Tests skip
// themselves when a tool they need is absent.
std::vector<std::string> words(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  std::string word;
  while (in >> word) result.push_back(word);
  return result;
}

unsigned hex(const std::string &text) { return static_cast<unsigned>(std::stoul(text, nullptr, 16)); }

struct PeerSection {
  unsigned index;
  std::string name, type, flags;
  unsigned addr, size, info;
};

// Columns after the bracketed index are name, type, address, offset, size, entry size, flags,
// link, info and alignment. The index is cut out separately because it may be padded, as in "[
// 1]", which would otherwise split into two words.
std::vector<PeerSection> peer_sections(const std::string &object) {
  std::vector<PeerSection> result;
  for (const std::string &line : lines(run("llvm-readelf -S -W " + object))) {
    size_t open = line.find('['), close = line.find(']');
    if (open == std::string::npos || close == std::string::npos || line.find("Nr]") != std::string::npos)
      continue;
    std::vector<std::string> w = words(line.substr(close + 1));
    // Entry 0 has neither a name nor flags, so it yields only 8 words and is dropped here. A named
    // section gives 9 words without flags and 10 with them.
    if (w.size() < 9) continue;
    PeerSection s;
    s.index = static_cast<unsigned>(std::stoul(line.substr(open + 1, close - open - 1)));
    s.name = w[0];
    s.type = w[1];
    s.addr = hex(w[2]);
    s.size = hex(w[4]);
    s.flags = w.size() == 10 ? w[6] : "";
    // Info is counted from the end because an empty flags column shifts everything after it. It is
    // word 8 of 10 or word 7 of 9, the last but one in both cases.
    s.info = static_cast<unsigned>(std::stoul(w[w.size() - 2]));
    result.push_back(s);
  }
  return result;
}

// Compares what the library reads from OBJECT with what llvm-readelf shows.
void compare_with_peer(const std::string &object) {
  ReadObject read(object);
  // A failed ASSERT returns from this function only, so the calling test goes on with its next
  // statement.
  ASSERT_TRUE(read.ok()) << zel_error_text(zel_get_error_code());
  EXPECT_STREQ(read.file->target->name, "elf32-i386");
  zel *file = read.file;

  // Sections: the library presents the sections with contents or space of
  // their own, not the tables and relocation sections that describe them.
  std::vector<PeerSection> peer = peer_sections(object);
  std::map<unsigned, std::string> relocated;  // section index -> relocation section
  std::vector<PeerSection> presented;
  for (const PeerSection &s : peer) {
    // The info field of a relocation section holds the index of the section it applies to, which
    // is what ties the two together here.
    if (s.type == "REL" || s.type == "RELA") relocated[s.info] = s.name;
    if (s.type == "PROGBITS" || s.type == "NOBITS" || s.type == "NOTE") presented.push_back(s);
  }
  std::vector<zel_section *> ours;
  for (zel_section *s = file->sections; s != nullptr; s = s->next) ours.push_back(s);
  // The loop below pairs the two lists by position, so their lengths must agree before
  // presented[i] is read.
  ASSERT_EQ(ours.size(), presented.size());
  for (size_t i = 0; i < ours.size(); i++) {
    const PeerSection &p = presented[i];
    zel_section *s = ours[i];
    SCOPED_TRACE(p.name);
    EXPECT_EQ(s->name, p.name);
    // List position and header index differ, since relocation sections and tables keep their
    // header numbers though they are not presented.
    EXPECT_EQ(zel_elf_section_index(file, s), static_cast<int32_t>(p.index));
    EXPECT_EQ(s->raw_size, p.size);
    EXPECT_EQ(s->vma, p.addr);
    auto has = [&](char c) { return p.flags.find(c) != std::string::npos; };
    EXPECT_EQ((s->flags & SEC_ALLOC) != 0, has('A'));
    EXPECT_EQ((s->flags & SEC_CODE) != 0, has('X'));
    EXPECT_EQ((s->flags & SEC_READONLY) != 0, !has('W'));
    EXPECT_EQ((s->flags & SEC_HAS_CONTENTS) != 0, p.type != "NOBITS");
    EXPECT_EQ((s->flags & SEC_RELOC) != 0, relocated.count(p.index) != 0);
  }

  // Symbols, in file order without the null entry.
  std::vector<std::vector<std::string>> peer_symbols;
  for (const std::string &line : lines(run("llvm-readelf -s -W " + object))) {
    std::vector<std::string> w = words(line);
    // The size test comes first so that w[0] exists and is not empty. The column heading "Num:"
    // also ends in a colon and has to be excluded by name.
    if (w.size() < 7 || w[0].back() != ':' || w[0] == "Num:") continue;
    // An unnamed symbol leaves the last column empty. Padding the row to 8 words keeps w[7] valid
    // below.
    if (w.size() == 7) w.push_back("");
    peer_symbols.push_back(w);
  }
  ASSERT_FALSE(peer_symbols.empty());
  // With the null entry gone, symbol number n of the file is element n - 1 here and in
  // read.symbols.
  peer_symbols.erase(peer_symbols.begin());
  ASSERT_EQ(read.symbol_count, static_cast<long>(peer_symbols.size()));
  for (size_t i = 0; i < peer_symbols.size(); i++) {
    const std::vector<std::string> &w = peer_symbols[i];
    const std::string &type = w[3], &bind = w[4], &ndx = w[6];
    zel_symbol *symbol = read.symbols[i];
    SCOPED_TRACE(w[7] + " " + type + " " + bind + " " + ndx);
    // The peer shows the section's name for a section symbol, while the library is expected to
    // give it an empty name.
    EXPECT_EQ(std::string(symbol->name), type == "SECTION" ? "" : w[7]);
    if (ndx == "UND") {
      EXPECT_EQ(symbol->section, &zel_und_section);
    } else if (ndx == "ABS") {
      EXPECT_EQ(symbol->section, &zel_abs_section);
    } else if (ndx == "COM") {
      EXPECT_EQ(symbol->section, &zel_com_section);
      EXPECT_EQ(symbol->value, std::stoul(w[2]));  // a common symbol carries its size
    } else {
      EXPECT_EQ(zel_elf_section_index(file, symbol->section), std::stoi(ndx));
    }
    // Values are relative to the symbol's section.
    if (ndx != "COM") EXPECT_EQ(symbol->value + symbol->section->vma, hex(w[1]));
    uint32_t flags = 0;
    if (bind == "LOCAL") flags |= SYM_LOCAL;
    // Undefined and common globals are told apart by their section alone, so a row "GLOBAL NOTYPE
    // UND" expects flags of 0. A weak symbol keeps its flag even when undefined.
    if (bind == "GLOBAL" && ndx != "UND" && ndx != "COM") flags |= SYM_GLOBAL;
    if (bind == "WEAK") flags |= SYM_WEAK;
    if (type == "FUNC") flags |= SYM_FUNCTION;
    if (type == "OBJECT") flags |= SYM_OBJECT;
    if (type == "SECTION") flags |= SYM_SECTION | SYM_DEBUGGING;
    if (type == "FILE") flags |= SYM_FILE | SYM_DEBUGGING;
    EXPECT_EQ(symbol->flags, flags);
  }

  // Relocations of every section that has them.
  std::map<std::string, std::vector<std::vector<std::string>>> peer_relocs;
  std::string current;
  for (const std::string &line : lines(run("llvm-readelf -r -W " + object))) {
    std::vector<std::string> w = words(line);
    if (w.size() >= 3 && w[0] == "Relocation" && w[1] == "section") {
      // The heading quotes the section name, so "'.rel.text'" loses its first and last character.
      // Later rows are filed under this name until the next heading.
      current = w[2].substr(1, w[2].size() - 2);
      continue;
    }
    // Data rows start with an 8-digit offset. A relocation without a symbol may have just three
    // words: offset, info and type.
    if (!current.empty() && w.size() >= 3 && w[0].size() == 8 && w[0] != "Offset")
      peer_relocs[current].push_back(w);
  }
  for (zel_section *s : ours) {
    if (!(s->flags & SEC_RELOC)) continue;
    SCOPED_TRACE(s->name);
    // A name the peer did not list yields an empty row list, so the size check below fails if the
    // library reports relocations for it.
    const auto &expected = peer_relocs[std::string(".rel") + s->name];
    std::vector<zel_reloc *> relocs = read.relocs(s);
    ASSERT_EQ(relocs.size(), expected.size());
    for (size_t i = 0; i < relocs.size(); i++) {
      const zel_reloc *r = relocs[i];
      // The low byte of info is the type and the upper 24 bits are the symbol index. For 00000702
      // the type is 2 and the index is 7, which is read.symbols[6].
      unsigned info = hex(expected[i][1]);
      // In an executable, relocation addresses become section-relative.
      zel_vma base = (file->file_flags & (EXEC_P | DYNAMIC)) ? s->vma : 0;
      EXPECT_EQ(r->address + base, hex(expected[i][0]));
      EXPECT_EQ(r->type->type_number, info & 0xff) << expected[i][2];
      unsigned index = info >> 8;
      // Index 0 means the relocation names no symbol, and the library stands the absolute
      // section's symbol in for it.
      if (index == 0) {
        EXPECT_EQ(*r->symbol_pointer, zel_abs_section.symbol);
      } else {
        zel_symbol *symbol = read.symbols[index - 1];
        // Pointers are compared, not names: a relocation against a section symbol must share the
        // section's own cell, and others must point into the symbol array.
        if (symbol->flags & SYM_SECTION)
          EXPECT_EQ(r->symbol_pointer, symbol->section->symbol_pointer);
        else
          EXPECT_EQ(r->symbol_pointer, &read.symbols[index - 1]);
      }
    }
  }
}

TEST(ElfRead, AssemblerObjectAgreesWithReadelf) {
  if (!have_tool("llvm-mc") || !have_tool("llvm-readelf")) GTEST_SKIP() << "llvm-mc or llvm-readelf not found";
  ScratchDir dir;
  std::string object = dir.file("features.o");
  int status = -1;
  // ORV_SOURCE must be set to the root of the source tree, since the fixture's path is built from
  // it.
  run("llvm-mc -triple=i386-unknown-elf -filetype=obj " + std::string(getenv("ORV_SOURCE")) +
          "/tests/objlib/formats/fixtures/features.s -o " + object,
      &status);
  ASSERT_EQ(status, 0);
  compare_with_peer(object);

  // The thread-local relocation keeps its number and leaves its field alone.
  ReadObject read(object);
  zel_section *text = zel_find_section(read.file, ".text");
  // Records that the loop met such a relocation, since without one the size check inside would
  // pass by never running.
  bool seen_unknown = false;
  for (zel_reloc *r : read.relocs(text)) {
    if (r->type->type_number > R_386_GOTPC) {
      seen_unknown = true;
      EXPECT_EQ(r->type->size_code, 3);
    }
  }
  EXPECT_TRUE(seen_unknown);
  zel_section *stab = zel_find_section(read.file, ".stab");
  ASSERT_NE(stab, nullptr);
  EXPECT_TRUE(stab->flags & SEC_DEBUGGING);
}

TEST(ElfRead, CompilerObjectAgreesWithReadelf) {
  if (!have_tool("clang") || !have_tool("llvm-readelf")) GTEST_SKIP() << "clang or llvm-readelf not found";
  ScratchDir dir;
  std::string object = dir.file("features.o");
  // With debugging information the object has many relocation sections
  // against non-allocated sections.
  for (const char *options : {"-O1", "-O0 -g"}) {
    SCOPED_TRACE(options);
    int status = -1;
    // With -fcommon, uninitialized globals become common symbols, so the COM branch of the
    // comparison can be exercised.
    run(std::string("clang --target=i386-linux-gnu -fno-pic -fcommon -c ") + options + " " +
            getenv("ORV_SOURCE") + "/tests/objlib/formats/fixtures/features.c -o " + object + " 2>&1",
        &status);
    // Both passes write the same path, so going on after a failed second compile could compare the
    // first pass's object again.
    ASSERT_EQ(status, 0);
    compare_with_peer(object);
  }
}

TEST(ElfRead, LinkedProgramAgreesWithReadelf) {
  if (!have_tool("llvm-mc") || !have_tool("ld.lld") || !have_tool("llvm-readelf"))
    GTEST_SKIP() << "llvm-mc, ld.lld or llvm-readelf not found";
  ScratchDir dir;
  std::string source = dir.file("program.s");
  // The program loads the word at value into %ebx and makes system call 1, exit, so its exit
  // status is 3. The copy made below is judged by the same number.
  objlib_test::write_file(source,
                          ".globl _start\n"
                          "_start: movl value, %ebx\n"
                          "  movl $1, %eax\n"
                          "  int $0x80\n"
                          ".data\n"
                          "value: .long 3\n"
                          ".bss\n"
                          "space: .zero 64\n");
  int status = -1;
  run("llvm-mc -triple=i386-unknown-elf -filetype=obj " + source + " -o " + dir.file("program.o"),
      &status);
  ASSERT_EQ(status, 0);
  std::string program = dir.file("program");
  // The headers share the first segment with the code, as in the programs
  // this system's linker writes.
  run("ld.lld -m elf_i386 -static --emit-relocs --no-rosegment " + dir.file("program.o") +
          " -o " + program,
      &status);
  ASSERT_EQ(status, 0);
  compare_with_peer(program);
  ReadObject read(program);
  // DYNAMIC is in the mask but not in the expected value, so the check also proves that the flag
  // is clear.
  EXPECT_EQ(read.file->file_flags & (EXEC_P | D_PAGED | DYNAMIC), EXEC_P | D_PAGED);

  // Copied section by section as a stripper does, the program keeps the
  // input's segments and still runs.
  std::string copy = dir.file("copy");
  zel *in = read.file;
  zel *out = zel_open_for_writing(copy.c_str(), nullptr);
  ASSERT_TRUE(zel_set_file_format(out, ZEL_OBJECT));
  out->target->set_architecture(out, zel_arch_code(in), zel_machine_number(in));
  // Only these two flags are carried over, as the copy is given neither symbols nor relocations.
  ASSERT_TRUE(zel_set_object_flags(out, in->file_flags & (EXEC_P | D_PAGED)));
  zel_set_entry_address(out, in->start_address);
  for (zel_section *s = in->sections; s != nullptr; s = s->next) {
    if (!(s->flags & SEC_ALLOC)) continue;
    zel_section *o = zel_make_section(out, s->name);
    ASSERT_NE(o, nullptr);
    // SEC_RELOC is cleared because no relocations are attached to the output section.
    zel_set_section_flags(out, o, s->flags & ~SEC_RELOC);
    zel_set_section_size(out, o, s->raw_size);
    o->vma = s->vma;
    o->lma = s->lma;
    o->alignment_power = s->alignment_power;
    // Links input to output for the loops below, which find the copy of a section through this
    // field.
    s->output_section = o;
  }
  for (zel_section *s = in->sections; s != nullptr; s = s->next)
    if (s->output_section == nullptr) s->output_section = &zel_abs_section;  // left out
  for (zel_section *s = in->sections; s != nullptr; s = s->next)
    if (s->flags & SEC_ALLOC) ASSERT_TRUE(in->target->copy_private_section_data(in, s, out, s->output_section));
  // Contents go last, in a loop of their own: once any are written, the library refuses to add or
  // resize sections. Sections without contents, such as .bss, have no bytes to copy.
  for (zel_section *s = in->sections; s != nullptr; s = s->next) {
    if (!(s->flags & SEC_ALLOC) || !(s->flags & SEC_HAS_CONTENTS)) continue;
    std::vector<uint8_t> bytes(s->raw_size);
    ASSERT_TRUE(zel_read_section_contents(in, s, bytes.data(), 0, s->raw_size));
    ASSERT_TRUE(zel_set_section_contents(out, s->output_section, bytes.data(), 0, s->raw_size));
  }
  // The copy must be closed before it is run or dumped, so that the finished file is what gets
  // tested.
  ASSERT_TRUE(zel_close_file(out));
  run(copy, &status);
  EXPECT_EQ(status, 3);
  // The filter keeps the LOAD and PHDR rows, so other kinds of program header may differ between
  // the two files without failing the test.
  std::string original_segments = run("llvm-readelf -l " + program + " | grep -E '^  (LOAD|PHDR)'");
  std::string copied_segments = run("llvm-readelf -l " + copy + " | grep -E '^  (LOAD|PHDR)'");
  EXPECT_EQ(copied_segments, original_segments);
}

}  // namespace
