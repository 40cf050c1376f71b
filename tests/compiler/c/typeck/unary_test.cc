// Unary operators, the address operator, ?:, the comma operator and casts.
#include "compiler/c/c_flags.h"
#include "compiler/core/flags.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

using UnaryTest = TypeckTest;

// Operand trees go straight into the builders for unary, conditional, comma and cast expressions,
// and the shape of what comes back is checked. Many results are not the obvious node, because the
// builders fold constants, cancel opposite operators or rewrite an operator in terms of another. A
// hard error gives error_mark_node, while a milder mismatch gives a message together with a usable
// expression, so tests look at both. Operands that need an exact shape are made with build and
// build1, which do not run the checks under test.
tree intp() { return build_pointer_type(integer_type_node); }

TEST_F(UnaryTest, WrongTypeArguments) {
  tree s = var("s", record(RECORD_TYPE, "s", {field("m", integer_type_node)}));
  struct Case {
    tree_code code;
    tree arg;
    const char *message;
  };
  // CONVERT_EXPR is the code that stands for unary plus in this call. Each row pairs an operator
  // with an operand type it cannot take.
  for (const Case &c : {Case{NEGATE_EXPR, s, "wrong type argument to unary minus"},
                        Case{BIT_NOT_EXPR, var("d", double_type_node), "wrong type argument to bit-complement"},
                        Case{CONVERT_EXPR, var("p", intp()), "wrong type argument to unary plus"},
                        Case{TRUTH_NOT_EXPR, s, "wrong type argument to unary exclamation mark"},
                        Case{PREINCREMENT_EXPR, s, "wrong type argument to increment"}}) {
    tree r;
    std::string out = diagnostics_of([&] { r = build_unary_op(c.code, c.arg, 0); });
    EXPECT_EQ(r, error_mark_node);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

TEST_F(UnaryTest, NegatePromotesAndFolds) {
  // The last argument, 0, leaves the usual conversions on, so a char operand is promoted to int
  // before the negation.
  tree r = build_unary_op(NEGATE_EXPR, var("c", char_type_node), 0);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  r = build_unary_op(NEGATE_EXPR, int_cst(5, integer_type_node), 0);
  ASSERT_EQ(TREE_CODE(r), INTEGER_CST);
  // The low half of a constant is unsigned, so -5 is stored as 4294967291 and needs the cast
  // before the comparison.
  EXPECT_EQ(static_cast<int>(TREE_INT_CST_LOW(r)), -5);
}

TEST_F(UnaryTest, PointerIncrementStepsByElementSize) {
  tree p = var("p", intp());
  tree r = build_unary_op(POSTINCREMENT_EXPR, p, 0);
  ASSERT_EQ(TREE_CODE(r), POSTINCREMENT_EXPR);
  EXPECT_TRUE(TREE_SIDE_EFFECTS(r));
  // Operand 1 is the step in bytes: an int pointer moves by 4, not by 1.
  EXPECT_EQ(TREE_INT_CST_LOW(TREE_OPERAND(r, 1)), 4u);
  std::string out = diagnostics_of([&] { r = build_unary_op(PREINCREMENT_EXPR, int_cst(1, integer_type_node), 0); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("invalid lvalue in increment"), std::string::npos) << out;
}

TEST_F(UnaryTest, AddressOperator) {
  tree p = var("p", intp());
  // This is *p, so taking its address has to cancel out and give back p.
  tree star = build1(INDIRECT_REF, integer_type_node, p);
  tree r = build_unary_op(ADDR_EXPR, star, 0);
  // The wrapper keeps &*p from being used as an lvalue, which bare p would allow.
  EXPECT_EQ(TREE_CODE(r), NON_LVALUE_EXPR);
  EXPECT_EQ(TREE_OPERAND(r, 0), p);
  tree x = var("x", integer_type_node);
  // Static storage must be set before the address is taken: only then is the address fixed and the
  // result marked constant.
  TREE_STATIC(x) = 1;
  r = build_unary_op(ADDR_EXPR, x, 0);
  ASSERT_EQ(TREE_CODE(r), ADDR_EXPR);
  // Building a pointer to the same target gives the same node again, so comparing by address
  // works.
  EXPECT_EQ(TREE_TYPE(r), intp());
  EXPECT_TRUE(TREE_CONSTANT(r));
  // Taking the address also marks the variable itself, which tells later passes to keep it in
  // memory.
  EXPECT_TRUE(TREE_ADDRESSABLE(x));
  std::string out = diagnostics_of([&] { r = build_unary_op(ADDR_EXPR, int_cst(1, integer_type_node), 0); });
  EXPECT_NE(out.find("invalid lvalue in unary `&'"), std::string::npos) << out;
}

TEST_F(UnaryTest, AddressOfMembers) {
  tree a = field("a", integer_type_node), b = field("b", integer_type_node, 3);
  tree st = record(RECORD_TYPE, "s", {a, b});
  tree s = var("s", st);
  tree r;
  std::string out = diagnostics_of([&] {
    // The reference is built by hand, so the bit-field reaches the address operator unchanged.
    r = build_unary_op(ADDR_EXPR, build(COMPONENT_REF, integer_type_node, s, b), 0);
  });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("attempt to take address of bit-field structure member `b'"), std::string::npos) << out;
  // A new field is needed because a and b are already linked into the first record.
  tree c = field("c", integer_type_node);
  tree st2 = record(RECORD_TYPE, "t", {field("x", integer_type_node), c});
  r = build_unary_op(ADDR_EXPR, build(COMPONENT_REF, integer_type_node, var("t", st2), c), 0);
  ASSERT_EQ(TREE_CODE(r), PLUS_EXPR);
  // The address of a member is the address of the object plus its offset: x fills bytes 0 to 3, so
  // c is at 4.
  EXPECT_EQ(TREE_INT_CST_LOW(TREE_OPERAND(r, 1)), 4u);
}

TEST_F(UnaryTest, ConditionalTypes) {
  tree c = var("c", integer_type_node), p = var("p", intp());
  // A constant 0 is a null pointer constant, so the pointer type wins without a message.
  tree r = build_conditional_expr(c, p, int_cst(0, integer_type_node));
  EXPECT_EQ(TREE_TYPE(r), intp());
  // The constant 1 is not a null pointer, so there is a diagnostic, but the result still has the
  // pointer type.
  std::string out = diagnostics_of([&] { r = build_conditional_expr(c, p, int_cst(1, integer_type_node)); });
  EXPECT_EQ(TREE_TYPE(r), intp());
  EXPECT_NE(out.find("pointer/integer type mismatch in conditional expression"), std::string::npos) << out;
  EXPECT_EQ(TREE_TYPE(build_conditional_expr(c, var("s", short_integer_type_node), var("d", double_type_node))), double_type_node);
  tree s = var("s", record(RECORD_TYPE, "s", {field("m", integer_type_node)}));
  // A structure and an integer have no common type at all, so this case gives error_mark_node and
  // not a fallback type.
  out = diagnostics_of([&] { r = build_conditional_expr(c, s, int_cst(1, integer_type_node)); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("type mismatch in conditional expression"), std::string::npos) << out;
  // A constant condition picks its operand.
  EXPECT_EQ(build_conditional_expr(int_cst(1, integer_type_node), p, var("q", intp())), p);
}

TEST_F(UnaryTest, CommaExpression) {
  tree two = int_cst(2, integer_type_node);
  // The operands are listed in source order, so this is the expression 1, 2.
  tree list = tree_cons(nullptr, int_cst(1, integer_type_node), build_tree_list(nullptr, two));
  extra_warnings = 1;
  tree r;
  std::string out = diagnostics_of([&] { r = build_compound_expr(list); });
  EXPECT_NE(out.find("left-hand operand of comma expression has no effect"), std::string::npos) << out;
  // The left operand has no side effects, so it is dropped and the constant stays without a
  // COMPOUND_EXPR around it.
  EXPECT_EQ(TREE_CODE(r), INTEGER_CST);
  // A cast to void says that the value is thrown away on purpose, which silences the warning.
  tree voided = build1(CONVERT_EXPR, void_type_node, int_cst(1, integer_type_node));
  out = diagnostics_of([&] { build_compound_expr(tree_cons(nullptr, voided, build_tree_list(nullptr, two))); });
  EXPECT_EQ(out, "");
  // The call has no function or arguments; just its side-effect mark matters here, and that mark
  // forces the left operand to be kept.
  tree call = build(CALL_EXPR, integer_type_node, nullptr, nullptr, nullptr);
  TREE_SIDE_EFFECTS(call) = 1;
  r = build_compound_expr(tree_cons(nullptr, call, build_tree_list(nullptr, two)));
  EXPECT_EQ(TREE_CODE(r), COMPOUND_EXPR);
}

TEST_F(UnaryTest, Casts) {
  // 70000 does not fit in 16 bits and wraps to 70000 - 65536 = 4464. An explicit cast asks for
  // this, so neither overflow mark may remain on the constant.
  tree r = build_c_cast(short_integer_type_node, int_cst(70000, integer_type_node));
  ASSERT_EQ(TREE_CODE(r), INTEGER_CST);
  EXPECT_EQ(TREE_INT_CST_LOW(r), 4464u);
  EXPECT_FALSE(TREE_OVERFLOW(r));
  EXPECT_FALSE(TREE_CONSTANT_OVERFLOW(r));
  std::string out = diagnostics_of([&] { r = build_c_cast(array_of(integer_type_node, 2), var("x", integer_type_node)); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("cast specifies array type"), std::string::npos);
  tree call = build(CALL_EXPR, integer_type_node, nullptr, nullptr, nullptr);
  r = build_c_cast(void_type_node, call);
  EXPECT_EQ(TREE_CODE(r), CONVERT_EXPR);
  // An 8-bit char is narrower than the 32-bit pointer, which is what the message is about.
  out = diagnostics_of([&] { build_c_cast(intp(), var("c", char_type_node)); });
  EXPECT_NE(out.find("cast to pointer from integer of different size"), std::string::npos) << out;
  // A cast to a union needs a member of the operand's type. The sole member here is double, so an
  // int operand is refused.
  tree u = record(UNION_TYPE, "u", {field("d", double_type_node)});
  out = diagnostics_of([&] { r = build_c_cast(u, var("x", integer_type_node)); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("cast to union type from type not present in union"), std::string::npos) << out;
  // Under -pedantic a cast is never an lvalue.
  pedantic = 1;
  tree x = var("x", integer_type_node);
  // Casting x to its own type needs no conversion, so x itself would be the simplest result; it
  // must not come back as an lvalue.
  EXPECT_EQ(lvalue_p(build_c_cast(integer_type_node, x)), 0);
}

}  // namespace
}  // namespace compiler::testing

namespace compiler::testing {
namespace {

TEST_F(UnaryTest, LogicalNotOfPointerIsEqualityWithZero) {
  tree r = build_unary_op(TRUTH_NOT_EXPR, var("p", build_pointer_type(integer_type_node)), 0);
  // !p is rewritten as p == 0, and in C the result of a comparison is int.
  EXPECT_EQ(TREE_CODE(r), EQ_EXPR);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
}

TEST_F(UnaryTest, ComplexOperands) {
  tree ct = build_complex_type(double_type_node);
  tree z = var("z", ct);
  // On a complex operand the bit-complement operator means the conjugate.
  EXPECT_EQ(TREE_CODE(build_unary_op(BIT_NOT_EXPR, z, 0)), CONJ_EXPR);
  tree r = build_unary_op(POSTINCREMENT_EXPR, z, 0);
  // Only the real part is stepped. The result joins the incremented real part with the untouched
  // imaginary part.
  ASSERT_EQ(TREE_CODE(r), COMPLEX_EXPR);
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(r, 0)), POSTINCREMENT_EXPR);
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(r, 1)), IMAGPART_EXPR);
}

TEST_F(UnaryTest, IncrementOfNarrowingCast) {
  tree i = var("i", integer_type_node);
  tree cast = build_c_cast(char_type_node, i);
  pedantic = 1;
  tree r;
  // The message comes from the pedantic flag and does not stop the build, so the expression below
  // is still complete.
  std::string out = diagnostics_of([&] { r = build_unary_op(POSTINCREMENT_EXPR, cast, 0); });
  EXPECT_NE(out.find("ANSI C forbids use of cast expressions as lvalues"), std::string::npos) << out;
  ASSERT_EQ(TREE_CODE(r), COMPOUND_EXPR);
  // The old value of the cast is the value; the store goes to i.
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(r, 1)), SAVE_EXPR);
  // The value has the type of the cast, even though the variable being stored is an int.
  EXPECT_EQ(TREE_TYPE(r), char_type_node);
  // A step before the value gives the cast itself, one after a saved copy.
  for (tree_code code : {PREINCREMENT_EXPR, PREDECREMENT_EXPR, POSTDECREMENT_EXPR}) {
    // The captured text is ignored, since pedantic is still set and the cast message is expected
    // again.
    diagnostics_of([&] { r = build_unary_op(code, build_c_cast(char_type_node, i), 0); });
    ASSERT_EQ(TREE_CODE(r), COMPOUND_EXPR) << code;
    // Of these three codes only the post-decrement must give the old value, and that value has to
    // be saved before the store changes i.
    bool after = code == POSTDECREMENT_EXPR;
    EXPECT_EQ(TREE_CODE(TREE_OPERAND(r, 1)) == SAVE_EXPR, after) << code;
  }
}

TEST_F(UnaryTest, NullVoidPointerAdoptsOtherSide) {
  tree q = var("q", build_pointer_type(char_type_node));
  // A zero cast to void * is still a null pointer constant, so it takes the type of the other
  // operand instead of making the result void *.
  tree null = build_c_cast(ptr_type_node, int_cst(0, integer_type_node));
  tree r = build_conditional_expr(var("c", integer_type_node), null, q);
  EXPECT_EQ(TYPE_MAIN_VARIANT(TREE_TYPE(r)), build_pointer_type(char_type_node));
  std::string out = diagnostics_of([&] {
    r = build_conditional_expr(var("c", integer_type_node), q, var("ip", build_pointer_type(integer_type_node)));
  });
  EXPECT_NE(out.find("pointer type mismatch in conditional expression"), std::string::npos) << out;
  // Pointers to char and int share no common target, so the result falls back to void * after the
  // message.
  EXPECT_EQ(TREE_TYPE(r), ptr_type_node);
}

}  // namespace
}  // namespace compiler::testing
