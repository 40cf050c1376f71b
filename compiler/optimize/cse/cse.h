// Common-subexpression elimination: the pass entry points and the folder
// that reads its tables. cse_main and delete_dead_from_cse are declared with
// the other passes.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

// x folded with what the CSE tables know; insn, when given, is rewritten
// through the change group.
rtx fold_rtx(rtx x, rtx insn);
// A constant x is known to equal, or null.
rtx equiv_constant(rtx x);

}  // namespace compiler
