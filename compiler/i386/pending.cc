// Placeholders for the parts of the i386 description that come later. Each
// reports that it is not implemented, which gives the error exit status.
#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/i386/i386.h"
#include "compiler/i386/md_generators.h"
#include "compiler/i386/md_output.h"

namespace compiler {

int dov_valid_type_attribute_p(tree, tree, tree, tree) {
  sorry("%s", "dov_valid_type_attribute_p");
  return 0;
}

void clear_386_stack_locals() { sorry("%s", "clear_386_stack_locals"); }

// Used by the instruction patterns.
int legitimate_address_p(machine_mode, rtx, int) {
  sorry("%s", "legitimate_address_p");
  return 0;
}
int symbolic_operand(rtx, machine_mode) {
  sorry("%s", "symbolic_operand");
  return 0;
}
int call_insn_operand(rtx, machine_mode) {
  sorry("%s", "call_insn_operand");
  return 0;
}
int expander_call_insn_operand(rtx, machine_mode) {
  sorry("%s", "expander_call_insn_operand");
  return 0;
}
int symbolic_reference_mentioned_p(rtx) {
  sorry("%s", "symbolic_reference_mentioned_p");
  return 0;
}
const char *output_move_const_single(rtx *) {
  sorry("%s", "output_move_const_single");
  return "";
}
int standard_80387_constant_p(rtx) {
  sorry("%s", "standard_80387_constant_p");
  return 0;
}
void emit_pic_move(rtx *, machine_mode) { sorry("%s", "emit_pic_move"); }

}  // namespace compiler

namespace compiler {

// The condition-code rule of the patterns, called by the final pass.
void notice_update_cc(rtx) { sorry("%s", "notice_update_cc"); }

}  // namespace compiler
