// Return statements and tail recursion.
#include <alloca.h>
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/expand/stmt_nesting.h"

namespace compiler {

namespace {

// Expands return statements: the value is computed and put where the function's result lives, then
// control jumps to the cleanup label if there is one, else to the return label. expand_return
// chooses by the form of the expression: when optimising, a conditional with a call may be split
// into two returns and a call of the function itself may become a jump to its start; a small
// structure is packed into registers first. Except for such self-calls, a return ends in
// expand_null_return_1.
void expand_null_return_1(rtx insert_after, int) {
  rtx end_label = cleanup_label != nullptr ? cleanup_label : return_label;
  clear_pending_stack_adjust();
  do_pending_stack_adjust();
  last_expr_type = nullptr;
  expand_goto_internal(nullptr, end_label, insert_after);
}

// Whether the actual arguments can be stored into the parameters' registers
// for a jump back to the start of the body; stores them when they can.
int tail_recursion_args(tree actuals, tree formals) {
  // These checks emit nothing, so a result of 0 leaves the call to be expanded the ordinary way.
  tree a = actuals, f = formals;
  for (; a != nullptr && f != nullptr; a = TREE_CHAIN(a), f = TREE_CHAIN(f)) {
    if (TREE_TYPE(TREE_VALUE(a)) != TREE_TYPE(f)) return 0;
    if (GET_CODE(DECL_RTL(f)) != REG || DECL_MODE(f) == BLKmode) return 0;
  }
  if (a != nullptr || f != nullptr) return 0;

  int n = list_length(actuals);
  rtx *argvec = static_cast<rtx *>(alloca(n * sizeof(rtx)));
  int i = 0;
  for (a = actuals; a != nullptr; a = TREE_CHAIN(a), i++)
    argvec[i] = expand_expr(TREE_VALUE(a), nullptr, VOIDmode, 0);

  // An argument that reads a parameter stored before it is copied first.
  i = 0;
  // For f(a, b) calling f(b, a), the second argument is the register of a, which the first store
  // overwrites. It is copied here, so the stores below swap the two correctly.
  for (a = actuals; a != nullptr; a = TREE_CHAIN(a), i++) {
    int j = 0;
    for (f = formals; f != nullptr && j < i; f = TREE_CHAIN(f), j++)
      if (reg_mentioned_p(DECL_RTL(f), argvec[i])) {
        argvec[i] = copy_to_reg(argvec[i]);
        break;
      }
  }

  i = 0;
  for (a = actuals, f = formals; a != nullptr; a = TREE_CHAIN(a), f = TREE_CHAIN(f), i++) {
    if (GET_MODE(DECL_RTL(f)) == GET_MODE(argvec[i]))
      emit_move_insn(DECL_RTL(f), argvec[i]);
    else
      convert_move(DECL_RTL(f), argvec[i], TREE_UNSIGNED(TREE_TYPE(TREE_VALUE(a))));
  }
  free_temp_slots();
  return 1;
}

// A small structure returned in registers: it is assembled in word
// registers chunk by chunk and returned in the narrowest integer mode
// that holds it.
rtx structure_in_registers(tree retval_rhs, rtx result_rtl) {
  tree type = TREE_TYPE(retval_rhs);
  int bytes = int_size_in_bytes(type);
  int n_regs = (bytes + 3) / 4;
  // Chunks are as wide as the alignment allows, up to a word: 6 bytes aligned to 16 bits give
  // n_regs = 2 and three 16-bit chunks, two in the first register and one in the second.
  int bitsize = TYPE_ALIGN(type) < 32 ? TYPE_ALIGN(type) : 32;
  rtx result_val = expand_expr(retval_rhs, nullptr, VOIDmode, 0);
  rtx *result_pseudos = static_cast<rtx *>(alloca(sizeof(rtx) * n_regs));
  rtx dst = nullptr, src = nullptr;
  int xbitpos = 0;
  for (int bitpos = 0; bitpos < bytes * 8; bitpos += bitsize, xbitpos += bitsize) {
    if (xbitpos % 32 == 0) {
      dst = gen_reg_rtx(SImode);
      result_pseudos[xbitpos / 32] = dst;
      emit_insn(gen_rtx(CLOBBER, VOIDmode, dst));
    }
    if (bitpos % 32 == 0) src = operand_subword_force(result_val, bitpos / 32, BLKmode);
    store_bit_field(dst, bitsize, xbitpos % 32, SImode,
                    extract_bit_field(src, bitsize, bitpos % 32, 1, nullptr, SImode, SImode, bitsize / 8, 4),
                    bitsize / 8, 4);
  }

  machine_mode tmpmode;
  for (tmpmode = QImode; tmpmode != VOIDmode; tmpmode = GET_MODE_WIDER_MODE(tmpmode))
    if (GET_MODE_CLASS(tmpmode) == MCLASS_INT && GET_MODE_SIZE(tmpmode) >= bytes) break;
  if (tmpmode == VOIDmode) fatal_insn("no integer mode holds the returned structure:", result_rtl);
  // The result's own rtx is changed in place, so expand_value_return, which reads it from
  // DECL_RESULT, moves the value in the chosen mode: DImode for 6 bytes.
  PUT_MODE(result_rtl, tmpmode);

  // The pieces are SImode words, so a narrower result is built in SImode and its low part taken
  // afterwards, as for a 2-byte structure in HImode.
  machine_mode result_reg_mode = GET_MODE_SIZE(tmpmode) < 4 ? SImode : tmpmode;
  rtx result_reg = gen_reg_rtx(result_reg_mode);
  emit_queue();
  free_temp_slots();
  for (int i = 0; i < n_regs; i++)
    emit_move_insn(operand_subword(result_reg, i, 0, result_reg_mode), result_pseudos[i]);
  if (tmpmode != result_reg_mode) result_reg = gen_lowpart(tmpmode, result_reg);
  return result_reg;
}

}  // namespace

void expand_null_return() { expand_null_return_1(nullptr, 0); }

void expand_value_return(rtx val) {
  // Taken before the value moves into the return register: a fixup made for the jump is inserted
  // after this insn, so its cleanups run before the move and cannot clobber the register.
  rtx last_insn = get_last_insn();
  rtx return_reg = DECL_RTL(DECL_RESULT(current_function_decl));
  if (return_reg != val) emit_move_insn(return_reg, val);
  if (GET_CODE(return_reg) == REG && REGNO(return_reg) < FIRST_PSEUDO_REGISTER)
    emit_insn(gen_rtx(USE, VOIDmode, return_reg));
  expand_null_return_1(last_insn, 0);
}

void expand_return(tree retval) {
  if (TREE_CODE(TREE_TYPE(TREE_TYPE(current_function_decl))) == VOID_TYPE) {
    expand_expr(retval, nullptr, VOIDmode, 0);
    emit_queue();
    expand_null_return();
    return;
  }

  tree result = DECL_RESULT(current_function_decl);
  tree retval_rhs;
  // Strips an assignment to the result so that the value itself can be examined. Null marks a form
  // not recognised here, which skips the special cases and is expanded whole at the end.
  if (TREE_CODE(retval) == RESULT_DECL)
    retval_rhs = retval;
  else if ((TREE_CODE(retval) == MODIFY_EXPR || TREE_CODE(retval) == INIT_EXPR) &&
           TREE_CODE(TREE_OPERAND(retval, 0)) == RESULT_DECL)
    retval_rhs = TREE_OPERAND(retval, 1);
  else if (TREE_TYPE(retval) == void_type_node)
    retval_rhs = retval;
  else
    retval_rhs = nullptr;

  rtx last_insn = get_last_insn();
  rtx result_rtl = DECL_RTL(result);

  // Each arm of a conditional that calls a function gets its own return,
  // so that a call of this function in either arm can become a jump.
  if (optimize && retval_rhs != nullptr && frame_offset == 0 && TREE_CODE(retval_rhs) == COND_EXPR &&
      (TREE_CODE(TREE_OPERAND(retval_rhs, 1)) == CALL_EXPR || TREE_CODE(TREE_OPERAND(retval_rhs, 2)) == CALL_EXPR)) {
    rtx label = gen_label_rtx();
    do_jump(TREE_OPERAND(retval_rhs, 0), label, nullptr);
    tree expr = build(MODIFY_EXPR, TREE_TYPE(current_function_decl), result, TREE_OPERAND(retval_rhs, 1));
    TREE_SIDE_EFFECTS(expr) = 1;
    // The nested call again sees an assignment to the result, so an inner conditional can be split
    // further and a self-call can become a jump. Either way it ends in a jump, and nothing falls
    // into the label below.
    expand_return(expr);
    emit_label(label);
    expr = build(MODIFY_EXPR, TREE_TYPE(current_function_decl), result, TREE_OPERAND(retval_rhs, 2));
    TREE_SIDE_EFFECTS(expr) = 1;
    expand_return(expr);
    return;
  }

  // A call of this function itself becomes a jump back to the start.
  if (optimize && retval_rhs != nullptr && frame_offset == 0 && TREE_CODE(retval_rhs) == CALL_EXPR &&
      TREE_CODE(TREE_OPERAND(retval_rhs, 0)) == ADDR_EXPR &&
      TREE_OPERAND(TREE_OPERAND(retval_rhs, 0), 0) == current_function_decl &&
      tail_recursion_args(TREE_OPERAND(retval_rhs, 1), DECL_ARGUMENTS(current_function_decl))) {
    // The parameters already hold the new values here, since the last condition above stores them
    // when it succeeds.
    if (tail_recursion_label == nullptr) {
      tail_recursion_label = gen_label_rtx();
      emit_label_after(tail_recursion_label, tail_recursion_reentry);
    }
    emit_queue();
    expand_goto_internal(nullptr, tail_recursion_label, last_insn);
    emit_barrier();
    return;
  }

  if (retval_rhs != nullptr && TYPE_MODE(TREE_TYPE(retval_rhs)) == BLKmode && GET_CODE(result_rtl) == REG) {
    expand_value_return(structure_in_registers(retval_rhs, result_rtl));
  } else if (retval_rhs != nullptr && TREE_TYPE(retval_rhs) != void_type_node && GET_CODE(result_rtl) == REG) {
    rtx val = expand_expr(retval_rhs, nullptr, VOIDmode, 0);
    emit_queue();
    free_temp_slots();
    expand_value_return(val);
  } else {
    // RETVAL is expanded together with its own assignment, if it has one. Passing result_rtl on
    // then tells expand_value_return that no move is needed.
    expand_expr(retval, const0_rtx, VOIDmode, 0);
    emit_queue();
    free_temp_slots();
    expand_value_return(result_rtl);
  }
}

// Trailing notes are skipped. A barrier, such as emit_jump puts after its jump, means the end is
// not reached; an empty chain also gives 0.
int drop_through_at_end_p() {
  rtx insn = get_last_insn();
  while (insn != nullptr && GET_CODE(insn) == NOTE) insn = PREV_INSN(insn);
  return insn != nullptr && GET_CODE(insn) != BARRIER;
}

}  // namespace compiler
