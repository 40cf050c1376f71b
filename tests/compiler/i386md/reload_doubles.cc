// Doubles of reload's routines that the constraint checker calls, which are
// still placeholders: the strict address check is the strict form of the
// target's address test, and operands match as hard registers do.
#include "compiler/core/rtl.h"
#include "compiler/i386/md.h"

namespace compiler {

int strict_memory_address_p(machine_mode mode, rtx addr) { return legitimate_address_p(mode, addr, 1); }
int operands_match_p(rtx x, rtx y) {
  if (GET_CODE(x) == REG && GET_CODE(y) == REG) return REGNO(x) == REGNO(y);
  return rtx_equal_p(x, y);
}
int safe_from_earlyclobber(rtx op, rtx clobber) { return !reg_overlap_mentioned_p(clobber, op); }

}  // namespace compiler
