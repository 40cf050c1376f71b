// Placeholders for the expander routines that are not written yet. Each
// reports that it is not implemented, which counts as an error; none of them
// pretends to have done its work.
#include "compiler/core/diagnostic.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {
// The name is passed as an argument to a fixed "%s", so it is printed as it stands and never read
// as a format. Each routine below passes its own name, which tells the reader of the message which
// one was reached.
void pending(const char *name) { sorry("%s", name); }
}  // namespace

rtx force_operand(rtx, rtx) {
  pending("force_operand");
  return nullptr;
}

void init_expr() { pending("init_expr"); }
void fixup_var_refs(rtx, machine_mode, int) { pending("fixup_var_refs"); }

// Static storage starts this at zero; nothing else in this file touches it.
int inhibit_defer_pop;
// X comes back as it was, so a caller such as move_stack_pointer, which goes on to compare and use
// the result, still has an operand after the report.
rtx protect_from_queue(rtx x, int) {
  pending("protect_from_queue");
  return x;
}
void emit_queue() { pending("emit_queue"); }
void do_pending_stack_adjust() { pending("do_pending_stack_adjust"); }
void convert_move(rtx, rtx, int) { pending("convert_move"); }
// X keeps the mode it came with; neither mode argument is applied to it.
rtx convert_modes(machine_mode, machine_mode, rtx x, int) {
  pending("convert_modes");
  return x;
}
rtx convert_to_mode(machine_mode, rtx x, int) {
  pending("convert_to_mode");
  return x;
}
// Besides reporting, this emits a plain SET of X from Y, so the insn chain does get a move.
rtx emit_move_insn_1(rtx x, rtx y) {
  pending("emit_move_insn_1");
  return emit_insn(gen_rtx(SET, VOIDmode, x, y));
}
void emit_library_call(rtx, int, machine_mode, int, ...) { pending("emit_library_call"); }
// The answer is VALUE when the caller gave one, else a new pseudo of OUTMODE, so it is never null.
// No insn that loads it is emitted here.
rtx emit_library_call_value(rtx, rtx value, int, machine_mode outmode, int, ...) {
  pending("emit_library_call_value");
  return value ? value : gen_reg_rtx(outmode);
}

tree cleanups_this_call;
tree defer_cleanups_to(tree) {
  pending("defer_cleanups_to");
  return nullptr;
}
void clear_pending_stack_adjust() { pending("clear_pending_stack_adjust"); }
int safe_from_p(rtx, tree) {
  pending("safe_from_p");
  return 0;
}
int queued_subexp_p(rtx) {
  pending("queued_subexp_p");
  return 0;
}
void preexpand_calls(tree) { pending("preexpand_calls"); }
rtx expand_assignment(tree, tree, int, int) {
  pending("expand_assignment");
  return nullptr;
}
void emit_block_move(rtx, rtx, rtx, int) { pending("emit_block_move"); }
void move_block_from_reg(int, rtx, int, int) { pending("move_block_from_reg"); }
rtx store_bit_field(rtx, int, int, machine_mode, rtx, int, int) {
  pending("store_bit_field");
  return nullptr;
}
rtx extract_bit_field(rtx, int, int, int, rtx, machine_mode, machine_mode, int, int) {
  pending("extract_bit_field");
  return nullptr;
}

}  // namespace compiler
