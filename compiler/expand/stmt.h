// The statement expander: the entry points the front ends call while they
// parse a function body.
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

}  // namespace compiler
