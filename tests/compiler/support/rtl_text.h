// Small RTL makers and printers of the compiler's unit tests.
#pragma once

#include <string>

#include "compiler/core/rtl.h"

namespace compiler::testing {

// The integer constant V.
inline rtx cint(int v) { return gen_rtx(CONST_INT, VOIDmode, v); }

// What print_rtl writes for X, as it writes it.
std::string printed_rtl(rtx x);

// The same text on one line: each run of line breaks and blanks becomes one
// blank, and none stands first.
std::string rtl_line(rtx x);

}  // namespace compiler::testing
