// The option tables of the command line: the front end's option prefixes,
// the -f and -W tables, -m target switches, and the listing of enabled
// options that -version prints.
#pragma once

namespace compiler {

// One row of an option table, the shape of the core's -f and -W tables and
// of the front ends' own: the option NAME (without the table's "-f" or "-W")
// stores VALUE in *VARIABLE; where the row has a "no-" form, "no-" NAME
// stores the negation of VALUE (1 for 0, 0 for any other value). A row
// without a variable takes its names without effect. WALL marks the
// warnings that -Wall turns on.
struct option_row {
  const char *name;
  int *variable;
  int value;
  bool no_form = true;
  bool wall = false;
};

// A row that -Wall sets, and a row without a "no-" form.
constexpr option_row in_wall_group(option_row row) {
  row.wall = true;
  return row;
}
constexpr option_row without_no_form(option_row row) {
  row.no_form = false;
  return row;
}

// The prefixes of the options that go to the front end. Both compilers
// carry the same list, so an option of either front end reaches the other
// one too (which takes it without effect); a row added to a front end's
// table needs its texts here.
extern const char *const lang_options[];

// The core's -f and -W tables.
extern const option_row f_options[];
extern const int f_options_count;
extern const option_row W_options[];
extern const int W_options_count;

// True when ARG begins with an entry of lang_options.
bool lang_option_p(const char *arg);
// Looks TEXT up in a table, the rows in order, each also in its "no-" form;
// the first row that takes it stores its value. True when a row took it.
bool decode_flag_option(const char *text, const option_row *table, int count);
// Stores SETTING in the variable of every -Wall row of a table.
void set_wall_group(const option_row *table, int count, int setting);
// -Wall and -W make warn_uninitialized 2 for the setting 1 and 0 for the
// setting 0, unless an explicit -Wuninitialized left it at 1.
void imply_warn_uninitialized(int setting);
// Applies one -m option given without "-m".
void set_target_switch(const char *name);
// The listing of enabled options on standard error.
void print_switch_values();
void print_single_switch(const char *type, const char *name);

extern int line_position;

}  // namespace compiler
