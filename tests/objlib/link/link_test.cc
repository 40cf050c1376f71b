// The link hash table and the generic link: the action table of adding
// symbols, wrapping, the undefined list, archive searches and the generic
// final link, driven with a set of callbacks that records every call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "objlib/file/internal.h"
#include "objlib/link/link.h"
#include "tests/objlib/link/link_support.h"
#include "tests/objlib/test_support.h"

namespace {

using namespace objlib;
using objlib_test::have_tool;
using objlib_test::read_file;
using objlib_test::run;
using objlib_test::ScratchDir;
using objlib_test::write_file;
using link_test::assemble;
using link_test::write_archive;

// The callbacks are plain functions with no state of their own, so they append one line per call
// to this shared list. SetUp empties it for each test, and a test clears it between steps where it
// compares the whole list. Such a comparison checks the text, the order and the absence of further
// calls at once.
std::vector<std::string> events;

// A null file or section is written as "-", so an event line keeps the same number of fields
// whether or not the library passes one.
std::string file_name(const zel *f) { return f ? f->filename : "-"; }
std::string section_name(const zel_section *s) { return s ? s->name : "-"; }

bool on_included(zel_link_info *, zel *member, const char *name) {
  events.push_back("included " + file_name(member) + " " + name);
  return true;
}
bool on_multiple_definition(zel_link_info *, const char *name, zel *of, zel_section *os, zel_vma ov, zel *nf,
                            zel_section *ns, zel_vma nv) {
  events.push_back("multiple_definition " + std::string(name) + " " + file_name(of) + " " + section_name(os) + " " +
                   std::to_string(ov) + " " + file_name(nf) + " " + section_name(ns) + " " + std::to_string(nv));
  return true;
}
// Same layout as for definitions, but with the entry type and size in place of section and value.
// The types appear as the enum's numbers: in the expected strings 5 stands for
// ZEL_LINK_HASH_COMMON and 3 for ZEL_LINK_HASH_DEFINED, so renumbering the enum changes those
// strings.
bool on_multiple_common(zel_link_info *, const char *name, zel *of, zel_link_hash_type ot, zel_vma os, zel *nf,
                        zel_link_hash_type nt, zel_vma ns) {
  events.push_back("multiple_common " + std::string(name) + " " + file_name(of) + " " + std::to_string(ot) + " " +
                   std::to_string(os) + " " + file_name(nf) + " " + std::to_string(nt) + " " + std::to_string(ns));
  return true;
}
bool on_add_to_set(zel_link_info *, zel_link_hash_entry *h, zel_reloc_code, zel *, zel_section *, zel_vma) {
  events.push_back("add_to_set " + std::string(h->root.string));
  return true;
}
// Records neither name nor file. It serves to make an unexpected call visible in a test that
// compares the event list.
bool on_constructor(zel_link_info *, bool, const char *, zel *, zel_section *, zel_vma) {
  events.push_back("constructor");
  return true;
}
bool on_warning(zel_link_info *, const char *text, const char *name, zel *, zel_section *, zel_vma) {
  // The name may be null and becomes "-", since building a std::string from a null pointer is
  // undefined.
  events.push_back("warning " + std::string(text) + " " + (name ? name : "-"));
  return true;
}
bool on_undefined(zel_link_info *, const char *name, zel *, zel_section *, zel_vma) {
  events.push_back("undefined " + std::string(name));
  return true;
}
bool on_overflow(zel_link_info *, const char *name, const char *, zel_vma, zel *, zel_section *, zel_vma) {
  events.push_back("overflow " + std::string(name));
  return true;
}
bool on_dangerous(zel_link_info *, const char *message, zel *, zel_section *, zel_vma) {
  events.push_back("dangerous " + std::string(message));
  return true;
}
bool on_unattached(zel_link_info *, const char *name, zel *, zel_section *, zel_vma) {
  events.push_back("unattached " + std::string(name));
  return true;
}
bool on_notice(zel_link_info *, const char *name, zel *, zel_section *, zel_vma) {
  events.push_back("notice " + std::string(name));
  return true;
}

// The entries are matched to the fields by position. The undefined, dangerous, unattached and
// notice callbacks have the same signature, so the compiler accepts them in a wrong order and
// events would then carry the wrong label.
const zel_link_callbacks recording_callbacks = {
    on_included, on_multiple_definition, on_multiple_common, on_add_to_set, on_constructor, on_warning,
    on_undefined, on_overflow, on_dangerous, on_unattached, on_notice,
};

// A link: an output record with a generic link table, and input records
// with sections, all in memory.
class Link : public ::testing::Test {
 protected:
  // Runs before each test. The output record has to exist first because the hash table is created
  // from it, and the add helper needs both info.callbacks and info.hash. The "L" prefix and its
  // length are stored separately and must be changed together, as the output symbol test does.
  void SetUp() override {
    events.clear();
    output = record("out", &zel_target_elf32_i386);
    info.callbacks = &recording_callbacks;
    info.keep_memory = true;
    info.lprefix = "L";
    info.lprefix_len = 1;
    info.hash = zel_generic_link_hash_table_create(output);
    ASSERT_NE(info.hash, nullptr);
  }
  // Frees the link table first and then closes the records in the order of the files vector, with
  // the output ahead of whatever was appended later. A test that opens archive members puts them
  // ahead of their archive for this reason.
  void TearDown() override {
    zel_hash_table_free(&info.hash->table);
    for (zel *f : files) zel_close_file(f);
  }

  // Makes an object record with no file on disk behind it and hands it to files, so TearDown
  // closes it and a test must not. The target matters even without contents: the wrapping test
  // depends on the target's way of writing C names.
  zel *record(const char *name, const zel_target *target) {
    zel *f = zel_new_file_record();
    f->filename = name;
    f->target = target;
    f->kind = ZEL_OBJECT;
    f->direction = ZEL_READ_DIRECTION;
    files.push_back(f);
    return f;
  }
  zel_section *section(zel *f, const char *name) { return zel_find_or_make_section(f, name); }

  // The section and flags together choose the action: &zel_und_section with flags 0 is a plain
  // reference, &zel_com_section makes value a common size, and an ordinary section makes it a
  // definition. The string argument is the text of a warning symbol or the name an indirect symbol
  // points to.
  bool add(zel *f, const char *name, uint32_t flags, zel_section *s, zel_vma value, const char *string = nullptr) {
    return zel_generic_link_add_one_symbol(&info, f, name, flags, s, value, string, false, false, nullptr);
  }
  // Looks up without creating, so an unknown name gives null instead of a new entry that would
  // disturb the test. With follow set, the lookup goes on through indirect and warning entries to
  // the real one.
  zel_link_hash_entry *entry(const char *name, bool follow = false) {
    return zel_link_hash_lookup(info.hash, name, false, false, follow);
  }

  zel *output = nullptr;
  zel_link_info info{};
  std::vector<zel *> files;
};

TEST_F(Link, DefinitionsAndMultipleDefinitions) {
  zel *a = record("a.o", &zel_target_srec), *b = record("b.o", &zel_target_srec);
  zel_section *text = section(a, ".text"), *data = section(b, ".data");
  ASSERT_TRUE(add(a, "x", SYM_GLOBAL, text, 4));
  ASSERT_TRUE(add(b, "x", SYM_GLOBAL, data, 8));
  // The second strong definition is reported but does not replace the first: the entry still holds
  // .text and 4 from a.o.
  EXPECT_EQ(events, std::vector<std::string>{"multiple_definition x a.o .text 4 b.o .data 8"});
  EXPECT_EQ(entry("x")->type, ZEL_LINK_HASH_DEFINED);
  EXPECT_EQ(entry("x")->u.def.section, text);
  EXPECT_EQ(entry("x")->u.def.value, 4u);

  events.clear();
  // Two absolute definitions conflict when their values differ. 16 against 16 is silent, while 17
  // against 16 adds one event.
  ASSERT_TRUE(add(a, "abs", SYM_GLOBAL, &zel_abs_section, 16));
  ASSERT_TRUE(add(b, "abs", SYM_GLOBAL, &zel_abs_section, 16));
  EXPECT_TRUE(events.empty()) << "equal absolute definitions are no conflict";
  ASSERT_TRUE(add(b, "abs", SYM_GLOBAL, &zel_abs_section, 17));
  EXPECT_EQ(events.size(), 1u);

  events.clear();
  // Strong beats weak in either order. For w the strong value 1 comes first and stays; for v the
  // weak value 1 comes first and is replaced by the strong 2. Neither case reports anything.
  ASSERT_TRUE(add(a, "w", SYM_GLOBAL, text, 1));
  ASSERT_TRUE(add(b, "w", SYM_WEAK, data, 2));
  EXPECT_EQ(entry("w")->u.def.value, 1u) << "a weak definition after a strong one changes nothing";
  ASSERT_TRUE(add(a, "v", SYM_WEAK, text, 1));
  ASSERT_TRUE(add(b, "v", SYM_GLOBAL, data, 2));
  EXPECT_EQ(entry("v")->type, ZEL_LINK_HASH_DEFINED);
  EXPECT_EQ(entry("v")->u.def.value, 2u);
  EXPECT_TRUE(events.empty());
}

TEST_F(Link, CommonSymbols) {
  zel *a = record("a.o", &zel_target_srec), *b = record("b.o", &zel_target_srec), *c = record("c.o", &zel_target_srec);
  ASSERT_TRUE(add(a, "c4", SYM_GLOBAL, &zel_com_section, 4));
  zel_link_hash_entry *h = entry("c4");
  EXPECT_EQ(h->type, ZEL_LINK_HASH_COMMON);
  // The alignment power of a common symbol follows from its size, rounded up to a power of two:
  // size 4 gives 2, and size 12 gives 4, that is 16 bytes.
  EXPECT_EQ(h->u.c.p->alignment_power, 2u);
  EXPECT_STREQ(h->u.c.p->section->name, "COMMON");
  // The entry gets a section named COMMON that belongs to the file which brought the symbol, not
  // the shared zel_com_section passed in.
  EXPECT_EQ(h->u.c.p->section->owner, a);
  EXPECT_EQ(h->u.c.p->section->flags, SEC_ALLOC);
  EXPECT_EQ(info.hash->undefs, h) << "a new common entry goes on the undefined list";

  ASSERT_TRUE(add(b, "c4", SYM_GLOBAL, &zel_com_section, 12));
  EXPECT_EQ(h->u.c.size, 12u);
  EXPECT_EQ(h->u.c.p->alignment_power, 4u);
  // A smaller common symbol leaves size 12 in place, yet it is still reported.
  ASSERT_TRUE(add(c, "c4", SYM_GLOBAL, &zel_com_section, 2));
  EXPECT_EQ(h->u.c.size, 12u);
  // Each event shows the state before the merge, so the old size is 4 in the first and 12 in the
  // second. The old file stays a.o although b.o brought the larger size. The extra parentheses
  // keep the macro from splitting its arguments at the commas in the braces.
  EXPECT_EQ(events, (std::vector<std::string>{"multiple_common c4 a.o 5 4 b.o 5 12", "multiple_common c4 a.o 5 12 c.o 5 2"}));

  events.clear();
  // A definition wins over a common symbol whichever comes first, and both orders are reported.
  // The event puts the existing entry first, so the types read 5 then 3 for cd and 3 then 5 for
  // dc.
  ASSERT_TRUE(add(a, "cd", SYM_GLOBAL, &zel_com_section, 8));
  ASSERT_TRUE(add(b, "cd", SYM_GLOBAL, section(b, ".data"), 0));
  EXPECT_EQ(entry("cd")->type, ZEL_LINK_HASH_DEFINED);
  ASSERT_TRUE(add(a, "dc", SYM_GLOBAL, section(a, ".data"), 0));
  ASSERT_TRUE(add(b, "dc", SYM_GLOBAL, &zel_com_section, 8));
  EXPECT_EQ(entry("dc")->type, ZEL_LINK_HASH_DEFINED);
  EXPECT_EQ(events, (std::vector<std::string>{"multiple_common cd a.o 5 8 b.o 3 0", "multiple_common dc a.o 3 0 b.o 5 8"}));
}

TEST_F(Link, WarningsAreIssuedOnce) {
  zel *a = record("a.o", &zel_target_srec), *b = record("b.o", &zel_target_srec);
  // The warning arrives before any reference to the name. The first reference from b.o issues it
  // and the second is silent, so one event is expected for two references.
  ASSERT_TRUE(add(a, "old", SYM_WARNING, &zel_und_section, 0, "old is obsolete"));
  ASSERT_TRUE(add(b, "old", 0, &zel_und_section, 0));
  ASSERT_TRUE(add(b, "old", 0, &zel_und_section, 0));
  EXPECT_EQ(events, std::vector<std::string>{"warning old is obsolete old"});

  events.clear();
  ASSERT_TRUE(add(a, "def", SYM_GLOBAL, section(a, ".text"), 0));
  ASSERT_TRUE(add(a, "def", SYM_WARNING, &zel_und_section, 0, "def warns"));
  EXPECT_TRUE(events.empty()) << "not referenced yet: the warning waits";
  // A plain lookup now finds the warning entry that stands in front of the definition. The
  // following lookup at the end still reaches the definition, so attaching a warning does not lose
  // it.
  EXPECT_EQ(entry("def")->type, ZEL_LINK_HASH_WARNING);
  ASSERT_TRUE(add(b, "def", 0, &zel_und_section, 0));
  EXPECT_EQ(events, std::vector<std::string>{"warning def warns def"});
  EXPECT_EQ(entry("def", true)->type, ZEL_LINK_HASH_DEFINED);
}

TEST_F(Link, FollowingIndirectAndWarningEntries) {
  zel *a = record("a.o", &zel_target_srec);
  ASSERT_TRUE(add(a, "d", SYM_GLOBAL, section(a, ".text"), 0));
  ASSERT_TRUE(add(a, "d", SYM_WARNING, &zel_und_section, 0, "text"));
  // Builds a chain of two steps: i is indirect to d, and d is a warning entry in front of its
  // definition. Following from i has to pass both, which is why the result is a defined entry
  // whose name is "d".
  ASSERT_TRUE(add(a, "i", SYM_INDIRECT, &zel_ind_section, 0, "d"));
  EXPECT_EQ(entry("i")->type, ZEL_LINK_HASH_INDIRECT);
  EXPECT_EQ(entry("i", true)->type, ZEL_LINK_HASH_DEFINED);
  EXPECT_STREQ(entry("i", true)->root.string, "d");
}

TEST_F(Link, UndefinedListAndReferences) {
  zel *a = record("a.o", &zel_target_srec), *b = record("b.o", &zel_target_srec);
  ASSERT_TRUE(add(a, "u", 0, &zel_und_section, 0));
  zel_link_hash_entry *u = entry("u");
  // With one undefined symbol the head and the tail of the list are the same entry.
  EXPECT_EQ(info.hash->undefs, u);
  EXPECT_EQ(info.hash->undefs_tail, u);
  EXPECT_EQ(u->u.undef.referrer, a);
  // Defining u does not take it off the list: it remains the tail, as the weak reference check
  // below relies on. A user of the undefined list therefore has to look at the type of an entry as
  // well.
  ASSERT_TRUE(add(b, "u", SYM_GLOBAL, section(b, ".text"), 0));
  ASSERT_TRUE(add(a, "u", 0, &zel_und_section, 0));
  EXPECT_EQ(u->next, nullptr) << "the referenced tail keeps next null";

  ASSERT_TRUE(add(a, "weakref", SYM_WEAK, &zel_und_section, 0));
  EXPECT_EQ(entry("weakref")->type, ZEL_LINK_HASH_UNDEFWEAK);
  EXPECT_EQ(info.hash->undefs_tail, u) << "weak references stay off the list";

  // A name that is defined before it is referenced never goes on the undefined list. The later
  // reference is marked by pointing next at the entry itself, so code that walks next from such an
  // entry would not end.
  ASSERT_TRUE(add(a, "defd", SYM_GLOBAL, section(a, ".text"), 0));
  ASSERT_TRUE(add(b, "defd", 0, &zel_und_section, 0));
  EXPECT_EQ(entry("defd")->next, entry("defd")) << "a referenced entry off the list points to itself";

  zel_section *out = zel_make_section(output, ".text");
  EXPECT_EQ(zel_count_link_order_relocs(out->link_order_head), 0u);
  // New link orders are appended, so first stays the head and leads to second. Just the one turned
  // into a symbol relocation is counted, giving 1 for two orders.
  zel_link_order *first = zel_new_link_order(output, out);
  zel_link_order *second = zel_new_link_order(output, out);
  second->type = ZEL_SYMBOL_RELOC_LINK_ORDER;
  EXPECT_EQ(out->link_order_head, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(zel_count_link_order_relocs(out->link_order_head), 1u);
}

TEST_F(Link, WrappedLookups) {
  zel_hash_table wrap;
  ASSERT_TRUE(zel_hash_table_init(&wrap, zel_hash_new_entry_default));
  // The wrap table holds the plain C name, without the leading underscore that the a.out target
  // puts before it.
  zel_hash_lookup(&wrap, "malloc", true, true);
  info.wrap_hash = &wrap;
  zel *elf = record("e.o", &zel_target_elf32_i386);
  zel *aout = record("a.o", &zel_target_aout_dov);
  struct Case {
    zel *file;
    const char *name;
    const char *found;
  };
  // For ELF, malloc becomes __wrap_malloc and __real_malloc becomes malloc, while __real_free is
  // left alone because free is not in the wrap table. For a.out the leading underscore is set
  // aside and put back: _malloc becomes _ plus __wrap_malloc, with three underscores, and
  // ___real_malloc becomes _malloc.
  const Case cases[] = {
      {elf, "malloc", "__wrap_malloc"},   {elf, "__real_malloc", "malloc"}, {elf, "__real_free", "__real_free"},
      {aout, "_malloc", "___wrap_malloc"}, {aout, "___real_malloc", "_malloc"},
  };
  for (const Case &c : cases) {
    // Creation is allowed here, so an entry comes back for each name, and its string shows which
    // name was really looked up.
    zel_link_hash_entry *h = zel_link_hash_lookup_wrapped(c.file, &info, c.name, true, true, false);
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->root.string, c.found) << c.name;
  }
  // Detached before the free, because wrap is a local table and info outlives this test body.
  info.wrap_hash = nullptr;
  zel_hash_table_free(&wrap);
}

TEST_F(Link, ArchiveSearchTakesMembersAsNeeded) {
  if (!have_tool("llvm-mc")) GTEST_SKIP() << "llvm-mc not found";
  ScratchDir dir;
  // Leaves x and c undefined. Nothing refers to z, so unused.o has to stay out of the link.
  assemble(dir, "main.o", ".globl _start\n_start: call x\ncall c\n");
  assemble(dir, "b.o", ".globl y\ny: ret\n");
  assemble(dir, "a.o", ".globl x\nx: call y\n");
  assemble(dir, "common.o", ".comm c,4,4\n");
  assemble(dir, "defines_c.o", ".data\n.globl c\nc: .long 5\n");
  assemble(dir, "unused.o", ".globl z\nz: ret\n");
  // The member order is part of the test: b.o comes before a.o, which needs it, and the common c
  // comes before the real definition of c.
  zel *lib = write_archive(dir, "lib.a", {"b.o", "a.o", "common.o", "defines_c.o", "unused.o"});
  ASSERT_NE(lib, nullptr) << zel_error_text(zel_get_error_code());
  files.push_back(lib);
  zel *main = zel_open_for_reading(strdup(dir.file("main.o").c_str()), nullptr);
  ASSERT_TRUE(zel_recognize_format(main, ZEL_OBJECT));
  files.push_back(main);

  // The main object goes first, because its undefined symbols decide what the archive search
  // takes.
  ASSERT_TRUE(zel_generic_link_add_symbols(main, &info));
  ASSERT_TRUE(zel_generic_link_add_symbols(lib, &info)) << zel_error_text(zel_get_error_code());
  // y, referred to by a.o, is found although b.o comes first in the index;
  // the common c in common.o does not take that member, the definition does.
  // The definition then replaces the common entry, which is reported.
  ASSERT_EQ(events.size(), 4u);
  // y becomes undefined once a.o has been added, so b.o is reported last although it is the first
  // member. In the third event main.o appears with its full path and the member with its bare
  // name. The old side is common with size 4, taken from common.o's .comm without including that
  // member.
  EXPECT_EQ(events[0], "included a.o x");
  EXPECT_EQ(events[1], "included defines_c.o c");
  EXPECT_EQ(events[2], "multiple_common c " + dir.file("main.o") + " 5 4 defines_c.o 3 0");
  EXPECT_EQ(events[3], "included b.o y");
  EXPECT_EQ(entry("c")->type, ZEL_LINK_HASH_DEFINED);
  // No entry exists for z, which shows that searching the index does not enter the names it passes
  // over.
  EXPECT_EQ(entry("z"), nullptr);

  std::vector<zel *> members;
  for (zel *m = zel_open_next_member(lib, nullptr); m != nullptr; m = zel_open_next_member(lib, m))
    members.push_back(m);
  // Put at the front so that TearDown closes the members before the archive they belong to.
  files.insert(files.begin(), members.begin(), members.end());
}

TEST_F(Link, ArchivesWithoutIndex) {
  ScratchDir dir;
  // The magic string alone is an archive with no members, and adding its symbols succeeds without
  // an index. The second archive holds one two-byte member, "ab", and for it the missing index is
  // an error.
  write_file(dir.file("empty.a"), "!<arch>\n");
  write_file(dir.file("noindex.a"), "!<arch>\nm.txt/          0           0     0     644     2         `\nab");
  zel *empty = zel_open_for_reading(strdup(dir.file("empty.a").c_str()), nullptr);
  zel *noindex = zel_open_for_reading(strdup(dir.file("noindex.a").c_str()), nullptr);
  ASSERT_TRUE(zel_recognize_format(empty, ZEL_ARCHIVE));
  ASSERT_TRUE(zel_recognize_format(noindex, ZEL_ARCHIVE));
  EXPECT_TRUE(zel_generic_link_add_symbols(empty, &info));
  EXPECT_FALSE(zel_generic_link_add_symbols(noindex, &info));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_NO_ARMAP);
  zel *member = zel_open_next_member(noindex, nullptr);
  // The member is appended before its archive, as TearDown closes in this order.
  files.push_back(member);
  files.push_back(empty);
  files.push_back(noindex);
}

// The names of the output symbols.
std::vector<std::string> output_names(zel *output) {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < output->symbol_count; i++) names.push_back(output->output_symbols[i]->name);
  return names;
}

TEST_F(Link, OutputSymbolRules) {
  zel *in = record("in.o", &zel_target_srec);
  zel_section *text = section(in, ".text");
  // One symbol for each rule: three local labels that start with L, a plain local, a debugging
  // symbol, a local that is also a warning, and a global. The last two appear in none of the
  // expected lists, so this call writes neither of them.
  std::vector<zel_symbol> storage = {
      {in, "L1", 0, SYM_LOCAL, text, 0},        {in, "Lfoo", 0, SYM_LOCAL, text, 0},
      {in, "LLx", 0, SYM_LOCAL, text, 0},       {in, "x", 0, SYM_LOCAL, text, 0},
      {in, "dbg", 0, SYM_DEBUGGING, text, 0},   {in, "warned", 0, SYM_LOCAL | SYM_WARNING, text, 0},
      {in, "glob", 0, SYM_GLOBAL, text, 0},
  };
  std::vector<zel_symbol *> symbols;
  for (zel_symbol &s : storage) symbols.push_back(&s);
  in->output_symbols = symbols.data();
  in->symbol_count = static_cast<uint32_t>(symbols.size());

  struct Case {
    zel_link_strip strip;
    zel_link_discard discard;
    const char *prefix;
    std::vector<std::string> written;
  };
  // Discarding by prefix "L" drops L1, Lfoo and LLx, while "LL" drops LLx alone. Stripping
  // debugger symbols removes dbg but keeps the locals, so the empty result in the fourth case
  // needs ZEL_DISCARD_ALL as well.
  const Case cases[] = {
      {ZEL_STRIP_NONE, ZEL_DISCARD_NONE, "L", {"L1", "Lfoo", "LLx", "x", "dbg"}},
      {ZEL_STRIP_NONE, ZEL_DISCARD_L, "L", {"x", "dbg"}},
      {ZEL_STRIP_NONE, ZEL_DISCARD_L, "LL", {"L1", "Lfoo", "x", "dbg"}},
      {ZEL_STRIP_DEBUGGER, ZEL_DISCARD_ALL, "L", {}},
      {ZEL_STRIP_DEBUGGER, ZEL_DISCARD_NONE, "L", {"L1", "Lfoo", "LLx", "x"}},
      {ZEL_STRIP_ALL, ZEL_DISCARD_NONE, "L", {}},
  };
  for (const Case &c : cases) {
    info.strip = c.strip;
    info.discard = c.discard;
    info.lprefix = c.prefix;
    info.lprefix_len = static_cast<unsigned>(std::strlen(c.prefix));
    // Each case starts from a null array, a zero count and a zero capacity. The three have to be
    // reset together, since a capacity left from a freed array would claim room that is no longer
    // there. Freeing null in the first round does nothing.
    std::free(output->output_symbols);
    output->output_symbols = nullptr;
    output->symbol_count = 0;
    uint32_t capacity = 0;
    ASSERT_TRUE(zel_generic_link_output_symbols(output, in, &info, &capacity));
    EXPECT_EQ(output_names(output), c.written) << c.strip << " " << c.discard << " " << c.prefix;
  }

  // Keep some: only the kept names, locals included.
  zel_hash_table keep;
  ASSERT_TRUE(zel_hash_table_init(&keep, zel_hash_new_entry_default));
  zel_hash_lookup(&keep, "x", true, true);
  info.keep_hash = &keep;
  // ZEL_STRIP_SOME consults keep_hash, so the table has to be attached before the call. Discarding
  // is off, which leaves the keep table as the one filter under test.
  info.strip = ZEL_STRIP_SOME;
  info.discard = ZEL_DISCARD_NONE;
  std::free(output->output_symbols);
  output->output_symbols = nullptr;
  output->symbol_count = 0;
  uint32_t capacity = 0;
  ASSERT_TRUE(zel_generic_link_output_symbols(output, in, &info, &capacity));
  EXPECT_EQ(output_names(output), std::vector<std::string>{"x"});
  // The local keep table and the symbol array are detached before this test body ends, so TearDown
  // meets neither.
  info.keep_hash = nullptr;
  zel_hash_table_free(&keep);
  std::free(output->output_symbols);
  output->output_symbols = nullptr;
  output->symbol_count = 0;
}

TEST_F(Link, OutputSymbolArrayGrows) {
  zel_symbol symbol{};
  uint32_t capacity = 0;
  // The first add allocates 124 slots. The loop brings the count to 125, one more than fits, and
  // the capacity doubles to 248. The same symbol can be added again and again because nothing here
  // looks for duplicates.
  ASSERT_TRUE(zel_generic_add_output_symbol(output, &capacity, &symbol));
  EXPECT_EQ(capacity, 124u);
  for (int i = 1; i < 125; i++) ASSERT_TRUE(zel_generic_add_output_symbol(output, &capacity, &symbol));
  EXPECT_EQ(capacity, 248u);
  EXPECT_EQ(output->symbol_count, 125u);
  std::free(output->output_symbols);
  output->output_symbols = nullptr;
  output->symbol_count = 0;
}

TEST_F(Link, FillAndUnattachedRelocationLinkOrders) {
  ScratchDir dir;
  // This output is not put in files: the test closes it itself, because the finished object is
  // read back below, and TearDown must not close it again.
  zel *out = zel_open_for_writing(strdup(dir.file("fill.o").c_str()), "elf32-i386");
  ASSERT_TRUE(zel_set_file_format(out, ZEL_OBJECT));
  ASSERT_TRUE(out->target->set_architecture(out, ZEL_ARCH_I386, 0));
  zel_section *data = zel_make_section(out, ".data");
  ASSERT_TRUE(zel_set_section_flags(out, data, SEC_ALLOC | SEC_LOAD | SEC_HAS_CONTENTS));
  ASSERT_TRUE(zel_set_section_size(out, data, 5));
  zel_link_order *fill = zel_new_link_order(out, data);
  fill->type = ZEL_FILL_LINK_ORDER;
  // The fill covers the whole section, 5 bytes. An odd size with a two-byte pattern makes the last
  // repeat stop halfway.
  fill->size = 5;
  fill->u.fill.value = 0x1234;
  ASSERT_TRUE(zel_default_link_order(out, &info, data, fill));

  // A relocation link order against a symbol that nothing defines.
  info.relocatable = true;
  zel_reloc *slots[1];
  data->output_relocations = slots;
  zel_link_order_reloc request{ZEL_RELOC_32, {}, 0};
  // The order type ZEL_SYMBOL_RELOC_LINK_ORDER goes with the name member of the union. The name
  // has no entry in the link table, so the call reports it through the unattached callback and
  // then fails.
  request.u.name = "nowhere";
  zel_link_order order{};
  order.type = ZEL_SYMBOL_RELOC_LINK_ORDER;
  order.u.reloc.p = &request;
  EXPECT_FALSE(zel_generic_reloc_link_order(out, &info, data, &order));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_BAD_VALUE);
  EXPECT_EQ(events, std::vector<std::string>{"unattached nowhere"});
  // Detached before the file is closed, because slots is a local array and holds no relocation to
  // write.
  data->output_relocations = nullptr;
  ASSERT_TRUE(zel_close_file(out));

  zel *back = zel_open_for_reading(strdup(dir.file("fill.o").c_str()), nullptr);
  ASSERT_TRUE(zel_recognize_format(back, ZEL_OBJECT)) << zel_error_text(zel_get_error_code());
  files.push_back(back);
  zel_section *read = zel_find_section(back, ".data");
  ASSERT_NE(read, nullptr);
  uint8_t bytes[5];
  ASSERT_TRUE(zel_read_section_contents(back, read, bytes, 0, 5));
  // The value 0x1234 is laid down high byte first, as 12 34 12 34 12, although i386 is
  // little-endian. The explicit length compares exactly the five bytes read.
  EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), 5), "\x12\x34\x12\x34\x12");
}

}  // namespace
