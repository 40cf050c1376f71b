// The dialect and warning flags that the C and the C++ front end share,
// read by the C-family common code and by either front end. Each is set by
// the front end's option decoding before the input is read.
#pragma once

// flag_traditional and warn_return_type are part of the front-end interface.
#include "compiler/core/frontend.h"
// The languages' two defaults are the front end's (front_end.h).
#include "compiler/c/common/front_end.h"

namespace compiler {

#define C_COMMON_FLAG(VAR, INITIAL) extern int VAR;
#include "compiler/c/common/c_flags.def"

}  // namespace compiler
