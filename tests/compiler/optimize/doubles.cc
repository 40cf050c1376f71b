// A recogniser that accepts every pattern (unless told to refuse), the jump
// and return patterns, and small builders of instruction chains.
#include "tests/compiler/optimize/doubles.h"

#include <cstdlib>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/expand/function.h"
#include "compiler/optimize/optimize.h"

namespace compiler {

int refuse_changes;
int return_pattern_ok;

namespace {
struct change {
  rtx object;
  rtx *loc;
  rtx old;
};
std::vector<change> changes;
}  // namespace

int validate_change(rtx object, rtx *loc, rtx new_, int in_group) {
  if (*loc == new_) return 1;
  changes.push_back({object, loc, *loc});
  *loc = new_;
  if (INSN_P(object)) INSN_CODE(object) = -1;
  if (in_group) return 1;
  return apply_change_group();
}

bool mentions_return(rtx x) {
  if (x == nullptr) return false;
  if (GET_CODE(x) == RETURN) return true;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = 0; i < GET_RTX_LENGTH(GET_CODE(x)); i++) {
    if (fmt[i] == 'e' && mentions_return(XEXP(x, i))) return true;
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (mentions_return(XVECEXP(x, i, j))) return true;
  }
  return false;
}

// Return patterns are recognised only where the return pattern's condition
// holds.
int apply_change_group() {
  bool refused = refuse_changes != 0;
  for (const change &c : changes)
    if (INSN_P(c.object) && mentions_return(PATTERN(c.object)) && !simple_386_epilogue()) refused = true;
  if (refused) {
    cancel_changes(0);
    return 0;
  }
  changes.clear();
  return 1;
}

void cancel_changes(int num) {
  while (static_cast<int>(changes.size()) > num) {
    *changes.back().loc = changes.back().old;
    changes.pop_back();
  }
}

int recog_memoized(rtx insn) {
  if (INSN_CODE(insn) < 0) INSN_CODE(insn) = GET_CODE(PATTERN(insn));
  return INSN_CODE(insn);
}

rtx gen_jump(rtx label) { return set(pc_rtx, label_ref(label)); }
rtx gen_return() { return gen_rtx(RETURN, VOIDmode); }
int simple_386_epilogue() { return reload_completed && return_pattern_ok; }
rtx find_equiv_reg(rtx, rtx, reg_class, int, short *, int, machine_mode) { return nullptr; }
rtx get_pool_constant(rtx) { return nullptr; }
void clear_386_stack_locals() {}
int memory_address_p(machine_mode, rtx) { return 1; }
rtx plus_constant_wide(rtx x, int c) {
  if (c == 0) return x;
  if (GET_CODE(x) == CONST_INT) return cint(INTVAL(x) + c);
  if (GET_CODE(x) == PLUS && GET_CODE(XEXP(x, 1)) == CONST_INT)
    return plus_constant_wide(XEXP(x, 0), INTVAL(XEXP(x, 1)) + c);
  return gen_rtx(PLUS, GET_MODE(x), x, cint(c));
}

void start_function() {
  static bool once = false;
  if (!once) {
    init_obstacks();
    init_rtl();
    init_emit_once(1);
    once = true;
  }
  init_emit();
  reload_completed = 0;
  refuse_changes = 0;
  return_pattern_ok = 0;
  optimize = 1;
  reg_renumber = nullptr;
  jump_chain = nullptr;
  forced_labels = nullptr;
  can_reach_end = 0;
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
}

rtx reg(machine_mode mode, int regno) { return gen_rtx(REG, mode, regno); }
rtx cint(int v) { return gen_rtx(CONST_INT, VOIDmode, v); }
rtx set(rtx dest, rtx src) { return gen_rtx(SET, VOIDmode, dest, src); }
rtx label_ref(rtx label) { return gen_rtx(LABEL_REF, VOIDmode, label); }

rtx emit_jump_to(rtx label) {
  rtx jump = emit_jump_insn(gen_jump(label));
  JUMP_LABEL(jump) = label;
  ++LABEL_NUSES(label);
  emit_barrier();
  return jump;
}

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
