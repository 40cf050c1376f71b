// Known bits of hand-built expressions: nonzero bits and sign-bit copies.
#include <gtest/gtest.h>

#include "compiler/optimize/combine/combine.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

rtx op1(rtx_code code, machine_mode mode, rtx a) { return gen_rtx(code, mode, a); }
rtx op2(rtx_code code, machine_mode mode, rtx a, rtx b) { return gen_rtx(code, mode, a, b); }

// Each test gets its own function and its own known-bits tables. The size 80 covers the pseudos
// the tests use, 60 to 79, so a test that needs a higher register has to raise it. TearDown ends
// the tables again, so facts recorded by one test are not left for the next to rely on.
class KnownBits : public ::testing::Test {
 protected:
  void SetUp() override {
    start_function();
    start_known_bits(80);
  }
  void TearDown() override { finish_known_bits(); }
};

// Each expected value is a mask of the bits that may be set in the expression. A bit that is clear
// in the mask is known to be zero, and a bit that is set promises nothing. An expression about
// which nothing is known therefore gives all ones.
TEST_F(KnownBits, NonzeroBits) {
  rtx a = reg(SImode, 60), b = reg(SImode, 61);
  rtx qa = reg(QImode, 62), ha = reg(HImode, 63);
  rtx a255 = op2(AND, SImode, a, cint(255));
  rtx b255 = op2(AND, SImode, b, cint(255));
  // The two masks differ in width and in trailing zeros so that the arithmetic rows can tell the
  // two apart: 0xf0 is 8 bits wide with 4 low zeros, 0x0c is 4 bits wide with 2.
  rtx a_hi = op2(AND, SImode, a, cint(0xf0));
  rtx b_hi = op2(AND, SImode, b, cint(0x0c));
  rtx qsub = gen_rtx(SUBREG, QImode, a, 0);
  // Sums may carry one bit past the wider operand: 0xf0 plus 0x30 needs 9 bits and keeps 4 low
  // zeros, giving 0x1f0. A difference can borrow through the top, so only the 2 common low zeros
  // survive: 0xfffffffc. A product adds both measures: 8 + 4 bits wide and 4 + 2 low zeros give
  // 0xfc0. Rotating 0xf0000001 left by 4 brings the top four bits round below the moved bit 0,
  // giving 0x1f. The result of ffs is at most 32, which fits in 6 bits, hence 63.
  struct row {
    const char *what;
    rtx x;
    // The mode the question is asked in, which may differ from the expression's own. The answer is
    // not always cut to it: a word register asked about in QImode still gives all 32 bits.
    machine_mode mode;
    unsigned expect;
  } rows[] = {
      {"register", a, SImode, 0xffffffffu},
      {"register in a narrower mode", a, QImode, 0xffffffffu},
      {"narrow register in a wider mode", qa, SImode, 0xffffffffu},
      {"stack pointer is aligned", stack_pointer_rtx, SImode, 0xfffffffeu},
      {"constant is not masked", cint(-2), QImode, 0xfffffffeu},
      {"comparison stores 1", op2(GT, SImode, a, b), SImode, 1},
      {"and with 255", a255, SImode, 255},
      {"and of and", op2(AND, SImode, a255, cint(0x3c)), SImode, 0x3c},
      {"ior", op2(IOR, SImode, a_hi, b_hi), SImode, 0xfc},
      {"zero_extend of QI", op1(ZERO_EXTEND, SImode, qa), SImode, 255},
      {"zero_extend of HI", op1(ZERO_EXTEND, SImode, ha), SImode, 0xffff},
      {"sign_extend of QI", op1(SIGN_EXTEND, SImode, qa), SImode, 0xffffffffu},
      {"sign_extend of a clear sign", op1(SIGN_EXTEND, SImode, op2(AND, QImode, qa, cint(0x7f))),
       SImode, 0x7f},
      {"plus widens by one bit", op2(PLUS, SImode, a255, b255), SImode, 511},
      {"plus keeps common low zeros", op2(PLUS, SImode, a_hi, op2(AND, SImode, b, cint(0x30))),
       SImode, 0x1f0},
      {"minus keeps only low zeros", op2(MINUS, SImode, a_hi, b_hi), SImode, 0xfffffffcu},
      {"mult adds widths and lows", op2(MULT, SImode, a_hi, b_hi), SImode, 0xfc0},
      {"udiv keeps the dividend's width", op2(UDIV, SImode, a255, b), SImode, 255},
      {"div of maybe negative", op2(DIV, SImode, a, b255), SImode, 0xffffffffu},
      {"umod the smaller width", op2(UMOD, SImode, a, b_hi), SImode, 0xf},
      {"zero_extract of 5 bits", gen_rtx(ZERO_EXTRACT, SImode, a, cint(5), cint(3)), SImode, 31},
      {"lshiftrt", op2(LSHIFTRT, SImode, a, cint(24)), SImode, 255},
      {"ashift", op2(ASHIFT, SImode, a255, cint(4)), SImode, 0xff0},
      {"ashift out of the mode", op2(ASHIFT, SImode, a255, cint(28)), SImode, 0xf0000000u},
      {"ashiftrt of a clear sign", op2(ASHIFTRT, SImode, a255, cint(4)), SImode, 0xf},
      {"ashiftrt copies the sign", op2(ASHIFTRT, SImode, a, cint(31)), SImode, 0xffffffffu},
      {"rotate", op2(ROTATE, SImode, op2(AND, SImode, a, cint(0xf0000001u)), cint(4)), SImode,
       0x1f},
      {"rotate by zero", op2(ROTATE, SImode, a255, cint(0)), SImode, 255},
      {"shift by 32 is unknown", op2(LSHIFTRT, SImode, a255, cint(32)), SImode, 0xffffffffu},
      {"ffs", op1(FFS, SImode, a), SImode, 63},
      {"neg of 0 or -1", op1(NEG, SImode, op2(ASHIFTRT, SImode, a, cint(31))), SImode, 1},
      {"neg of anything", op1(NEG, SImode, a255), SImode, 0xffffffffu},
      {"if_then_else", gen_rtx(IF_THEN_ELSE, SImode, op2(EQ, VOIDmode, a, b), cint(4), cint(8)),
       SImode, 12},
      {"lowpart subreg in its mode", gen_rtx(SUBREG, QImode, a255, 0), QImode, 255},
      {"subreg of a narrow register", gen_rtx(SUBREG, SImode, qa, 0), SImode, 0xffffffffu},
      {"truncate", op1(TRUNCATE, QImode, a), QImode, 255},
      {"qi register in QI", qsub, QImode, 255},
      {"float mode is all ones", reg(DFmode, 64), SImode, 0xffffffffu},
  };
  for (const row &r : rows) EXPECT_EQ(nonzero_bits(r.x, r.mode), r.expect) << r.what;
}

// The first expectations need the recorded facts to be switched off when the test starts, so the
// order of the calls below matters.
TEST_F(KnownBits, PromotedSubregAndRecordedFacts) {
  rtx p = reg(SImode, 66);
  EXPECT_EQ(nonzero_bits(p, SImode), 0xffffffffu);
  EXPECT_EQ(num_sign_bit_copies(p, SImode), 1);
  // The two facts agree with each other: a value within 0x7f has bits 7 to 31 clear, which makes
  // 25 equal bits at the top.
  set_reg_known_bits(66, 0x7f, 25);
  // Facts gathered during the first scan are not consulted until it ends.
  EXPECT_EQ(nonzero_bits(p, SImode), 0xffffffffu);
  set_nonzero_sign_valid(1);
  EXPECT_EQ(nonzero_bits(p, SImode), 0x7fu);
  EXPECT_EQ(num_sign_bit_copies(p, SImode), 25);
  // The recorded mask feeds the rules for compound expressions too: 0x7f + 1 is 0x80, so the sum
  // may need an eighth bit.
  EXPECT_EQ(nonzero_bits(op2(PLUS, SImode, p, cint(1)), SImode), 0xffu);
  // Out-of-range registers are unknown, never read past the tables.
  set_reg_known_bits(500, 1, 31);
  // Register 79 is the last one inside the tables and has no facts of its own, so it must still be
  // unknown after the store for register 500.
  EXPECT_EQ(nonzero_bits(reg(SImode, 79), SImode), 0xffffffffu);
}

// The count is of the high bits equal to the sign bit, the sign bit included, so it runs from 1
// for an unknown value to the width of the mode. It is a lower bound that must hold for every
// value the expression can take.
TEST_F(KnownBits, SignBitCopies) {
  rtx a = reg(SImode, 60), b = reg(SImode, 61);
  rtx qa = reg(QImode, 62), ha = reg(HImode, 63);
  rtx a255 = op2(AND, SImode, a, cint(255));
  rtx sa = op1(SIGN_EXTEND, SImode, qa);
  rtx sh = op1(SIGN_EXTEND, SImode, ha);
  // The extremes explain the numbers. A sign-extended byte has 32 - 8 + 1 = 25 copies and a
  // sign-extended short 17. Negating -128 gives 128, which leaves 24, and dividing -128 by -1 does
  // the same. The largest product, -128 times -32768, is 2^22, with bits 23 to 31 clear: 9 copies.
  // Adding -1 to 0 or 1 gives -1 or 0, all 32 bits alike. A rotate right by 30 is a rotate left by
  // 2, so 25 becomes 23.
  struct row {
    const char *what;
    rtx x;
    // Asking in a narrower mode drops the copies that are cut off: 25 in SImode are 25 - 16 = 9 in
    // HImode. Asking in a wider one gives 1, as the upper bits are unknown.
    machine_mode mode;
    int expect;
  } rows[] = {
      {"minus one", constm1_rtx, SImode, 32},
      {"one", const1_rtx, SImode, 31},
      {"zero", const0_rtx, SImode, 32},
      {"minus 128 in QI", cint(-128), QImode, 1},
      {"200 in QI is -56", cint(200), QImode, 2},
      {"0x7fffffff", cint(0x7fffffff), SImode, 1},
      {"register", a, SImode, 1},
      {"VOIDmode takes the expression's mode", a, VOIDmode, 1},
      {"sign_extend of QI", sa, SImode, 25},
      {"sign_extend of HI", sh, SImode, 17},
      {"sign_extend taken in HI", sa, HImode, 9},
      {"narrower expression in a wider mode", qa, SImode, 1},
      {"and with 255 takes the smaller copies", a255, SImode, 1},
      {"and takes the smaller", op2(AND, SImode, sa, sh), SImode, 17},
      {"plus loses one", op2(PLUS, SImode, sa, sh), SImode, 16},
      {"plus of minus one, small operand", op2(PLUS, SImode, a255, constm1_rtx), SImode, 24},
      {"plus of minus one, 0 or 1", op2(PLUS, SImode, op2(AND, SImode, a, const1_rtx), constm1_rtx),
       SImode, 32},
      {"mult", op2(MULT, SImode, sa, sh), SImode, 9},
      {"mult never below one", op2(MULT, SImode, a, b), SImode, 1},
      {"not", op1(NOT, SImode, sa), SImode, 25},
      {"neg of 0 or 1", op1(NEG, SImode, op2(AND, SImode, a, const1_rtx)), SImode, 32},
      {"neg of maybe negative loses one", op1(NEG, SImode, sa), SImode, 24},
      {"div by a maybe negative", op2(DIV, SImode, sa, sh), SImode, 24},
      {"mod by a maybe negative", op2(MOD, SImode, a, sh), SImode, 16},
      {"ashiftrt adds the count", op2(ASHIFTRT, SImode, a, cint(20)), SImode, 21},
      {"ashiftrt stops at the width", op2(ASHIFTRT, SImode, sa, cint(30)), SImode, 32},
      {"ashift removes the count", op2(ASHIFT, SImode, sa, cint(4)), SImode, 21},
      {"ashift by 32 is unknown", op2(ASHIFT, SImode, sa, cint(32)), SImode, 1},
      {"rotate", op2(ROTATE, SImode, sa, cint(5)), SImode, 20},
      {"rotatert", op2(ROTATERT, SImode, sa, cint(30)), SImode, 23},
      {"lshiftrt by the default rule", op2(LSHIFTRT, SImode, a, cint(8)), SImode, 8},
      {"sign_extract of 12 bits", gen_rtx(SIGN_EXTRACT, SImode, a, cint(12), cint(3)), SImode, 20},
      {"truncate of a sign extension", op1(TRUNCATE, HImode, sa), HImode, 9},
      {"sign_extend of a constant", op1(SIGN_EXTEND, SImode, cint(-5)), SImode, 29},
      {"truncate of a constant", op1(TRUNCATE, QImode, cint(3)), QImode, 6},
      {"lowpart subreg", gen_rtx(SUBREG, HImode, sa, 0), HImode, 9},
      {"if_then_else", gen_rtx(IF_THEN_ELSE, SImode, op2(EQ, VOIDmode, a, b), sa, constm1_rtx),
       SImode, 25},
      {"comparison", op2(LT, SImode, a, b), SImode, 31},
      {"float", reg(DFmode, 64), DFmode, 1},
  };
  for (const row &r : rows) EXPECT_EQ(num_sign_bit_copies(r.x, r.mode), r.expect) << r.what;
}

TEST_F(KnownBits, PromotedSignExtendedSubreg) {
  set_reg_known_bits(66, 0, 30);
  set_nonzero_sign_valid(1);
  rtx low = gen_rtx(SUBREG, QImode, reg(SImode, 66), 0);
  // Not promoted: the inner copies less the 24 bits cut off.
  EXPECT_EQ(num_sign_bit_copies(low, QImode), 6);
  // The flag marks the subreg as promoted. The register's recorded copies still decide the answer,
  // so it stays 30 - 24 = 6.
  set_rtx_flag(low, RTX_S_FLAG, true);
  EXPECT_EQ(num_sign_bit_copies(low, QImode), 6);
  rtx q = gen_rtx(SUBREG, QImode, reg(SImode, 67), 0);
  set_rtx_flag(q, RTX_S_FLAG, true);
  // Nothing is recorded for register 67, so the flag alone must not add copies, and the answer
  // stays at the minimum of 1.
  EXPECT_EQ(num_sign_bit_copies(q, QImode), 1);
}

}  // namespace
}  // namespace compiler
