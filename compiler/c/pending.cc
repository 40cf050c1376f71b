// Placeholders for the parts of the C front end and of the statement
// expander that come later. Each reports that it is not implemented, which
// gives the error exit status; none pretends to have done its work.
#include <cstdio>

#include "compiler/c/c_lex.h"
#include "compiler/c/c_decl.h"
#include "compiler/c/c_tree.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"

// The placeholders keep the documented parameter names.
#pragma clang diagnostic ignored "-Wunused-parameter"

namespace compiler {

namespace {
void pending(const char *name) { sorry("%s", name); }
}  // namespace

void dwarfout_define(unsigned lineno, char *buffer) { pending("dwarfout_define"); }
void dwarfout_undef(unsigned lineno, char *buffer) { pending("dwarfout_undef"); }
void dwarfout_start_new_source_file(const char *filename) { pending("dwarfout_start_new_source_file"); }
void dwarfout_resume_previous_source_file(unsigned lineno) { pending("dwarfout_resume_previous_source_file"); }


}  // namespace compiler
