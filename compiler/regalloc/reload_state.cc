// What the rest of the compiler asks of reload at any time: whether the
// reload pass is running, and whether an address is valid with only hard
// registers as base and index.  Kept apart from the pass so that asking
// does not link the whole of reload.
#include "compiler/i386/md.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

int reload_in_progress;

int strict_memory_address_p(machine_mode mode, rtx addr) { return legitimate_address_p(mode, addr, 1) ? 1 : 0; }

}  // namespace compiler
