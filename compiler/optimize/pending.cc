// Placeholders for the RTL optimizer's routines that are not built yet.
// Each reports that it is not implemented, which counts as an error; none
// pretends to have done its work.
#include "compiler/core/diagnostic.h"
#include "compiler/optimize/integrate.h"

namespace compiler {

// Integration of a call of a saved function.
rtx expand_inline_function(tree, tree, rtx, int, tree, rtx) {
  sorry("%s", "expand_inline_function");
  return inline_call_failed();
}

}  // namespace compiler
