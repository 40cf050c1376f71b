// Placeholders for the C-family routines that come later. Each reports that
// it is not implemented, which gives the error exit status.
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"

namespace compiler {

void record_function_format(tree, tree, int, int, int) { sorry("%s", "record_function_format"); }

}  // namespace compiler
