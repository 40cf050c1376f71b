// The C++ lexer's interface: reading characters from the file or from saved
// text, the tokens and their values, line markers and pragmas with the
// interface/implementation bookkeeping, the keyword table, the saved member
// bodies and their replay, and the look-ahead layer that classifies
// identifiers for the parser.
#pragma once

#include <array>
#include <cstdio>

#include "compiler/c/common/c_common.h"
#include "compiler/c/common/c_flags.h"
#include "compiler/core/coretypes.h"
#include "support/obstack/obstack.h"
#include "compiler/cxx/cxx_tree.h"
#include "cxx_parse.h"

namespace compiler {

// The token numbers, yylval, yychar and the other names of the generated
// parser.
using namespace cxx_syntax;

// ---------------------------------------------------------------------------
// Characters and tokens.

// The input file (standard input or the file named on the command line).
extern FILE *finput;

// A character read by real_yylex and not used yet, or -1.
extern int nextchar;
// Set while a line-marker or directive line is read: its newline reads as
// the end of input.
extern int linemode;
// Set when the end of input was returned as a token.
extern int end_of_file;
// While set, a backslash in a string is an ordinary character.
extern int ignore_escape_flag;

// The next character (0-255) or -1 at the end of the current input.
int getch();
// Pushes one character back in front of the input.
void put_back_char(int c);
// Pushes a saved text in front of the current input; trailing NUL bytes of
// the length are dropped. With an obstack the text goes back to it when it
// has been read.
void feed_input(char *text, int length, obstack_lib::obstack *owner);
int skip_white_space(int c);
int get_last_nonwhite_on_line();
// The lexer proper: one token, its value in yylval and its text in
// token_buffer.
int real_yylex();
int readescape(int *ignore_ptr);
void yyerror(const char *message);
void yyprint(FILE *file, int token, yystype value);
// Reports "%s (compiler error)" with the formatted text.
void compiler_error(const char *format, ...);

// ---------------------------------------------------------------------------
// Line markers, directives, pragmas and the interface state.

// Reads the rest of a #pragma line token by token and hands the tokens to
// the target's pragma handler.
void handle_sysv_pragma();
// Sets interface_only and interface_unknown from what the interface and
// implementation pragmas said about the current input file (or the file of
// the template instance being made).
void extract_interface_info();
int interface_strcmp(const char *name);
int set_typedecl_interface_info(tree prev, tree vars);
int set_vardecl_interface_info(tree prev, tree vars);
tree get_time_identifier(const char *name);
void init_filename_times();
void do_pending_lang_change();

extern int c_header_level;
extern int pending_lang_change;
// The virtual-table emission mode: 2 for "+e2", 3 after the interface and
// implementation pragmas.
extern int write_virtuals;
extern tree pending_vtables;
extern tree current_unit_name;
extern tree current_unit_language;

// ---------------------------------------------------------------------------
// Keywords and start-up.

constexpr int WORDLIST_SIZE = 220;
extern std::array<reserved_word, WORDLIST_SIZE> wordlist;
// The keyword row of the text of length bytes, or null when it is no keyword.
const reserved_word *is_reserved_word(const char *text, int length);
// Forgets the base and member initializer lists before a function body.
void reinit_parse_for_function();

// ---------------------------------------------------------------------------
// Saved member bodies and their replay.

extern pending_inline *pending_inlines;
extern pending_inline *pending_template_expansions;
extern obstack_lib::obstack inline_text_obstack;
extern obstack_lib::obstack synth_obstack;
void init_inline_obstacks();

// The parser's state saved while a text is fed in front of the input.
struct pending_input;
// Saves the parser's look-ahead and the token buffer (save) before a saved
// text is read, and puts them back when it ends (restore, freeing p).
pending_input *save_pending_input();
void restore_pending_input(pending_input *p);
// The saved state of the text that has just ended, or null.
extern pending_input *to_be_restored;
// A token pushed back behind the parser's look-ahead, and its value.
extern int nextyychar;
extern yystype nextyylval;

void reinit_parse_for_method(int yychar_value, tree decl);
// Copies the text of a block, an initializer after '=' or a constructor's
// initializers after ':' or a function try block (pyychar says which) up
// to its end onto obstackp, to be parsed later; a start it does not know or
// a body missing after initializers is reported.
void reinit_parse_for_block(int pyychar, obstack_lib::obstack *obstackp, int is_template);
void store_pending_inline(tree decl, pending_inline *t);
// Feeds the saved bodies of pending_inlines (and the implicit members made
// now) back to the parser, in source order.
void do_pending_inlines();
void process_next_inline(tree t);
void consume_string(obstack_lib::obstack *obstackp, int matching_char);
// Pushes ch back: as a character when rescan is 0 or no token is held,
// else as a token behind the parser's look-ahead.
void yyungetc(int ch, int rescan);
// The declaration of an implicit member of type named after name, by kind:
// 0 destructor, 1 virtual destructor, 2 default constructor, 3 and 4 copy
// constructor from a const or plain reference, 5 and 6 assignment from one.
tree cons_up_default_function(tree type, tree name, int kind);

// ---------------------------------------------------------------------------
// The look-ahead layer.

// The declaration found for the last identifier token.
extern tree lastiddecl;
// The parser's state for the name being looked up.
extern tree got_scope;
extern tree got_object;
extern int looking_for_typename;
extern int looking_for_template;
// Set and cleared by the parser around a declaration governed by an
// `extern "C"' (or other linkage string) written before it.
extern int have_extern_spec;
extern int used_extern_spec;

void init_spew();
// The next token for the parser: a token pushed back first, then the
// look-ahead buffer, identifiers classified as type, template or plain names.
int yylex();
int peekyylex();
void scan_tokens(int n);
void do_aggr();
int identifier_type(tree decl);
tree identifier_typedecl_value(tree node);
void see_typename();
// The declaration an identifier token in an expression names: a member of
// the class being defined, an implicit declaration before '(', else an
// undeclared name reported (error_mark_node).
tree do_identifier(tree token);
// Reports a missing ';' after the definition of type when the next token
// cannot continue the declaration; note_got_semicolon records that the
// class's definition ended with one (for each type of declspecs in the list
// form).
void check_for_missing_semicolon(tree type);
void note_got_semicolon(tree type);
void note_list_got_semicolon(tree declspecs);

}  // namespace compiler
