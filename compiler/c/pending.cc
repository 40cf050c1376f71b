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

// The declarations and the statement expander are not here yet.
extern const bool front_end_compiles = false;

char *get_directive_line(FILE *finput) {
  pending("get_directive_line");
  return nullptr;
}
void handle_pragma_weak(pragma_state state, const char *name, const char *value) {
  pending("handle_pragma_weak");
}
tree combine_strings(tree strings) {
  pending("combine_strings");
  return nullptr;
}
void c_expand_expr_stmt(tree expr) { pending("c_expand_expr_stmt"); }
void c_expand_start_case(tree exp) { pending("c_expand_start_case"); }
void c_expand_return(tree retval) { pending("c_expand_return"); }
void c_expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int vol, const char *filename, int line) { pending("c_expand_asm_operands"); }
void iterator_expand(tree stmt) { pending("iterator_expand"); }
void iterator_for_loop_start(tree idecl) { pending("iterator_for_loop_start"); }
void iterator_for_loop_end(tree idecl) { pending("iterator_for_loop_end"); }
void push_iterator_stack() { pending("push_iterator_stack"); }
void pop_iterator_stack() { pending("pop_iterator_stack"); }
void dwarfout_define(unsigned lineno, char *buffer) { pending("dwarfout_define"); }
void dwarfout_undef(unsigned lineno, char *buffer) { pending("dwarfout_undef"); }
void dwarfout_start_new_source_file(const char *filename) { pending("dwarfout_start_new_source_file"); }
void dwarfout_resume_previous_source_file(unsigned lineno) { pending("dwarfout_resume_previous_source_file"); }


// Called by the declaration modules.
void gen_aux_info_record(tree fndecl, int is_definition, int is_implicit, int is_prototyped) {
  pending("gen_aux_info_record");
}
void declare_function_name() { pending("declare_function_name"); }
void init_function_format_info() { pending("init_function_format_info"); }
void init_iterators() { pending("init_iterators"); }

// Called by the type checker.
void check_function_format(tree name, tree assembler_name, tree params) {
  pending("check_function_format");
}

}  // namespace compiler
