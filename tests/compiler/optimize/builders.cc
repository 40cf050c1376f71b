// Small builders of instruction chains for the optimizer tests.
#include "compiler/core/jump_utils.h"
#include "tests/compiler/optimize/builders.h"

#include <cstdlib>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/expand/function.h"
#include "compiler/i386/md_generators.h"
#include "compiler/optimize/optimize.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/support/back_end.h"

namespace compiler {

// Builds instruction chains by hand and prints them as short strings, so that an optimizer test
// can compare a whole chain with one expected text. A test calls start_function first, which
// resets the emitter and the globals set here, then emits moves, compares, labels and jumps in
// program order. The jump builders also keep the label links and use counts that chain later
// prints.
bool mentions_return(rtx x) {
  if (x == nullptr) return false;
  if (GET_CODE(x) == RETURN) return true;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = 0; i < GET_RTX_LENGTH(GET_CODE(x)); i++) {
    if (fmt[i] == 'e' && mentions_return(XEXP(x, i))) return true;
    // A vector operand may be null, so it is tested before its length is read.
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (mentions_return(XVECEXP(x, i, j))) return true;
  }
  return false;
}

// Simple means no frame pointer and hard register 3 never live; both are switched together.
void set_simple_epilogue(bool simple) {
  frame_pointer_needed = simple ? 0 : 1;
  regs_ever_live[3] = simple ? 0 : 1;
}

void start_function() {
  testing::start_back_end();
  init_emit();
  reload_completed = 0;
  set_simple_epilogue(false);
  optimize = 1;
  reg_renumber = nullptr;
  jump_chain = nullptr;
  forced_labels = nullptr;
  can_reach_end = 0;
  // Emitted last, since it goes into the chain that init_emit has just reset.
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
}

rtx reg(machine_mode mode, int regno) { return gen_rtx(REG, mode, regno); }
rtx set(rtx dest, rtx src) { return gen_rtx(SET, VOIDmode, dest, src); }
rtx label_ref(rtx label) { return gen_rtx(LABEL_REF, VOIDmode, label); }

// Records the target and counts the use by hand, so no scan of the jumps is needed first. The
// label may still be unplaced, which allows forward jumps. The barrier marks that control does not
// fall through.
rtx emit_jump_to(rtx label) {
  rtx jump = emit_jump_insn(gen_jump(label));
  JUMP_LABEL(jump) = label;
  ++LABEL_NUSES(label);
  emit_barrier();
  return jump;
}

// Inverted swaps the arms, so the jump is taken when the condition fails. The condition reads cc0,
// so an emit_compare should come directly before it.
rtx emit_cond_jump(rtx_code code, rtx label, bool inverted) {
  rtx cond = gen_rtx(code, VOIDmode, cc0_rtx, const0_rtx);
  rtx src = inverted ? gen_rtx(IF_THEN_ELSE, VOIDmode, cond, pc_rtx, label_ref(label))
                     : gen_rtx(IF_THEN_ELSE, VOIDmode, cond, label_ref(label), pc_rtx);
  rtx jump = emit_jump_insn(set(pc_rtx, src));
  JUMP_LABEL(jump) = label;
  ++LABEL_NUSES(label);
  return jump;
}

rtx emit_compare(rtx a, rtx b) {
  return emit_insn(set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, a, b)));
}

rtx emit_move(rtx dest, rtx src) { return emit_insn(set(dest, src)); }

rtx emit_line(int line) { return emit_note("t.c", line); }

rtx emit_new_label() { return emit_label(gen_label_rtx()); }

// Follows the links, so the text shows chain order even where the numbers are out of sequence. A
// jump over one move could print as "fbeg j5>L4 | i7 L4/1", where /1 is the label's use count. A
// leading ~ marks a deleted instruction still in the chain.
std::string chain() {
  std::string s;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) {
    if (!s.empty()) s += ' ';
    if (INSN_DELETED_P(insn)) s += '~';
    switch (GET_CODE(insn)) {
      case CODE_LABEL:
        s += "L" + std::to_string(INSN_UID(insn)) + "/" + std::to_string(LABEL_NUSES(insn));
        break;
      case BARRIER: s += "|"; break;
      case INSN: s += "i" + std::to_string(INSN_UID(insn)); break;
      case CALL_INSN: s += "c" + std::to_string(INSN_UID(insn)); break;
      case JUMP_INSN:
        s += "j" + std::to_string(INSN_UID(insn));
        // A jump without a label is searched for a RETURN; if there is none, only its number is
        // printed.
        if (JUMP_LABEL(insn))
          s += ">L" + std::to_string(INSN_UID(JUMP_LABEL(insn)));
        else if (mentions_return(PATTERN(insn)))
          s += ">ret";
        break;
      case NOTE:
        switch (NOTE_LINE_NUMBER(insn)) {
          case NOTE_INSN_FUNCTION_BEG: s += "fbeg"; break;
          case NOTE_INSN_FUNCTION_END: s += "fend"; break;
          case NOTE_INSN_LOOP_BEG: s += "lbeg"; break;
          case NOTE_INSN_LOOP_END: s += "lend"; break;
          case NOTE_INSN_LOOP_VTOP: s += "vtop"; break;
          case NOTE_INSN_BLOCK_BEG: s += "bbeg"; break;
          case NOTE_INSN_BLOCK_END: s += "bend"; break;
          case NOTE_INSN_DELETED: s += "del"; break;
          case NOTE_INSN_DELETED_LABEL: s += "dlab"; break;
          default:
            s += NOTE_LINE_NUMBER(insn) >= 0 ? "n" + std::to_string(NOTE_LINE_NUMBER(insn))
                                             : "note";
        }
        break;
      default: s += "?"; break;
    }
  }
  return s;
}

}  // namespace compiler
