// The multiplier chosen for division by a constant, checked against the
// exact reciprocal over a table of divisors and precisions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"

namespace compiler {
namespace {

// Adding d - 1 before the truncating division rounds up. The sum must stay within 64 bits, which
// holds for the powers up to 2^35 used here. For example, 2^35 / 7 rounds up to 4908534053.
std::uint64_t ceil_div(std::uint64_t n, std::uint64_t d) { return (n + d - 1) / d; }

TEST(Reciprocal, ChooseMultiplierTable) {
  struct Case {
    unsigned d;
    int n, precision;
    std::uint64_t multiplier;  // with the high bit
    // The multiplier is 2^(n + post_shift) / d rounded up, and lgup is the ceiling of log2(d),
    // such as 3 for 7 and 4 for 10.
    int post_shift, lgup;
  } cases[] = {
      {7, 32, 32, ceil_div(std::uint64_t{1} << 35, 7), 3, 3},
      {10, 32, 32, ceil_div(std::uint64_t{1} << 35, 10), 3, 4},
      {7, 32, 31, ceil_div(std::uint64_t{1} << 34, 7), 2, 3},
      {129, 8, 8, 255, 7, 8},
      {3, 32, 32, 0xAAAAAAABu, 1, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + "/" + std::to_string(c.n) + "/" + std::to_string(c.precision));
    unsigned ml;
    int post, lgup;
    int high = choose_multiplier(c.d, c.n, c.precision, &ml, &post, &lgup);
    // The multiplier can need n + 1 bits, so bit n is returned and the low n bits go through ml.
    // For 7 at precision 32, 4908534053 splits into a high bit of 1 and a low part of 613566757.
    // At precision 31 the multiplier fits in 32 bits and the high bit is 0.
    EXPECT_EQ(high, static_cast<int>(c.multiplier >> c.n));
    EXPECT_EQ(ml, static_cast<unsigned>(c.multiplier & ((std::uint64_t{1} << c.n) - 1)));
    EXPECT_EQ(post, c.post_shift);
    EXPECT_EQ(lgup, c.lgup);
  }
}

TEST(Reciprocal, ChosenMultipliersDivideExactly) {
  // x / d == (x * m) >> (n + post) for dividends below 2^precision.
  const unsigned divisors[] = {3, 5, 6, 7, 9, 10, 11, 12, 25, 100, 641, 1000, 65537, 1000000007u, 0x7FFFFFFFu};
  const unsigned samples[] = {0, 1, 2, 6, 7, 99, 1000, 65535, 65536, 123456789, 0x7FFFFFFEu, 0x7FFFFFFFu,
                              0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
  for (unsigned d : divisors) {
    unsigned ml;
    int post, lgup;
    int high = choose_multiplier(d, 32, 32, &ml, &post, &lgup);
    std::uint64_t m = (std::uint64_t{static_cast<unsigned>(high)} << 32) | ml;
    for (unsigned x : samples) {
      // A 33-bit multiplier times a 32-bit dividend can exceed 64 bits, hence the 128-bit product.
      // For 99 / 7, 99 * 4908534053 shifted right by 35 gives 14.
      unsigned __int128 product = static_cast<unsigned __int128>(x) * m;
      EXPECT_EQ(static_cast<unsigned>(product >> (32 + post)), x / d) << x << " / " << d;
    }
  }
}

TEST(Reciprocal, InverseModuloAndCeilLog) {
  // The expected inverse is (2^33 + 1) / 3 = 2863311531. Multiplied by 3 it gives 2^33 + 1, which
  // is 1 modulo 2^32.
  EXPECT_EQ(invert_mod2n(3, 32), static_cast<unsigned>(((std::uint64_t{1} << 33) + 1) / 3));
  // Only odd values are listed, because an even number has no inverse modulo a power of two.
  const unsigned odd[] = {1, 3, 5, 7, 0xFFFFFFFFu, 12345679u, 0x80000001u};
  for (unsigned x : odd) {
    EXPECT_EQ(x * invert_mod2n(x, 32), 1u) << x;
    // An inverse modulo 2^16 promises nothing about the upper bits of the product, so they are
    // masked off.
    EXPECT_EQ((x * invert_mod2n(x, 16)) & 0xFFFFu, 1u) << x;
  }
  EXPECT_EQ(ceil_log2(1), 0);
  EXPECT_EQ(ceil_log2(8), 3);
  EXPECT_EQ(ceil_log2(9), 4);
  EXPECT_EQ(ceil_log2(0x80000001u), 32);
}

// Costs of a target where a shift costs 5, an addition 4, and shift-and-add
// exists for the scale factors 2, 4 and 8.
void set_costs(int lea_cost) {
  zero_cost = 0;
  add_cost = 4;
  negate_cost = 4;
  for (int m = 0; m < 32; m++) {
    // A shift by 0 is no shift and costs nothing, which also makes a shift-and-add or
    // shift-and-subtract by 0 cost a plain addition.
    shift_cost[m] = m == 0 ? 0 : 5;
    // Counts 1 to 3 are the scale factors 2, 4 and 8. Passing IMPOSSIBLE_COST as lea_cost rules
    // these out too, leaving separate shifts and additions.
    shiftadd_cost[m] = m == 0 ? add_cost : (m <= 3 ? lea_cost : IMPOSSIBLE_COST);
    shiftsub_cost[m] = m == 0 ? add_cost : IMPOSSIBLE_COST;
  }
}

// The product a recipe computes, in wrapping 32-bit arithmetic.
unsigned run(const mult_recipe &r, unsigned x) {
  unsigned total = 0;
  for (int i = 0; i < r.op_count; i++) {
    unsigned m = r.shift_counts[i];
    switch (r.ops[i]) {
      case MULT_STEP_ZERO: total = 0; break;
      case MULT_STEP_OPERAND: total = x; break;
      case MULT_STEP_SHIFT: total <<= m; break;
      // The operand steps shift x and leave the total in place, the factor steps combine the total
      // with its own shifted copy, and the last two steps shift the total before adding or
      // subtracting x. As an example, OPERAND, ADD_FACTOR by 2 and ADD_FACTOR by 3 give x, 5x and
      // 45x.
      case MULT_STEP_ADD_OPERAND: total += x << m; break;
      case MULT_STEP_SUB_OPERAND: total -= x << m; break;
      case MULT_STEP_ADD_FACTOR: total = (total << m) + total; break;
      case MULT_STEP_SUB_FACTOR: total = (total << m) - total; break;
      case MULT_STEP_SHIFT_ADD_OPERAND: total = (total << m) + x; break;
      case MULT_STEP_SHIFT_SUB_OPERAND: total = (total << m) - x; break;
    }
  }
  return total;
}

TEST(SynthMult, SmallMultipliers) {
  // The cost tables are globals that synth_mult reads, so they must be set before each group of
  // calls. The last argument of synth_mult is the budget that a recipe's cost has to stay below.
  set_costs(IMPOSSIBLE_COST);
  mult_recipe r;
  synth_mult(&r, 1, 48);
  ASSERT_EQ(r.op_count, 1);
  EXPECT_EQ(r.ops[0], MULT_STEP_OPERAND);
  EXPECT_EQ(r.cost, 0);
  synth_mult(&r, 0, 48);
  ASSERT_EQ(r.op_count, 1);
  EXPECT_EQ(r.ops[0], MULT_STEP_ZERO);

  // 3 is a shift and an addition of the operand, never 4 - 1.
  synth_mult(&r, 3, 48);
  ASSERT_EQ(r.op_count, 3);
  EXPECT_EQ(r.ops[1], MULT_STEP_SHIFT);
  EXPECT_EQ(r.ops[2], MULT_STEP_ADD_OPERAND);
  // A shift at 5 and an addition at 4 make 9.
  EXPECT_EQ(r.cost, 9);
  // A cheaper shift-and-add replaces it.
  set_costs(4);
  synth_mult(&r, 3, 48);
  ASSERT_EQ(r.op_count, 2);
  EXPECT_EQ(r.ops[1], MULT_STEP_SHIFT_ADD_OPERAND);
  // (x << 1) + x is 3x in a single step.
  EXPECT_EQ(r.shift_counts[1], 1);
  EXPECT_EQ(r.cost, 4);
  // Equal cost does not win: later tries must be strictly cheaper.
  set_costs(9);
  synth_mult(&r, 3, 48);
  EXPECT_EQ(r.ops[r.op_count - 1], MULT_STEP_ADD_OPERAND);
}

TEST(SynthMult, RecipesComputeTheirMultiplier) {
  set_costs(4);
  const unsigned values[] = {2, 5, 7, 9, 10, 15, 17, 31, 45, 100, 255, 1000, 1024, 0x10001u, 0x7FFFFFFFu,
                             0x80000000u, 0xFFFFFFFFu, 0xFFFFFFF6u};
  for (unsigned t : values) {
    mult_recipe r;
    synth_mult(&r, t, 1000);
    ASSERT_LT(r.cost, 1000) << t;
    ASSERT_LE(r.op_count, MAX_MULT_STEPS);
    // The all-ones operand makes the products overflow, so recipe and multiplication must also
    // agree modulo 2^32.
    for (unsigned x : {1u, 3u, 0x12345u, 0xFFFFFFFFu}) EXPECT_EQ(run(r, x), t * x) << t;
  }
  // A budget that no sequence meets fails.
  mult_recipe r;
  synth_mult(&r, 0x12345679u, 10);
  // Failure shows only in the cost, which is then not below the budget. Callers must compare the
  // cost before using the steps.
  EXPECT_GE(r.cost, 10);
  synth_mult(&r, 7, 0);
  EXPECT_GE(r.cost, 0);
}

}  // namespace
}  // namespace compiler
