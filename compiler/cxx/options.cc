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

int flag_ansi;
int flag_labels_ok;
int flag_detailed_statistics;
int flag_this_is_variable;
int flag_strict_prototype = 2;
int flag_all_virtual;
int flag_memoize_lookups;
int flag_save_memoized_contexts;
int flag_elide_constructors;
int flag_handle_exceptions;
int flag_handle_signatures;
int flag_default_inline = 1;
int flag_int_enum_equivalence;
int flag_gc;
int flag_rtti;
int flag_orv_xref;
int flag_assume_nonnull_objects = 1;
int flag_implement_inlines = 1;
int flag_external_templates;
int flag_alt_external_templates;
int flag_implicit_templates = 1;
int flag_huge_objects;
int flag_conserve_space;
int flag_vtable_thunks;
int flag_short_temps;
int flag_access_control = 1;
int flag_no_orv_keywords;
int flag_operator_names;
int flag_check_new;
int flag_use_repository;
int flag_new_for_scope = 1;
int flag_cadillac;
int write_virtuals;

int warn_ctor_dtor_privacy = 1;
int warn_nonvdtor;
int warn_extern_inline;
int warn_reorder;
int warn_synth;
int warn_overloaded_virtual;
int warn_template_debugging;

// In the order the search takes them: the first entry whose name (or "no-"
// and its name) matches decides.
const option_row lang_f_options[] = {
    {"signed-char", &flag_signed_char, 1},
    {"unsigned-char", &flag_signed_char, 0},
    {"signed-bitfields", &flag_signed_bitfields, 1},
    {"unsigned-bitfields", &flag_signed_bitfields, 0},
    {"short-enums", &flag_short_enums, 1},
    {"short-double", &flag_short_double, 1},
    {"cond-mismatch", &flag_cond_mismatch, 1},
    {"asm", &flag_no_asm, 0},
    {"builtin", &flag_no_builtin, 0},
    {"ident", &flag_no_ident, 0},
    {"labels-ok", &flag_labels_ok, 1},
    {"stats", &flag_detailed_statistics, 1},
    {"this-is-variable", &flag_this_is_variable, 1},
    {"strict-prototype", &flag_strict_prototype, 1},
    {"all-virtual", &flag_all_virtual, 1},
    {"memoize-lookups", &flag_memoize_lookups, 1},
    {"elide-constructors", &flag_elide_constructors, 1},
    {"handle-exceptions", &flag_handle_exceptions, 1},
    {"handle-signatures", &flag_handle_signatures, 1},
    {"default-inline", &flag_default_inline, 1},
    {"dollars-in-identifiers", &dollars_in_ident, 1},
    {"enum-int-equiv", &flag_int_enum_equivalence, 1},
    {"gc", &flag_gc, 1},
    {"rtti", &flag_rtti, 1},
    {"xref", &flag_orv_xref, 1},
    {"nonnull-objects", &flag_assume_nonnull_objects, 1},
    {"implement-inlines", &flag_implement_inlines, 1},
    {"external-templates", &flag_external_templates, 1},
    {"implicit-templates", &flag_implicit_templates, 1},
    {"huge-objects", &flag_huge_objects, 1},
    {"conserve-space", &flag_conserve_space, 1},
    {"vtable-thunks", &flag_vtable_thunks, 1},
    {"short-temps", &flag_short_temps, 1},
    {"access-control", &flag_access_control, 1},
    {"nonansi-builtins", &flag_no_nonansi_builtin, 0},
    {"orv-keywords", &flag_no_orv_keywords, 0},
    {"operator-names", &flag_operator_names, 1},
    {"check-new", &flag_check_new, 1},
    {"repo", &flag_use_repository, 1},
    {"for-scope", &flag_new_for_scope, 2},
};
static_assert(sizeof lang_f_options / sizeof lang_f_options[0] == 40);

// The -W names: NAME sets the variable to 1 and "no-" NAME to 0. The rows
// without a variable are the preprocessor's warnings, taken and ignored;
// "all" is decoded before the table is searched.
const option_row lang_W_options[] = {
    in_wall_group({"implicit", &warn_implicit, 1}),
    in_wall_group({"return-type", &warn_return_type, 1}),
    in_wall_group({"ctor-dtor-privacy", &warn_ctor_dtor_privacy, 1}),
    {"write-strings", &warn_write_strings, 1},
    {"cast-qual", &warn_cast_qual, 1},
    {"traditional", &warn_traditional, 1},
    {"char-subscripts", &warn_char_subscripts, 1},
    {"pointer-arith", &warn_pointer_arith, 1},
    {"strict-prototypes", &warn_strict_prototypes, 1},
    {"missing-prototypes", &warn_missing_prototypes, 1},
    {"redundant-decls", &warn_redundant_decls, 1},
    in_wall_group({"missing-braces", &warn_missing_braces, 1}),
    in_wall_group({"format", &warn_format, 1}),
    {"conversion", &warn_conversion, 1},
    in_wall_group({"parentheses", &warn_parentheses, 1}),
    in_wall_group({"non-virtual-dtor", &warn_nonvdtor, 1}),
    in_wall_group({"extern-inline", &warn_extern_inline, 1}),
    in_wall_group({"reorder", &warn_reorder, 1}),
    {"synth", &warn_synth, 1},
    {"comment", nullptr, 1},
    {"comments", nullptr, 1},
    {"trigraphs", nullptr, 1},
    {"import", nullptr, 1},
    {"overloaded-virtual", &warn_overloaded_virtual, 1},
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
