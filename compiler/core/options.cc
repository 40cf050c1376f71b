// The option tables, their lookup, -m switches and the listing of enabled
// options. tarvek and morvin carry the same tables.
#include "compiler/core/options.h"

#include <cstdio>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/target/i386.h"

namespace compiler {

// Matches command-line text against tables and writes the results into global variables.
// lang_option_p tests by prefix whether an option is meant for the front end, decode_flag_option
// looks for an exact name in a table, and set_target_switch changes bits of target_flags or stores
// the tail of a string. print_switch_values reads the tables and variables back to list what is
// enabled, sharing the output column in line_position with print_single_switch, which wraps the
// lines.
int line_position;

// Prefixes of the options that go to the front end's lang_decode_option:
// C, Objective-C and C++ options, in that order.
const char *const lang_options[] = {
    // C
    "-ansi", "-fallow-single-precision", "-fsigned-bitfields", "-funsigned-bitfields",
    "-fno-signed-bitfields", "-fno-unsigned-bitfields", "-fsigned-char", "-funsigned-char",
    "-fno-signed-char", "-fno-unsigned-char", "-ftraditional", "-traditional",
    "-fnotraditional", "-fno-traditional", "-fasm", "-fno-asm", "-fbuiltin", "-fno-builtin",
    "-fcond-mismatch", "-fno-cond-mismatch", "-fdollars-in-identifiers",
    "-fno-dollars-in-identifiers", "-fident", "-fno-ident", "-fshort-double",
    "-fno-short-double", "-fshort-enums", "-fno-short-enums", "-Wall", "-Wbad-function-cast",
    "-Wno-bad-function-cast", "-Wcast-qual", "-Wno-cast-qual", "-Wchar-subscripts",
    "-Wno-char-subscripts", "-Wcomment", "-Wno-comment", "-Wcomments", "-Wno-comments",
    "-Wconversion", "-Wno-conversion", "-Wformat", "-Wno-format", "-Wimport", "-Wno-import",
    "-Wimplicit", "-Wno-implicit", "-Wmissing-braces", "-Wno-missing-braces",
    "-Wmissing-declarations", "-Wno-missing-declarations", "-Wmissing-prototypes",
    "-Wno-missing-prototypes", "-Wnested-externs", "-Wno-nested-externs", "-Wparentheses",
    "-Wno-parentheses", "-Wpointer-arith", "-Wno-pointer-arith", "-Wredundant-decls",
    "-Wno-redundant-decls", "-Wstrict-prototypes", "-Wno-strict-prototypes", "-Wtraditional",
    "-Wno-traditional", "-Wtrigraphs", "-Wno-trigraphs", "-Wwrite-strings",
    "-Wno-write-strings",
    // Objective-C
    "-lang-objc", "-gen-decls", "-forv-runtime", "-fno-orv-runtime", "-fnext-runtime",
    "-fno-next-runtime", "-Wselector", "-Wno-selector", "-Wprotocol", "-Wno-protocol",
    // C++
    "-+e0", "-+e1", "-+e2", "-faccess-control", "-fno-access-control", "-fall-virtual",
    "-fno-all-virtual", "-falt-external-templates", "-fno-alt-external-templates",
    "-fansi-overloading", "-fno-ansi-overloading", "-fcadillac", "-fno-cadillac",
    "-fcheck-new", "-fno-check-new", "-fconserve-space", "-fno-conserve-space",
    "-fdefault-inline", "-fno-default-inline", "-frtti", "-fno-rtti", "-felide-constructors",
    "-fno-elide-constructors", "-fenum-int-equiv", "-fno-enum-int-equiv",
    "-fexternal-templates", "-fno-external-templates", "-ffor-scope", "-fno-for-scope", "-fgc",
    "-fno-gc", "-forv-keywords", "-fno-orv-keywords", "-fhandle-exceptions",
    "-fno-handle-exceptions", "-fhandle-signatures", "-fno-handle-signatures",
    "-fhuge-objects", "-fno-huge-objects", "-fimplement-inlines", "-fno-implement-inlines",
    "-fimplicit-templates", "-fno-implicit-templates", "-flabels-ok", "-fno-labels-ok",
    "-fmemoize-lookups", "-fno-memoize-lookups", "-fnonnull-objects", "-fno-nonnull-objects",
    "-foperator-names", "-fno-operator-names", "-frepo", "-fno-repo", "-fsave-memoized",
    "-fno-save-memoized", "-fshort-temps", "-fno-short-temps", "-fstats", "-fno-stats",
    "-fstrict-prototype", "-fno-strict-prototype", "-fthis-is-variable",
    "-fno-this-is-variable", "-fvtable-thunks", "-fno-vtable-thunks", "-fxref", "-fno-xref",
    "-Wreturn-type", "-Wno-return-type", "-Woverloaded-virtual", "-Wno-overloaded-virtual",
    "-Wtemplate-debugging", "-Wno-template-debugging", "-Wctor-dtor-privacy",
    "-Wno-ctor-dtor-privacy", "-Wnon-virtual-dtor", "-Wno-non-virtual-dtor",
    "-Wextern-inline", "-Wno-extern-inline", "-Wreorder", "-Wno-reorder", "-Wsynth",
    "-Wno-synth",
    nullptr,
};

// The macros turn each entry of flags.def into a row, dropping the initial value and optimization
// level. The rows keep the defaults of option_row: a "no-" form, and no place in the -Wall group.
const option_row f_options[] = {
#define F_OPTION(VAR, INITIAL, O_LEVEL, TEXT, VALUE) {TEXT, &VAR, VALUE},
#define F_OPTION_ALSO(TEXT, VAR, VALUE) {TEXT, &VAR, VALUE},
#include "compiler/core/flags.def"
};
const int f_options_count = sizeof f_options / sizeof f_options[0];

// Each warning row stores 1 and has a "no-" form; the WALL column decides whether set_wall_group
// touches it.
const option_row W_options[] = {
#define W_OPTION(VAR, WALL, TEXT) {TEXT, &VAR, 1, true, WALL},
#include "compiler/core/warn_flags.def"
};
const int W_options_count = sizeof W_options / sizeof W_options[0];

bool lang_option_p(const char *arg) {
  // The comparison length is that of the table entry, so longer arguments match too: "-Wformat"
  // also takes "-Wformat-x", while "-Wform" is too short to match it.
  for (const char *const *p = lang_options; *p; p++)
    if (!std::strncmp(*p, arg, std::strlen(*p))) return true;
  return false;
}

bool decode_flag_option(const char *text, const option_row *table, int count) {
  for (int i = 0; i < count; i++) {
    // The exact name is tried before the "no-" form. For a row named "x" with value 1, "x" stores
    // 1 and "no-x" stores 0; with value 0 the two results swap.
    const option_row &row = table[i];
    int value;
    if (!std::strcmp(text, row.name))
      value = row.value;
    else if (row.no_form && !std::strncmp(text, "no-", 3) && !std::strcmp(text + 3, row.name))
      value = !row.value;
    else
      continue;
    // A row without a variable still counts as a match, so the caller sees the option as
    // recognized.
    if (row.variable) *row.variable = value;
    return true;
  }
  return false;
}

// Stores the setting itself, not the row's value, and passes over rows that have no variable.
void set_wall_group(const option_row *table, int count, int setting) {
  for (int i = 0; i < count; i++)
    if (table[i].wall && table[i].variable) *table[i].variable = setting;
}

// The value 2 marks a warning that was merely implied, so a later setting of 0 can withdraw it,
// whereas 1 stays whatever the setting.
void imply_warn_uninitialized(int setting) {
  if (warn_uninitialized != 1) warn_uninitialized = setting ? 2 : 0;
}

void set_target_switch(const char *name) {
  bool valid = false;
  // There is no break, so a name that appears in several rows applies them all in table order.
  for (const target_switch &s : target_switches) {
    if (std::strcmp(name, s.name)) continue;
    // A negative value means clearing bits: with -4 the mask is ~4, which turns flags of 7 into 3.
    // A value of 0 is accepted and changes nothing.
    if (s.value < 0)
      target_flags &= ~-s.value;
    else
      target_flags |= s.value;
    valid = true;
  }
  if (!valid) {
    // Prefixes are tried only when no switch had the exact name. The variable receives a pointer
    // into the caller's string, not a copy, so that string must outlive its use. With a prefix
    // "abc=", the text "abc=5" leaves the variable pointing at "5".
    for (const target_option &o : target_options) {
      size_t len = std::strlen(o.prefix);
      if (!std::strncmp(o.prefix, name, len)) {
        *o.variable = name + len;
        valid = true;
      }
    }
  }
  if (!valid) error("Invalid option `%s'", name);
}

void print_single_switch(const char *type, const char *name) {
  std::fprintf(stderr, " %s%s", type, name);
  // Counts the leading space as well: "-f" with "inline" adds 1 + 2 + 6 = 9 columns.
  line_position += 1 + static_cast<int>(std::strlen(type) + std::strlen(name));
  // Checked after printing, so a line may run past column 65 before it is broken. The tab that
  // starts the next line accounts for the 8.
  if (line_position > 65) {
    std::fprintf(stderr, "\n\t");
    line_position = 8;
  }
}

void print_switch_values() {
  std::fprintf(stderr, "enabled:");
  // The heading "enabled:" is 8 characters wide.
  line_position = 8;
  // A row is listed when its variable equals the row's value, so one with value 0 appears while
  // its variable is 0.
  for (int i = 0; i < f_options_count; i++)
    if (*f_options[i].variable == f_options[i].value)
      print_single_switch("-f", f_options[i].name);
  // These rows hold the value 1, so a warning variable set to 2 is not listed.
  for (int i = 0; i < W_options_count; i++)
    if (*W_options[i].variable == W_options[i].value)
      print_single_switch("-W", W_options[i].name);
  // Nameless rows and those that clear bits are skipped. All bits of a value must be set: a value
  // of 6 is not listed when the flags hold only 2.
  for (const target_switch &s : target_switches)
    if (s.name[0] && s.value > 0 && (target_flags & s.value) == s.value)
      print_single_switch("-m", s.name);
  std::fprintf(stderr, "\n");
}

}  // namespace compiler
