// The C++ options of tarvek: the -f table, the -W names and the few
// options with a meaning of their own (-traditional, -ansi, -+e).
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex.h"

namespace compiler {

const char *const language_string = "Orv C++";

int flag_traditional;
int flag_ansi;
int flag_signed_bitfields = 1;
int flag_short_enums;
int flag_short_double;
int flag_cond_mismatch;
int flag_no_asm;
int flag_no_builtin;
int flag_no_ident;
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
int dollars_in_ident = 1;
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
int flag_no_nonansi_builtin;
int flag_no_orv_keywords;
int flag_operator_names;
int flag_check_new;
int flag_use_repository;
int flag_new_for_scope = 1;
int flag_cadillac;
int write_virtuals;

int warn_implicit = 1;
int warn_return_type;
int warn_ctor_dtor_privacy = 1;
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
int warn_nonvdtor;
int warn_extern_inline;
int warn_reorder;
int warn_synth;
int warn_overloaded_virtual;
int warn_template_debugging;

namespace {

struct lang_flag_entry {
  const char *name;
  int *variable;
  int on_value;
};

// In the order the search takes them: the first entry whose name (or "no-"
// and its name) matches decides.
const lang_flag_entry lang_f_options[] = {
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

struct warning_entry {
  const char *name;
  int *variable;  // null: accepted and ignored
};

const warning_entry lang_w_options[] = {
    {"implicit", &warn_implicit},
    {"return-type", &warn_return_type},
    {"ctor-dtor-privacy", &warn_ctor_dtor_privacy},
    {"write-strings", &warn_write_strings},
    {"cast-qual", &warn_cast_qual},
    {"traditional", &warn_traditional},
    {"char-subscripts", &warn_char_subscripts},
    {"pointer-arith", &warn_pointer_arith},
    {"strict-prototypes", &warn_strict_prototypes},
    {"missing-prototypes", &warn_missing_prototypes},
    {"redundant-decls", &warn_redundant_decls},
    {"missing-braces", &warn_missing_braces},
    {"format", &warn_format},
    {"conversion", &warn_conversion},
    {"parentheses", &warn_parentheses},
    {"non-virtual-dtor", &warn_nonvdtor},
    {"extern-inline", &warn_extern_inline},
    {"reorder", &warn_reorder},
    {"synth", &warn_synth},
    {"comment", nullptr},
    {"comments", nullptr},
    {"trigraphs", nullptr},
    {"import", nullptr},
    {"overloaded-virtual", &warn_overloaded_virtual},
};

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
  for (const lang_flag_entry &e : lang_f_options) {
    if (p == e.name) {
      *e.variable = e.on_value;
      return true;
    }
    if (starts_with(p, "no-") && p.substr(3) == e.name) {
      *e.variable = e.on_value == 0;
      return true;
    }
  }
  return false;
}

void set_all_warnings(int setting) {
  extra_warnings = setting;
  warn_return_type = setting;
  warn_unused = setting;
  warn_implicit = setting;
  warn_ctor_dtor_privacy = setting;
  warn_switch = setting;
  warn_format = setting;
  warn_parentheses = setting;
  warn_missing_braces = setting;
  warn_extern_inline = setting;
  warn_nonvdtor = setting;
  warn_template_debugging = setting;
  warn_reorder = setting;
  // An explicit -Wuninitialized (value 1) stays as given.
  if (warn_uninitialized != 1) warn_uninitialized = setting ? 2 : 0;
}

bool decode_w_option(const char *name) {
  std::string_view p = name;
  int setting = 1;
  if (starts_with(p, "no-")) {
    p = p.substr(3);
    setting = 0;
  }
  if (p == "all") {
    set_all_warnings(setting);
    return true;
  }
  for (const warning_entry &e : lang_w_options)
    if (p == e.name) {
      if (e.variable) *e.variable = setting;
      return true;
    }
  return false;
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
