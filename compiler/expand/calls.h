// Calls: the expansion of a call expression, and calls of support routines
// whose arguments are already RTL values.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

// Emits the call exp (a CALL_EXPR): arguments, the call, and the value in
// target when it fits (ignore: the value is not wanted), integrating an
// inline callee when it can. The rtx of the value (const0_rtx when ignored).
rtx expand_call(tree exp, rtx target, int ignore);
int calls_function(tree exp, int which);
rtx prepare_call_address(rtx funexp, tree fndecl, rtx *call_fusage, int reg_parm_seen);
void emit_call_1(rtx funexp, tree fndecl, tree funtype, int stack_size, int struct_value_size, rtx next_arg_reg,
                 rtx valreg, int old_inhibit_defer_pop, rtx call_fusage, int is_const);

// Support-routine calls: after the argument count come that many pairs of
// an rtx and its machine mode.
void emit_library_call(rtx orgfun, int no_queue, machine_mode outmode, int nargs, ...);
rtx emit_library_call_value(rtx orgfun, rtx value, int no_queue, machine_mode outmode, int nargs, ...);

}  // namespace compiler
