// Small RTL helpers: constants added to addresses, addresses made valid for
// the i386, values copied into pseudo registers, and the registers in which
// values come back from calls.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// X plus the constant C, folded: into a constant integer or double, into the
// constant term of a sum, into a reference to a pooled constant (the pooled
// sum, when its address is valid), or as a new PLUS wrapped in CONST when X
// is symbolic.  Returns X itself when C is 0; builds new rtl, emits nothing.
rtx plus_constant_wide(rtx x, int c) {
  if (c == 0) return x;
  machine_mode mode = GET_MODE(x);
  bool all_constant = false;

  for (;;) {
    switch (GET_CODE(x)) {
      case CONST_INT:
        return gen_int(wrap_add(INTVAL(x), c));

      case CONST_DOUBLE: {
        unsigned low = static_cast<unsigned>(CONST_DOUBLE_LOW(x));
        unsigned sum = low + static_cast<unsigned>(c);
        int high = wrap_add(CONST_DOUBLE_HIGH(x), (c < 0 ? -1 : 0) + (sum < low ? 1 : 0));
        return immed_double_const(static_cast<int>(sum), high, VOIDmode);
      }

      case MEM:
        // A reference to a pooled constant becomes a reference to the
        // pooled sum, when that is a valid address.
        if (GET_CODE(XEXP(x, 0)) == SYMBOL_REF && rtx_flag(XEXP(x, 0), RTX_U_FLAG)) {
          rtx sum = plus_constant(get_pool_constant(XEXP(x, 0)), c);
          rtx mem = force_const_mem(GET_MODE(x), sum);
          if (memory_address_p(GET_MODE(mem), XEXP(mem, 0))) return mem;
        }
        break;

      case CONST:
        x = XEXP(x, 0);
        all_constant = true;
        continue;

      case SYMBOL_REF:
      case LABEL_REF:
        all_constant = true;
        break;

      case PLUS:
        if (GET_CODE(XEXP(x, 1)) == CONST_INT) {
          c = wrap_add(c, INTVAL(XEXP(x, 1)));
          x = XEXP(x, 0);
          if (c == 0) return x;
          continue;
        }
        if (CONSTANT_P(XEXP(x, 0))) {
          rtx sum = gen_rtx(PLUS, mode, plus_constant(XEXP(x, 0), c), XEXP(x, 1));
          return all_constant ? gen_rtx(CONST, mode, sum) : sum;
        }
        if (CONSTANT_P(XEXP(x, 1))) {
          rtx sum = gen_rtx(PLUS, mode, XEXP(x, 0), plus_constant(XEXP(x, 1), c));
          return all_constant ? gen_rtx(CONST, mode, sum) : sum;
        }
        break;

      default:
        break;
    }
    break;
  }

  x = gen_rtx(PLUS, mode, x, gen_int(c));
  if (all_constant) return gen_rtx(CONST, mode, x);
  return x;
}

rtx plus_constant_for_output_wide(rtx x, int c) {
  if (GET_CODE(x) == LO_SUM)
    return gen_rtx(LO_SUM, GET_MODE(x), XEXP(x, 0), plus_constant_for_output_wide(XEXP(x, 1), c));
  return plus_constant_wide(x, c);
}

rtx eliminate_constant_term(rtx x, rtx *constptr) {
  if (GET_CODE(x) != PLUS) return x;

  // Integer terms fold into the accumulated constant.
  if (GET_CODE(XEXP(x, 1)) == CONST_INT && GET_CODE(*constptr) == CONST_INT) {
    *constptr = gen_int(INTVAL(*constptr) + INTVAL(XEXP(x, 1)));
    return eliminate_constant_term(XEXP(x, 0), constptr);
  }

  rtx x0_const = const0_rtx, x1_const = const0_rtx;
  rtx x0 = eliminate_constant_term(XEXP(x, 0), &x0_const);
  rtx x1 = eliminate_constant_term(XEXP(x, 1), &x1_const);
  if ((x0 != XEXP(x, 0) || x1 != XEXP(x, 1)) && GET_CODE(*constptr) == CONST_INT) {
    *constptr = gen_int(INTVAL(*constptr) + INTVAL(x0_const) + INTVAL(x1_const));
    return gen_rtx(PLUS, GET_MODE(x), x0, x1);
  }
  return x;
}

rtx break_out_memory_refs(rtx x) {
  if (GET_CODE(x) == MEM || (CONSTANT_ADDRESS_P(x) && GET_MODE(x) != VOIDmode))
    return force_reg(GET_MODE(x), x);
  if (GET_CODE(x) == PLUS || GET_CODE(x) == MINUS || GET_CODE(x) == MULT) {
    rtx op0 = break_out_memory_refs(XEXP(x, 0));
    rtx op1 = break_out_memory_refs(XEXP(x, 1));
    if (op0 != XEXP(x, 0) || op1 != XEXP(x, 1)) x = gen_rtx(GET_CODE(x), SImode, op0, op1);
  }
  return x;
}

rtx copy_all_regs(rtx x) {
  if (GET_CODE(x) == REG) {
    if (REGNO(x) != FRAME_POINTER_REGNUM) x = copy_to_reg(x);
  } else if (GET_CODE(x) == MEM) {
    x = copy_to_reg(x);
  } else if (GET_CODE(x) == PLUS || GET_CODE(x) == MINUS || GET_CODE(x) == MULT) {
    rtx op0 = copy_all_regs(XEXP(x, 0));
    rtx op1 = copy_all_regs(XEXP(x, 1));
    if (op0 != XEXP(x, 0) || op1 != XEXP(x, 1)) x = gen_rtx(GET_CODE(x), SImode, op0, op1);
  }
  return x;
}

namespace {

// The address X made valid, or null when it needs the general treatment.
rtx accepted_address(machine_mode mode, rtx x, rtx oldx) {
  if (legitimate_address_p(mode, x, 0)) return x;
  if (memory_address_p(mode, oldx)) return oldx;
  return nullptr;
}

}  // namespace

// The address X made valid for a memory reference of MODE: a constant
// address goes into a register (while cse is still expected), a queued
// register stays as it is, a sum keeps its constant term beside a register
// where the target takes that, anything else is computed into a register;
// -fforce-addr forces the address into a register.  A new address marks its
// base register as a pointer and moves the temporary slot recorded for the
// old address over to it.  May emit insns; returns X itself when it was
// already valid (or nothing better was found).
rtx memory_address(machine_mode mode, rtx x) {
  rtx oldx = x;

  if (!cse_not_expected && CONSTANT_ADDRESS_P(x)) {
    x = force_reg(SImode, x);
  } else if (GET_CODE(x) == QUEUED && GET_CODE(XEXP(x, 0)) == REG) {
    return x;
  } else {
    if (!cse_not_expected && GET_CODE(x) != REG) x = break_out_memory_refs(x);
    rtx accepted = accepted_address(mode, x, oldx);
    if (accepted != nullptr) {
      x = accepted;
    } else if (GET_CODE(x) == PLUS) {
      rtx constant_term = const0_rtx;
      rtx y = eliminate_constant_term(x, &constant_term);
      if (constant_term == const0_rtx || !memory_address_p(mode, y)) {
        x = force_operand(x, nullptr);
      } else {
        y = gen_rtx(PLUS, GET_MODE(x), copy_to_reg(y), constant_term);
        x = memory_address_p(mode, y) ? y : force_operand(x, nullptr);
      }
    } else if (GET_CODE(x) == MULT || GET_CODE(x) == MINUS) {
      x = force_operand(x, nullptr);
    } else if (GET_CODE(x) == REG) {
      x = copy_to_reg(x);
    } else {
      x = force_reg(SImode, x);
    }

    if (x != nullptr && flag_force_addr && !cse_not_expected && GET_CODE(x) != REG &&
        !(GET_CODE(x) == PLUS &&
          (XEXP(x, 0) == virtual_stack_vars_rtx || XEXP(x, 0) == virtual_incoming_args_rtx))) {
      if (general_operand(x, SImode)) x = force_reg(SImode, x);
      else x = force_operand(x, nullptr);
    }
  }

  if (x == nullptr) return oldx;
  if (oldx != x) {
    if (GET_CODE(x) == REG) mark_reg_pointer(x);
    else if (GET_CODE(x) == PLUS && GET_CODE(XEXP(x, 0)) == REG && GET_CODE(XEXP(x, 1)) == CONST_INT)
      mark_reg_pointer(XEXP(x, 0));
    update_temp_slot_address(oldx, x);
  }
  return x;
}

rtx memory_address_noforce(machine_mode mode, rtx x) {
  int saved = flag_force_addr;
  flag_force_addr = 0;
  x = memory_address(mode, x);
  flag_force_addr = saved;
  return x;
}

rtx validize_mem(rtx ref) {
  if (GET_CODE(ref) != MEM) return ref;
  if (memory_address_p(GET_MODE(ref), XEXP(ref, 0))) return ref;
  return change_address(ref, GET_MODE(ref), XEXP(ref, 0));
}

rtx copy_to_reg(rtx x) {
  rtx temp = gen_reg_rtx(GET_MODE(x));
  if (!general_operand(x, VOIDmode)) x = force_operand(x, temp);
  if (x == nullptr) return temp;
  if (x != temp) emit_move_insn(temp, x);
  return temp;
}

rtx copy_addr_to_reg(rtx x) { return copy_to_mode_reg(SImode, x); }

rtx copy_to_mode_reg(machine_mode mode, rtx x) {
  rtx temp = gen_reg_rtx(mode);
  if (!general_operand(x, VOIDmode)) x = force_operand(x, temp);
  if (x == nullptr) return temp;
  if (GET_MODE(x) != mode && GET_MODE(x) != VOIDmode) std::abort();
  if (x != temp) emit_move_insn(temp, x);
  return temp;
}

rtx force_reg(machine_mode mode, rtx x) {
  if (GET_CODE(x) == REG) return x;
  rtx temp = gen_reg_rtx(mode);
  rtx insn = emit_move_insn(temp, x);
  if (CONSTANT_P(x) && insn != nullptr) {
    rtx set = single_set(insn);
    if (set != nullptr && SET_DEST(set) == temp) {
      rtx note = find_reg_note(insn, REG_EQUAL, nullptr);
      if (note != nullptr) {
        XEXP(note, 0) = x;
      } else {
        rtx n = gen_rtx(EXPR_LIST, VOIDmode, x, REG_NOTES(insn));
        PUT_REG_NOTE_KIND(n, REG_EQUAL);
        REG_NOTES(insn) = n;
      }
    }
  }
  return temp;
}

rtx force_not_mem(rtx x) {
  if (GET_CODE(x) != MEM || GET_MODE(x) == BLKmode) return x;
  rtx temp = gen_reg_rtx(GET_MODE(x));
  emit_move_insn(temp, x);
  return temp;
}

}  // namespace compiler
