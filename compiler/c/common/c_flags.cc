// The flags that the C and the C++ front end share; each program links one
// front end, which decodes its options into them.
#include "compiler/c/common/c_flags.h"

namespace compiler {

// Declared with the front-end interface (compiler/core/frontend.h).
int flag_traditional;
int warn_return_type;

#define C_COMMON_FLAG(VAR, INITIAL) int VAR = INITIAL;
#include "compiler/c/common/c_flags.def"

}  // namespace compiler
