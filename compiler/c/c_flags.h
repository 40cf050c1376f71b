// The C dialect and the C-specific warnings, decided by c_decode_option and
// read by the lexer, the declaration and the expression code.
#pragma once

// flag_traditional is part of the front-end interface (compiler/core/frontend.h).
#include "compiler/core/frontend.h"

namespace compiler {

int c_decode_option(const char *option);

extern int flag_allow_single_precision;
extern int dollars_in_ident;
extern int flag_signed_bitfields;  // default 1
extern int explicit_flag_signed_bitfields;
extern int flag_short_enums;
extern int flag_cond_mismatch;
extern int flag_short_double;
extern int flag_no_asm;
extern int flag_no_builtin;
extern int flag_no_nonansi_builtin;
extern int flag_no_ident;

extern int warn_implicit;
extern int warn_write_strings;
extern int warn_cast_qual;
extern int warn_bad_function_cast;
extern int warn_pointer_arith;
extern int warn_strict_prototypes;
extern int warn_missing_prototypes;
extern int warn_missing_declarations;
extern int warn_redundant_decls;
extern int warn_nested_externs;
extern int warn_traditional;
extern int warn_format;
extern int warn_char_subscripts;
extern int warn_conversion;
extern int warn_parentheses;
extern int warn_return_type;
extern int warn_missing_braces;

// The parser's trace flag (-dy), defined with the generated parser.
namespace c_syntax {
extern int yydebug;
}
using c_syntax::yydebug;

}  // namespace compiler
