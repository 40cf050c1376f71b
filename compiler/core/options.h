// The option tables of the command line: the front end's option prefixes,
// the -f and -W tables, -m target switches, and the listing of enabled
// options that -version prints.
#pragma once

namespace compiler {

// One record of the -f and -W tables.
struct flag_option {
  const char *string;  // name without "-f" or "-W"
  int *variable;
  int on_value;
};

extern const char *const lang_options[];
extern const flag_option f_options[];
extern const int f_options_count;
extern const flag_option W_options[];
extern const int W_options_count;

// Looks the text after "-f" or "-W" up in a table, also in its "no-" form;
// true when an entry took it.
bool decode_flag_option(const char *text, const flag_option *table, int count);
// Applies one -m option given without "-m".
void set_target_switch(const char *name);
// The listing of enabled options on standard error.
void print_switch_values();
void print_single_switch(const char *type, const char *name);

extern int line_position;

}  // namespace compiler
