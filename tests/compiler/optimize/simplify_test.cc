// Costs and the simplification of RTL expressions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/real.h"
#include "compiler/core/utils.h"
#include "compiler/optimize/simplify.h"
#include "compiler/output/varasm.h"
#include "tests/compiler/optimize/builders.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {
namespace {

// A null result becomes the word "null", so the tables below can expect "no simplification" as a
// string like any other outcome.
std::string text(rtx x) {
  if (x == nullptr) return "null";
  return testing::printed_rtl(x);
}

// Fixture for the tests below: each one starts from a fresh function, cleared flags and existing
// SImode registers 60 and 61, which the expected strings name by number.
class Simplify : public ::testing::Test {
 protected:
  void SetUp() override {
    start_function();
    rtx_equal_function_value_matters = 0;
    // Cleared for every test, since RealConstants sets it and a failing ASSERT there returns
    // before its own reset.
    flag_fast_math = 0;
    while (max_reg_num() < 62) gen_reg_rtx(SImode);
  }
};

TEST_F(Simplify, IntegerConstantFolding) {
  struct row {
    rtx_code code;
    machine_mode mode;
    int a, b;
    const char *expected;
  };
  // Operands are read in the row's mode. 300 * 300 is 90000, which leaves 24464 in 16 bits; -8
  // shifted right logically in QImode is 248 >> 1, or 124; 0x81 rotated left by one in 8 bits is
  // 3. Signedness follows the code: UDIV takes -8 as 4294967288, and UMIN picks 1 over -1. A shift
  // count of 33 wraps to 1 in SImode, while a negative count or a zero divisor gives no result.
  const row rows[] = {
      {PLUS, SImode, 2, 3, "(const_int 5)"},
      {PLUS, QImode, 127, 1, "(const_int 128)"},
      {MULT, HImode, 300, 300, "(const_int 24464)"},
      {DIV, SImode, -7, 2, "(const_int -3)"},
      {UDIV, SImode, -8, 2, "(const_int 2147483644)"},
      {DIV, SImode, 1, 0, "null"},
      {UMOD, SImode, 7, 0, "null"},
      {ASHIFT, SImode, 1, 33, "(const_int 2)"},
      {ASHIFT, SImode, 1, -1, "null"},
      {ASHIFTRT, SImode, -8, 1, "(const_int -4)"},
      {LSHIFTRT, QImode, -8, 1, "(const_int 124)"},
      {ROTATE, QImode, 0x81, 1, "(const_int 3)"},
      {ROTATERT, SImode, 1, 1, "(const_int -2147483648)"},
      {SMIN, SImode, -1, 1, "(const_int -1)"},
      {UMIN, SImode, -1, 1, "(const_int 1)"},
      {AND, QImode, -1, 0x0f, "(const_int 15)"},
      {COMPARE, SImode, 1, 2, "null"},
  };
  for (const row &r : rows)
    EXPECT_EQ(text(simplify_binary_operation(r.code, r.mode, cint(r.a), cint(r.b))), r.expected)
        << GET_RTX_NAME(r.code) << " " << r.a << " " << r.b;
  // A comparison code is a caller's error here, not a failed simplification: the call must abort
  // instead of returning null. Comparisons go through simplify_relational_operation.
  EXPECT_DEATH(simplify_binary_operation(LT, SImode, cint(1), cint(2)), "");
}

TEST_F(Simplify, AlgebraicRules) {
  rtx x = reg(SImode, 60);
  rtx y = reg(SImode, 61);
  struct row {
    rtx_code code;
    rtx a, b;
    const char *expected;
  };
  // Powers of two turn into cheaper codes: x * 8 shifts by 3, and unsigned x % 8 masks with 7.
  // Minus one is all ones, so -1 - x is ~x, and as an unsigned number it is the largest, which
  // makes UMAX constant. The last row has two unrelated registers and nothing to fold.
  const row rows[] = {
      {PLUS, x, const0_rtx, "(reg:SI 60)"},
      {PLUS, gen_rtx(NEG, SImode, x), y, "(minus:SI (reg:SI 61)\n    (reg:SI 60))"},
      {MINUS, x, x, "(const_int 0)"},
      {MINUS, const0_rtx, x, "(neg:SI (reg:SI 60))"},
      {MINUS, constm1_rtx, x, "(not:SI (reg:SI 60))"},
      {MULT, x, const1_rtx, "(reg:SI 60)"},
      {MULT, x, const0_rtx, "(const_int 0)"},
      {MULT, x, cint(8), "(ashift:SI (reg:SI 60)\n    (const_int 3))"},
      {UDIV, x, const1_rtx, "(reg:SI 60)"},
      {UDIV, x, cint(8), "(lshiftrt:SI (reg:SI 60)\n    (const_int 3))"},
      {UMOD, x, cint(8), "(and:SI (reg:SI 60)\n    (const_int 7))"},
      {AND, x, constm1_rtx, "(reg:SI 60)"},
      {AND, x, x, "(reg:SI 60)"},
      {IOR, x, gen_rtx(NOT, SImode, x), "(const_int -1)"},
      {XOR, x, x, "(const_int 0)"},
      {XOR, x, constm1_rtx, "(not:SI (reg:SI 60))"},
      {ASHIFT, x, const0_rtx, "(reg:SI 60)"},
      {UMAX, x, constm1_rtx, "(const_int -1)"},
      {SMAX, x, x, "(reg:SI 60)"},
      {MINUS, x, y, "null"},
  };
  for (const row &r : rows)
    EXPECT_EQ(text(simplify_binary_operation(r.code, SImode, r.a, r.b)), r.expected)
        << GET_RTX_NAME(r.code);

  // Multiplications stay while function values matter.
  rtx_equal_function_value_matters = 1;
  // The same x * 8 became a shift in the table above, so the flag alone accounts for the null.
  EXPECT_EQ(simplify_binary_operation(MULT, SImode, x, cint(8)), nullptr);
  rtx_equal_function_value_matters = 0;

  // Floating point keeps x + 0 without -ffast-math.
  rtx f = reg(DFmode, 62);
  // Adding +0.0 to -0.0 gives +0.0, so dropping the addition could change the sign of a zero.
  EXPECT_EQ(simplify_binary_operation(PLUS, DFmode, f, const_tiny_rtx[0][DFmode]), nullptr);
}

TEST_F(Simplify, UnaryAndTernary) {
  EXPECT_EQ(text(simplify_unary_operation(NEG, SImode, cint(5), SImode)), "(const_int -5)");
  // The complement is expected as -1, not as the 8-bit pattern 255.
  EXPECT_EQ(text(simplify_unary_operation(NOT, QImode, cint(0), QImode)), "(const_int -1)");
  // FFS counts bits from 1: the lowest set bit of 8 is bit 3, hence 4.
  EXPECT_EQ(text(simplify_unary_operation(FFS, SImode, cint(8), SImode)), "(const_int 4)");
  // The last argument is the mode being widened from. Only the low 8 bits of -1 count, giving 255;
  // in the next check bit 7 of 0x80 is the sign, giving -128.
  EXPECT_EQ(text(simplify_unary_operation(ZERO_EXTEND, SImode, cint(-1), QImode)), "(const_int 255)");
  EXPECT_EQ(text(simplify_unary_operation(SIGN_EXTEND, SImode, cint(0x80), QImode)), "(const_int -128)");
  EXPECT_EQ(simplify_unary_operation(SQRT, SImode, cint(4), SImode), nullptr);
  rtx x = reg(SImode, 60);
  // Compared by pointer: the double negation hands back the inner rtx itself.
  EXPECT_EQ(simplify_unary_operation(NEG, SImode, gen_rtx(NEG, SImode, x), SImode), x);

  // Four bits from bit 4 of 0xf0 are 1111, which reads as 15 unsigned and as -1 signed.
  EXPECT_EQ(text(simplify_ternary_operation(ZERO_EXTRACT, SImode, SImode, cint(0xf0), cint(4), cint(4))),
            "(const_int 15)");
  EXPECT_EQ(text(simplify_ternary_operation(SIGN_EXTRACT, SImode, SImode, cint(0xf0), cint(4), cint(4))),
            "(const_int -1)");
  // A field of 4 and 6 reaches bit 10, past the 8 bits of QImode, so nothing is folded.
  EXPECT_EQ(simplify_ternary_operation(ZERO_EXTRACT, SImode, QImode, cint(0xf0), cint(4), cint(6)), nullptr);
  // A constant zero condition selects the last arm, even though the other arm is not constant.
  EXPECT_EQ(simplify_ternary_operation(IF_THEN_ELSE, SImode, VOIDmode, const0_rtx, x, const1_rtx),
            const1_rtx);
}

// Signed orders follow from the sign of the constant difference, as signed overflow is taken not
// to happen. Unsigned values do wrap: with x at 0xffffffff, x + 1 is 0 and not above x, so GTU has
// to stay undecided.
TEST_F(Simplify, RelationalThroughTheDifference) {
  rtx x = reg(SImode, 60);
  rtx x_plus_1 = gen_rtx(PLUS, SImode, x, const1_rtx);
  // (x + 1) - x is 1.
  EXPECT_EQ(simplify_relational_operation(GT, SImode, x_plus_1, x), const_true_rtx);
  EXPECT_EQ(simplify_relational_operation(LT, SImode, x_plus_1, x), const0_rtx);
  // Unsigned orders are not decided through the difference.
  EXPECT_EQ(simplify_relational_operation(GTU, SImode, x_plus_1, x), nullptr);
  EXPECT_EQ(simplify_relational_operation(EQ, SImode, x_plus_1, x_plus_1), const_true_rtx);
  // A COMPARE tested against zero is judged by its own operands, here x <= x.
  EXPECT_EQ(simplify_relational_operation(LE, SImode, gen_rtx(COMPARE, SImode, x, x), const0_rtx),
            const_true_rtx);
}

TEST_F(Simplify, SumsOfTerms) {
  rtx x = reg(SImode, 60), y = reg(SImode, 61);
  auto plus = [](rtx a, rtx b) { return gen_rtx(PLUS, SImode, a, b); };
  // Constants are gathered across nested sums: (x + 1) + 2 is x + 3.
  EXPECT_EQ(text(simplify_binary_operation(PLUS, SImode, plus(x, cint(1)), cint(2))),
            "(plus:SI (reg:SI 60)\n    (const_int 3))");
  EXPECT_EQ(text(simplify_binary_operation(MINUS, SImode, plus(x, y), x)), "(reg:SI 61)");
  EXPECT_EQ(text(simplify_binary_operation(PLUS, SImode, x, x)),
            "(ashift:SI (reg:SI 60)\n    (const_int 1))");
  // Like terms add their coefficients: 3x + x is 4x, written as a shift by 2. In the next check
  // the shift by 1 counts as 2x, and 5x has to remain a multiplication.
  EXPECT_EQ(text(simplify_binary_operation(PLUS, SImode, gen_rtx(MULT, SImode, x, cint(3)), x)),
            "(ashift:SI (reg:SI 60)\n    (const_int 2))");
  EXPECT_EQ(text(simplify_binary_operation(PLUS, SImode, gen_rtx(MULT, SImode, x, cint(3)),
                                           gen_rtx(ASHIFT, SImode, x, const1_rtx))),
            "(mult:SI (reg:SI 60)\n    (const_int 5))");
  EXPECT_EQ(simplify_binary_operation(PLUS, SImode, gen_rtx(MULT, SImode, x, cint(3)), y), nullptr);
  // Eight terms are more than the expansion takes.
  rtx sum = reg(SImode, 20);
  // Registers 20 to 26 make seven terms; register 27 in the call below is the eighth.
  for (int r = 21; r < 27; r++) sum = plus(sum, reg(SImode, r));
  EXPECT_EQ(simplify_binary_operation(PLUS, SImode, sum, reg(SImode, 27)), nullptr);
}

TEST_F(Simplify, DoubleWordConstants) {
  // Low word 0x80000000 with high word 0 is +2^31. The low word alone would be negative, so the GT
  // check holds only if both words are used.
  rtx big = immed_double_const(static_cast<int>(0x80000000u), 0, DImode);
  EXPECT_EQ(simplify_relational_operation(GT, DImode, big, const1_rtx), const_true_rtx);
  rtx sum = simplify_binary_operation(PLUS, DImode, big, big);
  ASSERT_NE(sum, nullptr);
  // Twice 2^31 is 2^32: low word 0, high word 1. The code is asserted first because the word
  // accessors apply only to a CONST_DOUBLE.
  ASSERT_EQ(GET_CODE(sum), CONST_DOUBLE);
  EXPECT_EQ(CONST_DOUBLE_LOW(sum), 0);
  EXPECT_EQ(CONST_DOUBLE_HIGH(sum), 1);
  // A count equal to the full width of DImode is not folded.
  EXPECT_EQ(simplify_binary_operation(ASHIFT, DImode, big, cint(64)), nullptr);
}

// Builds a real from an int passed as two words; the high word is the sign extension, -1 for
// negative n, so that -2 does not become a large positive number.
real_value real_of(int n) {
  real_value r;
  ereal_from_int(&r, n, n < 0 ? -1 : 0);
  return r;
}

// Compares by value instead of printed text. Null and other codes yield false before the real
// value is read.
bool holds_real(rtx x, int n) {
  return x && GET_CODE(x) == CONST_DOUBLE && ereal_cmp(CONST_DOUBLE_REAL(x), real_of(n)) == 0;
}

TEST_F(Simplify, RealConstants) {
  rtx one = immed_real_const_1(real_of(1), DFmode), two = immed_real_const_1(real_of(2), DFmode);
  EXPECT_TRUE(holds_real(simplify_unary_operation(FLOAT, DFmode, cint(3), SImode), 3));
  EXPECT_TRUE(holds_real(simplify_unary_operation(NEG, DFmode, two, DFmode), -2));
  EXPECT_TRUE(holds_real(simplify_binary_operation(PLUS, DFmode, one, two), 3));
  EXPECT_TRUE(holds_real(simplify_binary_operation(MULT, DFmode, two, two), 4));
  EXPECT_EQ(text(simplify_unary_operation(FIX, SImode, two, DFmode)), "(const_int 2)");
  // The operand mode is VOIDmode, so the width is unknown, and the unsigned value of -1 depends on
  // it: 255 in 8 bits, 4294967295 in 32.
  EXPECT_EQ(simplify_unary_operation(UNSIGNED_FLOAT, DFmode, cint(-1), VOIDmode), nullptr);
  EXPECT_EQ(simplify_relational_operation(LT, DFmode, one, two), const_true_rtx);
  EXPECT_EQ(simplify_relational_operation(GE, DFmode, one, two), const0_rtx);
  // A square root is not folded, and the trap handler is disarmed after.
  EXPECT_EQ(simplify_unary_operation(SQRT, DFmode, two, DFmode), nullptr);
  EXPECT_EQ(float_handled, 0);

  rtx f = reg(DFmode, 62);
  // f * 2 becomes f + f even without fast math, as both give exactly the same value.
  rtx doubled = simplify_binary_operation(MULT, DFmode, f, two);
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(GET_CODE(doubled), PLUS);
  EXPECT_EQ(simplify_binary_operation(DIV, DFmode, f, two), nullptr);
  flag_fast_math = 1;
  // The same division gave null just above; with fast math on it turns into a multiplication.
  rtx halved = simplify_binary_operation(DIV, DFmode, f, two);
  ASSERT_NE(halved, nullptr);
  EXPECT_EQ(GET_CODE(halved), MULT);
  flag_fast_math = 0;
}

TEST_F(Simplify, LowParts) {
  rtx mem = gen_rtx(MEM, SImode, reg(SImode, 60));
  // The volatile mark has to survive the narrowing; it shows as /v in the expected text, with the
  // address unchanged.
  set_rtx_flag(mem, RTX_V_FLAG, true);
  rtx low = gen_lowpart_if_possible(QImode, mem);
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(text(low), "(mem/v:QI (reg:SI 60))");
  // The low byte of 0x1234 is 0x34, or 52. A sum, next, has no low part to offer and gives null.
  EXPECT_EQ(text(gen_lowpart_if_possible(QImode, cint(0x1234))), "(const_int 52)");
  EXPECT_EQ(gen_lowpart_if_possible(QImode, gen_rtx(PLUS, SImode, reg(SImode, 60), cint(1))), nullptr);
}

TEST_F(Simplify, Costs) {
  rtx r = reg(SImode, 60), s = reg(SImode, 61);
  // Scaling by 4 inside a sum is priced with the addition, 4 in all, against 78 for a product of
  // two registers.
  EXPECT_EQ(rtx_cost(gen_rtx(PLUS, SImode, gen_rtx(MULT, SImode, r, cint(4)), s), SET), 4);
  EXPECT_EQ(rtx_cost(gen_rtx(MULT, SImode, r, s), SET), 78);
  EXPECT_EQ(rtx_cost(frame_pointer_rtx, SET), 0);
  EXPECT_EQ(rtx_cost(gen_rtx(ASHIFT, SImode, r, cint(2)), SET), 5);
  EXPECT_EQ(rtx_cost(gen_rtx(NEG, SImode, r), SET), 3);
  // A null expression is accepted and costs nothing.
  EXPECT_EQ(rtx_cost(nullptr, SET), 0);
}

}  // namespace
}  // namespace compiler
