// Register preferences: the preferred and alternate class of every pseudo
// register of the current function, as the allocators and the flow dump
// read them.  Until the preference pass has run for a function, every
// pseudo prefers GENERAL_REGS and may fall back to ALL_REGS.
#include "compiler/regalloc/regalloc.h"

namespace compiler {

signed char *prefclass;
signed char *altclass;

void regclass_init() { prefclass = nullptr; }

reg_class reg_preferred_class(int regno) {
  return prefclass ? static_cast<reg_class>(prefclass[regno]) : GENERAL_REGS;
}

reg_class reg_alternate_class(int regno) {
  return prefclass ? static_cast<reg_class>(altclass[regno]) : ALL_REGS;
}

}  // namespace compiler
