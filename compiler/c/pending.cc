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

void declare_nonlocal_label(tree label) { pending("declare_nonlocal_label"); }
rtx emit_nop() {
  pending("emit_nop");
  return nullptr;
}
void expand_start_bindings(int exit_flag) { pending("expand_start_bindings"); }
void expand_end_bindings(tree vars, int mark_ends, int dont_jump_in) { pending("expand_end_bindings"); }
void clear_last_expr() { pending("clear_last_expr"); }
void expand_start_cond(tree cond, int exitflag) { pending("expand_start_cond"); }
void expand_start_else() { pending("expand_start_else"); }
void expand_end_cond() { pending("expand_end_cond"); }
void expand_start_loop(int exit_flag) { pending("expand_start_loop"); }
void expand_start_loop_continue_elsewhere(int exit_flag) { pending("expand_start_loop_continue_elsewhere"); }
void expand_loop_continue_here() { pending("expand_loop_continue_here"); }
void expand_end_loop() { pending("expand_end_loop"); }
int expand_exit_loop_if_false(void *whichloop, tree cond) {
  pending("expand_exit_loop_if_false");
  return 0;
}
int expand_continue_loop(void *whichloop) {
  pending("expand_continue_loop");
  return 0;
}
int expand_exit_something() {
  pending("expand_exit_something");
  return 0;
}
void expand_end_case(tree orig_index) { pending("expand_end_case"); }
int pushcase(tree value, tree (*converter)(tree, tree), tree label, tree *duplicate) {
  pending("pushcase");
  return 0;
}
int pushcase_range(tree value1, tree value2, tree (*converter)(tree, tree), tree label, tree *duplicate) {
  pending("pushcase_range");
  return 0;
}
void expand_label(tree label) { pending("expand_label"); }
void expand_goto(tree label) { pending("expand_goto"); }
void expand_computed_goto(tree exp) { pending("expand_computed_goto"); }
void expand_asm(tree body) { pending("expand_asm"); }
tree expand_start_stmt_expr() {
  pending("expand_start_stmt_expr");
  return nullptr;
}
tree expand_end_stmt_expr(tree t) {
  pending("expand_end_stmt_expr");
  return nullptr;
}
void dwarfout_define(unsigned lineno, char *buffer) { pending("dwarfout_define"); }
void dwarfout_undef(unsigned lineno, char *buffer) { pending("dwarfout_undef"); }
void dwarfout_start_new_source_file(const char *filename) { pending("dwarfout_start_new_source_file"); }
void dwarfout_resume_previous_source_file(unsigned lineno) { pending("dwarfout_resume_previous_source_file"); }


// Called by the declaration modules.
void remember_end_note(tree block) { pending("remember_end_note"); }
void expand_decl_init(tree decl) { pending("expand_decl_init"); }
void setjmp_protect(tree block) { pending("setjmp_protect"); }
void setjmp_protect_args() { pending("setjmp_protect_args"); }

// Called by the type checker.
void warn_if_unused_value(tree exp) { pending("warn_if_unused_value"); }

}  // namespace compiler
