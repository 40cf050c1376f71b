// Placeholders for the services of other subsystems that register
// allocation calls before they exist, and for the allocation passes still
// to come.  Each reports that it is not implemented, which counts as an
// error.
#include <cstdio>

#include "compiler/core/backend.h"
#include "compiler/core/diagnostic.h"
#include "compiler/regalloc/regalloc.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

// Caller-save.
void init_caller_save() { sorry("%s", "init_caller_save"); }
int setup_save_areas(int *) {
  sorry("%s", "setup_save_areas");
  return 1;
}
void save_call_clobbered_regs(machine_mode) { sorry("%s", "save_call_clobbered_regs"); }

}  // namespace compiler
