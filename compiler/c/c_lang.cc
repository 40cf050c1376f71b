// The C front end's language hooks that only forward or answer for
// features that another front end provides.
#include <cstdio>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/frontend.h"
#include "compiler/core/run_state.h"

namespace compiler {

const char *const language_string = "Orv C";

int lang_decode_option(const char *option) { return c_decode_option(option); }

const char *lang_identify() { return "c"; }

// Reads the first line, so that a leading line marker names the file and the
// line before the first token.
void lang_init() { std::ungetc(check_newline(), finput); }

void lang_finish() {}

// Nothing is left to do at the end of a C translation unit.
void finish_file() {}

void print_lang_statistics() {}

void print_lang_decl(FILE *, tree, int) {}

void print_lang_type(FILE *, tree, int) {}

// The hooks of a front end with message expressions and protocols answer
// here that there is nothing to do: no check, no opinion on type
// compatibility (-1 lets the C test decide), no message being built.
void maybe_objc_check_decl(tree) {}

int maybe_objc_comptypes(tree, tree, int) { return -1; }

tree maybe_building_objc_message_expr() { return nullptr; }

}  // namespace compiler
