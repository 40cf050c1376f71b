// Test doubles for the operand comparison and the strict address test of
// reload, which the register-stack pass (asm operands) and the constraint
// checker call.
#include "compiler/core/rtl.h"
#include "compiler/i386/md.h"

namespace compiler {

int operands_match_p(rtx x, rtx y) {
  if (x == y) return 1;
  if (GET_CODE(x) == REG && GET_CODE(y) == REG) return REGNO(x) == REGNO(y);
  return rtx_equal_p(x, y);
}

int strict_memory_address_p(machine_mode mode, rtx addr) { return legitimate_address_p(mode, addr, 1); }

}  // namespace compiler
