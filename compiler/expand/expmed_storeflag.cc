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
#include "compiler/optimize/jump.h"

namespace compiler {

namespace {

rtx shift_sign_down(machine_mode mode, rtx x, rtx target, int normalizep) {
  tree count = build_int_2_wide(static_cast<unsigned>(GET_MODE_BITSIZE(mode) - 1), 0);
  return expand_shift(ARSHIFT_EXPR, mode, x, count, target, normalizep != -1);
}

}  // namespace

rtx emit_store_flag(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode, int unsignedp, int normalizep) {
  machine_mode target_mode = GET_MODE(target);
  if (mode == VOIDmode) mode = GET_MODE(op0);

  // A constant goes second.
  if ((CONSTANT_P(op0) && !CONSTANT_P(op1)) || (GET_CODE(op0) == CONST_INT && GET_CODE(op1) != CONST_INT)) {
    rtx tem = op0;
    op0 = op1;
    op1 = tem;
    code = swap_condition(code);
  }

  // Comparisons with 1 and -1 become comparisons with zero.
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

  insn_pattern_code icode = setcc_gen_code[code];

  // x < 0 and x >= 0: the sign bit, complemented for >=.
  if (op1 == const0_rtx && (code == LT || code == GE) && GET_MODE_CLASS(mode) == MCLASS_INT) {
    rtx subtarget = target;
    if (GET_MODE_SIZE(target_mode) > GET_MODE_SIZE(mode)) {
      op0 = protect_from_queue(op0, 0);
      op0 = convert_modes(target_mode, mode, op0, 0);
      mode = target_mode;
    }
    if (target_mode != mode) subtarget = nullptr;
    if (code == GE) op0 = expand_unop(mode, one_cmpl_optab, op0, subtarget, 0);
    op0 = shift_sign_down(mode, op0, subtarget, normalizep);
    if (mode != target_mode) op0 = convert_modes(target_mode, mode, op0, 0);
    return op0;
  }

  rtx last = nullptr;
  if (icode != NO_INSN_CODE) {
    emit_queue();
    last = get_last_insn();
    rtx comparison = compare_from_rtx(op0, op1, code, unsignedp, mode, nullptr, 0);
    if (GET_CODE(comparison) == CONST_INT)
      return comparison == const0_rtx ? const0_rtx
             : normalizep == 1        ? const1_rtx
             : normalizep == -1       ? constm1_rtx
                                      : const_true_rtx;
    if (GET_CODE(comparison) != code) expansion_failure(__func__, comparison);

    machine_mode compare_mode = insn_operand_mode[icode][0];
    rtx subtarget = target;
    if (preserve_subexpressions_p() || !operand_accepts(icode, 0, subtarget)) subtarget = gen_reg_rtx(compare_mode);

    rtx pattern = gen_insn(icode, subtarget);
    if (pattern) {
      emit_insn(pattern);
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
        return target;
      }
      return op0;
    }
  }

  if (last) delete_insns_since(last);
  else last = get_last_insn();

  rtx subtarget = (target_mode == mode && !flag_expensive_optimizations) ? target : nullptr;

  // Equality of two values is equality of their difference with zero.
  if (GET_MODE_CLASS(mode) == MCLASS_INT && (code == EQ || code == NE) && op1 != const0_rtx) {
    rtx tem = expand_binop(mode, xor_optab, op0, op1, subtarget, 1, EXPAND_WIDEN);
    if (tem == nullptr) tem = expand_binop(mode, sub_optab, op0, op1, subtarget, 1, EXPAND_WIDEN);
    if (tem) tem = emit_store_flag(target, code, tem, const0_rtx, mode, unsignedp, normalizep);
    if (tem == nullptr) delete_insns_since(last);
    return tem;
  }

  // Branches are cheap here: only equality with zero is done without one.
  if (GET_MODE_CLASS(mode) != MCLASS_INT || op1 != const0_rtx || (code != EQ && code != NE)) return nullptr;
  if (normalizep == 0) normalizep = 1;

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
  if (tem) tem = shift_sign_down(mode, tem, subtarget, normalizep);

  if (tem) {
    if (GET_MODE(tem) != target_mode) {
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

}  // namespace compiler
