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

#define LANG_F_OPTION(VAR, INITIAL, TEXT, VALUE) extern int VAR;
#define LANG_F_ONE_FORM(VAR, INITIAL, TEXT, VALUE) extern int VAR;
#define LANG_W_OPTION(VAR, INITIAL, WALL, TEXT) extern int VAR;
#define LANG_FLAG(VAR, INITIAL) extern int VAR;
#include "compiler/c/c_options.def"

// The parser's trace flag (-dy), defined with the generated parser.
namespace c_syntax {
extern int yydebug;
}
using c_syntax::yydebug;

}  // namespace compiler
