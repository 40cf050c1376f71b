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

// How compact_rtl writes an expression.
struct compact_rtl_style {
  machine_mode quiet_mode = VOIDmode;  // a mode that is left out
  bool expression_modes = true;        // ":MODE" after codes, not only registers
  bool integer_fields = true;          // the integer operands, besides the expressions
  bool pseudos_as_p = false;           // pseudo registers as pN, hard ones as rN
};

// A compact one-line text of X: (code:MODE operands...), registers as rN:MODE,
// integer constants as numbers, symbols by name, labels as Ln, cc0, pc and
// scratch bare, a floating constant as 0.0 and a missing expression as nil.
std::string compact_rtl(rtx x, const compact_rtl_style &style = {});

}  // namespace compiler::testing
