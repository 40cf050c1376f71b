// The C dialect and the C-specific warnings, decided by c_decode_option and
// read by the lexer, the declaration and the expression code. The flags the
// C++ front end shares are declared with the C-family common code.
#pragma once

#include "compiler/c/common/c_flags.h"
#include "compiler/core/options.h"

namespace compiler {

int c_decode_option(const char *option);
// The options of c_decode_option that set one flag each, names without
// "-f" and "-W"; the others (-traditional, -ansi, the bit-field signedness,
// -Wall) are decoded by name.
extern const option_row c_f_options[];
extern const int c_f_options_count;
extern const option_row c_W_options[];
extern const int c_W_options_count;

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
