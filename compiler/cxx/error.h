// The C++ diagnostic formatter (%D, %T, %E, %A, %O, %P, %V) and the
// printers of declarations and types as text.
#pragma once

#include <cstddef>

#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// Formats of at most four arguments; the _at forms report at the position
// of their first declaration argument.
void cp_error(const char *format, ...);
void cp_warning(const char *format, ...);
void cp_pedwarn(const char *format, ...);
void cp_error_at(const char *format, ...);
void cp_warning_at(const char *format, ...);
void cp_pedwarn_at(const char *format, ...);

// Like cp_error, through the lexer's compiler_error.
void cp_compiler_error(const char *format, ...);
// The message text of FORMAT, expanded as the reporting entries do, in
// BUFFER (snprintf's result).
int cp_sprintf(char *buffer, size_t size, const char *format, ...);

// While nonzero, the reporting entries print and count nothing (overload
// resolution sets it while it rates candidates).
extern int cp_silent;

// The text of a type, declaration, expression or function, valid until
// the next printer call; VERBOSE adds class keys, return types, defaults.
const char *type_as_string(tree type, int verbose);
const char *decl_as_string(tree decl, int verbose);
const char *expr_as_string(tree expr, int verbose);
const char *fndecl_as_string(tree ignored, tree fndecl, int verbose);
// The source position of a declaration or type.
const char *cp_file_of(tree t);
int cp_line_of(tree t);
// A declaration's printable name for the core's messages, valid across
// later diagnostics.
const char *lang_printable_name(tree decl);
void init_error();

}  // namespace compiler
