// The C++ options of tarvek: the -f table, the -W names and the few
// options with a meaning of their own (-traditional, -ansi, -+e).
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/options.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"

namespace compiler {

const char *const language_string = "Orv C++";

const int dollars_in_ident_default = 1;
const int warn_implicit_default = 1;

#define LANG_F_OPTION(VAR, INITIAL, TEXT, VALUE) int VAR = INITIAL;
#define LANG_W_OPTION(VAR, INITIAL, WALL, TEXT) int VAR = INITIAL;
#define LANG_FLAG(VAR, INITIAL) int VAR = INITIAL;
#include "compiler/cxx/options.def"

// In the order the search takes them: the first entry whose name (or "no-"
// and its name) matches decides.
const option_row lang_f_options[] = {
#define LANG_F_OPTION(VAR, INITIAL, TEXT, VALUE) {TEXT, &VAR, VALUE},
#define LANG_F_SHARED(TEXT, VAR, VALUE) {TEXT, &VAR, VALUE},
#include "compiler/cxx/options.def"
};

// The -W names: NAME sets the variable to 1 and "no-" NAME to 0. The rows
// without a variable are the preprocessor's warnings, taken and ignored;
// "all" is decoded before the table is searched.
const option_row lang_W_options[] = {
#define LANG_W_OPTION(VAR, INITIAL, WALL, TEXT) {TEXT, &VAR, 1, true, WALL},
#define LANG_W_SHARED(TEXT, VAR, WALL) {TEXT, &VAR, 1, true, WALL},
#define LANG_W_IGNORED(TEXT) {TEXT, nullptr, 1},
#include "compiler/cxx/options.def"
};

const int lang_f_options_count = std::size(lang_f_options);
const int lang_W_options_count = std::size(lang_W_options);

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// -+eN: the virtual-table emission mode.
void decode_plus_e(const char *arg) {
  const int old_write_virtuals = write_virtuals;
  switch (arg[3]) {
    case '1': write_virtuals = 1; break;
    case '0': write_virtuals = -1; break;
    case '2': write_virtuals = 2; break;
    default: error("invalid +e option"); break;
  }
  if (old_write_virtuals != 0 && write_virtuals != old_write_virtuals)
    error("conflicting +e options given");
}

// The value of a -fcadillac option: the number after "cadillac" and one
// separator. A bare -fcadillac has no such text; it is read as 1 instead of
// reading past the end of the argument.
int cadillac_value(const char *after_word) {
  if (*after_word == '\0') return 1;
  return std::atoi(after_word + 1);
}

// Applies the language option -fNAME (NAME without the -f): the options with
// more than one effect (save-memoized, cadillac, gc, which also turns on
// RTTI, alt-external-templates, repo, which turns off implicit templates)
// here, the obsolete ansi-overloading with a warning, and the plain on/off
// flags from lang_f_options.  Returns whether NAME was one of them.
bool decode_f_option(const char *name) {
  std::string_view p = name;
  if (p == "save-memoized") {
    flag_memoize_lookups = flag_save_memoized_contexts = 1;
    return true;
  }
  if (p == "no-save-memoized") {
    flag_memoize_lookups = flag_save_memoized_contexts = 0;
    return true;
  }
  if (starts_with(p, "cadillac")) {
    flag_cadillac = cadillac_value(name + std::strlen("cadillac"));
    return true;
  }
  if (starts_with(p, "no-cadillac")) {
    flag_cadillac = 0;
    return true;
  }
  if (p == "gc") {
    flag_gc = flag_rtti = 1;
    return true;
  }
  if (p == "no-gc") {
    flag_gc = flag_rtti = 0;
    return true;
  }
  if (p == "alt-external-templates") {
    flag_external_templates = flag_alt_external_templates = 1;
    return true;
  }
  if (p == "no-alt-external-templates") {
    flag_alt_external_templates = 0;
    return true;
  }
  if (p == "ansi-overloading") {
    warning("-fansi-overloading is no longer meaningful");
    return true;
  }
  if (p == "repo") {
    flag_use_repository = 1;
    flag_implicit_templates = 0;
    return true;
  }
  return decode_flag_option(name, lang_f_options, lang_f_options_count);
}

// -Wall (setting 1) and its "no-" form (0): the -Wall rows of this table and
// of the core's -W table, and the flags -Wall sets that have no -W name here.
void set_all_warnings(int setting) {
  extra_warnings = setting;
  warn_template_debugging = setting;
  set_wall_group(lang_W_options, lang_W_options_count, setting);
  set_wall_group(W_options, W_options_count, setting);
  imply_warn_uninitialized(setting);
}

bool decode_w_option(const char *name) {
  if (!std::strcmp(name, "all") || !std::strcmp(name, "no-all")) {
    set_all_warnings(name[0] != 'n');
    return true;
  }
  return decode_flag_option(name, lang_W_options, lang_W_options_count);
}

}  // namespace

int lang_decode_option(const char *arg) {
  std::string_view p = arg;
  if (p == "-ftraditional" || p == "-traditional") {
    flag_traditional = dollars_in_ident = flag_writable_strings = flag_this_is_variable = 1;
    flag_new_for_scope = 0;
    return 1;
  }
  if (starts_with(p, "-+e")) {
    decode_plus_e(arg);
    return 1;
  }
  if (starts_with(p, "-f")) return decode_f_option(arg + 2);
  if (starts_with(p, "-W")) return decode_w_option(arg + 2);
  if (p == "-ansi") {
    dollars_in_ident = 0;
    flag_no_nonansi_builtin = flag_ansi = flag_no_orv_keywords = flag_operator_names = 1;
    return 1;
  }
  return 0;
}

}  // namespace compiler
