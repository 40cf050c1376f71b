// What the linker-script scanner and grammar call: the scanner's state and
// routines, and the constructors of statements, expressions, memory regions,
// program headers and MRI-style records that the grammar's actions use.
#pragma once

#include <cstdio>

#include "linker/script_value.h"

namespace linker {

// Scanner start states.
enum lex_state {
  LEX_SCRIPT_START,
  LEX_EXPRESSION,
  LEX_SCRIPT_FILE,
  LEX_DEFSYM,
  LEX_MRI,
};

// What the next parse reads first: 1 an ordinary script, 2 an MRI-style
// script, 3 a --defsym text, 0 nothing pending.
extern int script_input_kind;
// Line and name of the current script input, for %S.
extern unsigned script_line_number;
extern const char *script_file_name;
// Set while a command-line input file that is no object is read as a script.
extern bool reading_input_as_script;
// The text of the --defsym option being parsed, or null.
extern const char *defsym_text;

int script_scan();
// Makes the script scanner read stream (named name in messages), or text,
// before what it was reading, which resumes at their end; nesting too deep
// is a fatal error.
void push_script_file(FILE *stream, const char *name);
void push_script_text(const char *text);
void scanner_push_mri();
void scanner_push_defsym();
void scanner_push_expression();
void scanner_push_script();
void scanner_push_initial();
void scanner_pop_mode();
void scanner_reset();

// The parser and its error routine.
int script_parse();
void script_parse_error(const char *text);
extern int script_parse_debug;
void mri_context_push(const char *name);
void mri_context_pop();

// The message formatter.
void error_message(const char *format, ...);

// Evaluation phases.
enum { PHASE_PARSE = 0, PHASE_ALLOCATING = 1, PHASE_FINAL = 2 };

// Expression constructors and constant evaluation: each constructor makes
// a node (an integer, an operator op of its operands, a name, an assignment
// or PROVIDE of target); expr_int_value evaluates tree as an absolute
// constant in phase (default_value for null), a fatal error naming purpose
// when it is not one; expr_fill_value does so for a fill value.
expr_node *expr_new_int(unsigned value);
expr_node *expr_new_binary(int op, expr_node *left, expr_node *right);
expr_node *expr_new_ternary(int op, expr_node *condition, expr_node *if_true, expr_node *if_false);
expr_node *expr_new_unary(int op, expr_node *child);
expr_node *expr_new_name(int op, const char *name);
expr_node *expr_new_assign(int op, const char *target, expr_node *source);
expr_node *expr_new_provide(const char *target, expr_node *source);
unsigned expr_int_value(expr_node *tree, unsigned default_value, const char *purpose, int phase);
unsigned expr_fill_value(expr_node *tree, unsigned default_value, const char *purpose, int phase);

// Input-file kinds named by scripts (the values of the input kind field).
enum input_kind {
  INPUT_LIBRARY = 0,
  INPUT_SEARCH_FILE = 4,
};
// Statement kinds without fields (the values of the statement kind field).
enum bare_statement_kind {
  STATEMENT_CREATE_OBJECT_SYMBOLS = 6,
  STATEMENT_CONSTRUCTORS = 15,
};

// Statements and settings the script and the command line make: an input
// file of kind (target null: the current one), a name to enter as undefined,
// the output name and format (a script's yields to the command line's; big
// and little are the formats for -EB and -EL), a TARGET statement, the entry
// symbol (a script's yields to -e).
void add_input_file(const char *name, input_kind kind, const char *target);
void add_forced_undefined(const char *name);
void set_output_name(const char *name, bool from_script);
void set_output_format(const char *name, const char *big, const char *little, bool from_script);
void set_output_architecture(const char *name);
void add_target_statement(const char *name);
void set_entry_symbol(const char *name, bool from_command_line);
void add_fill_statement(unsigned value);
// A BYTE, SHORT, LONG or QUAD statement (kind) of expression, an assignment
// statement, in the current statement list.
void add_data_statement(int kind, expr_node *expression);
void add_assignment_statement(expr_node *expression);
void add_bare_statement(bare_statement_kind kind);
void set_startup_file(const char *name);
// Opens a group of input files: the statements made until end_group go into
// it; end_group goes back to the top statement list.
void begin_group();
void end_group();
void add_map_letters(const char *letters);
void set_float_mode(bool flag);
// Appends name to the library search directories; open_script_file opens a
// script (searched for there too) and reads it next, a fatal error when it
// cannot be opened.
void add_search_dir(const char *name, bool from_command_line);
void open_script_file(const char *name);
// The settings the script grammar sets (linker/link/settings.def).
#define SCRIPT_SETTING(TYPE, NAME, INITIAL) extern TYPE NAME;
#include "linker/link/settings.def"

// Output sections, memory regions and program headers.
struct memory_region {
  memory_region *next;
  const char *name;
  unsigned origin;
  unsigned length;
  unsigned current;
  unsigned old_length;
};
// Opens the output section name (its address, type, fill block, alignments
// and load address from the script) whose selectors follow, and closes it
// with its fill and memory region ("*default*" when the script names none).
void begin_output_section(const char *name, expr_node *address, int section_type, unsigned block_size,
                          expr_node *alignment, expr_node *subsection_alignment, expr_node *load_address);
void end_output_section(unsigned fill, const char *region_name);
// A selector of input sections (section_name, or any; in file_name, or any
// file) in the current output section.
void add_section_selector(const char *section_name, const char *file_name);
// The memory region of name, made unbounded when new.
memory_region *find_or_make_region(const char *name);
void parse_region_attributes(const char *letters);
void add_phdr(const char *name, expr_node *type, bool file_header, bool program_headers,
              expr_node *load_address, expr_node *flags);
void add_section_phdr(const char *name);
// A program-header type: the names PT_NULL to PT_PHDR become 0 to 6.
expr_node *phdr_type_value(expr_node *type);
phdr_qualifiers phdr_qualifiers_none();
// Applies the qualifier NAME (with VALUE or none) to REST; a bad qualifier
// is the PHDRS syntax error.
phdr_qualifiers phdr_qualifier(const char *name, expr_node *value, phdr_qualifiers rest);

// The emulation's hooks for HLL and SYSLIB.
void emulation_hook_hll(const char *name);
void emulation_hook_syslib(const char *name);

// MRI-style commands.
void mri_public(const char *name, expr_node *expression);
void mri_set_format(const char *word);
void mri_sect(const char *name, expr_node *address);
void mri_align(const char *name, expr_node *expression);
void mri_alignmod(const char *name, expr_node *expression);
void mri_only_load(const char *name);
void mri_load(const char *name);
void mri_name(const char *name);
void mri_alias(const char *name, const char *other, int number);
void mri_base(expr_node *expression);
void mri_truncate(unsigned number);
void mri_order(const char *name);
void mri_build_statements();

}  // namespace linker
