// Death notes after combination, and whether a register is dead before an
// insn.
#include <algorithm>

#include "compiler/optimize/combine_internal.h"
#include "compiler/optimize/jump.h"
#include "compiler/core/diagnostic.h"
#include "compiler/i386/i386.h"
#include "compiler/regalloc/regalloc.h"

namespace compiler {

// The REG_DEAD note of regno taken off insn (its death no longer counted),
// or null when insn has none.
rtx remove_death(int regno, rtx insn) {
  rtx note = find_regno_note(insn, REG_DEAD, regno);
  if (note == nullptr) return nullptr;
  // The count stops at zero, so a death that was not counted cannot make it negative.
  if (reg_n_deaths != nullptr && regno >= 0 && reg_n_deaths[regno] > 0) reg_n_deaths[regno]--;
  // The note is only unlinked here, so the caller may chain it into another list; move_deaths does
  // this when the modes match.
  remove_note(insn, note);
  return note;
}

}  // namespace compiler

namespace compiler {

namespace {

// One bit per register, filled through note_newpat_used_reg and tested by reg_dead_at_p. It
// accumulates until clear_newpat_used_regs empties it, so it must be cleared before another
// pattern is marked.
unsigned newpat_used_regs = 0;  // hard registers 0-16
// The registers asked about, as a half-open range. note_stores hands its callback only the
// destination and the setter, so reg_dead_at_p passes the range and receives the answer through
// these variables.
int reg_dead_regno, reg_dead_endregno;
int reg_dead_flag;

using comb::reg_span;

// A store into the registers asked about: 1 for a clobber, -1 for a set.
void reg_dead_at_p_1(rtx dest, rtx setter) {
  if (GET_CODE(dest) != REG) return;
  int regno = REGNO(dest);
  int end = regno + reg_span(dest);
  // Two half-open ranges overlap unless one ends before the other starts. When asked about
  // registers 0-1 (range 0 to 2), a store into register 1 has regno 1 and end 2, so it passes this
  // test and sets the flag.
  if (end <= reg_dead_regno || regno >= reg_dead_endregno) return;
  reg_dead_flag = GET_CODE(setter) == CLOBBER ? 1 : -1;
}

bool real_insn(rtx insn) {
  rtx_code c = GET_CODE(insn);
  return c == INSN || c == JUMP_INSN || c == CALL_INSN;
}

}  // namespace

void clear_newpat_used_regs() { newpat_used_regs = 0; }

void note_newpat_used_reg(int regno) {
  if (regno >= 0 && regno < FIRST_PSEUDO_REGISTER) newpat_used_regs |= 1u << regno;
}

// Walks back from insn, itself included, and lets the nearest event decide: a set means live, a
// clobber or a death note means dead. With no event, the live set at the start of the block
// answers. Returns 1 only when death is established; doubtful cases return 0.
int reg_dead_at_p(rtx reg, rtx insn) {
  reg_dead_regno = REGNO(reg);
  reg_dead_endregno = reg_dead_regno + reg_span(reg);
  reg_dead_flag = 0;

  // A register the new pattern reads must not be reported dead, even if only one piece of a wider
  // value is in the set.
  if (reg_dead_regno < FIRST_PSEUDO_REGISTER)
    for (int i = reg_dead_regno; i < reg_dead_endregno && i < FIRST_PSEUDO_REGISTER; i++)
      if (newpat_used_regs & (1u << i)) return 0;

  if (insn != nullptr && GET_CODE(insn) == NOTE) insn = prev_nonnote_insn(insn);
  for (; insn != nullptr && GET_CODE(insn) != CODE_LABEL && GET_CODE(insn) != BARRIER;
       insn = prev_nonnote_insn(insn)) {
    if (!real_insn(insn)) continue;
    // Stores are looked at before death notes because an insn may both use up the old value and
    // set a new one. The register is then live after the insn although a REG_DEAD note is present.
    note_stores(PATTERN(insn), reg_dead_at_p_1);
    if (reg_dead_flag) return reg_dead_flag == 1 ? 1 : 0;
    if (find_regno_note(insn, REG_DEAD, reg_dead_regno)) return 1;
  }

  // The start of the block: dead unless live on entry to it.
  int block = -1;
  // Running off the front of the insn chain means the walk began in the first block.
  if (insn == nullptr) {
    block = 0;
  } else {
    for (int i = 0; i < n_basic_blocks; i++)
      if (basic_block_head[i] == insn) block = i;
  }
  // A barrier, or a label that heads no block, leaves block at -1. Nothing is known about liveness
  // there, so the answer is the cautious 0.
  if (block < 0 || block >= n_basic_blocks || basic_block_live_at_start == nullptr) return 0;
  for (int i = reg_dead_regno; i < reg_dead_endregno; i++)
    if (REGNO_REG_SET_P(basic_block_live_at_start[block], i)) return 0;
  return 1;
}

}  // namespace compiler

namespace compiler::comb {

namespace {

// An EXPR_LIST used as a note keeps its kind in the mode field, hence the cast.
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

// Jumps are left out on purpose: the backward search in distribute_notes uses this test to stop at
// a jump, label or barrier and so stays in the straight run of insns before i3.
bool insn_or_call(rtx x) { return GET_CODE(x) == INSN || GET_CODE(x) == CALL_INSN; }

// The insn with a position nearest to x going back (or forward), or null.
rtx step_to_cuid(rtx x, bool forward) {
  while (x && !has_cuid(x)) x = forward ? NEXT_INSN(x) : PREV_INSN(x);
  return x;
}

}  // namespace

// Recursively adds the hard registers that x reads to the set reg_dead_at_p consults. A register
// that is merely stored into is not a read, but the registers in the address of a stored memory
// operand are.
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
      // Pseudos have no bit in the set. The stack and frame pointers, and the argument pointer
      // while it is fixed, are deliberately not recorded.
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
      // Strips the partial-store wrappers to see whether memory lies underneath; a plain register
      // destination is then skipped.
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
  // In the format string 'e' marks a subexpression and 'E' a vector of them; either may be null
  // and is then passed over.
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      mark_used_regs_combine(XEXP(x, i));
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) mark_used_regs_combine(XVECEXP(x, i, j));
    }
  }
}

// Finds the registers used in x whose recorded death lies from from_cuid up to, but not including,
// to_insn. Their death notes are taken off and chained onto pnotes, which the caller must hand on
// for placing, as distribute_notes does.
void move_deaths(rtx x, int from_cuid, rtx to_insn, rtx *pnotes) {
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    int regno = REGNO(x);
    if (regno < 0 || static_cast<size_t>(regno) >= reg_last_death.size()) return;
    rtx where_dead = reg_last_death[regno];
    if (where_dead == nullptr) return;
    // The insn where the register dies may have no position of its own, so it is bracketed by its
    // nearest neighbours that do; for an insn with a position both are the insn itself.
    rtx before_dead = step_to_cuid(where_dead, false);
    rtx after_dead = step_to_cuid(where_dead, true);
    // With from_cuid 4 and to_insn at 7, deaths at 4 to 6 move and one at 7 stays. An insn without
    // a position between 6 and 7 gives before 6 and after 7; it still moves, because where_dead
    // differs from after_dead and so lies ahead of to_insn.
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
        // If the note covers registers 0-1 and x is only register 0, the loop skips 0 and leaves a
        // new note for register 1 on where_dead.
        int deadend = deadregno + reg_span(XEXP(note, 0));
        for (int i = deadregno; i < deadend; i++)
          if (i < regno || i >= ourend)
            REG_NOTES(where_dead) =
                new_note(REG_DEAD, gen_rtx(REG, reg_raw_mode[i], i), REG_NOTES(where_dead));
      } else if (note == nullptr && regno < FIRST_PSEUDO_REGISTER && ourend - regno > 1) {
        // No note names the first register, yet the other registers of x may have died separately.
        // Each of those deaths is removed on its own.
        for (int i = regno + 1; i < ourend; i++) {
          // The single-register notes are collected here and dropped, since one note for the whole
          // of x is added below.
          rtx oldnotes = nullptr;
          move_deaths(gen_rtx(REG, reg_raw_mode[i], i), from_cuid, to_insn, &oldnotes);
        }
      }
      if (note && GET_MODE(XEXP(note, 0)) == GET_MODE(x)) {
        // The old note can be reused only if its mode equals that of x; otherwise it would
        // describe the wrong number of registers.
        XEXP(note, 1) = *pnotes;
        *pnotes = note;
      } else {
        *pnotes = new_note(REG_DEAD, x, *pnotes);
      }
      // Makes up for the decrement in remove_death, as the note is going to be placed again. If
      // distribute_notes finds no place for it, the count is lowered there.
      count_death(x, 1);
    }
    return;
  }
  if (code == SET) {
    rtx dest = SET_DEST(x);
    move_deaths(SET_SRC(x), from_cuid, to_insn, pnotes);
    // A store that leaves part of the register unchanged also depends on its old value, so the
    // destination counts as a use. With four-byte words, a two-byte SUBREG of a four-byte register
    // compares 1 with 1 and is walked; a four-byte SUBREG of an eight-byte register compares 1
    // with 2 and is not.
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

// True when body, or an element of a PARALLEL, stores into a bit-field or low part of a register
// overlapping x. The rest of that register keeps its value, so distribute_notes puts no death note
// for it on such an insn.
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
    // Pseudos are compared by pointer, which relies on one shared rtx per pseudo; distribute_notes
    // replaces the datum from regno_reg_rtx for this reason.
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

// Consumes the list: each note is relinked onto an insn that survives or is dropped. from_insn is
// where the notes came from, i3 the insn searched first, i2 an optional earlier one, and elim_i2
// and elim_i1 registers that were eliminated. Death counts are adjusted for notes dropped or
// duplicated.
void distribute_notes(rtx notes, rtx from_insn, rtx i3, rtx i2, rtx elim_i2, rtx elim_i1) {
  rtx next_note;
  for (rtx note = notes; note; note = next_note) {
    rtx place = nullptr, place2 = nullptr;
    // Must be read first, because placing the note overwrites its link.
    next_note = XEXP(note, 1);
    rtx datum = XEXP(note, 0);
    if (datum && GET_CODE(datum) == REG && REGNO(datum) >= FIRST_PSEUDO_REGISTER &&
        REGNO(datum) < reg_rtx_no && regno_reg_rtx[REGNO(datum)])
      XEXP(note, 0) = datum = regno_reg_rtx[REGNO(datum)];

    switch (REG_NOTE_KIND(note)) {
      case REG_UNUSED:
        // If i3 still sets the register, the note survives only when it came from i3 and is not
        // already there. If i3 now reads the register instead, its value ends there and the note
        // turns into a death note.
        if (reg_set_p(datum, PATTERN(i3))) {
          bool has = GET_CODE(datum) == REG ? find_regno_note(i3, REG_UNUSED, REGNO(datum)) != nullptr
                                            : find_reg_note(i3, REG_UNUSED, datum) != nullptr;
          if (from_insn == i3 && !has) place = i3;
        } else if (reg_referenced_p(datum, PATTERN(i3)) &&
                   !(GET_CODE(datum) == REG && find_regno_note(i3, REG_DEAD, REGNO(datum)))) {
          PUT_REG_NOTE_KIND(note, REG_DEAD);
          place = i3;
        }
        break;
      case REG_EQUAL:
      case REG_EQUIV:
      case REG_NONNEG:
        // A statement about the value remains usable only if it was on i3 itself and does not
        // depend on registers, that is, when it is constant or has no datum.
        if (from_insn == i3 && (datum == nullptr || CONSTANT_P(datum))) place = i3;
        break;
      case REG_INC:
      case REG_NO_CONFLICT:
      case REG_LABEL:
        if (reg_mentioned_p(datum, PATTERN(i3))) place = i3;
        // When both insns mention the datum, i3 gets the note and i2 a copy through place2.
        if (i2 && reg_mentioned_p(datum, PATTERN(i2))) {
          if (place)
            place2 = i2;
          else
            place = i2;
        }
        break;
      case REG_WAS_0:
        break;
      case REG_RETVAL:
        if (from_insn && GET_CODE(from_insn) != NOTE) {
          place = from_insn;
        } else if (from_insn) {
          // from_insn has become a NOTE, so the end of the libcall moves back to the previous real
          // insn. The matching REG_LIBCALL note must be redirected too, as the two notes point at
          // each other's insns.
          rtx tem = find_reg_note(datum, REG_LIBCALL, nullptr);
          place = prev_real_insn(from_insn);
          if (tem && place) XEXP(tem, 0) = place;
        }
        break;
      case REG_LIBCALL:
        if (from_insn && GET_CODE(from_insn) != NOTE) {
          place = from_insn;
        } else if (from_insn) {
          rtx tem = find_reg_note(datum, REG_RETVAL, nullptr);
          // Mirror image of the case above: the start of the libcall moves forward.
          place = next_real_insn(from_insn);
          if (tem && place) XEXP(tem, 0) = place;
        }
        break;
      case REG_DEAD: {
        if (from_insn && GET_CODE(from_insn) == CALL_INSN && find_reg_fusage(from_insn, USE, datum))
          place = from_insn;
        else if (reg_referenced_p(datum, PATTERN(i3)))
          place = i3;
        else if (i2 && next_nonnote_insn(i2) == i3 && reg_referenced_p(datum, PATTERN(i2)))
          place = i2;

        // An eliminated register needs no search for an earlier use. If none of the insns above
        // still reads it, place stays null and the note is dropped with its count.
        if ((elim_i2 && rtx_equal_p(datum, elim_i2)) || (elim_i1 && rtx_equal_p(datum, elim_i1)))
          break;

        // Both i2 and i3 now read the register, and it must be set somewhere, so two references
        // would be too few.
        if (place == i3 && i2 && GET_CODE(datum) == REG && reg_n_refs &&
            REGNO(datum) < max_regno && reg_n_refs[REGNO(datum)] == 2 &&
            reg_referenced_p(datum, PATTERN(i2)))
          reg_n_refs[REGNO(datum)] = 3;

        rtx tem = nullptr;
        if (place == nullptr) {
          // Nothing in i2 or i3 uses the value, so look backwards for the insn that last read or
          // set it.
          for (tem = prev_nonnote_insn(i3); place == nullptr && tem && insn_or_call(tem);
               tem = prev_nonnote_insn(tem)) {
            if (reg_set_p(datum, tem)) {
              rtx set = single_set(tem);
              if (set && !side_effects_p(SET_SRC(set)) &&
                  (rtx_equal_p(datum, SET_DEST(set)) ||
                   (GET_CODE(SET_DEST(set)) == SUBREG &&
                    rtx_equal_p(datum, SUBREG_REG(SET_DEST(set)))))) {
                // The insn only computed a value nobody uses now: delete it
                // and place its own notes and links elsewhere.
                rtx old_notes = REG_NOTES(tem), old_links = LOG_LINKS(tem);
                // Notes, links and pattern are detached before the recursive call, so tem no
                // longer appears to use or set anything while its old notes look for new places.
                REG_NOTES(tem) = nullptr;
                LOG_LINKS(tem) = nullptr;
                PATTERN(tem) = pc_rtx;
                distribute_notes(old_notes, tem, tem, nullptr, nullptr, nullptr);
                distribute_links(old_links);
                // The insn stays in the chain as a deleted note; distribute_links ignores links
                // whose setter is a NOTE.
                PUT_CODE(tem, NOTE);
                NOTE_LINE_NUMBER(tem) = NOTE_INSN_DELETED;
                NOTE_SOURCE_FILE(tem) = nullptr;
              } else {
                // The setter has to stay, so the register is unused there rather than dead. If tem
                // already says so, place remains null and this note is dropped.
                PUT_REG_NOTE_KIND(note, REG_UNUSED);
                if (!find_regno_note(tem, REG_UNUSED, REGNO(datum))) place = tem;
                break;
              }
            } else if (reg_referenced_p(datum, PATTERN(tem)) ||
                       (GET_CODE(tem) == CALL_INSN && find_reg_fusage(tem, USE, datum))) {
              place = tem;
              // The death now sits after i2, which also reads the register. The links of place are
              // handed out afresh so that each goes to the first reader after its setter.
              if (i2 && has_cuid(place) && INSN_CUID(place) > INSN_CUID(i2) && from_insn &&
                  has_cuid(from_insn) && INSN_CUID(from_insn) > INSN_CUID(i2) &&
                  reg_referenced_p(datum, PATTERN(i2))) {
                rtx links = LOG_LINKS(place);
                LOG_LINKS(place) = nullptr;
                distribute_links(links);
              }
              break;
            }
          }
          // The search stopped at a jump, label or barrier without finding a use. A USE insn is
          // put after it to carry the note; a note turned into REG_UNUSED above is excluded by the
          // kind test.
          if (REG_NOTE_KIND(note) == REG_DEAD && place == nullptr && tem != nullptr) {
            rtx use_insn = emit_insn_after(gen_rtx(USE, VOIDmode, datum), tem);
            // If tem ended the previous block, the USE lies at the front of this one and must
            // become its head, or it would belong to neither block.
            if (this_basic_block > 0 && basic_block_end &&
                basic_block_end[this_basic_block - 1] == tem)
              basic_block_head[this_basic_block] = use_insn;
            place = use_insn;
          }
        }

        if (place && REG_NOTE_KIND(note) == REG_DEAD) {
          int regno = REGNO(datum);
          bool in_range = regno >= 0 && static_cast<size_t>(regno) < reg_last_death.size();
          // The note would be redundant or wrong on an insn where the register already dies, is
          // set, or is partly stored. The recorded death is cleared unless it names this insn, so
          // that move_deaths does not act on a stale one.
          if (dead_or_set_p(place, datum) || reg_bitfield_target_p(datum, PATTERN(place))) {
            if (in_range && reg_last_death[regno] != place) reg_last_death[regno] = nullptr;
            place = nullptr;
          } else {
            if (in_range) reg_last_death[regno] = place;
            int endregno = regno + reg_span(datum);
            // A hard-register value spanning several registers may be only partly used by place;
            // registers 8 to 15 are exempt from this splitting.
            if (regno < FIRST_PSEUDO_REGISTER && !(regno >= 8 && regno <= 15) &&
                endregno - regno > 1) {
              bool all_used = true;
              for (int i = regno; i < endregno; i++) {
                if (refers_to_regno_p(i, i + 1, PATTERN(place), nullptr) ||
                    find_regno_fusage(place, USE, i))
                  continue;
                // A piece that place does not use gets its own USE insn in front, carrying its
                // death note. The run of USE insns already there is searched first to avoid a
                // duplicate.
                rtx piece = gen_rtx(REG, reg_raw_mode[i], i);
                rtx p = place;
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
              // Even with all pieces used, one of them may be set or already die in place, and
              // then a single note for the whole value would be false.
              if (all_used)
                for (int i = regno; i < endregno; i++)
                  if (dead_or_set_regno_p(place, i)) {
                    all_used = false;
                    break;
                  }
              if (!all_used) {
                // Only pieces that place reads and that neither die nor are set there get a note
                // of their own; the combined note is then dropped.
                for (int i = regno; i < endregno; i++) {
                  rtx piece = gen_rtx(REG, reg_raw_mode[i], i);
                  if ((reg_referenced_p(piece, PATTERN(place)) ||
                       (GET_CODE(place) == CALL_INSN && find_reg_fusage(place, USE, piece))) &&
                      !dead_or_set_p(place, piece) && !reg_bitfield_target_p(piece, PATTERN(place)))
                    REG_NOTES(place) = new_note(REG_DEAD, piece, REG_NOTES(place));
                }
                place = nullptr;
              }
            }
          }
        }
        break;
      }
      default:
        fatal_insn("internal error--combiner met a note it cannot place:", i3);
    }

    if (place) {
      XEXP(note, 1) = REG_NOTES(place);
      REG_NOTES(place) = note;
    } else if ((REG_NOTE_KIND(note) == REG_DEAD || REG_NOTE_KIND(note) == REG_UNUSED) &&
               XEXP(note, 0)) {
      // A note that found no place no longer stands for a counted death.
      count_death(XEXP(note, 0), -1);
    }
    if (place2) {
      // The note itself is already linked into the list of place, so the second insn needs a fresh
      // copy, counted separately.
      REG_NOTES(place2) =
          gen_rtx(GET_CODE(note), static_cast<machine_mode>(REG_NOTE_KIND(note)), XEXP(note, 0),
                  REG_NOTES(place2));
      if ((REG_NOTE_KIND(note) == REG_DEAD || REG_NOTE_KIND(note) == REG_UNUSED) && XEXP(note, 0))
        count_death(XEXP(note, 0), 1);
    }
  }
}

// Each link names an insn that sets a register. It is hung on the first later insn in the current
// block that reads that register, or dropped if there is none.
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

    // The scan ends at the head of the next block, or at the end of the chain for the last block.
    // It relies on this_basic_block being the block that holds the setter.
    rtx end = this_basic_block + 1 < n_basic_blocks && basic_block_head
                  ? basic_block_head[this_basic_block + 1]
                  : nullptr;
    rtx place = nullptr;
    for (rtx insn = NEXT_INSN(setter); insn && insn != end; insn = NEXT_INSN(insn)) {
      if (INSN_P(insn) && reg_overlap_mentioned_p(reg, PATTERN(insn))) {
        // The first insn to mention the register settles the matter: if it overwrites without
        // reading, the setter's value goes no further and the link is dropped.
        if (reg_referenced_p(reg, PATTERN(insn))) place = insn;
        break;
      }
      // Registers a call receives may appear only in its usage list, not in its pattern.
      if (GET_CODE(insn) == CALL_INSN && find_reg_fusage(insn, USE, reg)) {
        place = insn;
        break;
      }
    }
    if (place == nullptr) continue;
    rtx link2 = LOG_LINKS(place);
    while (link2 && XEXP(link2, 0) != setter) link2 = XEXP(link2, 1);
    // An insn keeps at most one link to a given setter, so a duplicate is discarded.
    if (link2) continue;
    XEXP(link, 1) = LOG_LINKS(place);
    LOG_LINKS(place) = link;
    // added_links_insn keeps the earliest insn, by position, that has gained a link; insns without
    // a position cannot be compared and are passed over.
    if (has_cuid(place) &&
        (added_links_insn == nullptr || INSN_CUID(added_links_insn) > INSN_CUID(place)))
      added_links_insn = place;
  }
}

}  // namespace compiler::comb
