// The cost tables of the target and multiplication by a constant through a
// sequence of shifts, additions and subtractions when that is cheaper than
// the multiply instruction.
#include <cstdlib>
#include <cstring>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// Prices of RTL operations, filled once by init_expmed and then read by search and expand_mult,
// steer whether a constant multiplication becomes a chain of cheap steps. expand_mult asks
// synth_mult for a recipe up to three times, replays the cheapest one as insns, and falls back to
// the multiply optab when none beats the limit. init_expmed has to run before the first expansion,
// because each budget in the search is computed from these values.
int zero_cost;
int add_cost;
int negate_cost;
// These three tables are indexed by shift count, and a count the target has no insn for holds
// IMPOSSIBLE_COST.
int shift_cost[32];
int shiftadd_cost[32];
int shiftsub_cost[32];
int sdiv_pow2_cheap;
int smod_pow2_cheap;
int div_cost[MAX_MACHINE_MODE];
int mul_cost[MAX_MACHINE_MODE];
// Indexed by the wide mode of the product, whereas mul_highpart_cost is indexed by the narrow mode
// of the operands.
int mul_widen_cost[MAX_MACHINE_MODE];
int mul_highpart_cost[MAX_MACHINE_MODE];

void init_expmed() {
  rtx reg = gen_rtx(REG, word_mode, 10000);
  start_sequence();
  char *free_point = oballoc(0);

  zero_cost = rtx_cost(const0_rtx, UNKNOWN);
  add_cost = rtx_cost(gen_rtx(PLUS, word_mode, reg, reg), SET);

  // The three insns are templates: the loop below overwrites their constant operand for each count
  // and asks recog whether the target accepts the result. They live in a temporary sequence, so
  // they never reach the function being compiled.
  rtx shift_insn = emit_insn(gen_rtx(SET, VOIDmode, reg, gen_rtx(ASHIFT, word_mode, reg, const0_rtx)));
  rtx shiftadd_insn = emit_insn(
      gen_rtx(SET, VOIDmode, reg, gen_rtx(PLUS, word_mode, gen_rtx(MULT, word_mode, reg, const0_rtx), reg)));
  rtx shiftsub_insn = emit_insn(
      gen_rtx(SET, VOIDmode, reg, gen_rtx(MINUS, word_mode, gen_rtx(MULT, word_mode, reg, const0_rtx), reg)));
  init_recog();

  // A shift by 0 is no work, and a shift-and-add or shift-and-subtract by 0 is just an addition or
  // subtraction.
  shift_cost[0] = 0;
  shiftadd_cost[0] = shiftsub_cost[0] = add_cost;

  for (int m = 1; m < 32; m++) {
    // Start from impossible, so that only a pattern recog accepts gets a real price. In search
    // such a price leaves no budget for the recursion, and the step is refused.
    shift_cost[m] = shiftadd_cost[m] = shiftsub_cost[m] = IMPOSSIBLE_COST;
    // The combined patterns express the shift as a multiplication by 2^m, so they need the power
    // and not the count. The unsigned shift keeps m = 31 well defined.
    rtx power = gen_int(static_cast<int>(1u << m));
    XEXP(SET_SRC(PATTERN(shift_insn)), 1) = gen_int(m);
    XEXP(XEXP(SET_SRC(PATTERN(shiftadd_insn)), 0), 1) = power;
    XEXP(XEXP(SET_SRC(PATTERN(shiftsub_insn)), 0), 1) = power;
    int dummy;
    if (recog(PATTERN(shift_insn), shift_insn, &dummy) >= 0)
      shift_cost[m] = rtx_cost(SET_SRC(PATTERN(shift_insn)), SET);
    if (recog(PATTERN(shiftadd_insn), shiftadd_insn, &dummy) >= 0)
      shiftadd_cost[m] = rtx_cost(SET_SRC(PATTERN(shiftadd_insn)), SET);
    if (recog(PATTERN(shiftsub_insn), shiftsub_insn, &dummy) >= 0)
      shiftsub_cost[m] = rtx_cost(SET_SRC(PATTERN(shiftsub_insn)), SET);
  }

  negate_cost = rtx_cost(gen_rtx(NEG, word_mode, reg), SET);
  sdiv_pow2_cheap = rtx_cost(gen_rtx(DIV, word_mode, reg, gen_int(32)), SET) <= 2 * add_cost;
  smod_pow2_cheap = rtx_cost(gen_rtx(MOD, word_mode, reg, gen_int(32)), SET) <= 2 * add_cost;

  for (machine_mode mode = class_narrowest_mode[MCLASS_INT]; mode != VOIDmode; mode = GET_MODE_WIDER_MODE(mode)) {
    reg = gen_rtx(REG, mode, 10000);
    div_cost[mode] = rtx_cost(gen_rtx(UDIV, mode, reg, reg), SET);
    mul_cost[mode] = rtx_cost(gen_rtx(MULT, mode, reg, reg), SET);
    machine_mode wider = GET_MODE_WIDER_MODE(mode);
    if (wider != VOIDmode) {
      // The high part is priced as this full product shifted right by the narrow width and
      // truncated, so the widest mode, which has no wider one, gets neither entry.
      rtx product = gen_rtx(MULT, wider, gen_rtx(ZERO_EXTEND, wider, reg), gen_rtx(ZERO_EXTEND, wider, reg));
      mul_widen_cost[wider] = rtx_cost(product, SET);
      mul_highpart_cost[mode] = rtx_cost(
          gen_rtx(TRUNCATE, mode, gen_rtx(LSHIFTRT, wider, product, gen_int(GET_MODE_BITSIZE(mode)))), SET);
    }
  }

  end_sequence();
  obfree(free_point);
}

namespace {

// The search works on recipes with one spare step so that a step can be
// appended to a recipe that already has the maximum before it is refused.
struct search_recipe {
  int cost;
  int op_count;
  // Steps are in execution order: ops[0] loads zero or the operand, and each later step transforms
  // the accumulator.
  mult_step ops[MAX_MULT_STEPS + 1];
  unsigned char shift_counts[MAX_MULT_STEPS + 1];
};

// Finds the cheapest sequence of shifts, adds and subtracts that multiplies
// by T, costing less than COST_LIMIT (from the cost tables init_expmed
// filled): tries a shift for an even T, T+1 or T-1 for an odd one, the
// factors 2^m+1 and 2^m-1, and a shift-and-add of T-1 or T+1, recursing on
// what is left.  Writes the best recipe found into OUT (its steps, their
// shift counts and its total cost); when nothing under the limit is found,
// or the recipe would exceed MAX_MULT_STEPS, OUT's cost is left at
// COST_LIMIT, which the caller reads as "no recipe".
void search(search_recipe *out, unsigned t, int cost_limit) {
  out->cost = cost_limit;
  if (cost_limit <= 0) return;

  if (t == 1) {
    out->op_count = 1;
    out->cost = 0;
    out->ops[0] = MULT_STEP_OPERAND;
    return;
  }
  if (t == 0) {
    if (zero_cost >= cost_limit) return;
    out->op_count = 1;
    out->cost = zero_cost;
    out->ops[0] = MULT_STEP_ZERO;
    return;
  }

  // Two buffers trade places: each attempt overwrites candidate, and a winner is kept by swapping
  // the pointers rather than copying.
  search_recipe scratch_a, scratch_b;
  search_recipe *candidate = &scratch_a;
  search_recipe *best = &scratch_b;
  best->op_count = 0;

  // Tries making T from t_next with one more step. Success lowers cost_limit, so later attempts
  // must be strictly cheaper and a tie keeps the earlier recipe. A failed recursion returns its
  // own limit as cost, which makes the sum equal cost_limit and fails the test. The new step is
  // stored just past op_count, which is raised only at the end of search.
  auto attempt = [&](unsigned t_next, int step_cost, mult_step step, int m) {
    search(candidate, t_next, cost_limit - step_cost);
    int cost = step_cost + candidate->cost;
    if (cost < cost_limit) {
      search_recipe *x = candidate;
      candidate = best;
      best = x;
      best->ops[best->op_count] = step;
      best->shift_counts[best->op_count] = static_cast<unsigned char>(m);
      cost_limit = cost;
    }
  };

  if ((t & 1) == 0) {
    // T & -T isolates the lowest set bit: for T = 40 it is 8, so m = 3 and 5 is left to
    // synthesize.
    int m = floor_log2_wide(t & (0u - t));
    attempt(t >> m, shift_cost[m], MULT_STEP_SHIFT, m);
  } else {
    // w stops at the lowest clear bit of T. For 7 it is 8, so 8 - 1 is tried; for 5 it is 2, so 4
    // + 1 is tried; 3 is excepted and goes through 2 + 1. If T is all ones, w shifts out to 0 and
    // the T-1 branch is taken, so T+1 cannot wrap here.
    unsigned w = 1;
    while ((w & t) != 0) w <<= 1;
    if (w > 2 && t != 3)
      attempt(t + 1, add_cost, MULT_STEP_SUB_OPERAND, 0);
    else
      attempt(t - 1, add_cost, MULT_STEP_ADD_OPERAND, 0);
  }

  // Factors 2^m + 1 and 2^m - 1, largest first; the first that divides ends
  // the search for factors.
  for (int m = floor_log2_wide(t - 1); m >= 2; m--) {
    // For T = 45 the divisors 33, 31 and 17 fail and 15 divides, leaving 3 to be multiplied by 2^4
    // - 1; 9 and 5 are then not tried. Requiring T > d keeps the quotient above 1.
    unsigned d = (1u << m) + 1;
    if (t % d == 0 && t > d) {
      // The step may be done by one combined insn or by a separate shift and add, so the cheaper
      // price counts.
      int c = shiftadd_cost[m] < add_cost + shift_cost[m] ? shiftadd_cost[m] : add_cost + shift_cost[m];
      attempt(t / d, c, MULT_STEP_ADD_FACTOR, m);
      break;
    }
    d = (1u << m) - 1;
    if (t % d == 0 && t > d) {
      int c = shiftsub_cost[m] < add_cost + shift_cost[m] ? shiftsub_cost[m] : add_cost + shift_cost[m];
      attempt(t / d, c, MULT_STEP_SUB_FACTOR, m);
      break;
    }
  }

  if (t & 1) {
    // For T = 41, T-1 is 40 with lowest bit 8, so m = 3 and 5 is left: 5 * 8 + 1 = 41. In the
    // second half T+1 wraps to 0 when T is all ones; the test on m keeps a negative result from
    // indexing the table.
    unsigned q = t - 1;
    q &= 0u - q;
    int m = exact_log2_wide(q);
    if (m >= 0) attempt((t - 1) >> m, shiftadd_cost[m], MULT_STEP_SHIFT_ADD_OPERAND, m);
    q = t + 1;
    q &= 0u - q;
    m = exact_log2_wide(q);
    if (m >= 0) attempt((t + 1) >> m, shiftsub_cost[m], MULT_STEP_SHIFT_SUB_OPERAND, m);
  }

  // An unchanged limit means no attempt won, and best then holds no recipe to copy.
  if (cost_limit == out->cost) return;
  if (best->op_count == MAX_MULT_STEPS) return;
  // The count now takes in the final step, which attempt already stored in that slot.
  out->op_count = best->op_count + 1;
  out->cost = cost_limit;
  std::memcpy(out->ops, best->ops, sizeof(mult_step) * out->op_count);
  std::memcpy(out->shift_counts, best->shift_counts, out->op_count);
}

}  // namespace

// On failure only the cost is written, equal to the limit, and the rest of the recipe is left
// untouched. Callers must compare the cost with their limit before reading any step.
void synth_mult(mult_recipe *recipe, unsigned t, int cost_limit) {
  search_recipe found;
  search(&found, t, cost_limit);
  recipe->cost = static_cast<short>(found.cost);
  if (found.cost >= cost_limit) return;
  recipe->op_count = static_cast<short>(found.op_count);
  std::memcpy(recipe->ops, found.ops, sizeof(mult_step) * found.op_count);
  std::memcpy(recipe->shift_counts, found.shift_counts, found.op_count);
}

namespace {

rtx shift_left(machine_mode mode, rtx x, int count, rtx target) {
  return expand_shift(ALSHIFT_EXPR, mode, x, build_int_2_wide(static_cast<unsigned>(count), 0), target, 0);
}

}  // namespace

// The product may end up in a register other than target, so callers must use the returned rtx.
rtx expand_mult(machine_mode mode, rtx op0, rtx op1, rtx target, int unsignedp) {
  rtx const_op1 = op1;
  if (GET_CODE(op1) == CONST_DOUBLE && GET_MODE_CLASS(GET_MODE(op1)) == MCLASS_INT && CONST_DOUBLE_HIGH(op1) == 0)
    const_op1 = gen_int(CONST_DOUBLE_LOW(op1));

  // In a mode wider than 32 bits a negative constant has high bits that val cannot hold: -3 would
  // be treated as 4294967293. In narrower modes the arithmetic wraps to the right low bits.
  if (GET_CODE(const_op1) == CONST_INT && !(INTVAL(const_op1) < 0 && GET_MODE_BITSIZE(mode) > 32)) {
    unsigned val = static_cast<unsigned>(INTVAL(const_op1));
    enum { BASIC, NEGATE, ADD_ONE } variant = BASIC;

    int mult_cost = rtx_cost(gen_rtx(MULT, mode, op0, op1), SET);
    // The cap bounds the search as well as the length of the code that replaces the multiply.
    if (12 * add_cost < mult_cost) mult_cost = 12 * add_cost;

    mult_recipe alg, alg2;
    synth_mult(&alg, val, mult_cost);
    if (GET_MODE_BITSIZE(mode) <= 32) {
      // Synthesizes -val and negates at the end, with the negation taken out of the budget: for -7
      // it looks for 7. Restricted to 32 bits because 0u - val wraps at that width.
      synth_mult(&alg2, 0u - val, (alg.cost < mult_cost ? alg.cost : mult_cost) - negate_cost);
      if (alg2.cost + negate_cost < alg.cost) {
        alg = alg2;
        variant = NEGATE;
      }
    }
    // Synthesizes val - 1 and adds the operand once more at the end, on what budget is left after
    // that addition.
    synth_mult(&alg2, val - 1, (alg.cost < mult_cost ? alg.cost : mult_cost) - add_cost);
    if (alg2.cost + add_cost < alg.cost) {
      alg = alg2;
      variant = ADD_ONE;
    }

    if (alg.cost < mult_cost) {
      op0 = protect_from_queue(op0, 0);
      // Memory is read once: for speed, and for correctness when volatile.
      if (GET_CODE(op0) == MEM) op0 = force_reg(mode, op0);

      rtx accum;
      unsigned val_so_far;
      if (alg.ops[0] == MULT_STEP_ZERO) {
        accum = copy_to_mode_reg(mode, const0_rtx);
        val_so_far = 0;
      } else if (alg.ops[0] == MULT_STEP_OPERAND) {
        // The accumulator is a copy because later steps still add or subtract the original op0.
        accum = copy_to_mode_reg(mode, op0);
        val_so_far = 1;
      } else {
        expansion_failure(__func__);
      }

      for (int opno = 1; opno < alg.op_count; opno++) {
        // For 41 the recipe operand, shift-add 2, shift-add 3 takes val_so_far through 1, 5 and
        // 41, in step with the emitted code.
        int log = alg.shift_counts[opno];
        int preserve = preserve_subexpressions_p();
        rtx shift_subtarget = preserve ? nullptr : accum;
        // Only the last step may write target. ADD_ONE still needs op0 after the loop, and target
        // could be the same register.
        rtx add_target = (opno == alg.op_count - 1 && target != nullptr && variant != ADD_ONE) ? target : nullptr;
        rtx accum_target = preserve ? nullptr : accum;
        rtx tem;
        switch (alg.ops[opno]) {
          case MULT_STEP_SHIFT:
            accum = shift_left(mode, accum, log, nullptr);
            val_so_far <<= log;
            break;
          case MULT_STEP_ADD_OPERAND:
            tem = shift_left(mode, op0, log, nullptr);
            accum = force_operand(gen_rtx(PLUS, mode, accum, tem), add_target ? add_target : accum_target);
            val_so_far += 1u << log;
            break;
          case MULT_STEP_SUB_OPERAND:
            tem = shift_left(mode, op0, log, nullptr);
            accum = force_operand(gen_rtx(MINUS, mode, accum, tem), add_target ? add_target : accum_target);
            val_so_far -= 1u << log;
            break;
          case MULT_STEP_SHIFT_ADD_OPERAND:
            accum = shift_left(mode, accum, log, shift_subtarget);
            accum = force_operand(gen_rtx(PLUS, mode, accum, op0), add_target ? add_target : accum_target);
            val_so_far = (val_so_far << log) + 1;
            break;
          case MULT_STEP_SHIFT_SUB_OPERAND:
            accum = shift_left(mode, accum, log, shift_subtarget);
            accum = force_operand(gen_rtx(MINUS, mode, accum, op0), add_target ? add_target : accum_target);
            val_so_far = (val_so_far << log) - 1;
            break;
          case MULT_STEP_ADD_FACTOR:
            // Multiplies by 2^log + 1: an accumulator of 3 with log 4 gives 3 + 48 = 51.
            tem = shift_left(mode, accum, log, nullptr);
            accum = force_operand(gen_rtx(PLUS, mode, accum, tem), add_target ? add_target : accum_target);
            val_so_far += val_so_far << log;
            break;
          case MULT_STEP_SUB_FACTOR:
            tem = shift_left(mode, accum, log, nullptr);
            // The operands are reversed here, shifted value minus accumulator, so 3 with log 4
            // gives 48 - 3 = 45. The shifted copy is not needed afterwards and can take the
            // result.
            accum = force_operand(gen_rtx(MINUS, mode, tem, accum),
                                  add_target ? add_target : (preserve ? nullptr : tem));
            val_so_far = (val_so_far << log) - val_so_far;
            break;
          default:
            expansion_failure(__func__);
        }
        // The partial product, so that multiplication sequences can be
        // recognised as such.
        add_reg_note(get_last_insn(), REG_EQUAL,
                     gen_rtx(MULT, mode, op0, gen_int(static_cast<int>(val_so_far))));
      }

      if (variant == NEGATE) {
        val_so_far = 0u - val_so_far;
        accum = expand_unop(mode, neg_optab, accum, target, 0);
      } else if (variant == ADD_ONE) {
        val_so_far = val_so_far + 1;
        accum = force_operand(gen_rtx(PLUS, mode, accum, op0), target);
      }
      // val_so_far was computed from the steps actually emitted, so a mismatch stops the
      // compilation instead of yielding a wrong product.
      if (val != val_so_far) expansion_failure(__func__);
      return accum;
    }
  }

  // Reached for a variable factor or when no recipe was cheap enough; op0 and op1 are still as the
  // caller passed them.
  rtx result = expand_binop(mode, smul_optab, op0, op1, target, unsignedp, EXPAND_LIBCALL_WIDEN);
  if (result == nullptr) expansion_failure(__func__);
  return result;
}

// Goes through trees so that fold can simplify the product and the sum before any insn is emitted.
// An addend without a mode, such as an integer constant, takes the type of the result.
rtx expand_mult_add(rtx x, rtx target, rtx mult, rtx add, machine_mode mode, int unsignedp) {
  tree type = type_for_mode(mode, unsignedp);
  tree add_type = GET_MODE(add) == VOIDmode ? type : type_for_mode(GET_MODE(add), unsignedp);
  tree result = fold(build(PLUS_EXPR, type, fold(build(MULT_EXPR, type, make_tree(type, x), make_tree(type, mult))),
                           make_tree(add_type, add)));
  return expand_expr(result, target, VOIDmode, 0);
}

}  // namespace compiler
