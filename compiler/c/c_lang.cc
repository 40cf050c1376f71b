// The C front end's language hooks that only forward or answer for
// features that another front end provides.
#include <cstdio>

#include "compiler/c/c_flags.h"
#include "compiler/core/frontend.h"

namespace compiler {

const char *const language_string = "Orv C";

int yydebug;

int lang_decode_option(const char *option) { return c_decode_option(option); }

void set_yydebug(int value) { yydebug = value; }

const char *lang_identify() { return "c"; }

void lang_finish() {}

void print_lang_statistics() {}

void print_lang_decl(FILE *, tree, int) {}

void print_lang_type(FILE *, tree, int) {}

}  // namespace compiler
