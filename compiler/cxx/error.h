// The C++ diagnostic formatter (%D, %T, %E, %A, %O, %P, %V) and the
// printers of declarations and types as text.
#pragma once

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

const char *lang_printable_name(tree decl);
const char *type_as_string(tree type, int verbose);
const char *decl_as_string(tree decl, int verbose);
void init_error();

}  // namespace compiler
