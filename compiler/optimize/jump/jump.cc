// The jump optimizer: removes unreachable code, unused labels and redundant
// jumps, shortens jumps to jumps, inverts jumps around jumps, copies loop
// exit tests in front of their loops, hoists assignments out of if-else
// shapes, swaps if-else arms, merges identical code before jumps (cross
// jumping) and, after register allocation, deletes no-op moves.  It also
// finds out whether control can fall off the end of the function.
#include <cstdlib>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/flow.h"
#include "compiler/core/function_state.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/combine/combine.h"
#include "compiler/optimize/jump/jump.h"
#include "compiler/optimize/simplify.h"
#include "compiler/core/upcalls.h"

namespace compiler {

int can_reach_end;

namespace {

bool is_note_kind(rtx insn, int kind) {
  return insn && GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) == kind;
}

// Walks back from the end of the function over what may follow its end
// note; answers the note when the walk stops at it.
rtx end_note_reached_from(rtx last) {
  bool label_seen = false;
  rtx insn = last;
  while (insn) {
    rtx_code code = GET_CODE(insn);
    if (code == CODE_LABEL) {
      if (label_seen) break;
      label_seen = true;
    } else if (code == INSN || code == BARRIER) {
    } else if (code == JUMP_INSN && GET_CODE(PATTERN(insn)) == RETURN) {
    } else if (code == NOTE && NOTE_LINE_NUMBER(insn) != NOTE_INSN_FUNCTION_END) {
    } else {
      break;
    }
    insn = PREV_INSN(insn);
  }
  return is_note_kind(insn, NOTE_INSN_FUNCTION_END) ? insn : nullptr;
}

// Ends the function with a return when the return pattern exists and the
// code can fall off the end.
void add_final_return() {
  if (!reload_completed || !simple_386_epilogue()) return;
  rtx last = get_last_insn();
  while (last && GET_CODE(last) == NOTE) last = PREV_INSN(last);
  if (last && GET_CODE(last) != BARRIER) {
    emit_jump_insn(gen_return());
    emit_barrier();
  }
}

// Deletes the moves in F that do nothing: a copy of a register or memory to
// itself (not volatile), a copy between two hard registers that already
// hold the same value (find_equiv_reg), a load of a constant the register
// already holds, and PARALLELs of self-copies. For a copy between hard
// registers or a constant load, the destination's last REG_DEAD note before
// it (back to a label) is removed, also when the move then stays.
void delete_noop_moves(rtx f) {
  rtx next;
  for (rtx insn = f; insn; insn = next) {
    next = NEXT_INSN(insn);
    if (GET_CODE(insn) != INSN) continue;
    rtx body = PATTERN(insn);
    if (GET_CODE(body) == SET) {
      rtx src = SET_SRC(body), dest = SET_DEST(body);
      bool volatile_mem = (GET_CODE(src) == MEM && MEM_VOLATILE_P(src)) ||
                          (GET_CODE(dest) == MEM && MEM_VOLATILE_P(dest));
      if ((src == dest || (GET_CODE(src) == MEM && GET_CODE(dest) == MEM && rtx_equal_p(src, dest))) &&
          !volatile_mem) {
        delete_computation(insn);
        continue;
      }
      int s = true_regnum(src), d = true_regnum(dest);
      if (s >= 0 && s == d) {
        delete_insn(insn);
      } else if (s >= 0 && d >= 0) {
        rtx equiv = find_equiv_reg(nullptr, insn, NO_REGS, s, nullptr, d, GET_MODE(src));
        for (rtx p = prev_nonnote_insn(insn); p && GET_CODE(p) != CODE_LABEL; p = prev_nonnote_insn(p)) {
          if (INSN_P(p) && find_regno_note(p, REG_DEAD, d)) {
            remove_death(d, p);
            break;
          }
        }
        if (equiv && GET_MODE(equiv) == GET_MODE(dest)) delete_insn(insn);
      } else if (s < 0 && d >= 0 && CONSTANT_P(src) &&
                 find_equiv_reg(src, insn, NO_REGS, d, nullptr, 0, GET_MODE(dest))) {
        for (rtx p = PREV_INSN(insn); p && GET_CODE(p) != CODE_LABEL; p = PREV_INSN(p)) {
          if ((GET_CODE(p) == INSN || GET_CODE(p) == JUMP_INSN) && find_regno_note(p, REG_DEAD, d)) {
            remove_death(d, p);
            break;
          }
        }
        delete_insn(insn);
      }
    } else if (GET_CODE(body) == PARALLEL) {
      bool noop = true;
      for (int i = 0; i < XVECLEN(body, 0) && noop; i++) {
        rtx elt = XVECEXP(body, 0, i);
        if (GET_CODE(elt) == USE || GET_CODE(elt) == CLOBBER) continue;
        if (GET_CODE(elt) != SET) {
          noop = false;
          continue;
        }
        int s = true_regnum(SET_SRC(elt)), d = true_regnum(SET_DEST(elt));
        noop = s >= 0 && s == d;
      }
      if (noop) delete_insn(insn);
    }
  }
}

void delete_dead_pseudo_stores(rtx f) {
  if (regno_first_uid == nullptr || regno_last_note_uid == nullptr) return;
  rtx next;
  for (rtx insn = f; insn; insn = next) {
    next = NEXT_INSN(insn);
    rtx set = INSN_P(insn) ? single_set(insn) : nullptr;
    if (set == nullptr || GET_CODE(SET_DEST(set)) != REG) continue;
    int regno = REGNO(SET_DEST(set));
    // Registers made after the scan have no entries.
    if (regno < FIRST_PSEUDO_REGISTER || regno >= highest_regno_in_uid_map) continue;
    if (regno_first_uid[regno] == INSN_UID(insn) && regno_last_note_uid[regno] == INSN_UID(insn) &&
        !side_effects_p(SET_SRC(set)) && !find_reg_note(insn, REG_RETVAL, nullptr))
      delete_insn(insn);
  }
}

void delete_duplicate_line_notes(rtx f) {
  rtx last_note = nullptr;
  rtx next;
  for (rtx insn = f; insn; insn = next) {
    next = NEXT_INSN(insn);
    if (GET_CODE(insn) != NOTE || NOTE_LINE_NUMBER(insn) < 0) continue;
    if (last_note && NOTE_SOURCE_FILE(last_note) == NOTE_SOURCE_FILE(insn) &&
        NOTE_LINE_NUMBER(last_note) == NOTE_LINE_NUMBER(insn))
      next = delete_insn(insn);
    else
      last_note = insn;
  }
}

// The first insn of a range, moved back over the notes directly before it.
rtx extend_back_over_notes(rtx insn) {
  while (PREV_INSN(insn) && GET_CODE(PREV_INSN(insn)) == NOTE) insn = PREV_INSN(insn);
  return insn;
}

void unlink_insn(rtx insn) {
  if (PREV_INSN(insn)) NEXT_INSN(PREV_INSN(insn)) = NEXT_INSN(insn);
  if (NEXT_INSN(insn)) PREV_INSN(NEXT_INSN(insn)) = PREV_INSN(insn);
}

void link_before(rtx insn, rtx before) {
  insn_chain_insertions++;
  PREV_INSN(insn) = PREV_INSN(before);
  NEXT_INSN(insn) = before;
  if (PREV_INSN(before)) NEXT_INSN(PREV_INSN(before)) = insn;
  PREV_INSN(before) = insn;
}

// Step J: x = a before a jump over x = b becomes x = b before the test.
bool hoist_if_else_assignment(rtx insn, rtx reallabelprev, rtx *next) {
  rtx a = prev_active_insn(insn);
  if (a == nullptr || GET_CODE(a) != INSN) return false;
  rtx seta = single_set(a);
  if (seta == nullptr || GET_CODE(SET_DEST(seta)) != REG || REGNO(SET_DEST(seta)) < FIRST_PSEUDO_REGISTER)
    return false;
  rtx x = SET_DEST(seta);
  rtx b = next_active_insn(insn);
  if (b == nullptr || GET_CODE(b) != INSN) return false;
  rtx setb = single_set(b);
  if (setb == nullptr || !rtx_equal_p(SET_DEST(setb), x)) return false;
  rtx bsrc = SET_SRC(setb);
  if (GET_CODE(bsrc) != REG && GET_CODE(bsrc) != SUBREG && !CONSTANT_P(bsrc)) return false;
  rtx notes = REG_NOTES(b);
  if (notes && (XEXP(notes, 1) != nullptr ||
                (REG_NOTE_KIND(notes) != REG_EQUAL && REG_NOTE_KIND(notes) != REG_EQUIV) ||
                !rtx_equal_p(XEXP(notes, 0), bsrc)))
    return false;
  rtx t = prev_active_insn(a);
  if (t == nullptr || GET_CODE(t) != JUMP_INSN || !condjump_p(t) || simplejump_p(t)) return false;
  rtx l = JUMP_LABEL(t);
  if (l == nullptr || prev_real_insn(l) != insn) return false;
  if (!no_labels_between_p(insn, l) || !no_labels_between_p(l, b)) return false;
  if (reallabelprev != b) {
    rtx after_b = next_active_insn(b);
    if (after_b == nullptr || !simplejump_p(after_b) || JUMP_LABEL(after_b) != JUMP_LABEL(insn))
      return false;
  }

  // Find where the test starts: every jump to L is part of it.
  int n = LABEL_NUSES(l);
  rtx p = t;
  while (p && n > 0) {
    if (GET_CODE(p) == JUMP_INSN) {
      if (!condjump_p(p) || simplejump_p(p) || JUMP_LABEL(p) != l) break;
      if (--n == 0) break;
    } else if (GET_CODE(p) == CALL_INSN) {
      break;
    }
    p = prev_nonnote_insn(p);
  }
  if (n != 0 || p == nullptr) return false;
  rtx setter = prev_nonnote_insn(p);
  if (setter && GET_CODE(setter) == INSN && sets_cc0_p(PATTERN(setter))) p = setter;
  p = PREV_INSN(p);
  if (p == nullptr || !no_labels_between_p(p, insn)) return false;
  if (reg_referenced_between_p(x, p, NEXT_INSN(a)) || reg_set_between_p(x, p, a)) return false;
  if (GET_CODE(bsrc) != CONST_INT && reg_set_between_p(bsrc, p, b)) return false;

  emit_insn_after_with_line_notes(PATTERN(b), p, b);
  delete_insn(b);
  *next = next_active_insn(insn);
  delete_insn(insn);
  for (rtx q = NEXT_INSN(p); q && q != *next; q = NEXT_INSN(q))
    if (GET_CODE(q) == JUMP_INSN) redirect_jump(q, l);
  return true;
}

// Step K: a jump to a test of the constant just loaded.  Returns true when
// the jump's fate is settled.
bool jump_to_constant_test(rtx insn, int *changed) {
  rtx s = prev_active_insn(insn);
  if (s == nullptr || GET_CODE(s) != INSN || !no_labels_between_p(s, insn)) return false;
  rtx pat = PATTERN(s);
  if (GET_CODE(pat) != SET || GET_CODE(SET_DEST(pat)) != REG || !CONSTANT_P(SET_SRC(pat)))
    return false;
  rtx r = SET_DEST(pat);
  rtx test = next_active_insn(JUMP_LABEL(insn));
  if (test == nullptr || GET_CODE(test) != INSN || GET_CODE(PATTERN(test)) != SET ||
      GET_CODE(SET_DEST(PATTERN(test))) != CC0 || SET_SRC(PATTERN(test)) != r)
    return false;
  rtx c = next_nonnote_insn(test);
  if (c == nullptr || GET_CODE(c) != JUMP_INSN || !condjump_p(c)) return false;
  rtx csrc = SET_SRC(PATTERN(c));
  if (GET_CODE(csrc) != IF_THEN_ELSE) return true;
  rtx cond = XEXP(csrc, 0);
  rtx folded = simplify_relational_operation(GET_CODE(cond), GET_MODE(r), SET_SRC(pat), const0_rtx);
  rtx arm;
  if (folded == nullptr || GET_CODE(folded) != CONST_INT)
    return true;
  arm = INTVAL(folded) != 0 ? XEXP(csrc, 1) : XEXP(csrc, 2);
  rtx dest;
  if (GET_CODE(arm) == PC)
    dest = get_label_after(c);
  else if (GET_CODE(arm) == LABEL_REF)
    dest = XEXP(arm, 0);
  else if (GET_CODE(arm) == RETURN)
    dest = nullptr;
  else
    return true;
  *changed |= redirect_jump(insn, dest);
  return true;
}

// Step N.2: an if-else whose else arm ends in a jump out gets its arms
// swapped.
bool swap_if_else_arms(rtx insn) {
  rtx l1 = next_label(insn);
  if (l1 == nullptr || JUMP_LABEL(insn) != l1 || LABEL_NUSES(l1) != 1) return false;
  rtx e1 = prev_active_insn(l1);
  rtx l2 = next_label(l1);
  rtx e2 = l2 ? prev_active_insn(l2) : nullptr;
  if (e1 == nullptr || !simplejump_p(e1) || JUMP_LABEL(e1) != l2 || l2 == nullptr) return false;
  if (e2 == nullptr || e2 == e1 || GET_CODE(e2) != JUMP_INSN || NEXT_INSN(e2) == nullptr ||
      GET_CODE(NEXT_INSN(e2)) != BARRIER)
    return false;
  rtx b1 = next_active_insn(insn);
  rtx b2 = next_active_insn(l1);
  if (b1 == nullptr || b2 == nullptr || b1 == l1 || !invert_jump(insn, l1)) return false;
  b1 = squeeze_notes(extend_back_over_notes(b1), e1);
  b2 = squeeze_notes(extend_back_over_notes(b2), e2);
  rtx before_b1 = PREV_INSN(b1), after_e1 = NEXT_INSN(e1);
  rtx before_b2 = PREV_INSN(b2), after_e2 = NEXT_INSN(e2);
  insn_chain_insertions++;
  NEXT_INSN(before_b1) = b2;
  PREV_INSN(b2) = before_b1;
  NEXT_INSN(e2) = after_e1;
  PREV_INSN(after_e1) = e2;
  NEXT_INSN(before_b2) = b1;
  PREV_INSN(b1) = before_b2;
  NEXT_INSN(e1) = after_e2;
  PREV_INSN(after_e2) = e1;
  // The loop now ends before the moved code.
  rtx nextq;
  for (rtx q = after_e2; q && q != l2; q = nextq) {
    nextq = NEXT_INSN(q);
    if (is_note_kind(q, NOTE_INSN_LOOP_BEG)) break;
    if (is_note_kind(q, NOTE_INSN_LOOP_END)) {
      unlink_insn(q);
      link_before(q, b1);
    }
  }
  return true;
}

// The three cross-jumping steps for the jump insn; true when code merged.
bool cross_jump_at(rtx insn, int max_uid) {
  rtx newjpos, newlpos;
  bool merged = false;
  if (condjump_p(insn) && !simplejump_p(insn) && JUMP_LABEL(insn)) {
    rtx x = prev_real_insn(JUMP_LABEL(insn));
    if (x && jump_back_p(x, insn)) {
      find_cross_jump(insn, x, 2, &newjpos, &newlpos);
      if (newjpos) {
        do_cross_jump(insn, newjpos, newlpos);
        // The jump may as well always go to the copy before X.
        SET_SRC(PATTERN(insn)) = gen_rtx(LABEL_REF, VOIDmode, JUMP_LABEL(insn));
        INSN_CODE(insn) = -1;
        emit_barrier_after(insn);
        push_on_jump_chain(insn, INSN_UID(JUMP_LABEL(insn)));
        merged = true;
      }
    }
  }
  if (simplejump_p(insn)) {
    rtx label = JUMP_LABEL(insn);
    find_cross_jump(insn, label, 1, &newjpos, &newlpos);
    // The walk of the label's jumps is skipped when none can match: a
    // switch of many sparse cases has many jumps to its default label,
    // each after a jump to a label of its own.
    if (newjpos == nullptr && INSN_UID(label) < max_uid && jump_chain &&
        INSN_UID(label) < max_jump_chain && !cross_jump_hopeless(insn))
      find_label_cross_jump(insn, label, &newjpos, &newlpos);
    if (newjpos) {
      do_cross_jump(insn, newjpos, newlpos);
      merged = true;
    }
  }
  if (GET_CODE(PATTERN(insn)) == RETURN && jump_chain) {
    find_return_cross_jump(insn, &newjpos, &newlpos);
    if (newjpos) {
      do_cross_jump(insn, newjpos, newlpos);
      merged = true;
    }
  }
  return merged;
}

// Resets the use counts, target labels and stale label notes; answers one
// more than the highest insn uid.
int reset_jump_marks(rtx f) {
  int max_uid = 0;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    rtx_code code = GET_CODE(insn);
    if (code == CODE_LABEL) {
      LABEL_NUSES(insn) = LABEL_PRESERVE_P(insn) ? 1 : 0;
    } else if (code == JUMP_INSN) {
      JUMP_LABEL(insn) = nullptr;
    } else if (code == INSN || code == CALL_INSN) {
      rtx next_note;
      for (rtx note = REG_NOTES(insn); note; note = next_note) {
        next_note = XEXP(note, 1);
        if (REG_NOTE_KIND(note) == REG_LABEL && !reg_mentioned_p(XEXP(note, 0), PATTERN(insn)))
          remove_note(insn, note);
      }
    }
    if (INSN_UID(insn) > max_uid) max_uid = INSN_UID(insn);
  }
  return max_uid + 1;
}

// Code after a barrier up to the next label cannot be reached.
void delete_unreachable_code(rtx f) {
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != BARRIER) continue;
    rtx next = NEXT_INSN(insn);
    while (next && GET_CODE(next) != CODE_LABEL) {
      if (GET_CODE(next) == NOTE && NOTE_LINE_NUMBER(next) != NOTE_INSN_FUNCTION_END)
        next = NEXT_INSN(next);
      else
        next = delete_insn(next);
    }
  }
}

// Counts the uses of every label, chains the simple jumps and returns by
// their targets, and counts the forced labels.
void mark_all_labels(rtx f, int cross_jump) {
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    rtx_code code = GET_CODE(insn);
    if ((code != INSN && code != JUMP_INSN && code != CALL_INSN) || INSN_DELETED_P(insn)) continue;
    mark_jump_label(PATTERN(insn), insn, cross_jump);
    if (code != JUMP_INSN) continue;
    if (JUMP_LABEL(insn) && simplejump_p(insn))
      push_on_jump_chain(insn, INSN_UID(JUMP_LABEL(insn)));
    else if (GET_CODE(PATTERN(insn)) == RETURN)
      push_on_jump_chain(insn, 0);
  }

  for (rtx x = forced_labels; x; x = XEXP(x, 1))
    if (GET_CODE(XEXP(x, 0)) == CODE_LABEL) LABEL_NUSES(XEXP(x, 0))++;
}

// Deletes unused labels, and the code that only they reached; answers the
// last insn kept.
rtx delete_unused_labels(rtx f) {
  rtx last_insn_kept = nullptr;
  for (rtx insn = f; insn;) {
    if (GET_CODE(insn) == CODE_LABEL && LABEL_NUSES(insn) == 0 && !INSN_DELETED_P(insn)) {
      insn = delete_insn(insn);
    } else {
      last_insn_kept = insn;
      insn = NEXT_INSN(insn);
    }
  }
  return last_insn_kept;
}

// One scan of the jump improvements over the chain: the insn looked at, the
// one the scan goes on with, and what the scan has changed so far.
struct jump_scan {
  bool first;  // the first scan of this pass
  int cross_jump;
  int after_regscan;
  int max_uid;
  rtx next;
  int changed;
  // Of the jump looked at.
  int simplejump;
  int condjump;
  int condjump_in_parallel;
  rtx reallabelprev;  // the active insn before its label
};

// Each step below looks at one jump; a step that answers true has done
// with it, and the scan goes on at scan.next.

// Copies a loop's exit test in front of the loop.
bool copy_loop_exit_test(rtx insn, jump_scan &scan) {
  if (!scan.after_regscan || !is_note_kind(insn, NOTE_INSN_LOOP_BEG)) return false;
  rtx jump = next_nonnote_insn(insn);
  if (!jump || !simplejump_p(jump)) return false;
  rtx before = PREV_INSN(insn);
  if (!duplicate_loop_exit_test(insn)) return false;
  scan.changed = 1;
  scan.next = NEXT_INSN(before);
  return true;
}

// Sends the entries of a dispatch table straight to their final
// destinations, and turns a table all of whose entries are one label into a
// plain jump.
void simplify_dispatch_table(rtx insn, jump_scan &scan) {
  if (GET_CODE(PATTERN(insn)) == ADDR_VEC) scan.changed |= tension_vector_labels(PATTERN(insn), 0);
  if (GET_CODE(PATTERN(insn)) == ADDR_DIFF_VEC) scan.changed |= tension_vector_labels(PATTERN(insn), 1);

  if (!dispatch_table_p(insn)) return;
  rtx pat = PATTERN(insn);
  int eltnum = GET_CODE(pat) == ADDR_DIFF_VEC ? 1 : 0;
  int len = XVECLEN(pat, eltnum);
  if (len <= 0) return;
  rtx label = XEXP(XVECEXP(pat, eltnum, 0), 0);
  bool same = true;
  for (int i = 1; i < len; i++)
    if (XEXP(XVECEXP(pat, eltnum, i), 0) != label) same = false;
  rtx dispatch = prev_real_insn(insn);
  if (same && dispatch && GET_CODE(dispatch) == JUMP_INSN && JUMP_LABEL(dispatch) &&
      !(GET_CODE(PATTERN(dispatch)) == SET && GET_CODE(SET_SRC(PATTERN(dispatch))) == IF_THEN_ELSE) &&
      next_real_insn(JUMP_LABEL(dispatch)) == insn) {
    redirect_tablejump(dispatch, label);
    scan.changed = 1;
  }
}

// A jump to the end of the function becomes a return.
void jump_to_end_becomes_return(rtx insn, jump_scan &scan) {
  if (!JUMP_LABEL(insn)) return;
  rtx after = next_active_insn(JUMP_LABEL(insn));
  if (after == nullptr || (GET_CODE(after) == JUMP_INSN && GET_CODE(PATTERN(after)) == RETURN))
    scan.changed |= redirect_jump(insn, nullptr);
}

// A conditional jump to the next insn goes.
bool delete_jump_to_next(rtx insn, jump_scan &scan) {
  if (scan.reallabelprev != insn || !scan.condjump || !JUMP_LABEL(insn)) return false;
  scan.next = next_real_insn(JUMP_LABEL(insn));
  delete_jump(insn);
  scan.changed = 1;
  return true;
}

// A USE before an unconditional jump moves to the jump's target.
void move_use_to_target(rtx insn, jump_scan &scan) {
  if (!scan.simplejump || !JUMP_LABEL(insn)) return;
  rtx use = prev_nonnote_insn(insn);
  rtx target_prev = prev_nonnote_insn(JUMP_LABEL(insn));
  // A label used only by this jump right before the USE makes a loop that
  // this step would reshape forever.
  rtx before_use = use ? prev_nonnote_insn(use) : nullptr;
  bool own_loop = before_use == JUMP_LABEL(insn) && LABEL_NUSES(JUMP_LABEL(insn)) == 1;
  if (use && GET_CODE(use) == INSN && GET_CODE(PATTERN(use)) == USE && target_prev && !own_loop &&
      (GET_CODE(target_prev) == BARRIER ||
       (GET_CODE(target_prev) == INSN && rtx_equal_p(PATTERN(use), PATTERN(target_prev))))) {
    if (GET_CODE(target_prev) == BARRIER) target_prev = emit_insn_after(PATTERN(use), target_prev);
    delete_insn(use);
    redirect_jump(insn, get_label_before(target_prev));
    scan.reallabelprev = prev_real_insn(target_prev);
    scan.changed = 1;
  }
}

// A conditional jump to where the next unconditional jump goes.
bool delete_jump_to_same_place(rtx insn, jump_scan &scan) {
  if (!scan.condjump || !JUMP_LABEL(insn)) return false;
  rtx following = next_active_insn(insn);
  if (!following || !simplejump_p(following) ||
      next_active_insn(JUMP_LABEL(insn)) != next_active_insn(JUMP_LABEL(following)))
    return false;
  delete_jump(insn);
  scan.changed = 1;
  return true;
}

// A conditional jump around an unconditional jump is inverted.
bool invert_jump_around_jump(rtx insn, jump_scan &scan) {
  rtx around = scan.reallabelprev;
  if (!(scan.condjump || scan.condjump_in_parallel) || scan.simplejump || !around || !JUMP_LABEL(insn) ||
      GET_CODE(around) != JUMP_INSN || !simplejump_p(around) || prev_active_insn(around) != insn ||
      !no_labels_between_p(insn, around))
    return false;
  rtx olabel = JUMP_LABEL(insn);
  ++LABEL_NUSES(olabel);
  if (invert_jump(insn, JUMP_LABEL(around))) {
    for (rtx q = prev_nonnote_insn(around); q && GET_CODE(q) == INSN && GET_CODE(PATTERN(q)) == USE;) {
      rtx prevq = prev_nonnote_insn(q);
      delete_insn(q);
      q = prevq;
    }
    delete_insn(around);
    scan.next = insn;
    scan.changed = 1;
  }
  if (--LABEL_NUSES(olabel) == 0) delete_insn(olabel);
  return true;
}

// A jump to a jump goes to the final target.
void follow_jump_chain(rtx insn, jump_scan &scan) {
  if (!JUMP_LABEL(insn)) return;
  rtx nlabel = follow_jumps(JUMP_LABEL(insn));
  if (nlabel != JUMP_LABEL(insn) && redirect_jump(insn, nlabel)) {
    scan.changed = 1;
    scan.next = insn;
  }
}

// The improvements of one jump, in order.
void improve_jump(rtx insn, jump_scan &scan) {
  scan.simplejump = simplejump_p(insn);
  scan.condjump = condjump_p(insn);
  scan.condjump_in_parallel = condjump_in_parallel_p(insn);

  simplify_dispatch_table(insn, scan);
  scan.reallabelprev = JUMP_LABEL(insn) ? prev_active_insn(JUMP_LABEL(insn)) : nullptr;
  jump_to_end_becomes_return(insn, scan);
  if (delete_jump_to_next(insn, scan)) return;
  move_use_to_target(insn, scan);
  if (scan.simplejump && JUMP_LABEL(insn) && hoist_if_else_assignment(insn, scan.reallabelprev, &scan.next)) {
    scan.changed = 1;
    return;
  }
  if (scan.simplejump && JUMP_LABEL(insn) && jump_to_constant_test(insn, &scan.changed)) return;
  if (delete_jump_to_same_place(insn, scan)) return;
  if (invert_jump_around_jump(insn, scan)) return;
  follow_jump_chain(insn, scan);
  if (!scan.first && (!reload_completed || !flag_delayed_branch) && scan.condjump && JUMP_LABEL(insn) &&
      swap_if_else_arms(insn)) {
    scan.changed = 1;
    return;
  }
  if (scan.cross_jump && cross_jump_at(insn, scan.max_uid)) {
    scan.changed = 1;
    scan.next = insn;
  }
}

// One scan over the chain; answers whether it changed anything.
int scan_jumps(rtx f, jump_scan &scan) {
  scan.changed = 0;
  forget_label_users();
  forget_jump_records();
  for (rtx insn = f; insn; insn = scan.next) {
    scan.next = NEXT_INSN(insn);
    if (INSN_DELETED_P(insn)) continue;
    if (copy_loop_exit_test(insn, scan)) continue;
    if (GET_CODE(insn) == JUMP_INSN) {
      improve_jump(insn, scan);
      list_jump_label(insn);
    }
  }
  return scan.changed;
}

// After the optimizing scans: whether control can fall off the end; the
// end note goes when it can.
void note_reaching_the_end(rtx last_insn_kept) {
  rtx last = last_insn_kept && !INSN_DELETED_P(last_insn_kept) ? last_insn_kept : get_last_insn();
  if (rtx end = end_note_reached_from(last)) {
    can_reach_end = 1;
    delete_insn(end);
  }
}

}  // namespace

void jump_optimize(rtx f, int cross_jump, int noop_moves, int after_regscan) {
  cross_jump_death_matters = cross_jump == 2;

  int max_uid = reset_jump_marks(f);
  delete_unreachable_code(f);
  std::vector<rtx> chain_storage(static_cast<size_t>(max_uid) * 14 / 10, nullptr);
  max_jump_chain = static_cast<int>(chain_storage.size());
  jump_chain = chain_storage.data();
  start_jump_chain();
  mark_all_labels(f, cross_jump);
  rtx last_insn_kept = delete_unused_labels(f);

  if (!optimize) {
    rtx end = end_note_reached_from(last_insn_kept);
    if (end && !INSN_DELETED_P(end)) can_reach_end = 1;
    for (rtx insn = f; insn; insn = NEXT_INSN(insn)) set_rtx_flag(insn, RTX_V_FLAG, false);
    jump_chain = nullptr;
    finish_jump_chain();
    return;
  }

  add_final_return();
  if (noop_moves) delete_noop_moves(f);
  if (!reload_completed && after_regscan) delete_dead_pseudo_stores(f);

  jump_scan scan{};
  scan.first = true;
  scan.cross_jump = cross_jump;
  scan.after_regscan = after_regscan;
  scan.max_uid = max_uid;
  while (scan_jumps(f, scan)) scan.first = false;

  forget_label_users();
  forget_jump_records();
  delete_duplicate_line_notes(f);
  add_final_return();
  note_reaching_the_end(last_insn_kept);
  jump_chain = nullptr;
  finish_jump_chain();
}

// Copies the exit test of the loop beginning at the note LOOP_START (the
// code the loop's first jump goes to, up to the loop end) before the loop,
// so the loop is entered through the test and needs no jump to it each
// round. Registers set and used only inside the test get fresh copies (and
// REG_LOOP_TEST_P). Refuses, returning 0 and changing nothing, when the
// test holds a label, a call, a block or loop note, a library call or more
// than 20 insns; returns 1 after copying and deleting the entry jump.
int duplicate_loop_exit_test(rtx loop_start) {
  rtx exitcode = NEXT_INSN(JUMP_LABEL(next_nonnote_insn(loop_start)));
  int max_reg = max_reg_num();
  rtx lastexit;
  int copied_insns = 0;
  for (lastexit = exitcode; lastexit && !is_note_kind(lastexit, NOTE_INSN_LOOP_END);
       lastexit = NEXT_INSN(lastexit)) {
    switch (GET_CODE(lastexit)) {
      case CODE_LABEL:
      case CALL_INSN:
        return 0;
      case NOTE:
        switch (NOTE_LINE_NUMBER(lastexit)) {
          case NOTE_INSN_LOOP_BEG: case NOTE_INSN_BLOCK_BEG: case NOTE_INSN_BLOCK_END:
          case NOTE_INSN_LOOP_CONT:
            return 0;
          default:
            break;
        }
        break;
      case INSN:
      case JUMP_INSN:
        if (++copied_insns > 20) return 0;
        if (find_reg_note(lastexit, REG_RETVAL, nullptr) || find_reg_note(lastexit, REG_LIBCALL, nullptr))
          return 0;
        break;
      default:
        break;
    }
  }
  if (lastexit == nullptr) return 0;

  // Registers that live only inside the test get their own copies.
  std::vector<rtx> map;
  if (regno_first_uid && regno_last_uid) {
    for (rtx insn = exitcode; insn != lastexit; insn = NEXT_INSN(insn)) {
      if (GET_CODE(insn) != INSN) continue;
      rtx set = single_set(insn);
      if (set == nullptr) continue;
      rtx dest = SET_DEST(set);
      if (GET_CODE(dest) == SUBREG) dest = SUBREG_REG(dest);
      if (GET_CODE(dest) != REG || REGNO(dest) < FIRST_PSEUDO_REGISTER || REGNO(dest) >= max_reg ||
          REGNO(dest) >= highest_regno_in_uid_map)
        continue;
      int regno = REGNO(dest);
      if (regno_first_uid[regno] != INSN_UID(insn)) continue;
      bool later = false;
      for (rtx p = NEXT_INSN(insn); p != lastexit; p = NEXT_INSN(p))
        if (INSN_UID(p) == regno_last_uid[regno]) later = true;
      if (!later) continue;
      if (map.empty()) map.assign(static_cast<size_t>(max_reg), nullptr);
      SET_REG_LOOP_TEST_P(dest, true);
      map[regno] = gen_reg_rtx(GET_MODE(dest));
    }
  }
  rtx *reg_map = map.empty() ? nullptr : map.data();

  rtx last_copy = nullptr;
  for (rtx insn = exitcode; insn != lastexit; insn = NEXT_INSN(insn)) {
    rtx copy;
    switch (GET_CODE(insn)) {
      case BARRIER:
        last_copy = emit_barrier_before(loop_start);
        break;
      case NOTE:
        if (NOTE_LINE_NUMBER(insn) >= 0) {
          copy = emit_note_before(NOTE_LINE_NUMBER(insn), loop_start);
          NOTE_SOURCE_FILE(copy) = NOTE_SOURCE_FILE(insn);
          last_copy = copy;
        }
        break;
      case INSN: {
        copy = emit_insn_before(copy_rtx(PATTERN(insn)), loop_start);
        if (reg_map) PATTERN(copy) = replace_regs(PATTERN(copy), reg_map, max_reg, 1);
        mark_jump_label(PATTERN(copy), copy, 0);
        for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1)) {
          if (REG_NOTE_KIND(link) == REG_LABEL) continue;
          rtx note = gen_rtx(GET_CODE(link), GET_MODE(link), copy_rtx(XEXP(link, 0)), REG_NOTES(copy));
          REG_NOTES(copy) = note;
          if (reg_map) XEXP(note, 0) = replace_regs(XEXP(note, 0), reg_map, max_reg, 1);
        }
        last_copy = copy;
        break;
      }
      case JUMP_INSN:
        copy = emit_jump_insn_before(copy_rtx(PATTERN(insn)), loop_start);
        if (reg_map) PATTERN(copy) = replace_regs(PATTERN(copy), reg_map, max_reg, 1);
        mark_jump_label(PATTERN(copy), copy, 0);
        if (REG_NOTES(insn)) {
          REG_NOTES(copy) = copy_rtx(REG_NOTES(insn));
          if (reg_map) REG_NOTES(copy) = replace_regs(REG_NOTES(copy), reg_map, max_reg, 1);
        }
        if (JUMP_LABEL(copy) && simplejump_p(copy)) push_on_jump_chain(copy, INSN_UID(JUMP_LABEL(copy)));
        last_copy = copy;
        break;
      default:
        std::abort();
    }
  }

  if (last_copy == nullptr || GET_CODE(last_copy) != BARRIER) {
    rtx label = get_label_after(lastexit);
    rtx jump = emit_jump_insn_before(gen_jump(label), loop_start);
    mark_jump_label(PATTERN(jump), jump, 0);
    if (JUMP_LABEL(jump)) push_on_jump_chain(jump, INSN_UID(JUMP_LABEL(jump)));
    emit_barrier_before(loop_start);
  }

  emit_note_before(NOTE_INSN_LOOP_VTOP, exitcode);
  delete_insn(next_nonnote_insn(loop_start));
  return 1;
}

int tension_vector_labels(rtx table, int idx) {
  int changed = 0;
  for (int i = XVECLEN(table, idx) - 1; i >= 0; i--) {
    rtx olabel = XEXP(XVECEXP(table, idx, i), 0);
    rtx nlabel = follow_jumps(olabel);
    if (nlabel && nlabel != olabel) {
      XEXP(XVECEXP(table, idx, i), 0) = nlabel;
      ++LABEL_NUSES(nlabel);
      if (--LABEL_NUSES(olabel) == 0) delete_insn(olabel);
      changed = 1;
    }
  }
  return changed;
}

void redirect_tablejump(rtx jump, rtx nlabel) {
  rtx olabel = JUMP_LABEL(jump);
  if (jump_chain && INSN_UID(jump) < max_jump_chain && INSN_UID(nlabel) < max_jump_chain)
    push_on_jump_chain(jump, INSN_UID(nlabel));
  PATTERN(jump) = gen_jump(nlabel);
  JUMP_LABEL(jump) = nlabel;
  ++LABEL_NUSES(nlabel);
  INSN_CODE(jump) = -1;
  if (--LABEL_NUSES(olabel) == 0) {
    delete_labelref_insn(jump, olabel, 0);
    delete_insn(olabel);
  }
}

int delete_labelref_insn(rtx insn, rtx label, int delete_this) {
  int deleted = 0;
  if (GET_CODE(insn) != NOTE && reg_mentioned_p(label, PATTERN(insn))) {
    if (!delete_this) return 1;
    delete_insn(insn);
    deleted = 1;
  }
  for (rtx link = LOG_LINKS(insn); link; link = XEXP(link, 1)) {
    if (delete_labelref_insn(XEXP(link, 0), label, 1)) {
      if (!delete_this) return 1;
      delete_insn(insn);
      deleted = 1;
    }
  }
  return deleted;
}

}  // namespace compiler
