// Placeholders for the services of other subsystems that the RTL optimizer
// calls before they exist. Each reports that it is not implemented, which
// counts as an error; none pretends to have done its work.
#include "compiler/core/backend.h"
#include "compiler/core/diagnostic.h"
#include "compiler/optimize/jump.h"

namespace compiler {

namespace {
void pending(const char *name) { sorry("%s", name); }
}  // namespace

// Combiner.
rtx remove_death(int, rtx) {
  pending("remove_death");
  return nullptr;
}

}  // namespace compiler
