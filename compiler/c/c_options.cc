// The C dialect options.
#include <cstring>
#include <iterator>

#include "compiler/c/c_flags.h"
#include "compiler/core/flags.h"
#include "compiler/core/options.h"

namespace compiler {

const int dollars_in_ident_default = 0;
const int warn_implicit_default = 0;

int flag_allow_single_precision;
int explicit_flag_signed_bitfields;

int warn_bad_function_cast;
int warn_missing_declarations;
int warn_nested_externs;

// The -f options that set one flag, names without "-f". Every name is
// compared with the whole argument, so their order decides nothing.
const option_row c_f_options[] = {
    without_no_form({"allow-single-precision", &flag_allow_single_precision, 1}),
    {"dollars-in-identifiers", &dollars_in_ident, 1},
    {"signed-char", &flag_signed_char, 1},
    {"unsigned-char", &flag_signed_char, 0},
    {"short-enums", &flag_short_enums, 1},
    {"cond-mismatch", &flag_cond_mismatch, 1},
    {"short-double", &flag_short_double, 1},
    {"asm", &flag_no_asm, 0},
    {"builtin", &flag_no_builtin, 0},
    {"ident", &flag_no_ident, 0},
};

// The -W options, names without "-W"; the rows without a variable are the
// preprocessor's warnings, taken and ignored.
const option_row c_W_options[] = {
    in_wall_group({"implicit", &warn_implicit, 1}),
    {"write-strings", &warn_write_strings, 1},
    {"cast-qual", &warn_cast_qual, 1},
    {"bad-function-cast", &warn_bad_function_cast, 1},
    {"pointer-arith", &warn_pointer_arith, 1},
    {"strict-prototypes", &warn_strict_prototypes, 1},
    {"missing-prototypes", &warn_missing_prototypes, 1},
    {"missing-declarations", &warn_missing_declarations, 1},
    {"redundant-decls", &warn_redundant_decls, 1},
    {"nested-externs", &warn_nested_externs, 1},
    {"traditional", &warn_traditional, 1},
    in_wall_group({"format", &warn_format, 1}),
    in_wall_group({"char-subscripts", &warn_char_subscripts, 1}),
    {"conversion", &warn_conversion, 1},
    in_wall_group({"parentheses", &warn_parentheses, 1}),
    in_wall_group({"return-type", &warn_return_type, 1}),
    {"comment", nullptr, 1},
    {"comments", nullptr, 1},
    {"trigraphs", nullptr, 1},
    {"import", nullptr, 1},
    in_wall_group({"missing-braces", &warn_missing_braces, 1}),
};

const int c_f_options_count = std::size(c_f_options);
const int c_W_options_count = std::size(c_W_options);

namespace {

bool is(const char *p, const char *name) { return !std::strcmp(p, name); }

bool starts_with(const char *p, const char *prefix) {
  return !std::strncmp(p, prefix, std::strlen(prefix));
}

void set_traditional(int on) {
  flag_traditional = on;
  flag_writable_strings = on;
  dollars_in_ident = on;
}

void set_signed_bitfields(int on) {
  flag_signed_bitfields = on;
  explicit_flag_signed_bitfields = 1;
}

// -Wall: the -Wall rows of this table and of the core's -W table.
void set_all_warnings() {
  imply_warn_uninitialized(1);
  set_wall_group(c_W_options, c_W_options_count, 1);
  set_wall_group(W_options, W_options_count, 1);
}

}  // namespace

int c_decode_option(const char *p) {
  if (is(p, "-ftraditional") || is(p, "-traditional"))
    set_traditional(1);
  else if (is(p, "-fnotraditional") || is(p, "-fno-traditional"))
    set_traditional(0);
  else if (is(p, "-fsigned-bitfields") || is(p, "-fno-unsigned-bitfields"))
    set_signed_bitfields(1);
  else if (is(p, "-funsigned-bitfields") || is(p, "-fno-signed-bitfields"))
    set_signed_bitfields(0);
  else if (is(p, "-ansi"))
    flag_no_asm = 1, flag_no_nonansi_builtin = 1, dollars_in_ident = 0;
  else if (is(p, "-Wall"))
    set_all_warnings();
  else if (starts_with(p, "-f"))
    return decode_flag_option(p + 2, c_f_options, c_f_options_count);
  else if (starts_with(p, "-W"))
    return decode_flag_option(p + 2, c_W_options, c_W_options_count);
  else
    return 0;
  return 1;
}

}  // namespace compiler
