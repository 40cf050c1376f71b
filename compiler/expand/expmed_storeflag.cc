// The truth value of a comparison as a number in a register, without
// branches: by a set-on-condition pattern, or by moving the answer into the
// sign bit and shifting it down.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/jump_utils.h"

namespace compiler {

namespace {

rtx shift_sign_down(machine_mode mode, rtx x, rtx target, int normalizep) {
  tree count = build_int_2_wide(static_cast<unsigned>(GET_MODE_BITSIZE(mode) - 1), 0);
  return expand_shift(ARSHIFT_EXPR, mode, x, count, target, normalizep != -1);
}

// One comparison whose truth value is being stored: where it goes and in
// what mode, the comparison (made canonical as the steps go), and the
// value wanted for true (1, -1, or 0 for any nonzero value).
struct store_flag {
  rtx target;
  machine_mode target_mode;
  rtx_code code;
  rtx op0, op1;
  machine_mode mode;
  int unsignedp;
  int normalizep;
};

// A constant goes second, and comparisons with 1 and -1 become
// comparisons with zero.
void canonicalize_comparison(store_flag &f) {
  if ((CONSTANT_P(f.op0) && !CONSTANT_P(f.op1)) || (GET_CODE(f.op0) == CONST_INT && GET_CODE(f.op1) != CONST_INT)) {
    rtx tem = f.op0;
    f.op0 = f.op1;
    f.op1 = tem;
    f.code = swap_condition(f.code);
  }
  rtx_code &code = f.code;
  rtx &op1 = f.op1;
  switch (code) {
    case LT:
      if (op1 == const1_rtx) op1 = const0_rtx, code = LE;
      break;
    case LE:
      if (op1 == constm1_rtx) op1 = const0_rtx, code = LT;
      break;
    case GE:
      if (op1 == const1_rtx) op1 = const0_rtx, code = GT;
      break;
    case GT:
      if (op1 == constm1_rtx) op1 = const0_rtx, code = GE;
      break;
    case GEU:
      if (op1 == const1_rtx) op1 = const0_rtx, code = NE;
      break;
    case LTU:
      if (op1 == const1_rtx) op1 = const0_rtx, code = EQ;
      break;
    default:
      break;
  }
}

// x < 0 and x >= 0: the sign bit, complemented for >=.
rtx store_sign_bit(store_flag &f) {
  rtx subtarget = f.target;
  machine_mode mode = f.mode, target_mode = f.target_mode;
  rtx op0 = f.op0;
  if (GET_MODE_SIZE(target_mode) > GET_MODE_SIZE(mode)) {
    op0 = protect_from_queue(op0, 0);
    op0 = convert_modes(target_mode, mode, op0, 0);
    mode = target_mode;
  }
  if (target_mode != mode) subtarget = nullptr;
  if (f.code == GE) op0 = expand_unop(mode, one_cmpl_optab, op0, subtarget, 0);
  op0 = shift_sign_down(mode, op0, subtarget, f.normalizep);
  if (mode != target_mode) op0 = convert_modes(target_mode, mode, op0, 0);
  return op0;
}

// The machine's store-condition insn after the comparison, its value
// widened and made 1, -1 or the low bit as asked. True when the insn was
// made (*RESULT is then the value); *LAST is the insn before the
// comparison.
bool store_by_setcc(store_flag &f, insn_pattern_code icode, rtx *last, rtx *result) {
  rtx target = f.target;
  machine_mode target_mode = f.target_mode;
  int normalizep = f.normalizep;
  emit_queue();
  *last = get_last_insn();
  rtx comparison = compare_from_rtx(f.op0, f.op1, f.code, f.unsignedp, f.mode, nullptr, 0);
  if (GET_CODE(comparison) == CONST_INT) {
    *result = comparison == const0_rtx ? const0_rtx
              : normalizep == 1        ? const1_rtx
              : normalizep == -1       ? constm1_rtx
                                       : const_true_rtx;
    return true;
  }
  if (GET_CODE(comparison) != f.code) expansion_failure("emit_store_flag", comparison);

  machine_mode compare_mode = insn_operand_mode[icode][0];
  rtx subtarget = target;
  if (preserve_subexpressions_p() || !operand_accepts(icode, 0, subtarget)) subtarget = gen_reg_rtx(compare_mode);

  rtx pattern = gen_insn(icode, subtarget);
  if (!pattern) return false;
  emit_insn(pattern);
  rtx op0;
  if (GET_MODE_SIZE(target_mode) > GET_MODE_SIZE(compare_mode)) {
    // True is 1, so the widening is a zero extension.
    convert_move(target, subtarget, 1);
    op0 = target;
    compare_mode = target_mode;
  } else {
    op0 = subtarget;
  }
  if (preserve_subexpressions_p()) subtarget = nullptr;

  if (normalizep == 0 || normalizep == 1) {
  } else if (normalizep == -1) {
    op0 = expand_unop(compare_mode, neg_optab, op0, subtarget, 0);
  } else {
    op0 = expand_and(op0, const1_rtx, subtarget);
  }

  if (target_mode != compare_mode) {
    convert_move(target, op0, 0);
    *result = target;
    return true;
  }
  *result = op0;
  return true;
}

// Equality of two values is equality of their difference with zero.
rtx store_difference_test(const store_flag &f, rtx subtarget, rtx last) {
  rtx tem = expand_binop(f.mode, xor_optab, f.op0, f.op1, subtarget, 1, EXPAND_WIDEN);
  if (tem == nullptr) tem = expand_binop(f.mode, sub_optab, f.op0, f.op1, subtarget, 1, EXPAND_WIDEN);
  if (tem) tem = emit_store_flag(f.target, f.code, tem, const0_rtx, f.mode, f.unsignedp, f.normalizep);
  if (tem == nullptr) delete_insns_since(last);
  return tem;
}

// x == 0 and x != 0 without a branch: from the absolute value, the first
// set bit or the word, less one or negated, then the sign bit; or for !=
// the sign of -x | x.
rtx store_zero_test(store_flag &f, rtx subtarget, rtx last) {
  machine_mode mode = f.mode;
  rtx_code code = f.code;
  rtx op0 = f.op0, target = f.target;
  if (f.normalizep == 0) f.normalizep = 1;

  rtx tem = nullptr;
  if (has_pattern(abs_optab, mode)) {
    tem = expand_unop(mode, abs_optab, op0, subtarget, 1);
  } else if (has_pattern(ffs_optab, mode)) {
    tem = expand_unop(mode, ffs_optab, op0, subtarget, 1);
  } else if (GET_MODE_SIZE(mode) < UNITS_PER_WORD) {
    op0 = protect_from_queue(op0, 0);
    tem = convert_modes(word_mode, mode, op0, 1);
    mode = word_mode;
  }
  if (tem) {
    if (code == EQ)
      tem = expand_binop(mode, sub_optab, tem, const1_rtx, subtarget, 0, EXPAND_WIDEN);
    else
      tem = expand_unop(mode, neg_optab, tem, subtarget, 0);
  }
  if (tem == nullptr && code == NE) {
    if (subtarget && rtx_equal_p(subtarget, op0)) subtarget = nullptr;
    tem = expand_unop(mode, neg_optab, op0, subtarget, 0);
    if (tem) tem = expand_binop(mode, ior_optab, tem, op0, subtarget, 0, EXPAND_WIDEN);
  }
  if (tem) tem = shift_sign_down(mode, tem, subtarget, f.normalizep);

  if (tem) {
    if (GET_MODE(tem) != f.target_mode) {
      convert_move(target, tem, 0);
      tem = target;
    } else if (subtarget == nullptr) {
      emit_move_insn(target, tem);
      tem = target;
    }
  } else {
    delete_insns_since(last);
  }
  return tem;
}

}  // namespace

rtx emit_store_flag(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode, int unsignedp, int normalizep) {
  store_flag f{target, GET_MODE(target), code, op0, op1, mode == VOIDmode ? GET_MODE(op0) : mode, unsignedp,
               normalizep};
  canonicalize_comparison(f);
  insn_pattern_code icode = setcc_gen_code[f.code];
  if (f.op1 == const0_rtx && (f.code == LT || f.code == GE) && GET_MODE_CLASS(f.mode) == MCLASS_INT)
    return store_sign_bit(f);

  rtx last = nullptr;
  if (icode != NO_INSN_CODE) {
    rtx result;
    if (store_by_setcc(f, icode, &last, &result)) return result;
  }
  if (last)
    delete_insns_since(last);
  else
    last = get_last_insn();

  rtx subtarget = (f.target_mode == f.mode && !flag_expensive_optimizations) ? target : nullptr;
  if (GET_MODE_CLASS(f.mode) == MCLASS_INT && (f.code == EQ || f.code == NE) && f.op1 != const0_rtx)
    return store_difference_test(f, subtarget, last);
  // Branches are cheap here: only equality with zero is done without one.
  if (GET_MODE_CLASS(f.mode) != MCLASS_INT || f.op1 != const0_rtx || (f.code != EQ && f.code != NE)) return nullptr;
  return store_zero_test(f, subtarget, last);
}

}  // namespace compiler
