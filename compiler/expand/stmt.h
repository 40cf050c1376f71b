// The statement expander: the entry points the front ends call while they
// parse a function body, and what the rest of the expander asks of it:
// comparisons turned into jumps, and whether subexpressions are worth
// keeping in registers.
#pragma once

#include "compiler/core/coretypes.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

void expand_expr_stmt(tree exp);
void expand_null_return();
void expand_return(tree retval);
void expand_start_case(int exit_flag, tree expr, tree type, const char *printname);
void expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int vol,
                         const char *filename, int line);

rtx compare_from_rtx(rtx op0, rtx op1, rtx_code code, int unsignedp, machine_mode mode, rtx size, int align);
void do_jump_by_parts_greater_rtx(machine_mode mode, int unsignedp, rtx op0, rtx op1, rtx if_false_label,
                                  rtx if_true_label);
int preserve_subexpressions_p();

}  // namespace compiler
