// Binary operators: accepted operands, pointer arithmetic, shortening and
// the diagnostics.
#include "compiler/c/c_flags.h"
#include "compiler/c/c_parse_actions.h"
#include "compiler/core/flags.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

using BinopTest = TypeckTest;

// Tests below compare its result with == against the type of an expression. That works only
// because build_pointer_type gives the same node whenever it is asked for a pointer to the same
// type.
tree intp() { return build_pointer_type(integer_type_node); }

// The integer counts elements while the tree counts bytes. With a four-byte int, p + 3 becomes p
// plus 3 * 4 = 12, and the product is already folded into a single constant.
TEST_F(BinopTest, PointerPlusIntegerScales) {
  tree p = var("p", intp());
  tree sum = build_binary_op(PLUS_EXPR, p, int_cst(3, integer_type_node), 1);
  ASSERT_EQ(TREE_CODE(sum), PLUS_EXPR);
  EXPECT_EQ(TREE_TYPE(sum), intp());
  tree offset = TREE_OPERAND(sum, 1);
  ASSERT_EQ(TREE_CODE(offset), INTEGER_CST);
  EXPECT_EQ(TREE_INT_CST_LOW(offset), 12u);
  // Integer first works too.
  EXPECT_EQ(TREE_TYPE(build_binary_op(PLUS_EXPR, int_cst(1, integer_type_node), p, 1)), intp());
}

// Adding i + 1 to an int pointer should leave the constant part apart from the variable part, so
// that it can later merge with other constant offsets.
TEST_F(BinopTest, ConstantTermDistributedOntoPointer) {
  tree p = var("p", intp());
  tree i = var("i", integer_type_node);
  tree sum = build_binary_op(PLUS_EXPR, p, build_binary_op(PLUS_EXPR, i, int_cst(1, integer_type_node), 1), 1);
  // Folding reassociates the terms; what matters is that i + 1 is never
  // multiplied as a whole: p + (i * 4 + 4).
  ASSERT_EQ(TREE_CODE(sum), PLUS_EXPR);
  // The pointer must remain the first operand, with the whole byte offset gathered in the second.
  EXPECT_EQ(TREE_OPERAND(sum, 0), p);
  tree offset = TREE_OPERAND(sum, 1);
  ASSERT_EQ(TREE_CODE(offset), PLUS_EXPR);
  ASSERT_EQ(TREE_CODE(TREE_OPERAND(offset, 0)), MULT_EXPR);
  // Identity with i shows that the product covers the variable alone. The added 1 has become 1 * 4
  // = 4, the second operand of the outer sum.
  EXPECT_EQ(TREE_OPERAND(TREE_OPERAND(offset, 0), 0), i);
  EXPECT_EQ(TREE_INT_CST_LOW(TREE_OPERAND(offset, 1)), 4u);
}

// The difference of two int pointers is a byte distance divided by the element size, 4. Pointers
// into one array lie a whole number of elements apart, so EXACT_DIV_EXPR may assume there is no
// remainder: 12 bytes apart gives 3.
TEST_F(BinopTest, PointerDifferenceDividesExactly) {
  tree d = build_binary_op(MINUS_EXPR, var("p", intp()), var("q", intp()), 1);
  ASSERT_EQ(TREE_CODE(d), EXACT_DIV_EXPR);
  EXPECT_EQ(TREE_TYPE(d), ptrdiff_type_node);
  EXPECT_EQ(TREE_INT_CST_LOW(TREE_OPERAND(d, 1)), 4u);
  tree r;
  std::string out = diagnostics_of([&] {
    // int * and char * have different element sizes, so there is no one divisor to use and the
    // subtraction is refused.
    r = build_binary_op(MINUS_EXPR, var("p", intp()),
                        var("c", build_pointer_type(char_type_node)), 1);
  });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("invalid operands to binary -"), std::string::npos) << out;
}

// Arithmetic on void * is accepted as an extension, and the warning has to be asked for through
// warn_pointer_arith.
TEST_F(BinopTest, VoidPointerArithmetic) {
  warn_pointer_arith = 1;
  tree r;
  std::string out = diagnostics_of([&] {
    r = build_binary_op(PLUS_EXPR, var("v", ptr_type_node), int_cst(1, integer_type_node), 1);
  });
  EXPECT_NE(out.find("pointer of type `void *' used in arithmetic"), std::string::npos) << out;
  // void counts as one byte wide, so the offset stays 1 * 1 = 1.
  EXPECT_TRUE(integer_onep(TREE_OPERAND(r, 1)));
}

// Bad counts are reported, but the shift is still built. A count that is too large and a negative
// one have separate messages.
TEST_F(BinopTest, ShiftCountChecks) {
  tree x = var("x", integer_type_node);
  tree r;
  std::string out = diagnostics_of([&] {
    // 40 is not less than the 32 bits of int. The count is passed as long long so that its
    // conversion to int can be seen in the second operand below.
    r = build_binary_op(ALSHIFT_EXPR, x, int_cst(40, long_long_integer_type_node), 1);
  });
  EXPECT_NE(out.find("warning: left shift count >= width of type"), std::string::npos) << out;
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(r, 1)), integer_type_node);
  out = diagnostics_of([&] { build_binary_op(ARSHIFT_EXPR, x, int_cst(-1, integer_type_node), 1); });
  EXPECT_NE(out.find("warning: right shift count is negative"), std::string::npos) << out;
  // The result has the left operand's type, not the common type.
  tree ll = var("ll", long_long_integer_type_node);
  EXPECT_EQ(TREE_TYPE(build_binary_op(ALSHIFT_EXPR, ll, x, 1)), long_long_integer_type_node);
}

// Equality against a null pointer constant is normal C, whereas an integer variable or a pointer
// to another type draws a warning. In each case a comparison is still built, and its own type is
// int.
TEST_F(BinopTest, PointerIntegerComparisons) {
  tree p = var("p", intp());
  tree r;
  std::string out = diagnostics_of([&] { r = build_binary_op(EQ_EXPR, p, var("i", integer_type_node), 1); });
  EXPECT_NE(out.find("warning: comparison between pointer and integer"), std::string::npos) << out;
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  // Zero is accepted silently with ==, while the same operand with < is reported further down once
  // extra_warnings is on.
  out = diagnostics_of([&] { build_binary_op(EQ_EXPR, p, int_cst(0, integer_type_node), 1); });
  EXPECT_EQ(out, "");
  out = diagnostics_of([&] { build_binary_op(EQ_EXPR, p, var("c", build_pointer_type(char_type_node)), 1); });
  EXPECT_NE(out.find("comparison of distinct pointer types lacks a cast"), std::string::npos) << out;
  // Turned on only now, so that the equality checks above run without the extra warnings.
  extra_warnings = 1;
  out = diagnostics_of([&] { build_binary_op(LT_EXPR, p, int_cst(0, integer_type_node), 1); });
  EXPECT_NE(out.find("ordered comparison of pointer with integer zero"), std::string::npos) << out;
}

// Puts the integer on the left as well as on the right, since the two positions could easily be
// handled differently. Apart from the message, each row must give a comparison whose operands both
// have the type of p.
TEST_F(BinopTest, PointerAgainstIntegerEitherWayRound) {
  tree p = var("p", intp());
  tree i = var("i", integer_type_node);
  tree zero = int_cst(0, integer_type_node);
  struct Case {
    tree_code code;
    tree op0, op1;
    int traditional;
    const char *warning;  // null: silent
  };
  // On for the whole table, so the rows with a null warning stay silent even when extra warnings
  // are wanted.
  extra_warnings = 1;
  for (const Case &k : {Case{EQ_EXPR, i, p, 0, "comparison between pointer and integer"},
                        Case{GT_EXPR, i, p, 0, "comparison between pointer and integer"},
                        Case{NE_EXPR, p, i, 1, nullptr}, Case{EQ_EXPR, zero, p, 0, nullptr},
                        // A zero on the left of an order warns only under -pedantic.
                        Case{LT_EXPR, zero, p, 0, nullptr}}) {
    // Set for each row, so that the one traditional case, p != i without a warning, does not carry
    // over into the rows after it.
    flag_traditional = k.traditional;
    tree r;
    std::string out = diagnostics_of([&] { r = build_binary_op(k.code, k.op0, k.op1, 1); });
    if (k.warning)
      EXPECT_NE(out.find(k.warning), std::string::npos) << k.code << out;
    else
      EXPECT_EQ(out, "") << k.code;
    // Either way round the comparison is done in the pointer's type.
    ASSERT_EQ(TREE_CODE_CLASS(TREE_CODE(r)), '<') << k.code;
    // For a row such as i == p this means that the left operand was converted. Comparing in the
    // integer's type instead could lose the signedness of an address.
    EXPECT_EQ(TREE_TYPE(TREE_OPERAND(r, 0)), TREE_TYPE(p)) << k.code;
    EXPECT_EQ(TREE_TYPE(TREE_OPERAND(r, 1)), TREE_TYPE(p)) << k.code;
  }
}

// Each row breaks a different rule: a struct is never an arithmetic operand, & takes no floating
// operand, and a pointer may be added to an integer but not multiplied by one. The result must be
// error_mark_node as well as a message.
TEST_F(BinopTest, InvalidOperands) {
  tree s = record(RECORD_TYPE, "s", {field("m", integer_type_node)});
  struct Case {
    tree_code code;
    tree a, b;
    const char *message;
  };
  for (const Case &c :
       {Case{PLUS_EXPR, var("a", s), var("b", integer_type_node), "invalid operands to binary +"},
        Case{BIT_AND_EXPR, var("d", double_type_node), var("i", integer_type_node), "invalid operands to binary &"},
        Case{MULT_EXPR, var("p", intp()), var("i", integer_type_node), "invalid operands to binary *"}}) {
    tree r;
    std::string out = diagnostics_of([&] { r = build_binary_op(c.code, c.a, c.b, 1); });
    EXPECT_EQ(r, error_mark_node);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
  // An operand that is already an error gives no new message.
  EXPECT_EQ(diagnostics_of([&] { build_binary_op(PLUS_EXPR, error_mark_node, var("i", integer_type_node), 1); }), "");
}

// Operands are promoted to int, yet the operation may be done in a narrower type when the result
// is the same. A shortened operation shows as a NOP_EXPR that widens a narrow one back to int.
TEST_F(BinopTest, ShorteningOfNarrowOperands) {
  tree c = var("c", unsigned_char_type_node);
  // 15 fits in an unsigned char and & cannot set bits that neither operand has, so eight bits are
  // enough.
  tree r = build_binary_op(BIT_AND_EXPR, c, int_cst(15, integer_type_node), 1);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  ASSERT_EQ(TREE_CODE(r), NOP_EXPR);
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(r, 0)), unsigned_char_type_node);
  tree u = var("u", short_unsigned_type_node);
  // Dividing unsigned values never gives more than the dividend. With u at most 65535 and a
  // divisor of 3 the quotient fits in the unsigned short.
  r = build_binary_op(TRUNC_DIV_EXPR, u, int_cst(3, integer_type_node), 1);
  ASSERT_EQ(TREE_CODE(r), NOP_EXPR);
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(r, 0)), short_unsigned_type_node);
  // s / -1 may overflow in short: computed in int.
  r = build_binary_op(TRUNC_DIV_EXPR, var("s", short_integer_type_node), int_cst(-1, integer_type_node), 1);
  // -32768 / -1 is 32768, one more than a 16-bit short can hold. The division itself is therefore
  // the outermost node, with no widening conversion around it.
  EXPECT_EQ(TREE_CODE(r), TRUNC_DIV_EXPR);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  // Division with a floating operand is rdiv_expr.
  EXPECT_EQ(TREE_CODE(build_binary_op(TRUNC_DIV_EXPR, var("d", double_type_node), var("i", integer_type_node), 1)), RDIV_EXPR);
}

// 6 * 7 leaves only the constant 42, with no MULT_EXPR node for callers to look for.
TEST_F(BinopTest, ConstantsFold) {
  tree r = build_binary_op(MULT_EXPR, int_cst(6, integer_type_node), int_cst(7, integer_type_node), 1);
  ASSERT_EQ(TREE_CODE(r), INTEGER_CST);
  EXPECT_EQ(TREE_INT_CST_LOW(r), 42u);
}

// parser_build_binary_op adds to build_binary_op a record of the operator as written in the
// source. The warnings about precedence read that record from the operands, because the tree alone
// does not tell a + b from (a + b).
TEST_F(BinopTest, ParserWrapsConstantsAndWarnsOnPrecedence) {
  // An error stays the error node, unwrapped.
  tree s = record(RECORD_TYPE, "s", {field("m", integer_type_node)});
  tree bad;
  std::string msg = diagnostics_of([&] { bad = parser_build_binary_op(PLUS_EXPR, var("v", s), var("w", s)); });
  EXPECT_EQ(bad, error_mark_node);
  EXPECT_NE(msg.find("invalid operands to binary +"), std::string::npos) << msg;
  tree r = parser_build_binary_op(PLUS_EXPR, int_cst(1, integer_type_node), int_cst(2, integer_type_node));
  // 1 + 2 has folded to a constant, which no longer shows how it was written. The NON_LVALUE_EXPR
  // around it carries the code PLUS_EXPR and is still marked constant.
  ASSERT_EQ(TREE_CODE(r), NON_LVALUE_EXPR);
  EXPECT_TRUE(TREE_CONSTANT(r));
  EXPECT_EQ(C_EXP_ORIGINAL_CODE(r), PLUS_EXPR);
  warn_parentheses = 1;
  tree a = var("a", integer_type_node), b = var("b", integer_type_node);
  tree sum = parser_build_binary_op(PLUS_EXPR, a, b);
  // a + b << c groups as (a + b) << c. The sum still bears PLUS_EXPR as its source operator, which
  // is what sets off the suggestion.
  std::string out = diagnostics_of([&] { parser_build_binary_op(ALSHIFT_EXPR, sum, var("c", integer_type_node)); });
  EXPECT_NE(out.find("suggest parentheses around + or - inside shift"), std::string::npos) << out;
  // The same node is used again, so the silence that follows is due to the changed record and to
  // nothing else in the tree.
  set_source_operator(sum, ERROR_MARK);  // as the parser marks a parenthesised operand
  out = diagnostics_of([&] { parser_build_binary_op(ALSHIFT_EXPR, sum, var("c", integer_type_node)); });
  EXPECT_EQ(out, "");
  tree lt = parser_build_binary_op(LT_EXPR, a, b);
  // warn_parentheses is still on here, so it alone does not bring out the message about chained
  // comparisons; extra_warnings is needed.
  EXPECT_EQ(diagnostics_of([&] { parser_build_binary_op(LT_EXPR, lt, var("c", integer_type_node)); }), "");
  extra_warnings = 1;
  // a < b yields 0 or 1, and that is what gets compared with c: 3 < 2 < 1 means 0 < 1 and so is
  // true.
  out = diagnostics_of([&] { parser_build_binary_op(LT_EXPR, lt, var("c", integer_type_node)); });
  EXPECT_NE(out.find("comparisons like X<=Y<=Z do not have their mathematical meaning"), std::string::npos) << out;
}

}  // namespace
}  // namespace compiler::testing
