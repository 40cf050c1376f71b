// The statement side of the expander as the rest of the expander sees it:
// comparisons turned into jumps, and whether subexpressions are worth
// keeping in registers.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

rtx compare_from_rtx(rtx op0, rtx op1, rtx_code code, int unsignedp, machine_mode mode, rtx size, int align);
void do_jump_by_parts_greater_rtx(machine_mode mode, int unsignedp, rtx op0, rtx op1, rtx if_false_label,
                                  rtx if_true_label);
int preserve_subexpressions_p();

}  // namespace compiler
