// Division and modulus in every rounding, with division by constants done
// by shifts, store-flag instructions or a multiplication by a fixed-point
// reciprocal, and the arithmetic that chooses those reciprocals.
#include <cstdint>
#include <cstdlib>

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"

namespace compiler {

int ceil_log2(unsigned x) { return floor_log2_wide(x - 1) + 1; }

int choose_multiplier(unsigned d, int n, int precision, unsigned *multiplier_ptr, int *post_shift_ptr,
                      int *lgup_ptr) {
  int lgup = ceil_log2(d);
  if (lgup > n) expansion_failure(__func__);
  int pow = n + lgup;
  int pow2 = n + lgup - precision;
  if (pow >= 64) expansion_failure(__func__);

  // The dividends are below 2^64; the quotients have at most 33 bits.
  std::uint64_t dividend = std::uint64_t{1} << pow;
  std::uint64_t mlow = dividend / d;
  dividend |= std::uint64_t{1} << pow2;
  std::uint64_t mhigh = dividend / d;

  unsigned dividend_high = static_cast<unsigned>(dividend >> 32);
  if ((mhigh >> 32) != 0 && dividend_high - d >= d) expansion_failure(__func__);
  if ((mhigh >> 32) > 1 || (mlow >> 32) > 1) expansion_failure(__func__);
  if (!(mlow < mhigh)) expansion_failure(__func__);

  int post_shift;
  for (post_shift = lgup; post_shift > 0; post_shift--) {
    std::uint64_t ml = mlow >> 1;
    std::uint64_t mh = mhigh >> 1;
    if (ml >= mh) break;
    mlow = ml;
    mhigh = mh;
  }

  *post_shift_ptr = post_shift;
  *lgup_ptr = lgup;
  unsigned low = static_cast<unsigned>(mhigh);
  if (n < 32) {
    unsigned mask = (1u << n) - 1;
    *multiplier_ptr = low & mask;
    return low > mask;
  }
  *multiplier_ptr = low;
  return static_cast<int>(mhigh >> 32);
}

unsigned invert_mod2n(unsigned x, int n) {
  unsigned mask = n == 32 ? ~0u : (1u << n) - 1;
  unsigned y = x;
  for (int nbit = 3; nbit < n; nbit += nbit) y = (y * (2 - x * y)) & mask;
  return y;
}

namespace {

rtx shift_right(machine_mode mode, rtx x, int count, rtx target, int unsignedp) {
  return expand_shift(ARSHIFT_EXPR, mode, x, build_int_2_wide(static_cast<unsigned>(count), 0), target, unsignedp);
}

rtx shift_left_by(machine_mode mode, rtx x, int count, rtx target, int unsignedp) {
  return expand_shift(ALSHIFT_EXPR, mode, x, build_int_2_wide(static_cast<unsigned>(count), 0), target, unsignedp);
}

// The high half of a product in the wider mode, back in mode.
rtx high_half(machine_mode mode, machine_mode wider_mode, rtx product, int size, int unsignedp) {
  rtx tem = shift_right(wider_mode, product, size, nullptr, 1);
  return convert_modes(mode, wider_mode, tem, unsignedp);
}

bool power_of_2_or_zero(unsigned x) { return (x & (x - 1)) == 0; }

// An arithmetic right shift of a host word.
unsigned arithmetic_shift_right(unsigned x, int count) {
  if ((x & 0x80000000u) == 0) return x >> count;
  return ~(~x >> count);
}

void add_equal_note_to_last(rtx last, rtx quotient, rtx equiv) {
  rtx insn = get_last_insn();
  if (insn == last || insn == nullptr) return;
  rtx set = single_set(insn);
  if (set != nullptr && SET_DEST(set) == quotient) add_reg_note(insn, REG_EQUAL, equiv);
}

void divide_into(machine_mode mode, optab table, rtx a, rtx op1, rtx quotient, int unsignedp) {
  rtx tem = expand_binop(mode, table, a, op1, quotient, unsignedp, EXPAND_LIBCALL_WIDEN);
  if (tem != quotient) emit_move_insn(quotient, tem);
}

}  // namespace

rtx expand_mult_highpart_adjust(machine_mode mode, rtx adj_operand, rtx op0, rtx op1, rtx target, int unsignedp) {
  rtx_code adj_code = unsignedp ? PLUS : MINUS;
  int size = GET_MODE_BITSIZE(mode);
  rtx tem = shift_right(mode, op0, size - 1, nullptr, 0);
  tem = expand_and(tem, op1, nullptr);
  adj_operand = force_operand(gen_rtx(adj_code, mode, adj_operand, tem), adj_operand);
  tem = shift_right(mode, op1, size - 1, nullptr, 0);
  tem = expand_and(tem, op0, nullptr);
  return force_operand(gen_rtx(adj_code, mode, adj_operand, tem), target);
}

// The high half of OP0 times the constant CNST1 in MODE (32 bits at most),
// signed or by UNSIGNEDP, into TARGET when it can: by a multiply in the wider
// mode and a shift, a high-part multiply of the same or the other
// signedness (adjusted), or a widening multiply, whichever first fits under
// MAX_COST in the cost tables.  Returns the result's rtx, or null when none
// is cheap enough; emits the insns.
rtx expand_mult_highpart(machine_mode mode, rtx op0, unsigned cnst1, rtx target, int unsignedp, int max_cost) {
  machine_mode wider_mode = GET_MODE_WIDER_MODE(mode);
  int size = GET_MODE_BITSIZE(mode);
  if (size > 32) expansion_failure(__func__);

  rtx op1 = gen_int(static_cast<int>(cnst1));
  rtx wide_op1 = GET_MODE_BITSIZE(wider_mode) <= 32
                     ? op1
                     : immed_double_const(static_cast<int>(cnst1),
                                          unsignedp ? 0 : -static_cast<int>((cnst1 >> 31) & 1), wider_mode);

  if (size < 32 && mul_cost[wider_mode] + shift_cost[size - 1] < max_cost) {
    op0 = convert_to_mode(wider_mode, op0, unsignedp);
    rtx tem = expand_mult(wider_mode, op0, wide_op1, nullptr, unsignedp);
    return high_half(mode, wider_mode, tem, size, unsignedp);
  }

  if (target == nullptr) target = gen_reg_rtx(mode);

  if (mul_highpart_cost[mode] < max_cost) {
    optab table = unsignedp ? umul_highpart_optab : smul_highpart_optab;
    rtx tem = expand_binop(mode, table, op0, op1, target, unsignedp, EXPAND_DIRECT);
    if (tem) return tem;
  }

  if (mul_highpart_cost[mode] + 2 * shift_cost[size - 1] + 4 * add_cost < max_cost) {
    optab table = unsignedp ? smul_highpart_optab : umul_highpart_optab;
    rtx tem = expand_binop(mode, table, op0, op1, target, unsignedp, EXPAND_DIRECT);
    if (tem) return expand_mult_highpart_adjust(mode, tem, op0, op1, tem, unsignedp);
  }

  optab moptab = unsignedp ? umul_widen_optab : smul_widen_optab;
  bool try_it = has_pattern(moptab, wider_mode) && mul_widen_cost[wider_mode] < max_cost;
  if (!try_it) {
    moptab = smul_optab;
    try_it = has_pattern(smul_optab, wider_mode) && mul_cost[wider_mode] + shift_cost[size - 1] < max_cost;
  }
  if (try_it) {
    rtx tem = expand_binop(wider_mode, moptab, op0, op1, nullptr, unsignedp, EXPAND_WIDEN);
    if (tem == nullptr) return nullptr;
    return high_half(mode, wider_mode, tem, size, unsignedp);
  }

  moptab = unsignedp ? smul_widen_optab : umul_widen_optab;
  if (has_pattern(moptab, wider_mode) &&
      mul_widen_cost[wider_mode] + 2 * shift_cost[size - 1] + 4 * add_cost < max_cost) {
    rtx tem = expand_binop(wider_mode, moptab, op0, wide_op1, nullptr, !unsignedp, EXPAND_WIDEN);
    if (tem) {
      tem = high_half(mode, wider_mode, tem, size, unsignedp);
      return expand_mult_highpart_adjust(mode, tem, op0, op1, target, unsignedp);
    }
  }
  return nullptr;
}

namespace {

// One division or modulus being expanded: the operands, the mode the
// arithmetic is done in, the insn before the expansion (where a sequence
// that failed is cut back to) and the quotient and remainder as far as the
// steps have computed them.
struct divmod_job {
  int rem_flag;
  tree_code code;
  machine_mode mode;
  int unsignedp;
  rtx op0, op1, target;
  bool op1_is_constant;
  unsigned op1_value;
  bool op1_is_pow2;
  machine_mode compute_mode = VOIDmode;
  rtx tquotient = nullptr;
  int size = 0;
  int max_cost = 0;
  rtx last = nullptr;
  rtx quotient = nullptr, remainder = nullptr;
};

// The result in the caller's mode.
rtx divmod_result(const divmod_job &j, rtx value) { return gen_lowpart(j.mode, value); }

// A target that the operands mention, or that is the function's value
// register, is not written before the operands are read.
void drop_clashing_target(divmod_job &j) {
  rtx &target = j.target;
  if (target && GET_CODE(target) == REG && REG_FUNCTION_VALUE_P(target)) target = nullptr;
  if (target && (j.rem_flag || j.op1_is_constant) &&
      (reg_mentioned_p(target, j.op0) || (GET_CODE(j.op0) == MEM && GET_CODE(target) == MEM)))
    target = nullptr;
  if (target && (reg_mentioned_p(target, j.op1) || (GET_CODE(j.op1) == MEM && GET_CODE(target) == MEM)))
    target = nullptr;
}

// The narrowest mode with a division (or shift) pattern, else with a
// routine, else the operands' own mode.
void choose_compute_mode(divmod_job &j) {
  optab optab1 = j.op1_is_pow2 ? (j.unsignedp ? lshr_optab : ashr_optab) : (j.unsignedp ? udiv_optab : sdiv_optab);
  optab optab2 = j.op1_is_pow2 ? optab1 : (j.unsignedp ? udivmod_optab : sdivmod_optab);
  machine_mode compute_mode;
  for (compute_mode = j.mode; compute_mode != VOIDmode; compute_mode = GET_MODE_WIDER_MODE(compute_mode))
    if (has_pattern(optab1, compute_mode) || has_pattern(optab2, compute_mode)) break;
  if (compute_mode == VOIDmode)
    for (compute_mode = j.mode; compute_mode != VOIDmode; compute_mode = GET_MODE_WIDER_MODE(compute_mode))
      if (optab1->handlers[compute_mode].libfunc || optab2->handlers[compute_mode].libfunc) break;
  if (compute_mode == VOIDmode) compute_mode = j.mode;
  j.compute_mode = compute_mode;
  j.tquotient = (j.target && GET_MODE(j.target) == compute_mode) ? j.target : gen_reg_rtx(compute_mode);
  j.size = GET_MODE_BITSIZE(compute_mode);
  j.max_cost = div_cost[compute_mode] - (j.rem_flag ? mul_cost[compute_mode] + add_cost : 0);
}

// The operands in the compute mode, volatile ones read once; an unsigned
// floor division is a truncating one.
void prepare_operands(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  if (compute_mode != j.mode) {
    j.op0 = convert_modes(compute_mode, j.mode, j.op0, j.unsignedp);
    j.op1 = convert_modes(compute_mode, j.mode, j.op1, j.unsignedp);
  }
  if (GET_CODE(j.op0) == MEM && MEM_VOLATILE_P(j.op0)) j.op0 = force_reg(compute_mode, j.op0);
  if (GET_CODE(j.op1) == MEM && MEM_VOLATILE_P(j.op1)) j.op1 = force_reg(compute_mode, j.op1);
  // Queued subexpressions of op0 must not be computed twice.
  if (j.rem_flag || j.op1_is_constant) j.op0 = force_reg(compute_mode, j.op0);

  j.last = get_last_insn();

  if (j.unsignedp) {
    if (j.code == FLOOR_DIV_EXPR) j.code = TRUNC_DIV_EXPR;
    if (j.code == FLOOR_MOD_EXPR) j.code = TRUNC_MOD_EXPR;
  }
}

// A sequence that did not come out: its insns go and the division is left
// to the general step.
void abandon_sequence(divmod_job &j) {
  delete_insns_since(j.last);
  j.quotient = nullptr;
}

// An unsigned truncating division by a constant: a mask or a shift for a
// power of 2, a store-flag for a divisor with its top bit set, else a
// multiplication by the reciprocal. Returns the result when the remainder
// came out of the mask.
rtx unsigned_trunc_by_constant(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  rtx op0 = j.op0;
  int size = j.size;
  unsigned d = j.op1_value;
  rtx quotient;
  if (power_of_2_or_zero(d)) {
    int pre_shift = floor_log2_wide(d);
    if (j.rem_flag) {
      rtx remainder = expand_binop(compute_mode, and_optab, op0,
                                   gen_int(static_cast<int>((1u << pre_shift) - 1)), nullptr, 1,
                                   EXPAND_LIBCALL_WIDEN);
      j.remainder = remainder;
      if (remainder) return divmod_result(j, remainder);
    }
    quotient = shift_right(compute_mode, op0, pre_shift, j.tquotient, 1);
  } else if (d >= (1u << (size - 1))) {
    // The divisor's top bit is set: the quotient is 0 or 1.
    quotient = emit_store_flag(j.tquotient, GEU, op0, j.op1, compute_mode, 1, 1);
    if (quotient == nullptr) {
      abandon_sequence(j);
      return nullptr;
    }
  } else {
    unsigned ml;
    int post_shift, pre_shift, dummy;
    int mh = choose_multiplier(d, size, size, &ml, &post_shift, &dummy);
    if (mh != 0 && (d & 1) == 0) {
      pre_shift = floor_log2_wide(d & (0u - d));
      mh = choose_multiplier(d >> pre_shift, size, size - pre_shift, &ml, &post_shift, &dummy);
      if (mh) expansion_failure("expand_divmod");
    } else {
      pre_shift = 0;
    }
    if (mh != 0) {
      int extra_cost = shift_cost[post_shift - 1] + shift_cost[1] + 2 * add_cost;
      rtx t1 = expand_mult_highpart(compute_mode, op0, ml, nullptr, 1, j.max_cost - extra_cost);
      if (t1 == nullptr) {
        abandon_sequence(j);
        return nullptr;
      }
      rtx t2 = force_operand(gen_rtx(MINUS, compute_mode, op0, t1), nullptr);
      rtx t3 = shift_right(compute_mode, t2, 1, nullptr, 1);
      rtx t4 = force_operand(gen_rtx(PLUS, compute_mode, t1, t3), nullptr);
      quotient = shift_right(compute_mode, t4, post_shift - 1, j.tquotient, 1);
    } else {
      rtx t1 = shift_right(compute_mode, op0, pre_shift, nullptr, 1);
      int extra_cost = shift_cost[pre_shift] + shift_cost[post_shift];
      rtx t2 = expand_mult_highpart(compute_mode, t1, ml, nullptr, 1, j.max_cost - extra_cost);
      if (t2 == nullptr) {
        abandon_sequence(j);
        return nullptr;
      }
      quotient = shift_right(compute_mode, t2, post_shift, j.tquotient, 1);
    }
  }
  j.quotient = quotient;
  add_equal_note_to_last(j.last, quotient, gen_rtx(UDIV, compute_mode, op0, j.op1));
  return nullptr;
}

// A signed truncating division by a constant: a negation, a store-flag for
// the most negative divisor, a biased shift for a power of 2 (unless the
// division pattern does that cheaply), else a multiplication by the
// reciprocal with the sign corrected.
void signed_trunc_by_constant(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  rtx op0 = j.op0;
  int size = j.size;
  int d = INTVAL(j.op1);
  unsigned abs_d = d >= 0 ? static_cast<unsigned>(d) : 0u - static_cast<unsigned>(d);
  rtx quotient = nullptr;
  // n rem d = n rem -d
  if (j.rem_flag && d < 0) {
    d = static_cast<int>(abs_d);
    j.op1 = gen_int(d);
  }
  if (d == 1) {
    quotient = op0;
  } else if (d == -1) {
    quotient = expand_unop(compute_mode, neg_optab, op0, j.tquotient, 0);
  } else if (abs_d == (1u << (size - 1))) {
    quotient = emit_store_flag(j.tquotient, EQ, op0, j.op1, compute_mode, 1, 1);
    if (quotient == nullptr) {
      abandon_sequence(j);
      return;
    }
  } else if (d > 0 && power_of_2_or_zero(static_cast<unsigned>(d)) &&
             (j.rem_flag ? smod_pow2_cheap : sdiv_pow2_cheap)) {
    // Leave it to the division pattern.
  } else if (power_of_2_or_zero(abs_d)) {
    int lgup = floor_log2_wide(abs_d);
    if (abs_d != 2) {
      rtx label = gen_label_rtx();
      rtx t1 = copy_to_mode_reg(compute_mode, op0);
      compare_and_jump(t1, const0_rtx, GE, compute_mode, 0, label);
      expand_inc(t1, gen_int(static_cast<int>(abs_d - 1)));
      emit_label(label);
      quotient = shift_right(compute_mode, t1, lgup, j.tquotient, 0);
    } else {
      rtx t1 = shift_right(compute_mode, op0, size - 1, nullptr, 0);
      rtx t2 = shift_right(compute_mode, t1, size - lgup, nullptr, 1);
      rtx t3 = force_operand(gen_rtx(PLUS, compute_mode, op0, t2), nullptr);
      quotient = shift_right(compute_mode, t3, lgup, j.tquotient, 0);
    }
    // That was op0 / |op1|; a negative divisor negates it.
    if (d < 0) {
      add_equal_note_to_last(j.last, quotient,
                             gen_rtx(DIV, compute_mode, op0, gen_int(static_cast<int>(abs_d))));
      quotient = expand_unop(compute_mode, neg_optab, quotient, quotient, 0);
    }
  } else {
    unsigned ml;
    int post_shift, lgup;
    choose_multiplier(abs_d, size, size - 1, &ml, &post_shift, &lgup);
    rtx t3;
    if (ml < (1u << (size - 1))) {
      int extra_cost = shift_cost[post_shift] + shift_cost[size - 1] + add_cost;
      rtx t1 = expand_mult_highpart(compute_mode, op0, ml, nullptr, 0, j.max_cost - extra_cost);
      if (t1 == nullptr) {
        abandon_sequence(j);
        return;
      }
      t3 = shift_right(compute_mode, t1, post_shift, nullptr, 0);
    } else {
      ml |= ~0u << (size - 1);
      int extra_cost = shift_cost[post_shift] + shift_cost[size - 1] + 2 * add_cost;
      rtx t1 = expand_mult_highpart(compute_mode, op0, ml, nullptr, 0, j.max_cost - extra_cost);
      if (t1 == nullptr) {
        abandon_sequence(j);
        return;
      }
      rtx t2 = force_operand(gen_rtx(PLUS, compute_mode, t1, op0), nullptr);
      t3 = shift_right(compute_mode, t2, post_shift, nullptr, 0);
    }
    rtx t4 = shift_right(compute_mode, op0, size - 1, nullptr, 0);
    quotient = d < 0 ? force_operand(gen_rtx(MINUS, compute_mode, t4, t3), j.tquotient)
                     : force_operand(gen_rtx(MINUS, compute_mode, t3, t4), j.tquotient);
  }
  j.quotient = quotient;
  if (quotient) add_equal_note_to_last(j.last, quotient, gen_rtx(DIV, compute_mode, op0, j.op1));
}

// Truncating division and modulus: by a constant in a word, through the
// shifts and reciprocals; anything else is left to the general step.
rtx truncating_divmod(divmod_job &j) {
  if (j.op1_is_constant && j.size <= 32) {
    if (j.unsignedp) return unsigned_trunc_by_constant(j);
    signed_trunc_by_constant(j);
    return nullptr;
  }
  abandon_sequence(j);
  return nullptr;
}

// The quotient and remainder registers of a divide-with-remainder whose
// result is then adjusted: the target holds the one asked for.
void divmod_registers(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  if (j.target == nullptr || GET_MODE(j.target) != compute_mode) j.target = gen_reg_rtx(compute_mode);
  if (j.rem_flag) {
    j.remainder = GET_CODE(j.target) == REG ? j.target : gen_reg_rtx(compute_mode);
    j.quotient = gen_reg_rtx(compute_mode);
  } else {
    j.quotient = GET_CODE(j.target) == REG ? j.target : gen_reg_rtx(compute_mode);
    j.remainder = gen_reg_rtx(compute_mode);
  }
}

// A signed floor division by a positive or negative constant in a word.
// Returns the result when the remainder came out of a mask.
rtx signed_floor_by_constant(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  rtx op0 = j.op0;
  int size = j.size;
  int d = INTVAL(j.op1);
  if (d > 0) {
    if (power_of_2_or_zero(static_cast<unsigned>(d))) {
      int pre_shift = floor_log2_wide(static_cast<unsigned>(d));
      if (j.rem_flag) {
        j.remainder = expand_binop(compute_mode, and_optab, op0,
                                   gen_int(static_cast<int>((1u << pre_shift) - 1)), nullptr, 0,
                                   EXPAND_LIBCALL_WIDEN);
        if (j.remainder) return divmod_result(j, j.remainder);
      }
      j.quotient = shift_right(compute_mode, op0, pre_shift, j.tquotient, 0);
    } else {
      unsigned ml;
      int post_shift, lgup;
      if (choose_multiplier(static_cast<unsigned>(d), size, size - 1, &ml, &post_shift, &lgup))
        expansion_failure("expand_divmod");
      rtx t1 = shift_right(compute_mode, op0, size - 1, nullptr, 0);
      rtx t2 = expand_binop(compute_mode, xor_optab, op0, t1, nullptr, 0, EXPAND_WIDEN);
      int extra_cost = shift_cost[post_shift] + shift_cost[size - 1] + 2 * add_cost;
      rtx t3 = expand_mult_highpart(compute_mode, t2, ml, nullptr, 1, j.max_cost - extra_cost);
      if (t3) {
        rtx t4 = shift_right(compute_mode, t3, post_shift, nullptr, 1);
        j.quotient = expand_binop(compute_mode, xor_optab, t4, t1, j.tquotient, 0, EXPAND_WIDEN);
      }
    }
  } else {
    rtx t1 = force_operand(gen_rtx(PLUS, compute_mode, op0, constm1_rtx), nullptr);
    rtx t2 = expand_binop(compute_mode, ior_optab, op0, t1, nullptr, 0, EXPAND_WIDEN);
    rtx nsign = shift_right(compute_mode, t2, size - 1, nullptr, 0);
    rtx t3 = force_operand(gen_rtx(MINUS, compute_mode, t1, nsign), nullptr);
    rtx t4 = expand_divmod(0, TRUNC_DIV_EXPR, compute_mode, t3, j.op1, nullptr, 0);
    if (t4) {
      rtx t5 = expand_unop(compute_mode, one_cmpl_optab, nsign, nullptr, 0);
      j.quotient = force_operand(gen_rtx(PLUS, compute_mode, t4, t5), j.tquotient);
    }
  }
  return nullptr;
}

// A divide-with-remainder into the job's quotient and remainder, then the
// step to floor (or ceiling) rounding: when the remainder is not zero and,
// for a signed division, the operands' signs differ (agree), the quotient
// moves one down (up) and the remainder by the divisor. False when the
// machine has no divide-with-remainder.
bool twoval_with_adjustment(divmod_job &j, optab table, int unsignedp, bool floor) {
  machine_mode compute_mode = j.compute_mode;
  rtx op0 = j.op0, op1 = j.op1;
  if (!expand_twoval_binop(table, op0, op1, j.quotient, j.remainder, unsignedp)) return false;
  rtx label = gen_label_rtx();
  compare_and_jump(j.remainder, const0_rtx, EQ, compute_mode, 0, label);
  if (!unsignedp) {
    rtx tem = expand_binop(compute_mode, xor_optab, op0, op1, nullptr, 0, EXPAND_WIDEN);
    compare_and_jump(tem, const0_rtx, floor ? GE : LT, compute_mode, 0, label);
  }
  if (floor) {
    expand_dec(j.quotient, const1_rtx);
    expand_inc(j.remainder, op1);
  } else {
    expand_inc(j.quotient, const1_rtx);
    expand_dec(j.remainder, op1);
  }
  emit_label(label);
  return true;
}

// A signed floor (or ceiling) division by branches when there is no
// divide-with-remainder: where the signs of the operands call for it, the
// dividend is moved one step toward zero before a truncating division and
// the quotient one step down (up) after it.
void signed_divide_with_adjustment(machine_mode mode, rtx adjusted_op0, rtx op1, rtx quotient, bool floor) {
  auto step_toward = [](rtx x, bool up) {
    if (up)
      expand_inc(x, const1_rtx);
    else
      expand_dec(x, const1_rtx);
  };
  rtx label1 = gen_label_rtx(), label2 = gen_label_rtx(), label3 = gen_label_rtx();
  rtx label4 = gen_label_rtx(), label5 = gen_label_rtx();
  compare_and_jump(op1, const0_rtx, LT, mode, 0, label2);
  compare_and_jump(adjusted_op0, const0_rtx, floor ? LT : GT, mode, 0, label1);
  divide_into(mode, sdiv_optab, adjusted_op0, op1, quotient, 0);
  jump_to(label5);
  emit_label(label1);
  step_toward(adjusted_op0, floor);
  jump_to(label4);
  emit_label(label2);
  compare_and_jump(adjusted_op0, const0_rtx, floor ? GT : LT, mode, 0, label3);
  divide_into(mode, sdiv_optab, adjusted_op0, op1, quotient, 0);
  jump_to(label5);
  emit_label(label3);
  step_toward(adjusted_op0, !floor);
  emit_label(label4);
  divide_into(mode, sdiv_optab, adjusted_op0, op1, quotient, 0);
  step_toward(quotient, !floor);
  emit_label(label5);
}

// Floor division and modulus (signed only): by a constant through shifts,
// else a truncating divide-with-remainder adjusted when the signs differ,
// else the adjustment by branches around three divisions.
rtx floor_divmod(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  rtx op0 = j.op0, op1 = j.op1;
  if (j.op1_is_constant && j.size <= 32)
    if (rtx result = signed_floor_by_constant(j)) return result;
  if (j.quotient) return nullptr;
  delete_insns_since(j.last);

  divmod_registers(j);
  if (twoval_with_adjustment(j, sdivmod_optab, 0, true))
    return divmod_result(j, j.rem_flag ? j.remainder : j.quotient);

  rtx quotient = gen_reg_rtx(compute_mode);
  rtx adjusted_op0 = copy_to_mode_reg(compute_mode, op0);
  signed_divide_with_adjustment(compute_mode, adjusted_op0, op1, quotient, true);
  j.quotient = quotient;
  j.remainder = nullptr;
  return nullptr;
}

// Ceiling division and modulus: a shift and a store-flag for a power of 2,
// else a divide-with-remainder adjusted when the remainder is not zero,
// else the adjustment by branches.
rtx ceiling_divmod(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  rtx op0 = j.op0, op1 = j.op1;
  int unsignedp = j.unsignedp;
  if (j.op1_is_constant && power_of_2_or_zero(j.op1_value) && (unsignedp || INTVAL(op1) >= 0)) {
    unsigned d = j.op1_value;
    rtx t1 = shift_right(compute_mode, op0, floor_log2_wide(d), j.tquotient, unsignedp);
    rtx t2 = expand_binop(compute_mode, and_optab, op0, gen_int(static_cast<int>(d - 1)), nullptr, 1,
                          EXPAND_LIBCALL_WIDEN);
    rtx t3 = gen_reg_rtx(compute_mode);
    t3 = emit_store_flag(t3, NE, t2, const0_rtx, compute_mode, 1, 1);
    if (t3 == nullptr) {
      rtx lab = gen_label_rtx();
      compare_and_jump(t2, const0_rtx, EQ, compute_mode, 0, lab);
      expand_inc(t1, const1_rtx);
      emit_label(lab);
      j.quotient = t1;
    } else {
      j.quotient = force_operand(gen_rtx(PLUS, compute_mode, t1, t3), j.tquotient);
    }
    return nullptr;
  }

  divmod_registers(j);
  if (twoval_with_adjustment(j, unsignedp ? udivmod_optab : sdivmod_optab, unsignedp, false))
    return divmod_result(j, j.rem_flag ? j.remainder : j.quotient);

  rtx quotient = gen_reg_rtx(compute_mode);
  rtx adjusted_op0 = copy_to_mode_reg(compute_mode, op0);
  if (unsignedp) {
    rtx label1 = gen_label_rtx(), label2 = gen_label_rtx();
    compare_and_jump(adjusted_op0, const0_rtx, NE, compute_mode, 0, label1);
    emit_move_insn(quotient, const0_rtx);
    jump_to(label2);
    emit_label(label1);
    expand_dec(adjusted_op0, const1_rtx);
    divide_into(compute_mode, udiv_optab, adjusted_op0, op1, quotient, 1);
    expand_inc(quotient, const1_rtx);
    emit_label(label2);
  } else {
    signed_divide_with_adjustment(compute_mode, adjusted_op0, op1, quotient, false);
  }
  j.quotient = quotient;
  j.remainder = nullptr;
  return nullptr;
}

// An exact division by a constant: a multiplication by the divisor's odd
// part's inverse modulo 2^size, then a shift.
void exact_division(divmod_job &j) {
  if (!(j.op1_is_constant && j.size <= 32)) return;
  machine_mode compute_mode = j.compute_mode;
  unsigned d = j.op1_value;
  int post_shift = floor_log2_wide(d & (0u - d));
  unsigned ml = invert_mod2n(arithmetic_shift_right(d, post_shift), j.size);
  rtx t1 = expand_mult(compute_mode, j.op0, gen_int(static_cast<int>(ml)), nullptr, j.unsignedp);
  j.quotient = shift_right(compute_mode, t1, post_shift, nullptr, j.unsignedp);
  add_reg_note(get_last_insn(), REG_EQUAL, gen_rtx(j.unsignedp ? UDIV : DIV, compute_mode, j.op0, j.op1));
}

// Rounding division and modulus: a divide-with-remainder (or a division and
// a multiplication), then the quotient moved one step away from zero when
// the remainder is at least half the divisor.
rtx rounding_divmod(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  rtx op0 = j.op0, op1 = j.op1;
  int unsignedp = j.unsignedp;
  rtx label = gen_label_rtx();
  rtx quotient = gen_reg_rtx(compute_mode);
  rtx remainder = gen_reg_rtx(compute_mode);
  if (expand_twoval_binop(unsignedp ? udivmod_optab : sdivmod_optab, op0, op1, quotient, remainder, unsignedp) ==
      0) {
    quotient = expand_binop(compute_mode, unsignedp ? udiv_optab : sdiv_optab, op0, op1, quotient, unsignedp,
                            EXPAND_LIBCALL_WIDEN);
    rtx tem = expand_mult(compute_mode, quotient, op1, nullptr, unsignedp);
    remainder = expand_binop(compute_mode, sub_optab, op0, tem, remainder, unsignedp, EXPAND_LIBCALL_WIDEN);
  }
  if (unsignedp) {
    rtx tem = plus_constant(op1, -1);
    tem = shift_right(compute_mode, tem, 1, nullptr, 1);
    compare_and_jump(remainder, tem, LEU, compute_mode, 0, label);
    expand_inc(quotient, const1_rtx);
    expand_dec(remainder, op1);
    emit_label(label);
  } else {
    rtx abs_rem = expand_abs(compute_mode, remainder, nullptr, 0, 0);
    rtx abs_op1 = expand_abs(compute_mode, op1, nullptr, 0, 0);
    rtx tem = shift_left_by(compute_mode, abs_rem, 1, nullptr, 1);
    compare_and_jump(tem, abs_op1, LTU, compute_mode, 0, label);
    tem = expand_binop(compute_mode, xor_optab, op0, op1, nullptr, 0, EXPAND_WIDEN);
    rtx mask = shift_right(compute_mode, tem, j.size - 1, nullptr, 0);
    tem = expand_binop(compute_mode, xor_optab, mask, const1_rtx, nullptr, 0, EXPAND_WIDEN);
    tem = expand_binop(compute_mode, sub_optab, tem, mask, nullptr, 0, EXPAND_WIDEN);
    expand_inc(quotient, tem);
    tem = expand_binop(compute_mode, xor_optab, mask, op1, nullptr, 0, EXPAND_WIDEN);
    tem = expand_binop(compute_mode, sub_optab, tem, mask, nullptr, 0, EXPAND_WIDEN);
    expand_dec(remainder, tem);
    emit_label(label);
  }
  return divmod_result(j, j.rem_flag ? remainder : quotient);
}

// The rounding's own sequence; returns the result when it is complete.
rtx divmod_by_rounding(divmod_job &j) {
  switch (j.code) {
    case TRUNC_MOD_EXPR:
    case TRUNC_DIV_EXPR: return truncating_divmod(j);
    case FLOOR_DIV_EXPR:
    case FLOOR_MOD_EXPR: return floor_divmod(j);
    case CEIL_DIV_EXPR:
    case CEIL_MOD_EXPR: return ceiling_divmod(j);
    case EXACT_DIV_EXPR:
      exact_division(j);
      return nullptr;
    case ROUND_DIV_EXPR:
    case ROUND_MOD_EXPR: return rounding_divmod(j);
    default: return nullptr;
  }
}

// No sequence gave a quotient: the remainder or the quotient from a
// division pattern, a divide-with-remainder or a routine. Returns the
// result when the remainder came out directly.
rtx divide_directly(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  rtx op0 = j.op0, op1 = j.op1;
  int unsignedp = j.unsignedp;
  if (j.target && GET_MODE(j.target) != compute_mode) j.target = nullptr;
  rtx target = j.target;
  if (j.rem_flag) {
    // The remainder directly, without a routine if possible.
    rtx remainder = sign_expand_binop(compute_mode, umod_optab, smod_optab, op0, op1, target, unsignedp, EXPAND_WIDEN);
    if (remainder == nullptr) {
      remainder = gen_reg_rtx(compute_mode);
      if (!expand_twoval_binop(unsignedp ? udivmod_optab : sdivmod_optab, op0, op1, nullptr, remainder, unsignedp))
        remainder = nullptr;
    }
    j.remainder = remainder;
    if (remainder) return divmod_result(j, remainder);
  }
  rtx quotient = sign_expand_binop(compute_mode, udiv_optab, sdiv_optab, op0, op1, j.rem_flag ? nullptr : target,
                                   unsignedp, EXPAND_WIDEN);
  if (quotient == nullptr) {
    quotient = gen_reg_rtx(compute_mode);
    if (!expand_twoval_binop(unsignedp ? udivmod_optab : sdivmod_optab, op0, op1, quotient, nullptr, unsignedp)) {
      quotient = nullptr;
      if (!j.rem_flag)
        quotient = sign_expand_binop(compute_mode, udiv_optab, sdiv_optab, op0, op1, target, unsignedp,
                                     EXPAND_LIBCALL_WIDEN);
    }
  }
  j.quotient = quotient;
  return nullptr;
}

// The remainder from the quotient (op0 - op1 * (op0 / op1)), or from a
// modulus routine when there is no quotient.
void remainder_from_quotient(divmod_job &j) {
  machine_mode compute_mode = j.compute_mode;
  if (j.target && GET_MODE(j.target) != compute_mode) j.target = nullptr;
  if (j.quotient == nullptr) {
    j.remainder = sign_expand_binop(compute_mode, umod_optab, smod_optab, j.op0, j.op1, j.target, j.unsignedp,
                                    EXPAND_LIBCALL_WIDEN);
  } else {
    rtx product = expand_mult(compute_mode, j.quotient, j.op1, nullptr, j.unsignedp);
    j.remainder = expand_binop(compute_mode, sub_optab, j.op0, product, j.target, j.unsignedp, EXPAND_LIBCALL_WIDEN);
  }
}

}  // namespace

rtx expand_divmod(int rem_flag, tree_code code, machine_mode mode, rtx op0, rtx op1, rtx target, int unsignedp) {
  bool op1_is_constant = GET_CODE(op1) == CONST_INT;
  unsigned op1_value = op1_is_constant ? static_cast<unsigned>(INTVAL(op1)) : 0;
  bool op1_is_pow2 = op1_is_constant && (power_of_2_or_zero(op1_value) || power_of_2_or_zero(0u - op1_value));

  if (op1 == const1_rtx) return rem_flag ? const0_rtx : op0;

  divmod_job j{rem_flag, code, mode, unsignedp, op0, op1, target, op1_is_constant, op1_value, op1_is_pow2};
  drop_clashing_target(j);
  choose_compute_mode(j);
  prepare_operands(j);
  if (j.op1 != const0_rtx)
    if (rtx result = divmod_by_rounding(j)) return result;
  if (j.quotient == nullptr)
    if (rtx result = divide_directly(j)) return result;
  if (rem_flag) remainder_from_quotient(j);
  return divmod_result(j, rem_flag ? j.remainder : j.quotient);
}

}  // namespace compiler
