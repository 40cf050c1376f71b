// Jump threading: a conditional jump whose target recomputes the same test
// and jumps again is sent straight to where that second jump goes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/core/jump_utils.h"
#include "compiler/optimize/jump/jump.h"
#include "compiler/core/lowering.h"
#include "compiler/core/flow.h"

namespace compiler {

namespace {

std::vector<char> modified_regs;
int modified_mem;
std::vector<int> same_regs;
int num_same_regs;
// The register numbers whose entries of modified_regs and same_regs were
// set since the last reset: a reset before each conditional jump touches
// only these, not every register of a long function.
std::vector<int> modified_regnos, same_regnos;

void mark_modified(int regno) {
  if (!modified_regs[regno]) modified_regnos.push_back(regno);
  modified_regs[regno] = 1;
}

// Clears modified_regs and sets same_regs to -1 everywhere.
void reset_thread_tables() {
  for (int regno : modified_regnos) modified_regs[regno] = 0;
  for (int regno : same_regnos) same_regs[regno] = -1;
  modified_regnos.clear();
  same_regnos.clear();
}

int regno_of_last_use(int regno) {
  return regno_last_uid && regno < highest_regno_in_uid_map ? regno_last_uid[regno] : 0;
}

}  // namespace

void mark_modified_reg(rtx dest, rtx) {
  if (GET_CODE(dest) == SUBREG) dest = SUBREG_REG(dest);
  if (GET_CODE(dest) == MEM) {
    modified_mem = 1;
    return;
  }
  if (GET_CODE(dest) != REG) return;
  int regno = REGNO(dest);
  int count = 1;
  if (regno < FIRST_PSEUDO_REGISTER && !(regno >= FIRST_STACK_REG && regno <= LAST_STACK_REG))
    count = (GET_MODE_SIZE(GET_MODE(dest)) + UNITS_PER_WORD - 1) / UNITS_PER_WORD;
  if (count < 1) count = 1;
  for (int i = 0; i < count; i++)
    if (regno + i < static_cast<int>(modified_regs.size())) mark_modified(regno + i);
}

// Whether X, before the first jump, computes the same value as Y at the
// second jump's insn YINSN: equal registers not modified in between, or two
// pseudos (not user variables) paired in same_regs, Y's register having its
// last use in YINSN; memory only when no store or call came between and
// neither is volatile. A SET of a paired register ends the pairing. Writes
// same_regs and num_same_regs.
int rtx_equal_for_thread_p(rtx x, rtx y, rtx yinsn) {
  rtx_code code = GET_CODE(x);
  if (code != GET_CODE(y) || GET_MODE(x) != GET_MODE(y)) return 0;

  char cls = GET_RTX_CLASS(code);
  if (code == NE || code == EQ || cls == 'c')
    return (rtx_equal_for_thread_p(XEXP(x, 0), XEXP(y, 0), yinsn) &&
            rtx_equal_for_thread_p(XEXP(x, 1), XEXP(y, 1), yinsn)) ||
           (rtx_equal_for_thread_p(XEXP(x, 0), XEXP(y, 1), yinsn) &&
            rtx_equal_for_thread_p(XEXP(x, 1), XEXP(y, 0), yinsn));
  if (cls == '<' || cls == '2')
    return rtx_equal_for_thread_p(XEXP(x, 0), XEXP(y, 0), yinsn) &&
           rtx_equal_for_thread_p(XEXP(x, 1), XEXP(y, 1), yinsn);
  if (cls == '1') return rtx_equal_for_thread_p(XEXP(x, 0), XEXP(y, 0), yinsn);

  switch (code) {
    case REG: {
      int rx = REGNO(x), ry = REGNO(y);
      int limit = static_cast<int>(modified_regs.size());
      if (rx == ry && !(rx < limit && modified_regs[rx])) return 1;
      if (REG_USERVAR_P(x) || REG_USERVAR_P(y)) return 0;
      if (rx < FIRST_PSEUDO_REGISTER || ry < FIRST_PSEUDO_REGISTER) return 0;
      if (rx >= static_cast<int>(same_regs.size())) return 0;
      if (same_regs[rx] == -1) {
        same_regs[rx] = ry;
        same_regnos.push_back(rx);
        num_same_regs++;
        return regno_of_last_use(ry) == INSN_UID(yinsn);
      }
      return same_regs[rx] == ry;
    }
    case MEM:
      if (modified_mem || MEM_VOLATILE_P(x) || MEM_VOLATILE_P(y)) return 0;
      return rtx_equal_for_thread_p(XEXP(x, 0), XEXP(y, 0), yinsn);
    case ASM_INPUT:
      if (MEM_VOLATILE_P(x) || MEM_VOLATILE_P(y)) return 0;
      break;
    case SET: {
      rtx dx = SET_DEST(x), dy = SET_DEST(y);
      if (GET_CODE(dx) == REG && GET_CODE(dy) == REG) {
        int rx = REGNO(dx);
        if (rx < static_cast<int>(same_regs.size()) && same_regs[rx] == static_cast<int>(REGNO(dy))) {
          same_regs[rx] = -1;
          num_same_regs--;
        } else if (REGNO(dx) != REGNO(dy)) {
          return 0;
        }
      } else if (!rtx_equal_for_thread_p(dx, dy, yinsn)) {
        return 0;
      }
      return rtx_equal_for_thread_p(SET_SRC(x), SET_SRC(y), yinsn);
    }
    case LABEL_REF:
      return XEXP(x, 0) == XEXP(y, 0);
    case SYMBOL_REF:
      return XSTR(x, 0) == XSTR(y, 0);
    default:
      break;
  }

  if (x == y) return 1;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'w': case 'i': case 'n':
        if (XINT(x, i) != XINT(y, i)) return 0;
        break;
      case 'E': case 'V':
        if (XVEC(x, i) == nullptr || XVEC(y, i) == nullptr) {
          if (XVEC(x, i) != XVEC(y, i)) return 0;
          break;
        }
        if (XVECLEN(x, i) != XVECLEN(y, i)) return 0;
        for (int j = 0; j < XVECLEN(x, i); j++)
          if (!rtx_equal_for_thread_p(XVECEXP(x, i, j), XVECEXP(y, i, j), yinsn)) return 0;
        break;
      case 'e':
        if (!rtx_equal_for_thread_p(XEXP(x, i), XEXP(y, i), yinsn)) return 0;
        break;
      case 's': case 'S':
        if (XSTR(x, i) != XSTR(y, i) &&
            (XSTR(x, i) == nullptr || XSTR(y, i) == nullptr || std::strcmp(XSTR(x, i), XSTR(y, i))))
          return 0;
        break;
      case 'u': case '0':
        break;
      default:
        std::abort();
    }
  }
  return 1;
}

// Jump threading over F: when a conditional jump goes to a label followed
// (through straight code and simple jumps) by another conditional jump on
// the same comparison of unchanged values, and the insns before both jumps
// match, the first jump is redirected to where the second one then goes.
// With FLAG_BEFORE_LOOP a target at a loop start gets a label before the
// loop note, keeping the loop whole. Repeats until nothing changes.
void thread_jumps(rtx f, int max_reg, int flag_before_loop) {
  modified_regs.assign(static_cast<size_t>(max_reg), 0);
  same_regs.assign(static_cast<size_t>(max_reg), -1);
  modified_regnos.clear();
  same_regnos.clear();

  int changed = 1;
  while (changed) {
    changed = 0;
    for (rtx b1 = f; b1; b1 = NEXT_INSN(b1)) {
      if (GET_CODE(b1) != JUMP_INSN || !condjump_p(b1) || simplejump_p(b1) || JUMP_LABEL(b1) == nullptr)
        continue;
      rtx label = JUMP_LABEL(b1);
      reset_thread_tables();
      modified_mem = 0;
      num_same_regs = 0;

      rtx b2;
      for (b2 = NEXT_INSN(label); b2; b2 = NEXT_INSN(b2)) {
        rtx_code code = GET_CODE(b2);
        if (code == CODE_LABEL) break;
        if (code == JUMP_INSN) {
          if (simplejump_p(b2) && JUMP_LABEL(b2) && LABEL_NUSES(JUMP_LABEL(b2)) == 1) {
            b2 = JUMP_LABEL(b2);
            continue;
          }
          break;
        }
        if (code == CALL_INSN) {
          modified_mem = 1;
          for (int i = 0; i <= ARG_POINTER_REGNUM && i < max_reg; i++)
            if (call_used_regs[i] && !fixed_regs[i] && i != FRAME_POINTER_REGNUM &&
                i != STACK_POINTER_REGNUM && i != ARG_POINTER_REGNUM)
              mark_modified(i);
        }
        if (code == INSN || code == CALL_INSN) note_stores(PATTERN(b2), mark_modified_reg);
      }

      if (b2 == nullptr || GET_CODE(b2) != JUMP_INSN || b2 == b1 || !condjump_p(b2) || simplejump_p(b2))
        continue;

      rtx src1 = SET_SRC(PATTERN(b1)), src2 = SET_SRC(PATTERN(b2));
      if (GET_CODE(src1) != IF_THEN_ELSE || GET_CODE(src2) != IF_THEN_ELSE) continue;
      rtx b1op = XEXP(src1, 0), b2op = XEXP(src2, 0);
      rtx_code code1 = GET_CODE(b1op), code2 = GET_CODE(b2op);
      // A jump taken when its condition is false stands for the reversed
      // condition; a floating comparison has no such reverse (with a NaN,
      // neither a <= b nor a > b holds).
      if (GET_CODE(XEXP(src1, 1)) == PC) {
        if (!can_reverse_comparison_p(b1op, b1)) continue;
        code1 = reverse_condition(code1);
      }
      if (GET_CODE(XEXP(src2, 1)) == PC) {
        if (!can_reverse_comparison_p(b2op, b2)) continue;
        code2 = reverse_condition(code2);
      }

      if (!rtx_equal_for_thread_p(XEXP(b1op, 0), XEXP(b2op, 0), b2) ||
          !rtx_equal_for_thread_p(XEXP(b1op, 1), XEXP(b2op, 1), b2) ||
          !(comparison_dominates_p(code1, code2) ||
            comparison_dominates_p(code1, reverse_condition(code2))))
        continue;

      rtx t1 = prev_nonnote_insn(b1), t2 = prev_nonnote_insn(b2);
      while (t1 && t2) {
        if (t2 == label) {
          if (num_same_regs != 0) break;
          rtx dest = comparison_dominates_p(code1, code2) ? JUMP_LABEL(b2) : get_label_after(b2);
          if (dest != JUMP_LABEL(b1)) {
            if (flag_before_loop && PREV_INSN(dest) && GET_CODE(PREV_INSN(dest)) == NOTE &&
                NOTE_LINE_NUMBER(PREV_INSN(dest)) == NOTE_INSN_LOOP_BEG) {
              rtx new_label = gen_label_rtx();
              rtx note = PREV_INSN(dest);
              if (PREV_INSN(note))
                emit_label_after(new_label, PREV_INSN(note));
              dest = new_label;
            }
            changed |= redirect_jump(b1, dest);
          }
          break;
        }
        if (GET_CODE(t1) != INSN || GET_CODE(t2) != INSN || recog_memoized(t1) != recog_memoized(t2) ||
            !rtx_equal_for_thread_p(PATTERN(t1), PATTERN(t2), t2))
          break;
        t1 = prev_nonnote_insn(t1);
        t2 = prev_nonnote_insn(t2);
      }
    }
  }
  modified_regs.clear();
  same_regs.clear();
  modified_regnos.clear();
  same_regnos.clear();
}

}  // namespace compiler
