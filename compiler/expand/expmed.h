// Arithmetic synthesis of the expander: the cost tables, multiplication and
// division by constants, shifts and rotates, bit-field stores and
// extracts, and comparison results as values.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

// Costs in the units of rtx_cost; IMPOSSIBLE_COST marks a form the target
// cannot do.
constexpr int IMPOSSIBLE_COST = 32000;
constexpr int MAX_MULT_STEPS = 32;

extern int zero_cost;
extern int add_cost;
extern int negate_cost;
extern int shift_cost[32];
extern int shiftadd_cost[32];
extern int shiftsub_cost[32];
extern int sdiv_pow2_cheap;
extern int smod_pow2_cheap;
extern int div_cost[MAX_MACHINE_MODE];
extern int mul_cost[MAX_MACHINE_MODE];
extern int mul_widen_cost[MAX_MACHINE_MODE];
extern int mul_highpart_cost[MAX_MACHINE_MODE];

enum mult_step : unsigned char {
  MULT_STEP_ZERO,
  MULT_STEP_OPERAND,
  MULT_STEP_SHIFT,
  MULT_STEP_ADD_OPERAND,
  MULT_STEP_SUB_OPERAND,
  MULT_STEP_ADD_FACTOR,
  MULT_STEP_SUB_FACTOR,
  MULT_STEP_SHIFT_ADD_OPERAND,
  MULT_STEP_SHIFT_SUB_OPERAND,
};

// A sequence of shifts, additions and subtractions that multiplies by a
// constant, in execution order.
struct mult_recipe {
  short cost;
  short op_count;
  mult_step ops[MAX_MULT_STEPS];
  unsigned char shift_counts[MAX_MULT_STEPS];
};

// Measures the costs of adds, shifts and multiplies that the multiply and
// divide expansions weigh; once, before any function is expanded.
void init_expmed();
void synth_mult(mult_recipe *recipe, unsigned t, int cost_limit);
// op0 * op1 in mode into target (or a new register): a multiply by a
// constant as the cheapest run of shifts and adds when cheaper than the
// multiply instruction. The rtx of the product.
rtx expand_mult(machine_mode mode, rtx op0, rtx op1, rtx target, int unsignedp);
// x * mult + add in mode, folded and expanded into target when that helps.
rtx expand_mult_add(rtx x, rtx target, rtx mult, rtx add, machine_mode mode, int unsignedp);

// Division and modulus in every rounding, with the reciprocal multipliers.
rtx expand_divmod(int rem_flag, tree_code code, machine_mode mode, rtx op0, rtx op1, rtx target, int unsignedp);
int choose_multiplier(unsigned d, int n, int precision, unsigned *multiplier_ptr, int *post_shift_ptr,
                      int *lgup_ptr);
int ceil_log2(unsigned x);
unsigned invert_mod2n(unsigned x, int n);
rtx expand_mult_highpart(machine_mode mode, rtx op0, unsigned cnst1, rtx target, int unsignedp, int max_cost);
rtx expand_mult_highpart_adjust(machine_mode mode, rtx adj_operand, rtx op0, rtx op1, rtx target, int unsignedp);

// Shifts, rotates and small helpers: the value shifted moved or rotated by
// amount (code says which way) into target when it suits; -x in mode (a constant
// folded); target += inc and -= dec in place; op0 & op1; make_tree the tree
// of type that stands for the value x.
rtx expand_shift(tree_code code, machine_mode mode, rtx shifted, tree amount, rtx target, int unsignedp);
rtx negate_rtx(machine_mode mode, rtx x);
void expand_inc(rtx target, rtx inc);
void expand_dec(rtx target, rtx dec);
rtx expand_and(rtx op0, rtx op1, rtx target);
tree make_tree(tree type, rtx x);

// Bit-fields.
rtx store_bit_field(rtx str_rtx, int bitsize, int bitnum, machine_mode fieldmode, rtx value, int align,
                    int total_size);
rtx extract_bit_field(rtx str_rtx, int bitsize, int bitnum, int unsignedp, rtx target, machine_mode mode,
                      machine_mode tmode, int align, int total_size);

// The truth value of a comparison as a number in a register, or null.
rtx emit_store_flag(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode, int unsignedp, int normalizep);

}  // namespace compiler
