// Placeholders for the expander routines that are not written yet. Each
// reports that it is not implemented, which counts as an error; none of them
// pretends to have done its work.
#include "compiler/core/diagnostic.h"
#include "compiler/expand/function.h"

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

}  // namespace compiler

namespace compiler {

// Moves and in-place additions as patterns, used by reload.
rtx gen_move_insn(rtx, rtx) {
  sorry("%s", "gen_move_insn");
  return nullptr;
}
rtx gen_add2_insn(rtx, rtx) {
  sorry("%s", "gen_add2_insn");
  return nullptr;
}

}  // namespace compiler
