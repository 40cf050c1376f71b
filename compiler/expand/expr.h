// The expression side of the expander as the rest of the expander sees it:
// the increment queue and deferred stack pops, mode conversion of RTL
// values, moves, and calls of support routines.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

struct saved_function_context;

// What the caller of expand_expr wants of the result (its fourth argument).
enum expand_intent {
  INTENT_VALUE = 0,
  INTENT_SUM = 1,
  INTENT_CONST_ADDRESS = 2,
  INTENT_INITIALIZER = 3,
};

// Post-increment queue and deferred stack adjustment.
rtx protect_from_queue(rtx x, int modify);
void emit_queue();
void do_pending_stack_adjust();
extern int inhibit_defer_pop;

// Mode conversion of RTL values.
void convert_move(rtx to, rtx from, int unsignedp);
rtx convert_modes(machine_mode mode, machine_mode oldmode, rtx x, int unsignedp);
rtx convert_to_mode(machine_mode mode, rtx x, int unsignedp);

// Moves.
rtx emit_move_insn_1(rtx x, rtx y);

// Support-routine calls: after the argument count come that many pairs of
// an rtx and its machine mode.
void emit_library_call(rtx orgfun, int no_queue, machine_mode outmode, int nargs, ...);
rtx emit_library_call_value(rtx orgfun, rtx value, int no_queue, machine_mode outmode, int nargs, ...);

// Deferred stack pops, cleanups of the current call, and the state saved
// around a nested function.
extern int pending_stack_adjust;
void clear_pending_stack_adjust();
extern tree cleanups_this_call;
tree defer_cleanups_to(tree old_cleanups);
void save_expr_status(saved_function_context *p);
void restore_expr_status(saved_function_context *p);

// Stores and block moves used by the statement side.
rtx expand_assignment(tree to, tree from, int want_value, int suggest_reg);
void emit_block_move(rtx x, rtx y, rtx size, int align);
void move_block_from_reg(int regno, rtx x, int nregs, int size);
void preexpand_calls(tree exp);
int safe_from_p(rtx x, tree exp);
int queued_subexp_p(rtx x);

}  // namespace compiler
