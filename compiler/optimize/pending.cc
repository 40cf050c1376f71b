// Placeholders for the RTL optimizer's routines that are not built yet.
// Each reports that it is not implemented, which counts as an error; none
// pretends to have done its work.
#include "compiler/core/backend.h"
#include "compiler/core/diagnostic.h"
#include "compiler/optimize/loop_internal.h"

namespace compiler {

// Strength reduction and induction-variable elimination of one loop.
void loop::strength_reduce(rtx, rtx, rtx, int, rtx, rtx) { sorry("%s", "strength_reduce"); }

}  // namespace compiler
