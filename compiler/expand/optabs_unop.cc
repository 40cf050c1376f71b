// Operations of one operand through the operation tables, absolute values,
// the emission of a conversion pattern, and the marking of instruction
// blocks that compute one value.
#include <cstdlib>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {

// The optab's own pattern for the mode, on one operand; the result goes to
// TARGET when the pattern accepts it, else to a new register of
// RESULT_MODE. *DONE tells whether the answer is final: the result, or the
// answer of the plain expansion when the pattern's sequence cannot carry
// the value's note. When the pattern gives nothing, its insns since LAST
// are deleted and *DONE stays false.
rtx try_unop_pattern(machine_mode mode, optab unoptab, rtx op0, rtx target, int unsignedp, machine_mode result_mode,
                     rtx last, bool *done) {
  *done = false;
  if (!has_pattern(unoptab, mode)) return nullptr;
  int icode = unoptab->handlers[mode].insn_code;
  machine_mode mode0 = insn_operand_mode[icode][1];
  rtx xop0 = op0;
  rtx temp = target;
  if (GET_MODE(xop0) != VOIDmode && mode0 != VOIDmode && GET_MODE(xop0) != mode0)
    xop0 = convert_to_mode(mode0, xop0, unsignedp);
  if (!operand_accepts(icode, 1, xop0)) xop0 = copy_to_mode_reg(mode0, xop0);
  if (temp == nullptr || !operand_accepts(icode, 0, temp)) temp = gen_reg_rtx(result_mode);
  rtx pat = gen_insn(icode, temp, xop0);
  if (pat) {
    *done = true;
    if (GET_CODE(pat) == SEQUENCE && !add_equal_note(pat, temp, unoptab->code, xop0, nullptr)) {
      delete_insns_since(last);
      return expand_unop(mode, unoptab, op0, nullptr, unsignedp);
    }
    emit_insn(pat);
    return temp;
  }
  delete_insns_since(last);
  return nullptr;
}

rtx unop_libcall(machine_mode mode, optab unoptab, rtx op0) {
  start_sequence();
  rtx value = emit_library_call_value(unoptab->handlers[mode].libfunc, nullptr, 1, mode, 1, op0, mode);
  rtx insns = get_insns();
  end_sequence();
  rtx target = gen_reg_rtx(mode);
  emit_libcall_block(insns, target, value, gen_rtx(unoptab->code, mode, op0));
  return target;
}

}  // namespace

// Expands the one-operand operation UNOPTAB of OP0 in MODE into TARGET when it
// can: by the mode's pattern, by a wider mode's pattern, word by word for a
// one's complement, part by part for a complex negation, by the support
// routine, by a wider mode's routine, and a negation as a subtraction from
// zero.  Returns the result's rtx, or null (insns of failed tries deleted)
// when nothing works.
rtx expand_unop(machine_mode mode, optab unoptab, rtx op0, rtx target, int unsignedp) {
  machine_mode_class mclass = GET_MODE_CLASS(mode);
  rtx last = get_last_insn();

  op0 = protect_from_queue(op0, 0);
  if (flag_force_mem) op0 = force_not_mem(op0);
  if (target) target = protect_from_queue(target, 1);

  bool done;
  rtx direct = try_unop_pattern(mode, unoptab, op0, target, unsignedp, mode, last, &done);
  if (done) return direct;

  auto try_wider = [&](bool allow_libfunc) -> rtx {
    if (!widenable_class(mode)) return nullptr;
    for (machine_mode wider = GET_MODE_WIDER_MODE(mode); wider != VOIDmode; wider = GET_MODE_WIDER_MODE(wider)) {
      if (!has_pattern(unoptab, wider) && !(allow_libfunc && unoptab->handlers[wider].libfunc)) continue;
      bool no_extend = mclass == MCLASS_INT && (unoptab == neg_optab || unoptab == one_cmpl_optab);
      rtx xop0 = widen_operand(op0, wider, mode, unsignedp, no_extend);
      rtx temp = expand_unop(wider, unoptab, xop0, nullptr, unsignedp);
      if (temp) {
        if (mclass != MCLASS_INT) {
          if (target == nullptr) target = gen_reg_rtx(mode);
          convert_move(target, temp, 0);
          return target;
        }
        return gen_lowpart(mode, temp);
      }
      delete_insns_since(last);
    }
    return nullptr;
  };

  if (rtx temp = try_wider(false)) return temp;

  // One's complement word by word.
  if (unoptab == one_cmpl_optab && mclass == MCLASS_INT && GET_MODE_SIZE(mode) > UNITS_PER_WORD &&
      has_pattern(unoptab, word_mode)) {
    if (target == nullptr || GET_MODE(target) != mode || target == op0) target = gen_reg_rtx(mode);
    start_sequence();
    int nwords = GET_MODE_SIZE(mode) / UNITS_PER_WORD;
    for (int i = 0; i < nwords; i++) {
      rtx target_piece = operand_subword(target, i, 1, mode);
      rtx op0_piece = operand_subword_force(op0, i, mode);
      rtx x = expand_unop(word_mode, unoptab, op0_piece, target_piece, unsignedp);
      if (target_piece != x) emit_move_insn(target_piece, x);
    }
    rtx insns = get_insns();
    end_sequence();
    emit_no_conflict_block(insns, target, op0, nullptr, gen_rtx(unoptab->code, mode, copy_rtx(op0)));
    return target;
  }

  // Complex negation part by part.
  if (unoptab == neg_optab && (mclass == MCLASS_COMPLEX_INT || mclass == MCLASS_COMPLEX_FLOAT)) {
    machine_mode submode = complex_part_mode(mode);
    if (target == nullptr) target = gen_reg_rtx(mode);
    start_sequence();
    rtx target_piece = gen_imagpart(submode, target);
    rtx x = expand_unop(submode, unoptab, gen_imagpart(submode, op0), target_piece, unsignedp);
    if (target_piece != x) emit_move_insn(target_piece, x);
    target_piece = gen_realpart(submode, target);
    x = expand_unop(submode, unoptab, gen_realpart(submode, op0), target_piece, unsignedp);
    if (target_piece != x) emit_move_insn(target_piece, x);
    rtx seq = get_insns();
    end_sequence();
    emit_no_conflict_block(seq, target, op0, nullptr, gen_rtx(unoptab->code, mode, copy_rtx(op0)));
    return target;
  }

  if (unoptab->handlers[mode].libfunc) return unop_libcall(mode, unoptab, op0);

  if (rtx temp = try_wider(true)) return temp;

  // Negation as a subtraction from zero.
  if (unoptab == neg_optab) {
    rtx temp = expand_binop(mode, sub_optab, const_tiny_rtx[0][mode], op0, target, unsignedp, EXPAND_LIBCALL_WIDEN);
    if (temp) return temp;
  }
  return nullptr;
}

rtx expand_abs(machine_mode mode, rtx op0, rtx target, int unsignedp, int safe) {
  rtx temp = expand_unop(mode, abs_optab, op0, target, 0);
  if (temp) return temp;
  (void)unsignedp;

  rtx op1 = gen_label_rtx();
  if (target == nullptr || !safe || GET_MODE(target) != mode ||
      (GET_CODE(target) == MEM && MEM_VOLATILE_P(target)) ||
      (GET_CODE(target) == REG && REGNO(target) < FIRST_PSEUDO_REGISTER))
    target = gen_reg_rtx(mode);

  emit_move_insn(target, op0);
  inhibit_defer_pop++;
  if (GET_MODE_CLASS(mode) == MCLASS_INT && !can_compare_p(mode)) {
    do_jump_by_parts_greater_rtx(mode, 0, target, const0_rtx, nullptr, op1);
  } else {
    temp = compare_from_rtx(target, const_tiny_rtx[0][mode], GE, 0, mode, nullptr, 0);
    if (temp == const1_rtx) {
      inhibit_defer_pop--;
      return target;
    }
    if (temp != const0_rtx) {
      branch_gen_fn gen = bcc_gen_fctn[GET_CODE(temp)];
      if (gen == nullptr) expansion_failure(__func__);
      emit_jump_insn(gen(op1));
    }
  }
  op0 = expand_unop(mode, neg_optab, target, target, 0);
  if (op0 != target) emit_move_insn(target, op0);
  emit_label(op1);
  inhibit_defer_pop--;
  return target;
}

// The absolute value of the complex OP0 of MODE as a value of its parts'
// mode, into TARGET when it can: by the abs pattern of the mode or a wider
// one, by the square root of the sum of the squares of the parts, or by
// the support routine.  Returns the result's rtx, or null (every insn
// emitted here deleted) when nothing works.
rtx expand_complex_abs(machine_mode mode, rtx op0, rtx target, int unsignedp) {
  machine_mode submode = complex_part_mode(mode);
  op0 = protect_from_queue(op0, 0);
  if (flag_force_mem) op0 = force_not_mem(op0);
  rtx entry_last = get_last_insn();
  if (target) target = protect_from_queue(target, 1);
  rtx last = entry_last;

  bool done;
  rtx direct = try_unop_pattern(mode, abs_optab, op0, target, unsignedp, submode, last, &done);
  if (done) return direct;

  auto try_wider = [&](bool allow_libfunc) -> rtx {
    for (machine_mode wider = GET_MODE_WIDER_MODE(mode); wider != VOIDmode; wider = GET_MODE_WIDER_MODE(wider)) {
      if (!has_pattern(abs_optab, wider) && !(allow_libfunc && abs_optab->handlers[wider].libfunc)) continue;
      rtx xop0 = convert_modes(wider, mode, op0, unsignedp);
      rtx temp = expand_complex_abs(wider, xop0, nullptr, unsignedp);
      if (temp) {
        if (GET_MODE_CLASS(mode) == MCLASS_COMPLEX_INT) return gen_lowpart(submode, temp);
        if (target == nullptr) target = gen_reg_rtx(submode);
        convert_move(target, temp, 0);
        return target;
      }
      delete_insns_since(last);
    }
    return nullptr;
  };

  if (rtx temp = try_wider(false)) return temp;

  // The square root of the sum of the squares of the parts.
  if (has_pattern(sqrt_optab, submode)) {
    rtx real_t = gen_realpart(submode, op0);
    rtx imag_t = gen_imagpart(submode, op0);
    rtx temp = expand_binop(submode, add_optab, expand_mult(submode, real_t, real_t, nullptr, unsignedp),
                            expand_mult(submode, imag_t, imag_t, nullptr, unsignedp), nullptr, unsignedp,
                            EXPAND_LIBCALL_WIDEN);
    if (temp) target = expand_unop(submode, sqrt_optab, temp, target, 0);
    if (target && temp) return target;
    delete_insns_since(last);
  }

  if (abs_optab->handlers[mode].libfunc) {
    start_sequence();
    rtx value = emit_library_call_value(abs_optab->handlers[mode].libfunc, nullptr, 1, submode, 1, op0, mode);
    rtx insns = get_insns();
    end_sequence();
    target = gen_reg_rtx(submode);
    emit_libcall_block(insns, target, value, gen_rtx(abs_optab->code, mode, op0));
    return target;
  }

  if (rtx temp = try_wider(true)) return temp;

  delete_insns_since(entry_last);
  return nullptr;
}

void emit_unop_insn(int icode, rtx target, rtx op0, rtx_code code) {
  machine_mode mode0 = insn_operand_mode[icode][1];
  target = protect_from_queue(target, 1);
  op0 = protect_from_queue(op0, 0);
  if (flag_force_mem) op0 = force_not_mem(op0);
  if (!operand_accepts(icode, 1, op0)) op0 = copy_to_mode_reg(mode0, op0);

  rtx temp = target;
  if (!operand_accepts(icode, 0, temp) || (flag_force_mem && GET_CODE(temp) == MEM))
    temp = gen_reg_rtx(GET_MODE(temp));

  rtx pat = gen_insn(icode, temp, op0);
  if (pat == nullptr) expansion_failure(__func__, op0);
  if (GET_CODE(pat) == SEQUENCE && code != UNKNOWN) add_equal_note(pat, temp, code, op0, nullptr);
  emit_insn(pat);
  if (temp != target) emit_move_insn(target, temp);
}

namespace {

// The destination of an insn of a block: its set, or the first set inside
// its parallel.
rtx block_insn_dest(rtx insn) {
  rtx pat = PATTERN(insn);
  if (GET_CODE(pat) == SET) return SET_DEST(pat);
  if (GET_CODE(pat) == PARALLEL) {
    for (int i = 0; i < XVECLEN(pat, 0); i++)
      if (GET_CODE(XVECEXP(pat, 0, i)) == SET) return SET_DEST(XVECEXP(pat, 0, i));
  }
  if (GET_CODE(pat) == CLOBBER) return XEXP(pat, 0);
  expansion_failure(__func__);
}

// Links the first insn after prev (or the function's first insn) and last
// as a block.
void link_block(rtx prev, rtx last) {
  rtx first = prev ? NEXT_INSN(prev) : get_insns();
  add_reg_note(first, REG_LIBCALL, last);
  add_reg_note(last, REG_RETVAL, first);
}

}  // namespace

rtx emit_no_conflict_block(rtx insns, rtx target, rtx op0, rtx op1, rtx equiv) {
  if (GET_CODE(target) != REG || reload_in_progress) return emit_insns(insns);
  for (rtx insn = insns; insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) != INSN || find_reg_note(insn, REG_LIBCALL, nullptr)) return emit_insns(insns);

  std::vector<rtx> list;
  for (rtx insn = insns; insn; insn = NEXT_INSN(insn)) list.push_back(insn);

  // Insns that do not write the target go first.
  std::vector<rtx> rest;
  for (rtx insn : list) {
    if (reg_overlap_mentioned_p(target, block_insn_dest(insn)))
      rest.push_back(insn);
    else
      add_insn(insn);
  }
  rtx prev = get_last_insn();

  if (target != op0 && target != op1) emit_insn(gen_rtx(CLOBBER, VOIDmode, target));

  rtx last = nullptr;
  for (rtx insn : rest) {
    add_insn(insn);
    if (op1 && GET_CODE(op1) == REG) add_reg_note(insn, REG_NO_CONFLICT, op1);
    if (op0 && GET_CODE(op0) == REG) add_reg_note(insn, REG_NO_CONFLICT, op0);
    last = insn;
  }

  if (has_pattern(mov_optab, GET_MODE(target))) {
    last = emit_move_insn(target, target);
    if (equiv) add_reg_note(last, REG_EQUAL, equiv);
  } else {
    last = get_last_insn();
  }

  link_block(prev, last);
  return last;
}

void emit_libcall_block(rtx insns, rtx target, rtx result, rtx equiv) {
  std::vector<rtx> list;
  for (rtx insn = insns; insn; insn = NEXT_INSN(insn)) list.push_back(insn);

  // Argument set-ups into fresh pseudos that do not depend on the block's
  // first remaining insn go out in front of it. The remaining insns stay
  // linked in their sequence so that the between-tests can walk them.
  std::vector<rtx> rest;
  for (size_t i = 0; i < list.size(); i++) {
    rtx insn = list[i];
    rtx set = GET_CODE(insn) == INSN ? single_set(insn) : nullptr;
    bool movable = false;
    if (set && GET_CODE(SET_DEST(set)) == REG && REGNO(SET_DEST(set)) >= FIRST_PSEUDO_REGISTER) {
      if (rest.empty()) {
        movable = true;
      } else {
        rtx head = rest.front();
        rtx dest = SET_DEST(set);
        movable = !reg_mentioned_p(dest, PATTERN(head)) && !reg_used_between_p(dest, head, insn) &&
                  !modified_in_p(SET_SRC(set), head) && !modified_between_p(SET_SRC(set), head, insn);
      }
    }
    if (movable) {
      rtx prev_insn = PREV_INSN(insn), next_insn = NEXT_INSN(insn);
      if (prev_insn) NEXT_INSN(prev_insn) = next_insn;
      if (next_insn) PREV_INSN(next_insn) = prev_insn;
      add_insn(insn);
    } else {
      rest.push_back(insn);
    }
  }
  rtx prev = get_last_insn();

  for (rtx insn : rest) add_insn(insn);
  rtx last = emit_move_insn(target, result);
  add_reg_note(last, REG_EQUAL, copy_rtx(equiv));
  link_block(prev, last);
}

}  // namespace compiler
