// Death notes after combination, and whether a register is dead before an
// insn.
#include <algorithm>

#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/core/diagnostic.h"
#include "compiler/target/i386.h"
#include "compiler/core/flow.h"

namespace compiler {

// The REG_DEAD note of regno taken off insn (its death no longer counted),
// or null when insn has none.
rtx remove_death(int regno, rtx insn) {
  rtx note = find_regno_note(insn, REG_DEAD, regno);
  if (note == nullptr) return nullptr;
  if (reg_n_deaths != nullptr && regno >= 0 && reg_n_deaths[regno] > 0) reg_n_deaths[regno]--;
  remove_note(insn, note);
  return note;
}

}  // namespace compiler

namespace compiler {

namespace {

unsigned newpat_used_regs = 0;  // hard registers 0-16
int reg_dead_regno, reg_dead_endregno;
int reg_dead_flag;

using comb::reg_span;

// A store into the registers asked about: 1 for a clobber, -1 for a set.
void reg_dead_at_p_1(rtx dest, rtx setter) {
  if (GET_CODE(dest) != REG) return;
  int regno = REGNO(dest);
  int end = regno + reg_span(dest);
  if (end <= reg_dead_regno || regno >= reg_dead_endregno) return;
  reg_dead_flag = GET_CODE(setter) == CLOBBER ? 1 : -1;
}

}  // namespace

void clear_newpat_used_regs() { newpat_used_regs = 0; }

void note_newpat_used_reg(int regno) {
  if (regno >= 0 && regno < FIRST_PSEUDO_REGISTER) newpat_used_regs |= 1u << regno;
}

int reg_dead_at_p(rtx reg, rtx insn) {
  reg_dead_regno = REGNO(reg);
  reg_dead_endregno = reg_dead_regno + reg_span(reg);
  reg_dead_flag = 0;

  if (reg_dead_regno < FIRST_PSEUDO_REGISTER)
    for (int i = reg_dead_regno; i < reg_dead_endregno && i < FIRST_PSEUDO_REGISTER; i++)
      if (newpat_used_regs & (1u << i)) return 0;

  if (insn != nullptr && GET_CODE(insn) == NOTE) insn = prev_nonnote_insn(insn);
  for (; insn != nullptr && GET_CODE(insn) != CODE_LABEL && GET_CODE(insn) != BARRIER;
       insn = prev_nonnote_insn(insn)) {
    if (!INSN_P(insn)) continue;
    note_stores(PATTERN(insn), reg_dead_at_p_1);
    if (reg_dead_flag) return reg_dead_flag == 1 ? 1 : 0;
    if (find_regno_note(insn, REG_DEAD, reg_dead_regno)) return 1;
  }

  // The start of the block: dead unless live on entry to it.
  int block = -1;
  if (insn == nullptr) {
    block = 0;
  } else {
    for (int i = 0; i < n_basic_blocks; i++)
      if (basic_block_head[i] == insn) block = i;
  }
  if (block < 0 || block >= n_basic_blocks || basic_block_live_at_start == nullptr) return 0;
  for (int i = reg_dead_regno; i < reg_dead_endregno; i++)
    if (REGNO_REG_SET_P(basic_block_live_at_start[block], i)) return 0;
  return 1;
}

}  // namespace compiler

namespace compiler::comb {

namespace {

rtx new_note(reg_note kind, rtx datum, rtx next) {
  return gen_rtx(EXPR_LIST, static_cast<machine_mode>(kind), datum, next);
}

void count_death(rtx x, int delta) {
  if (reg_n_deaths == nullptr || GET_CODE(x) != REG) return;
  int regno = REGNO(x);
  if (regno < 0 || regno >= max_regno) return;
  if (delta > 0)
    count_up(reg_n_deaths[regno]);
  else if (reg_n_deaths[regno] > 0)
    reg_n_deaths[regno]--;
}

bool insn_or_call(rtx x) { return GET_CODE(x) == INSN || GET_CODE(x) == CALL_INSN; }

// Whether x is a call that ends its block: in a function with labels that
// calls may reach (exception handlers, nonlocal-goto labels) the flow pass
// ends a block at each call, and what is live there is what those labels
// read as well as what the insns after it read.
bool call_ending_block(rtx x) { return GET_CODE(x) == CALL_INSN && labels_reached_by_calls_list != nullptr; }

// The insn with a position nearest to x going back (or forward), or null.
rtx step_to_cuid(rtx x, bool forward) {
  while (x && !has_cuid(x)) x = forward ? NEXT_INSN(x) : PREV_INSN(x);
  return x;
}

}  // namespace

// Notes in newpat_used_regs every hard register that X reads (a register
// pair in full), for the combiner's check that a new pattern does not read
// a register that died earlier: the registers of a SET's source and of a
// stored MEM's address, nothing of a clobber but a MEM's address; pseudos,
// the stack and frame pointers and a fixed argument pointer are left out.
void mark_used_regs_combine(rtx x) {
  rtx_code code = GET_CODE(x);
  switch (code) {
    case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC: case CONST_INT: case CONST_DOUBLE:
    case CONST: case PC: case LABEL_REF: case SYMBOL_REF: case CC0:
      return;
    case CLOBBER:
      if (GET_CODE(XEXP(x, 0)) == MEM) mark_used_regs_combine(XEXP(XEXP(x, 0), 0));
      return;
    case REG: {
      int regno = REGNO(x);
      if (regno >= FIRST_PSEUDO_REGISTER || regno == STACK_POINTER_REGNUM ||
          regno == FRAME_POINTER_REGNUM ||
          (regno == ARG_POINTER_REGNUM && fixed_regs[ARG_POINTER_REGNUM]))
        return;
      int end = regno + reg_span(x);
      for (int r = regno; r < end; r++) note_newpat_used_reg(r);
      return;
    }
    case SET: {
      rtx dest = SET_DEST(x);
      while (GET_CODE(dest) == SUBREG || GET_CODE(dest) == ZERO_EXTRACT ||
             GET_CODE(dest) == SIGN_EXTRACT || GET_CODE(dest) == STRICT_LOW_PART)
        dest = XEXP(dest, 0);
      if (GET_CODE(dest) == MEM) mark_used_regs_combine(XEXP(dest, 0));
      mark_used_regs_combine(SET_SRC(x));
      return;
    }
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      mark_used_regs_combine(XEXP(x, i));
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) mark_used_regs_combine(XVECEXP(x, i, j));
    }
  }
}

// For every register X uses (a store's destination only for its address or
// a partial store), takes the REG_DEAD note recorded in reg_last_death when
// that death lies between FROM_CUID and TO_INSN, whose combined pattern now
// holds the use, and chains it (or a new note in X's mode) onto *PNOTES,
// counting the death. Pieces of a wider dead hard register that X does not
// cover keep a death note where they were.
void move_deaths(rtx x, int from_cuid, rtx to_insn, rtx *pnotes) {
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    int regno = REGNO(x);
    if (regno < 0 || static_cast<size_t>(regno) >= reg_last_death.size()) return;
    rtx where_dead = reg_last_death[regno];
    if (where_dead == nullptr) return;
    rtx before_dead = step_to_cuid(where_dead, false);
    rtx after_dead = step_to_cuid(where_dead, true);
    if (before_dead && after_dead && INSN_CUID(before_dead) >= from_cuid &&
        (INSN_CUID(after_dead) < INSN_CUID(to_insn) ||
         (where_dead != after_dead && INSN_CUID(after_dead) == INSN_CUID(to_insn)))) {
      rtx note = remove_death(regno, where_dead);
      int ourend = regno + reg_span(x);
      if (note && regno < FIRST_PSEUDO_REGISTER &&
          GET_MODE_SIZE(GET_MODE(XEXP(note, 0))) != GET_MODE_SIZE(GET_MODE(x))) {
        // The pieces of the dead register that x does not cover still die
        // where they did.
        int deadregno = REGNO(XEXP(note, 0));
        int deadend = deadregno + reg_span(XEXP(note, 0));
        for (int i = deadregno; i < deadend; i++)
          if (i < regno || i >= ourend)
            REG_NOTES(where_dead) =
                new_note(REG_DEAD, gen_rtx(REG, reg_raw_mode[i], i), REG_NOTES(where_dead));
      } else if (note == nullptr && regno < FIRST_PSEUDO_REGISTER && ourend - regno > 1) {
        for (int i = regno + 1; i < ourend; i++) {
          rtx oldnotes = nullptr;
          move_deaths(gen_rtx(REG, reg_raw_mode[i], i), from_cuid, to_insn, &oldnotes);
        }
      }
      if (note && GET_MODE(XEXP(note, 0)) == GET_MODE(x)) {
        XEXP(note, 1) = *pnotes;
        *pnotes = note;
      } else {
        *pnotes = new_note(REG_DEAD, x, *pnotes);
      }
      count_death(x, 1);
    }
    return;
  }
  if (code == SET) {
    rtx dest = SET_DEST(x);
    move_deaths(SET_SRC(x), from_cuid, to_insn, pnotes);
    if (GET_CODE(dest) == ZERO_EXTRACT || GET_CODE(dest) == STRICT_LOW_PART ||
        (GET_CODE(dest) == SUBREG &&
         (GET_MODE_SIZE(GET_MODE(dest)) + UNITS_PER_WORD - 1) / UNITS_PER_WORD ==
             (GET_MODE_SIZE(GET_MODE(SUBREG_REG(dest))) + UNITS_PER_WORD - 1) / UNITS_PER_WORD)) {
      move_deaths(dest, from_cuid, to_insn, pnotes);
      return;
    }
    if (GET_CODE(dest) == SUBREG) dest = SUBREG_REG(dest);
    if (GET_CODE(dest) == MEM) move_deaths(XEXP(dest, 0), from_cuid, to_insn, pnotes);
    return;
  }
  if (code == CLOBBER) return;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        move_deaths(XVECEXP(x, i, j), from_cuid, to_insn, pnotes);
    } else if (fmt[i] == 'e' && XEXP(x, i)) {
      move_deaths(XEXP(x, i), from_cuid, to_insn, pnotes);
    }
  }
}

int reg_bitfield_target_p(rtx x, rtx body) {
  if (GET_CODE(body) == SET) {
    rtx dest = SET_DEST(body);
    rtx target;
    if (GET_CODE(dest) == ZERO_EXTRACT)
      target = XEXP(dest, 0);
    else if (GET_CODE(dest) == STRICT_LOW_PART)
      target = SUBREG_REG(XEXP(dest, 0));
    else
      return 0;
    if (GET_CODE(target) == SUBREG) target = SUBREG_REG(target);
    if (GET_CODE(target) != REG) return 0;
    int tregno = REGNO(target), regno = REGNO(x);
    if (tregno >= FIRST_PSEUDO_REGISTER || regno >= FIRST_PSEUDO_REGISTER) return target == x;
    int endtregno = tregno + reg_span(target);
    int endregno = regno + reg_span(x);
    return endregno > tregno && regno < endtregno;
  }
  if (GET_CODE(body) == PARALLEL) {
    for (int i = XVECLEN(body, 0) - 1; i >= 0; i--)
      if (reg_bitfield_target_p(x, XVECEXP(body, 0, i))) return 1;
  }
  return 0;
}

namespace {

// One note of a combination being placed: the note and its register or
// value, the insn it came from, the insns that remain (i3, and i2 when it
// stays), the registers whose deaths the combination took away, and the
// one or two insns chosen for it.
struct note_placement {
  rtx note, datum;
  rtx from_insn, i3, i2, elim_i2, elim_i1;
  rtx place = nullptr, place2 = nullptr;
};

// The register of a note, brought to the one object of its pseudo.
rtx note_datum(rtx note) {
  rtx datum = XEXP(note, 0);
  if (datum && GET_CODE(datum) == REG && REGNO(datum) >= FIRST_PSEUDO_REGISTER &&
      REGNO(datum) < reg_rtx_no && regno_reg_rtx[REGNO(datum)])
    XEXP(note, 0) = datum = regno_reg_rtx[REGNO(datum)];
  return datum;
}

// An unused set stays on i3 when i3 still sets the register; a register
// i3 now only reads dies there.
void place_unused_note(note_placement &n) {
  if (reg_set_p(n.datum, PATTERN(n.i3))) {
    bool has = GET_CODE(n.datum) == REG ? find_regno_note(n.i3, REG_UNUSED, REGNO(n.datum)) != nullptr
                                        : find_reg_note(n.i3, REG_UNUSED, n.datum) != nullptr;
    if (n.from_insn == n.i3 && !has) n.place = n.i3;
  } else if (reg_referenced_p(n.datum, PATTERN(n.i3)) &&
             !(GET_CODE(n.datum) == REG && find_regno_note(n.i3, REG_DEAD, REGNO(n.datum)))) {
    PUT_REG_NOTE_KIND(n.note, REG_DEAD);
    n.place = n.i3;
  }
}

// A note about a register mentioned goes on each remaining insn that
// mentions it.
void place_reference_note(note_placement &n) {
  if (reg_mentioned_p(n.datum, PATTERN(n.i3))) n.place = n.i3;
  if (n.i2 && reg_mentioned_p(n.datum, PATTERN(n.i2))) {
    if (n.place)
      n.place2 = n.i2;
    else
      n.place = n.i2;
  }
}

// An end of a library-call sequence stays on its insn; when that insn was
// deleted it moves to the nearest real insn inside the sequence (the one
// before it for the last insn, PREVIOUS; the one after for the first) and
// the note at the other end is pointed there.
void place_libcall_bound(note_placement &n, reg_note partner_kind, bool previous) {
  if (n.from_insn && GET_CODE(n.from_insn) != NOTE) {
    n.place = n.from_insn;
  } else if (n.from_insn) {
    rtx tem = find_reg_note(n.datum, partner_kind, nullptr);
    n.place = previous ? prev_real_insn(n.from_insn) : next_real_insn(n.from_insn);
    if (tem && n.place) XEXP(tem, 0) = n.place;
  }
}

// Deletes INSN, whose value nobody uses, placing its notes and links
// elsewhere.
void delete_dead_insn(rtx insn) {
  rtx old_notes = REG_NOTES(insn), old_links = LOG_LINKS(insn);
  REG_NOTES(insn) = nullptr;
  LOG_LINKS(insn) = nullptr;
  PATTERN(insn) = pc_rtx;
  distribute_notes(old_notes, insn, insn, nullptr, nullptr, nullptr);
  distribute_links(old_links);
  PUT_CODE(insn, NOTE);
  NOTE_LINE_NUMBER(insn) = NOTE_INSN_DELETED;
  NOTE_SOURCE_FILE(insn) = nullptr;
}

// Whether some register of reg is live on entry to the block being combined.
bool live_at_block_start(rtx reg) {
  if (GET_CODE(reg) != REG || basic_block_live_at_start == nullptr || this_basic_block < 0 ||
      this_basic_block >= n_basic_blocks)
    return true;
  int regno = REGNO(reg);
  for (int i = regno; i < regno + reg_span(reg); i++)
    if (REGNO_REG_SET_P(basic_block_live_at_start[this_basic_block], i)) return true;
  return false;
}

// No remaining insn reads the dead register: the death moves back to the
// last earlier insn of the block that uses it, never past a call that ends
// the block before (the call may land where the register is read). An
// earlier insn that only set it is deleted; one that sets it otherwise gets
// an unused note; with no use at all a USE insn is made to carry the death.
void place_death_earlier(note_placement &n) {
  rtx tem = nullptr;
  for (tem = prev_nonnote_insn(n.i3);
       n.place == nullptr && tem && insn_or_call(tem) && !call_ending_block(tem);
       tem = prev_nonnote_insn(tem)) {
    if (reg_set_p(n.datum, tem)) {
      rtx set = single_set(tem);
      if (set && !side_effects_p(SET_SRC(set)) &&
          (rtx_equal_p(n.datum, SET_DEST(set)) ||
           (GET_CODE(SET_DEST(set)) == SUBREG &&
            rtx_equal_p(n.datum, SUBREG_REG(SET_DEST(set)))))) {
        // The insn only computed a value nobody uses now: delete it
        // and place its own notes and links elsewhere. A use of cc0 takes
        // the insn that set it along, which has no other user.
        rtx cc0_setter = nullptr;
        if (reg_mentioned_p(cc0_rtx, SET_SRC(set))) {
          rtx prev = prev_nonnote_insn(tem);
          if (prev && prev != n.i2 && GET_CODE(prev) == INSN && sets_cc0_p(PATTERN(prev)) == 1 &&
              !side_effects_p(PATTERN(prev)))
            cc0_setter = prev;
        }
        delete_dead_insn(tem);
        if (cc0_setter) delete_dead_insn(cc0_setter);
      } else {
        PUT_REG_NOTE_KIND(n.note, REG_UNUSED);
        if (!find_regno_note(tem, REG_UNUSED, REGNO(n.datum))) n.place = tem;
        break;
      }
    } else if (reg_referenced_p(n.datum, PATTERN(tem)) ||
               (GET_CODE(tem) == CALL_INSN && find_reg_fusage(tem, USE, n.datum))) {
      n.place = tem;
      if (n.i2 && has_cuid(n.place) && INSN_CUID(n.place) > INSN_CUID(n.i2) && n.from_insn &&
          has_cuid(n.from_insn) && INSN_CUID(n.from_insn) > INSN_CUID(n.i2) &&
          reg_referenced_p(n.datum, PATTERN(n.i2))) {
        rtx links = LOG_LINKS(n.place);
        LOG_LINKS(n.place) = nullptr;
        distribute_links(links);
      }
      break;
    }
  }
  if (REG_NOTE_KIND(n.note) == REG_DEAD && n.place == nullptr && tem != nullptr) {
    // No insn of the block before uses or sets the register: its value
    // comes into the block and dies at its start, which a USE insn there
    // records. When no value of it comes in (the insn that set it in this
    // block was deleted above), nothing dies, and a USE would give a
    // register that holds nothing a life the allocators do not see, whose
    // death then ends the life of whatever else they put in that register.
    if (!live_at_block_start(n.datum)) return;
    rtx use_insn = emit_insn_after(gen_rtx(USE, VOIDmode, n.datum), tem);
    if (this_basic_block > 0 && basic_block_end &&
        basic_block_end[this_basic_block - 1] == tem)
      basic_block_head[this_basic_block] = use_insn;
    n.place = use_insn;
  }
}

// A hard register of several words of which the chosen insn uses only
// some: each word the insn does not use dies at a USE insn of its own
// before it, and when not every word dies at the insn, the words it uses
// get deaths of their own instead of the note.
void place_death_by_words(note_placement &n, int regno, int endregno) {
  bool all_used = true;
  for (int i = regno; i < endregno; i++) {
    if (refers_to_regno_p(i, i + 1, PATTERN(n.place), nullptr) ||
        find_regno_fusage(n.place, USE, i))
      continue;
    rtx piece = gen_rtx(REG, reg_raw_mode[i], i);
    rtx p = n.place;
    for (; PREV_INSN(p) && GET_CODE(PREV_INSN(p)) == INSN &&
           GET_CODE(PATTERN(PREV_INSN(p))) == USE;
         p = PREV_INSN(p))
      if (rtx_equal_p(piece, XEXP(PATTERN(PREV_INSN(p)), 0))) {
        p = nullptr;
        break;
      }
    if (p) {
      rtx use_insn = emit_insn_before(gen_rtx(USE, VOIDmode, piece), p);
      REG_NOTES(use_insn) = new_note(REG_DEAD, piece, REG_NOTES(use_insn));
    }
    all_used = false;
  }
  if (all_used)
    for (int i = regno; i < endregno; i++)
      if (dead_or_set_regno_p(n.place, i)) {
        all_used = false;
        break;
      }
  if (!all_used) {
    for (int i = regno; i < endregno; i++) {
      rtx piece = gen_rtx(REG, reg_raw_mode[i], i);
      if ((reg_referenced_p(piece, PATTERN(n.place)) ||
           (GET_CODE(n.place) == CALL_INSN && find_reg_fusage(n.place, USE, piece))) &&
          !dead_or_set_p(n.place, piece) && !reg_bitfield_target_p(piece, PATTERN(n.place)))
        REG_NOTES(n.place) = new_note(REG_DEAD, piece, REG_NOTES(n.place));
    }
    n.place = nullptr;
  }
}

// The death at the chosen insn: dropped when the insn already notes it
// or sets the register; else the register's last death is recorded there.
void settle_death_place(note_placement &n) {
  int regno = REGNO(n.datum);
  bool in_range = regno >= 0 && static_cast<size_t>(regno) < reg_last_death.size();
  if (dead_or_set_p(n.place, n.datum) || reg_bitfield_target_p(n.datum, PATTERN(n.place))) {
    if (in_range && reg_last_death[regno] != n.place) reg_last_death[regno] = nullptr;
    n.place = nullptr;
    return;
  }
  if (in_range) reg_last_death[regno] = n.place;
  int endregno = regno + reg_span(n.datum);
  if (regno < FIRST_PSEUDO_REGISTER && !(regno >= 8 && regno <= 15) && endregno - regno > 1)
    place_death_by_words(n, regno, endregno);
}

// A death goes to the call that uses the register, to i3 or to i2 when
// they read it, else back to an earlier use; none when the combination
// itself took the register's death away.
void place_death_note(note_placement &n) {
  if (n.from_insn && GET_CODE(n.from_insn) == CALL_INSN && find_reg_fusage(n.from_insn, USE, n.datum))
    n.place = n.from_insn;
  else if (reg_referenced_p(n.datum, PATTERN(n.i3)))
    n.place = n.i3;
  else if (n.i2 && next_nonnote_insn(n.i2) == n.i3 && reg_referenced_p(n.datum, PATTERN(n.i2)))
    n.place = n.i2;

  if ((n.elim_i2 && rtx_equal_p(n.datum, n.elim_i2)) || (n.elim_i1 && rtx_equal_p(n.datum, n.elim_i1)))
    return;

  if (n.place == n.i3 && n.i2 && GET_CODE(n.datum) == REG && reg_n_refs &&
      REGNO(n.datum) < max_regno && reg_n_refs[REGNO(n.datum)] == 2 &&
      reg_referenced_p(n.datum, PATTERN(n.i2)))
    reg_n_refs[REGNO(n.datum)] = 3;

  if (n.place == nullptr) place_death_earlier(n);
  if (n.place && REG_NOTE_KIND(n.note) == REG_DEAD) settle_death_place(n);
}

// The insns the note goes on, by its kind.
void choose_note_places(note_placement &n) {
  switch (REG_NOTE_KIND(n.note)) {
    case REG_UNUSED:
      place_unused_note(n);
      break;
    case REG_EQUAL:
    case REG_EQUIV:
    case REG_NONNEG:
      if (n.from_insn == n.i3 && (n.datum == nullptr || CONSTANT_P(n.datum))) n.place = n.i3;
      break;
    case REG_INC:
    case REG_NO_CONFLICT:
    case REG_LABEL:
      place_reference_note(n);
      break;
    case REG_WAS_0:
      break;
    case REG_RETVAL:
      place_libcall_bound(n, REG_LIBCALL, true);
      break;
    case REG_LIBCALL:
      place_libcall_bound(n, REG_RETVAL, false);
      break;
    case REG_DEAD:
      place_death_note(n);
      break;
    default:
      fatal_insn("internal error--combiner met a note it cannot place:", n.i3);
  }
}

// The note put on its insn (a death or unused set placed nowhere is
// counted off), and a copy on the second insn.
void attach_note(note_placement &n) {
  if (n.place) {
    XEXP(n.note, 1) = REG_NOTES(n.place);
    REG_NOTES(n.place) = n.note;
  } else if ((REG_NOTE_KIND(n.note) == REG_DEAD || REG_NOTE_KIND(n.note) == REG_UNUSED) &&
             XEXP(n.note, 0)) {
    count_death(XEXP(n.note, 0), -1);
  }
  if (n.place2) {
    REG_NOTES(n.place2) =
        gen_rtx(GET_CODE(n.note), static_cast<machine_mode>(REG_NOTE_KIND(n.note)), XEXP(n.note, 0),
                REG_NOTES(n.place2));
    if ((REG_NOTE_KIND(n.note) == REG_DEAD || REG_NOTE_KIND(n.note) == REG_UNUSED) && XEXP(n.note, 0))
      count_death(XEXP(n.note, 0), 1);
  }
}

}  // namespace

void distribute_notes(rtx notes, rtx from_insn, rtx i3, rtx i2, rtx elim_i2, rtx elim_i1) {
  rtx next_note;
  for (rtx note = notes; note; note = next_note) {
    next_note = XEXP(note, 1);
    note_placement n{note, note_datum(note), from_insn, i3, i2, elim_i2, elim_i1};
    choose_note_places(n);
    attach_note(n);
  }
}

void distribute_links(rtx links) {
  rtx next_link;
  for (rtx link = links; link; link = next_link) {
    next_link = XEXP(link, 1);
    rtx setter = XEXP(link, 0);
    if (GET_CODE(setter) == NOTE || !INSN_P(setter)) continue;
    rtx set = single_set(setter);
    if (set == nullptr) continue;
    rtx reg = SET_DEST(set);
    while (GET_CODE(reg) == SUBREG || GET_CODE(reg) == ZERO_EXTRACT ||
           GET_CODE(reg) == SIGN_EXTRACT || GET_CODE(reg) == STRICT_LOW_PART)
      reg = XEXP(reg, 0);

    rtx end = this_basic_block + 1 < n_basic_blocks && basic_block_head
                  ? basic_block_head[this_basic_block + 1]
                  : nullptr;
    rtx place = nullptr;
    for (rtx insn = NEXT_INSN(setter); insn && insn != end; insn = NEXT_INSN(insn)) {
      if (INSN_P(insn) && reg_overlap_mentioned_p(reg, PATTERN(insn))) {
        if (reg_referenced_p(reg, PATTERN(insn))) place = insn;
        break;
      }
      if (GET_CODE(insn) == CALL_INSN && find_reg_fusage(insn, USE, reg)) {
        place = insn;
        break;
      }
    }
    if (place == nullptr) continue;
    rtx link2 = LOG_LINKS(place);
    while (link2 && XEXP(link2, 0) != setter) link2 = XEXP(link2, 1);
    if (link2) continue;
    XEXP(link, 1) = LOG_LINKS(place);
    LOG_LINKS(place) = link;
    if (has_cuid(place) &&
        (added_links_insn == nullptr || INSN_CUID(added_links_insn) > INSN_CUID(place)))
      added_links_insn = place;
  }
}

}  // namespace compiler::comb
