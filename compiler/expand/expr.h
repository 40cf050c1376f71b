// The expression side of the expander as the rest of the expander sees it:
// the increment queue and deferred stack pops, mode conversion of RTL
// values, moves, and calls of support routines.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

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

}  // namespace compiler
