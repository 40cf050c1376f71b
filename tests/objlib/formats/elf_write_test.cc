// Writing an ELF32 i386 object through the library: the layout of headers,
// symbols and relocations as the peers read them, a link of the object into
// a program that runs, and reading the object back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <sstream>

#include "objlib/file/internal.h"
#include "objlib/formats/aout.h"
#include "objlib/formats/elf.h"
#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

using namespace objlib;
using objlib_test::ReadObject;
using objlib_test::ScratchDir;
using objlib_test::have_tool;
using objlib_test::run;

namespace {

// compute: call helper; add counter, %eax; add .data+8, %eax; ret
const uint8_t text_bytes[] = {0xe8, 0xfc, 0xff, 0xff, 0xff,        // call helper
                              0x03, 0x05, 0x00, 0x00, 0x00, 0x00,  // add counter, %eax
                              0x03, 0x05, 0x08, 0x00, 0x00, 0x00,  // add .data+8, %eax
                              0xc3};
// counter = 7 at 0; 30 at 8
const uint8_t data_bytes[] = {7, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0};

zel_symbol *new_symbol(zel *file, const char *name, zel_section *section, zel_vma value,
                       uint32_t flags) {
  zel_symbol *s = zel_make_empty_symbol(file);
  s->name = name;
  s->section = section;
  s->value = value;
  s->flags = flags;
  return s;
}

// Writes the sample object; the caller's symbol order puts globals first to
// show that the writer puts the locals first.
void write_sample(const std::string &path) {
  zel *f = zel_open_for_writing(path.c_str(), "elf32-i386");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(zel_set_file_format(f, ZEL_OBJECT));
  ASSERT_TRUE(f->target->set_architecture(f, ZEL_ARCH_I386, 0));
  ASSERT_TRUE(zel_set_object_flags(f, HAS_RELOC | HAS_SYMS));

  zel_section *text = zel_make_section(f, ".text");
  zel_section *data = zel_make_section(f, ".data");
  zel_section *bss = zel_make_section(f, ".bss");
  ASSERT_TRUE(text && data && bss);
  zel_set_section_flags(f, text, SEC_ALLOC | SEC_LOAD | SEC_RELOC | SEC_READONLY | SEC_CODE |
                                     SEC_HAS_CONTENTS);
  zel_set_section_flags(f, data, SEC_ALLOC | SEC_LOAD | SEC_DATA | SEC_HAS_CONTENTS);
  zel_set_section_flags(f, bss, SEC_ALLOC);
  ASSERT_TRUE(zel_set_section_size(f, text, sizeof text_bytes));
  ASSERT_TRUE(zel_set_section_size(f, data, sizeof data_bytes));
  ASSERT_TRUE(zel_set_section_size(f, bss, 16));
  text->alignment_power = 4;
  data->alignment_power = 2;
  bss->alignment_power = 3;

  static zel_symbol *symbols[6];
  symbols[0] = new_symbol(f, "compute", text, 0, SYM_GLOBAL | SYM_FUNCTION);
  symbols[1] = new_symbol(f, "counter", data, 0, SYM_LOCAL | SYM_OBJECT);
  symbols[2] = new_symbol(f, "helper", &zel_und_section, 0, 0);
  symbols[3] = new_symbol(f, "bss_var", bss, 4, SYM_LOCAL);
  symbols[4] = new_symbol(f, "shared", &zel_com_section, 24, SYM_GLOBAL);
  symbols[5] = new_symbol(f, "weak_one", text, 17, SYM_WEAK);
  ASSERT_TRUE(zel_set_symbol_table(f, symbols, 6));

  static zel_reloc relocs[3];
  static zel_reloc *reloc_pointers[3];
  relocs[0] = {&symbols[2], 1, 0, zel_reloc_type_for_code(f, ZEL_RELOC_32_PCREL)};
  relocs[1] = {&symbols[1], 7, 0, zel_reloc_type_for_code(f, ZEL_RELOC_32)};
  relocs[2] = {data->symbol_pointer, 13, 0, zel_reloc_type_for_code(f, ZEL_RELOC_32)};
  for (int i = 0; i < 3; i++) {
    ASSERT_NE(relocs[i].type, nullptr);
    reloc_pointers[i] = &relocs[i];
  }
  zel_set_section_relocs(f, text, reloc_pointers, 3);

  ASSERT_TRUE(zel_set_section_contents(f, text, text_bytes, 0, sizeof text_bytes));
  ASSERT_TRUE(zel_set_section_contents(f, data, data_bytes, 0, sizeof data_bytes));
  // Once contents are written, no section may be added or resized.
  EXPECT_EQ(zel_make_section(f, ".late"), nullptr);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_INVALID_OPERATION);
  EXPECT_FALSE(zel_set_section_size(f, text, 4));
  ASSERT_TRUE(zel_close_file(f));
}

// A section placed past the largest (32-bit signed) file position makes the
// file too big: -1 with "File too big", also for every later section, so
// that a link of members whose sections add up past 2**31 fails cleanly.
TEST(ElfWrite, FilePositionsPastTheLargestOneAreRefused) {
  zel_elf_section_header h{};
  h.type = SHT_PROGBITS;
  h.addralign = 16;
  h.size = 0x100;
  EXPECT_EQ(zel_elf_assign_file_position(&h, 0x7ffffe00, true), 0x7fffff00);
  EXPECT_EQ(h.offset, 0x7ffffe00u);
  zel_set_error_code(ZEL_ERROR_NONE);
  EXPECT_EQ(zel_elf_assign_file_position(&h, 0x7fffff01, true), -1);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_TOO_BIG);
  EXPECT_EQ(zel_elf_assign_file_position(&h, -1, true), -1);
  h.type = SHT_NOBITS;
  h.size = 0x80000000u;
  EXPECT_EQ(zel_elf_assign_file_position(&h, 0x1000, true), 0x1000);
}

TEST(ElfWrite, HeaderAndSymbolOrderAsReadelfSeesThem) {
  if (!have_tool("llvm-readelf")) GTEST_SKIP() << "llvm-readelf not found";
  ScratchDir dir;
  std::string object = dir.file("sample.o");
  write_sample(object);

  std::string sections = run("llvm-readelf -S " + object);
  // Header order: each section, its relocation section, then the tables.
  const char *expected_order[] = {".text", ".rel.text", ".data", ".bss",
                                  ".shstrtab", ".symtab", ".strtab"};
  size_t at = 0;
  for (int i = 0; i < 7; i++) {
    std::ostringstream key;
    key << "[ " << (i + 1) << "] " << expected_order[i] << " ";
    size_t found = sections.find(key.str(), at);
    ASSERT_NE(found, std::string::npos) << key.str() << "\n" << sections;
    at = found;
  }
  EXPECT_NE(sections.find(".rel.text         REL"), std::string::npos) << sections;
  EXPECT_NE(sections.find(".bss              NOBITS"), std::string::npos) << sections;

  std::string header = run("llvm-readelf -h " + object);
  EXPECT_NE(header.find("REL (Relocatable file)"), std::string::npos) << header;
  EXPECT_NE(header.find("Intel 80386"), std::string::npos) << header;

  // Locals (the given ones, then a section symbol per section) come before
  // the globals; sh_info of .symtab is the index of the first global.
  std::string symbols = run("llvm-readelf -s " + object);
  std::vector<std::string> names;
  for (const std::string &line : objlib_test::lines(symbols)) {
    unsigned index;
    char value[16], size[16], type[16], bind[16], vis[16], ndx[16], name[64] = "";
    if (sscanf(line.c_str(), " %u: %15s %15s %15s %15s %15s %15s %63s", &index, value, size, type,
               bind, vis, ndx, name) >= 7)
      names.push_back(std::string(bind) + " " + type + " " + ndx + " " + value + " " + name);
  }
  std::vector<std::string> expected = {
      "LOCAL NOTYPE UND 00000000 ",
      "LOCAL OBJECT 3 00000000 counter",
      "LOCAL NOTYPE 4 00000004 bss_var",
      "LOCAL SECTION 1 00000000 .text",
      "LOCAL SECTION 3 00000000 .data",
      "LOCAL SECTION 4 00000000 .bss",
      "GLOBAL FUNC 1 00000000 compute",
      "GLOBAL NOTYPE UND 00000000 helper",
      "GLOBAL NOTYPE COM 00000010 shared",  // a 24-byte common gets alignment 16
      "WEAK NOTYPE 1 00000011 weak_one",
  };
  EXPECT_EQ(names, expected) << symbols;
  std::string symtab_info = run("llvm-readelf -S " + object + " | grep ' .symtab'");
  EXPECT_NE(symtab_info.find(" 7   6  4"), std::string::npos) << symtab_info;

  std::vector<std::string> relocs;
  for (const std::string &line : objlib_test::lines(run("llvm-readelf -r " + object))) {
    unsigned offset, info, value;
    char type[32], name[64];
    if (sscanf(line.c_str(), "%x %x %31s %x %63s", &offset, &info, type, &value, name) == 5) {
      char row[128];
      snprintf(row, sizeof row, "%x %x %s %s", offset, info, type, name);
      relocs.push_back(row);
    }
  }
  EXPECT_EQ(relocs, (std::vector<std::string>{"1 702 R_386_PC32 helper", "7 101 R_386_32 counter",
                                              "d 401 R_386_32 .data"}));

  if (have_tool("llvm-objdump")) {
    std::string code = run("llvm-objdump -dr " + object);
    EXPECT_NE(code.find("R_386_PC32\thelper"), std::string::npos) << code;
    EXPECT_NE(code.find("ret"), std::string::npos) << code;
  }
}

// What the assembler gives an ELF symbol beyond the generic record: its
// size, and the alignment of a common symbol in place of the one the writer
// would choose. A symbol of another format is left as it was.
TEST(ElfWrite, SymbolSizeAndCommonAlignmentAsReadelfSeesThem) {
  if (!have_tool("llvm-readelf")) GTEST_SKIP() << "llvm-readelf not found";
  ScratchDir dir;
  std::string object = dir.file("sized.o");
  zel *f = zel_open_for_writing(object.c_str(), "elf32-i386");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(zel_set_file_format(f, ZEL_OBJECT));
  ASSERT_TRUE(f->target->set_architecture(f, ZEL_ARCH_I386, 0));
  ASSERT_TRUE(zel_set_object_flags(f, HAS_SYMS));
  zel_section *text = zel_make_section(f, ".text");
  ASSERT_NE(text, nullptr);
  zel_set_section_flags(f, text, SEC_ALLOC | SEC_LOAD | SEC_READONLY | SEC_CODE | SEC_HAS_CONTENTS);
  ASSERT_TRUE(zel_set_section_size(f, text, sizeof text_bytes));
  static zel_symbol *symbols[3];
  symbols[0] = new_symbol(f, "compute", text, 0, SYM_GLOBAL | SYM_FUNCTION);
  symbols[1] = new_symbol(f, "aligned", &zel_com_section, 24, SYM_GLOBAL);
  symbols[2] = new_symbol(f, "defaulted", &zel_com_section, 24, SYM_GLOBAL);
  zel_elf_set_symbol_size(symbols[0], sizeof text_bytes);
  zel_elf_set_symbol_size(symbols[1], 99);  // a common symbol's size is its value
  zel_elf_set_common_alignment(symbols[1], 4);
  ASSERT_TRUE(zel_set_symbol_table(f, symbols, 3));
  ASSERT_TRUE(zel_set_section_contents(f, text, text_bytes, 0, sizeof text_bytes));
  ASSERT_TRUE(zel_close_file(f));

  std::vector<std::string> rows;
  for (const std::string &line : objlib_test::lines(run("llvm-readelf -s " + object))) {
    unsigned index;
    char value[16], size[16], type[16], bind[16], vis[16], ndx[16], name[64] = "";
    if (sscanf(line.c_str(), " %u: %15s %15s %15s %15s %15s %15s %63s", &index, value, size, type,
               bind, vis, ndx, name) == 8 && std::strcmp(bind, "GLOBAL") == 0)
      rows.push_back(std::string(name) + " " + value + " " + size);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"compute 00000000 18", "aligned 00000004 24",
                                            "defaulted 00000010 24"}));

  zel *aout = zel_open_for_writing(dir.file("other.o").c_str(), "a.out-dov");
  ASSERT_NE(aout, nullptr);
  ASSERT_TRUE(zel_set_file_format(aout, ZEL_OBJECT));
  zel_symbol *plain = zel_make_empty_symbol(aout);
  ASSERT_NE(plain, nullptr);
  auto *record = reinterpret_cast<zel_aout_symbol *>(plain);
  record->description = 0x1234;
  record->other = 5;
  record->type = 6;
  zel_elf_set_common_alignment(plain, 0xffffffff);
  zel_elf_set_symbol_size(plain, 0xffffffff);
  EXPECT_EQ(record->description, 0x1234);
  EXPECT_EQ(record->other, 5);
  EXPECT_EQ(record->type, 6);
  zel_close_file(aout);
}

TEST(ElfWrite, LinksIntoAProgramThatRuns) {
  if (!have_tool("llvm-mc") || !have_tool("ld.lld")) GTEST_SKIP() << "llvm-mc or ld.lld not found";
  ScratchDir dir;
  std::string object = dir.file("sample.o");
  write_sample(object);
  std::string stub = dir.file("stub.s");
  objlib_test::write_file(stub,
                          ".globl _start, helper\n"
                          "_start: call compute\n"
                          "  mov %eax, %ebx\n"
                          "  mov $1, %eax\n"
                          "  int $0x80\n"
                          "helper: mov $5, %eax\n"
                          "  ret\n");
  int status = -1;
  run("llvm-mc -triple=i386-unknown-elf -filetype=obj " + stub + " -o " + dir.file("stub.o"),
      &status);
  ASSERT_EQ(status, 0);
  std::string output = run("ld.lld -m elf_i386 -static " + dir.file("stub.o") + " " + object +
                               " -o " + dir.file("program") + " 2>&1",
                           &status);
  ASSERT_EQ(status, 0) << output;
  run(dir.file("program"), &status);
  EXPECT_EQ(status, 42);  // 5 from helper + counter 7 + the word 30 at .data+8
}

TEST(ElfWrite, ReadsBackWhatItWrote) {
  ScratchDir dir;
  std::string object = dir.file("sample.o");
  write_sample(object);
  ReadObject read(object);
  ASSERT_TRUE(read.ok()) << zel_error_text(zel_get_error_code());
  EXPECT_STREQ(read.file->target->name, "elf32-i386");
  EXPECT_EQ(read.file->arch->arch_code, ZEL_ARCH_I386);

  // The tables are not presented as sections; the relocation section is
  // attached to .text.
  std::vector<std::string> names;
  for (zel_section *s = read.file->sections; s != nullptr; s = s->next) names.push_back(s->name);
  EXPECT_EQ(names, (std::vector<std::string>{".text", ".data", ".bss"}));
  zel_section *text = zel_find_section(read.file, ".text");
  zel_section *data = zel_find_section(read.file, ".data");
  zel_section *bss = zel_find_section(read.file, ".bss");
  EXPECT_EQ(text->flags, SEC_HAS_CONTENTS | SEC_ALLOC | SEC_LOAD | SEC_READONLY | SEC_CODE |
                             SEC_RELOC);
  EXPECT_EQ(data->flags, SEC_HAS_CONTENTS | SEC_ALLOC | SEC_LOAD | SEC_DATA);
  EXPECT_EQ(bss->flags, SEC_ALLOC);
  EXPECT_EQ(bss->raw_size, 16u);
  EXPECT_EQ(text->alignment_power, 4u);
  EXPECT_EQ(text->reloc_count, 3u);

  uint8_t contents[sizeof text_bytes];
  ASSERT_TRUE(zel_read_section_contents(read.file, text, contents, 0, sizeof contents));
  EXPECT_EQ(memcmp(contents, text_bytes, sizeof contents), 0);
  uint8_t zeros[16] = {1};
  ASSERT_TRUE(zel_read_section_contents(read.file, bss, zeros, 0, 16));
  EXPECT_EQ(zeros[0], 0);
  EXPECT_FALSE(zel_read_section_contents(read.file, bss, zeros, 8, 16));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_BAD_VALUE);

  ASSERT_EQ(read.symbol_count, 9);
  std::map<std::string, zel_symbol *> by_name;
  for (long i = 0; i < read.symbol_count; i++) by_name[read.symbols[i]->name] = read.symbols[i];
  EXPECT_EQ(by_name["compute"]->flags, SYM_GLOBAL | SYM_FUNCTION);
  EXPECT_EQ(by_name["compute"]->section, text);
  EXPECT_EQ(by_name["counter"]->flags, SYM_LOCAL | SYM_OBJECT);
  EXPECT_EQ(by_name["helper"]->flags, 0u);
  EXPECT_EQ(by_name["helper"]->section, &zel_und_section);
  EXPECT_EQ(by_name["shared"]->section, &zel_com_section);
  EXPECT_EQ(by_name["shared"]->value, 24u);  // a common symbol carries its size
  EXPECT_EQ(by_name["weak_one"]->flags, SYM_WEAK);
  EXPECT_EQ(zel_symbol_class_letter(by_name["compute"]), 'T');
  EXPECT_EQ(zel_symbol_class_letter(by_name["bss_var"]), 'b');
  EXPECT_EQ(zel_symbol_class_letter(by_name["shared"]), 'C');

  std::vector<zel_reloc *> relocs = read.relocs(text);
  ASSERT_EQ(relocs.size(), 3u);
  EXPECT_EQ(relocs[0]->address, 1u);
  EXPECT_STREQ(relocs[0]->type->name, "R_386_PC32");
  EXPECT_STREQ((*relocs[0]->symbol_pointer)->name, "helper");
  EXPECT_STREQ((*relocs[1]->symbol_pointer)->name, "counter");
  // A relocation against a section symbol points at the section's own cell.
  EXPECT_EQ(relocs[2]->symbol_pointer, data->symbol_pointer);
}

}  // namespace

namespace {

// An executable laid out by the library itself: its text at 0x10074 shares
// the first page with the file header and the two program headers; its data
// on a later page starts a second segment.
TEST(ElfWrite, ExecutableRunsWithTheSegmentsItWasGiven) {
  ScratchDir dir;
  std::string path = dir.file("program");
  mode_t mask = umask(027);
  zel *f = zel_open_for_writing(path.c_str(), nullptr);
  ASSERT_TRUE(zel_set_file_format(f, ZEL_OBJECT));
  ASSERT_TRUE(f->target->set_architecture(f, ZEL_ARCH_I386, 0));
  ASSERT_TRUE(zel_set_object_flags(f, EXEC_P | D_PAGED | HAS_SYMS));
  zel_set_entry_address(f, 0x10074);
  zel_section *text = zel_make_section(f, ".text");
  zel_section *data = zel_make_section(f, ".data");
  zel_section *bss = zel_make_section(f, ".bss");
  zel_set_section_flags(f, text, SEC_ALLOC | SEC_LOAD | SEC_READONLY | SEC_CODE | SEC_HAS_CONTENTS);
  zel_set_section_flags(f, data, SEC_ALLOC | SEC_LOAD | SEC_DATA | SEC_HAS_CONTENTS);
  zel_set_section_flags(f, bss, SEC_ALLOC);
  // mov 0x11080, %ebx; mov $1, %eax; int $0x80
  const uint8_t code[] = {0x8b, 0x1d, 0x80, 0x10, 0x01, 0x00, 0xb8, 0x01,
                          0x00, 0x00, 0x00, 0xcd, 0x80};
  const uint8_t word[] = {42, 0, 0, 0};
  zel_set_section_size(f, text, sizeof code);
  zel_set_section_size(f, data, sizeof word);
  zel_set_section_size(f, bss, 8);
  text->vma = text->lma = 0x10074;
  data->vma = data->lma = 0x11080;
  bss->vma = bss->lma = 0x11084;
  text->alignment_power = 2;
  data->alignment_power = 2;
  bss->alignment_power = 2;
  static zel_symbol *symbols[1];
  symbols[0] = zel_make_empty_symbol(f);
  *symbols[0] = {f, "_start", 0, SYM_GLOBAL | SYM_FUNCTION, text, 0};
  ASSERT_TRUE(zel_set_symbol_table(f, symbols, 1));
  ASSERT_TRUE(zel_set_section_contents(f, text, code, 0, sizeof code));
  ASSERT_TRUE(zel_set_section_contents(f, data, word, 0, sizeof word));
  ASSERT_TRUE(zel_close_file(f));
  umask(mask);

  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0750u);  // execute bits the creation mask allows
  int exit_status = -1;
  run(path, &exit_status);
  EXPECT_EQ(exit_status, 42);

  ReadObject read(path);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.file->file_flags & (EXEC_P | D_PAGED), EXEC_P | D_PAGED);
  EXPECT_EQ(read.file->start_address, 0x10074u);
  zel_elf_data *elf = zel_elf_tdata(read.file);
  ASSERT_EQ(elf->header.phnum, 2);
  const zel_elf_program_header &first = elf->program_headers[0];
  EXPECT_EQ(first.type, PT_LOAD);
  EXPECT_EQ(first.offset, 0u);
  EXPECT_EQ(first.vaddr, 0x10000u);
  EXPECT_EQ(first.flags, PF_R | PF_X);
  const zel_elf_program_header &second = elf->program_headers[1];
  EXPECT_EQ(second.vaddr, 0x11080u);
  EXPECT_EQ(second.offset % 4096, 0x080u);  // file offset and address agree modulo the page
  EXPECT_EQ(second.filesz, 4u);
  EXPECT_EQ(second.memsz, 12u);
  EXPECT_EQ(second.flags, PF_R | PF_W);

  char listing[1024] = {};
  FILE *stream = fmemopen(listing, sizeof listing, "w");
  ASSERT_TRUE(read.file->target->print_private_data(read.file, stream));
  read.file->target->print_symbol(read.file, stream, read.symbols[read.symbol_count - 1], 2);
  fclose(stream);
  EXPECT_NE(strstr(listing, "\nProgram Header:\n    LOAD off    0x00000000 vaddr 0x00010000 "
                            "paddr 0x00010000 align 2**12\n         filesz 0x00000081 memsz "
                            "0x00000081 flags r-x\n"),
            nullptr)
      << listing;
  EXPECT_NE(strstr(listing, "00010074 g     F .text\t00000000 _start"), nullptr) << listing;
}

}  // namespace

namespace {

void put_stab(uint8_t *entry, uint32_t string, uint8_t type, uint16_t description, uint32_t value) {
  zel_put_le32(string, entry);
  entry[4] = type;
  entry[5] = 0;
  zel_put_le16(description, entry + 6);
  zel_put_le32(value, entry + 8);
}

// Source lines from stab sections: a unit whose first SO names the
// directory and whose second names the file reports the two joined.
TEST(ElfWrite, ReadsSourceLinesFromStabSections) {
  ScratchDir dir;
  std::string path = dir.file("lines.o");
  const char strings[] = "\0/src/\0x.c\0main:F1\0";  // offsets 1, 7, 11
  uint8_t stabs[7 * 12];
  put_stab(stabs + 0, 0, 0x00, 6, sizeof strings);
  put_stab(stabs + 12, 1, 0x64, 0, 0);   // SO /src/
  put_stab(stabs + 24, 7, 0x64, 0, 0);   // SO x.c
  put_stab(stabs + 36, 11, 0x24, 0, 0);  // FUN main
  put_stab(stabs + 48, 0, 0x44, 3, 0);   // SLINE 3 at main+0
  put_stab(stabs + 60, 0, 0x44, 5, 4);   // SLINE 5 at main+4
  put_stab(stabs + 72, 0, 0x24, 0, 10);  // end of main

  zel *f = zel_open_for_writing(path.c_str(), nullptr);
  ASSERT_TRUE(zel_set_file_format(f, ZEL_OBJECT));
  f->target->set_architecture(f, ZEL_ARCH_I386, 0);
  zel_section *text = zel_make_section(f, ".text");
  zel_section *stab = zel_make_section(f, ".stab");
  zel_section *stabstr = zel_make_section(f, ".stabstr");
  zel_set_section_flags(f, text, SEC_ALLOC | SEC_LOAD | SEC_CODE | SEC_READONLY | SEC_HAS_CONTENTS);
  zel_set_section_flags(f, stab, SEC_HAS_CONTENTS | SEC_READONLY | SEC_DEBUGGING);
  zel_set_section_flags(f, stabstr, SEC_HAS_CONTENTS | SEC_READONLY | SEC_DEBUGGING);
  zel_set_section_size(f, text, 16);
  zel_set_section_size(f, stab, sizeof stabs);
  zel_set_section_size(f, stabstr, sizeof strings);
  const uint8_t code[16] = {};
  ASSERT_TRUE(zel_set_section_contents(f, text, code, 0, 16));
  ASSERT_TRUE(zel_set_section_contents(f, stab, stabs, 0, sizeof stabs));
  ASSERT_TRUE(zel_set_section_contents(f, stabstr, strings, 0, sizeof strings));
  ASSERT_TRUE(zel_close_file(f));

  if (have_tool("llvm-readelf")) {
    // The writer links ".stab" to its strings and gives it 12-byte entries.
    std::string sections = run("llvm-readelf -S -W " + path);
    EXPECT_NE(sections.find(".stabstr          STRTAB"), std::string::npos) << sections;
  }

  ReadObject read(path);
  ASSERT_TRUE(read.ok());
  zel_section *read_text = zel_find_section(read.file, ".text");
  const struct {
    zel_vma offset;
    unsigned line;
  } lookups[] = {{6, 5}, {2, 3}, {9, 5}};  // a lower address restarts the scan
  for (const auto &l : lookups) {
    const char *filename = nullptr, *function = nullptr;
    unsigned line = 0;
    ASSERT_TRUE(read.file->target->nearest_line(read.file, read_text, read.symbols.data(),
                                                l.offset, &filename, &function, &line));
    EXPECT_STREQ(filename, "/src/x.c");
    EXPECT_STREQ(function, "main");
    EXPECT_EQ(line, l.line) << l.offset;
  }
}

}  // namespace

namespace {

// Writes text at 0x10074 and writable data at 0x11000, with or without a
// ".dynamic" section, and gives the types of the program headers written.
std::vector<uint32_t> segment_types(const ScratchDir &dir, bool with_dynamic) {
  std::string path = dir.file(with_dynamic ? "dynamic" : "static");
  zel *f = zel_open_for_writing(path.c_str(), nullptr);
  EXPECT_TRUE(zel_set_file_format(f, ZEL_OBJECT));
  f->target->set_architecture(f, ZEL_ARCH_I386, 0);
  zel_set_object_flags(f, EXEC_P | D_PAGED);
  struct {
    const char *name;
    zel_vma vma;
    uint32_t flags;
  } layout[] = {
      {".text", 0x10074, SEC_ALLOC | SEC_LOAD | SEC_READONLY | SEC_CODE | SEC_HAS_CONTENTS},
      {".data", 0x11000, SEC_ALLOC | SEC_LOAD | SEC_DATA | SEC_HAS_CONTENTS},
      {".dynamic", 0x11010, SEC_ALLOC | SEC_LOAD | SEC_DATA | SEC_HAS_CONTENTS},
  };
  for (const auto &l : layout) {
    if (!with_dynamic && std::strcmp(l.name, ".dynamic") == 0) continue;
    zel_section *s = zel_make_section(f, l.name);
    zel_set_section_flags(f, s, l.flags);
    zel_set_section_size(f, s, 0x10);
    s->vma = s->lma = l.vma;
  }
  EXPECT_TRUE(zel_close_file(f));
  std::vector<uint32_t> types;
  ReadObject read(path);
  zel_elf_data *elf = zel_elf_tdata(read.file);
  for (uint32_t i = 0; i < elf->header.phnum; i++) types.push_back(elf->program_headers[i].type);
  return types;
}

// Writable data on the page after the text joins the text's segment unless
// the file is dynamic; ".dynamic" also gets a segment of its own.
TEST(ElfWrite, WritableDataStartsASegmentOnlyInADynamicFile) {
  ScratchDir dir;
  EXPECT_EQ(segment_types(dir, false), (std::vector<uint32_t>{PT_LOAD}));
  EXPECT_EQ(segment_types(dir, true), (std::vector<uint32_t>{PT_LOAD, PT_LOAD, PT_DYNAMIC}));
}

}  // namespace
