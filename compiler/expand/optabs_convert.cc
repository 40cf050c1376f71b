// Conversions between integer and floating values: a conversion pattern in
// the requested or wider modes, an unsigned conversion built from a signed
// one with a correction, or a support routine.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/real.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"

namespace compiler {

namespace {

int float_index(machine_mode mode) {
  switch (mode) {
    case SFmode:
      return 0;
    case DFmode:
      return 1;
    case XFmode:
      return 2;
    case TFmode:
      return 3;
    default:
      return -1;
  }
}

int int_index(machine_mode mode) {
  switch (mode) {
    case SImode:
      return 0;
    case DImode:
      return 1;
    case TImode:
      return 2;
    default:
      return -1;
  }
}

rtx float_routine(machine_mode to_mode, machine_mode from_mode) {
  static rtx *const table[4][3] = {
      {&floatsisf_libfunc, &floatdisf_libfunc, &floattisf_libfunc},
      {&floatsidf_libfunc, &floatdidf_libfunc, &floattidf_libfunc},
      {&floatsixf_libfunc, &floatdixf_libfunc, &floattixf_libfunc},
      {&floatsitf_libfunc, &floatditf_libfunc, &floattitf_libfunc},
  };
  int f = float_index(to_mode), i = int_index(from_mode);
  if (f < 0 || i < 0) expansion_failure(__func__);
  return *table[f][i];
}

rtx fix_routine(machine_mode to_mode, machine_mode from_mode, int unsignedp) {
  static rtx *const table[2][4][3] = {
      {{&fixsfsi_libfunc, &fixsfdi_libfunc, &fixsfti_libfunc},
       {&fixdfsi_libfunc, &fixdfdi_libfunc, &fixdfti_libfunc},
       {&fixxfsi_libfunc, &fixxfdi_libfunc, &fixxfti_libfunc},
       {&fixtfsi_libfunc, &fixtfdi_libfunc, &fixtfti_libfunc}},
      {{&fixunssfsi_libfunc, &fixunssfdi_libfunc, &fixunssfti_libfunc},
       {&fixunsdfsi_libfunc, &fixunsdfdi_libfunc, &fixunsdfti_libfunc},
       {&fixunsxfsi_libfunc, &fixunsxfdi_libfunc, &fixunsxfti_libfunc},
       {&fixunstfsi_libfunc, &fixunstfdi_libfunc, &fixunstfti_libfunc}},
  };
  int f = float_index(from_mode), i = int_index(to_mode);
  if (f < 0 || i < 0) expansion_failure(__func__);
  return *table[unsignedp ? 1 : 0][f][i];
}

// A pseudo of the mode to compute into: to itself when it is one.
rtx work_register(rtx to, machine_mode mode) {
  if (GET_CODE(to) == REG && REGNO(to) >= FIRST_PSEUDO_REGISTER && GET_MODE(to) == mode) return to;
  return gen_reg_rtx(mode);
}

void copy_result(rtx to, rtx target, int unsignedp) {
  if (target == to) return;
  if (GET_MODE(target) == GET_MODE(to))
    emit_move_insn(to, target);
  else
    convert_move(to, target, unsignedp);
}

}  // namespace

insn_pattern_code can_extend_p(machine_mode to_mode, machine_mode from_mode, int unsignedp) {
  return extendtab[to_mode][from_mode][unsignedp != 0];
}

insn_pattern_code can_float_p(machine_mode fltmode, machine_mode fixmode, int unsignedp) {
  return floattab[fltmode][fixmode][unsignedp != 0];
}

insn_pattern_code can_fix_p(machine_mode fixmode, machine_mode fltmode, int unsignedp, int *truncp_ptr) {
  *truncp_ptr = 0;
  if (fixtrunctab[fltmode][fixmode][unsignedp != 0] != NO_INSN_CODE)
    return fixtrunctab[fltmode][fixmode][unsignedp != 0];
  if (has_pattern(ftrunc_optab, fltmode)) {
    *truncp_ptr = 1;
    return fixtab[fltmode][fixmode][unsignedp != 0];
  }
  return NO_INSN_CODE;
}

rtx ftruncify(rtx x) {
  rtx temp = gen_reg_rtx(GET_MODE(x));
  return expand_unop(GET_MODE(x), ftrunc_optab, x, temp, 0);
}

// Converts the integer FROM into the floating TO (UNSIGNEDP: FROM is
// unsigned) by the float pattern of the narrowest fitting pair of modes;
// an unsigned value without one is converted as signed and corrected (2^n
// added when its top bit was set, or halved and doubled with a sticky bit
// when the floating mode is too narrow to hold it exactly), and anything
// else calls the support routine in a libcall block.  Emits the insns.
void expand_float(rtx to, rtx from, int unsignedp) {
  if (GET_MODE(from) == VOIDmode) expansion_failure(__func__);
  rtx target = to;

  for (machine_mode imode = GET_MODE(from); imode != VOIDmode; imode = GET_MODE_WIDER_MODE(imode))
    for (machine_mode fmode = GET_MODE(to); fmode != VOIDmode; fmode = GET_MODE_WIDER_MODE(fmode)) {
      int doing_unsigned = unsignedp;
      insn_pattern_code icode = can_float_p(fmode, imode, unsignedp);
      if (icode == NO_INSN_CODE && imode != GET_MODE(from) && unsignedp) {
        icode = can_float_p(fmode, imode, 0);
        doing_unsigned = 0;
      }
      if (icode == NO_INSN_CODE) continue;
      to = protect_from_queue(to, 1);
      from = protect_from_queue(from, 0);
      if (imode != GET_MODE(from)) from = convert_to_mode(imode, from, unsignedp);
      target = fmode != GET_MODE(to) ? gen_reg_rtx(fmode) : to;
      emit_unop_insn(icode, target, from, doing_unsigned ? UNSIGNED_FLOAT : FLOAT);
      if (target != to) convert_move(to, target, 0);
      return;
    }

  if (unsignedp) {
    rtx label = gen_label_rtx();
    emit_queue();
    to = protect_from_queue(to, 1);
    from = protect_from_queue(from, 0);
    if (flag_force_mem) from = force_not_mem(from);
    machine_mode from_mode = GET_MODE(from);

    // A floating mode wider than the source avoids rounding twice.
    machine_mode fmode;
    for (fmode = GET_MODE(to); fmode != VOIDmode; fmode = GET_MODE_WIDER_MODE(fmode))
      if (GET_MODE_BITSIZE(from_mode) < GET_MODE_BITSIZE(fmode) && can_float_p(fmode, from_mode, 0) != NO_INSN_CODE)
        break;

    if (fmode == VOIDmode) {
      fmode = GET_MODE(to);
      if (significand_size(fmode) + 1 < GET_MODE_BITSIZE(from_mode)) {
        rtx neglabel = gen_label_rtx();
        target = work_register(to, fmode);
        do_pending_stack_adjust();
        emit_cmp_insn(from, const0_rtx, GE, nullptr, from_mode, 0, 0);
        emit_jump_insn(bcc_gen_fctn[LT](neglabel));
        expand_float(target, from, 0);
        jump_to(label);

        // The top bit is set: halve, keeping a lost low bit as a sticky
        // bit, convert, and double.
        emit_label(neglabel);
        rtx temp = expand_binop(from_mode, and_optab, from, const1_rtx, nullptr, 1, EXPAND_LIBCALL_WIDEN);
        rtx temp1 = expand_shift(ARSHIFT_EXPR, from_mode, from, integer_one_node, nullptr, 1);
        temp = expand_binop(from_mode, ior_optab, temp, temp1, temp, 1, EXPAND_LIBCALL_WIDEN);
        expand_float(target, temp, 0);
        temp = expand_binop(fmode, add_optab, target, target, target, 0, EXPAND_LIBCALL_WIDEN);
        if (temp != target) emit_move_insn(target, temp);
        do_pending_stack_adjust();
        emit_label(label);
        copy_result(to, target, 0);
        return;
      }
    }

    target = work_register(to, fmode);
    expand_float(target, from, 0);
    do_pending_stack_adjust();
    compare_and_jump(from, const0_rtx, GE, from_mode, 0, label);
    real_value offset = ereal_ldexp(dconst1, GET_MODE_BITSIZE(from_mode));
    rtx temp = expand_binop(fmode, add_optab, target, immed_real_const_1(offset, fmode), target, 0,
                            EXPAND_LIBCALL_WIDEN);
    if (temp != target) emit_move_insn(target, temp);
    do_pending_stack_adjust();
    emit_label(label);
    copy_result(to, target, 0);
    return;
  }

  to = protect_from_queue(to, 1);
  from = protect_from_queue(from, 0);
  if (GET_MODE_SIZE(GET_MODE(from)) < GET_MODE_SIZE(SImode)) from = convert_to_mode(SImode, from, unsignedp);
  if (flag_force_mem) from = force_not_mem(from);
  rtx libfcn = float_routine(GET_MODE(to), GET_MODE(from));
  start_sequence();
  rtx value = emit_library_call_value(libfcn, nullptr, 1, GET_MODE(to), 1, from, GET_MODE(from));
  rtx insns = get_insns();
  end_sequence();
  emit_libcall_block(insns, to, value, gen_rtx(FLOAT, GET_MODE(to), from));
}

// Converts the floating FROM into the integer TO (UNSIGNEDP: TO is unsigned),
// truncating toward zero, by the fix pattern of the narrowest fitting pair
// of modes; an unsigned result of 32 bits or less without one subtracts
// 2^(n-1) from large values and puts the top bit back with an xor, noting
// the unsigned fix as the result's equivalent; otherwise it calls the
// support routine (through SImode for a narrower result).  Emits the insns.
void expand_fix(rtx to, rtx from, int unsignedp) {
  rtx target = to;
  int must_trunc = 0;

  for (machine_mode imode = GET_MODE(to); imode != VOIDmode; imode = GET_MODE_WIDER_MODE(imode))
    for (machine_mode fmode = GET_MODE(from); fmode != VOIDmode; fmode = GET_MODE_WIDER_MODE(fmode)) {
      int doing_unsigned = unsignedp;
      insn_pattern_code icode = can_fix_p(imode, fmode, unsignedp, &must_trunc);
      if (icode == NO_INSN_CODE && imode != GET_MODE(to) && unsignedp) {
        icode = can_fix_p(imode, fmode, 0, &must_trunc);
        doing_unsigned = 0;
      }
      if (icode == NO_INSN_CODE) continue;
      to = protect_from_queue(to, 1);
      from = protect_from_queue(from, 0);
      if (fmode != GET_MODE(from)) from = convert_to_mode(fmode, from, 0);
      if (must_trunc) from = ftruncify(from);
      target = imode != GET_MODE(to) ? gen_reg_rtx(imode) : to;
      emit_unop_insn(icode, target, from, doing_unsigned ? UNSIGNED_FIX : FIX);
      if (target != to) convert_move(to, target, unsignedp);
      return;
    }

  // An unsigned conversion from a signed one: values at or above 2^(n-1)
  // are reduced by it first and the top bit put back with an xor.
  if (unsignedp && GET_MODE_BITSIZE(GET_MODE(to)) <= 32) {
    for (machine_mode fmode = GET_MODE(from); fmode != VOIDmode; fmode = GET_MODE_WIDER_MODE(fmode)) {
      if (!(GET_MODE_BITSIZE(fmode) > GET_MODE_BITSIZE(GET_MODE(to)) &&
            can_fix_p(GET_MODE(to), fmode, 0, &must_trunc) != NO_INSN_CODE))
        continue;
      int bitsize = GET_MODE_BITSIZE(GET_MODE(to));
      rtx limit = immed_real_const_1(ereal_ldexp(dconst1, bitsize - 1), fmode);
      rtx lab1 = gen_label_rtx();
      rtx lab2 = gen_label_rtx();

      emit_queue();
      to = protect_from_queue(to, 1);
      from = protect_from_queue(from, 0);
      if (flag_force_mem) from = force_not_mem(from);
      if (fmode != GET_MODE(from)) from = convert_to_mode(fmode, from, 0);

      do_pending_stack_adjust();
      compare_and_jump(from, limit, GE, GET_MODE(from), 0, lab1);
      expand_fix(to, from, 0);
      jump_to(lab2);

      emit_label(lab1);
      target = expand_binop(GET_MODE(from), sub_optab, from, limit, nullptr, 0, EXPAND_LIBCALL_WIDEN);
      expand_fix(to, target, 0);
      target = expand_binop(GET_MODE(to), xor_optab, to, gen_int(static_cast<int>(1u << (bitsize - 1))), to, 1,
                            EXPAND_LIBCALL_WIDEN);
      if (target != to) emit_move_insn(to, target);
      emit_label(lab2);

      rtx insn = emit_move_insn(to, to);
      add_reg_note(insn, REG_EQUAL, gen_rtx(UNSIGNED_FIX, GET_MODE(to), copy_rtx(from)));
      return;
    }
  }

  if (GET_MODE_SIZE(GET_MODE(to)) < GET_MODE_SIZE(SImode)) {
    target = gen_reg_rtx(SImode);
    expand_fix(target, from, unsignedp);
  } else {
    rtx libfcn = fix_routine(GET_MODE(to), GET_MODE(from), unsignedp);
    to = protect_from_queue(to, 1);
    from = protect_from_queue(from, 0);
    if (flag_force_mem) from = force_not_mem(from);
    start_sequence();
    rtx value = emit_library_call_value(libfcn, nullptr, 1, GET_MODE(to), 1, from, GET_MODE(from));
    rtx insns = get_insns();
    end_sequence();
    target = to;
    emit_libcall_block(insns, target, value, gen_rtx(unsignedp ? UNSIGNED_FIX : FIX, GET_MODE(to), from));
  }
  copy_result(to, target, 0);
}

}  // namespace compiler
