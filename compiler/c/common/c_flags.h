// The dialect and warning flags that the C and the C++ front end share,
// read by the C-family common code and by either front end. Each is set by
// the front end's option decoding before the input is read.
#pragma once

// flag_traditional and warn_return_type are part of the front-end interface.
#include "compiler/core/frontend.h"
// The languages' two defaults are the front end's (front_end.h).
#include "compiler/c/common/front_end.h"

namespace compiler {

extern int flag_signed_bitfields;  // default 1
extern int flag_short_enums;
extern int flag_short_double;
extern int flag_cond_mismatch;
extern int flag_no_asm;
extern int flag_no_builtin;
extern int flag_no_nonansi_builtin;
extern int flag_no_ident;
extern int dollars_in_ident;  // default: dollars_in_ident_default

extern int warn_implicit;  // default: warn_implicit_default
extern int warn_write_strings;
extern int warn_cast_qual;
extern int warn_traditional;
extern int warn_char_subscripts;
extern int warn_pointer_arith;
extern int warn_strict_prototypes;
extern int warn_missing_prototypes;
extern int warn_redundant_decls;
extern int warn_missing_braces;
extern int warn_format;
extern int warn_conversion;
extern int warn_parentheses;

}  // namespace compiler
