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

int inhibit_defer_pop;
rtx protect_from_queue(rtx x, int) {
  pending("protect_from_queue");
  return x;
}
void emit_queue() { pending("emit_queue"); }
void do_pending_stack_adjust() { pending("do_pending_stack_adjust"); }
void convert_move(rtx, rtx, int) { pending("convert_move"); }
rtx convert_modes(machine_mode, machine_mode, rtx x, int) {
  pending("convert_modes");
  return x;
}
rtx convert_to_mode(machine_mode, rtx x, int) {
  pending("convert_to_mode");
  return x;
}
rtx emit_move_insn_1(rtx x, rtx y) {
  pending("emit_move_insn_1");
  return emit_insn(gen_rtx(SET, VOIDmode, x, y));
}
void emit_library_call(rtx, int, machine_mode, int, ...) { pending("emit_library_call"); }
rtx emit_library_call_value(rtx, rtx value, int, machine_mode outmode, int, ...) {
  pending("emit_library_call_value");
  return value ? value : gen_reg_rtx(outmode);
}

rtx compare_from_rtx(rtx op0, rtx op1, rtx_code code, int, machine_mode, rtx, int) {
  pending("compare_from_rtx");
  return gen_rtx(code, VOIDmode, op0, op1);
}
void do_jump_by_parts_greater_rtx(machine_mode, int, rtx, rtx, rtx, rtx) {
  pending("do_jump_by_parts_greater_rtx");
}
int preserve_subexpressions_p() {
  pending("preserve_subexpressions_p");
  return 0;
}

void expand_expr_stmt(tree) { pending("expand_expr_stmt"); }
void expand_null_return() { pending("expand_null_return"); }
void expand_return(tree) { pending("expand_return"); }
void expand_start_case(int, tree, tree, const char *) { pending("expand_start_case"); }
void expand_asm_operands(tree, tree, tree, tree, int, const char *, int) {
  pending("expand_asm_operands");
}

}  // namespace compiler
