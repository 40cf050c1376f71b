// Trees the test settings of the compiler's unit tests make alike.
#pragma once

#include "compiler/core/tree.h"

namespace compiler::testing {

// A floating type of PRECISION bits, laid out.
tree make_real_type(int precision);

}  // namespace compiler::testing
