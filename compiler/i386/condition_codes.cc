// What the condition codes describe after each insn the final pass writes:
// moves keep the flags of the last arithmetic insn or compare, the
// arithmetic insns of the integer modes set them from their result, and
// everything else leaves them unknown.
#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/final.h"
#include "compiler/regalloc/reg_stack.h"

namespace compiler {

namespace {

bool comparison_p(rtx x) { return GET_RTX_CLASS(GET_CODE(x)) == '<'; }

// The integer operations whose result the flags describe afterwards.
bool flags_from_result_p(rtx src) {
  machine_mode m = GET_MODE(src);
  if (m != SImode && m != HImode && m != QImode) return false;
  switch (GET_CODE(src)) {
    case PLUS:
    case MINUS:
    case NEG:
    case AND:
    case IOR:
    case XOR:
      return true;
    case ASHIFT:
    case ASHIFTRT:
    case LSHIFTRT:
      return GET_CODE(XEXP(src, 1)) == CONST_INT;
    default:
      return false;
  }
}

}  // namespace

// Updates cc_status, the record of what the condition codes hold, for an
// insn whose pattern is EXP (called after the insn is output): a move into
// a register or memory leaves the codes alone but forgets a value it
// overwrote, a call or an unknown effect clears them, a compare or test
// records its operand (or marks codes set by the 80387), and an operation
// that sets the codes from its result records the result with the
// overflow bit unusable.
void notice_update_cc(rtx exp) {
  if (GET_CODE(exp) == SET) {
    rtx dest = SET_DEST(exp);
    rtx src = SET_SRC(exp);
    if (GET_CODE(dest) == PC) return;
    if (GET_CODE(dest) == REG && (GET_CODE(src) == REG || GET_CODE(src) == MEM || comparison_p(src))) {
      if (cc_status.value1 && reg_overlap_mentioned_p(dest, cc_status.value1)) cc_status.value1 = nullptr;
      if (cc_status.value2 && reg_overlap_mentioned_p(dest, cc_status.value2)) cc_status.value2 = nullptr;
      return;
    }
    if (GET_CODE(dest) == MEM && (GET_CODE(src) == REG || comparison_p(src))) {
      if (cc_status.value1 && GET_CODE(cc_status.value1) == MEM) cc_status.value1 = nullptr;
      if (cc_status.value2 && GET_CODE(cc_status.value2) == MEM) cc_status.value2 = nullptr;
      return;
    }
    if (GET_CODE(src) == CALL) {
      clear_cc_status();
      return;
    }
    if (GET_CODE(dest) == CC0) {
      clear_cc_status();
      cc_status.value1 = src;
      return;
    }
    if (flags_from_result_p(src)) {
      cc_status = {CC_OVERFLOW_UNUSABLE, src, dest};
      return;
    }
    clear_cc_status();
    return;
  }
  if (GET_CODE(exp) == PARALLEL && GET_CODE(XVECEXP(exp, 0, 0)) == SET) {
    rtx set = XVECEXP(exp, 0, 0);
    if (GET_CODE(SET_DEST(set)) == PC) return;
    if (GET_CODE(SET_DEST(set)) == CC0) {
      clear_cc_status();
      if (stack_regs_mentioned_p(SET_SRC(set)))
        cc_status.flags = CC_FROM_80387;
      else
        cc_status.value1 = SET_SRC(set);
      return;
    }
    clear_cc_status();
    return;
  }
  clear_cc_status();
}

}  // namespace compiler
