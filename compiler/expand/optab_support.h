// Helpers shared by the expansion files of the operation tables: calling a
// pattern's generator, asking its operand predicates, and the two helpers of
// binary expansion that unary expansion reuses.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/md_table.h"

namespace compiler {

// The pattern of icode for the given operands, or null when it declines
// (a pattern without a generator declines too).
inline rtx gen_insn(int icode, rtx a, rtx b = nullptr, rtx c = nullptr, rtx d = nullptr, rtx e = nullptr) {
  insn_gen_fn gen = insn_gen_function[icode];
  return gen ? gen(a, b, c, d, e, nullptr, nullptr, nullptr) : nullptr;
}

// Whether operand opno of pattern icode accepts x.
inline bool operand_accepts(int icode, int opno, rtx x) {
  insn_operand_predicate_fn pred = insn_operand_predicate[icode][opno];
  return pred == nullptr || pred(x, insn_operand_mode[icode][opno]) != 0;
}

inline bool has_pattern(optab table, machine_mode mode) {
  return table->handlers[mode].insn_code != NO_INSN_CODE;
}

// Integer, floating and complex floating modes can be widened.
inline bool widenable_class(machine_mode mode) {
  machine_mode_class c = GET_MODE_CLASS(mode);
  return c == MCLASS_INT || c == MCLASS_FLOAT || c == MCLASS_COMPLEX_FLOAT;
}

// Patterns the expander emits directly.
constexpr int CODE_FOR_indirect_jump = code_for("indirect_jump");
constexpr int CODE_FOR_cmpstrsi = code_for("cmpstrsi");

// Adds a note of the given kind at the front of the insn's notes.
inline void add_reg_note(rtx insn, reg_note kind, rtx datum) {
  rtx_code code = (kind == REG_LIBCALL || kind == REG_RETVAL) ? INSN_LIST : EXPR_LIST;
  rtx note = gen_rtx(code, VOIDmode, datum, REG_NOTES(insn));
  PUT_REG_NOTE_KIND(note, kind);
  REG_NOTES(insn) = note;
}

// A situation the expander guarantees cannot happen: an internal error
// naming the routine (and the rtx when there is one), then an abnormal stop.
[[noreturn]] void expansion_failure(const char *routine, rtx x = nullptr);

// The integer or floating mode of a complex mode's parts.
machine_mode complex_part_mode(machine_mode mode);

// A compare of x with y and a branch to label on code; an unconditional
// jump to label followed by a barrier.
void compare_and_jump(rtx x, rtx y, rtx_code code, machine_mode mode, int unsignedp, rtx label);
void jump_to(rtx label);

int add_equal_note(rtx seq, rtx target, rtx_code code, rtx op0, rtx op1);
rtx widen_operand(rtx op, machine_mode mode, machine_mode oldmode, int unsignedp, int no_extend);

}  // namespace compiler
