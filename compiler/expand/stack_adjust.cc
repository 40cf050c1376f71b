// Moving the stack pointer: pops and pushes of known or computed amounts,
// saving and restoring the stack level, and stack space allocated at run
// time.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"

namespace compiler {

namespace {

// OP is add_optab to pop and sub_optab to push. A zero amount is recognised by comparing with the
// shared const0_rtx and emits nothing. The stack pointer is only a suggested target for
// expand_binop, so a result left elsewhere is moved back into it.
void move_stack_pointer(optab op, rtx amount) {
  amount = protect_from_queue(amount, 0);
  if (amount == const0_rtx) return;
  rtx temp = expand_binop(SImode, op, stack_pointer_rtx, amount, stack_pointer_rtx, 0, EXPAND_LIBCALL_WIDEN);
  if (temp != stack_pointer_rtx) emit_move_insn(stack_pointer_rtx, temp);
}

// (VALUE + ALIGN - 1) / ALIGN * ALIGN, unsigned.
rtx round_up_rtx(rtx value, int align) {
  // With VALUE 13 and ALIGN 8: 13 + 7 = 20, 20 / 8 = 2, 2 * 8 = 16.
  value = expand_binop(SImode, add_optab, value, gen_int(align - 1), nullptr, 1, EXPAND_LIBCALL_WIDEN);
  value = expand_divmod(0, TRUNC_DIV_EXPR, SImode, value, gen_int(align), nullptr, 1);
  return expand_mult(SImode, value, gen_int(align), nullptr, 1);
}

}  // namespace

void adjust_stack(rtx amount) { move_stack_pointer(add_optab, amount); }

// The i386 stack grows downwards, so making room subtracts.
void anti_adjust_stack(rtx amount) { move_stack_pointer(sub_optab, amount); }

// A constant is rounded to a multiple of 4 without emitting insns: 13 gives 16, while 16 comes
// back as the same rtx. Any other size is rounded by insns emitted at this point.
rtx round_push(rtx size) {
  if (GET_CODE(size) == CONST_INT) {
    unsigned value = static_cast<unsigned>(INTVAL(size));
    unsigned rounded = (value + 3) / 4 * 4;
    return rounded == value ? size : gen_int(static_cast<int>(rounded));
  }
  return round_up_rtx(size, 4);
}

// A null *PSAVE is filled with a new save area, which later saves through the same pointer reuse.
// A nonlocal save gets a stack slot, not a pseudo.
void emit_stack_save(int save_level, rtx *psave, rtx after) {
  rtx sa = *psave;
  if (sa == nullptr) {
    sa = save_level == SAVE_NONLOCAL ? assign_stack_local(SImode, 4, 0) : gen_reg_rtx(SImode);
    *psave = sa;
  } else if (GET_MODE(sa) != SImode) {
    fatal_insn("a stack save area of another mode than SI:", sa);
  }
  sa = validize_mem(sa);
  // The move is built in a sequence of its own so that it can be placed behind AFTER instead of at
  // the end of the current insns.
  if (after != nullptr) {
    start_sequence();
    emit_move_insn(sa, stack_pointer_rtx);
    rtx seq = get_insns();
    end_sequence();
    emit_insns_after(seq, after);
  } else {
    emit_move_insn(sa, stack_pointer_rtx);
  }
}

void emit_stack_restore(int, rtx sa, rtx after) {
  if (sa != nullptr) sa = validize_mem(sa);
  if (after != nullptr) {
    start_sequence();
    emit_move_insn(stack_pointer_rtx, sa);
    rtx seq = get_insns();
    end_sequence();
    emit_insns_after(seq, after);
  } else {
    emit_move_insn(stack_pointer_rtx, sa);
  }
}

rtx allocate_dynamic_stack_space(rtx size, rtx target, int known_align) {
  // For a constant zero size TARGET is ignored, no insn is emitted and the function is not marked
  // as calling alloca.
  if (size == const0_rtx) return virtual_stack_dynamic_rtx;
  current_function_calls_alloca = 1;
  if (GET_MODE(size) != VOIDmode && GET_MODE(size) != SImode) size = convert_to_mode(SImode, size, 1);

  // Aligning the address to 8 further down can skip up to 7 bytes, so they are added first: 10
  // becomes 17, which round_push makes 20.
  if (align_double_p()) {
    if (GET_CODE(size) == CONST_INT)
      size = gen_int(INTVAL(size) + 7);
    else
      size = expand_binop(SImode, add_optab, size, gen_int(7), nullptr, 1, EXPAND_LIBCALL_WIDEN);
  }
  if (align_double_p() || known_align % 32 != 0) size = round_push(size);

  // Deferred pops have to be done before the allocation; done later, they would raise the stack
  // pointer over the new block.
  do_pending_stack_adjust();
  // Only a pseudo register is kept as TARGET, so callers must use the register returned.
  if (target == nullptr || GET_CODE(target) != REG || REGNO(target) < FIRST_PSEUDO_REGISTER)
    target = gen_reg_rtx(SImode);
  mark_reg_pointer(target);

  // The stack pointer is lowered before the address is taken, as the block lies at the new bottom
  // of the stack.
  anti_adjust_stack(convert_modes(SImode, SImode, size, 1));
  emit_move_insn(target, virtual_stack_dynamic_rtx);

  // An address of 1004 becomes 1008.
  if (align_double_p()) {
    rtx rounded = round_up_rtx(target, 8);
    if (rounded != target) emit_move_insn(target, rounded);
  }
  // The saved level must follow the new stack pointer, or a nonlocal goto would restore the old
  // one and drop this block.
  if (nonlocal_goto_handler_slot != nullptr) emit_stack_save(SAVE_NONLOCAL, &nonlocal_goto_stack_level, nullptr);
  return target;
}

}  // namespace compiler
