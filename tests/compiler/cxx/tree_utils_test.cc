// The C++ tree utilities: lvalue tests, qualified array variants,
// throw-list variants, element counts, overload sets and the copies of
// stored expressions.
#include <gtest/gtest.h>

#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "tests/compiler/cxx/cxx_test_env.h"

namespace compiler {

namespace {

// Builds small expression, type and declaration trees by hand and checks what the C++ tree helpers
// report about them or make from them. Many checks compare node addresses: the same address shows
// that an existing node was found again, a different one that a new node was made. The helper here
// gives an array the index range 0 to COUNT - 1, so ten elements have a highest index of 9; its
// callers pass a count of at least 1. Each test calls start() before it builds a node.
tree array_of(tree element, int count) {
  tree domain = make_node(INTEGER_TYPE);
  TYPE_MIN_VALUE(domain) = build_int_2_wide(0, 0);
  TREE_TYPE(TYPE_MIN_VALUE(domain)) = sizetype;
  TYPE_MAX_VALUE(domain) = build_int_2_wide(static_cast<unsigned>(count - 1), 0);
  TREE_TYPE(TYPE_MAX_VALUE(domain)) = sizetype;
  return build_array_type(element, domain);
}

TEST(TreeUtils, LvalueRules) {
  start();
  tree a = make_class("A");
  tree x = build_decl(VAR_DECL, get_identifier("x"), integer_type_node);
  tree y = build_decl(VAR_DECL, get_identifier("y"), integer_type_node);
  tree seven = build_int_2_wide(7, 0);
  TREE_TYPE(seven) = integer_type_node;
  // The call returns the class type A by value. lvalue_p accepts such a result, while
  // real_lvalue_p does not.
  tree call = build(CALL_EXPR, a, x, nullptr, nullptr);
  EXPECT_EQ(lvalue_p(call), 1);
  EXPECT_EQ(real_lvalue_p(call), 0);
  // A conditional is an lvalue only when both arms are: x and y pass, x and the constant 7 do not.
  EXPECT_EQ(lvalue_p(build(COND_EXPR, integer_type_node, x, x, y)), 1);
  EXPECT_EQ(lvalue_p(build(COND_EXPR, integer_type_node, x, x, seven)), 0);
  // Only the last operand of a comma expression counts, since that is its value.
  EXPECT_EQ(lvalue_p(build(COMPOUND_EXPR, integer_type_node, seven, y)), 1);
  EXPECT_EQ(lvalue_p(build(COMPOUND_EXPR, integer_type_node, y, seven)), 0);
  // A read-only non-static member variable declared in its class is none.
  tree member = build_lang_decl(VAR_DECL, get_identifier("m"), integer_type_node);
  TREE_READONLY(member) = 1;
  EXPECT_EQ(real_lvalue_p(member), 1);
  DECL_IN_AGGR_P(member) = 1;
  EXPECT_EQ(real_lvalue_p(member), 0);
}

TEST(TreeUtils, TypeVariants) {
  start();
  tree ten = array_of(integer_type_node, 10);
  // Const on an array has to reach the element type as well as the array node, while the main
  // variant of each stays the unqualified type.
  tree const_ten = cp_build_type_variant(ten, 1, 0);
  EXPECT_TRUE(TREE_READONLY(const_ten));
  EXPECT_TRUE(TREE_READONLY(TREE_TYPE(const_ten)));
  EXPECT_EQ(TYPE_MAIN_VARIANT(TREE_TYPE(const_ten)), integer_type_node);
  EXPECT_EQ(TYPE_MAIN_VARIANT(const_ten), ten);

  tree f = build_function_type(integer_type_node, void_list_node);
  tree raises = build_tree_list(nullptr, integer_type_node);
  tree v1 = build_exception_variant(f, raises);
  // The list is a new one with the same contents, so getting v1 back shows that throw lists are
  // compared by what they name and not by address.
  tree v2 = build_exception_variant(f, build_tree_list(nullptr, integer_type_node));
  EXPECT_NE(v1, f);
  EXPECT_EQ(v1, v2);
  // Lists naming different types of one kind are different variants.
  tree to_int = build_exception_variant(f, build_tree_list(nullptr, build_pointer_type(integer_type_node)));
  tree to_char = build_exception_variant(f, build_tree_list(nullptr, build_pointer_type(char_type_node)));
  EXPECT_NE(to_int, to_char);
  EXPECT_NE(build_exception_variant(f, build_tree_list(nullptr, long_integer_type_node)), v1);

  // The innermost dimension is built first, which makes this int[2][3][4]. The total is 2 * 3 * 4
  // = 24 elements, and the top count is the outermost 2 alone.
  tree cube = array_of(array_of(array_of(integer_type_node, 4), 3), 2);
  tree total = array_type_nelts_total(cube);
  tree top = array_type_nelts_top(cube);
  ASSERT_EQ(TREE_CODE(total), INTEGER_CST);
  EXPECT_EQ(TREE_INT_CST_LOW(total), 24u);
  EXPECT_EQ(TREE_INT_CST_LOW(top), 2u);
}

TEST(TreeUtils, OverloadSets) {
  start();
  tree fntype = build_function_type(void_type_node, void_list_node);
  tree f1 = build_lang_decl(FUNCTION_DECL, get_identifier("f"), fntype);
  tree f2 = build_lang_decl(FUNCTION_DECL, get_identifier("f"), fntype);
  DECL_NEXT_OVERLOAD(f1) = f2;
  tree set = build_tree_list(get_identifier("f"), f1);
  EXPECT_EQ(is_overloaded_fn(f1), 1);
  // A bare declaration does not count as really overloaded, even though f1 is chained to f2. The
  // list that wraps it does.
  EXPECT_EQ(really_overloaded_fn(f1), 0);
  EXPECT_EQ(really_overloaded_fn(set), 1);
  EXPECT_EQ(get_first_fn(set), f1);
  // The count follows the DECL_NEXT_OVERLOAD chain from f1 to f2.
  EXPECT_EQ(count_functions(set), 2);
  EXPECT_EQ(decl_value_member(f2, f1), f2);
}

// A call's argument list is copied whole, and a saved expression used twice
// in the copied expression is copied once.
TEST(TreeUtils, CopiesOfStoredExpressions) {
  start();
  tree f = build_decl(VAR_DECL, get_identifier("f"), integer_type_node);
  tree args = nullptr;
  // Counts down because tree_cons adds at the front, which leaves the arguments in the order 1, 2,
  // 3.
  for (int k = 3; k > 0; k--) {
    tree value = build_int_2_wide(static_cast<unsigned>(k), 0);
    TREE_TYPE(value) = integer_type_node;
    args = tree_cons(nullptr, value, args);
  }
  tree call = build(CALL_EXPR, integer_type_node, f, args, nullptr);
  TREE_SIDE_EFFECTS(call) = 1;
  tree saved = build(SAVE_EXPR, integer_type_node, call, nullptr, nullptr);
  TREE_SIDE_EFFECTS(saved) = 1;
  // Both operands are the same SAVE_EXPR node, so the call is evaluated once and its value used
  // twice.
  tree twice = build(PLUS_EXPR, integer_type_node, saved, saved);
  TREE_SIDE_EFFECTS(twice) = 1;

  tree copy = break_out_target_exprs(twice);
  ASSERT_NE(copy, twice);
  tree saved_copy = TREE_OPERAND(copy, 0);
  EXPECT_NE(saved_copy, saved);
  // The copy must keep that sharing. Two separate copies of the saved expression would evaluate
  // the call twice.
  EXPECT_EQ(TREE_OPERAND(copy, 1), saved_copy);
  // Operand 0 of the saved expression is the call, and operand 1 of the call is its argument list.
  tree copied_args = TREE_OPERAND(TREE_OPERAND(saved_copy, 0), 1);
  EXPECT_NE(copied_args, args);
  ASSERT_EQ(list_length(copied_args), 3);
  // The third argument is checked because it shows that the copy reached the end of the list.
  EXPECT_EQ(TREE_INT_CST_LOW(TREE_VALUE(TREE_CHAIN(TREE_CHAIN(copied_args)))), 3u);

  tree permanent = copy_to_permanent(args);
  EXPECT_TRUE(TREE_PERMANENT(permanent));
  EXPECT_EQ(list_length(permanent), 3);
}

}  // namespace

}  // namespace compiler
