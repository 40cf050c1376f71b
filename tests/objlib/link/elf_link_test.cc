// The ELF link: a relocatable link through the library that ld.lld links
// on and that runs; the hash function; the dynamic sections and their
// sizing, checked without a linker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "objlib/file/target_slots.h"
#include "objlib/link/elf_link.h"
#include "tests/objlib/link/link_support.h"
#include "tests/objlib/test_support.h"

namespace {

using namespace objlib;
using objlib_test::have_tool;
using objlib_test::run;
using objlib_test::ScratchDir;
using objlib_test::write_file;
using link_test::assemble;

// What the link callbacks were told, in order. Tests empty it before they start and compare it
// whole, so an extra report fails them as surely as a missing one.
std::vector<std::string> events;

// Like all callbacks here it returns true, so a test learns of the report from events and not from
// a failing link call.
bool ok_included(zel_link_info *, zel *, const char *name) {
  events.push_back(std::string("included ") + name);
  return true;
}
// Keeps the symbol name and drops both definitions, as in "multiple_definition x".
bool ok_multiple_definition(zel_link_info *, const char *name, zel *, zel_section *, zel_vma, zel *, zel_section *,
                            zel_vma) {
  events.push_back(std::string("multiple_definition ") + name);
  return true;
}
// Leaves no trace, so an empty events says nothing about common symbols. The same holds for the
// set, constructor, overflow, dangerous, unattached and notice callbacks below.
bool ok_multiple_common(zel_link_info *, const char *, zel *, zel_link_hash_type, zel_vma, zel *, zel_link_hash_type,
                        zel_vma) {
  return true;
}
bool ok_add_to_set(zel_link_info *, zel_link_hash_entry *, zel_reloc_code, zel *, zel_section *, zel_vma) {
  return true;
}
bool ok_constructor(zel_link_info *, bool, const char *, zel *, zel_section *, zel_vma) { return true; }
// Records the warning's text rather than the symbol it belongs to.
bool ok_warning(zel_link_info *, const char *text, const char *, zel *, zel_section *, zel_vma) {
  events.push_back(std::string("warning ") + text);
  return true;
}
bool ok_undefined(zel_link_info *, const char *name, zel *, zel_section *, zel_vma) {
  events.push_back(std::string("undefined ") + name);
  return true;
}
bool ok_overflow(zel_link_info *, const char *, const char *, zel_vma, zel *, zel_section *, zel_vma) { return true; }
bool ok_dangerous(zel_link_info *, const char *, zel *, zel_section *, zel_vma) { return true; }
bool ok_unattached(zel_link_info *, const char *, zel *, zel_section *, zel_vma) { return true; }
bool ok_notice(zel_link_info *, const char *, zel *, zel_section *, zel_vma) { return true; }

// The initializers go by position, so their order must follow the fields of zel_link_callbacks.
const zel_link_callbacks callbacks = {ok_included, ok_multiple_definition, ok_multiple_common, ok_add_to_set,
                                      ok_constructor, ok_warning, ok_undefined, ok_overflow,
                                      ok_dangerous, ok_unattached, ok_notice};

// A link record with the callbacks above, memory kept and "L" as the
// local-label prefix, with the link table of OUT.
zel_link_info link_for(zel *out) {
  // Value initialization leaves the options not set here, such as relocatable, shared and
  // symbolic, at false. Tests switch them on in the returned record.
  zel_link_info info{};
  info.callbacks = &callbacks;
  info.keep_memory = true;
  info.lprefix = "L";
  // Must stay equal to the length of lprefix.
  info.lprefix_len = 1;
  // The table comes from the output's target, so the ELF tests get entries that may be cast to
  // zel_elf_link_hash_entry.
  info.hash = out->target->create_link_table(out);
  return info;
}

// Makes INPUTS the link's input files, in order.
void chain_inputs(zel_link_info &info, const std::vector<zel *> &inputs) {
  // There must be at least one input, as front() of an empty vector is undefined.
  info.input_files = inputs.front();
  // Comparing i + 1 avoids size() - 1, which would wrap for an empty vector. For three inputs it
  // sets two links and does not touch link_next of the last.
  for (size_t i = 0; i + 1 < inputs.size(); i++) inputs[i]->link_next = inputs[i + 1];
}

// Returns null both when the file cannot be opened and when it is not an object of a known format.
// The path is duplicated because callers pass temporaries such as dir.file("a.o"), whose text is
// gone once the call is over.
zel *open_object(const std::string &path) {
  zel *f = zel_open_for_reading(strdup(path.c_str()), nullptr);
  if (f != nullptr && !zel_recognize_format(f, ZEL_OBJECT)) return nullptr;
  return f;
}

// An output ready to receive sections: opened as elf32-i386, marked as an object and given its
// architecture. Null if one of these steps fails.
zel *new_output(const std::string &path) {
  zel *out = zel_open_for_writing(strdup(path.c_str()), "elf32-i386");
  if (out == nullptr || !zel_set_file_format(out, ZEL_OBJECT) ||
      !out->target->set_architecture(out, ZEL_ARCH_I386, 0))
    return nullptr;
  return out;
}

// Places input sections into a new output section NAME, in the order
// given and each at its alignment, as the linker's script would.
zel_section *place_pieces(zel *output, const char *name, const std::vector<std::pair<zel *, const char *>> &pieces) {
  // Does the layout work of a linker: it finds each piece, aligns it, records where it lands and
  // adds a link order for it. Sizes are read here, so sections that the library sizes itself must
  // have their final size before this is called.
  zel_section *o = zel_make_section(output, name);
  if (o == nullptr) return nullptr;
  zel_vma size = 0;
  uint32_t flags = 0;
  for (auto [in, piece] : pieces) {
    zel_section *s = zel_find_section(in, piece);
    // A file without the section is passed over, so one list of names can serve inputs that
    // differ.
    if (s == nullptr) continue;
    // The output section gets the union of these flags from its pieces; other input flags are not
    // passed on.
    flags |= s->flags & (SEC_ALLOC | SEC_LOAD | SEC_READONLY | SEC_CODE | SEC_DATA | SEC_HAS_CONTENTS);
    zel_vma align = zel_vma{1} << s->alignment_power;
    // Rounds up to the next multiple of a power of two: with alignment 16, size 30 becomes (30 +
    // 15) & ~15 = 32, and a size already aligned stays.
    size = (size + align - 1) & ~(align - 1);
    // Section and offset tell the final link where the piece went, which relocations against its
    // symbols depend on. They must agree with the link order made below.
    s->output_section = o;
    s->output_offset = size;
    s->cooked_size = s->raw_size;
    zel_link_order *p = zel_new_link_order(output, o);
    p->type = ZEL_INDIRECT_LINK_ORDER;
    p->offset = size;
    p->size = s->raw_size;
    p->u.indirect.section = s;
    size += s->raw_size;
    // The output section takes the strictest alignment among its pieces, or the offsets computed
    // above would not be aligned in memory.
    if (s->alignment_power > o->alignment_power) o->alignment_power = s->alignment_power;
  }
  // The size can be set only now, when all pieces and the padding between them are known.
  if (!zel_set_section_flags(output, o, flags & ~IN_MEMORY) || !zel_set_section_size(output, o, size)) return nullptr;
  return o;
}

// Places the input sections of each name into one output section, one
// after the other. The section records keep the names: they must outlive
// the output.
void place_sections(zel *output, const std::vector<zel *> &inputs, const std::vector<const char *> &names) {
  for (const char *name : names) {
    std::vector<std::pair<zel *, const char *>> pieces;
    for (zel *in : inputs) pieces.emplace_back(in, name);
    // A fatal assertion returns from this helper alone. The calling test goes on and then fails in
    // its later steps.
    ASSERT_NE(place_pieces(output, name, pieces), nullptr);
  }
}

TEST(ElfLink, RelocatableOutputRelinksAndRuns) {
  if (!have_tool("llvm-mc") || !have_tool("ld.lld") || !have_tool("llvm-readelf"))
    GTEST_SKIP() << "llvm-mc, ld.lld or llvm-readelf not found";
  events.clear();
  ScratchDir dir;
  // The program exits with f's result plus bias, 40 + 2 = 42. bias and value each stand behind
  // another word in their .data, so a relocation that lost its offset would pick up 7 or 9 and
  // change the exit status.
  assemble(dir, "a.o",
           ".text\n.globl _start\n_start: call f\nmovl %eax, %ebx\naddl bias, %ebx\nmovl $1, %eax\nint $0x80\n"
           ".data\n.long 7\nbias: .long 2\n");
  assemble(dir, "b.o", ".text\nnop\n.globl f\nf: movl value, %eax\nret\n.data\n.long 9\nvalue: .long 40\n");

  zel *out = new_output(dir.file("out.o"));
  ASSERT_NE(out, nullptr);
  zel_link_info info = link_for(out);
  // Asks for an object that keeps its relocations, which ld.lld needs for the second link below.
  info.relocatable = true;
  ASSERT_NE(info.hash, nullptr);
  std::vector<zel *> inputs = {open_object(dir.file("a.o")), open_object(dir.file("b.o"))};
  ASSERT_NE(inputs[0], nullptr);
  ASSERT_NE(inputs[1], nullptr);
  chain_inputs(info, inputs);
  // The symbols of all inputs enter the table before sections are placed and written, so a.o's
  // reference to f finds its definition in b.o.
  for (zel *in : inputs) ASSERT_TRUE(in->target->add_symbols_to_link(in, &info)) << zel_error_text(zel_get_error_code());
  place_sections(out, inputs, {".text", ".data"});
  // b.o's .data follows the 8 bytes of a.o's, which puts value at offset 12 of the joined section.
  // The relocations written out have to take account of that shift.
  ASSERT_TRUE(out->target->write_linked_output(out, &info)) << zel_error_text(zel_get_error_code());
  ASSERT_TRUE(zel_close_file(out)) << zel_error_text(zel_get_error_code());
  EXPECT_TRUE(events.empty());

  // Globals follow the locals and the relocation against f names it.
  std::string relocs = run("llvm-readelf -r " + dir.file("out.o"));
  EXPECT_NE(relocs.find("R_386_PC32"), std::string::npos) << relocs;
  EXPECT_NE(relocs.find(" f"), std::string::npos) << relocs;
  std::vector<std::string> symbols = objlib_test::lines(run("llvm-readelf -s " + dir.file("out.o")));
  ASSERT_GE(symbols.size(), 3u);
  auto has = [](const std::string &line, const char *word) { return line.find(word) != std::string::npos; };
  // The listing must end with the global _start.
  EXPECT_TRUE(has(symbols.back(), "GLOBAL") && has(symbols.back(), "_start")) << symbols.back();
  // ELF wants local symbols ahead of global ones in a symbol table. The loop counts locals seen
  // after the first global.
  int locals_after_globals = 0;
  bool seen_global = false;
  for (const std::string &line : symbols) {
    if (has(line, "GLOBAL")) seen_global = true;
    if (seen_global && has(line, "LOCAL")) locals_after_globals++;
  }
  EXPECT_EQ(locals_after_globals, 0);

  int status;
  run("ld.lld -m elf_i386 -static " + dir.file("out.o") + " -o " + dir.file("prog") + " 2>&1", &status);
  ASSERT_EQ(status, 0);
  // The program ends through the exit system call, so its status is the sum computed in %ebx.
  run(dir.file("prog"), &status);
  EXPECT_EQ(status, 42);
  for (zel *in : inputs) zel_close_file(in);
}

// The dynamic entries of the dynamic-sections file, as tags.
std::vector<uint32_t> dynamic_tags(zel *dynobj) {
  // An entry is 8 bytes, a 4-byte tag and a 4-byte value, and just the tag is collected. DT_NULL
  // is included. A file without .dynamic gives an empty list, and the bound keeps the loop from
  // reading a partial entry at the end.
  std::vector<uint32_t> tags;
  zel_section *s = zel_find_section(dynobj, ".dynamic");
  for (zel_size at = 0; s != nullptr && at + 8 <= s->raw_size; at += 8) tags.push_back(zel_get_le32(s->contents + at));
  return tags;
}

// Places input sections into an output section at ADDRESS.
zel_section *place(zel *output, const char *name, zel_vma address,
                   const std::vector<std::pair<zel *, const char *>> &pieces) {
  zel_section *o = place_pieces(output, name, pieces);
  if (o == nullptr) return nullptr;
  // The tests fix the layout by hand, and the bytes they expect in code and tables are worked out
  // from these addresses.
  o->vma = o->lma = address;
  o->user_set_vma = 1;
  return o;
}

TEST(ElfLink, StaticExecutableWithGotAndPltRelocationsRuns) {
  if (!have_tool("llvm-mc")) GTEST_SKIP() << "llvm-mc not found";
  events.clear();
  ScratchDir dir;
  // The GOT base by GOTPC, a variable through its GOT entry, another by
  // GOTOFF, and a function called through PLT32: 30 + 12 = 42.
  assemble(dir, "a.o",
           ".text\n.globl _start\n_start: call 1f\n1: popl %ebx\n"
           "addl $_GLOBAL_OFFSET_TABLE_+(.-1b), %ebx\n"
           "movl value@GOT(%ebx), %eax\nmovl (%eax), %ecx\n"
           "addl local@GOTOFF(%ebx), %ecx\n"
           "call add_two@PLT\nmovl %ecx, %ebx\nmovl $1, %eax\nint $0x80\n"
           ".data\nlocal: .long 10\n");
  assemble(dir, "b.o", ".text\n.globl add_two\nadd_two: addl $2, %ecx\nret\n.data\n.globl value\nvalue: .long 30\n");

  zel *out = new_output(dir.file("prog"));
  ASSERT_NE(out, nullptr);
  // Set before the link so that the output is treated as an executable from the first symbol on.
  out->file_flags |= EXEC_P;
  zel_link_info info = link_for(out);
  std::vector<zel *> inputs = {open_object(dir.file("a.o")), open_object(dir.file("b.o"))};
  ASSERT_TRUE(inputs[0] && inputs[1]);
  chain_inputs(info, inputs);
  for (zel *in : inputs) ASSERT_TRUE(in->target->add_symbols_to_link(in, &info)) << zel_error_text(zel_get_error_code());
  // dynobj is the file that carries the sections made by the linker. Here that is the first input,
  // and these sections are placed below like any others.
  zel *dynobj = zel_elf_hash_table(&info)->dynobj;
  ASSERT_EQ(dynobj, inputs[0]) << "the first GOT relocation makes the GOT sections";
  zel_section *interp;
  // Has to come before the place() calls, which take over the sizes it settles.
  ASSERT_TRUE(zel_elf32_compute_dynamic_sizes(out, nullptr, nullptr, false, &info, &interp));
  EXPECT_EQ(interp, nullptr);
  // One entry, for value. The 12 bytes of .got.plt are its three leading words: add_two is defined
  // in this link, so its call through the PLT needs no slot.
  EXPECT_EQ(zel_find_section(dynobj, ".got")->raw_size, 4u);
  EXPECT_EQ(zel_find_section(dynobj, ".got.plt")->raw_size, 12u);

  ASSERT_NE(place(out, ".text", 0x08049000, {{inputs[0], ".text"}, {inputs[1], ".text"}}), nullptr);
  ASSERT_NE(place(out, ".data", 0x0804a000, {{inputs[0], ".data"}, {inputs[1], ".data"}}), nullptr);
  // The three words of .got.plt come first, so the entry for value lies at 0x0804a100 + 12 =
  // 0x0804a10c.
  ASSERT_NE(place(out, ".got", 0x0804a100, {{dynobj, ".got.plt"}, {dynobj, ".got"}}), nullptr);
  // _start is the first instruction of a.o, and a.o comes first in .text, so the entry is the
  // start of that section.
  zel_set_entry_address(out, 0x08049000);
  ASSERT_TRUE(out->target->write_linked_output(out, &info)) << zel_error_text(zel_get_error_code());
  ASSERT_TRUE(zel_close_file(out)) << zel_error_text(zel_get_error_code());
  EXPECT_TRUE(events.empty());
  for (zel *in : inputs) zel_close_file(in);

  int status;
  // The output was closed above, so the program on disk is complete before it is started.
  run(dir.file("prog"), &status);
  EXPECT_EQ(status, 42);
}

// Links a program against a library and then compares the dynamic tables, the PLT and the GOT byte
// by byte. The result is inspected but not run.
TEST(ElfLink, ExecutableAgainstSharedObject) {
  if (!have_tool("llvm-mc") || !have_tool("ld.lld") || !have_tool("llvm-readelf") || !have_tool("llvm-objdump"))
    GTEST_SKIP() << "llvm-mc, ld.lld, llvm-readelf or llvm-objdump not found";
  events.clear();
  ScratchDir dir;
  assemble(dir, "b.o",
           ".text\n.globl add_two\n.type add_two,@function\nadd_two: addl $2, %ecx\nret\n"
           ".data\n.globl value\n.type value,@object\n.size value,4\nvalue: .long 30\n");
  int status;
  // The soname is what the program's DT_NEEDED entry must show later, as libb.so.
  run("ld.lld -m elf_i386 -shared -soname libb.so " + dir.file("b.o") + " -o " + dir.file("libb.so"), &status);
  ASSERT_EQ(status, 0);
  assemble(dir, "a.o",
           ".text\n.globl _start\n_start: movl value, %ecx\ncall add_two@PLT\nmovl %ecx, %ebx\n"
           "movl $1, %eax\nint $0x80\n");

  zel *out = new_output(dir.file("prog"));
  ASSERT_NE(out, nullptr);
  out->file_flags |= EXEC_P | D_PAGED;
  zel_link_info info = link_for(out);
  zel *a = open_object(dir.file("a.o"));
  zel *so = open_object(dir.file("libb.so"));
  // A second handle on the same library, to show that one soname leads to one DT_NEEDED entry.
  zel *again = open_object(dir.file("libb.so"));
  ASSERT_TRUE(a && so && again);
  chain_inputs(info, {a, so, again});
  for (zel *in : {a, so, again})
    ASSERT_TRUE(in->target->add_symbols_to_link(in, &info)) << zel_error_text(zel_get_error_code());
  zel_elf_link_hash_table *table = zel_elf_hash_table(&info);
  // The sections made by the linker hang on the first shared object here, which is why the layout
  // below takes them from so.
  ASSERT_EQ(table->dynobj, so);
  zel_section *interp;
  ASSERT_TRUE(zel_elf32_compute_dynamic_sizes(out, nullptr, nullptr, false, &info, &interp));
  ASSERT_NE(interp, nullptr);
  EXPECT_EQ(table->dynsymcount, 3) << "the null symbol, add_two and value";
  auto *add_two = reinterpret_cast<zel_elf_link_hash_entry *>(zel_link_hash_lookup(info.hash, "add_two", false, false, false));
  auto *value = reinterpret_cast<zel_elf_link_hash_entry *>(zel_link_hash_lookup(info.hash, "value", false, false, false));
  // The first 16 bytes of the PLT are the common entry that the others jump back to, so the first
  // function's entry starts at 16.
  EXPECT_EQ(add_two->plt_offset, 16);
  // a.o reads value by absolute address. The variable therefore needs room in the program itself,
  // in .dynbss, and a copy relocation to fill it at start.
  EXPECT_TRUE(value->elf_flags & ELF_LINK_HASH_NEEDS_COPY);
  std::vector<uint32_t> tags = dynamic_tags(so);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), DT_NEEDED), 1) << "the same shared object twice is needed once";

  // Each address must leave room for the section before it. The interpreter's path takes 19 of 32
  // bytes, and three dynamic symbols of 16 bytes take 48 of the 64 up to .dynstr.
  ASSERT_NE(place(out, ".interp", 0x08048200, {{so, ".interp"}}), nullptr);
  ASSERT_NE(place(out, ".hash", 0x08048220, {{so, ".hash"}}), nullptr);
  ASSERT_NE(place(out, ".dynsym", 0x08048260, {{so, ".dynsym"}}), nullptr);
  ASSERT_NE(place(out, ".dynstr", 0x080482a0, {{so, ".dynstr"}}), nullptr);
  ASSERT_NE(place(out, ".rel.bss", 0x080482e0, {{so, ".rel.bss"}}), nullptr);
  ASSERT_NE(place(out, ".rel.plt", 0x080482f0, {{so, ".rel.plt"}}), nullptr);
  ASSERT_NE(place(out, ".text", 0x08049000, {{a, ".text"}}), nullptr);
  ASSERT_NE(place(out, ".plt", 0x08049100, {{so, ".plt"}}), nullptr);
  ASSERT_NE(place(out, ".dynamic", 0x0804a000, {{so, ".dynamic"}}), nullptr);
  // .got.plt has to come first: the PLT bytes checked below contain 0x0804a104, 0x0804a108 and
  // 0x0804a10c, which are its second, third and fourth words.
  ASSERT_NE(place(out, ".got", 0x0804a100, {{so, ".got.plt"}, {so, ".got"}}), nullptr);
  ASSERT_NE(place(out, ".bss", 0x0804a200, {{so, ".dynbss"}}), nullptr);
  zel_set_entry_address(out, 0x08049000);
  ASSERT_TRUE(out->target->write_linked_output(out, &info)) << zel_error_text(zel_get_error_code());
  ASSERT_TRUE(zel_close_file(out)) << zel_error_text(zel_get_error_code());
  EXPECT_TRUE(events.empty());
  for (zel *in : {a, so, again}) zel_close_file(in);

  std::string dynamic = run("llvm-readelf -d " + dir.file("prog") + " 2>&1");
  EXPECT_NE(dynamic.find("Shared library: [libb.so]"), std::string::npos) << dynamic;
  for (const char *tag : {"(HASH)", "(STRTAB)", "(SYMTAB)", "(PLTGOT)", "(JMPREL)", "(REL)", "(DEBUG)"})
    EXPECT_NE(dynamic.find(tag), std::string::npos) << tag << dynamic;
  std::string relocs = run("llvm-readelf -r --dyn-syms -l " + dir.file("prog") + " 2>&1");
  EXPECT_NE(relocs.find("R_386_JUMP_SLOT"), std::string::npos) << relocs;
  EXPECT_NE(relocs.find("R_386_COPY"), std::string::npos) << relocs;
  EXPECT_NE(relocs.find("/usr/lib/libc.so.1"), std::string::npos) << relocs;
  EXPECT_NE(relocs.find("add_two"), std::string::npos) << relocs;
  // The PLT: the first entry pushes and jumps through .got.plt + 4 and + 8,
  // the entry of add_two jumps through its slot at .got.plt + 12.
  std::string plt = run("llvm-objdump -d -j .plt " + dir.file("prog") + " 2>&1");
  // Addresses appear low byte first, so 04 a1 04 08 is 0x0804a104. The push of 0 is the offset of
  // add_two's relocation in .rel.plt. The final jump goes back by 0x20 from the end of the entry,
  // which is 32 bytes into the PLT, and so reaches its start.
  for (const char *bytes : {"ff 35 04 a1 04 08", "ff 25 08 a1 04 08", "ff 25 0c a1 04 08", "68 00 00 00 00",
                            "e9 e0 ff ff ff"})
    EXPECT_NE(plt.find(bytes), std::string::npos) << bytes << plt;
  // .got.plt: the address of .dynamic, two words for the dynamic linker,
  // then add_two's slot holding the address of its push.
  std::string got = run("llvm-objdump -s -j .got " + dir.file("prog") + " 2>&1");
  // The first word is 0x0804a000, where .dynamic was placed. The last is 0x08049116: PLT start
  // 0x08049100, plus 16 for the common entry, plus 6 for the jump that precedes the push.
  EXPECT_NE(got.find("804a100 00a00408 00000000 00000000 16910408"), std::string::npos) << got;
}

TEST(ElfLink, SharedObjectOutput) {
  if (!have_tool("llvm-mc") || !have_tool("ld.lld") || !have_tool("llvm-readelf"))
    GTEST_SKIP() << "llvm-mc, ld.lld or llvm-readelf not found";
  events.clear();
  ScratchDir dir;
  // A pointer to a local and one to a global in data, a GOT load of a
  // global and a call through the PLT of an undefined function.
  assemble(dir, "s.o",
           ".text\n.globl get\n.type get,@function\nget: call 1f\n1: popl %ecx\n"
           "addl $_GLOBAL_OFFSET_TABLE_+(.-1b), %ecx\nmovl counter@GOT(%ecx), %eax\ncall outside@PLT\nret\n"
           ".data\n.globl counter\n.type counter,@object\n.size counter,4\ncounter: .long 1\n"
           "here: .long here\n.long counter\n");
  zel *out = new_output(dir.file("libs.so"));
  ASSERT_NE(out, nullptr);
  // link_for leaves shared false, so it is set before the symbols are added; the choice of
  // sections made during that step depends on it.
  zel_link_info info = link_for(out);
  info.shared = true;
  zel *s = open_object(dir.file("s.o"));
  ASSERT_NE(s, nullptr);
  info.input_files = s;
  ASSERT_TRUE(s->target->add_symbols_to_link(s, &info)) << zel_error_text(zel_get_error_code());
  zel *dynobj = zel_elf_hash_table(&info)->dynobj;
  ASSERT_EQ(dynobj, s);
  EXPECT_EQ(zel_find_section(dynobj, ".interp"), nullptr) << "a shared output has no interpreter";
  // Copy relocations belong to executables, so a shared output has no section for them.
  EXPECT_EQ(zel_find_section(dynobj, ".rel.bss"), nullptr);
  ASSERT_NE(zel_find_section(dynobj, ".rel.data"), nullptr);
  // Two relocations of 8 bytes, for the pointer to here and the one to counter. The size is
  // already known after the symbols were added, ahead of the general sizing step.
  EXPECT_EQ(zel_find_section(dynobj, ".rel.data")->raw_size, 16u);
  zel_section *interp;
  ASSERT_TRUE(zel_elf32_compute_dynamic_sizes(out, "libs.so", nullptr, false, &info, &interp));

  // Low addresses are enough, as a shared object is moved as a whole when it is loaded.
  ASSERT_NE(place(out, ".hash", 0x200, {{s, ".hash"}}), nullptr);
  ASSERT_NE(place(out, ".dynsym", 0x240, {{s, ".dynsym"}}), nullptr);
  ASSERT_NE(place(out, ".dynstr", 0x300, {{s, ".dynstr"}}), nullptr);
  ASSERT_NE(place(out, ".rel.data", 0x340, {{s, ".rel.data"}}), nullptr);
  ASSERT_NE(place(out, ".rel.got", 0x350, {{s, ".rel.got"}}), nullptr);
  ASSERT_NE(place(out, ".rel.plt", 0x360, {{s, ".rel.plt"}}), nullptr);
  ASSERT_NE(place(out, ".text", 0x1000, {{s, ".text"}}), nullptr);
  ASSERT_NE(place(out, ".plt", 0x1100, {{s, ".plt"}}), nullptr);
  ASSERT_NE(place(out, ".dynamic", 0x2000, {{s, ".dynamic"}}), nullptr);
  ASSERT_NE(place(out, ".got", 0x2100, {{s, ".got.plt"}, {s, ".got"}}), nullptr);
  ASSERT_NE(place(out, ".data", 0x2200, {{s, ".data"}}), nullptr);
  ASSERT_TRUE(out->target->write_linked_output(out, &info)) << zel_error_text(zel_get_error_code());
  ASSERT_TRUE(zel_close_file(out)) << zel_error_text(zel_get_error_code());
  zel_close_file(s);
  EXPECT_TRUE(events.empty()) << "undefined symbols of a shared output are left to the dynamic linker";

  std::string dump = run("llvm-readelf -h -d -r --dyn-syms " + dir.file("libs.so") + " 2>&1");
  EXPECT_NE(dump.find("DYN (Shared object file)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Library soname: [libs.so]"), std::string::npos) << dump;
  // One kind for each reference in s.o: RELATIVE for the pointer to the local here, 32 for the
  // pointer to the global counter, GLOB_DAT for counter's GOT entry and JUMP_SLOT for the call to
  // outside.
  for (const char *text : {"R_386_RELATIVE", "R_386_32", "R_386_GLOB_DAT", "R_386_JUMP_SLOT", "outside", "counter", "get"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << dump;
  EXPECT_EQ(dump.find("(DEBUG)"), std::string::npos);

  // ld.lld links an executable against it.
  assemble(dir, "main.o", ".text\n.globl _start\n_start: call get\n.globl outside\noutside: ret\n");
  int status;
  std::string output = run("ld.lld -m elf_i386 " + dir.file("main.o") + " " + dir.file("libs.so") + " -o " +
                               dir.file("main") + " 2>&1",
                           &status);
  EXPECT_EQ(status, 0) << output;
}

TEST(ElfLink, HashFunction) {
  EXPECT_EQ(zel_elf_hash(""), 0u);
  EXPECT_EQ(zel_elf_hash("a"), 0x61u);
  // Each character shifts the value left by four bits and is then added: 0x61 becomes 0x610, plus
  // 0x62 is 0x672. The six letters of printf still leave the top four bits clear.
  EXPECT_EQ(zel_elf_hash("ab"), 0x672u);
  EXPECT_EQ(zel_elf_hash("printf"), 0x077905a6u);
}

// Sets up a link without input files. The sections made by the linker go into dynobj, a second
// output that exists just to hold them, so the tests need no assembler or linker.
class DynamicSizing : public ::testing::Test {
 protected:
  void SetUp() override {
    out = new_output(dir.file("out"));
    dynobj = new_output(dir.file("dyn.o"));
    ASSERT_NE(out, nullptr);
    ASSERT_NE(dynobj, nullptr);
    info.callbacks = &callbacks;
    info.keep_memory = true;
    info.hash = out->target->create_link_table(out);
    ASSERT_NE(info.hash, nullptr);
  }
  void TearDown() override {
    zel_hash_table_free(&info.hash->table);
    // Both files were opened for writing. Changing the direction makes closing treat them as read,
    // so no output is produced from sections that were never filled in.
    dynobj->direction = ZEL_READ_DIRECTION;
    out->direction = ZEL_READ_DIRECTION;
    zel_close_file(dynobj);
    zel_close_file(out);
  }
  ScratchDir dir;
  zel *out = nullptr;
  zel *dynobj = nullptr;
  zel_link_info info{};
};

TEST_F(DynamicSizing, StaticLinkChangesNothing) {
  // Starts as a pointer that is not null, so that the check below proves the call itself stored
  // null.
  zel_section *interp = reinterpret_cast<zel_section *>(1);
  ASSERT_TRUE(zel_elf32_compute_dynamic_sizes(out, nullptr, nullptr, false, &info, &interp));
  EXPECT_EQ(interp, nullptr);
  EXPECT_EQ(zel_find_section(out, ".dynamic"), nullptr);
}

// Follows one link through making the sections, recording symbols and sizing. The order matters:
// sizing counts the symbols recorded before it.
TEST_F(DynamicSizing, SectionsEntriesAndHashTable) {
  ASSERT_TRUE(zel_elf32_make_dynamic_sections(dynobj, &info));
  for (const char *name : {".interp", ".dynsym", ".dynstr", ".dynamic", ".hash", ".plt", ".rel.plt", ".got", ".got.plt",
                           ".dynbss", ".rel.bss"})
    EXPECT_NE(zel_find_section(dynobj, name), nullptr) << name;
  zel_elf_link_hash_table *table = zel_elf_hash_table(&info);
  EXPECT_EQ(table->dynobj, dynobj);
  EXPECT_EQ(zel_find_section(dynobj, ".got.plt")->raw_size, 12u);
  EXPECT_STREQ(table->hgot->root.root.string, "_GLOBAL_OFFSET_TABLE_");

  // Nineteen dynamic symbols besides the null one.
  for (int i = 0; i < 19; i++) {
    std::string name = "sym" + std::to_string(i);
    auto *h = reinterpret_cast<zel_elf_link_hash_entry *>(
        zel_link_hash_lookup(info.hash, name.c_str(), true, true, false));
    ASSERT_TRUE(zel_elf_record_dynamic_symbol(&info, h));
    // Indices start at 1 because entry 0 of a dynamic symbol table is the null symbol.
    EXPECT_EQ(h->dynindx, i + 1);
  }
  // Adds DT_SYMBOLIC to the expected tags. The output is still not a shared one, so .interp and
  // DT_DEBUG are expected too.
  info.symbolic = true;
  zel_section *interp = nullptr;
  ASSERT_TRUE(zel_elf32_compute_dynamic_sizes(out, "libx.so.1", "/opt/lib", false, &info, &interp));
  ASSERT_EQ(interp, zel_find_section(dynobj, ".interp"));
  // The path has 18 characters, and the terminating null is part of the section.
  EXPECT_EQ(interp->raw_size, 19u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(interp->contents)), "/usr/lib/libc.so.1");
  // The order of the tags is pinned as well as the set. The soname and the run path passed in
  // account for DT_SONAME and DT_RPATH.
  EXPECT_EQ(dynamic_tags(dynobj), (std::vector<uint32_t>{DT_SONAME, DT_SYMBOLIC, DT_RPATH, DT_HASH, DT_STRTAB,
                                                         DT_SYMTAB, DT_STRSZ, DT_SYMENT, DT_DEBUG, DT_NULL}));
  zel_section *hash = zel_find_section(dynobj, ".hash");
  // In words: 2 for the counts, 17 buckets and 20 chain entries, one per dynamic symbol with the
  // null one included. That makes 39 words or 156 bytes.
  EXPECT_EQ(hash->raw_size, 4u * (2 + 17 + 20));
  EXPECT_EQ(zel_get_le32(hash->contents), 17u);
  EXPECT_EQ(zel_get_le32(hash->contents + 4), 20u);
  EXPECT_EQ(zel_find_section(dynobj, ".dynsym")->raw_size, 20u * 16);
  EXPECT_EQ(zel_find_section(dynobj, ".dynstr")->raw_size, zel_string_table_size(table->dynstr));
}

TEST_F(DynamicSizing, BucketCounts) {
  ASSERT_TRUE(zel_elf32_make_dynamic_sections(dynobj, &info));
  zel_elf_link_hash_table *table = zel_elf_hash_table(&info);
  // The count is set directly instead of recording 599 symbols, since the number of buckets is
  // chosen from it. Twenty symbols gave 17 buckets above, and 600 give 521.
  table->dynsymcount = 600;
  zel_section *interp;
  ASSERT_TRUE(zel_elf32_compute_dynamic_sizes(out, nullptr, nullptr, false, &info, &interp));
  EXPECT_EQ(table->bucketcount, 521u);
  EXPECT_EQ(dynamic_tags(dynobj).back(), DT_NULL);
}

}  // namespace

namespace {

// A stab entry in assembler data directives.
std::string stab(uint32_t strx, int type, uint32_t value) {
  // Twelve bytes in all: string offset 4, type 1, other 1, description 2, value 4. The size checks
  // below count in these units.
  return ".long " + std::to_string(strx) + "\n.byte " + std::to_string(type) + ", 0\n.short 0\n.long " +
         std::to_string(value) + "\n";
}

// An object whose unit includes h.h with the type reference REF.
std::string stab_object(const std::string &unit, const std::string &ref) {
  // The doubled backslashes leave \0 for the assembler, which turns it into a null byte in .ascii.
  std::string strings = std::string("\\0") + unit + "\\0h.h\\0x:t" + ref + "\\0common:t\\0";
  // Offsets into the string just built, each derived from the one before: add the string's length
  // and its null. For a.c with (1,2) they are 1, 5, 9 and 18, and the size is 27. A change to the
  // strings must be carried over here.
  uint32_t unit_at = 1, header_at = unit_at + unit.size() + 1, x_at = header_at + 4,
           common_at = x_at + 3 + ref.size() + 1, size = common_at + 9;
  // Six entries: one that carries the string table's size, the unit, the header's start 0x82, a
  // type inside the header, its end 0xa2, and a type after it. The entries between 0x82 and 0xa2
  // are the ones a repeated header loses.
  return ".section .stab,\"\",@progbits\n" + stab(0, 0, size) + stab(unit_at, 0x64, 0) + stab(header_at, 0x82, 0) +
         stab(x_at, 0x80, 0) + stab(0, 0xa2, 0) + stab(common_at, 0x80, 0) +
         ".section .stabstr,\"\",@progbits\n.ascii \"" + strings + "\"\n";
}

}  // namespace

TEST(StabMerging, RepeatedHeadersAreExcludedAndStringsShared) {
  if (!have_tool("llvm-mc")) GTEST_SKIP() << "llvm-mc not found";
  ScratchDir dir;
  // The two units include the same header and differ in the file number of the type reference, 1
  // against 3, which must not keep the headers from being matched.
  assemble(dir, "a.o", stab_object("a.c", "(1,2)"));
  assemble(dir, "b.o", stab_object("b.c", "(3,2)"));
  // Just the leading entry and an empty string table, so nothing is left of this .stab and it is
  // excluded as a whole.
  assemble(dir, "c.o", ".section .stab,\"\",@progbits\n.long 0\n.byte 0,0\n.short 0\n.long 1\n.section .stabstr\n.byte 0\n");
  assemble(dir, "odd.o", ".section .stab,\"\",@progbits\n.fill 13,1,0\n.section .stabstr\n.byte 0\n");
  zel *a = open_object(dir.file("a.o")), *b = open_object(dir.file("b.o"));
  zel *c = open_object(dir.file("c.o")), *odd = open_object(dir.file("odd.o"));
  ASSERT_TRUE(a && b && c && odd);
  // State shared by the whole link. The first call creates it and the later ones add to it, while
  // each section keeps its own record in a slot of its own.
  void *link = nullptr;
  void *sa = nullptr, *sb = nullptr, *sc = nullptr, *so = nullptr;
  for (auto [file, slot] : {std::pair{a, &sa}, std::pair{b, &sb}, std::pair{c, &sc}, std::pair{odd, &so}})
    ASSERT_TRUE(zel_link_section_stabs(file, &link, zel_find_section(file, ".stab"), zel_find_section(file, ".stabstr"),
                                       slot));
  zel_section *stab_a = zel_find_section(a, ".stab"), *stab_b = zel_find_section(b, ".stab");
  // a.o has six entries and loses the leading one. b.o also loses the two that belong to the
  // repeated header, its type and its end, and keeps three.
  EXPECT_EQ(stab_a->cooked_size, 5u * 12) << "the unit header goes";
  EXPECT_EQ(stab_b->cooked_size, 3u * 12) << "the repeated header's own entries go";
  EXPECT_TRUE(zel_find_section(c, ".stab")->flags & SEC_EXCLUDE);
  EXPECT_TRUE(zel_find_section(a, ".stabstr")->flags & SEC_EXCLUDE);
  EXPECT_EQ(so, nullptr) << "a 13-byte stab section is left as it is";
  // "", a.c, h.h, x:t(1,2), common:t and b.c, each once.
  zel_section *merged = nullptr;
  // The merged strings live in a second section of the same name in the first file. Its raw size
  // of 0 tells it from the input's own .stabstr, which has 27 bytes.
  for (zel_section *s = a->sections; s != nullptr; s = s->next)
    if (std::strcmp(s->name, ".stabstr") == 0 && s->raw_size == 0) merged = s;
  ASSERT_NE(merged, nullptr);
  // The lengths with their nulls, 31 bytes together. b.o's x:t(3,2) is absent because the entry
  // that used it was dropped.
  EXPECT_EQ(merged->cooked_size, 1u + 4 + 4 + 9 + 9 + 4);

  // Written out, b's BINCL becomes EXCL and carries the same checksum as a's.
  zel *out = new_output(dir.file("out.o"));
  zel_section *o = zel_make_section(out, ".stab");
  ASSERT_TRUE(zel_set_section_flags(out, o, SEC_HAS_CONTENTS));
  // The 5 + 3 entries that remain, 12 bytes each. b.o's part starts behind a.o's five, at 60.
  ASSERT_TRUE(zel_set_section_size(out, o, 96));
  stab_a->output_section = stab_b->output_section = o;
  stab_b->output_offset = 60;
  for (auto [file, s, slot] : {std::tuple{a, stab_a, &sa}, std::tuple{b, stab_b, &sb}}) {
    // Sized for the full input section: the entries are read as they were, and writing drops and
    // renumbers them.
    std::vector<uint8_t> contents(s->raw_size);
    ASSERT_TRUE(zel_read_section_contents(file, s, contents.data(), 0, s->raw_size));
    ASSERT_TRUE(zel_write_section_stabs(out, s, slot, contents.data()));
  }
  ASSERT_TRUE(zel_write_stab_strings(out, &link));
  // Writing the strings ends the shared state and resets the pointer, so it has to follow the last
  // zel_write_section_stabs call.
  EXPECT_EQ(link, nullptr);
  ASSERT_TRUE(zel_close_file(out));
  for (zel *f : {a, b, c, odd}) zel_close_file(f);

  zel *back = open_object(dir.file("out.o"));
  ASSERT_NE(back, nullptr);
  uint8_t bytes[96];
  ASSERT_TRUE(zel_read_section_contents(back, zel_find_section(back, ".stab"), bytes, 0, 96));
  // Entries 0 to 4 come from a.o and 5 to 7 from b.o, so index 1 is a's header and index 6 is b's
  // reference to it.
  auto type = [&](int i) { return bytes[12 * i + 4]; };
  auto value = [&](int i) { return zel_get_le32(bytes + 12 * i + 8); };
  EXPECT_EQ(zel_get_le32(bytes), 1u) << "a.c is the first string after the empty one";
  EXPECT_EQ(type(1), 0x82);
  EXPECT_EQ(type(6), 0xc2);
  EXPECT_NE(value(1), 0u);
  EXPECT_EQ(value(1), value(6)) << "file numbers of type references are not counted";
  EXPECT_EQ(type(7), 0x80);
  zel_close_file(back);
}

TEST(RelocatedContents, RawBytesAndUndefinedSymbols) {
  if (!have_tool("llvm-mc")) GTEST_SKIP() << "llvm-mc not found";
  events.clear();
  ScratchDir dir;
  assemble(dir, "r.o", ".data\n.long 0x11223344\n.text\n.long missing\n");
  zel *in = open_object(dir.file("r.o"));
  ASSERT_NE(in, nullptr);
  long bound = in->target->symtab_bound(in);
  // The bound is in bytes, so it is divided by the pointer size, with one slot added.
  std::vector<zel_symbol *> symbols(static_cast<size_t>(bound) / sizeof(zel_symbol *) + 1);
  ASSERT_GE(in->target->read_symtab(in, symbols.data()), 0);
  zel *out = new_output(dir.file("out.o"));
  zel_link_info info{};
  info.callbacks = &callbacks;

  zel_section *data = zel_find_section(in, ".data");
  // Stands in for an order that would come from a laid-out output. Everything but the type and the
  // section stays zero.
  zel_link_order order{};
  order.type = ZEL_INDIRECT_LINK_ORDER;
  order.u.indirect.section = data;
  uint8_t buffer[4];
  // The caller's buffer must be at least as long as the section, 4 bytes here, and the same
  // pointer comes back on success.
  ASSERT_EQ(zel_generic_relocated_contents(out, &info, &order, buffer, false, symbols.data()), buffer);
  EXPECT_EQ(zel_get_le32(buffer), 0x11223344u);
  EXPECT_TRUE(data->reloc_done);
  EXPECT_EQ(data->cooked_size, data->raw_size);

  order.u.indirect.section = zel_find_section(in, ".text");
  // The undefined symbol goes to the callback, which returns true, so the call still yields
  // contents.
  ASSERT_NE(zel_generic_relocated_contents(out, &info, &order, buffer, false, symbols.data()), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"undefined missing"});
  out->direction = ZEL_READ_DIRECTION;
  zel_close_file(out);
  zel_close_file(in);
}

TEST(ElfLink, WarningSectionsAndUndefinedSymbols) {
  if (!have_tool("llvm-mc")) GTEST_SKIP() << "llvm-mc not found";
  events.clear();
  ScratchDir dir;
  // The section's name ends in the symbol it warns about, old, and its contents are the text to
  // issue.
  assemble(dir, "a.o",
           ".section .orv.warning.old,\"\",@progbits\n.asciz \"old is obsolete\"\n"
           ".text\n.globl old\nold: ret\n");
  // Two calls to old show that the warning is not repeated, and nowhere has no definition in
  // either file.
  assemble(dir, "b.o", ".text\n.globl _start\n_start: call old\ncall old\ncall nowhere\n");
  zel *out = new_output(dir.file("prog"));
  out->file_flags |= EXEC_P;
  zel_link_info info = link_for(out);
  zel *a = open_object(dir.file("a.o")), *b = open_object(dir.file("b.o"));
  ASSERT_TRUE(a && b);
  chain_inputs(info, {a, b});
  for (zel *in : {a, b}) ASSERT_TRUE(in->target->add_symbols_to_link(in, &info));
  // The warning comes while symbols are added, before anything is written. The undefined symbol is
  // not reported until the final link, which is why events is emptied in between.
  EXPECT_EQ(events, std::vector<std::string>{"warning old is obsolete"}) << "issued once, at the first reference";
  EXPECT_EQ(zel_find_section(a, ".orv.warning.old")->raw_size, 0u) << "nothing of it reaches the output";

  events.clear();
  ASSERT_NE(place(out, ".text", 0x08049000, {{a, ".text"}, {b, ".text"}}), nullptr);
  ASSERT_TRUE(out->target->write_linked_output(out, &info)) << zel_error_text(zel_get_error_code());
  EXPECT_EQ(events, std::vector<std::string>{"undefined nowhere"});
  ASSERT_TRUE(zel_close_file(out));
  for (zel *in : {a, b}) zel_close_file(in);
}

TEST(ElfLink, ArchiveMembersFoundInLaterPasses) {
  if (!have_tool("llvm-mc")) GTEST_SKIP() << "llvm-mc not found";
  events.clear();
  ScratchDir dir;
  assemble(dir, "main.o", ".text\n.globl _start\n_start: call x\n");
  assemble(dir, "b.o", ".text\n.globl y\ny: ret\n");
  assemble(dir, "a.o", ".text\n.globl x\nx: call y\n");
  assemble(dir, "unused.o", ".text\n.globl z\nz: ret\n");
  // b.o stands before a.o on purpose. A single pass from front to back would already have passed
  // b.o by the time a.o asks for y.
  zel *lib = link_test::write_archive(dir, "lib.a", {"b.o", "a.o", "unused.o"});
  ASSERT_NE(lib, nullptr);
  zel *out = new_output(dir.file("prog"));
  zel_link_info info = link_for(out);
  zel *main = open_object(dir.file("main.o"));
  ASSERT_TRUE(main->target->add_symbols_to_link(main, &info));
  ASSERT_TRUE(lib->target->add_symbols_to_link(lib, &info)) << zel_error_text(zel_get_error_code());
  // y is needed only once a.o is taken, so b.o comes in a second pass.
  EXPECT_EQ(events, (std::vector<std::string>{"included x", "included y"}));
  // z is not even in the table: looking through the archive must not enter names that nobody asked
  // for.
  EXPECT_EQ(zel_link_hash_lookup(info.hash, "z", false, false, false), nullptr);
  std::vector<zel *> members;
  // Collects all members before closing any, because finding the next member needs the current
  // one.
  for (zel *m = zel_open_next_member(lib, nullptr); m != nullptr; m = zel_open_next_member(lib, m)) members.push_back(m);
  for (zel *m : members) zel_close_file(m);
  zel_close_file(lib);
  zel_close_file(main);
  // No final link is made here, so the output is closed as if it had been read and nothing is
  // written.
  out->direction = ZEL_READ_DIRECTION;
  zel_close_file(out);
}

TEST_F(DynamicSizing, ScriptAssignmentsAndExports) {
  // A script assignment defines the symbol regularly; in a shared output it
  // is dynamic at once.
  ASSERT_TRUE(zel_elf32_record_assignment(out, &info, "end", false));
  auto *end = reinterpret_cast<zel_elf_link_hash_entry *>(zel_link_hash_lookup(info.hash, "end", false, false, false));
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->elf_flags & ELF_LINK_HASH_DEF_REGULAR);
  EXPECT_FALSE(end->elf_flags & ELF_LINK_NON_ELF);
  EXPECT_EQ(end->elf_type, STT_OBJECT);
  // -1 means not dynamic: in a link that is not shared, an assignment alone does not export the
  // symbol.
  EXPECT_EQ(end->dynindx, -1);
  info.shared = true;
  ASSERT_TRUE(zel_elf32_record_assignment(out, &info, "edata", false));
  EXPECT_EQ(reinterpret_cast<zel_elf_link_hash_entry *>(zel_link_hash_lookup(info.hash, "edata", false, false, false))->dynindx, 1);

  // Exporting gives every regularly referred or defined symbol an index.
  zel_elf_walk_data walk{false, &info};
  zel_link_hash_traverse(info.hash, zel_elf32_export_dynamic_symbol, &walk);
  EXPECT_FALSE(walk.failed);
  // edata already holds index 1 from the shared assignment, so end gets the next one.
  EXPECT_EQ(end->dynindx, 2);
}

TEST(GenericFinalLink, RelocatableOutputThroughTheGenericPath) {
  if (!have_tool("llvm-mc") || !have_tool("ld.lld")) GTEST_SKIP() << "llvm-mc or ld.lld not found";
  events.clear();
  ScratchDir dir;
  assemble(dir, "a.o",
           ".text\n.globl _start\n_start: call f\nmovl %eax, %ebx\nmovl $1, %eax\nint $0x80\n");
  // f returns value itself, 42. The word 3 in front of it would show up as the exit status if the
  // offset into .data were lost.
  assemble(dir, "b.o", ".text\n.globl f\nf: movl value, %eax\nret\n.data\n.long 3\nvalue: .long 42\n");
  zel *out = new_output(dir.file("out.o"));
  zel_link_info info{};
  info.callbacks = &callbacks;
  info.relocatable = true;
  info.keep_memory = true;
  info.lprefix = "L";
  info.lprefix_len = 1;
  // The generic table goes with the generic add and final link calls below; the target's own ELF
  // functions are passed by for the whole link.
  info.hash = zel_generic_link_hash_table_create(out);
  std::vector<zel *> inputs = {open_object(dir.file("a.o")), open_object(dir.file("b.o"))};
  ASSERT_TRUE(inputs[0] && inputs[1]);
  chain_inputs(info, inputs);
  for (zel *in : inputs) ASSERT_TRUE(zel_generic_link_add_symbols(in, &info)) << zel_error_text(zel_get_error_code());
  // Address 0, because the output is relocatable and ld.lld assigns the real addresses.
  ASSERT_NE(place(out, ".text", 0, {{inputs[0], ".text"}, {inputs[1], ".text"}}), nullptr);
  ASSERT_NE(place(out, ".data", 0, {{inputs[0], ".data"}, {inputs[1], ".data"}}), nullptr);
  ASSERT_TRUE(zel_generic_final_link(out, &info)) << zel_error_text(zel_get_error_code());
  // The table is freed after the final link, which still looks symbols up in it.
  zel_hash_table_free(&info.hash->table);
  ASSERT_TRUE(zel_close_file(out)) << zel_error_text(zel_get_error_code());
  EXPECT_TRUE(events.empty());
  for (zel *in : inputs) zel_close_file(in);

  int status;
  std::string output = run("ld.lld -m elf_i386 -static " + dir.file("out.o") + " -o " + dir.file("prog") + " 2>&1", &status);
  ASSERT_EQ(status, 0) << output;
  run(dir.file("prog"), &status);
  EXPECT_EQ(status, 42);
}

namespace {

// One element per call, so a test can check the number of messages as well as their text.
std::vector<std::string> handler_messages;

// Takes the place of zel_error_handler for one test. A message longer than 511 characters is cut.
void record_message(const char *format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  handler_messages.push_back(text);
}

}  // namespace

TEST(ElfLink, SizeChangesAreReportedUnlessWeak) {
  if (!have_tool("llvm-mc")) GTEST_SKIP() << "llvm-mc not found";
  events.clear();
  handler_messages.clear();
  ScratchDir dir;
  // Builds an object that defines x with a given binding and size. The size goes into both .size
  // and the filler, so the symbol and its data agree.
  auto object = [](const char *binding, int size) {
    return std::string(".data\n") + binding + " x\n.type x,@object\n.size x," + std::to_string(size) + "\nx: .fill " +
           std::to_string(size) + ",1,0\n";
  };
  assemble(dir, "a.o", object(".globl", 4));
  assemble(dir, "b.o", object(".globl", 8));
  assemble(dir, "w.o", object(".weak", 2));
  assemble(dir, "s.o", object(".globl", 6));
  zel *out = new_output(dir.file("out"));
  zel_link_info info = link_for(out);
  info.relocatable = true;
  zel_error_handler_type saved = zel_error_handler;
  zel_error_handler = record_message;
  std::vector<zel *> inputs;
  // The order matters: 4 bytes, then a second strong definition with 8, then a weak one with 2.
  // Just the step from 4 to 8 may be reported, and b.o also accounts for the one multiple
  // definition.
  for (const char *name : {"a.o", "b.o", "w.o"}) {
    inputs.push_back(open_object(dir.file(name)));
    ASSERT_TRUE(inputs.back()->target->add_symbols_to_link(inputs.back(), &info));
  }
  EXPECT_EQ(handler_messages,
            std::vector<std::string>{"Warning: size of symbol `x' changed from 4 to 8 in " + dir.file("b.o")});
  EXPECT_EQ(events, std::vector<std::string>{"multiple_definition x"});
  auto *x = reinterpret_cast<zel_elf_link_hash_entry *>(zel_link_hash_lookup(info.hash, "x", false, false, false));
  EXPECT_EQ(x->size, 8u) << "the weak definition that changed nothing leaves the size";

  // A weak definition first: the strong one changes the size silently.
  zel *out2 = new_output(dir.file("out2"));
  // Copies the options and callbacks and replaces the table, so x starts out unknown again in the
  // second link.
  zel_link_info info2 = info;
  info2.hash = out2->target->create_link_table(out2);
  handler_messages.clear();
  // The weak size 2 gives way to the strong 6, and no message is expected.
  for (const char *name : {"w.o", "s.o"}) {
    inputs.push_back(open_object(dir.file(name)));
    ASSERT_TRUE(inputs.back()->target->add_symbols_to_link(inputs.back(), &info2));
  }
  EXPECT_TRUE(handler_messages.empty());
  zel_error_handler = saved;
  // The two links share their settings but not their tables, so each table is freed once.
  for (zel_link_info *i : {&info, &info2}) zel_hash_table_free(&i->hash->table);
  for (zel *o : {out, out2}) {
    // Neither link was completed, so both outputs are closed as read files and nothing is written.
    o->direction = ZEL_READ_DIRECTION;
    zel_close_file(o);
  }
  for (zel *in : inputs) zel_close_file(in);
}
