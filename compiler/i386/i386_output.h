// The assembly text of the i386 description: operands in AT&T syntax (the
// entry and exit code of a function, which the final pass writes, are
// declared in compiler/output/final.h).
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"

namespace compiler {

// Writes a constant address expression with the relocation suffixes of
// position-independent code; code 'P' marks a call target.
void output_pic_addr_const(FILE *file, rtx x, int code);

}  // namespace compiler
