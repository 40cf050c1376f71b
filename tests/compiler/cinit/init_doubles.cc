// Doubles of the routines the initialiser calls that are not its own.
#include "compiler/c/c_decl.h"

namespace compiler {

void constant_expression_warning(tree) {}

}  // namespace compiler
