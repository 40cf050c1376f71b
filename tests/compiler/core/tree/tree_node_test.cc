// Tree codes, nodes, identifiers, constants and their predicates, lists
// and the expression utilities.
#include <gtest/gtest.h>

#include <cstring>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "tests/compiler/core/tree/tree_env.h"

namespace compiler {
namespace {

using testing::int_cst;
using testing::int_value;
using testing::trees;

// Samples the code tables at intervals. A code inserted or removed in the middle shifts the
// numbers of all later ones, so at least the samples behind it fail.
TEST(TreeCodes, NumbersNamesClassesAndLengths) {
  trees();
  struct Case {
    tree_code code;
    int number;
    const char *name;
    char kind;
    int length;
  };
  const Case cases[] = {
      {ERROR_MARK, 0, "error_mark", 'x', 0},       {TREE_VEC, 4, "tree_vec", 'x', 2},
      {BLOCK, 5, "block", 'b', 0},                 {VOID_TYPE, 6, "void_type", 't', 0},
      {LANG_TYPE, 24, "lang_type", 't', 0},        {REAL_CST, 26, "real_cst", 'c', 3},
      {FIELD_DECL, 36, "field_decl", 'd', 0},      {BIT_FIELD_REF, 38, "bit_field_ref", 'r', 3},
      {METHOD_CALL_EXPR, 51, "method_call_expr", 'e', 4},
      {PLACEHOLDER_EXPR, 54, "placeholder_expr", 'x', 0},
      {EXACT_DIV_EXPR, 68, "exact_div_expr", '2', 2}, {EXPON_EXPR, 74, "expon_expr", '2', 2},
      {FFS_EXPR, 79, "ffs_expr", '1', 1},          {BIT_NOT_EXPR, 88, "bit_not_expr", '1', 1},
      {TRUTH_NOT_EXPR, 94, "truth_not_expr", 'e', 1}, {NE_EXPR, 100, "ne_expr", '<', 2},
      {SET_LE_EXPR, 102, "set_le_expr", '<', 2},   {CONVERT_EXPR, 105, "convert_expr", '1', 1},
      {NON_LVALUE_EXPR, 107, "non_lvalue_expr", '1', 1}, {SAVE_EXPR, 108, "save_expr", 'e', 3},
      {COMPLEX_EXPR, 113, "complex_expr", '2', 2}, {POSTINCREMENT_EXPR, 120, "postincrement_expr", 'e', 2},
      {LOOP_EXPR, 125, "loop_expr", 's', 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(static_cast<int>(c.code), c.number) << c.name;
    EXPECT_STREQ(tree_code_name[c.code], c.name);
    EXPECT_EQ(TREE_CODE_CLASS(c.code), c.kind) << c.name;
    EXPECT_EQ(tree_code_length[c.code], c.length) << c.name;
  }
  // Checks the standard table and not the live tree_code_length: the size of an identifier is
  // unknown until set_identifier_size is called, which start() has already done for the live
  // table.
  EXPECT_EQ(standard_tree_code_length[IDENTIFIER_NODE], -1);
}

// Covers the fields make_node fills in by itself. Declarations pick up the current line and file
// from globals, so both are set before the first node is made.
TEST(TreeNodes, MakeNodeDefaultsByClass) {
  const auto &t = trees();
  lineno = 42;
  input_filename = "x.c";
  tree d = make_node(VAR_DECL);
  EXPECT_EQ(DECL_ALIGN(d), 1);
  EXPECT_EQ(DECL_SOURCE_LINE(d), 42);
  EXPECT_STREQ(DECL_SOURCE_FILE(d), "x.c");
  EXPECT_TRUE(TREE_PERMANENT(d));
  tree f = make_node(FUNCTION_DECL);
  EXPECT_EQ(DECL_ALIGN(f), 0);
  // Holds only while no other declaration is made between the two, since uids are handed out in
  // sequence.
  EXPECT_EQ(DECL_UID(f), DECL_UID(d) + 1);
  // Without a current file, a declaration is attributed to "<built-in>" instead of holding a null
  // name.
  input_filename = nullptr;
  EXPECT_STREQ(DECL_SOURCE_FILE(make_node(LABEL_DECL)), "<built-in>");

  tree ty = make_node(RECORD_TYPE);
  EXPECT_EQ(TYPE_MAIN_VARIANT(ty), ty);
  EXPECT_EQ(TYPE_ALIGN(ty), 1u);
  EXPECT_EQ(TYPE_OBSTACK(ty), &permanent_obstack);

  tree s = make_node(RETURN_EXPR);
  // make_node marks a statement as having side effects and gives it type void, with no help from
  // build.
  EXPECT_TRUE(TREE_SIDE_EFFECTS(s));
  EXPECT_EQ(TREE_TYPE(s), void_type_node);
  EXPECT_TRUE(TREE_CONSTANT(int_cst(3, t.int_type)));

  // copy_node gives a new uid and takes the current obstack.
  temporary_allocation();
  // The original is permanent and the copy is made under temporary allocation, so the obstack and
  // the permanent flag show that they come from the current state and are not copied along.
  tree copy = copy_node(ty);
  EXPECT_NE(TYPE_UID(copy), TYPE_UID(ty));
  EXPECT_EQ(TYPE_OBSTACK(copy), current_obstack);
  EXPECT_FALSE(TREE_PERMANENT(copy));
  EXPECT_EQ(TREE_CHAIN(copy), nullptr);
  // A vector's size varies with its element count. Reading back the last of three elements shows
  // that copy_node took the whole vector and not just the fixed part.
  tree vec = make_tree_vec(3);
  TREE_VEC_ELT(vec, 2) = ty;
  EXPECT_EQ(TREE_VEC_ELT(copy_node(vec), 2), ty);
  // The allocation state is shared by the process; left temporary, it would change where later
  // tests get their nodes.
  permanent_allocation(1);
}

// A parameter made while a nested function is compiled goes to the enclosing function's
// maybe-permanent obstack. The test sets up by hand what that needs: a current function whose
// context is the outer one, and a suspended entry for the outer one on the chain.
TEST(TreeNodes, ParametersOfNestedFunctionsLiveWithTheEnclosingFunction) {
  const auto &t = trees();
  tree outer = build_decl(FUNCTION_DECL, get_identifier("outer_fn"), nullptr);
  tree inner = build_decl(FUNCTION_DECL, get_identifier("inner_fn"), nullptr);
  DECL_CONTEXT(inner) = outer;
  // The enclosing function is suspended while the nested one is compiled.
  saved_function_context enclosing{};
  // Ties this saved entry to the context of inner, so that the right suspended function can be
  // found on the chain.
  enclosing.state.decl = outer;
  enclosing.tree_state.function_maybepermanent_obstack = &testing::enclosing_maybepermanent;
  outer_function_chain = &enclosing;
  temporary_allocation();
  current_function_decl = inner;
  tree p = make_node(PARM_DECL);
  // A variable made in the same state goes elsewhere, which shows that the rule is about
  // parameters and not about nested functions as such.
  tree v = make_node(VAR_DECL);
  EXPECT_TRUE(obstack_lib::_obstack_allocated_p(&testing::enclosing_maybepermanent, p));
  EXPECT_FALSE(obstack_lib::_obstack_allocated_p(&testing::enclosing_maybepermanent, v));
  current_function_decl = outer;  // not nested: the saveable obstack
  EXPECT_FALSE(obstack_lib::_obstack_allocated_p(&testing::enclosing_maybepermanent, make_node(PARM_DECL)));
  current_function_decl = nullptr;
  // The chain points at a local object of this test, so it must be cleared before the function
  // returns.
  outer_function_chain = nullptr;
  permanent_allocation(1);
  (void)t;
}

// The hash starts as length * 613 plus the first character, then takes in characters 1, 3, 5 and
// so on. For "abc" that is 3 * 613 + 97 = 1936, then 1936 * 613 + 98 = 1186866, which modulo 1009
// is bucket 282. "abd" has the same hash because its third character is not used, so the two are
// told apart by their text.
TEST(Identifiers, UniqueAndHashedOnEveryOtherCharacter) {
  trees();
  EXPECT_EQ(get_identifier("abc"), get_identifier("abc"));
  EXPECT_EQ(IDENTIFIER_LENGTH(get_identifier("abc")), 3);
  EXPECT_NE(get_identifier("abc"), get_identifier("abd"));
  tree empty = get_identifier("");
  EXPECT_EQ(empty, get_identifier(""));
  // The empty name is the newest entry of its bucket at this point; making another identifier that
  // lands in bucket 0 before this line would break the check.
  EXPECT_EQ(hash_table[0], empty);  // hash 0, bucket 0, newest first
  tree abc = get_identifier("abc");
  bool in_bucket = false;
  for (tree id = hash_table[282]; id; id = TREE_CHAIN(id)) in_bucket |= id == abc;
  EXPECT_TRUE(in_bucket);
  // Bytes with the high bit set count as negative.
  const char high[] = {'a', static_cast<char>(0xe9), 0};
  unsigned h = 2 * 613u + 'a';
  // The byte 0xe9 is -23 as a signed char. The bucket is then 749; counted as 233 it would be
  // 1005, so the search below would look in the wrong chain.
  h = h * 613u + static_cast<unsigned>(-23);
  tree hid = get_identifier(high);
  bool found = false;
  for (tree id = hash_table[(h & 0x3fffffff) % 1009]; id; id = TREE_CHAIN(id)) found |= id == hid;
  EXPECT_TRUE(found);
}

// All three long names share their first four characters, "pref", but a clash is reported only
// once start_identifier_warnings has been called.
TEST(Identifiers, ClashWarningOnlyAfterWarningsStart) {
  trees();
  warn_id_clash = 1;
  id_clash_len = 4;
  testing::clear_messages();
  get_identifier("prefixone");
  get_identifier("prefixtwo");  // before start_identifier_warnings: silent
  EXPECT_TRUE(testing::messages().empty());
  start_identifier_warnings();
  // This name clashes with both earlier ones and still yields one message.
  get_identifier("prefixthree");
  ASSERT_EQ(testing::messages().size(), 1u);
  EXPECT_NE(testing::messages()[0].find("identical in first 4 characters"), std::string::npos);
  testing::clear_messages();
  get_identifier("pre");  // shorter than the clash length
  EXPECT_TRUE(testing::messages().empty());
  // Both flags are globals; left set, they would make later tests with similar names produce
  // messages.
  warn_id_clash = 0;
  do_identifier_warnings = 0;
}

// The integer predicates look at both words of a constant and at its type, so the cases are chosen
// around word size, width and sign.
TEST(Constants, Predicates) {
  const auto &t = trees();
  EXPECT_TRUE(integer_zerop(int_cst(0, t.int_type)));
  EXPECT_TRUE(integer_onep(int_cst(1, t.int_type)));
  EXPECT_FALSE(integer_pow2p(int_cst(0, t.int_type)));
  // The single set bit lies in the high word, which a test of the low word alone would miss.
  EXPECT_TRUE(integer_pow2p(int_cst(1ll << 32, t.long_long)));
  EXPECT_TRUE(integer_pow2p(int_cst(64, t.int_type)));
  EXPECT_FALSE(integer_pow2p(int_cst(6, t.int_type)));
  // For an unsigned type narrower than a word, all ones means all bits of its precision: 255 for 8
  // bits, but 0xffff is just half of 32.
  EXPECT_TRUE(integer_all_onesp(int_cst(255, t.unsigned_char)));
  EXPECT_TRUE(integer_all_onesp(int_cst(0xffffffff, t.unsigned_int)));
  EXPECT_FALSE(integer_all_onesp(int_cst(0xffff, t.unsigned_int)));
  EXPECT_TRUE(integer_all_onesp(int_cst(-1, t.long_long_unsigned)));
  // Low word 0xff with high word 0 is 255, not -1. A signed type needs the sign-extended form with
  // ones in both words, so this is not all ones although its low eight bits are.
  tree minus_one_char = build_int_2_wide(0xff, 0);
  TREE_TYPE(minus_one_char) = t.signed_char;
  EXPECT_FALSE(integer_all_onesp(minus_one_char));
  EXPECT_TRUE(integer_all_onesp(int_cst(-1, t.signed_char)));

  // Wrappers are seen through only while the mode stays.
  tree zero = int_cst(0, t.int_type);
  // The conversion from int to signed char changes the mode and hides the zero; int to unsigned
  // int keeps the mode and does not. really_constant_p looks through both kinds.
  EXPECT_FALSE(integer_zerop(build1(NOP_EXPR, t.signed_char, zero)));
  EXPECT_TRUE(integer_zerop(build1(NOP_EXPR, t.unsigned_int, zero)));
  EXPECT_TRUE(really_constant_p(build1(NOP_EXPR, t.signed_char, zero)));

  tree half = build_real(t.double_type, ereal_atof("0.5", DFmode));
  EXPECT_FALSE(real_zerop(half));
  EXPECT_TRUE(real_onep(build_real(t.double_type, dconst1)));
  EXPECT_TRUE(real_twop(build_real(t.double_type, dconst2)));
  // Negative zero counts as zero.
  EXPECT_TRUE(real_zerop(build_real(t.double_type, ereal_negate(dconst0))));
  tree c = build_complex(int_cst(1, t.int_type), int_cst(0, t.int_type));
  // A complex constant is one when its real part is one and its imaginary part is zero.
  EXPECT_TRUE(integer_onep(c));
  EXPECT_EQ(TREE_CODE(TREE_TYPE(c)), COMPLEX_TYPE);
}

TEST(Constants, RealFromIntegerAndStrings) {
  const auto &t = trees();
  tree r = build_real_from_int_cst(t.double_type, int_cst(-3, t.int_type));
  EXPECT_EQ(ereal_cmp(TREE_REAL_CST(r), ereal_atof("-3", DFmode)), 0);
  // The type decides how the words are read: the same low word in a signed int would be -1, here
  // it must become 4294967295.
  tree big = build_real_from_int_cst(t.double_type, int_cst(0xffffffff, t.unsigned_int));
  EXPECT_EQ(ereal_cmp(TREE_REAL_CST(big), ereal_atof("4294967295", DFmode)), 0);
  // Three bytes are taken from the longer text and a terminator is added, without which the string
  // comparison below would run on. The type stays null for the caller to set.
  tree s = build_string(3, "abcdef");
  EXPECT_EQ(TREE_STRING_LENGTH(s), 3);
  EXPECT_STREQ(TREE_STRING_POINTER(s), "abc");
  EXPECT_EQ(TREE_TYPE(s), nullptr);
}

// chainon and nreverse relink the nodes they are given, so the order of these checks matters: the
// list a, b must be intact until nreverse turns it round.
TEST(Lists, ChainsAndMembers) {
  trees();
  tree a = build_tree_list(nullptr, get_identifier("a"));
  tree b = build_tree_list(get_identifier("p"), get_identifier("b"));
  EXPECT_EQ(chainon(nullptr, b), b);
  EXPECT_EQ(chainon(a, nullptr), a);
  EXPECT_EQ(chainon(a, b), a);
  EXPECT_EQ(list_length(a), 2);
  EXPECT_EQ(tree_last(a), b);
  EXPECT_EQ(value_member(get_identifier("b"), a), b);
  EXPECT_EQ(purpose_member(get_identifier("p"), a), b);
  EXPECT_TRUE(chain_member(b, a));
  EXPECT_TRUE(chain_member_value(get_identifier("a"), a));
  // listify builds new list nodes whose values are the old nodes, leaving the chain from a to b as
  // it was.
  tree l = listify(a);
  EXPECT_EQ(TREE_VALUE(l), a);
  EXPECT_EQ(TREE_VALUE(TREE_CHAIN(l)), b);
  EXPECT_EQ(nreverse(a), b);
  // After the reversal a is the last node, so its link has to be null or the list would loop.
  EXPECT_EQ(TREE_CHAIN(b), a);
  EXPECT_EQ(TREE_CHAIN(a), nullptr);
  tree one = build_tree_list(nullptr, nullptr);
  EXPECT_EQ(nreverse(one), one);
  EXPECT_EQ(TREE_CHAIN(one), nullptr);
  // Appending a chain to itself would make it circular, and a later walk would never end; chainon
  // aborts instead.
  EXPECT_DEATH(chainon(one, one), "");
}

// The names of the constructors state where they allocate, whatever the current state is.
// Temporary allocation is switched on first so that a permanent result cannot come from the
// default.
TEST(Lists, ConstructorsChooseTheirObstack) {
  trees();
  temporary_allocation();
  EXPECT_TRUE(TREE_PERMANENT(perm_tree_cons(nullptr, nullptr, nullptr)));
  EXPECT_FALSE(TREE_PERMANENT(tree_cons(nullptr, nullptr, nullptr)));
  EXPECT_TRUE(obstack_lib::_obstack_allocated_p(&temp_decl_obstack, decl_tree_cons(nullptr, nullptr, nullptr)));
  EXPECT_TRUE(obstack_lib::_obstack_allocated_p(&temp_decl_obstack, build_decl_list(nullptr, nullptr)));
  EXPECT_TRUE(obstack_lib::_obstack_allocated_p(&temporary_obstack, temp_tree_cons(nullptr, nullptr, nullptr)));
  EXPECT_TRUE(obstack_lib::_obstack_allocated_p(saveable_obstack, saveable_tree_cons(nullptr, nullptr, nullptr)));
  tree parse = build_parse_node(PLUS_EXPR, nullptr, nullptr);
  EXPECT_TRUE(obstack_lib::_obstack_allocated_p(&temp_decl_obstack, parse));
  permanent_allocation(1);
}

// Expressions inherit side effects from their operands. The call is the second operand of the sum,
// so a build that looked at the first alone would fail here.
TEST(Expressions, BuildPropagatesFlagsAndChecksArity) {
  const auto &t = trees();
  tree x = testing::var("bx", t.int_type);
  tree call = build(CALL_EXPR, t.int_type, x, nullptr, nullptr);
  TREE_SIDE_EFFECTS(call) = 1;
  tree sum = build(PLUS_EXPR, t.int_type, x, call);
  EXPECT_TRUE(TREE_SIDE_EFFECTS(sum));
  EXPECT_TRUE(TREE_SIDE_EFFECTS(build1(NEGATE_EXPR, t.int_type, call)));
  EXPECT_EQ(TREE_OPERAND(build_nt(PLUS_EXPR, x, x), 1), x);
  // One-operand expressions have to be made with build1, and build aborts on them. A one-operand
  // statement such as RETURN_EXPR is accepted, as the next lines show.
  EXPECT_DEATH(build(NEGATE_EXPR, t.int_type, x), "");
  tree ret = build(RETURN_EXPR, void_type_node, x);
  EXPECT_EQ(TREE_OPERAND(ret, 0), x);
  tree fn = build_decl(FUNCTION_DECL, get_identifier("f"), nullptr);
  EXPECT_EQ(DECL_MODE(fn), QImode);
  // Until something sets another name, the assembler name is the very identifier of the
  // declaration.
  EXPECT_EQ(DECL_ASSEMBLER_NAME(fn), DECL_NAME(fn));
}

// save_expr wraps an expression so that it is evaluated once. Constants, read-only variables and
// the error mark cannot change between uses and come back as they are.
TEST(Expressions, SaveExprKeepsWhatIsAlreadySafe) {
  const auto &t = trees();
  tree c = int_cst(4, t.int_type);
  EXPECT_EQ(save_expr(c), c);
  tree ro = testing::var("ro", t.int_type);
  TREE_READONLY(ro) = 1;
  EXPECT_EQ(save_expr(ro), ro);
  EXPECT_EQ(save_expr(error_mark_node), error_mark_node);
  // The NON_LVALUE_EXPR is stripped before the decision, and the result is the bare variable, not
  // the wrapper.
  EXPECT_EQ(save_expr(build1(NON_LVALUE_EXPR, t.int_type, ro)), ro);
  current_function_decl = build_decl(FUNCTION_DECL, get_identifier("fn"), nullptr);
  tree a = testing::var("sa", t.int_type), b = testing::var("sb", t.int_type);
  tree s = save_expr(build(PLUS_EXPR, t.int_type, a, b));
  ASSERT_EQ(TREE_CODE(s), SAVE_EXPR);
  // A saved value belongs to one function, so current_function_decl has to be set before save_expr
  // is called.
  EXPECT_EQ(SAVE_EXPR_CONTEXT(s), current_function_decl);
  // The flag is set although a plain sum of two variables has no side effects of its own.
  EXPECT_TRUE(TREE_SIDE_EFFECTS(s));
  // Saving twice does not nest: the existing SAVE_EXPR is returned.
  EXPECT_EQ(save_expr(s), s);
  current_function_decl = nullptr;
}

// The reference is *p++, which must advance p once even if the reference is used twice. The
// address therefore goes into a SAVE_EXPR, while the INDIRECT_REF stays outside it so that the
// result still names the object.
TEST(Expressions, StabilizeReferenceSavesSideEffects) {
  const auto &t = trees();
  tree p = testing::var("sp", build_pointer_type(t.int_type));
  tree inc = build(POSTINCREMENT_EXPR, TREE_TYPE(p), p, int_cst(4, t.int_type));
  // None of the operands carries the flag, so build cannot derive it and the test sets it.
  TREE_SIDE_EFFECTS(inc) = 1;
  tree ref = build1(INDIRECT_REF, t.int_type, inc);
  TREE_THIS_VOLATILE(ref) = 1;
  tree stable = stabilize_reference(ref);
  ASSERT_EQ(TREE_CODE(stable), INDIRECT_REF);
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(stable, 0)), SAVE_EXPR);
  EXPECT_TRUE(TREE_THIS_VOLATILE(stable));
  tree v = testing::var("sv", t.int_type);
  EXPECT_EQ(stabilize_reference(v), v);
  // A division may trap and is saved whole.
  tree div = build(TRUNC_DIV_EXPR, t.int_type, v, v);
  EXPECT_EQ(TREE_CODE(stabilize_reference_1(div)), SAVE_EXPR);
  // A sum is not saved whole: its operands are treated one by one and it remains a PLUS_EXPR.
  tree sum = build(PLUS_EXPR, t.int_type, v, v);
  EXPECT_EQ(TREE_CODE(stabilize_reference_1(sum)), PLUS_EXPR);
}

TEST(Expressions, SizesAndStaticAddresses) {
  const auto &t = trees();
  tree twelve = make_node(INTEGER_TYPE);
  TYPE_SIZE(twelve) = size_int(12);
  // Sizes in bits round up to bytes, so 12 bits take 2 bytes.
  EXPECT_EQ(int_size_in_bytes(twelve), 2);
  tree incomplete = make_node(RECORD_TYPE);
  // The two functions treat a missing size differently: int_size_in_bytes quietly returns -1,
  // whereas size_in_bytes reports an error through the front end and returns zero.
  EXPECT_EQ(int_size_in_bytes(incomplete), -1);
  testing::incomplete_type_errors = 0;
  EXPECT_TRUE(integer_zerop(size_in_bytes(incomplete)));
  EXPECT_EQ(testing::incomplete_type_errors, 1);
  EXPECT_EQ(int_value(size_in_bytes(t.double_type)), 8);

  tree local = testing::var("local", t.int_type);
  EXPECT_FALSE(staticp(local));
  tree array_type = build_array_type(t.int_type, build_index_type(int_cst(9, t.int_type)));
  tree arr = testing::var("sarr", array_type);
  TREE_STATIC(arr) = 1;
  // An element of a static array has a fixed address when its index is constant; with a variable
  // index the address is known only at run time.
  EXPECT_TRUE(staticp(build(ARRAY_REF, t.int_type, arr, int_cst(3, t.int_type))));
  EXPECT_FALSE(staticp(build(ARRAY_REF, t.int_type, arr, local)));
  // Despite its name the function returns the index of the last element when the lower bound is
  // zero: 9 for this array of ten.
  EXPECT_EQ(array_type_nelts(array_type), TYPE_MAX_VALUE(TYPE_DOMAIN(array_type)));
}

// get_narrower strips widening conversions and reports in its second argument how the result was
// extended, which the caller needs to rebuild the value.
TEST(Expressions, NarrowingSeesThroughExtensions) {
  const auto &t = trees();
  tree c = testing::var("nc", char_type_node);
  // The inner conversion keeps the width and only changes the sign. The widening to int starts
  // from unsigned char, so it is a zero extension and uns must be 1 although c itself is signed.
  tree e = build1(NOP_EXPR, t.int_type, build1(NOP_EXPR, t.unsigned_char, c));
  int uns = -1;
  EXPECT_EQ(get_narrower(e, &uns), c);
  EXPECT_EQ(uns, 1);
  tree u = testing::var("nu", t.unsigned_char);
  tree to_short = build1(NOP_EXPR, t.short_int, u);
  // The outer step sign-extends a short and the inner one zero-extends a char. One flag cannot
  // describe both, so the walk stops at the short with uns 0.
  EXPECT_EQ(get_narrower(build1(NOP_EXPR, t.int_type, to_short), &uns), to_short);
  EXPECT_EQ(uns, 0);
  EXPECT_EQ(get_unwidened(build1(NOP_EXPR, t.int_type, u), t.int_type), u);
  // The limits of an 8-bit signed type are tested on both sides: 127 fits and 128 does not. A
  // negative value never fits an unsigned type.
  EXPECT_TRUE(int_fits_type_p(int_cst(127, t.int_type), t.signed_char));
  EXPECT_FALSE(int_fits_type_p(int_cst(128, t.int_type), t.signed_char));
  EXPECT_FALSE(int_fits_type_p(int_cst(-1, t.int_type), t.unsigned_char));
  EXPECT_EQ(type_precision(build_pointer_type(t.int_type)), 32);
}

// decl_function_context climbs from the variable through its block to the function. A record that
// stands in no function ends the climb with null, and the error mark is accepted and gives null
// too.
TEST(Expressions, Contexts) {
  const auto &t = trees();
  tree fn = build_decl(FUNCTION_DECL, get_identifier("outer"), nullptr);
  tree block = build_block(nullptr, nullptr, nullptr, fn, nullptr);
  tree v = testing::var("cv", t.int_type);
  DECL_CONTEXT(v) = block;
  EXPECT_EQ(decl_function_context(v), fn);
  tree rec = make_node(RECORD_TYPE);
  tree member = testing::field("m", t.int_type);
  DECL_CONTEXT(member) = rec;
  EXPECT_EQ(decl_function_context(member), nullptr);
  EXPECT_EQ(decl_type_context(member), rec);
  EXPECT_EQ(decl_type_context(v), nullptr);
  EXPECT_EQ(decl_function_context(error_mark_node), nullptr);
}

TEST(Expressions, FileFunctionNames) {
  trees();
  main_input_filename = "my-file.cc";
  // Made from the file name, the label has '-' replaced by '_' while '.' is kept.
  EXPECT_STREQ(IDENTIFIER_POINTER(get_file_function_name('I')), "_GLOBAL_.I.my_file.cc");
  first_global_object_name = "x-y";
  // A global object name takes precedence over the file name, which is still set here, and is used
  // as it stands, with its '-'.
  EXPECT_STREQ(IDENTIFIER_POINTER(get_file_function_name('D')), "_GLOBAL_.D.x-y");
  first_global_object_name = nullptr;
  main_input_filename = nullptr;
}

// Bits are numbered from the lower bound of the domain, here 10, and 10 to 25 makes 16 bits or two
// bytes. Element 11 is bit 1, giving 0x02 in the first byte. The range 20 to 22 is bits 10 to 12,
// that is bits 2 to 4 of the second byte: 4 + 8 + 16 = 0x1c.
TEST(Expressions, SetConstructorBits) {
  const auto &t = trees();
  tree set_type = make_node(SET_TYPE);
  TYPE_DOMAIN(set_type) = build_range_type(t.int_type, int_cst(10, t.int_type), int_cst(25, t.int_type));
  tree elts = tree_cons(nullptr, int_cst(11, t.int_type), nullptr);
  // A list node with a purpose stands for a range from purpose to value; without one it is a
  // single element.
  elts = tree_cons(int_cst(20, t.int_type), int_cst(22, t.int_type), elts);
  tree other = testing::var("elt", t.int_type);
  elts = tree_cons(nullptr, other, elts);
  tree init = build(CONSTRUCTOR, set_type, nullptr, elts);
  unsigned char bytes[2];
  // Elements that are not constant cannot be set in the bytes and are returned as a list, for the
  // caller to handle at run time.
  tree rest = get_set_constructor_bytes(init, bytes, 2);
  EXPECT_EQ(bytes[0], 0x02);
  EXPECT_EQ(bytes[1], 0x1c);  // bits 10, 11, 12
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(TREE_VALUE(rest), other);
  testing::clear_messages();
  // Element 40 would be bit 30 of a 16-bit set. It is reported and dropped, not returned, since
  // the returned list is for elements that are not constant.
  tree bad = build(CONSTRUCTOR, set_type, nullptr, tree_cons(nullptr, int_cst(40, t.int_type), nullptr));
  // This variant stores one bit per char, hence 16 entries where the byte form needed 2.
  char bits[16];
  EXPECT_EQ(get_set_constructor_bits(bad, bits, 16), nullptr);
  ASSERT_EQ(testing::messages().size(), 1u);
  EXPECT_EQ(testing::messages()[0], "error: invalid initializer for bit string");
}

}  // namespace
}  // namespace compiler
