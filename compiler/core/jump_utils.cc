// The jump toolkit shared by the RTL passes: classifying jumps, finding and
// making labels, following chains of jumps, counting label uses, deleting
// insns with what becomes dead through them, redirecting and inverting
// jumps, and comparing RTL after register allocation.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/utils.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/flow.h"
#include "compiler/core/upcalls.h"

namespace compiler {

rtx *jump_chain;
int max_jump_chain;
rtx jump_made_return;
unsigned edits_before_made_return, edits_after_made_return;
int cross_jump_death_matters;

namespace {

// Where each jump stands in jump_chain's lists, so that a jump leaves its
// list without a walk: the entry of jump_chain that points to it, and the
// list it is on (-1 when none). While every jump is on one list at most,
// they tell what a walk from the list's head would find; once a jump is
// pushed while still on a list, the two lists share their tails and every
// later removal walks.
std::vector<int> chain_link_to;
std::vector<int> chain_list;
bool chain_walks;

// While the jump optimizer runs: the note a deleted label became, the
// insn found before it past notes and deleted insns, and the count of
// insertions then. A later label's look back that reaches the note goes on
// from that insn while nothing was linked in since and it still stands.
rtx label_note_seen;
rtx insn_before_label_note;
unsigned insertions_at_label_note;

rtx real_insn_before(rtx prev) {
  while (prev && (INSN_DELETED_P(prev) || GET_CODE(prev) == NOTE)) {
    if (prev == label_note_seen && jump_chain && insertions_at_label_note == insn_chain_insertions &&
        !INSN_DELETED_P(insn_before_label_note) && GET_CODE(insn_before_label_note) != NOTE)
      return insn_before_label_note;
    prev = PREV_INSN(prev);
  }
  return prev;
}

bool condjump_pattern_p(rtx x) {
  if (GET_CODE(x) != SET || GET_CODE(SET_DEST(x)) != PC) return false;
  rtx src = SET_SRC(x);
  if (GET_CODE(src) == LABEL_REF) return true;
  if (GET_CODE(src) != IF_THEN_ELSE) return false;
  rtx then_arm = XEXP(src, 1), else_arm = XEXP(src, 2);
  if (GET_CODE(else_arm) == PC && (GET_CODE(then_arm) == LABEL_REF || GET_CODE(then_arm) == RETURN))
    return true;
  return GET_CODE(then_arm) == PC && (GET_CODE(else_arm) == LABEL_REF || GET_CODE(else_arm) == RETURN);
}

// Emits a new label directly before insn.
rtx emit_new_label_before(rtx insn) {
  rtx label = gen_label_rtx();
  if (PREV_INSN(insn)) {
    emit_label_after(label, PREV_INSN(insn));
  } else {
    INSN_UID(label) = cur_insn_uid++;
    add_insn_before(label, insn);
  }
  LABEL_NUSES(label) = 0;
  return label;
}

// Removes jump from the list headed at entry index of the jump chain.
void remove_from_chain_list(rtx jump, int index) {
  insn_chain_edits++;
  if (jump_chain == nullptr || index >= max_jump_chain || INSN_UID(jump) >= max_jump_chain) return;
  if (!chain_walks) {
    int uid = INSN_UID(jump);
    if (chain_list[uid] != index) return;
    int link = chain_link_to[uid];
    rtx next = jump_chain[uid];
    jump_chain[link] = next;
    if (next) chain_link_to[INSN_UID(next)] = link;
    chain_list[uid] = -1;
    return;
  }
  if (jump_chain[index] == jump) {
    jump_chain[index] = jump_chain[INSN_UID(jump)];
    return;
  }
  for (rtx j = jump_chain[index]; j; j = jump_chain[INSN_UID(j)]) {
    if (INSN_UID(j) >= max_jump_chain) return;
    if (jump_chain[INSN_UID(j)] == jump) {
      jump_chain[INSN_UID(j)] = jump_chain[INSN_UID(jump)];
      return;
    }
  }
}

// The list a jump is on in the jump chain: its label's uid for a simple
// jump, 0 for a return, -1 for neither.
int chain_list_of(rtx jump) {
  if (JUMP_LABEL(jump) && simplejump_p(jump)) return INSN_UID(JUMP_LABEL(jump));
  if (GET_CODE(PATTERN(jump)) == RETURN) return 0;
  return -1;
}

bool unlinks_on_delete() { return optimize != 0; }

}  // namespace

void start_jump_chain() {
  chain_link_to.assign(static_cast<size_t>(max_jump_chain), -1);
  chain_list.assign(static_cast<size_t>(max_jump_chain), -1);
  chain_walks = false;
  label_note_seen = nullptr;
}

void finish_jump_chain() { release_storage(chain_link_to, chain_list); }

void push_on_jump_chain(rtx jump, int index) {
  insn_chain_edits++;
  if (jump_chain == nullptr || index >= max_jump_chain || INSN_UID(jump) >= max_jump_chain) return;
  int uid = INSN_UID(jump);
  if (chain_list[uid] >= 0) chain_walks = true;
  rtx next = jump_chain[index];
  jump_chain[uid] = next;
  jump_chain[index] = jump;
  chain_list[uid] = index;
  chain_link_to[uid] = index;
  if (next) chain_link_to[INSN_UID(next)] = uid;
}

// ---------------------------------------------------------------------------
// Classification.

int condjump_p(rtx insn) { return condjump_pattern_p(PATTERN(insn)); }

int condjump_in_parallel_p(rtx insn) {
  rtx x = PATTERN(insn);
  if (GET_CODE(x) != PARALLEL) return 0;
  return condjump_pattern_p(XVECEXP(x, 0, 0));
}

// ---------------------------------------------------------------------------
// Labels.

rtx get_label_before(rtx insn) {
  rtx prev = prev_nonnote_insn(insn);
  if (prev && GET_CODE(prev) == CODE_LABEL) return prev;
  return emit_new_label_before(insn);
}

rtx get_label_after(rtx insn) {
  rtx next = next_nonnote_insn(insn);
  if (next && GET_CODE(next) == CODE_LABEL) return next;
  rtx label = gen_label_rtx();
  emit_label_after(label, insn);
  LABEL_NUSES(label) = 0;
  return label;
}

rtx follow_jumps(rtx label) {
  rtx value = label;
  int depth = 0;
  for (; depth < 10; depth++) {
    rtx insn = next_active_insn(value);
    if (insn == nullptr || GET_CODE(insn) != JUMP_INSN) break;
    if (JUMP_LABEL(insn) == nullptr && GET_CODE(PATTERN(insn)) != RETURN) break;
    rtx next = NEXT_INSN(insn);
    if (next == nullptr || GET_CODE(next) != BARRIER) break;
    // A jump must not be chained into a loop from outside it.
    if (!reload_completed)
      for (rtx tem = value; tem != insn; tem = NEXT_INSN(tem))
        if (GET_CODE(tem) == NOTE && NOTE_LINE_NUMBER(tem) == NOTE_INSN_LOOP_BEG) return value;
    if (JUMP_LABEL(insn) == label) return label;
    if (JUMP_LABEL(insn) && dispatch_table_p(next_active_insn(JUMP_LABEL(insn)))) break;
    value = JUMP_LABEL(insn);
    if (value == nullptr) {
      depth++;
      break;
    }
  }
  if (depth == 10) return label;
  return value;
}

rtx squeeze_notes(rtx start, rtx end) {
  rtx next;
  for (rtx insn = start; insn != end; insn = next) {
    next = NEXT_INSN(insn);
    if (GET_CODE(insn) != NOTE) continue;
    int kind = NOTE_LINE_NUMBER(insn);
    if (kind != NOTE_INSN_BLOCK_BEG && kind != NOTE_INSN_BLOCK_END && kind != NOTE_INSN_LOOP_BEG &&
        kind != NOTE_INSN_LOOP_END && kind != NOTE_INSN_LOOP_CONT && kind != NOTE_INSN_LOOP_VTOP)
      continue;
    if (insn == start) {
      start = next;
      continue;
    }
    // Unlink the note and put it just before the range.
    rtx prev = PREV_INSN(insn);
    NEXT_INSN(prev) = next;
    if (next) PREV_INSN(next) = prev;
    rtx before = PREV_INSN(start);
    insn_chain_insertions++;
    PREV_INSN(insn) = before;
    NEXT_INSN(insn) = start;
    if (before) NEXT_INSN(before) = insn;
    PREV_INSN(start) = insn;
  }
  return start;
}

// Finds the labels X refers to (in INSN; null for a jump table's entries),
// moves each reference to the last of a run of consecutive labels (looking
// past notes, and when CROSS_JUMP also past USEs, CLOBBERs and loop-start
// and function-end notes) and counts it in LABEL_NUSES. A jump gets the label as JUMP_LABEL; another insn a REG_LABEL
// note, unless the label heads a dispatch table. Labels in pooled constants
// are followed; nonlocal label references are not counted.
void mark_jump_label(rtx x, rtx insn, int cross_jump) {
  rtx_code code = GET_CODE(x);
  switch (code) {
    case PC: case CC0: case REG: case SUBREG: case CONST_INT: case CONST_DOUBLE:
    case SYMBOL_REF: case CLOBBER: case CALL:
      return;

    case MEM:
      if (GET_CODE(XEXP(x, 0)) == SYMBOL_REF && CONSTANT_POOL_ADDRESS_P(XEXP(x, 0)))
        mark_jump_label(get_pool_constant(XEXP(x, 0)), insn, cross_jump);
      break;

    case ADDR_VEC:
    case ADDR_DIFF_VEC: {
      int eltnum = code == ADDR_DIFF_VEC ? 1 : 0;
      for (int i = 0; i < XVECLEN(x, eltnum); i++)
        mark_jump_label(XVECEXP(x, eltnum, i), nullptr, cross_jump);
      return;
    }

    case LABEL_REF: {
      rtx label = XEXP(x, 0);
      if (GET_CODE(label) != CODE_LABEL) std::abort();
      if (LABEL_REF_NONLOCAL_P(x)) return;
      rtx olabel = label;
      // Collapse consecutive labels onto the last one.
      for (rtx next = NEXT_INSN(label); next; next = NEXT_INSN(next)) {
        if (GET_CODE(next) == CODE_LABEL) {
          label = next;
        } else if (cross_jump && GET_CODE(next) == INSN &&
                   (GET_CODE(PATTERN(next)) == USE || GET_CODE(PATTERN(next)) == CLOBBER)) {
          continue;
        } else if (GET_CODE(next) == NOTE) {
          if (!cross_jump && (NOTE_LINE_NUMBER(next) == NOTE_INSN_LOOP_BEG ||
                              NOTE_LINE_NUMBER(next) == NOTE_INSN_FUNCTION_END))
            break;
        } else {
          break;
        }
      }
      XEXP(x, 0) = label;
      ++LABEL_NUSES(label);
      if (insn == nullptr) return;
      if (GET_CODE(insn) == JUMP_INSN) {
        JUMP_LABEL(insn) = label;
        return;
      }
      rtx old_note = label != olabel ? find_reg_note(insn, REG_LABEL, olabel) : nullptr;
      if (old_note) {
        XEXP(old_note, 0) = label;
      } else if (!find_reg_note(insn, REG_LABEL, label) && !dispatch_table_p(next_real_insn(label))) {
        REG_NOTES(insn) =
            gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_LABEL), label, REG_NOTES(insn));
      }
      return;
    }

    default:
      break;
  }

  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i)) mark_jump_label(XEXP(x, i), insn, cross_jump);
    } else if (fmt[i] == 'E') {
      if (XVEC(x, i) == nullptr) continue;
      for (int j = 0; j < XVECLEN(x, i); j++) mark_jump_label(XVECEXP(x, i, j), insn, cross_jump);
    }
  }
}

// ---------------------------------------------------------------------------
// Deletion.

// Deletes INSN (marking it deleted, unlinking it when the chain allows) and
// what becomes unreachable with it: a following barrier, a label whose last
// use was INSN's jump or dispatch table, a deleted label's dispatch table,
// and the code after a barrier up to the next live label when the deleted
// label was its only entry. A named label stays as a deleted-label note when
// optimizing. Returns the first insn after INSN not deleted.
rtx delete_insn(rtx insn) {
  insn_chain_edits++;
  rtx next = NEXT_INSN(insn);
  rtx prev = PREV_INSN(insn);
  bool was_code_label = GET_CODE(insn) == CODE_LABEL;
  bool kept_as_note = false;

  while (next && INSN_DELETED_P(next)) next = NEXT_INSN(next);
  if (INSN_DELETED_P(insn)) return next;

  if (was_code_label && LABEL_NAME(insn) && optimize) {
    // A label the user wrote stays in place as a note.
    PUT_CODE(insn, NOTE);
    NOTE_LINE_NUMBER(insn) = NOTE_INSN_DELETED_LABEL;
    NOTE_SOURCE_FILE(insn) = nullptr;
    kept_as_note = true;
  } else {
    set_rtx_flag(insn, RTX_V_FLAG, true);
  }

  if (simplejump_p(insn)) delete_from_jump_chain(insn);

  if (next && GET_CODE(next) == BARRIER) {
    set_rtx_flag(next, RTX_V_FLAG, true);
    next = NEXT_INSN(next);
  }

  if (unlinks_on_delete() && !kept_as_note) {
    if (prev) {
      NEXT_INSN(prev) = next;
      if (GET_CODE(prev) == INSN && GET_CODE(PATTERN(prev)) == SEQUENCE)
        NEXT_INSN(XVECEXP(PATTERN(prev), 0, XVECLEN(PATTERN(prev), 0) - 1)) = next;
    }
    if (next) {
      PREV_INSN(next) = prev;
      if (GET_CODE(next) == INSN && GET_CODE(PATTERN(next)) == SEQUENCE)
        PREV_INSN(XVECEXP(PATTERN(next), 0, 0)) = prev;
    }
    if (prev && NEXT_INSN(prev) == nullptr) set_last_insn(prev);
  }

  if (GET_CODE(insn) == JUMP_INSN && JUMP_LABEL(insn)) {
    if (--LABEL_NUSES(JUMP_LABEL(insn)) == 0) delete_insn(JUMP_LABEL(insn));
    while (next && INSN_DELETED_P(next)) next = NEXT_INSN(next);
    return next;
  }

  if (dispatch_table_p(insn)) {
    rtx pat = PATTERN(insn);
    int eltnum = GET_CODE(pat) == ADDR_DIFF_VEC ? 1 : 0;
    for (int i = 0; i < XVECLEN(pat, eltnum); i++) {
      rtx label = XEXP(XVECEXP(pat, eltnum, i), 0);
      if (--LABEL_NUSES(label) == 0) delete_insn(label);
    }
    while (next && INSN_DELETED_P(next)) next = NEXT_INSN(next);
    return next;
  }

  // Only a deleted label looks back, for a barrier before it.
  if (was_code_label) {
    prev = real_insn_before(prev);
    if (kept_as_note && prev && jump_chain) {
      label_note_seen = insn;
      insn_before_label_note = prev;
      insertions_at_label_note = insn_chain_insertions;
    }
  }

  // Nobody can reach the dispatch table of a deleted label.
  if (was_code_label && dispatch_table_p(NEXT_INSN(insn))) next = delete_insn(NEXT_INSN(insn));

  // A label after a barrier was the only way into the code that follows.
  if (was_code_label && prev && GET_CODE(prev) == BARRIER) {
    while (next) {
      rtx_code code = GET_CODE(next);
      if (code == NOTE && NOTE_LINE_NUMBER(next) != NOTE_INSN_FUNCTION_END)
        next = NEXT_INSN(next);
      else if (code == CODE_LABEL && INSN_DELETED_P(next))
        next = NEXT_INSN(next);
      else if (code == INSN || code == JUMP_INSN || code == CALL_INSN || code == NOTE ||
               code == BARRIER)
        next = delete_insn(next);
      else
        break;
    }
  }
  return next;
}

void delete_jump(rtx insn) {
  rtx set = single_set(insn);
  if (set && GET_CODE(SET_DEST(set)) == PC) delete_computation(insn);
}

// Deletes INSN together with the insns whose only purpose was to compute
// its operands: the cc0 setter before it, and earlier insns (in the same
// run of plain insns) that only set a register INSN's REG_DEAD notes say
// dies here; where the register is used earlier instead, the death note
// moves there. After the register-stack conversion, an insn with dying
// stack registers is replaced by the pops those deaths stand for.
void delete_computation(rtx insn) {
  // After the register-stack conversion an insn that mentions stack
  // registers pops those its REG_DEAD notes name: it goes, but its pops
  // stay, and so do the insns that pushed its operands.
  if (cross_jump_death_matters && GET_MODE(insn) == QImode) {
    rtx top = gen_rtx(REG, DFmode, FIRST_STACK_REG);
    for (rtx note = REG_NOTES(insn); note; note = XEXP(note, 1)) {
      rtx x = XEXP(note, 0);
      if (REG_NOTE_KIND(note) != REG_DEAD || GET_CODE(x) != REG || REGNO(x) < FIRST_STACK_REG ||
          REGNO(x) > LAST_STACK_REG)
        continue;
      rtx pop = emit_insn_before(gen_rtx(SET, VOIDmode, top, top), insn);
      PUT_MODE(pop, QImode);
      REG_NOTES(pop) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), top, nullptr);
    }
    delete_insn(insn);
    return;
  }

  if (reg_referenced_p(cc0_rtx, PATTERN(insn))) {
    rtx prev = prev_nonnote_insn(insn);
    if (prev && GET_CODE(prev) == INSN) {
      int sets = sets_cc0_p(PATTERN(prev));
      if (sets == 1)
        delete_computation(prev);
      else if (sets == -1)
        REG_NOTES(prev) =
            gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_UNUSED), cc0_rtx, REG_NOTES(prev));
    }
  }

  rtx next_note;
  for (rtx note = REG_NOTES(insn); note; note = next_note) {
    next_note = XEXP(note, 1);
    if (REG_NOTE_KIND(note) != REG_DEAD || GET_CODE(XEXP(note, 0)) != REG) continue;
    rtx reg = XEXP(note, 0);
    for (rtx our_prev = prev_nonnote_insn(insn); our_prev && GET_CODE(our_prev) == INSN;
         our_prev = prev_nonnote_insn(our_prev)) {
      rtx pat = PATTERN(our_prev);
      if (GET_CODE(pat) == SEQUENCE) break;
      if (GET_CODE(pat) == USE && INSN_P(XEXP(pat, 0))) break;
      if (cross_jump_death_matters && GET_MODE(our_prev) == QImode) break;
      if (reg_set_p(reg, our_prev)) {
        bool only_sets_reg = false;
        if (GET_CODE(pat) == SET) {
          only_sets_reg = SET_DEST(pat) == reg;
        } else if (GET_CODE(pat) == PARALLEL) {
          only_sets_reg = true;
          for (int i = XVECLEN(pat, 0) - 1; i >= 0; i--) {
            rtx elt = XVECEXP(pat, 0, i);
            if (GET_CODE(elt) == SET && SET_DEST(elt) != reg) only_sets_reg = false;
          }
        }
        if (only_sets_reg) delete_computation(our_prev);
        break;
      }
      if (reg_overlap_mentioned_p(reg, pat)) {
        // The register now dies in the earlier insn.
        remove_note(insn, note);
        XEXP(note, 1) = REG_NOTES(our_prev);
        REG_NOTES(our_prev) = note;
        break;
      }
    }
  }
  delete_insn(insn);
}

rtx next_nondeleted_insn(rtx insn) {
  while (insn && INSN_DELETED_P(insn)) insn = NEXT_INSN(insn);
  return insn;
}

void delete_for_peephole(rtx from, rtx to) {
  insn_chain_edits++;
  rtx insn = from;
  for (;;) {
    rtx next = NEXT_INSN(insn);
    rtx prev = PREV_INSN(insn);
    if (GET_CODE(insn) != NOTE) {
      set_rtx_flag(insn, RTX_V_FLAG, true);
      if (prev) NEXT_INSN(prev) = next;
      if (next) PREV_INSN(next) = prev;
    }
    if (insn == to) break;
    insn = next;
  }
}

// ---------------------------------------------------------------------------
// Redirection and inversion.

int redirect_jump(rtx jump, rtx nlabel) {
  rtx olabel = JUMP_LABEL(jump);
  if (nlabel == olabel) return 1;
  int old_list = chain_list_of(jump);
  unsigned edits_before = insn_chain_edits;
  if (!redirect_exp(&PATTERN(jump), olabel, nlabel, jump)) return 0;
  if (jump_chain && (simplejump_p(jump) || GET_CODE(PATTERN(jump)) == RETURN)) {
    if (old_list >= 0) remove_from_chain_list(jump, old_list);
    push_on_jump_chain(jump, nlabel ? INSN_UID(nlabel) : 0);
    if (nlabel == nullptr && GET_CODE(PATTERN(jump)) == RETURN) {
      jump_made_return = jump;
      edits_before_made_return = edits_before;
      edits_after_made_return = insn_chain_edits;
    }
  }
  JUMP_LABEL(jump) = nlabel;
  if (nlabel) ++LABEL_NUSES(nlabel);
  if (olabel && --LABEL_NUSES(olabel) == 0) delete_insn(olabel);
  return 1;
}

int redirect_exp(rtx *loc, rtx olabel, rtx nlabel, rtx insn) {
  rtx x = *loc;
  rtx_code code = GET_CODE(x);
  if (code == LABEL_REF) {
    if (XEXP(x, 0) == olabel) {
      if (nlabel) {
        XEXP(x, 0) = nlabel;
        return 1;
      }
      return validate_change(insn, loc, gen_rtx(RETURN, VOIDmode), 0);
    }
  } else if (code == RETURN && olabel == nullptr) {
    rtx ref = gen_rtx(LABEL_REF, VOIDmode, nlabel);
    if (loc == &PATTERN(insn)) ref = gen_rtx(SET, VOIDmode, pc_rtx, ref);
    return validate_change(insn, loc, ref, 0);
  }
  if (code == SET && nlabel == nullptr && GET_CODE(SET_DEST(x)) == PC &&
      GET_CODE(SET_SRC(x)) == LABEL_REF && XEXP(SET_SRC(x), 0) == olabel)
    return validate_change(insn, loc, gen_rtx(RETURN, VOIDmode), 0);

  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i) && !redirect_exp(&XEXP(x, i), olabel, nlabel, insn)) return 0;
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (!redirect_exp(&XVECEXP(x, i, j), olabel, nlabel, insn)) return 0;
    }
  }
  return 1;
}

int invert_jump(rtx jump, rtx nlabel) {
  if (!invert_exp(PATTERN(jump), jump)) return 0;
  if (redirect_jump(jump, nlabel)) return 1;
  if (!invert_exp(PATTERN(jump), jump)) std::abort();
  return 0;
}

int invert_exp(rtx x, rtx insn) {
  rtx_code code = GET_CODE(x);
  if (code == IF_THEN_ELSE) {
    rtx comp = XEXP(x, 0);
    if (can_reverse_comparison_p(comp, insn)) {
      rtx reversed = gen_rtx(reverse_condition(GET_CODE(comp)), GET_MODE(comp), XEXP(comp, 0),
                             XEXP(comp, 1));
      if (validate_change(insn, &XEXP(x, 0), reversed, 0)) return 1;
    }
    rtx then_arm = XEXP(x, 1);
    validate_change(insn, &XEXP(x, 1), XEXP(x, 2), 1);
    validate_change(insn, &XEXP(x, 2), then_arm, 1);
    return apply_change_group();
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i) && !invert_exp(XEXP(x, i), insn)) return 0;
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (!invert_exp(XVECEXP(x, i, j), insn)) return 0;
    }
  }
  return 1;
}

void delete_from_jump_chain(rtx jump) {
  if (jump_chain == nullptr) return;
  int index;
  if (JUMP_LABEL(jump) && INSN_UID(JUMP_LABEL(jump)) < max_jump_chain && simplejump_p(jump))
    index = INSN_UID(JUMP_LABEL(jump));
  else if (GET_CODE(PATTERN(jump)) == RETURN)
    index = 0;
  else
    return;
  remove_from_chain_list(jump, index);
}

// ---------------------------------------------------------------------------
// Comparison after register allocation.

int true_regnum(rtx x) {
  if (GET_CODE(x) == REG) {
    if (REGNO(x) >= FIRST_PSEUDO_REGISTER && reg_renumber && reg_renumber[REGNO(x)] >= 0)
      return reg_renumber[REGNO(x)];
    return REGNO(x);
  }
  if (GET_CODE(x) == SUBREG) {
    int base = true_regnum(SUBREG_REG(x));
    if (base >= 0 && base < FIRST_PSEUDO_REGISTER) return base + SUBREG_WORD(x);
  }
  return -1;
}

namespace {

// The register number and word number that a REG or SUBREG of a REG stands
// for once pseudo registers are replaced by their hard registers.
void renumbered_reg(rtx x, int *regno, int *word) {
  if (GET_CODE(x) == SUBREG) {
    int r = REGNO(SUBREG_REG(x));
    if (reg_renumber[r] >= 0) {
      *regno = reg_renumber[r] + SUBREG_WORD(x);
      *word = 0;
    } else {
      *regno = r;
      *word = SUBREG_WORD(x);
    }
    return;
  }
  *regno = reg_renumber[REGNO(x)] >= 0 ? reg_renumber[REGNO(x)] : REGNO(x);
  *word = 0;
}

bool reg_or_subreg_of_reg(rtx x) {
  return GET_CODE(x) == REG || (GET_CODE(x) == SUBREG && GET_CODE(SUBREG_REG(x)) == REG);
}

}  // namespace

// Whether X and Y are the same once pseudos are replaced by their hard
// registers (reg_renumber, when allocation has run): registers and SUBREGs
// compare by register and word, labels by the insn they stand before,
// commutative operations and EQ/NE either way round. PC, cc0 and jump
// tables never compare equal unless they are the same rtx.
int rtx_renumbered_equal_p(rtx x, rtx y) {
  if (x == y) return 1;
  if (reg_or_subreg_of_reg(x) && reg_or_subreg_of_reg(y)) {
    if (GET_MODE(x) != GET_MODE(y)) return 0;
    if (reg_renumber == nullptr) return rtx_equal_p(x, y);
    int reg_x, word_x, reg_y, word_y;
    renumbered_reg(x, &reg_x, &word_x);
    renumbered_reg(y, &reg_y, &word_y);
    return reg_x >= 0 && reg_x == reg_y && word_x == word_y;
  }

  rtx_code code = GET_CODE(x);
  if (code != GET_CODE(y)) return 0;
  switch (code) {
    case PC: case CC0: case ADDR_VEC: case ADDR_DIFF_VEC:
      return 0;
    case CONST_INT:
      return INTVAL(x) == INTVAL(y);
    case SYMBOL_REF:
      return XSTR(x, 0) == XSTR(y, 0);
    case LABEL_REF:
      if (LABEL_REF_NONLOCAL_P(x) || LABEL_REF_NONLOCAL_P(y)) return XEXP(x, 0) == XEXP(y, 0);
      // Two labels at the same place are equal.
      return next_real_insn(XEXP(x, 0)) == next_real_insn(XEXP(y, 0));
    default:
      break;
  }
  if (GET_MODE(x) != GET_MODE(y)) return 0;

  char cls = GET_RTX_CLASS(code);
  if (code == NE || code == EQ || cls == 'c')
    return (rtx_renumbered_equal_p(XEXP(x, 0), XEXP(y, 0)) &&
            rtx_renumbered_equal_p(XEXP(x, 1), XEXP(y, 1))) ||
           (rtx_renumbered_equal_p(XEXP(x, 0), XEXP(y, 1)) &&
            rtx_renumbered_equal_p(XEXP(x, 1), XEXP(y, 0)));
  if (cls == '<' || cls == '2')
    return rtx_renumbered_equal_p(XEXP(x, 0), XEXP(y, 0)) &&
           rtx_renumbered_equal_p(XEXP(x, 1), XEXP(y, 1));
  if (cls == '1') return rtx_renumbered_equal_p(XEXP(x, 0), XEXP(y, 0));

  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'i': case 'w':
        if (XINT(x, i) != XINT(y, i)) return 0;
        break;
      case 'u':
        if (XEXP(x, i) != XEXP(y, i)) return 0;
        break;
      case 's':
        if (XSTR(x, i) != XSTR(y, i) &&
            (XSTR(x, i) == nullptr || XSTR(y, i) == nullptr || std::strcmp(XSTR(x, i), XSTR(y, i))))
          return 0;
        break;
      case 'e':
        if (!rtx_renumbered_equal_p(XEXP(x, i), XEXP(y, i))) return 0;
        break;
      case 'E':
        if (XVECLEN(x, i) != XVECLEN(y, i)) return 0;
        for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
          if (!rtx_renumbered_equal_p(XVECEXP(x, i, j), XVECEXP(y, i, j))) return 0;
        break;
      case '0':
        break;
      default:
        std::abort();
    }
  }
  return 1;
}

}  // namespace compiler
