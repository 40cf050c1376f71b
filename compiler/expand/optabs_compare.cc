// Comparisons that set the condition code for the branch or set-flag insn
// that follows, by pattern, in a wider mode or through support routines,
// and the small generators other passes build single insns with.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

void emit_cmp_insn(rtx x, rtx y, rtx_code comparison, rtx size, machine_mode mode, int unsignedp, int align) {
  if (flag_force_mem && mode != BLKmode) {
    x = force_not_mem(x);
    y = force_not_mem(y);
  }
  if (CONSTANT_P(x) && preserve_subexpressions_p() && rtx_cost(x, COMPARE) > 2) x = force_reg(mode, x);
  if (CONSTANT_P(y) && preserve_subexpressions_p() && rtx_cost(y, COMPARE) > 2) y = force_reg(mode, y);
  if (GET_MODE(x) == VOIDmode && GET_MODE(y) == VOIDmode) x = force_reg(mode, x);

  if (mode == BLKmode) {
    emit_queue();
    x = protect_from_queue(x, 0);
    y = protect_from_queue(y, 0);
    if (size == nullptr) expansion_failure(__func__);
    machine_mode result_mode = insn_operand_mode[CODE_FOR_cmpstrsi][0];
    rtx result = gen_reg_rtx(result_mode);
    size = protect_from_queue(size, 0);
    size = convert_to_mode(SImode, size, 1);
    emit_insn(gen_cmpstrsi(result, x, y, size, gen_int(align)));
    emit_cmp_insn(result, const0_rtx, comparison, nullptr, result_mode, 0, 0);
    return;
  }

  if (y == const_tiny_rtx[0][mode] && has_pattern(tst_optab, mode)) {
    int icode = tst_optab->handlers[mode].insn_code;
    emit_queue();
    x = protect_from_queue(x, 0);
    if (!operand_accepts(icode, 0, x)) x = copy_to_mode_reg(insn_operand_mode[icode][0], x);
    emit_insn(gen_insn(icode, x));
    return;
  }

  if (has_pattern(cmp_optab, mode)) {
    int icode = cmp_optab->handlers[mode].insn_code;
    emit_queue();
    x = protect_from_queue(x, 0);
    y = protect_from_queue(y, 0);
    if (!operand_accepts(icode, 0, x)) x = copy_to_mode_reg(insn_operand_mode[icode][0], x);
    if (!operand_accepts(icode, 1, y)) y = copy_to_mode_reg(insn_operand_mode[icode][1], y);
    emit_insn(gen_insn(icode, x, y));
    return;
  }

  if (widenable_class(mode)) {
    for (machine_mode wider = GET_MODE_WIDER_MODE(mode); wider != VOIDmode; wider = GET_MODE_WIDER_MODE(wider)) {
      if (!has_pattern(cmp_optab, wider)) continue;
      x = protect_from_queue(x, 0);
      y = protect_from_queue(y, 0);
      x = convert_modes(wider, mode, x, unsignedp);
      y = convert_modes(wider, mode, y, unsignedp);
      emit_cmp_insn(x, y, comparison, nullptr, wider, unsignedp, 0);
      return;
    }
  }

  if (cmp_optab->handlers[mode].libfunc && !scalar_float_mode_p(mode)) {
    rtx libfunc = cmp_optab->handlers[mode].libfunc;
    // The routine's word stands to 1 as x stands to y.
    if (unsignedp && ucmp_optab->handlers[mode].libfunc) libfunc = ucmp_optab->handlers[mode].libfunc;
    emit_library_call(libfunc, 1, word_mode, 2, x, mode, y, mode);
    emit_cmp_insn(hard_libcall_value(word_mode), const1_rtx, comparison, nullptr, word_mode, unsignedp, 0);
    return;
  }

  if (scalar_float_mode_p(mode)) {
    emit_float_lib_cmp(x, y, comparison);
    return;
  }
  expansion_failure(__func__);
}

int can_compare_p(machine_mode mode) {
  do {
    if (has_pattern(cmp_optab, mode)) return 1;
    mode = GET_MODE_WIDER_MODE(mode);
  } while (mode != VOIDmode);
  return 0;
}

// Emits the comparison COMPARISON of the floating values X and Y by a call of
// the support routine for their mode (converting both to a wider mode that
// has a comparison when theirs has no routine) and a compare of its word
// result against zero, which the caller's branch or store-flag reads.  A
// mode or comparison without a routine is an expansion failure.
void emit_float_lib_cmp(rtx x, rtx y, rtx_code comparison) {
  machine_mode mode = GET_MODE(x);
  int row;
  switch (mode) {
    case HFmode:
      row = 0;
      break;
    case SFmode:
      row = 1;
      break;
    case DFmode:
      row = 2;
      break;
    case XFmode:
      row = 3;
      break;
    case TFmode:
      row = 4;
      break;
    default:
      row = -1;
      break;
  }

  if (row < 0) {
    for (machine_mode wider = GET_MODE_WIDER_MODE(mode); wider != VOIDmode; wider = GET_MODE_WIDER_MODE(wider)) {
      if (has_pattern(cmp_optab, wider) || cmp_optab->handlers[wider].libfunc) {
        x = protect_from_queue(x, 0);
        y = protect_from_queue(y, 0);
        x = convert_to_mode(wider, x, 0);
        y = convert_to_mode(wider, y, 0);
        emit_float_lib_cmp(x, y, comparison);
        return;
      }
    }
    expansion_failure(__func__);
  }

  static rtx *const table[5][6] = {
      {&eqhf2_libfunc, &nehf2_libfunc, &gthf2_libfunc, &gehf2_libfunc, &lthf2_libfunc, &lehf2_libfunc},
      {&eqsf2_libfunc, &nesf2_libfunc, &gtsf2_libfunc, &gesf2_libfunc, &ltsf2_libfunc, &lesf2_libfunc},
      {&eqdf2_libfunc, &nedf2_libfunc, &gtdf2_libfunc, &gedf2_libfunc, &ltdf2_libfunc, &ledf2_libfunc},
      {&eqxf2_libfunc, &nexf2_libfunc, &gtxf2_libfunc, &gexf2_libfunc, &ltxf2_libfunc, &lexf2_libfunc},
      {&eqtf2_libfunc, &netf2_libfunc, &gttf2_libfunc, &getf2_libfunc, &lttf2_libfunc, &letf2_libfunc},
  };
  int column;
  switch (comparison) {
    case EQ:
      column = 0;
      break;
    case NE:
      column = 1;
      break;
    case GT:
      column = 2;
      break;
    case GE:
      column = 3;
      break;
    case LT:
      column = 4;
      break;
    case LE:
      column = 5;
      break;
    default:
      expansion_failure(__func__);
  }
  rtx libfunc = *table[row][column];
  if (libfunc == nullptr) expansion_failure(__func__);
  emit_library_call(libfunc, 1, word_mode, 2, x, mode, y, mode);
  emit_cmp_insn(hard_libcall_value(word_mode), const0_rtx, comparison, nullptr, word_mode, 0, 0);
}

void emit_indirect_jump(rtx loc) {
  if (!operand_accepts(CODE_FOR_indirect_jump, 0, loc)) loc = copy_to_mode_reg(SImode, loc);
  emit_jump_insn(gen_indirect_jump(loc));
  emit_barrier();
}

void emit_clr_insn(rtx x) { emit_move_insn(x, const0_rtx); }

void emit_0_to_1_insn(rtx x) { emit_move_insn(x, const1_rtx); }

rtx gen_add2_insn(rtx x, rtx y) {
  int icode = add_optab->handlers[GET_MODE(x)].insn_code;
  if (!operand_accepts(icode, 0, x) || !operand_accepts(icode, 1, x) || !operand_accepts(icode, 2, y))
    expansion_failure(__func__);
  return gen_insn(icode, x, x, y);
}

// The insn (or sequence) that moves Y into X, without emitting it.  A
// condition-code mode without a move pattern is moved in CCmode or an
// integer mode of its size, its operands re-expressed in that mode (during
// reload as memory references that keep their replacements).
rtx gen_move_insn(rtx x, rtx y) {
  machine_mode mode = GET_MODE(x);
  if (mode == VOIDmode) mode = GET_MODE(y);

  if (GET_MODE_CLASS(mode) == MCLASS_CC && !has_pattern(mov_optab, mode)) {
    machine_mode tmode = VOIDmode;
    if (mode != CCmode && has_pattern(mov_optab, CCmode)) {
      tmode = CCmode;
    } else {
      for (machine_mode m = QImode; m != VOIDmode; m = GET_MODE_WIDER_MODE(m))
        if (GET_MODE_SIZE(m) == GET_MODE_SIZE(mode)) {
          tmode = m;
          break;
        }
    }
    if (tmode == VOIDmode) expansion_failure(__func__);

    if (reload_in_progress) {
      auto in_mode = [tmode](rtx op) {
        rtx low = gen_lowpart_common(tmode, op);
        if (low == nullptr && GET_CODE(op) == MEM) {
          low = gen_rtx(MEM, tmode, XEXP(op, 0));
          set_rtx_flag(low, RTX_U_FLAG, RTX_UNCHANGING_P(op));
          set_rtx_flag(low, RTX_S_FLAG, MEM_IN_STRUCT_P(op));
          set_rtx_flag(low, RTX_V_FLAG, MEM_VOLATILE_P(op));
          copy_replacements(op, low);
        }
        return low;
      };
      x = in_mode(x);
      y = in_mode(y);
    } else {
      x = gen_lowpart(tmode, x);
      y = gen_lowpart(tmode, y);
    }
    return gen_insn(mov_optab->handlers[tmode].insn_code, x, y);
  }

  start_sequence();
  emit_move_insn_1(x, y);
  rtx seq = gen_sequence();
  end_sequence();
  return seq;
}

}  // namespace compiler
