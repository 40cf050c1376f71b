// The C dialect options.
#include <cstring>
#include <iterator>

#include "compiler/c/c_flags.h"
#include "compiler/core/flags.h"
#include "compiler/core/options.h"

namespace compiler {

// Turns command-line option strings into settings of the C front end's flag variables. One list,
// c_options.def, is expanded repeatedly under different macros, giving first the variables and
// then the tables that point at them. c_decode_option handles the options that touch several flags
// itself and leaves the rest to a search of those tables.
const int dollars_in_ident_default = 0;
const int warn_implicit_default = 0;

// These definitions must come before the tables, whose rows take the variables' addresses.
#define LANG_F_OPTION(VAR, INITIAL, TEXT, VALUE) int VAR = INITIAL;
#define LANG_F_ONE_FORM(VAR, INITIAL, TEXT, VALUE) int VAR = INITIAL;
#define LANG_W_OPTION(VAR, INITIAL, WALL, TEXT) int VAR = INITIAL;
#define LANG_FLAG(VAR, INITIAL) int VAR = INITIAL;
#include "compiler/c/c_options.def"

// The -f options that set one flag, names without "-f".
const option_row c_f_options[] = {
#define LANG_F_OPTION(VAR, INITIAL, TEXT, VALUE) {TEXT, &VAR, VALUE},
#define LANG_F_ONE_FORM(VAR, INITIAL, TEXT, VALUE) without_no_form({TEXT, &VAR, VALUE}),
#define LANG_F_SHARED(TEXT, VAR, VALUE) {TEXT, &VAR, VALUE},
#include "compiler/c/c_options.def"
};

// The -W options, names without "-W"; the rows without a variable are the
// preprocessor's warnings, taken and ignored.
const option_row c_W_options[] = {
#define LANG_W_OPTION(VAR, INITIAL, WALL, TEXT) {TEXT, &VAR, 1, true, WALL},
#define LANG_W_SHARED(TEXT, VAR, WALL) {TEXT, &VAR, 1, true, WALL},
#define LANG_W_IGNORED(TEXT) {TEXT, nullptr, 1},
#include "compiler/c/c_options.def"
};

const int c_f_options_count = std::size(c_f_options);
const int c_W_options_count = std::size(c_W_options);

namespace {

bool is(const char *p, const char *name) { return !std::strcmp(p, name); }

bool starts_with(const char *p, const char *prefix) {
  return !std::strncmp(p, prefix, std::strlen(prefix));
}

// The three flags move together in both directions, so "-traditional -fno-traditional" leaves all
// three at 0.
void set_traditional(int on) {
  flag_traditional = on;
  flag_writable_strings = on;
  dollars_in_ident = on;
}

// The second flag becomes 1 for either choice: -funsigned-bitfields leaves 0 and 1, which differs
// from no option at all.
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

// Exact names are tested before the prefixes, because "-Wall" also starts with "-W" and would
// otherwise reach the table search as "all". An option that matches no branch returns 0.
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
