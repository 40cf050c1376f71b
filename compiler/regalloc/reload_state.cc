// Whether the reload pass is running: asked by RTL construction and the
// pattern generators at any time, so it stands apart from the pass and
// asking does not link the whole of reload.
#include "compiler/regalloc/reload.h"

namespace compiler {

int reload_in_progress;

}  // namespace compiler
