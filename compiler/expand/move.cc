// Moves of values of every mode but BLK mode between registers, memory and
// constants: through the machine's move pattern for the mode, else as the
// two halves of a complex value, else word by word.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

bool constant_address_p(rtx x) {
  switch (GET_CODE(x)) {
    case LABEL_REF:
    case SYMBOL_REF:
    case CONST_INT:
    case CONST:
    case HIGH:
      return true;
    default:
      return false;
  }
}

// Moves a complex value whose parts are narrower than a word between a
// hard register and anything else: the register side is taken in the
// integer mode of the value's size, the other side is memory seen in that
// mode (a register pair goes through a stack slot, real part first).
rtx emit_complex_move_as_integer(rtx x, rtx y) {
  machine_mode mode = GET_MODE(x);
  machine_mode imode = mode_for_size(GET_MODE_BITSIZE(mode), MCLASS_INT, 0);
  auto as_integer = [&](rtx op) {
    if (GET_CODE(op) == REG) return gen_lowpart(imode, op);
    return change_address(op, imode, XEXP(op, 0));
  };
  if (GET_CODE(x) == REG) {
    if (GET_CODE(y) != REG && GET_CODE(y) != MEM) {
      rtx slot = assign_stack_temp(mode, GET_MODE_SIZE(mode), 0);
      emit_move_insn(slot, y);
      y = slot;
    }
    // Through a pseudo register, so that the move still matches when an
    // inlined body's value register becomes a slot of the caller.
    rtx value = as_integer(y);
    if (GET_CODE(value) == MEM && !reload_in_progress) value = force_reg(imode, value);
    return emit_move_insn(as_integer(x), value);
  }
  if (GET_CODE(x) != MEM || push_operand(x, mode)) {
    rtx slot = assign_stack_temp(mode, GET_MODE_SIZE(mode), 0);
    emit_move_insn(as_integer(slot), as_integer(y));
    return emit_move_insn(x, slot);
  }
  return emit_move_insn(as_integer(x), as_integer(y));
}

}  // namespace

rtx emit_move_insn(rtx x, rtx y) {
  machine_mode mode = GET_MODE(x);
  x = protect_from_queue(x, 1);
  y = protect_from_queue(y, 0);

  if (mode == BLKmode || (GET_MODE(y) != mode && GET_MODE(y) != VOIDmode))
    fatal_insn("move of mismatched or block-mode operands:", gen_rtx(SET, VOIDmode, x, y));

  if (GET_CODE(x) == MEM &&
      ((!memory_address_p(GET_MODE(x), XEXP(x, 0)) && !push_operand(x, GET_MODE(x))) ||
       (flag_force_addr && constant_address_p(XEXP(x, 0)))))
    x = change_address(x, VOIDmode, XEXP(x, 0));

  if (GET_CODE(y) == MEM &&
      (!memory_address_p(GET_MODE(y), XEXP(y, 0)) || (flag_force_addr && constant_address_p(XEXP(y, 0)))))
    y = change_address(y, VOIDmode, XEXP(y, 0));

  return emit_move_insn_1(x, y);
}

bool complex_parts_share_word_p(machine_mode mode) {
  machine_mode_class mclass = GET_MODE_CLASS(mode);
  return (mclass == MCLASS_COMPLEX_INT || mclass == MCLASS_COMPLEX_FLOAT) && GET_MODE_UNIT_SIZE(mode) < UNITS_PER_WORD;
}

rtx emit_move_insn_1(rtx x, rtx y) {
  machine_mode mode = GET_MODE(x);
  int icode = mov_optab->handlers[mode].insn_code;
  if (icode != NO_INSN_CODE) return emit_insn(insn_gen_function[icode](x, y, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));

  machine_mode_class mclass = GET_MODE_CLASS(mode);
  if (mclass == MCLASS_COMPLEX_INT || mclass == MCLASS_COMPLEX_FLOAT) {
    machine_mode submode = mode_for_size(GET_MODE_UNIT_SIZE(mode) * 8,
                                         mclass == MCLASS_COMPLEX_INT ? MCLASS_INT : MCLASS_FLOAT, 0);
    if (submode != BLKmode && mov_optab->handlers[submode].insn_code != NO_INSN_CODE) {
      int subcode = mov_optab->handlers[submode].insn_code;
      auto gen = insn_gen_function[subcode];
      // Parts narrower than a word share one word: a hard register (where a
      // value is returned) cannot be split into them, so the value moves
      // there as an integer of its size.
      if (complex_parts_share_word_p(mode) && (GET_CODE(x) == REG || GET_CODE(y) == REG))
        return emit_complex_move_as_integer(x, y);
      // A push stores at least 2 bytes, so one-byte parts pushed one by one
      // would not lie side by side: make room for the value and store it.
      if (push_operand(x, GET_MODE(x)) && GET_MODE_UNIT_SIZE(mode) < 2) {
        anti_adjust_stack(gen_rtx(CONST_INT, VOIDmode, GET_MODE_SIZE(mode)));
        x = change_address(x, VOIDmode, stack_pointer_rtx);
      }
      if (push_operand(x, GET_MODE(x))) {
        // Pushed imaginary part first, so that the real part ends lower.
        rtx addr = XEXP(x, 0);
        emit_insn(gen(gen_rtx(MEM, submode, addr), gen_imagpart(submode, y), nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr));
        emit_insn(gen(gen_rtx(MEM, submode, addr), gen_realpart(submode, y), nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr));
      } else {
        emit_insn(gen(gen_realpart(submode, x), gen_realpart(submode, y), nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr));
        emit_insn(gen(gen_imagpart(submode, x), gen_imagpart(submode, y), nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr));
      }
      return get_last_insn();
    }
  }

  if (GET_MODE_SIZE(mode) > UNITS_PER_WORD) {
    if (push_operand(x, GET_MODE(x))) {
      anti_adjust_stack(gen_rtx(CONST_INT, VOIDmode, GET_MODE_SIZE(mode)));
      x = change_address(x, VOIDmode, stack_pointer_rtx);
    }
    // The whole destination dies here, so partial writes are not uses.
    emit_insn(gen_rtx(CLOBBER, VOIDmode, x));

    rtx last_insn = nullptr;
    int nwords = (GET_MODE_SIZE(mode) + UNITS_PER_WORD - 1) / UNITS_PER_WORD;
    for (int i = 0; i < nwords; i++) {
      rtx xpart = operand_subword(x, i, 1, mode);
      rtx ypart = operand_subword(y, i, 1, mode);
      if (ypart == nullptr && CONSTANT_P(y)) {
        y = force_const_mem(mode, y);
        ypart = operand_subword(y, i, 1, mode);
      } else if (ypart == nullptr) {
        ypart = operand_subword_force(y, i, mode);
      }
      if (xpart == nullptr || ypart == nullptr)
        fatal_insn("multiword move without a word of an operand:", gen_rtx(SET, VOIDmode, x, y));
      last_insn = emit_move_insn(xpart, ypart);
    }
    return last_insn;
  }

  fatal_insn("no move pattern for the mode:", gen_rtx(SET, VOIDmode, x, y));
}

}  // namespace compiler
