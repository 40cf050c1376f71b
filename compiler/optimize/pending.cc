// Placeholders for the RTL optimizer's routines that are not built yet.
// Each reports that it is not implemented, which counts as an error; none
// pretends to have done its work.
#include "compiler/core/backend.h"
#include "compiler/core/diagnostic.h"
#include "compiler/optimize/loop_internal.h"

namespace compiler {

// Unrolling of one loop.
void loop::unroll_loop(rtx, int, rtx, rtx, int) { sorry("%s", "unroll_loop"); }

}  // namespace compiler
