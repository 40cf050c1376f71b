// bromwick, the assembler macro preprocessor: shared settings, tables,
// input levels and the routines the keyword handlers call one another by.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "assembler/macro/macro.h"
#include "assembler/macro/strbuf.h"

namespace macropre {

using assembler::strbuf;

// Keyword numbers, in the order of the keyword tables; the tables add
// the substitution and label bits to them.
enum {
  K_EQU = 1, K_ASSIGN, K_REG, K_ORG, K_RADIX, K_DATA, K_DATAB, K_SDATA, K_SDATAB, K_SDATAC,
  K_SDATAZ, K_RES, K_SRES, K_SRESC, K_SRESZ, K_EXPORT, K_GLOBAL, K_PRINT = 19, K_FORM,
  K_HEADING, K_PAGE, K_END = 25, K_INCLUDE, K_PROGRAM, K_ASSIGNA, K_ASSIGNC, K_AIF, K_AELSE,
  K_AENDI, K_AREPEAT, K_AENDR, K_AWHILE, K_AENDW, K_EXITM, K_MACRO, K_ENDM, K_ALIGN, K_ALTERNATE,
  K_DB, K_DW, K_DL, K_LOCAL, K_IFEQ, K_IFNE, K_IFLT, K_IFLE, K_IFGE, K_IFGT, K_IFC, K_IFNC,
  K_IRP, K_IRPC,
};

// Settings from the command line.
extern int pp_alternate;
extern int pp_mri;
extern int pp_comment_char;
extern int pp_copy_source;
extern int pp_print_lines;
extern int pp_debug;
extern int pp_unreasonable;
extern FILE *pp_output;
extern std::vector<std::string> pp_include_dirs;
extern const char *pp_program_name;

// Message counters.
extern int pp_fatals;
extern int pp_errors;
// The error count when the current statement was started.
extern int pp_errors_before_statement;
extern int pp_warnings;

// Character classes.
enum {
  PP_NAME_START = 1,
  PP_NAME_CHAR = 2,
  PP_SEPARATOR = 4,
  PP_WHITE = 8,
  PP_COMMENT = 16,
  PP_RADIX = 32,
};
extern unsigned char pp_char_class[256];
void pp_build_char_classes();

inline int pp_class(int c) { return pp_char_class[static_cast<unsigned char>(c)]; }
// The byte at I, or 0 past the end.
inline int pp_at(const strbuf *sb, int i) {
  return i < sb->length ? static_cast<unsigned char>(sb->data[i]) : 0;
}
inline bool pp_is_blank(int c) { return c == ' ' || c == '\t'; }
int pp_skip_white(int i, const strbuf *sb);
// WORD stands at I, without regard to case.
bool pp_word_at(const strbuf *sb, int i, const char *word);
// Behind the blanks, at the end of the text or at the comment character.
bool pp_operand_end(int i, const strbuf *sb);

// Messages: every open input level's location, then the text.
void pp_error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void pp_warning(const char *format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void pp_fatal(const char *format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void pp_exit();
// Notes INPUT, a file just opened as OPENED to be read, as an input of the
// run, and ends the run with a fatal error when it is the named output; the
// file is left as it was.
void pp_refuse_output_over_input(const char *input, FILE *opened);
void pp_write(const char *format, ...) __attribute__((format(printf, 1, 2)));
void pp_write_bytes(const char *p, int n);

// Name tables.
struct pp_entry {
  strbuf key;
  int value_kind;  // 0 integer (or no value yet), 1 text
  union {
    strbuf text;
    int number;
  } value;
  pp_entry *next;
};

struct pp_table {
  pp_entry **buckets;
  int bucket_count;
};

extern pp_table pp_keywords;
extern pp_table pp_labels;
extern pp_table pp_variables;
extern strbuf pp_label;

void pp_table_init(int count, pp_table *table);
unsigned pp_hash(const char *key, int length);
pp_entry *pp_table_get_or_add(pp_table *table, const char *key, int length);
pp_entry *pp_table_find(pp_table *table, const char *key, int length);
void pp_table_set_text(pp_table *table, const char *key, int length, const strbuf *text,
                       int may_redefine);
void pp_table_set_int(pp_table *table, const char *key, int length, int n);
// A variable's value replaced: a text value held before is released.
void pp_variable_set_int(const char *key, int length, int n);
void pp_variable_set_text(const char *key, int length, const strbuf *text);

void pp_enter_keywords();
void pp_process_file();
int pp_dispatch_keyword(int i, strbuf *line, strbuf *scratch);
void pp_substitute(int i, strbuf *in, strbuf *out);
// Substitution then radix conversion of the text from I into OUT (cleared).
void pp_substitute_and_convert(int i, strbuf *in, strbuf *out);

// Expressions.
struct pp_expr {
  int value;
  const char *plus_symbol;
  int plus_length;
  const char *minus_symbol;
  int minus_length;
};
extern int pp_radix;

int pp_parse_expr(int i, strbuf *in, pp_expr *e);
int pp_eval_absolute(const char *message, int i, strbuf *in, int *value);
void pp_expr_text(const pp_expr *e, strbuf *out);
int pp_read_number(int i, strbuf *in, int base, int *value);
void pp_convert_radix(int i, strbuf *in, strbuf *out);
int pp_scan_string(int i, strbuf *in, strbuf *out);
int pp_scan_argument(int i, strbuf *in, strbuf *out, int expand, int to_end);
// The string functions; I is at the '.'; the result is appended to OUT.
int pp_string_function(int i, strbuf *in, strbuf *out);
void pp_do_radix(int i, strbuf *in);

// Variables, conditionals and repetition.
int pp_cond_on();
void pp_do_assigna(int i, strbuf *in);
void pp_do_assignc(int i, strbuf *in);
void pp_do_aif(int i, strbuf *in);
void pp_do_aelse();
void pp_do_aendi();
void pp_do_mri_if(int keyword, int i, strbuf *in);
void pp_do_ifc(int negate, int i, strbuf *in);
void pp_do_arepeat(int i, strbuf *in);
void pp_do_aendr();
void pp_do_awhile(int i, strbuf *in, const strbuf *raw_line);
void pp_do_aendw();
void pp_do_exitm();

// Data, space and listing keywords.
void pp_do_data(int size, int i, strbuf *in);
void pp_do_datab(int i, strbuf *in);
void pp_do_align(int i, strbuf *in);
void pp_do_res(int extra, int i, strbuf *in);
void pp_do_sdata(int counted, int zero, int i, strbuf *in);
void pp_do_sdatab(int i, strbuf *in);
void pp_do_global(int i, strbuf *in);
void pp_do_print(int i, strbuf *in);
void pp_do_form(int i, strbuf *in);
void pp_do_heading(int i, strbuf *in);
int pp_size_suffix(int i, strbuf *in, int *size);

// Input levels.
struct pp_input {
  strbuf pending_text;
  int pending_pos;
  FILE *input_stream;
  strbuf name;
  int line;
  int level_kind;  // 0 file, 1 repetition, 2 while loop, 3 macro expansion
  int number;
  // The number of the line now being handled, for messages: `line` has
  // already counted that line's end when it is processed.
  int statement_line;
  // How many files the include chain up to this level holds, counting the
  // finished levels that a later level replaced.
  int file_depth;
};
enum { PP_MAX_LEVELS = 30 };
extern pp_input pp_input_stack[PP_MAX_LEVELS];
extern int pp_input_top;
extern int pp_expansions;

void pp_input_init();
int pp_get_char();
void pp_unget_char(int c);
int pp_open_file(const char *name);
void pp_push_text(const char *name, const strbuf *text, int kind, int number);
void pp_pop();
int pp_count_expansion();
// Whether text of a macro call, a repetition or a while pass is being read.
bool pp_in_expansion();
int pp_get_line(strbuf *sb);

void pp_do_include(int i, strbuf *in);
void pp_do_macro(int i, strbuf *in);
int pp_try_macro_call(int i, strbuf *line);
void pp_do_irp(int irpc, int i, strbuf *in);

}  // namespace macropre
