// Placeholders for the expander routines that are not written yet. Each
// reports that it is not implemented, which counts as an error; none of them
// pretends to have done its work.
#include "compiler/core/diagnostic.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {
void pending(const char *name) { sorry("%s", name); }
}  // namespace

rtx force_operand(rtx, rtx) {
  pending("force_operand");
  return nullptr;
}

void init_stmt_for_function() { pending("init_stmt_for_function"); }
void init_expr() { pending("init_expr"); }
int aggregate_value_p(tree) {
  pending("aggregate_value_p");
  return 0;
}
void fixup_var_refs(rtx, machine_mode, int) { pending("fixup_var_refs"); }

void emit_queue() { pending("emit_queue"); }
void expand_expr_stmt(tree) { pending("expand_expr_stmt"); }
void expand_null_return() { pending("expand_null_return"); }
void expand_return(tree) { pending("expand_return"); }
void expand_start_case(int, tree, tree, const char *) { pending("expand_start_case"); }
void expand_asm_operands(tree, tree, tree, tree, int, const char *, int) {
  pending("expand_asm_operands");
}

}  // namespace compiler
