// Placeholders for the services of other subsystems that register
// allocation calls before they exist.  Each reports that it is not
// implemented, which counts as an error.
#include "compiler/core/diagnostic.h"
#include "compiler/regalloc/regalloc.h"

namespace compiler {

void copy_replacements(rtx, rtx) { sorry("%s", "copy_replacements"); }

}  // namespace compiler
