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

void init_expr() { pending("init_expr"); }
void fixup_var_refs(rtx, machine_mode, int) { pending("fixup_var_refs"); }

void emit_queue() { pending("emit_queue"); }

}  // namespace compiler
