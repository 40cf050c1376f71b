// The instructions chosen for division, modulus and multiplication by
// constants: shifts, store-flag values and inverses where the costs of
// this target leave the divide instruction out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "tests/compiler/expand/arith/arith_shapes.h"

namespace compiler {
namespace {

using DivmodShapes = ArithShapes;

std::string chain_text() { return rtl_line(get_insns()); }

// The patterns of the chain without their notes.
std::string patterns_text() {
  std::string all;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn))
    if (INSN_P(insn)) all += rtl_line(PATTERN(insn)) + "\n";
  return all;
}


bool contains(const std::string &s, const char *part) { return s.find(part) != std::string::npos; }

TEST_F(DivmodShapes, ConstantDivisorsWithoutADivide) {
  struct Case {
    tree_code code;
    int rem, unsignedp, divisor;
    const char *expected;
  } cases[] = {
      {TRUNC_DIV_EXPR, 0, 1, 16, "(lshiftrt:SI (reg:SI 21) (const_int 4))"},
      {TRUNC_MOD_EXPR, 1, 1, 16, "(and:SI (reg:SI 21) (const_int 15))"},
      {TRUNC_DIV_EXPR, 0, 1, static_cast<int>(3000000000u), "(geu:QI (cc0) (const_int 0))"},
      {TRUNC_DIV_EXPR, 0, 0, 2, "(lshiftrt:SI"},
      {TRUNC_DIV_EXPR, 0, 0, -4, "(neg:SI"},
      {TRUNC_DIV_EXPR, 0, 0, -2147483647 - 1, "(eq:QI (cc0) (const_int 0))"},
      {EXACT_DIV_EXPR, 0, 0, 12, "REG_EQUAL (div:SI (reg:SI 21) (const_int 12))"},
      {FLOOR_DIV_EXPR, 0, 0, 8, "(ashiftrt:SI (reg:SI 21) (const_int 3))"},
      {FLOOR_MOD_EXPR, 1, 0, 8, "(and:SI (reg:SI 21) (const_int 7))"},
      {CEIL_DIV_EXPR, 0, 1, 4, "(ne:QI (cc0) (const_int 0))"},
  };
  for (const Case &c : cases) {
    init_emit();
    SCOPED_TRACE(std::to_string(c.divisor));
    rtx x = gen_reg_rtx(SImode);
    rtx r = expand_divmod(c.rem, c.code, SImode, x, cint(c.divisor), nullptr, c.unsignedp);
    ASSERT_NE(r, nullptr);
    std::string all = chain_text();
    EXPECT_TRUE(contains(all, c.expected)) << all;
    std::string patterns = patterns_text();
    EXPECT_FALSE(contains(patterns, "div:SI")) << patterns;
    EXPECT_FALSE(contains(patterns, "mod:SI")) << patterns;
  }
}

TEST_F(DivmodShapes, RemainderByANegativePowerIsTheRemainderByItsMagnitude) {
  rtx x = gen_reg_rtx(SImode);
  expand_divmod(1, TRUNC_MOD_EXPR, SImode, x, cint(-4), nullptr, 0);
  std::string all = chain_text();
  EXPECT_FALSE(contains(all, "(neg:SI")) << all;
  EXPECT_TRUE(contains(all, "(const_int 4)")) << all;
}

TEST_F(DivmodShapes, MultiplicationByConstants) {
  // By 1 only a copy of the operand; by 0 a copy of zero.
  rtx x = gen_reg_rtx(SImode);
  rtx r = expand_mult(SImode, x, const1_rtx, nullptr, 0);
  rtx first = get_insns();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(NEXT_INSN(first), nullptr);
  EXPECT_EQ(SET_SRC(PATTERN(first)), x);
  EXPECT_EQ(SET_DEST(PATTERN(first)), r);

  // Ten times is nine times (a shift and an addition, noted as the
  // partial product) plus the operand once more; no multiply instruction.
  init_emit();
  x = gen_reg_rtx(SImode);
  expand_mult(SImode, x, cint(10), nullptr, 0);
  std::string all = chain_text();
  EXPECT_TRUE(contains(all, "REG_EQUAL (mult:SI (reg:SI 21) (const_int 9))")) << all;
  EXPECT_FALSE(contains(patterns_text(), "mult:SI")) << all;
  // A multiplier whose sequences all cost 12 additions or more keeps the
  // multiply instruction.
  unsigned t = 0x12345679u;
  for (;; t += 2) {
    mult_recipe r;
    int limit = 12 * add_cost;
    synth_mult(&r, t, limit);
    if (r.cost < limit) continue;
    synth_mult(&r, 0u - t, limit - negate_cost);
    if (r.cost < limit - negate_cost) continue;
    synth_mult(&r, t - 1, limit - add_cost);
    if (r.cost < limit - add_cost) continue;
    break;
  }
  init_emit();
  x = gen_reg_rtx(SImode);
  expand_mult(SImode, x, cint(static_cast<int>(t)), nullptr, 0);
  std::string expected = "(mult:SI (reg:SI 21) (const_int " + std::to_string(static_cast<int>(t)) + "))";
  EXPECT_TRUE(contains(patterns_text(), expected.c_str())) << chain_text();
}

}  // namespace
}  // namespace compiler
