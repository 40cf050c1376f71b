// Member selection, indirection, subscripts and calls.
#include <algorithm>
#include <functional>
#include <vector>

#include "compiler/c/c_flags.h"
#include "compiler/core/utils.h"
#include "compiler/core/flags.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

using PostfixTest = TypeckTest;

// Expression builders for postfix operators are called directly on hand-made declarations, with no
// parser in between. A test makes its operands with the helpers of the test environment, passes
// them to a build function, and then looks at the tree code, the type and the operands of the
// result, or at the text that diagnostics_of captured. Type nodes are compared by address, which
// works because the standard types are made once per process. The fixture resets the warning flags
// before each test, so a test that needs a warning must turn its flag on first.
tree intp() { return build_pointer_type(integer_type_node); }

// Makes a bare declaration with no built-in mark and no layout step. The name matters because the
// argument diagnostics quote it.
tree function(const char *name, tree type) {
  return build_decl(FUNCTION_DECL, get_identifier(name), type);
}

TEST_F(PostfixTest, MembersAndMissingMembers) {
  // Both the union and the field that holds it have no name, so u can be reached from s only by
  // searching inside the unnamed member.
  tree inner = record(UNION_TYPE, nullptr, {field("u", short_integer_type_node)});
  tree st = record(RECORD_TYPE, "s", {field("x", integer_type_node), field(nullptr, inner)});
  tree s = var("s", st);
  tree r = build_component_ref(s, get_identifier("x"));
  ASSERT_EQ(TREE_CODE(r), COMPONENT_REF);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  // A member of an unnamed member is reached through two references.
  r = build_component_ref(s, get_identifier("u"));
  ASSERT_EQ(TREE_CODE(r), COMPONENT_REF);
  // The outer reference selects u, and its operand 0 is the reference that selects the unnamed
  // union inside s.
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(r, 0)), COMPONENT_REF);
  EXPECT_EQ(TREE_TYPE(r), short_integer_type_node);
  std::string out = diagnostics_of([&] { r = build_component_ref(s, get_identifier("nope")); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("structure has no member named `nope'"), std::string::npos) << out;
  out = diagnostics_of([&] { r = build_component_ref(var("i", integer_type_node), get_identifier("y")); });
  EXPECT_NE(out.find("request for member `y' in something not a structure or union"), std::string::npos) << out;
}

TEST_F(PostfixTest, SortedFieldVectorLookup) {
  // Many fields, one unnamed bit-field, with the vector sorted by the
  // identity of the names as the structure layout makes it.
  std::vector<tree> fields;
  // This field has a null DECL_NAME, so the sorted vector holds an entry that matches no
  // identifier and the search has to cope with it.
  fields.push_back(field(nullptr, integer_type_node, 3));
  for (int i = 0; i < 20; i++) fields.push_back(field(("f" + std::to_string(i)).c_str(), integer_type_node));
  // The record is assembled by hand because record() takes an initializer list, while these fields
  // sit in a vector that is sorted later.
  tree st = make_node(RECORD_TYPE);
  tree chain = nullptr;
  for (tree f : fields) chain = chainon(chain, f);
  TYPE_FIELDS(st) = chain;
  // Layout runs on the chain in declaration order. The later sort reorders only the vector and
  // leaves the chain and the offsets alone.
  layout_type(st);
  int n = static_cast<int>(fields.size());
  // The field pointers follow the header in the same block, so the size is the header plus n
  // pointers: 20 named fields and the unnamed one make n = 21.
  auto *sorted = static_cast<lang_type *>(xmalloc(sizeof(lang_type) + n * sizeof(tree)));
  sorted->len = n;
  // The order is that of the identifier nodes' addresses, not of their spelling, so f10 may land
  // on either side of f2. std::less is used because it gives a total order even for unrelated
  // pointers, where a plain < does not promise one.
  std::sort(fields.begin(), fields.end(), [](tree a, tree b) {
    return std::less<tree>()(DECL_NAME(a), DECL_NAME(b));
  });
  for (int i = 0; i < n; i++) sorted->elts[i] = fields[i];
  TYPE_LANG_SPECIFIC(st) = sorted;
  for (int i = 0; i < 20; i++) {
    tree indirect;
    // Asking for the same spelling again gives the same identifier node, which is what makes a
    // search by address possible.
    tree id = get_identifier(("f" + std::to_string(i)).c_str());
    tree f = lookup_field(st, id, &indirect);
    ASSERT_TRUE(f) << i;
    EXPECT_EQ(DECL_NAME(f), id);
  }
  tree indirect;
  // A failed lookup gives null and not error_mark_node; build_component_ref is the one that turns
  // it into a diagnostic.
  EXPECT_EQ(lookup_field(st, get_identifier("absent"), &indirect), nullptr);
}

TEST_F(PostfixTest, Indirection) {
  tree v = var("v", integer_type_node);
  // Indirection on an address cancels out: the result is the node v itself, not an equal copy.
  EXPECT_EQ(build_indirect_ref(build_unary_op(ADDR_EXPR, v, 0), "unary *"), v);
  // With this flag, accesses through pointers count as volatile, so the shortcut above must not be
  // taken and the INDIRECT_REF has to stay.
  flag_volatile = 1;
  EXPECT_EQ(TREE_CODE(build_indirect_ref(build_unary_op(ADDR_EXPR, v, 0), "unary *")), INDIRECT_REF);
  flag_volatile = 0;
  tree r;
  // The second argument is the operator's spelling, which the message quotes.
  std::string out = diagnostics_of([&] { r = build_indirect_ref(var("i", integer_type_node), "unary *"); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("invalid type argument of `unary *'"), std::string::npos) << out;
  // A record node that was never laid out has no size, and that is what makes it incomplete.
  tree incomplete = make_node(RECORD_TYPE);
  out = diagnostics_of([&] { r = build_indirect_ref(var("p", build_pointer_type(incomplete)), "->"); });
  EXPECT_NE(out.find("dereferencing pointer to incomplete type"), std::string::npos) << out;
}

TEST_F(PostfixTest, Subscripts) {
  tree a = var("a", array_of(integer_type_node, 4));
  tree r = build_array_ref(a, int_cst(2, integer_type_node));
  ASSERT_EQ(TREE_CODE(r), ARRAY_REF);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  tree p = var("p", intp());
  tree i = var("i", integer_type_node);
  // Subscripting is symmetric: p[i] and i[p] both become an indirection on the sum of p and i. A
  // declared array with a constant index keeps its ARRAY_REF instead.
  tree pi = build_array_ref(p, i), ip = build_array_ref(i, p);
  ASSERT_EQ(TREE_CODE(pi), INDIRECT_REF);
  ASSERT_EQ(TREE_CODE(ip), INDIRECT_REF);
  EXPECT_TRUE(operand_equal_p(pi, ip, 0));
  warn_char_subscripts = 1;
  std::string out = diagnostics_of([&] { build_array_ref(a, var("c", char_type_node)); });
  EXPECT_NE(out.find("array subscript has type `char'"), std::string::npos) << out;
  // Both character types are made as signed 8-bit types, so silence here shows that the warning
  // goes by the identity of the plain char node and not by width or sign.
  EXPECT_EQ(diagnostics_of([&] { build_array_ref(a, var("sc", signed_char_type_node)); }), "");
  warn_char_subscripts = 0;
  // A null index stands for empty brackets, as in a[].
  out = diagnostics_of([&] { r = build_array_ref(a, nullptr); });
  EXPECT_NE(out.find("subscript missing in array reference"), std::string::npos);
  out = diagnostics_of([&] { r = build_array_ref(i, i); });
  EXPECT_NE(out.find("subscripted value is neither array nor pointer"), std::string::npos);
  out = diagnostics_of([&] { r = build_array_ref(a, var("d", double_type_node)); });
  EXPECT_NE(out.find("array subscript is not an integer"), std::string::npos);
}

TEST_F(PostfixTest, CallArgumentCounts) {
  tree f = function("f", prototype(integer_type_node, {integer_type_node}));
  // Arguments form a TREE_LIST in source order with the expression in TREE_VALUE. Here 1 and 2
  // meet a prototype with one parameter.
  tree two = tree_cons(nullptr, int_cst(1, integer_type_node), build_tree_list(nullptr, int_cst(2, integer_type_node)));
  std::string out = diagnostics_of([&] { build_function_call(f, two); });
  EXPECT_NE(out.find("too many arguments to function `f'"), std::string::npos) << out;
  // A null list is a call without arguments.
  out = diagnostics_of([&] { build_function_call(f, nullptr); });
  EXPECT_NE(out.find("too few arguments to function `f'"), std::string::npos) << out;
  tree r = build_function_call(f, build_tree_list(nullptr, var("x", integer_type_node)));
  ASSERT_EQ(TREE_CODE(r), CALL_EXPR);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  // The side-effect mark keeps a call from being dropped when its value is unused.
  EXPECT_TRUE(TREE_SIDE_EFFECTS(r));
  out = diagnostics_of([&] { r = build_function_call(var("i", integer_type_node), nullptr); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("called object is not a function"), std::string::npos);
}

TEST_F(PostfixTest, PrototypedShortArgumentIsNarrowedThenWidened) {
  // The argument is first converted to the parameter's type and then promoted for passing, as in
  // (int)(short)x. With x = 70000 the callee would get 70000 - 65536 = 4464.
  tree f = function("g", prototype(void_type_node, {short_integer_type_node}));
  tree r = build_function_call(f, build_tree_list(nullptr, var("x", integer_type_node)));
  // Operand 1 of a CALL_EXPR is the list of converted arguments.
  tree arg = TREE_VALUE(TREE_OPERAND(r, 1));
  EXPECT_EQ(TREE_TYPE(arg), integer_type_node);
  ASSERT_TRUE(TREE_CODE(arg) == NOP_EXPR || TREE_CODE(arg) == CONVERT_EXPR);
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(arg, 0)), short_integer_type_node);
  // Without a prototype a float goes as double.
  tree h = function("h", build_function_type(void_type_node, nullptr));
  r = build_function_call(h, build_tree_list(nullptr, var("fl", float_type_node)));
  EXPECT_EQ(TREE_TYPE(TREE_VALUE(TREE_OPERAND(r, 1))), double_type_node);
}

TEST_F(PostfixTest, AbsoluteValueBuiltin) {
  tree abs = function("abs", prototype(integer_type_node, {integer_type_node}));
  // The mark and the function code together select the built-in expansion; the name abs alone does
  // not, since function() leaves both unset.
  DECL_BUILT_IN(abs) = 1;
  DECL_FUNCTION_CODE(abs) = BUILTIN_ABS;
  tree r = build_function_call(abs, build_tree_list(nullptr, var("x", integer_type_node)));
  EXPECT_EQ(TREE_CODE(r), ABS_EXPR);
  std::string out = diagnostics_of([&] { r = build_function_call(abs, nullptr); });
  EXPECT_NE(out.find("too few arguments to function `abs'"), std::string::npos);
  // After the missing-argument error the result is an integer zero and not error_mark_node, so
  // callers still get a usable expression.
  EXPECT_TRUE(integer_zerop(r));
}

}  // namespace
}  // namespace compiler::testing

namespace compiler::testing {
namespace {

TEST_F(PostfixTest, ConversionWarningsForPrototypes) {
  warn_conversion = 1;
  struct Case {
    tree parm, arg;
    const char *message;  // null: silent
  };
  // An int variable passed as unsigned warns, but the constant 5 does not, since its value is the
  // same in both types. The last row passes int as int and must stay silent too.
  for (const Case &c :
       {Case{integer_type_node, var("d", double_type_node), "passing arg 1 of `k' as integer rather than floating due to prototype"},
        Case{double_type_node, var("i", integer_type_node), "passing arg 1 of `k' as floating rather than integer due to prototype"},
        Case{float_type_node, var("d", double_type_node), "passing arg 1 of `k' as `float' rather than `double' due to prototype"},
        Case{short_integer_type_node, var("i", integer_type_node), "passing arg 1 of `k' with different width due to prototype"},
        Case{unsigned_type_node, var("i", integer_type_node), "passing arg 1 of `k' as unsigned due to prototype"},
        Case{unsigned_type_node, int_cst(5, integer_type_node), nullptr},
        Case{integer_type_node, var("i", integer_type_node), nullptr}}) {
    tree k = build_decl(FUNCTION_DECL, get_identifier("k"), prototype(void_type_node, {c.parm}));
    std::string out = diagnostics_of([&] { build_function_call(k, build_tree_list(nullptr, c.arg)); });
    // Silent rows demand empty output, so an unrelated diagnostic also fails them.
    if (c.message)
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    else
      EXPECT_EQ(out, "");
  }
  warn_conversion = 0;
}

}  // namespace
}  // namespace compiler::testing
