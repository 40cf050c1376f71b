// The combiner's simplifiers on hand-built RTL: comparisons, masks and
// shifts, compound operations and conditional values.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/obstacks.h"
#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/optimize/simplify.h"
#include "tests/compiler/optimize/builders.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {
namespace {

using namespace comb;

rtx op1(rtx_code code, machine_mode mode, rtx a) { return gen_rtx(code, mode, a); }
rtx op2(rtx_code code, machine_mode mode, rtx a, rtx b) { return gen_rtx(code, mode, a, b); }
rtx op3(rtx_code code, machine_mode mode, rtx a, rtx b, rtx c) { return gen_rtx(code, mode, a, b, c); }

std::string text(rtx x) { return compiler::testing::compact_rtl(x); }

class CombineSimplify : public ::testing::Test {
 protected:
  void SetUp() override {
    start_function();
    start_known_bits(100);
    set_nonzero_sign_valid(1);
    undobuf.num_undo = 0;
    previous_num_undos = 0;
  }
  void TearDown() override {
    undobuf.num_undo = 0;
    finish_known_bits();
  }
  // A pseudo whose whole-function bits are known.
  static rtx known(int regno, unsigned nonzero, int sign_copies = 0) {
    set_reg_known_bits(regno, nonzero, sign_copies);
    return reg(SImode, regno);
  }
  static std::string compare(rtx_code code, rtx a, rtx b) {
    rtx_code c = simplify_comparison(code, &a, &b);
    return text(gen_rtx(c, VOIDmode, a, b));
  }
};

TEST_F(CombineSimplify, Comparisons) {
  rtx x = reg(SImode, 60), y = reg(SImode, 61);
  rtx byte = known(62, 0xff);
  rtx even = known(63, 0xfffffffe);
  rtx sign_only = known(64, 0x80000000u);
  rtx wide_half = op1(SIGN_EXTEND, SImode, reg(HImode, 65));
  rtx qsext = op2(ASHIFTRT, SImode, op2(ASHIFT, SImode, y, cint(24)), cint(24));
  rtx qsext2 = op2(ASHIFTRT, SImode, op2(ASHIFT, SImode, y, cint(24)), cint(24));
  struct row {
    const char *what;
    rtx_code code;
    rtx a, b;
    const char *expect;
  } rows[] = {
      {"ltu 1 is eq 0", LTU, x, cint(1), "(eq r60:SI 0)"},
      {"gtu 0 is ne 0", GTU, x, cint(0), "(ne r60:SI 0)"},
      {"ltu 2^31 is ge 0", LTU, x, cint(static_cast<int>(0x80000000u)), "(ge r60:SI 0)"},
      {"gtu 2^31-1 is lt 0", GTU, x, cint(0x7fffffff), "(lt r60:SI 0)"},
      {"lt 5 is le 4", LT, x, cint(5), "(le r60:SI 4)"},
      {"le -3 is lt -2", LE, x, cint(-3), "(lt r60:SI -2)"},
      {"gt 0 of a value without a sign is ne", GT, byte, cint(0), "(ne r62:SI 0)"},
      {"plus moves to the constant", EQ, op2(PLUS, SImode, x, cint(3)), cint(7), "(eq r60:SI 4)"},
      {"xor moves to the constant", NE, op2(XOR, SImode, x, cint(5)), cint(1), "(ne r60:SI 4)"},
      {"two nots swap", GT, op1(NOT, SImode, x), op1(NOT, SImode, y), "(lt r60:SI r61:SI)"},
      {"constant goes second", LT, cint(5), x, "(gt r60:SI 5)"},
      {"two constants stay", LT, cint(5), cint(6), "(lt 5 6)"},
      // The narrowing of a sign extension keeps the constant in range: 200
      // is -56 in a byte, and the extended byte is never above 127.
      {"sign extension against 200 stays wide", GT, qsext, cint(200),
       "(gt (sign_extend:SI (subreg:QI r61:SI 0)) 200)"},
      {"sign extension against 100 is a byte compare", GT, qsext2, cint(100),
       "(gt (subreg:QI r61:SI 0) 100)"},
      // After a logical right shift the compare is unsigned: x = 0x80000000
      // has x >> 1 above 1 but is negative.
      {"logical shift back is unsigned", GT, op2(LSHIFTRT, SImode, even, cint(1)), cint(1),
       "(gtu r63:SI 2)"},
      // 0 and the sign bit: every value is at least INT_MIN.
      {"ge of the sign bit is not a bit test", GE, sign_only,
       cint(static_cast<int>(0x80000000u)), "(ge r64:SI -2147483648)"},
      {"ne of the only bit", EQ, op2(AND, SImode, x, cint(8)), cint(8),
       "(ne (zero_extract:SI r60:SI 1 3) 0)"},
      // (-a) <u 0 is never true; a >u 0 may be.
      {"unsigned compare of a negation against zero does not turn", LTU,
       op1(NEG, SImode, wide_half), cint(0), "(ltu (neg:SI (sign_extend:SI r65:HI)) 0)"},
      {"signed compare of a negation turns", LT, op1(NEG, SImode, wide_half), cint(0),
       "(gt r65:HI 0)"},
      // Signed rules read the constant signed in the operand's mode: nothing
      // is below -128 in a byte.
      {"lt of the byte minimum stays", LT, reg(QImode, 75), cint(-128), "(lt r75:QI -128)"},
      // A narrow difference moves to the wide mode for unsigned orders only:
      // byte 201 - 1 is -56 as a signed byte but 200 as a word.
      {"narrow difference, unsigned", LTU, gen_rtx(SUBREG, QImode, op2(PLUS, SImode, byte, cint(-1)), 0),
       cint(5), "(leu (plus:SI r62:SI -1) 4)"},
      {"narrow difference, signed stays narrow", LT,
       gen_rtx(SUBREG, QImode, op2(PLUS, SImode, byte, cint(-1)), 0), cint(5),
       "(le (subreg:QI (plus:SI r62:SI -1) 0) 4)"},
  };
  for (const row &r : rows) EXPECT_EQ(compare(r.code, r.a, r.b), r.expect) << r.what;
}

TEST_F(CombineSimplify, Reversible) {
  rtx fa = reg(SFmode, 70), fb = reg(SFmode, 71);
  EXPECT_EQ(reversible_comparison_p(op2(LT, VOIDmode, fa, fb)), 0);
  EXPECT_EQ(reversible_comparison_p(op2(EQ, VOIDmode, fa, fb)), 1);
  EXPECT_EQ(reversible_comparison_p(op2(LT, VOIDmode, reg(SImode, 60), cint(3))), 1);
}

TEST_F(CombineSimplify, ForceToMode) {
  rtx x = reg(SImode, 60);
  rtx eights = known(66, 0xfffffff8u);
  // A value with seventeen copies of its sign bit (a sign-extended short).
  rtx copies = known(67, 0xffffffffu, 17);
  struct row {
    const char *what;
    rtx x;
    machine_mode mode;
    unsigned mask;
    const char *expect;
  } rows[] = {
      {"plus of low bits disappears", op2(PLUS, SImode, eights, cint(7)), SImode, 0xfffffff8u,
       "r66:SI"},
      {"and redundant for the low bits", op2(AND, SImode, x, cint(255)), SImode, 15, "r60:SI"},
      {"and kept for its own bits", op2(AND, SImode, x, cint(255)), SImode, 255,
       "(and:SI r60:SI 255)"},
      {"no wanted bit can be set", op2(AND, SImode, x, cint(0xff00)), SImode, 0xff, "0"},
      {"a byte constant is sign-extended", cint(0x80), QImode, 0xff, "-128"},
      // A masked shift of sign-bit copies becomes the shift that brings
      // the mask's width of copies down, but only while the bits the mask
      // keeps lie inside the mode: past its top the shift brings zeros.
      {"shift of sign copies under a byte mask", op2(LSHIFTRT, SImode, copies, cint(20)), SImode, 0xff,
       "(lshiftrt:SI r67:SI 24)"},
      {"shift of the sign bit alone under a 16-bit mask", op2(LSHIFTRT, SImode, op1(NOT, SImode, copies), cint(31)), HImode,
       0xffff, "(subreg:HI (lshiftrt:SI (not:SI r67:SI) 31) 0)"},
  };
  for (const row &r : rows) EXPECT_EQ(text(force_to_mode(r.x, r.mode, r.mask, nullptr, 0)), r.expect) << r.what;
}

TEST_F(CombineSimplify, Shifts) {
  rtx x = reg(SImode, 60);
  rtx bool_a = known(67, 1);
  rtx all_or_none = known(68, 0xffffffffu, 32);
  struct row {
    const char *what;
    rtx_code code;
    rtx varop;
    int count;
    const char *expect;
  } rows[] = {
      {"right shifts add", LSHIFTRT, op2(LSHIFTRT, SImode, x, cint(3)), 2, "(lshiftrt:SI r60:SI 5)"},
      {"right then left is a mask", ASHIFT, op2(LSHIFTRT, SImode, x, cint(3)), 3,
       "(and:SI r60:SI -8)"},
      {"constants fold", ASHIFT, cint(3), 4, "48"},
      {"shift by the width is zero", LSHIFTRT, x, 32, "0"},
      {"shift beyond the width is kept", LSHIFTRT, x, 33, "(lshiftrt:SI r60:SI 33)"},
      {"sign of a-1 for a in 0,1", LSHIFTRT, op2(PLUS, SImode, bool_a, cint(-1)), 31,
       "(xor:SI r67:SI 1)"},
      {"arithmetic shift of 0 or -1", ASHIFTRT, all_or_none, 31, "r68:SI"},
  };
  for (const row &r : rows)
    EXPECT_EQ(text(simplify_shift_const(nullptr, r.code, SImode, r.varop, r.count)), r.expect) << r.what;
}

TEST_F(CombineSimplify, CompoundOperations) {
  rtx x = reg(SImode, 60);
  struct row {
    const char *what;
    rtx x;
    rtx_code context;
    const char *expect;
  } rows[] = {
      {"byte field", op2(AND, SImode, op2(LSHIFTRT, SImode, x, cint(8)), cint(255)), SET,
       "(zero_extract:SI r60:SI 8 8)"},
      {"low byte", op2(AND, SImode, x, cint(255)), SET, "(zero_extend:SI (subreg:QI r60:SI 0))"},
      {"bit tested against zero", op2(AND, SImode, x, cint(8)), COMPARE,
       "(zero_extract:SI r60:SI 1 3)"},
      {"scaled index in an address", op2(ASHIFT, SImode, x, cint(2)), MEM, "(mult:SI r60:SI 4)"},
  };
  for (const row &r : rows) EXPECT_EQ(text(make_compound_operation(r.x, r.context)), r.expect) << r.what;

  EXPECT_EQ(text(expand_compound_operation(op1(ZERO_EXTEND, SImode, reg(QImode, 61)))),
            "(and:SI (subreg:SI r61:QI 0) 255)");
  EXPECT_EQ(text(expand_compound_operation(op1(SIGN_EXTEND, SImode, reg(HImode, 62)))),
            "(ashiftrt:SI (ashift:SI (subreg:SI r62:HI 0) 16) 16)");
  rtx five = op1(ZERO_EXTEND, SImode, cint(5));
  EXPECT_EQ(expand_compound_operation(five), five);
  rtx wide = op1(ZERO_EXTEND, TImode, reg(DImode, 63));
  EXPECT_EQ(expand_compound_operation(wide), wide);

  int len = 0;
  EXPECT_EQ(get_pos_from_mask(0xff00, &len), 8);
  EXPECT_EQ(len, 8);
  EXPECT_EQ(get_pos_from_mask(~0u, &len), -1);
  EXPECT_EQ(get_pos_from_mask(0x0f0f, &len), -1);
}

TEST_F(CombineSimplify, ConditionalValues) {
  rtx a = reg(SImode, 60), b = reg(SImode, 61);
  rtx z = known(69, 1);
  rtx fa = reg(SFmode, 70), fb = reg(SFmode, 71);
  auto ite = [](machine_mode m, rtx c, rtx t, rtx f) { return op3(IF_THEN_ELSE, m, c, t, f); };
  struct row {
    const char *what;
    rtx x;
    const char *expect;
  } rows[] = {
      {"store flag", ite(SImode, op2(LT, VOIDmode, a, b), cint(1), cint(0)), "(lt:SI r60:SI r61:SI)"},
      {"reversed store flag", ite(SImode, op2(LT, VOIDmode, a, b), cint(0), cint(1)),
       "(ge:SI r60:SI r61:SI)"},
      {"unsigned maximum", ite(SImode, op2(GTU, VOIDmode, a, b), a, b), "(umax:SI r60:SI r61:SI)"},
      {"single bit", ite(SImode, op2(NE, VOIDmode, z, cint(0)), cint(8), cint(0)),
       "(ashift:SI r69:SI 3)"},
      // A in the false arm puts the arms the other way round first.
      {"arms exchanged", ite(SImode, op2(GE, VOIDmode, a, cint(0)), a, op1(NEG, SImode, a)),
       "(if_then_else:SI (lt r60:SI 0) (neg:SI r60:SI) r60:SI)"},
      {"absolute value", ite(SImode, op2(LT, VOIDmode, a, cint(0)), op1(NEG, SImode, a), a),
       "(abs:SI r60:SI)"},
      // a >= 5 ? a : -a is not |a| (a = 3 gives -3).
      {"no absolute value against 5", ite(SImode, op2(LT, VOIDmode, a, cint(5)), op1(NEG, SImode, a), a),
       "(if_then_else:SI (ge r60:SI 5) r60:SI (neg:SI r60:SI))"},
  };
  for (const row &r : rows) EXPECT_EQ(text(simplify_if_then_else(r.x)), r.expect) << r.what;

  rtx fmax = ite(SFmode, op2(GT, VOIDmode, fa, fb), fa, fb);
  EXPECT_EQ(GET_CODE(simplify_if_then_else(fmax)), IF_THEN_ELSE);

  EXPECT_EQ(text(known_cond(op2(SMIN, SImode, a, b), GE, a, b)), "r61:SI");
  rtx umin = op2(UMIN, SImode, a, b);
  EXPECT_EQ(known_cond(umin, GE, a, b), umin);

  rtx tv, fv;
  rtx plus = op2(PLUS, SImode, ite(SImode, op2(LT, VOIDmode, a, b), reg(SImode, 72), reg(SImode, 73)),
                 cint(1));
  rtx cond = if_then_else_cond(plus, &tv, &fv);
  EXPECT_EQ(text(cond), "(lt r60:SI r61:SI)");
  EXPECT_EQ(text(tv), "(plus:SI r72:SI 1)");
  EXPECT_EQ(text(fv), "(plus:SI r73:SI 1)");
}

TEST_F(CombineSimplify, ExpressionRules) {
  rtx x = reg(SImode, 60), y = reg(SImode, 61), b = reg(SImode, 62);
  subst_insn = nullptr;
  struct row {
    const char *what;
    rtx x;
    const char *expect;
  } rows[] = {
      {"constant second", op2(PLUS, SImode, cint(4), x), "(plus:SI r60:SI 4)"},
      {"constants fold", op2(PLUS, SImode, cint(4), cint(8)), "12"},
      {"neg of not", op1(NEG, SImode, op1(NOT, SImode, x)), "(plus:SI r60:SI 1)"},
      {"not of neg", op1(NOT, SImode, op1(NEG, SImode, x)), "(plus:SI r60:SI -1)"},
      {"rotate from two shifts",
       op2(IOR, SImode, op2(ASHIFT, SImode, y, cint(3)), op2(LSHIFTRT, SImode, y, cint(29))),
       "(rotate:SI r61:SI 3)"},
      {"and of xor with its operand", op2(AND, SImode, op2(XOR, SImode, x, b), x),
       "(and:SI (not:SI r62:SI) r60:SI)"},
      {"compare with zero is the value", set(cc0_rtx, op2(COMPARE, VOIDmode, x, cint(0))),
       "(set cc0 r60:SI)"},
      {"byte of a register with byte parts", gen_rtx(SUBREG, QImode, reg(SImode, 1), 0), "r1:QI"},
      {"byte of a register without", gen_rtx(SUBREG, QImode, reg(SImode, 5), 0),
       "(clobber:QI 0)"},
      {"the frame pointer's byte is kept", gen_rtx(SUBREG, QImode, reg(SImode, 6), 0),
       "(subreg:QI r6:SI 0)"},
  };
  for (const row &r : rows) EXPECT_EQ(text(subst(r.x, pc_rtx, pc_rtx, 0, 0)), r.expect) << r.what;

  // A register in another mode than the one substituted for cannot take
  // the value.
  rtx pat = set(reg(SImode, 63), op2(PLUS, HImode, reg(HImode, 60), cint(1)));
  EXPECT_TRUE(failure_p(subst(pat, x, y, 0, 0)));
  // With the copy flag every further occurrence gets a copy of its own.
  rtx to = op2(PLUS, SImode, b, cint(2));
  rtx twice = set(reg(SImode, 64), op2(XOR, SImode, op1(NEG, SImode, x), x));
  n_occurrences = 0;
  rtx r = subst(twice, x, to, 0, 1);
  rtx m = SET_SRC(r);
  ASSERT_EQ(GET_CODE(m), XOR);
  rtx neg = GET_CODE(XEXP(m, 0)) == NEG ? XEXP(m, 0) : XEXP(m, 1);
  rtx plain = neg == XEXP(m, 0) ? XEXP(m, 1) : XEXP(m, 0);
  ASSERT_EQ(GET_CODE(neg), NEG);
  EXPECT_TRUE(rtx_equal_p(XEXP(neg, 0), plain));
  EXPECT_NE(XEXP(neg, 0), plain);
  EXPECT_EQ(n_occurrences, 2);
  undo_all();
}

// (plus (sign-extended byte sum) R): the byte sum leaves the extension
// only when it cannot wrap. A byte known to lie in 0..63 takes 1 or -64
// and stays in range; 100 may carry it past 127, and an unknown byte
// wraps with any constant but 0.
TEST_F(CombineSimplify, SumLeavesSignExtensionOnlyWithoutWrap) {
  subst_insn = nullptr;
  rtx r = reg(SImode, 61);
  rtx small = known(62, 0x3f);
  rtx any = gen_rtx(SUBREG, SImode, reg(QImode, 63), 0);
  auto extended_sum = [&](rtx a, int k) {
    rtx n = cint(24);
    rtx high = cint(static_cast<int>(static_cast<unsigned>(k) << 24));
    rtx sum = op2(PLUS, SImode, op2(ASHIFT, SImode, a, n), high);
    return op2(PLUS, SImode, op2(ASHIFTRT, SImode, sum, n), r);
  };
  struct row {
    const char *what;
    rtx x;
    const char *expect;
  } rows[] = {
      {"small byte plus 1", extended_sum(small, 1), "(plus:SI (plus:SI r62:SI r61:SI) 1)"},
      {"small byte minus 64", extended_sum(small, -64), "(plus:SI (plus:SI r62:SI r61:SI) -64)"},
      {"small byte plus 100", extended_sum(small, 100),
       "(plus:SI (ashiftrt:SI (plus:SI (ashift:SI r62:SI 24) 1677721600) 24) r61:SI)"},
      {"any byte minus 1", extended_sum(any, -1),
       "(plus:SI (ashiftrt:SI (plus:SI (ashift:SI (subreg:SI r63:QI 0) 24) -16777216) 24) r61:SI)"},
      {"any byte plus 1", extended_sum(any, 1),
       "(plus:SI (ashiftrt:SI (plus:SI (ashift:SI (subreg:SI r63:QI 0) 24) 16777216) 24) r61:SI)"},
  };
  for (const row &w : rows) EXPECT_EQ(text(simplify_rtx(w.x, SImode, 0, 0)), w.expect) << w.what;
  undo_all();
}

TEST_F(CombineSimplify, FloatSelfCompareDoesNotFold) {
  // A NaN is not equal to itself: the compare of a floating register with
  // itself stays, whichever mode the COMPARE carries.
  rtx fa = reg(DFmode, 74);
  rtx cmp = op2(COMPARE, CCFPEQmode, fa, fa);
  EXPECT_EQ(simplify_relational_operation(EQ, CCFPEQmode, cmp, const0_rtx), nullptr);
  rtx eq = op2(EQ, SImode, cmp, const0_rtx);
  EXPECT_NE(GET_CODE(simplify_rtx(eq, CCFPEQmode, 0, 0)), CONST_INT);
  rtx ieq = op2(EQ, SImode, op2(COMPARE, VOIDmode, reg(SImode, 60), reg(SImode, 60)), const0_rtx);
  EXPECT_EQ(simplify_rtx(ieq, VOIDmode, 0, 0), const_true_rtx);
}

TEST_F(CombineSimplify, UndoBuffer) {
  // Every recorded change comes back; a change beyond the last entry is not
  // made and marks the attempt as one to refuse.
  rtx x = op2(PLUS, SImode, reg(SImode, 60), cint(1));
  rtx vec = gen_rtx(PARALLEL, VOIDmode, rtvec_alloc(MAX_UNDO + 1));
  for (int i = 0; i <= MAX_UNDO; i++) XVECEXP(vec, 0, i) = cint(i);
  for (int i = 0; i < MAX_UNDO; i++) record_change(&XVECEXP(vec, 0, i), cint(100 + i));
  EXPECT_EQ(undobuf.num_undo, MAX_UNDO);
  EXPECT_EQ(undobuf.overflowed, 0);
  record_change(&XEXP(x, 1), cint(2));
  EXPECT_EQ(INTVAL(XEXP(x, 1)), 1);
  EXPECT_EQ(undobuf.overflowed, 1);
  undo_all();
  for (int i = 0; i <= MAX_UNDO; i++) EXPECT_EQ(INTVAL(XVECEXP(vec, 0, i)), i);
  EXPECT_EQ(undobuf.num_undo, 0);
  EXPECT_EQ(undobuf.overflowed, 0);
  // A change to the same value takes no entry.
  record_change(&XEXP(x, 0), XEXP(x, 0));
  EXPECT_EQ(undobuf.num_undo, 0);

  // gen_rtx_combine reuses an expression a change of this step replaced.
  rtx old = XEXP(x, 0);
  rtx inner = op2(MULT, SImode, reg(SImode, 61), cint(3));
  rtx outer = op1(NEG, SImode, inner);
  record_change(&XEXP(outer, 0), reg(SImode, 62));
  EXPECT_EQ(gen_rtx_combine(MULT, SImode, XEXP(inner, 0), XEXP(inner, 1)), inner);
  previous_num_undos = undobuf.num_undo;
  EXPECT_NE(gen_rtx_combine(MULT, SImode, XEXP(inner, 0), XEXP(inner, 1)), inner);
  undo_all();
  EXPECT_EQ(XEXP(outer, 0), inner);
  EXPECT_EQ(XEXP(x, 0), old);
}

TEST_F(CombineSimplify, UndoReleasesTheAttemptsStorage) {
  // What an attempt built goes back to the obstack with the undo, and what
  // was there before stays.
  rtx before = op2(PLUS, SImode, reg(SImode, 60), cint(1));
  char *mark = oballoc(0);
  undobuf.storage_mark = mark;
  rtx built = op2(MULT, SImode, reg(SImode, 61), cint(3));
  record_change(&XEXP(before, 1), built);
  EXPECT_NE(oballoc(0), mark);
  undo_all();
  EXPECT_EQ(oballoc(0), mark);
  EXPECT_EQ(undobuf.storage_mark, nullptr);
  EXPECT_EQ(INTVAL(XEXP(before, 1)), 1);
  // Outside an attempt there is no mark: an undo releases nothing.
  rtx kept = op2(MINUS, SImode, reg(SImode, 62), cint(4));
  char *top = oballoc(0);
  undo_all();
  EXPECT_EQ(oballoc(0), top);
  EXPECT_EQ(GET_CODE(kept), MINUS);
  EXPECT_EQ(GET_CODE(before), PLUS);
}

TEST_F(CombineSimplify, LowPart) {
  rtx m = gen_rtx(MEM, SImode, reg(SImode, 60));
  set_rtx_flag(m, RTX_V_FLAG, true);
  EXPECT_TRUE(failure_p(gen_lowpart_for_combine(QImode, m)));
  EXPECT_TRUE(failure_p(gen_lowpart_for_combine(DImode, reg(SImode, 61))));
  EXPECT_EQ(text(gen_lowpart_for_combine(QImode, reg(SImode, 1))), "r1:QI");
}

}  // namespace
}  // namespace compiler
