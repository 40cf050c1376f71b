// The C dialect options.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "compiler/c/c_flags.h"
#include "compiler/core/flags.h"

namespace compiler {

int flag_traditional;
int flag_allow_single_precision;
int dollars_in_ident;
int flag_signed_bitfields = 1;
int explicit_flag_signed_bitfields;
int flag_short_enums;
int flag_cond_mismatch;
int flag_short_double;
int flag_no_asm;
int flag_no_builtin;
int flag_no_nonansi_builtin;
int flag_no_ident;

int warn_implicit;
int warn_write_strings;
int warn_cast_qual;
int warn_bad_function_cast;
int warn_pointer_arith;
int warn_strict_prototypes;
int warn_missing_prototypes;
int warn_missing_declarations;
int warn_redundant_decls;
int warn_nested_externs;
int warn_traditional;
int warn_format;
int warn_char_subscripts;
int warn_conversion;
int warn_parentheses;
int warn_return_type;
int warn_missing_braces;

namespace {

// The options that set one flag: "-Wxxx" stores 1 and "-Wno-xxx" 0 (or the
// reverse where noted by the names).
struct c_flag_pair {
  const char *on;
  const char *off;
  int *variable;
  int on_value;
};

const c_flag_pair c_flag_pairs[] = {
    {"-fshort-enums", "-fno-short-enums", &flag_short_enums, 1},
    {"-fcond-mismatch", "-fno-cond-mismatch", &flag_cond_mismatch, 1},
    {"-fshort-double", "-fno-short-double", &flag_short_double, 1},
    {"-fasm", "-fno-asm", &flag_no_asm, 0},
    {"-fbuiltin", "-fno-builtin", &flag_no_builtin, 0},
    {"-fno-ident", "-fident", &flag_no_ident, 1},
};

const c_flag_pair c_warning_pairs[] = {
    {"-Wimplicit", "-Wno-implicit", &warn_implicit, 1},
    {"-Wwrite-strings", "-Wno-write-strings", &warn_write_strings, 1},
    {"-Wcast-qual", "-Wno-cast-qual", &warn_cast_qual, 1},
    {"-Wbad-function-cast", "-Wno-bad-function-cast", &warn_bad_function_cast, 1},
    {"-Wpointer-arith", "-Wno-pointer-arith", &warn_pointer_arith, 1},
    {"-Wstrict-prototypes", "-Wno-strict-prototypes", &warn_strict_prototypes, 1},
    {"-Wmissing-prototypes", "-Wno-missing-prototypes", &warn_missing_prototypes, 1},
    {"-Wmissing-declarations", "-Wno-missing-declarations", &warn_missing_declarations, 1},
    {"-Wredundant-decls", "-Wno-redundant-decls", &warn_redundant_decls, 1},
    {"-Wnested-externs", "-Wno-nested-externs", &warn_nested_externs, 1},
    {"-Wtraditional", "-Wno-traditional", &warn_traditional, 1},
    {"-Wformat", "-Wno-format", &warn_format, 1},
    {"-Wchar-subscripts", "-Wno-char-subscripts", &warn_char_subscripts, 1},
    {"-Wconversion", "-Wno-conversion", &warn_conversion, 1},
    {"-Wparentheses", "-Wno-parentheses", &warn_parentheses, 1},
    {"-Wreturn-type", "-Wno-return-type", &warn_return_type, 1},
};

// Options of the preprocessor that the compiler accepts and ignores.
const char *const preprocessor_warnings[] = {
    "-Wcomment", "-Wno-comment", "-Wcomments", "-Wno-comments",
    "-Wtrigraphs", "-Wno-trigraphs", "-Wimport", "-Wno-import",
};

bool is(const char *p, const char *name) { return !std::strcmp(p, name); }

bool decode_pair(const char *p, const c_flag_pair *pairs, size_t count) {
  for (size_t i = 0; i < count; i++) {
    if (is(p, pairs[i].on)) {
      *pairs[i].variable = pairs[i].on_value;
      return true;
    }
    if (is(p, pairs[i].off)) {
      *pairs[i].variable = !pairs[i].on_value;
      return true;
    }
  }
  return false;
}

void set_traditional(int on) {
  flag_traditional = on;
  flag_writable_strings = on;
  dollars_in_ident = on;
}

}  // namespace

int c_decode_option(const char *p) {
  if (is(p, "-ftraditional") || is(p, "-traditional"))
    set_traditional(1);
  else if (is(p, "-fallow-single-precision"))
    flag_allow_single_precision = 1;
  else if (is(p, "-fnotraditional") || is(p, "-fno-traditional"))
    set_traditional(0);
  else if (is(p, "-fdollars-in-identifiers"))
    dollars_in_ident = 1;
  else if (is(p, "-fno-dollars-in-identifiers"))
    dollars_in_ident = 0;
  else if (is(p, "-fsigned-char") || is(p, "-fno-unsigned-char"))
    flag_signed_char = 1;
  else if (is(p, "-funsigned-char") || is(p, "-fno-signed-char"))
    flag_signed_char = 0;
  else if (is(p, "-fsigned-bitfields") || is(p, "-fno-unsigned-bitfields"))
    flag_signed_bitfields = 1, explicit_flag_signed_bitfields = 1;
  else if (is(p, "-funsigned-bitfields") || is(p, "-fno-signed-bitfields"))
    flag_signed_bitfields = 0, explicit_flag_signed_bitfields = 1;
  else if (decode_pair(p, c_flag_pairs, std::size(c_flag_pairs)))
    ;
  else if (is(p, "-ansi"))
    flag_no_asm = 1, flag_no_nonansi_builtin = 1, dollars_in_ident = 0;
  else if (decode_pair(p, c_warning_pairs, std::size(c_warning_pairs)))
    ;
  else if (std::any_of(std::begin(preprocessor_warnings), std::end(preprocessor_warnings),
                       [p](const char *name) { return is(p, name); }))
    ;
  else if (is(p, "-Wmissing-braces"))
    warn_missing_braces = 1;
  else if (is(p, "-Wno-missing-braces"))
    warn_missing_braces = 0;
  else if (is(p, "-Wall")) {
    if (warn_uninitialized != 1) warn_uninitialized = 2;
    warn_implicit = 1;
    warn_return_type = 1;
    warn_unused = 1;
    warn_switch = 1;
    warn_format = 1;
    warn_char_subscripts = 1;
    warn_parentheses = 1;
    warn_missing_braces = 1;
  } else
    return 0;
  return 1;
}

}  // namespace compiler
