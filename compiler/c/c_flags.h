// The C dialect and the C-specific warnings, decided by c_decode_option and
// read by the lexer, the declaration and the expression code. The flags the
// C++ front end shares are declared with the C-family common code.
#pragma once

#include "compiler/c/common/c_flags.h"

namespace compiler {

int c_decode_option(const char *option);

extern int flag_allow_single_precision;
extern int explicit_flag_signed_bitfields;

extern int warn_bad_function_cast;
extern int warn_missing_declarations;
extern int warn_nested_externs;

// The parser's trace flag (-dy), defined with the generated parser.
namespace c_syntax {
extern int yydebug;
}
using c_syntax::yydebug;

}  // namespace compiler
