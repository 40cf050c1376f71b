// Constant arithmetic on trees: results and their overflow flags.
#include <gtest/gtest.h>

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "tests/compiler/core/tree/tree_env.h"

namespace compiler {
namespace {

using testing::int_cst;
using testing::int_value;
using testing::trees;

// Pairs a folded constant's value with both of its flags as plain bools, so that the flags can be
// checked separately after a single fold.
struct Flags {
  long long value;
  bool overflow, constant_overflow;
};

Flags flags_of(tree t) { return {int_value(t), TREE_OVERFLOW(t) != 0, TREE_CONSTANT_OVERFLOW(t) != 0}; }

TEST(ConstBinop, IntegerResultsAndOverflow) {
  const auto &t = trees();
  struct Case {
    tree_code code;
    tree type;
    long long a, b;
    long long value;
    // One expected value serves for both flags, since the loop checks TREE_OVERFLOW and
    // TREE_CONSTANT_OVERFLOW against it.
    bool overflow;
  };
  // Signed results that do not fit wrap and are flagged: 0x10000 * 0x10000 is 2^32, whose low 32
  // bits are 0. Unsigned wrapping is not overflow, so 0xffffffff + 1 gives 0 unflagged. The left
  // shift is not flagged either, though 1 << 31 lands on the sign bit. FLOOR_MOD of -7 by 2 uses
  // the quotient -4, which leaves 1.
  const Case cases[] = {
      {PLUS_EXPR, t.int_type, 0x7fffffff, 1, -0x80000000ll, true},
      {PLUS_EXPR, t.unsigned_int, 0xffffffff, 1, 0, false},
      {MINUS_EXPR, t.int_type, -0x80000000ll, 1, 0x7fffffff, true},
      {MINUS_EXPR, t.long_long, 5, 0, 5, false},
      {MULT_EXPR, t.int_type, 0x10000, 0x10000, 0, true},
      {TRUNC_DIV_EXPR, t.int_type, -0x80000000ll, -1, -0x80000000ll, true},
      {TRUNC_DIV_EXPR, t.int_type, -7, 2, -3, false},
      {FLOOR_MOD_EXPR, t.int_type, -7, 2, 1, false},
      {ROUND_DIV_EXPR, t.int_type, 9, 9, 1, false},
      {MIN_EXPR, t.int_type, -1, 1, -1, false},
      {MIN_EXPR, t.unsigned_int, 0xffffffff, 1, 1, false},
      {MAX_EXPR, t.unsigned_int, 0xffffffff, 1, 0xffffffff, false},
      {ALSHIFT_EXPR, t.int_type, 1, 31, -0x80000000ll, false},
      {ARSHIFT_EXPR, t.int_type, -8, 1, -4, false},
      {ARSHIFT_EXPR, t.unsigned_int, 0xfffffff8, 1, 0x7ffffffc, false},
      {RROTATE_EXPR, t.unsigned_int, 0x80000001, 1, 0xc0000000, false},
      {LROTATE_EXPR, t.unsigned_int, 0x80000001, 1, 3, false},
      {BIT_ANDTC_EXPR, t.int_type, 0xff, 0x0f, 0xf0, false},
  };
  for (const Case &c : cases) {
    // The last argument is notrunc; 0 has the result cut to the width of its type.
    tree r = const_binop(c.code, int_cst(c.a, c.type), int_cst(c.b, c.type), 0);
    EXPECT_EQ(int_value(r), c.value) << tree_code_name[c.code] << " " << c.a << " " << c.b;
    EXPECT_EQ(TREE_OVERFLOW(r) != 0, c.overflow) << tree_code_name[c.code];
    EXPECT_EQ(TREE_CONSTANT_OVERFLOW(r) != 0, c.overflow) << tree_code_name[c.code];
    EXPECT_EQ(TREE_TYPE(r), c.type);
  }
  // Flags of the operands carry into the result; a shift adds none.
  tree flagged = int_cst(1, t.int_type);
  // Setting just one of the two flags on the operand shows that they travel separately: the result
  // below has constant_overflow but not overflow.
  TREE_CONSTANT_OVERFLOW(flagged) = 1;
  // The count exceeds the 32-bit width. Bit 0 moves to bit 40, which the cut to int drops, so the
  // value is 0 and still no overflow is raised.
  Flags f = flags_of(const_binop(ALSHIFT_EXPR, flagged, int_cst(40, t.int_type), 0));
  EXPECT_EQ(f.value, 0);
  EXPECT_FALSE(f.overflow);
  EXPECT_TRUE(f.constant_overflow);
  // notrunc keeps the 64-bit value.
  EXPECT_EQ(int_value(const_binop(PLUS_EXPR, int_cst(0xffffffff, t.unsigned_int), int_cst(1, t.unsigned_int), 1)),
            0x100000000ll);
  // An integer division by zero ends the process instead of returning null, so a caller has to
  // rule out a zero divisor first.
  EXPECT_DEATH(const_binop(TRUNC_DIV_EXPR, int_cst(0, t.int_type), int_cst(0, t.int_type), 0), "");
  // Null means "not folded": a variable operand has no constant value, and the caller must be
  // ready for that answer.
  EXPECT_EQ(const_binop(PLUS_EXPR, testing::var("cv", t.int_type), int_cst(1, t.int_type), 0), nullptr);
}

TEST(ConstBinop, SizesAreShared) {
  trees();
  // Small sizes come from shared nodes, so equal values are the same pointer. At 100 two calls
  // give two nodes, so pointer comparison is no test of equality for sizes in general.
  EXPECT_EQ(size_int(5), size_int(5));
  EXPECT_NE(size_int(100), size_int(100));
  // 7 / 2 truncates to 3 and rounds up to 4. The pointer comparison also shows that const_binop
  // hands back the shared node for a size result.
  EXPECT_EQ(const_binop(TRUNC_DIV_EXPR, size_int(7), size_int(2), 0), size_int(3));
  EXPECT_EQ(const_binop(CEIL_DIV_EXPR, size_int(7), size_int(2), 0), size_int(4));
  EXPECT_EQ(size_binop(PLUS_EXPR, size_int(0), size_int(8)), size_int(8));
  EXPECT_EQ(size_binop(MULT_EXPR, size_int(1), size_int(9)), size_int(9));
  // An erroneous operand makes the whole result error_mark_node, even though the other operand is
  // a variable that could not be folded.
  EXPECT_EQ(size_binop(PLUS_EXPR, error_mark_node, testing::var("sz", sizetype)), error_mark_node);
  // 13 goes up to the next multiple of 8. The check is by value, so it does not depend on the node
  // being shared.
  EXPECT_EQ(int_value(round_up(size_int(13), 8)), 16);
}

TEST(ConstBinop, ComplexAndReal) {
  const auto &t = trees();
  auto cx = [&](long long r, long long i) { return build_complex(int_cst(r, t.int_type), int_cst(i, t.int_type)); };
  // (1+2i)(3+4i) has the real part 1*3 - 2*4 = -5 and the imaginary part 1*4 + 2*3 = 10.
  tree p = const_binop(MULT_EXPR, cx(1, 2), cx(3, 4), 0);
  EXPECT_EQ(int_value(TREE_REALPART(p)), -5);
  EXPECT_EQ(int_value(TREE_IMAGPART(p)), 10);
  // The exact quotient is (3+i)/2. Integer parts are truncated one by one, so 3/2 becomes 1 and
  // 1/2 becomes 0.
  tree q = const_binop(RDIV_EXPR, cx(1, 2), cx(1, 1), 0);
  EXPECT_EQ(int_value(TREE_REALPART(q)), 1);
  EXPECT_EQ(int_value(TREE_IMAGPART(q)), 0);
  // A zero complex divisor leaves the division unfolded, unlike the integer division by zero in
  // the first test, which dies.
  EXPECT_EQ(const_binop(RDIV_EXPR, cx(1, 2), cx(0, 0), 0), nullptr);

  tree nan = build_real(t.double_type, ereal_atof("nan", DFmode));
  tree one = build_real(t.double_type, dconst1);
  // A NaN operand is itself the result: the same node comes back, whichever side it is on.
  EXPECT_EQ(const_binop(PLUS_EXPR, nan, one, 0), nan);
  EXPECT_EQ(const_binop(PLUS_EXPR, one, nan, 0), nan);
  tree three = const_binop(PLUS_EXPR, one, build_real(t.double_type, dconst2), 0);
  EXPECT_EQ(ereal_cmp(TREE_REAL_CST(three), ereal_atof("3", DFmode)), 0);
  EXPECT_FALSE(TREE_OVERFLOW(three));
}

TEST(FoldConvert, IntegersBetweenTypes) {
  const auto &t = trees();
  struct Case {
    long long value;
    tree from, to;
    long long result;
    bool overflow;
  };
  // 300 is 256 + 44, so eight bits keep 44 for both char types, but the signed target alone
  // reports overflow. Likewise 0xffffffff becomes -1 with a flag when it goes to int, while -1 to
  // unsigned int is unflagged.
  const Case cases[] = {
      {300, t.int_type, t.signed_char, 44, true},
      {300, t.int_type, t.unsigned_char, 44, false},
      {-1, t.int_type, t.unsigned_int, 0xffffffff, false},
      {0xffffffff, t.unsigned_int, t.int_type, -1, true},
      {1ll << 63, t.long_long_unsigned, t.long_long, 1ll << 63, true},
  };
  for (const Case &c : cases) {
    // The conversion node supplies the target type. Its operand can stay null because the constant
    // is passed to fold_convert separately.
    tree conv = build1(NOP_EXPR, c.to, nullptr);
    tree r = fold_convert(conv, int_cst(c.value, c.from));
    EXPECT_EQ(int_value(r), c.result) << c.value;
    EXPECT_EQ(TREE_OVERFLOW(r) != 0, c.overflow) << c.value;
    EXPECT_EQ(TREE_TYPE(r), c.to);
  }
  // A 128-bit target is wider than the 64 bits a constant holds, so fold_convert gives back the
  // conversion node unfolded.
  tree wide = make_node(INTEGER_TYPE);
  TYPE_PRECISION(wide) = 128;
  tree conv = build1(NOP_EXPR, wide, nullptr);
  EXPECT_EQ(fold_convert(conv, int_cst(1, t.int_type)), conv);
}

TEST(FoldConvert, RealsToIntegers) {
  const auto &t = trees();
  struct Case {
    const char *text;
    tree to;
    long long result;
    bool overflow;
  };
  // The range check applies after truncation toward zero: -128.9 becomes -128 and fits signed
  // char. Values out of range wrap rather than saturate: the low eight bits of -129 are 0x7f,
  // hence 127. NaN gives 0 with the overflow flag.
  const Case cases[] = {
      {"3.7", t.int_type, 3, false},        {"-3.7", t.int_type, -3, false},
      {"-128.9", t.signed_char, -128, false}, {"127.9", t.signed_char, 127, false},
      {"-129.0", t.signed_char, 127, true},  {"nan", t.int_type, 0, true},
      {"1e10", t.int_type, static_cast<int>(10000000000ll), true},
  };
  for (const Case &c : cases) {
    tree r = fold_convert(build1(FIX_TRUNC_EXPR, c.to, nullptr),
                          build_real(t.double_type, ereal_atof(c.text, DFmode)));
    EXPECT_EQ(int_value(r), c.result) << c.text;
    EXPECT_EQ(TREE_OVERFLOW(r) != 0, c.overflow) << c.text;
  }
  tree r = fold_convert(build1(FLOAT_EXPR, t.float_type, nullptr), int_cst(7, t.int_type));
  EXPECT_EQ(ereal_cmp(TREE_REAL_CST(r), ereal_atof("7", SFmode)), 0);
}

TEST(ConstHelpers, SplitTreeAndNonLvalue) {
  const auto &t = trees();
  tree x = testing::var("stx", t.int_type);
  tree five = int_cst(5, t.int_type);
  tree var, con;
  int sign;
  // split_tree separates an expression into a variable part and a constant part. The sign it
  // reports belongs to the variable part.
  ASSERT_TRUE(split_tree(build(PLUS_EXPR, t.int_type, x, five), PLUS_EXPR, &var, &con, &sign));
  EXPECT_EQ(var, x);
  EXPECT_EQ(con, five);
  EXPECT_EQ(sign, 1);
  // Read as a sum, 5 - x is 5 + (-x), so the sign turns to -1 while the constant keeps its own.
  ASSERT_TRUE(split_tree(build(MINUS_EXPR, t.int_type, five, x), PLUS_EXPR, &var, &con, &sign));
  EXPECT_EQ(sign, -1);
  ASSERT_TRUE(split_tree(build(MINUS_EXPR, t.int_type, x, five), PLUS_EXPR, &var, &con, &sign));
  // x - 5 is read as x + (-5): the minus goes into the literal, and the variable stays positive.
  EXPECT_EQ(int_value(con), -5);
  EXPECT_EQ(sign, 1);
  tree addr = build1(ADDR_EXPR, build_pointer_type(t.int_type), x);
  // The address counts as constant but is no literal, so there is no number to negate as there was
  // for x - 5, and the split is refused.
  TREE_CONSTANT(addr) = 1;
  EXPECT_FALSE(split_tree(build(MINUS_EXPR, t.int_type, x, addr), PLUS_EXPR, &var, &con, &sign));
  tree d = testing::var("std", t.double_type);
  // The integer cases above accept a MINUS_EXPR when asked for PLUS_EXPR. For doubles the mixed
  // pair is refused.
  EXPECT_FALSE(split_tree(build(PLUS_EXPR, t.double_type, d, build_real(t.double_type, dconst1)),
                          MINUS_EXPR, &var, &con, &sign));

  tree zero = int_cst(0, t.int_type);
  // Zero gets a NOP_EXPR around it while five comes back as it is. Code that looks for a literal
  // zero after non_lvalue has to see through the wrapper.
  tree wrapped = non_lvalue(zero);
  EXPECT_EQ(TREE_CODE(wrapped), NOP_EXPR);
  EXPECT_TRUE(TREE_CONSTANT(wrapped));
  EXPECT_EQ(non_lvalue(five), five);
  EXPECT_EQ(TREE_CODE(non_lvalue(x)), NON_LVALUE_EXPR);
  // With this global at 0, pedantic_non_lvalue returns its argument unwrapped, whereas non_lvalue
  // wraps the same variable regardless.
  pedantic_lvalues = 0;
  EXPECT_EQ(pedantic_non_lvalue(x), x);

  // Inverting negates the outcome: not (a < b) is a >= b. Swapping exchanges the operands: a <= b
  // is b >= a. Both give GE_EXPR here, for different reasons.
  EXPECT_EQ(invert_tree_comparison(LT_EXPR), GE_EXPR);
  EXPECT_EQ(swap_tree_comparison(LE_EXPR), GE_EXPR);
  EXPECT_DEATH(invert_tree_comparison(PLUS_EXPR), "");
  EXPECT_TRUE(truth_value_p(SET_LE_EXPR));
  EXPECT_TRUE(truth_value_p(TRUTH_NOT_EXPR));
  // A bitwise AND can yield values other than 0 and 1, so it does not count as a truth value.
  EXPECT_FALSE(truth_value_p(BIT_AND_EXPR));
}

}  // namespace
}  // namespace compiler
