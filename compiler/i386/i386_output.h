// The assembly text of the i386 description: operands in AT&T syntax and the
// entry and exit code of a function.
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"

namespace compiler {

// Writes a constant address expression with the relocation suffixes of
// position-independent code; code 'P' marks a call target.
void output_pic_addr_const(FILE *file, rtx x, int code);

// The entry and exit code of a function with a frame of size bytes.
void function_prologue(FILE *file, int size);
void function_epilogue(FILE *file, int size);

}  // namespace compiler
