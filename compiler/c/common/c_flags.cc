// The flags that the C and the C++ front end share; each program links one
// front end, which decodes its options into them.
#include "compiler/c/common/c_flags.h"

namespace compiler {

int flag_traditional;
int flag_signed_bitfields = 1;
int flag_short_enums;
int flag_short_double;
int flag_cond_mismatch;
int flag_no_asm;
int flag_no_builtin;
int flag_no_nonansi_builtin;
int flag_no_ident;
// Set from the front end's constant before main runs; the constant is
// initialised statically, so it is ready when this is read.
int dollars_in_ident = dollars_in_ident_default;

int warn_implicit = warn_implicit_default;
int warn_return_type;
int warn_write_strings;
int warn_cast_qual;
int warn_traditional;
int warn_char_subscripts;
int warn_pointer_arith;
int warn_strict_prototypes;
int warn_missing_prototypes;
int warn_redundant_decls;
int warn_missing_braces;
int warn_format;
int warn_conversion;
int warn_parentheses;

}  // namespace compiler
