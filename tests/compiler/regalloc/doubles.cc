// Test doubles for the jump optimizer's insn deletion and jump test and for
// the expander's list of nonlocal-goto labels.
#include "tests/compiler/regalloc/fixture.h"

namespace compiler {

rtx test_nonlocal_labels;

rtx nonlocal_label_rtx_list() { return test_nonlocal_labels; }

rtx delete_insn(rtx insn) {
  set_rtx_flag(insn, RTX_V_FLAG, true);
  rtx prev = PREV_INSN(insn);
  rtx next = NEXT_INSN(insn);
  if (prev) NEXT_INSN(prev) = next;
  if (next) PREV_INSN(next) = prev;
  return next;
}

void clear_386_stack_locals() {}

int simplejump_p(rtx insn) {
  return GET_CODE(insn) == JUMP_INSN && GET_CODE(PATTERN(insn)) == SET &&
         GET_CODE(SET_DEST(PATTERN(insn))) == PC && GET_CODE(SET_SRC(PATTERN(insn))) == LABEL_REF;
}

}  // namespace compiler
