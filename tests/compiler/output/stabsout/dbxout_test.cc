// The stabs writer: the entries of files, lines, declarations, parameters
// and blocks, and the type strings inside them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/output/dbxout.h"
#include "compiler/output/varasm.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/trees.h"

namespace compiler {

namespace {

// Checks the stabs writer by building trees and RTL by hand, calling the dbxout functions on them
// and comparing the exact assembly text. SetUp gives each test fresh front-end declarations and an
// empty capture stream. Most tests then call begin(), which numbers int and char and drops the
// opening text, and read what follows with text(). Type numbers and label counters run on within a
// test, so an expected string depends on every description made before it, and adding or moving a
// call shifts the numbers after it.
class Stabs : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = false;
    // The tree, lexer and RTL tables are built once per process. Everything below the guard is
    // repeated for each test.
    if (!once) {
      once = true;
      testing::start_trees_and_rtl();
      init_lex();
      init_emit_once(0);
    }
    // Walks each bucket of the identifier table and empties the C slots, because identifiers
    // outlive a test. Without this, init_decl_processing() would meet the bindings left by the
    // test before.
    for (tree id : hash_table)
      for (; id; id = TREE_CHAIN(id))
        for (int i = 0; i < C_IDENTIFIER_SLOTS; i++) c_identifier_slots(id)[i] = nullptr;
    input_filename = "t.c";
    flag_signed_char = 1;
    init_decl_processing();
    errorcount = 0;
    write_symbols = DBX_DEBUG;
    debug_info_level = DINFO_LEVEL_NORMAL;
    use_orv_debug_info_extensions = 1;
    // Both values are visible in results: one is compared directly at the end of the class tests,
    // the other supplies the number in names such as $$0.
    have_used_extensions = 0;
    anonymous_type_number = 0;
    current_function_decl = nullptr;
    in_section = no_section;
    assembly.open();
    // Taken after open(), so that calls which are handed a stream write to the one that text()
    // reads.
    out = asm_out_file;
  }
  void TearDown() override {
    assembly.close();
    // A test that provokes a diagnostic fails here even if its text matched.
    EXPECT_EQ(errorcount, 0);
  }

  // Starts a file without the front end's declarations: int is type 1 and
  // char type 2; the start-of-file text is dropped.
  void begin(int extensions = 1) {
    // Set before dbxout_init(), which already depends on it: the directory entry is written only
    // with extensions. With int and char numbered, the first new type a test describes becomes 3.
    use_orv_debug_info_extensions = extensions;
    dbxout_init(out, "t.c", nullptr);
    text();
  }
  // Taking the text also empties the capture, so each expectation sees only what was written since
  // the previous call.
  std::string text() { return assembly.take(); }

  testing::asm_text assembly;
  FILE *out = nullptr;
};

tree id(const char *name) { return get_identifier(name); }
// The constant has two words, and the high one repeats the sign: 5 gives (5, 0) and -1 gives (-1,
// -1).
tree int_cst(int value, tree type = nullptr) {
  tree t = build_int_2_wide(static_cast<unsigned>(value), value < 0 ? -1 : 0);
  TREE_TYPE(t) = type ? type : integer_type_node;
  return t;
}
rtx reg(int regno) { return gen_rtx(REG, SImode, regno); }
rtx sym(const char *name) { return gen_rtx(SYMBOL_REF, SImode, name); }
rtx mem(rtx addr) { return gen_rtx(MEM, SImode, addr); }
// The shape of a stack slot: frame(-4) is a memory reference to the frame pointer plus -4, and
// that offset becomes the last number of the entry.
rtx frame(int offset) {
  return mem(gen_rtx(PLUS, SImode, reg(FRAME_POINTER_REGNUM), gen_rtx(CONST_INT, VOIDmode, offset)));
}

// A null name is how a bare tag is described: the entry then takes its name from the type and is
// marked T. With a name it is a typedef, marked t.
tree type_decl(const char *name, tree type, int line = 0) {
  tree d = build_decl(TYPE_DECL, name ? id(name) : nullptr, type);
  DECL_SOURCE_LINE(d) = line;
  return d;
}
tree field(const char *name, tree type) { return build_decl(FIELD_DECL, name ? id(name) : nullptr, type); }

// A structure or union laid out from its fields, named by a tag.
tree record(tree_code code, const char *tag, std::initializer_list<tree> fields) {
  // Without a tag the type stays nameless, and the caller may set TYPE_NAME afterwards.
  tree t = make_node(code);
  if (tag) TYPE_NAME(t) = id(tag);
  tree list = nullptr;
  for (tree f : fields) {
    DECL_FIELD_CONTEXT(f) = t;
    list = chainon(list, f);
  }
  TYPE_FIELDS(t) = list;
  // Layout needs the complete field list, since it assigns the positions and the total size. Two
  // int fields come out at bits 0 and 32, which the entries show as 0,32 and 32,32.
  layout_type(t);
  return t;
}

tree enumeration(const char *tag, std::initializer_list<std::pair<const char *, int>> values) {
  tree t = make_node(ENUMERAL_TYPE);
  if (tag) TYPE_NAME(t) = id(tag);
  TYPE_PRECISION(t) = TYPE_PRECISION(integer_type_node);
  tree list = nullptr;
  // Each enumerator is a list node with the name as its purpose and the constant as its value,
  // appended so that the entry keeps the order given.
  for (auto [name, value] : values) list = chainon(list, tree_cons(id(name), int_cst(value), nullptr));
  TYPE_VALUES(t) = list;
  // The bounds are fixed at 0 and 1 whatever values are passed, even for an enumerator of -1. The
  // expected texts depend on the list alone.
  TYPE_MIN_VALUE(t) = int_cst(0);
  TYPE_MAX_VALUE(t) = int_cst(1);
  layout_type(t);
  return t;
}

tree variable(const char *name, tree type, rtx rtl, int line = 7) {
  tree d = build_decl(VAR_DECL, id(name), type);
  DECL_ASSEMBLER_NAME(d) = id(name);
  DECL_RTL(d) = rtl;
  DECL_SOURCE_LINE(d) = line;
  return d;
}

tree function(const char *name, tree result, bool is_public = true) {
  tree d = build_decl(FUNCTION_DECL, id(name), build_function_type(result, nullptr));
  DECL_ASSEMBLER_NAME(d) = id(name);
  DECL_RTL(d) = mem(sym(name));
  TREE_PUBLIC(d) = is_public;
  DECL_SOURCE_LINE(d) = 3;
  // The result has no name and no RTL, and so gets no entry. The test of plain stabs fills in both
  // to obtain one.
  DECL_RESULT(d) = build_decl(RESULT_DECL, nullptr, result);
  return d;
}

// A parameter has two places: where the caller passes it and where the body keeps it. When they
// differ, the writer may need a second entry.
tree parm(const char *name, tree type, rtx incoming, rtx rtl) {
  tree d = build_decl(PARM_DECL, id(name), type);
  DECL_INITIAL(d) = type;  // the passed-as type
  DECL_INCOMING_RTL(d) = incoming;
  DECL_RTL(d) = rtl;
  DECL_SOURCE_LINE(d) = 3;
  return d;
}

// Declarations and subblocks are linked through their own chain fields, so one node must not be
// put in two lists.
tree block(std::initializer_list<tree> vars, std::initializer_list<tree> subblocks = {}) {
  tree v = nullptr, s = nullptr;
  for (tree d : vars) v = chainon(v, d);
  for (tree b : subblocks) s = chainon(s, b);
  tree b = build_block(v, nullptr, s, nullptr, nullptr);
  // A block that isn't marked used is skipped together with its variables, as the block holding
  // "gone" shows further down.
  TREE_USED(b) = 1;
  return b;
}

TEST_F(Stabs, FileStartGivesDirectoryFileMarkerAndPredeclaredTypes) {
  // Passing getdecls() makes the writer describe the predeclared types too. begin() passes null to
  // leave them out.
  dbxout_init(out, "t.c", getdecls());
  std::string s = text();
  std::string dir = getpwd();
  // The directory entry is expected to end in a slash, whether or not getpwd() supplies one.
  if (dir.back() != '/') dir += '/';
  std::string head = ".stabs \"" + dir + "\",100,0,0,.Ltext0\n" +
                     ".stabs \"t.c\",100,0,0,.Ltext0\n.text\n.Ltext0:\n"
                     "\t.stabs\t\"kiv2_compiled.\", 0x3c, 0, 0, 0\n"
                     ".stabs \"int:t1=r1;-2147483648;2147483647;\",128,0,0,0\n"
                     ".stabs \"char:t2=r2;0;127;\",128,0,0,0\n";
  EXPECT_EQ(s.substr(0, head.size()), head);
  // The bounds follow the width of the type. The top of unsigned int has all 32 bits set and
  // prints as -1. The 64-bit bounds are in octal after a leading 0: a 1 and 21 zeros is 2^63, and
  // 21 sevens is 2^63-1.
  for (const char *entry : {
           "\"long int:t3=r1;-2147483648;2147483647;\"",
           "\"unsigned int:t4=r1;0;-1;\"",
           "\"long long int:t6=r1;01000000000000000000000;0777777777777777777777;\"",
           "\"long long unsigned int:t7=r1;0000000000000;01777777777777777777777;\"",
           "\"float:t", "=r1;4;0;\"", "=r1;8;0;\"", "=r1;12;0;\"",
       })
    EXPECT_NE(s.find(entry), std::string::npos) << entry << "\n" << s;
  // Every type name is written once, in declaration order.
  EXPECT_EQ(s.find("\"int:t"), s.rfind("\"int:t"));
  EXPECT_LT(s.find("\"long int:"), s.find("\"unsigned int:"));

  dbxout_finish(out, "t.c");
  EXPECT_EQ(text(), "\t.text\n\t.stabs \"\",100,0,0,.Letext\n.Letext:\n");
}

TEST_F(Stabs, PlainStabsHaveNoDirectoryAndDecimalWideRanges) {
  use_orv_debug_info_extensions = 0;
  dbxout_init(out, "t.c", getdecls());
  std::string s = text();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix: the
  // file entry comes first, with no directory before it.
  EXPECT_EQ(s.rfind(".stabs \"t.c\",100,0,0,.Ltext0\n.text\n", 0), 0u) << s;
  // Without extensions the 64-bit bounds lose their octal form and become 0;-1.
  EXPECT_NE(s.find("\"long long int:t6=r1;0;-1;\""), std::string::npos) << s;

  // desc is the source line only with extensions.
  tree v = variable("v", integer_type_node, mem(sym("v")), 12);
  TREE_PUBLIC(v) = 1;
  dbxout_symbol(v, 0);
  EXPECT_EQ(text(), ".stabs \"v:G1\",32,0,0,0\n");
}

TEST_F(Stabs, SelfReferentialStructureIsDefinedOnce) {
  begin();
  tree node = make_node(RECORD_TYPE);
  TYPE_NAME(node) = id("node");
  // The pointer has to be built while node is still incomplete, because the structure contains a
  // pointer to itself. A nameless second record does the layout, and its results are then copied
  // into node.
  tree t = record(RECORD_TYPE, nullptr,
                  {field("next", build_pointer_type(node)), field("v", integer_type_node)});
  // Finish the forward-declared node with the laid-out fields.
  TYPE_FIELDS(node) = TYPE_FIELDS(t);
  // The size, 64 bits, becomes s8. The node gets number 3 before its fields are written, so the
  // pointer, number 4, can refer back with *3 and the description ends there.
  TYPE_SIZE(node) = TYPE_SIZE(t);
  dbxout_symbol(type_decl(nullptr, node), 0);
  EXPECT_EQ(text(), ".stabs \"node:T3=s8next:4=*3,0,32;v:1,32,32;;\",128,0,0,0\n");
}

TEST_F(Stabs, NamedStructureMetFirstThroughAPointerIsCrossReferenced) {
  begin();
  tree later = record(RECORD_TYPE, "later", {field("x", char_type_node)});
  tree p = variable("p", build_pointer_type(later), mem(sym("p")));
  TREE_PUBLIC(p) = 1;
  // The pointer becomes type 3 and its target type 4, written only as the cross-reference xslater.
  // The later definition must reuse number 4, which ties the pointer to the full structure.
  dbxout_symbol(p, 0);
  dbxout_symbol(type_decl(nullptr, later), 0);
  EXPECT_EQ(text(),
            ".stabs \"p:G3=*4=xslater:\",32,0,7,0\n"
            ".stabs \"later:T4=s1x:2,0,8;;\",128,0,0,0\n");

  // Unnamed incomplete types are numbered through the file.
  tree u1 = make_node(UNION_TYPE), u2 = make_node(RECORD_TYPE);
  // Numbers 3 and 4 are taken, so these become 5 and 6. Unions and structures draw their $$ names
  // from the same counter.
  dbxout_type(u1, 0, 0);
  dbxout_type(u2, 0, 0);
  EXPECT_EQ(text(), "5=xu$$0:6=xs$$1:");
}

TEST_F(Stabs, TypeNamesTagsAndEnumerations) {
  begin();
  tree color = enumeration("color", {{"red", 0}, {"green", 1}});
  dbxout_symbol(type_decl(nullptr, color), 0);
  tree anon = enumeration(nullptr, {{"on", 1}, {"off", -1}});
  // With neither a typedef name nor a tag, the name of the entry is a single blank.
  dbxout_symbol(type_decl(nullptr, anon), 0);
  EXPECT_EQ(text(),
            ".stabs \"color:T3=ered:0,green:1,;\",128,0,0,0\n"
            ".stabs \" :T4=eon:1,off:-1,;\",128,0,0,0\n");

  // typedef struct pt { int x; } point; declared on line 9, then
  // described a second time: nothing more.
  tree pt = record(RECORD_TYPE, "pt", {field("x", integer_type_node)});
  tree point = type_decl("point", pt, 9);
  dbxout_symbol(point, 0);
  // Once its type has been described through this declaration, a second call must write nothing,
  // or a debugger would read two definitions.
  dbxout_symbol(point, 0);
  EXPECT_EQ(text(), ".stabs \"point:t5=s4x:1,0,32;;\",128,0,9,0\n");

  // A type described in another file: no entry, and only a cross-reference
  // even where a full definition is asked for.
  tree other = record(RECORD_TYPE, nullptr, {field("y", integer_type_node)});
  // The name of a type is here a declaration, not a bare identifier, since the suppress flag
  // belongs to the declaration.
  TYPE_NAME(other) = type_decl("other", other);
  TYPE_DECL_SUPPRESS_DEBUG(TYPE_NAME(other)) = 1;
  dbxout_symbol(TYPE_NAME(other), 0);
  EXPECT_EQ(text(), "");
  dbxout_type(other, 1, 0);
  EXPECT_EQ(text(), "6=xsother:");

  // A typedef of a pointer to a function returning a type of its own.
  tree fp = type_decl("handler", build_pointer_type(build_function_type(void_type_node, nullptr)), 2);
  dbxout_symbol(fp, 0);
  EXPECT_EQ(text(), ".stabs \"handler:t7=*8=f9=9\",128,0,2,0\n");
}

TEST_F(Stabs, KindsOfTypeDescriptions) {
  begin();
  tree arr = build_array_type(char_type_node, build_index_type(int_cst(9)));
  // An array without an index type gets the upper bound -1, while the one above, indexed 0 to 9,
  // gets 9.
  tree open_arr = build_array_type(integer_type_node, nullptr);
  tree cplx = build_complex_type(make_node(REAL_TYPE));
  // The part must be laid out before the complex type that contains it. The 8 in the expected text
  // is the size in bytes of one 64-bit part, not of the pair.
  TYPE_PRECISION(TREE_TYPE(cplx)) = 64;
  layout_type(TREE_TYPE(cplx));
  layout_type(cplx);
  // A complex integer is described as a structure with fields real and imag, at bits 0 and 32.
  tree icplx = build_complex_type(integer_type_node);
  tree u = record(UNION_TYPE, nullptr, {field("i", integer_type_node), field("c", char_type_node)});
  struct {
    tree type;
    const char *expected;
  } cases[] = {
      {arr, "3=ar1;0;9;2"},
      {open_arr, "4=ar1;0;-1;1"},
      {cplx, "5=r5;8;0;"},
      {icplx, "6=s8real:1,0,32;imag:1,32,32;;"},
      {u, "7=u4i:1,0,32;c:2,0,8;;"},
      {build_type_variant(integer_type_node, 1, 1), "1"},
      {error_mark_node, "1"},
  };
  // The order of the table matters, since each new type takes the next number. The last two cases
  // take none: a const volatile int is written as plain int, and so is the error type.
  for (auto &c : cases) {
    // The count of characters decides when an entry is split. dbxout_type() is called here without
    // a surrounding symbol, so the count is cleared by hand.
    current_sym_nchars = 0;
    dbxout_type(c.type, 0, 0);
    EXPECT_EQ(text(), c.expected);
  }
}

TEST_F(Stabs, BitFieldsAndLongFieldListsAreContinued) {
  begin();
  tree flag = field("flag", make_unsigned_type(3));
  // The field's own type has only 3 bits. The entry refers to this declared type, unsigned int,
  // and gives the width separately.
  DECL_BIT_FIELD_TYPE(flag) = unsigned_type_node;
  DECL_BIT_FIELD(flag) = 1;
  DECL_SIZE(flag) = int_cst(3);
  // Position and size are set by hand instead of by layout: bit 5 and 3 bits give ",5,3".
  DECL_FIELD_BITPOS(flag) = int_cst(5);
  tree t = make_node(RECORD_TYPE);
  TYPE_NAME(t) = id("bits");
  TYPE_FIELDS(t) = flag;
  TYPE_SIZE(t) = int_cst(32);
  dbxout_symbol(type_decl(nullptr, t), 0);
  // Read after the call, because describing the field is what gives unsigned int its number.
  int unsigned_number = TYPE_SYMTAB_ADDRESS(unsigned_type_node);
  EXPECT_EQ(text(), ".stabs \"bits:T3=s4flag:" + std::to_string(unsigned_number) + "=r1;0;-1;,5,3;;\",128,0,0,0\n");

  // The names are long enough to split the entry. It breaks between two fields, ends with a pair
  // of backslashes and its usual closing numbers, and goes on in a new entry that holds just the
  // remaining field.
  tree big = record(RECORD_TYPE, "big",
                    {field("field_number_one", integer_type_node),
                     field("field_number_two", integer_type_node),
                     field("field_number_thr", integer_type_node)});
  dbxout_symbol(type_decl(nullptr, big), 0);
  EXPECT_EQ(text(),
            ".stabs \"big:T5=s12field_number_one:1,0,32;field_number_two:1,32,32;\\\\\",128,0,0,0\n"
            ".stabs \"field_number_thr:1,64,32;;\",128,0,0,0\n");
}

TEST_F(Stabs, OctalConstantsOfWideEnumerators) {
  begin();
  tree t = enumeration("wide", {{"big", 0}});
  // Low word 0 and high word 0x80000000 make 2^63, which is 8^21, hence a 1 followed by 21 zeros
  // in octal.
  tree value = build_int_2_wide(0, static_cast<int>(0x80000000u));
  TREE_TYPE(value) = make_signed_type(64);
  TREE_VALUE(TYPE_VALUES(t)) = value;
  dbxout_symbol(type_decl(nullptr, t), 0);
  EXPECT_EQ(text(), ".stabs \"wide:T3=ebig:01000000000000000000000,;\",128,0,0,0\n");
}

TEST_F(Stabs, VariablesByWhereTheyLive) {
  begin();
  current_function_decl = function("main", integer_type_node);
  tree outer_fn = current_function_decl;
  auto local = [&](const char *name, rtx rtl) {
    tree v = variable(name, integer_type_node, rtl);
    // The context marks the variable as belonging to the function. A static one is then marked V,
    // while those at file scope get S.
    DECL_CONTEXT(v) = outer_fn;
    return v;
  };
  tree pub = variable("g", integer_type_node, mem(sym("g")));
  TREE_PUBLIC(pub) = 1;
  tree file_bss = variable("s", integer_type_node, mem(sym("s")));
  TREE_STATIC(file_bss) = 1;
  tree file_data = variable("d", integer_type_node, mem(sym("d")));
  // An initial value moves the entry from type 40 to 38, and the text-section flag below moves it
  // to 36.
  DECL_INITIAL(file_data) = int_cst(1);
  tree in_text = variable("x", integer_type_node, mem(sym("x")));
  DECL_INITIAL(in_text) = int_cst(1);
  DECL_IN_TEXT_SECTION(in_text) = 1;
  tree fn_static = local("k", mem(sym("k.1")));
  tree ptr_cplx = build_complex_type(integer_type_node);
  // A value held in two separate registers needs two entries, named z$real and z$imag.
  tree cplx = variable("z", ptr_cplx, gen_rtx(CONCAT, CSImode, reg(0), reg(2)));
  // Word 1 of a value starting in register 0 is register 1, which is written as 2.
  tree subreg = local("w", gen_rtx(SUBREG, SImode, reg(0), 1));

  // Entries use the debugger's register numbers, not the compiler's: 4 is written as 6, 2 as 1 and
  // 1 as 2, while 0 and 3 stay the same. A variable whose address is held in a register or a stack
  // slot is described as a pointer to its type, =*1, located there. A pseudo register, a constant
  // or missing RTL gives no entry.
  struct {
    tree decl;
    const char *expected;
  } cases[] = {
      {pub, ".stabs \"g:G1\",32,0,7,0\n"},
      {file_bss, ".stabs \"s:S1\",40,0,7,s\n"},
      {file_data, ".stabs \"d:S1\",38,0,7,d\n"},
      {in_text, ".stabs \"x:S1\",36,0,7,x\n"},
      {fn_static, ".stabs \"k:V1\",40,0,7,k.1\n"},
      {local("r", reg(4)), ".stabs \"r:r1\",64,0,7,6\n"},
      {local("pseudo", reg(FIRST_PSEUDO_REGISTER + 3)), ""},
      {local("f", frame(-4)), ".stabs \"f:1\",128,0,7,-4\n"},
      {local("b", mem(reg(FRAME_POINTER_REGNUM))), ".stabs \"b:1\",128,0,7,0\n"},
      {local("ind", mem(reg(3))), ".stabs \"ind:r3=*1\",64,0,7,3\n"},
      {local("ind2", mem(frame(8))), ".stabs \"ind2:4=*1\",128,0,7,8\n"},
      {local("slot", mem(gen_rtx(CONST, SImode, sym("slot.2")))),
       ".stabs \"slot:V1\",40,0,7,slot.2\n"},
      {local("zero", const0_rtx), ""},
      {cplx, ".stabs \"z$real:r1\",64,0,7,0\n.stabs \"z$imag:r1\",64,0,7,1\n"},
      {subreg, ".stabs \"w:r1\",64,0,7,2\n"},
      {variable("ext", integer_type_node, nullptr), ""},
  };
  // The cases share one sequence of type numbers: "ind" takes 3 for its pointer type and "ind2"
  // takes 4.
  for (auto &c : cases) {
    dbxout_symbol(c.decl, 0);
    EXPECT_EQ(text(), c.expected) << IDENTIFIER_POINTER(DECL_NAME(c.decl));
  }
}

TEST_F(Stabs, FileStaticConstants) {
  begin();
  auto constant = [](const char *name, tree type, tree init) {
    tree v = variable(name, type, mem(sym(name)));
    // Static, read-only and not public is the combination that turns an integer into a c= entry,
    // which carries the value and no address.
    TREE_STATIC(v) = TREE_READONLY(v) = 1;
    DECL_INITIAL(v) = init;
    return v;
  };
  dbxout_symbol(constant("five", integer_type_node, int_cst(5)), 0);
  EXPECT_EQ(text(), ".stabs \"five:c=i5\",0x80,0,0,0\n");
  tree real = testing::make_real_type(64);
  dbxout_symbol(constant("half", real, build_real_from_int_cst(real, int_cst(1))), 0);
  // A real constant under the same conditions writes nothing at all.
  EXPECT_EQ(text(), "");
  tree pub = constant("seen", integer_type_node, int_cst(5));
  // A public constant is described as an ordinary global, with its line and without its value.
  TREE_PUBLIC(pub) = 1;
  dbxout_symbol(pub, 0);
  EXPECT_EQ(text(), ".stabs \"seen:G1\",32,0,7,0\n");
}

TEST_F(Stabs, FunctionsParametersAndBlocks) {
  begin();
  tree f = function("f", integer_type_node);
  current_function_decl = f;
  // The five parameters cover the ways of passing. a stays on the stack. b arrives at offset 12
  // and lives in register 3. c stays in its register. d arrives as an address in a register. e is
  // copied from offset 16 to -8.
  tree a = parm("a", integer_type_node, frame(8), frame(8));
  tree b = parm("b", integer_type_node, frame(12), reg(3));
  tree c = parm("c", char_type_node, reg(0), reg(0));
  tree d = parm("d", integer_type_node, reg(1), mem(reg(1)));
  tree e = parm("e", integer_type_node, frame(16), frame(-8));
  DECL_ARGUMENTS(f) = chainon(chainon(chainon(chainon(a, b), c), d), e);
  // This call describes where the parameters arrive. The second homes of b and e follow in
  // dbxout_function(), after the variables of the outermost block.
  dbxout_begin_function(f);
  EXPECT_EQ(text(),
            ".stabs \"f:F1\",36,0,3,f\n"
            ".stabs \"a:p1\",160,0,3,8\n"
            ".stabs \"b:p1\",160,0,3,12\n"
            ".stabs \"c:P2\",64,0,3,0\n"
            ".stabs \"d:a1\",64,0,3,2\n"
            ".stabs \"e:p1\",160,0,3,16\n");

  tree x = variable("x", integer_type_node, frame(-4));
  tree y = variable("y", integer_type_node, reg(5));
  tree z = variable("z", integer_type_node, reg(4));
  tree unused = block({variable("gone", integer_type_node, reg(0))});
  TREE_USED(unused) = 0;
  // The outermost block gets no begin and end entries. The block of y is numbered 2 and that of z
  // is 3, and a block's variables are written before its own begin entry.
  DECL_INITIAL(f) = block({x}, {block({y}, {block({z})}), unused});
  dbxout_function(f);
  EXPECT_EQ(text(),
            ".stabs \"x:1\",128,0,7,-4\n"
            ".stabs \"b:r1\",64,0,3,3\n"
            ".stabs \"e:1\",128,0,3,-8\n"
            ".stabs \"y:r1\",64,0,7,7\n"
            ".stabn 192,0,0,.LBB2-f\n"
            ".stabs \"z:r1\",64,0,7,6\n"
            ".stabn 192,0,0,.LBB3-f\n"
            ".stabn 224,0,0,.LBE3-f\n"
            ".stabn 224,0,0,.LBE2-f\n");

  // Terse: the outermost variables only, and the block numbers advance.
  debug_info_level = DINFO_LEVEL_TERSE;
  DECL_ARGUMENTS(f) = nullptr;
  // The blocks of y and z write nothing here but still use up 4 and 5, so the handler block below
  // becomes 6.
  dbxout_function(f);
  EXPECT_EQ(text(), ".stabs \"x:1\",128,0,7,-4\n");
  debug_info_level = DINFO_LEVEL_NORMAL;
  tree handler = block({variable("ex", integer_type_node, frame(-12))});
  // The flag adds an entry named after the block's variable, marked C and pointing at the label
  // where the block begins.
  BLOCK_HANDLER_BLOCK(handler) = 1;
  DECL_INITIAL(f) = block({}, {handler});
  dbxout_function(f);
  EXPECT_EQ(text(),
            ".stabs \"ex:1\",128,0,7,-12\n"
            ".stabs \"ex:C1\",84,0,0,.LBB6\n"
            ".stabn 192,0,0,.LBB6-f\n"
            ".stabn 224,0,0,.LBE6-f\n");
}

TEST_F(Stabs, PlainStabsAndStaticAndNestedFunctions) {
  begin(0);
  tree f = function("f", void_type_node, false);
  current_function_decl = f;
  // The same kind of parameter was marked a with extensions. Without them it is marked P, and the
  // line numbers become 0.
  DECL_ARGUMENTS(f) = parm("d", integer_type_node, reg(1), mem(reg(1)));
  tree r = DECL_RESULT(f);
  DECL_NAME(r) = id("res");
  DECL_RTL(r) = reg(0);
  TREE_TYPE(r) = integer_type_node;
  dbxout_begin_function(f);
  EXPECT_EQ(text(),
            ".stabs \"f:f3=3\",36,0,0,f\n"
            ".stabs \"d:P1\",64,0,0,2\n"
            ".stabs \"res:r1\",64,0,0,0\n");

  tree inner = function("inner.3", integer_type_node, false);
  DECL_NAME(inner) = id("inner");
  DECL_CONTEXT(inner) = f;
  // While the outer function is the current one, the nested function is passed over. Its entry is
  // written when it is itself current, and then ends with its assembler name and the name of the
  // function around it.
  dbxout_symbol(inner, 0);  // nested in the function being compiled
  EXPECT_EQ(text(), "");
  current_function_decl = inner;
  dbxout_symbol(inner, 0);
  EXPECT_EQ(text(), ".stabs \"inner.3:f1,inner.3,f\",36,0,0,inner.3\n");
}

TEST_F(Stabs, SourceLinesAndFileChanges) {
  begin();
  current_function_decl = function("f", integer_type_node);
  // The file is the one given to dbxout_init(), so no file entry comes before the line.
  dbxout_source_line(out, "t.c", 3);
  dbxout_source_line(out, "inc.h", 1);
  dbxout_source_line(out, "inc.h", 2);
  // Line addresses are offsets from the current function, so the last entry subtracts g, while the
  // label counter runs on from the first function.
  current_function_decl = function("g", integer_type_node);
  dbxout_source_line(out, "t.c", 9);
  EXPECT_EQ(text(),
            ".stabn 68,0,3,.LM1-f\n.LM1:\n"
            ".stabs \"inc.h\",132,0,0,.Ltext1\n.Ltext1:\n"
            ".stabn 68,0,1,.LM2-f\n.LM2:\n"
            ".stabn 68,0,2,.LM3-f\n.LM3:\n"
            ".stabs \"t.c\",132,0,0,.Ltext2\n.Ltext2:\n"
            ".stabn 68,0,9,.LM4-g\n.LM4:\n");
}

// The entries of a small file, around hand-written code, assembled by
// kettrim and read back by vindle as C declarations.
TEST_F(Stabs, AssembledEntriesReadBackAsDeclarations) {
  const char *bin = std::getenv("ORV_BIN");
  std::string kettrim = bin ? std::string(bin) + "/kettrim" : "";
  std::string vindle = bin ? std::string(bin) + "/vindle" : "";
  // Both tools must exist and be executable, since one reads what the other writes. Otherwise the
  // test is skipped, not failed.
  if (!bin || access(kettrim.c_str(), X_OK) || access(vindle.c_str(), X_OK))
    GTEST_SKIP() << "kettrim or vindle not built";

  // begin() would throw away the opening text, which the assembler needs here because later
  // entries refer to its types and labels.
  dbxout_init(out, "t.c", getdecls());
  tree node = make_node(RECORD_TYPE);
  TYPE_NAME(node) = id("node");
  tree laid = record(RECORD_TYPE, nullptr,
                     {field("next", build_pointer_type(node)), field("v", integer_type_node)});
  TYPE_FIELDS(node) = TYPE_FIELDS(laid);
  TYPE_SIZE(node) = TYPE_SIZE(laid);
  dbxout_symbol(type_decl(nullptr, node), 0);
  dbxout_symbol(type_decl(nullptr, enumeration("color", {{"red", 0}, {"green", 1}})), 0);

  tree f = function("f", integer_type_node);
  current_function_decl = f;
  DECL_ARGUMENTS(f) = parm("a", integer_type_node, frame(8), frame(8));
  text_section();
  dbxout_begin_function(f);
  std::fputs(".globl f\nf:\n", out);
  dbxout_source_line(out, "t.c", 3);
  // The hand-written code supplies .LBB2 and .LBE2, the labels that the entries of the inner block
  // refer to. The line entry was written directly after f:, which makes its address 0.
  std::fputs("\tpushl %ebp\n\tmovl %esp,%ebp\n.LBB2:\n\tnop\n.LBE2:\n\tleave\n\tret\n", out);
  // The variable sits in an inner block because only inner blocks get begin and end entries.
  DECL_INITIAL(f) = block({}, {block({variable("x", integer_type_node, frame(-4))})});
  dbxout_function(f);
  // Cleared so that g is described at file scope.
  current_function_decl = nullptr;

  data_section();
  // Two words of data match the 8-byte structure that g is declared with.
  std::fputs(".globl g\ng:\n\t.long 0\n\t.long 0\n", out);
  tree g = variable("g", node, mem(sym("g")));
  TREE_PUBLIC(g) = 1;
  dbxout_symbol(g, 0);
  // Must come before the text is taken: it writes the end-of-file entry and the .Letext label
  // which that entry names.
  dbxout_finish(out, "t.c");

  std::string dir = ::testing::TempDir() + "stabsout_XXXXXX";
  // mkdtemp() replaces the X characters in the string's own buffer, so dir holds the real path
  // afterwards.
  ASSERT_TRUE(mkdtemp(dir.data()));
  std::string source = dir + "/t.s", object = dir + "/t.o", listing = dir + "/t.txt";
  FILE *f_out = std::fopen(source.c_str(), "w");
  ASSERT_TRUE(f_out);
  std::string assembly = text();
  std::fputs(assembly.c_str(), f_out);
  std::fclose(f_out);
  ASSERT_EQ(std::system((kettrim + " -o " + object + " " + source).c_str()), 0) << assembly;
  ASSERT_EQ(std::system((vindle + " --debugging " + object + " > " + listing).c_str()), 0);
  FILE *in = std::fopen(listing.c_str(), "r");
  ASSERT_TRUE(in);
  std::string printed;
  for (int c; (c = std::fgetc(in)) != EOF;) printed += static_cast<char>(c);
  std::fclose(in);
  // The lines are matched as fragments because the tool's comments contain type numbers that the
  // test doesn't fix. The offset -4 of x is printed as the 32-bit value 0xfffffffc.
  for (const char *line : {
           "typedef int32 int;\n",
           "typedef int8 char;\n",
           "struct node { /* size 8",
           " */ *next; /* bitsize 32, bitpos 0 */\n",
           "  int v; /* bitsize 32, bitpos 32 */\n",
           "enum color { red, green };\n",
           "int f (int a /* 0x8 */)\n",
           "t.c line 3 addr 0x0 */\n",
           "    int x /* 0xfffffffc */;\n",
           " */ g /* 0x0 */;\n",
       })
    EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
  for (const std::string &path : {source, object, listing}) std::remove(path.c_str());
  // The directory can be removed only once the three files are gone.
  rmdir(dir.c_str());
}

// The assembler name is also read for the argument types: what follows the class name in get__C1Ai
// is the "i" that the method's entry shows.
tree method(const char *name, const char *mangled, tree type, tree context) {
  tree d = build_decl(FUNCTION_DECL, id(name), type);
  DECL_ASSEMBLER_NAME(d) = id(mangled);
  DECL_CONTEXT(d) = context;
  return d;
}

// class A { void *_vptr; int p (private); int q (protected); public: int r;
// static int s; int get(int) const; static int make(int); virtual int vf(); };
// class B : public A { int b; };
TEST_F(Stabs, ClassesWithVisibilityStaticMembersMethodsAndBases) {
  begin();
  tree a = make_node(RECORD_TYPE);
  TYPE_NAME(a) = type_decl("A", a);
  // Places a 32-bit member by hand, as the class isn't passed to layout_type().
  auto at = [](tree f, int bitpos) {
    DECL_FIELD_BITPOS(f) = int_cst(bitpos);
    DECL_SIZE(f) = int_cst(32);
    return f;
  };
  tree vptr = at(field("_vptr$A", build_pointer_type(integer_type_node)), 0);
  // A virtual field is written as $vf, the number of its class and its type, so its source name
  // doesn't appear.
  DECL_VIRTUAL_P(vptr) = 1;
  DECL_ASSEMBLER_NAME(vptr) = id("$vf");
  DECL_FIELD_CONTEXT(vptr) = a;
  tree p = at(field("p", integer_type_node), 32);
  TREE_PRIVATE(p) = 1;
  tree q = at(field("q", integer_type_node), 64);
  TREE_PROTECTED(q) = 1;
  tree r = at(field("r", integer_type_node), 96);
  // A static member is a variable in the field list. Its entry gives the assembler name _A$s where
  // other members have a position.
  tree st = build_decl(VAR_DECL, id("s"), integer_type_node);
  TREE_STATIC(st) = 1;
  DECL_ASSEMBLER_NAME(st) = id("_A$s");
  TYPE_FIELDS(a) = chainon(chainon(chainon(chainon(vptr, p), q), r), st);
  TYPE_SIZE(a) = int_cst(128);
  // For a class this slot holds the field with the table pointer, and it produces the closing ~%3,
  // where 3 is the class that field belongs to.
  TYPE_MIN_VALUE(a) = vptr;

  // A this pointer to a const class is what turns the method's letter from A into B.
  tree const_this = build_pointer_type(build_type_variant(a, 1, 0));
  tree get_type = make_node(METHOD_TYPE);
  TREE_TYPE(get_type) = integer_type_node;
  TYPE_METHOD_BASETYPE(get_type) = a;
  TYPE_ARG_TYPES(get_type) = tree_cons(nullptr, const_this, tree_cons(nullptr, integer_type_node, nullptr));
  tree get = method("get", "get__C1Ai", get_type, a);
  // A plain function type, not a method type, marks a static member function, written with "?".
  tree make = method("make", "make__1Ai", build_function_type(integer_type_node, nullptr), a);
  tree vf_type = make_node(METHOD_TYPE);
  TREE_TYPE(vf_type) = integer_type_node;
  TYPE_METHOD_BASETYPE(vf_type) = a;
  TYPE_ARG_TYPES(vf_type) = tree_cons(nullptr, build_pointer_type(a), nullptr);
  tree vf = method("vf", "vf__1A", vf_type, a);
  // An index makes the method virtual: the entry then has *1, the index, followed by 3, the class.
  DECL_VINDEX(vf) = int_cst(1);
  // For a class this slot heads the list of methods, which are written after the fields.
  TYPE_MAX_VALUE(a) = chainon(chainon(get, make), vf);

  tree b = make_node(RECORD_TYPE);
  TYPE_NAME(b) = id("B");
  tree base = make_tree_vec(5);
  tree bases = make_tree_vec(1);
  tree child = make_tree_vec(5);
  TREE_TYPE(child) = a;
  // In a base's vector, element 1 is the offset and element 4 of the derived type's vector lists
  // the bases. Here !1 counts one base, and 020,3 reads as not virtual, public, offset 0 and type
  // 3.
  TREE_VEC_ELT(child, 1) = int_cst(0);
  TREE_PUBLIC(child) = 1;
  TREE_VEC_ELT(bases, 0) = child;
  TREE_VEC_ELT(base, 4) = bases;
  TYPE_BINFO(b) = base;
  TYPE_FIELDS(b) = at(field("b", integer_type_node), 128);
  TYPE_SIZE(b) = int_cst(160);

  current_sym_nchars = 0;
  dbxout_type(a, 1, 0);
  EXPECT_EQ(text(),
            "3=s16$vf3:4=*1,0;p:/01,32,32;q:/11,64,32;\\\\\",128,0,0,0\n"
            ".stabs \"r:1,96,32;s:/21:_A$s;get::5=##1;:i;2B.;\\\\\",128,0,0,0\n"
            ".stabs \"make::6=f1:i;2A?;vf::7=##1;:;2A*1;3;;;~%3;");
  EXPECT_TRUE(have_used_extensions);

  current_sym_nchars = 0;
  dbxout_type(b, 1, 0);
  EXPECT_EQ(text(), "8=s20!1,020,3;b:1,128,32;;");
}

TEST_F(Stabs, BaseClassesWithoutExtensionsAreFields) {
  // Extensions are off, so the base appears as a field named after its class.
  begin(0);
  tree a = record(RECORD_TYPE, "A", {field("x", integer_type_node)});
  tree b = make_node(RECORD_TYPE);
  TYPE_NAME(b) = id("B");
  tree base = make_tree_vec(5), bases = make_tree_vec(1), child = make_tree_vec(5);
  TREE_TYPE(child) = a;
  // The offset is in bytes, and the entry gives it in bits: 4 becomes 32.
  TREE_VEC_ELT(child, 1) = int_cst(4);
  TREE_VEC_ELT(bases, 0) = child;
  TREE_VEC_ELT(base, 4) = bases;
  TYPE_BINFO(b) = base;
  TYPE_SIZE(b) = int_cst(64);
  tree ref = build_reference_type(integer_type_node);
  dbxout_type(b, 1, 0);
  // A reference is written as a pointer when extensions are off.
  dbxout_type(ref, 0, 0);
  EXPECT_EQ(text(), "3=s8A:4=s4x:1,0,32;;,32,32;;5=*1");
  EXPECT_FALSE(have_used_extensions);
}

TEST_F(Stabs, TypeNumbersKeepTheirStatePastTheFirstHundred) {
  begin();
  std::vector<tree> types;
  tree t = integer_type_node;
  // Each pointer points to the one before, so types[0] is nearest to int and types[249] is the
  // outermost.
  for (int i = 0; i < 250; i++) types.push_back(t = build_pointer_type(t));
  dbxout_type(t, 0, 0);
  std::string s = text();
  EXPECT_EQ(s.substr(0, 9), "3=*4=*5=*");
  EXPECT_EQ(s.substr(s.size() - 7), "*252=*1");
  // The outermost pointer is numbered first; once defined, every type is
  // referred to by its number alone.
  for (int i : {0, 97, 98, 99, 100, 197, 249}) {
    // Numbers run from the outside in: index 249 has 3 and index 0 has 252, which is 252 - i. A
    // longer text would mean that a type's defined state had been lost.
    dbxout_type(types[i], 0, 0);
    EXPECT_EQ(text(), std::to_string(252 - i));
  }
}

TEST_F(Stabs, ParameterGivenToDbxoutSymbolIsAnInternalError) {
  begin();
  tree p = parm("p", integer_type_node, reg(0), reg(0));
  // Parameters are described through dbxout_begin_function() instead. The empty pattern accepts
  // any message from the dying process.
  EXPECT_DEATH(dbxout_symbol(p, 0), "");
}

}  // namespace
}  // namespace compiler
