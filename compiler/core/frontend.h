// What the compiler core calls in the front end it is linked with. The C
// front end (morvin) and the C++ front end (tarvek) define the same names.
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"

namespace compiler {

// The language name printed with the version ("Orv C", "Orv C++").
extern const char *const language_string;
// Nonzero when the front end compiles traditional (pre-standard) C, as
// -traditional asks; the debugging writers name the language by it.
extern int flag_traditional;

// Decodes one command-line argument given whole; nonzero when taken.
int lang_decode_option(const char *option);
// Sets the parser's trace flag (-dy).
void set_yydebug(int value);
// The source language's short name in the assembler output ("c").
const char *lang_identify();

// Start-up and the parse, in the order compile_file calls them.
void init_lex();
void init_decl_processing();
// The front end's start (after init_lex and init_decl_processing: the first
// line read), the parse of the whole unit (the parser's status; errors are
// counted, not returned) and its end.
void lang_init();
int yyparse();
void lang_finish();

// Scopes.
tree getdecls();
int global_bindings_p();
// Scopes: poplevel leaves the current binding level and returns its BLOCK
// (made when keep, functionbody or the level holds sub-blocks it keeps; else
// null), its names in order (reversed first when reverse); pushlevel enters
// a new level; set_block gives the current level a BLOCK made beforehand.
tree poplevel(int keep, int reverse, int functionbody);
void pushlevel(int ignore);
void set_block(tree block);
// Enters a declaration in the current level; the declaration that stands
// for it there (itself, or an earlier one it was merged into).
tree pushdecl(tree decl);
// Gives a copied declaration its own copy of the front end's part.
void copy_lang_decl(tree decl);

// Reads a line of the input that begins with '#'; returns the next
// character.
int check_newline();

// Type services used by the language-independent code.
tree convert(tree type, tree expr);
tree signed_type(tree type);
// The unsigned, signed (by unsignedp) and sized integer types the back end
// asks for: type_for_size the integer type of precision bits, type_for_mode
// the type of mode (integer, floating or pointer); null when there is none.
tree unsigned_type(tree type);
tree signed_or_unsigned_type(int unsignedp, tree type);
tree type_for_size(unsigned precision, int unsignedp);
tree type_for_mode(machine_mode mode, int unsignedp);
// Reports the use of value (or an expression) of the incomplete type.
// mark_addressable marks exp's object as having its address taken: 0 after
// reporting one that cannot be (a register variable), else 1.
// truthvalue_conversion gives expr as a truth value; maybe_build_cleanup the
// clean-up decl needs, or null; insert_block adds a BLOCK made elsewhere to
// the current level.
void incomplete_type_error(tree value, tree type);
int mark_addressable(tree exp);
tree truthvalue_conversion(tree expr);
tree maybe_build_cleanup(tree decl);
void insert_block(tree block);

// Printers of the front end's own fields for the tree dump.
void print_lang_decl(FILE *file, tree node, int indent);
void print_lang_type(FILE *file, tree node, int indent);
void print_lang_identifier(FILE *file, tree node, int indent);
void print_lang_statistics();

// -Wreturn-type: the pass pipeline runs the first jump pass for the front
// end's return-type warning.
extern int warn_return_type;

// Called by compile_file at the end of the file for each global variable
// whose size is still unknown; null unless the front end installs one.
extern void (*incomplete_decl_finalize_hook)(tree decl);

}  // namespace compiler
