// The instruction chain of the current function: walking it, making insns
// and linking them in at the end or next to another insn, line-number
// notes, and the stack of nested sequences through which insns are built
// off to the side and then inserted as a unit.
#include <cstdlib>
#include <cstring>

#include "compiler/core/flags.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/rtl_alloc.h"
#include "compiler/core/upcalls.h"
#include "compiler/target/i386.h"

namespace compiler {

// Keeps the current function's insns as a doubly linked chain whose ends are first_insn and
// last_insn. The emit routines wrap a pattern in a record with a fresh uid and pass it to
// add_insn, add_insn_before or add_insn_after, which patch the neighbours, the chain ends and the
// members of adjoining SEQUENCE insns. start_sequence saves both ends on sequence_stack and
// empties them, so the same routines then build a separate chain. gen_sequence must package that
// chain before end_sequence brings the saved ends back; emitting the package links its members in
// one by one. This counter grows with each linking, so a remembered position can be checked for
// staleness.
unsigned insn_chain_insertions;
// Counts cuts and pattern changes here, and deletions and jump-list updates in the jump toolkit.
// Plain insertions leave it alone; redirect_jump stores its value from before and after a jump
// turns into a return.
unsigned insn_chain_edits;
// When nonzero, notes with a positive line number are not made, though each still uses up a uid,
// and find_line_note finds nothing.
int no_line_numbers;
sequence_stack_entry *sequence_element_free_list;
// One spare SEQUENCE rtx for each length from 0 to 4, indexed by that length. A slot is null while
// its rtx is handed out.
rtx sequence_result[5];

namespace {

// Reads insn at once, so the walkers test for null before they call it.
bool sequence_insn_p(rtx insn) {
  return GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SEQUENCE;
}

rtx first_member(rtx insn) { return XVECEXP(PATTERN(insn), 0, 0); }
rtx last_member(rtx insn) {
  return XVECEXP(PATTERN(insn), 0, XVECLEN(PATTERN(insn), 0) - 1);
}

rtx make_insn_of_code(rtx_code code, rtx pattern) {
  rtx insn = allocate_rtx(code);
  INSN_UID(insn) = cur_insn_uid++;
  PREV_INSN(insn) = nullptr;
  NEXT_INSN(insn) = nullptr;
  PATTERN(insn) = pattern;
  // -1 means that the pattern has not been matched to a machine instruction yet; try_split sets it
  // again when it replaces a pattern.
  INSN_CODE(insn) = -1;
  LOG_LINKS(insn) = nullptr;
  REG_NOTES(insn) = nullptr;
  if (code != INSN) XEXP(insn, 7) = nullptr;
  return insn;
}

// The line field doubles as the kind of note: a positive value is a source line, while
// emit_note_before and emit_note_after pass a kind with a null file.
rtx make_note(const char *file, int line) {
  rtx note = allocate_rtx(NOTE);
  INSN_UID(note) = cur_insn_uid++;
  PREV_INSN(note) = nullptr;
  NEXT_INSN(note) = nullptr;
  NOTE_SOURCE_FILE(note) = file;
  NOTE_LINE_NUMBER(note) = line;
  return note;
}

rtx make_barrier() {
  rtx barrier = allocate_rtx(BARRIER);
  INSN_UID(barrier) = cur_insn_uid++;
  PREV_INSN(barrier) = nullptr;
  NEXT_INSN(barrier) = nullptr;
  return barrier;
}

// The members of an emitted sequence are the caller's no more; a short
// sequence rtx is kept for gen_sequence to reuse.
void remember_sequence(rtx seq) {
  int len = XVECLEN(seq, 0);
  // A sequence of 5 or more members is not kept, and a newer one of the same length replaces the
  // one in the slot.
  if (len < 5) sequence_result[len] = seq;
}

// For a SEQUENCE the code argument is ignored, since the members are finished insns with their own
// codes and uids. Returns the last insn linked; an empty sequence gives last_insn as it was, which
// may be null.
rtx emit_at_end(rtx_code code, rtx pattern) {
  if (GET_CODE(pattern) == SEQUENCE) {
    rtx last = last_insn;
    for (int i = 0; i < XVECLEN(pattern, 0); i++) {
      last = XVECEXP(pattern, 0, i);
      add_insn(last);
    }
    // This comes after the loop because from here on gen_sequence may refill the same vector with
    // other insns.
    remember_sequence(pattern);
    return last;
  }
  rtx insn = make_insn_of_code(code, pattern);
  add_insn(insn);
  return insn;
}

// Each member goes directly before the same insn, which keeps their order: a, b emitted before X
// gives a, b, X. An empty sequence returns before itself.
rtx emit_before_of_code(rtx_code code, rtx pattern, rtx before) {
  if (GET_CODE(pattern) == SEQUENCE) {
    rtx last = before;
    for (int i = 0; i < XVECLEN(pattern, 0); i++) {
      last = XVECEXP(pattern, 0, i);
      add_insn_before(last, before);
    }
    remember_sequence(pattern);
    return last;
  }
  rtx insn = make_insn_of_code(code, pattern);
  add_insn_before(insn, before);
  return insn;
}

// The insertion point moves on with each member; linking them all directly after the same insn
// would reverse them. An empty sequence returns after itself.
rtx emit_after_of_code(rtx_code code, rtx pattern, rtx after) {
  if (GET_CODE(pattern) == SEQUENCE) {
    rtx last = after;
    for (int i = 0; i < XVECLEN(pattern, 0); i++) {
      rtx member = XVECEXP(pattern, 0, i);
      add_insn_after(member, last);
      last = member;
    }
    remember_sequence(pattern);
    return last;
  }
  rtx insn = make_insn_of_code(code, pattern);
  add_insn_after(insn, after);
  return insn;
}

// The insn whose pattern the last gen_sequence handed out on its own (every
// pattern generator's expansion of one insn ends so), until the sequence
// ends.
rtx handed_out_insn;

// At the end of a sequence whose only insn is the one handed out: when the
// insn was made in the sequence and is the last record on the RTL obstack
// (nothing was made after it, so nothing made since points to it), its
// room goes back to the obstack, for the insn that the pattern is emitted
// in next.
void release_handed_out_insn() {
  rtx insn = handed_out_insn;
  // Cleared before the tests, so a refused insn is not tried again when an outer sequence ends.
  handed_out_insn = nullptr;
  // The insn must be the whole chain and made since start_sequence. With first_uid 40, an insn of
  // uid 38 came in from outside, as through push_to_sequence, and others may still point to it.
  if (insn != first_insn || insn != last_insn || INSN_UID(insn) < sequence_stack->first_uid) return;
  obstack_lib::obstack *ob = rtl_obstack;
  char *start = reinterpret_cast<char *>(insn);
  // Unequal pointers mean that an object is still growing on the obstack. Otherwise the insn must
  // lie in the current chunk and end exactly where the free room begins.
  if (ob->object_base != ob->next_free || start < ob->chunk->contents ||
      start + rtx_record_size(ob, GET_CODE(insn)) != ob->next_free)
    return;
  // Both pointers move back together, so no object is left open and the next allocation starts
  // where the insn stood. Its uid is not given back.
  ob->object_base = ob->next_free = start;
}

rtx copy_line_note(rtx note) {
  return make_note(NOTE_SOURCE_FILE(note), NOTE_LINE_NUMBER(note));
}

}  // namespace

// ---------------------------------------------------------------------------
// Chain access.

rtx get_insns() { return first_insn; }
rtx get_last_insn() { return last_insn; }
// Only trailing notes with a positive line are skipped; a note of another kind ends the search.
// Null when the chain holds nothing else.
rtx get_last_insn_before_line_notes() {
  rtx insn = last_insn;
  while (insn && GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) > 0) insn = PREV_INSN(insn);
  return insn;
}
// This is the next uid to be given out, one above the largest in use. Numbering starts at 1, so
// after one insn it returns 2, and a table of that size can be indexed by every uid.
int get_max_uid() { return cur_insn_uid; }

void set_last_insn(rtx insn) {
  // An insn with a successor cannot be the end of the chain. delete_insn therefore calls this only
  // after it has unlinked the old tail.
  if (NEXT_INSN(insn) != nullptr) std::abort();
  last_insn = insn;
}

void set_new_first_and_last_insn(rtx first, rtx last) {
  first_insn = first;
  last_insn = last;
}

// Inside a sequence that is still empty, looks outward through the suspended chains, innermost
// first; null when all of them are empty.
rtx get_last_insn_anywhere() {
  if (last_insn) return last_insn;
  for (sequence_stack_entry *s = sequence_stack; s; s = s->next)
    if (s->last) return s->last;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Walking.

rtx next_insn(rtx insn) {
  if (insn) {
    insn = NEXT_INSN(insn);
    // Steps into a SEQUENCE insn instead of stopping at it. Walking out again works because the
    // last member's NEXT_INSN is kept pointing past the whole sequence.
    if (insn && sequence_insn_p(insn)) insn = first_member(insn);
  }
  return insn;
}

rtx previous_insn(rtx insn) {
  if (insn) {
    insn = PREV_INSN(insn);
    if (insn && sequence_insn_p(insn)) insn = last_member(insn);
  }
  return insn;
}

// The search starts after insn, never at it, and a SEQUENCE insn is returned whole, not entered.
// Null when the chain runs out; the walkers below follow the same pattern.
rtx next_nonnote_insn(rtx insn) {
  while (insn) {
    insn = NEXT_INSN(insn);
    if (insn == nullptr || GET_CODE(insn) != NOTE) break;
  }
  return insn;
}

rtx prev_nonnote_insn(rtx insn) {
  while (insn) {
    insn = PREV_INSN(insn);
    if (insn == nullptr || GET_CODE(insn) != NOTE) break;
  }
  return insn;
}

rtx next_real_insn(rtx insn) {
  while (insn) {
    insn = NEXT_INSN(insn);
    if (insn == nullptr || INSN_P(insn)) break;
  }
  return insn;
}

rtx prev_real_insn(rtx insn) {
  while (insn) {
    insn = PREV_INSN(insn);
    if (insn == nullptr || INSN_P(insn)) break;
  }
  return insn;
}

namespace {

// Once reload is done, a USE or CLOBBER on its own stands for no machine code and stops counting;
// before that it counts like any other INSN. Labels, notes and barriers are never active.
bool active_insn_p(rtx insn) {
  return GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == CALL_INSN ||
         (GET_CODE(insn) == INSN &&
          (!reload_completed ||
           (GET_CODE(PATTERN(insn)) != USE && GET_CODE(PATTERN(insn)) != CLOBBER)));
}

}  // namespace

rtx next_active_insn(rtx insn) {
  while (insn) {
    insn = NEXT_INSN(insn);
    if (insn == nullptr || active_insn_p(insn)) break;
  }
  return insn;
}

rtx prev_active_insn(rtx insn) {
  while (insn) {
    insn = PREV_INSN(insn);
    if (insn == nullptr || active_insn_p(insn)) break;
  }
  return insn;
}

rtx next_label(rtx insn) {
  while (insn) {
    insn = NEXT_INSN(insn);
    if (insn == nullptr || GET_CODE(insn) == CODE_LABEL) break;
  }
  return insn;
}

// ---------------------------------------------------------------------------
// Condition-code links.

void link_cc0_insns(rtx insn) {
  // The insn after the notes must be the one that uses cc0. The two notes made here point at each
  // other, so the pair can be found even when other insns come between them.
  rtx user = next_nonnote_insn(insn);
  if (sequence_insn_p(user)) user = first_member(user);
  REG_NOTES(user) = gen_rtx(INSN_LIST, static_cast<machine_mode>(REG_CC_SETTER), insn,
                            REG_NOTES(user));
  REG_NOTES(insn) = gen_rtx(INSN_LIST, static_cast<machine_mode>(REG_CC_USER), user,
                            REG_NOTES(insn));
}

// An explicit note wins; without one the user can only be the next insn that is not a note, and
// null means that this insn does not mention cc0.
rtx next_cc0_user(rtx insn) {
  rtx note = find_reg_note(insn, REG_CC_USER, nullptr);
  if (note) return XEXP(note, 0);
  insn = next_nonnote_insn(insn);
  if (insn && sequence_insn_p(insn)) insn = first_member(insn);
  if (insn && INSN_P(insn) && reg_mentioned_p(cc0_rtx, PATTERN(insn))) return insn;
  return nullptr;
}

rtx prev_cc0_setter(rtx insn) {
  rtx note = find_reg_note(insn, REG_CC_SETTER, nullptr);
  if (note) return XEXP(note, 0);
  insn = prev_nonnote_insn(insn);
  // Without a note the setter must stand directly before its user, notes aside, so anything else
  // there is a broken chain.
  if (!sets_cc0_p(PATTERN(insn))) std::abort();
  return insn;
}

// ---------------------------------------------------------------------------
// Making and linking insns.

rtx make_insn_raw(rtx pattern) { return make_insn_of_code(INSN, pattern); }
rtx make_jump_insn_raw(rtx pattern) { return make_insn_of_code(JUMP_INSN, pattern); }
rtx make_call_insn_raw(rtx pattern) { return make_insn_of_code(CALL_INSN, pattern); }

// Overwrites both links of insn, so a caller that moves a chain must read NEXT_INSN first, as
// emit_insns does. On an empty chain insn becomes both ends.
void add_insn(rtx insn) {
  insn_chain_insertions++;
  PREV_INSN(insn) = last_insn;
  NEXT_INSN(insn) = nullptr;
  if (last_insn) NEXT_INSN(last_insn) = insn;
  if (first_insn == nullptr) first_insn = insn;
  last_insn = insn;
}

void add_insn_after(rtx insn, rtx after) {
  insn_chain_insertions++;
  rtx next = NEXT_INSN(after);
  // When optimizing, delete_insn unlinks what it deletes, so an insn hung on a deleted one would
  // be lost from the chain. Without optimization deleted insns stay linked and can serve as
  // anchors.
  if (optimize && INSN_DELETED_P(after)) std::abort();
  NEXT_INSN(insn) = next;
  PREV_INSN(insn) = after;
  if (next) {
    PREV_INSN(next) = insn;
    // A SEQUENCE insn's outer members carry their own links to the surroundings, which must match
    // those of the insn that holds them.
    if (sequence_insn_p(next)) PREV_INSN(first_member(next)) = insn;
  } else if (last_insn == after) {
    last_insn = insn;
  } else {
    // With no successor, and not being last_insn, after must end a suspended chain. Its end is
    // held in a stack entry, which has to move, or end_sequence would restore a stale tail.
    sequence_stack_entry *s = sequence_stack;
    for (; s; s = s->next) {
      if (s->last == after) {
        s->last = insn;
        break;
      }
    }
    if (s == nullptr) std::abort();
  }
  NEXT_INSN(after) = insn;
  if (sequence_insn_p(after)) NEXT_INSN(last_member(after)) = insn;
}

void add_insn_before(rtx insn, rtx before) {
  insn_chain_insertions++;
  rtx prev = PREV_INSN(before);
  if (optimize && INSN_DELETED_P(before)) std::abort();
  PREV_INSN(insn) = prev;
  NEXT_INSN(insn) = before;
  if (prev) {
    NEXT_INSN(prev) = insn;
    if (sequence_insn_p(prev)) NEXT_INSN(last_member(prev)) = insn;
  } else if (first_insn == before) {
    first_insn = insn;
  } else {
    // The mirror case: before heads a suspended chain, so the saved first insn moves.
    sequence_stack_entry *s = sequence_stack;
    for (; s; s = s->next) {
      if (s->first == before) {
        s->first = insn;
        break;
      }
    }
    if (s == nullptr) std::abort();
  }
  PREV_INSN(before) = insn;
  if (sequence_insn_p(before)) PREV_INSN(first_member(before)) = insn;
}

// Cuts off everything after from; null empties the chain. The insns dropped are not marked
// deleted.
void delete_insns_since(rtx from) {
  insn_chain_edits++;
  if (from == nullptr)
    first_insn = nullptr;
  else
    NEXT_INSN(from) = nullptr;
  last_insn = from;
}

void reorder_insns(rtx from, rtx to, rtx after) {
  insn_chain_insertions++;
  rtx before_from = PREV_INSN(from);
  rtx after_to = NEXT_INSN(to);
  if (before_from) NEXT_INSN(before_from) = after_to;
  if (after_to) PREV_INSN(after_to) = before_from;
  // If the run ended the chain, the end falls back first, so the last test below still works when
  // after is the insn just before the run.
  if (last_insn == to) last_insn = before_from;
  if (first_insn == from) first_insn = after_to;

  // Read only after the run is unlinked, so that the successor of after is never a member of the
  // run.
  if (NEXT_INSN(after)) PREV_INSN(NEXT_INSN(after)) = to;
  NEXT_INSN(to) = NEXT_INSN(after);
  PREV_INSN(from) = after;
  NEXT_INSN(after) = from;
  if (after == last_insn) last_insn = to;
}

rtx find_line_note(rtx insn) {
  if (no_line_numbers) return nullptr;
  // The search begins at insn itself and goes backward; notes with a negative number are other
  // kinds and are passed over.
  for (; insn; insn = PREV_INSN(insn))
    if (GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) >= 0) break;
  return insn;
}

// ---------------------------------------------------------------------------
// Emitting.

rtx emit_insn(rtx pattern) { return emit_at_end(INSN, pattern); }
rtx emit_jump_insn(rtx pattern) { return emit_at_end(JUMP_INSN, pattern); }
rtx emit_call_insn(rtx pattern) { return emit_at_end(CALL_INSN, pattern); }
rtx emit_insn_before(rtx pattern, rtx before) { return emit_before_of_code(INSN, pattern, before); }
rtx emit_jump_insn_before(rtx pattern, rtx before) {
  return emit_before_of_code(JUMP_INSN, pattern, before);
}
rtx emit_call_insn_before(rtx pattern, rtx before) {
  return emit_before_of_code(CALL_INSN, pattern, before);
}
rtx emit_insn_after(rtx pattern, rtx after) { return emit_after_of_code(INSN, pattern, after); }
rtx emit_jump_insn_after(rtx pattern, rtx after) {
  return emit_after_of_code(JUMP_INSN, pattern, after);
}

rtx emit_label(rtx label) {
  // Uid 0 marks a label not yet placed. Numbering it here makes a second call a no-op, so a label
  // enters the chain only once.
  if (INSN_UID(label) == 0) {
    INSN_UID(label) = cur_insn_uid++;
    add_insn(label);
  }
  return label;
}

rtx emit_label_after(rtx label, rtx after) {
  if (INSN_UID(label) == 0) {
    INSN_UID(label) = cur_insn_uid++;
    add_insn_after(label, after);
  }
  return label;
}

rtx emit_barrier() {
  rtx barrier = make_barrier();
  add_insn(barrier);
  return barrier;
}

rtx emit_barrier_before(rtx before) {
  rtx barrier = make_barrier();
  add_insn_before(barrier, before);
  return barrier;
}

rtx emit_barrier_after(rtx after) {
  rtx barrier = make_barrier();
  add_insn_after(barrier, after);
  return barrier;
}

rtx emit_note_before(int kind, rtx before) {
  rtx note = make_note(nullptr, kind);
  add_insn_before(note, before);
  return note;
}

rtx emit_note_after(int kind, rtx after) {
  rtx note = make_note(nullptr, kind);
  add_insn_after(note, after);
  return note;
}

rtx emit_note(const char *file, int line) {
  if (line > 0) {
    if (line == last_linenum && file && last_filename &&
        (file == last_filename || std::strcmp(file, last_filename) == 0))
      return nullptr;
    last_filename = file;
    last_linenum = line;
  }
  if (no_line_numbers && line > 0) {
    // The uid is spent although no note is made, so later insns get the same uids as they would
    // with line numbers on.
    cur_insn_uid++;
    return nullptr;
  }
  rtx note = make_note(file, line);
  add_insn(note);
  return note;
}

rtx emit_line_note(const char *file, int line) {
  emit_filename = file;
  emit_lineno = line;
  return emit_note(file, line);
}

rtx emit_line_note_force(const char *file, int line) {
  // No positive line equals -1, so the repeat test in emit_note fails and the note is not dropped
  // as a duplicate.
  last_linenum = -1;
  return emit_line_note(file, line);
}

// Neither consults nor updates last_linenum, so a note placed in mid-chain does not affect which
// lines emit_note later treats as repeats.
rtx emit_line_note_after(const char *file, int line, rtx after) {
  if (no_line_numbers && line > 0) {
    cur_insn_uid++;
    return nullptr;
  }
  rtx note = make_note(file, line);
  add_insn_after(note, after);
  return note;
}

rtx emit_insns(rtx insn) {
  rtx last = nullptr;
  while (insn) {
    // Fetched first because add_insn sets NEXT_INSN to null.
    rtx next = NEXT_INSN(insn);
    add_insn(insn);
    last = insn;
    insn = next;
  }
  return last;
}

namespace {

// Out of line, so that an empty sequence (reload passes many) costs no
// saved registers.
[[gnu::noinline]] rtx emit_chain_before(rtx insn, rtx before) {
  rtx last = nullptr;
  while (insn) {
    rtx next = NEXT_INSN(insn);
    add_insn_before(insn, before);
    last = insn;
    insn = next;
  }
  return last;
}

}  // namespace

rtx emit_insns_before(rtx insn, rtx before) {
  if (insn == nullptr) return nullptr;
  return emit_chain_before(insn, before);
}

// Joins the chain by its two ends, not insn by insn, so the insertion count grows by one whatever
// its length. first must head a chain that ends in null.
rtx emit_insns_after(rtx first, rtx after) {
  if (after == nullptr) std::abort();
  if (first == nullptr) return nullptr;
  rtx last = first;
  while (NEXT_INSN(last)) last = NEXT_INSN(last);
  rtx after_after = NEXT_INSN(after);
  insn_chain_insertions++;
  NEXT_INSN(after) = first;
  PREV_INSN(first) = after;
  NEXT_INSN(last) = after_after;
  if (after_after) PREV_INSN(after_after) = last;
  if (after == last_insn) last_insn = last;
  return last;
}

void emit_insn_after_with_line_notes(rtx pattern, rtx after, rtx from) {
  rtx from_line = find_line_note(from);
  rtx after_line = find_line_note(after);
  rtx insn = emit_insn_after(pattern, after);
  // The copy goes directly after after, and so ahead of the new insn. The result is after, the
  // note for from's line, the new insn, then a note that returns to after's own line for what
  // follows.
  if (from_line) add_insn_after(copy_line_note(from_line), after);
  if (after_line) add_insn_after(copy_line_note(after_line), insn);
}

rtx_code classify_insn(rtx x) {
  switch (GET_CODE(x)) {
    case CODE_LABEL: return CODE_LABEL;
    case CALL: return CALL_INSN;
    case RETURN: return JUMP_INSN;
    case SET:
      // A jump is recognised by its destination, so a SET of pc is a jump whatever its source.
      if (XEXP(x, 0) == pc_rtx) return JUMP_INSN;
      if (GET_CODE(XEXP(x, 1)) == CALL) return CALL_INSN;
      return INSN;
    case PARALLEL:
      // Scans from the last element, and the first call or jump met decides. A call SET at 0 with
      // a CLOBBER at 1 passes over the CLOBBER and gives CALL_INSN.
      for (int j = XVECLEN(x, 0) - 1; j >= 0; j--) {
        rtx elt = XVECEXP(x, 0, j);
        if (GET_CODE(elt) == CALL) return CALL_INSN;
        if (GET_CODE(elt) == SET && GET_CODE(XEXP(elt, 1)) == CALL) return CALL_INSN;
        if (GET_CODE(elt) == SET && XEXP(elt, 0) == pc_rtx) return JUMP_INSN;
      }
      return INSN;
    default:
      return INSN;
  }
}

rtx emit(rtx x) {
  switch (classify_insn(x)) {
    case CODE_LABEL:
      return emit_label(x);
    case INSN:
      return emit_insn(x);
    case JUMP_INSN: {
      rtx insn = emit_jump_insn(x);
      // Control cannot pass an unconditional jump or a return, so a barrier must follow. The
      // barrier is what the caller gets back, not the jump.
      if (simplejump_p(insn) || GET_CODE(x) == RETURN) return emit_barrier();
      return insn;
    }
    case CALL_INSN:
      return emit_call_insn(x);
    default:
      std::abort();
  }
}

void force_next_line_note() { last_linenum = -1; }

// Tries to replace trial, whose pattern is pat, by simpler insns, and returns trial itself if it
// cannot be split. Otherwise last selects which active insn of the result is returned: the last
// one if nonzero, else the first.
rtx try_split(rtx pat, rtx trial, int last) {
  rtx before = PREV_INSN(trial);
  rtx after = NEXT_INSN(trial);
  rtx seq = split_insns(pat, trial);
  bool has_barrier = false;
  // Deleting trial also removes a barrier right behind it, so its presence is noted here and a new
  // one is emitted after the replacement.
  if (after && GET_CODE(after) == BARRIER) {
    has_barrier = true;
    after = NEXT_INSN(after);
  }
  if (seq == nullptr) return trial;

  if (GET_CODE(seq) == SEQUENCE) {
    if (GET_CODE(trial) == JUMP_INSN) {
      for (int i = XVECLEN(seq, 0) - 1; i >= 0; i--) {
        rtx member = XVECEXP(seq, 0, i);
        if (GET_CODE(member) == JUMP_INSN) {
          // The new jumps count their label uses before trial is deleted. Otherwise trial's use
          // could be the last one, and delete_insn would remove the label they jump to.
          JUMP_LABEL(member) = JUMP_LABEL(trial);
          if (JUMP_LABEL(trial)) LABEL_NUSES(JUMP_LABEL(trial))++;
        }
      }
    }
    rtx tem = emit_insn_after(seq, before);
    delete_insn(trial);
    if (has_barrier) emit_barrier_after(tem);
    // Each new insn may split again. The call passes 1 for last, so it returns the end of what it
    // produced and the walk goes on from there.
    for (tem = NEXT_INSN(before); tem != after; tem = NEXT_INSN(tem))
      if (!INSN_DELETED_P(tem)) tem = try_split(PATTERN(tem), tem, 1);
  } else {
    // A split that yields the same pattern would otherwise recurse without end.
    if (rtx_equal_p(seq, pat)) return trial;
    insn_chain_edits++;
    PATTERN(trial) = seq;
    INSN_CODE(trial) = -1;
    try_split(seq, trial, last);
  }
  return last ? prev_active_insn(after) : next_active_insn(before);
}

// ---------------------------------------------------------------------------
// Sequences.

void start_sequence() {
  sequence_stack_entry *tem;
  if (sequence_element_free_list) {
    tem = sequence_element_free_list;
    sequence_element_free_list = tem->next;
  } else {
    tem = reinterpret_cast<sequence_stack_entry *>(
        permalloc(static_cast<int>(sizeof(sequence_stack_entry))));
  }
  // Saves the enclosing chain before its ends are cleared. first_uid records where numbering
  // stood, so that end_sequence can tell insns made inside from those brought in.
  tem->next = sequence_stack;
  tem->first = first_insn;
  tem->last = last_insn;
  tem->sequence_rtl_expr = sequence_rtl_expr;
  tem->first_uid = cur_insn_uid;
  sequence_stack = tem;
  first_insn = nullptr;
  last_insn = nullptr;
}

void start_sequence_for_rtl_expr(tree t) {
  start_sequence();
  // Set after start_sequence, which has just saved the outer value for end_sequence to restore.
  sequence_rtl_expr = t;
}

// Reopens a detached chain as the current sequence, so that further insns go on its end; a null
// first acts like start_sequence.
void push_to_sequence(rtx first) {
  start_sequence();
  rtx last = first;
  if (last)
    while (NEXT_INSN(last)) last = NEXT_INSN(last);
  first_insn = first;
  last_insn = last;
}

void push_topmost_sequence() {
  start_sequence();
  // The outermost entry holds the function's main chain. If no sequence was open, that is the
  // entry just pushed, so the search always finds one.
  sequence_stack_entry *top = sequence_stack;
  while (top->next) top = top->next;
  first_insn = top->first;
  last_insn = top->last;
  sequence_rtl_expr = top->sequence_rtl_expr;
}

void pop_topmost_sequence() {
  sequence_stack_entry *top = sequence_stack;
  while (top->next) top = top->next;
  // The main chain may have grown, so its ends go back into the outermost entry before
  // end_sequence pops. If that entry is also the innermost, end_sequence reads these new values
  // straight back.
  top->first = first_insn;
  top->last = last_insn;
  end_sequence();
}

void end_sequence() {
  // Must come before the pop, because it compares first_insn, last_insn and first_uid of the
  // sequence that is ending.
  if (handed_out_insn != nullptr) release_handed_out_insn();
  sequence_stack_entry *tem = sequence_stack;
  first_insn = tem->first;
  last_insn = tem->last;
  sequence_rtl_expr = tem->sequence_rtl_expr;
  // Read before next is reused as the free-list link.
  sequence_stack = tem->next;
  tem->next = sequence_element_free_list;
  sequence_element_free_list = tem;
}

int in_sequence_p() { return sequence_stack != nullptr; }

rtx gen_sequence() {
  int len = 0;
  for (rtx tem = first_insn; tem; tem = NEXT_INSN(tem)) len++;

  // A single insn is handed out as its bare pattern, to be wrapped in a new insn when emitted. A
  // call with a usage list is excluded because the list belongs to the insn, not to the pattern,
  // and would be lost.
  if (len == 1 &&
      (GET_CODE(first_insn) == INSN || GET_CODE(first_insn) == JUMP_INSN ||
       (GET_CODE(first_insn) == CALL_INSN && CALL_INSN_FUNCTION_USAGE(first_insn) == nullptr))) {
    handed_out_insn = first_insn;
    return PATTERN(first_insn);
  }
  // Here the insns themselves are handed out in a SEQUENCE, so end_sequence must not reclaim any
  // of them.
  handed_out_insn = nullptr;

  rtx result;
  if (len < 5 && sequence_result[len]) {
    result = sequence_result[len];
    // Emptied while in use, so that a nested gen_sequence of the same length cannot overwrite this
    // vector; emitting the sequence puts it back.
    sequence_result[len] = nullptr;
  } else {
    push_obstacks_nochange();
    rtl_in_saveable_obstack();
    result = gen_rtx(SEQUENCE, VOIDmode, rtvec_alloc(len));
    pop_obstacks();
  }
  int i = 0;
  for (rtx tem = first_insn; tem; tem = NEXT_INSN(tem), i++) XVECEXP(result, 0, i) = tem;
  return result;
}

}  // namespace compiler
