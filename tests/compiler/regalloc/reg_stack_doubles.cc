// Test doubles for the operand comparison of reload and the 80387
// constant test of the i386 description, which the register-stack pass
// calls for asm operands.
#include "compiler/core/rtl.h"

namespace compiler {

int operands_match_p(rtx x, rtx y) {
  if (x == y) return 1;
  if (GET_CODE(x) == REG && GET_CODE(y) == REG) return REGNO(x) == REGNO(y);
  return rtx_equal_p(x, y);
}

int standard_80387_constant_p(rtx) { return 0; }

}  // namespace compiler
