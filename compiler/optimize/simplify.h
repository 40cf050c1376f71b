// Folding and simplification of RTL expressions.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

// const_true_rtx, const0_rtx or null; mode is the mode of the operands.
rtx simplify_relational_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1);

}  // namespace compiler
