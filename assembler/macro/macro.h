// The macro module shared by the assembler and the assembler macro
// preprocessor: definitions, argument scanning and expansion. It prints
// nothing; failures come back as message texts for the host to report.
#pragma once

#include "assembler/macro/hash.h"
#include "assembler/macro/strbuf.h"

namespace assembler {

struct macro_formal {
  macro_formal *next;
  strbuf name;
  strbuf default_value;
  strbuf bound_value;
  int position;
};

struct macro_def {
  strbuf body;
  int formal_total;
  macro_formal *formal_list;
  hash_table *formal_table;
};

// Appends the next source line, without its line end, to SB; 0 at the end.
using macro_get_line_fn = int (*)(strbuf *sb);
// Evaluates an absolute expression at index I of SB into *VALUE and returns
// the index behind it; reports MESSAGE when it is not absolute.
using macro_eval_fn = int (*)(const char *message, int i, strbuf *sb, int *value);

extern hash_table *macro_table;
extern int macro_any_defined;
extern int macro_alt_syntax;
extern int macro_mri_syntax;
extern int macro_call_count;
extern int macro_local_counter;

// Starts the module: an empty macro table, the syntax (alternate, MRI) and
// the expression evaluator of the host.
void macro_begin(int alternate, int mri, macro_eval_fn eval);
// Appends the lines from get_line to sb up to the end_word (.ENDM, .ENDR)
// that closes the block, counting nested start_words; the closing line is
// left out. 0 at the end of the input before it.
int macro_read_nested_block(const char *start_word, const char *end_word, strbuf *sb,
                            macro_get_line_fn get_line);
int macro_scan_name(int i, strbuf *in, strbuf *out);
int macro_scan_string(int i, strbuf *in, strbuf *out);
int macro_scan_argument(int i, strbuf *in, strbuf *out);
int macro_parse_formals(macro_def *m, int i, strbuf *in);
// Defines the macro whose name (or label) and formals start at index i of in,
// its body read through get_line; null, or the message of what is wrong.
// macro_delete forgets a macro.
const char *macro_define(int i, strbuf *in, strbuf *label, macro_get_line_fn get_line);
void macro_delete(const char *name);

// When line starts with the name of a macro: 1, its expansion in out (a new
// string) and *error the message of a failure or null; 0 otherwise.
int macro_find_and_expand(const char *line, strbuf *out, int comment_byte, const char **error);
const char *macro_expand_call(int i, strbuf *in, macro_def *m, strbuf *out, int comment_byte);
// Expands an IRP (or, with irpc, IRPC) block whose model parameter and
// values start at index i of in, the body read through get_line, into out;
// null, or the message of what is wrong.
const char *macro_expand_irp(int irpc, int i, strbuf *in, strbuf *out, macro_get_line_fn get_line,
                             int comment_byte);
const char *macro_instantiate_body(strbuf *body, strbuf *out, macro_formal *formal_list,
                                   hash_table *formal_table, int comment_byte, int locals_allowed);
int macro_substitute_formal(int i, strbuf *in, strbuf *name, hash_table *formal_table,
                            int end_char, strbuf *out, int copy_if_absent);

}  // namespace assembler
