// The instruction combiner: merges an insn with the one or two earlier insns
// that compute the values it uses, when the merged pattern is an insn the
// machine description recognises.  Every tentative change goes through the
// undo buffer, so a refused attempt leaves the chain as it was.
#include <cstdio>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/optimize/simplify.h"
#include "compiler/optimize/optimize.h"
#include "compiler/core/flow.h"

namespace compiler::comb {

undo_buffer undobuf;
int previous_num_undos = 0;
std::vector<int> uid_cuid;
int max_uid_cuid = 0;
int combine_max_regno = 0;
rtx subst_insn = nullptr;
int subst_low_cuid = 0;
int this_basic_block = -1;
rtx added_links_insn = nullptr;
int n_occurrences = 0;
bool pass_running = false;

namespace {

int combine_attempts, combine_merges, combine_extras, combine_successes;
int total_attempts, total_merges, total_extras, total_successes;

bool constant_p(rtx x) { return CONSTANT_P(x); }

// The head of the block after the current one, or null in the last block.
rtx next_block_head() {
  if (this_basic_block + 1 < n_basic_blocks && basic_block_head != nullptr)
    return basic_block_head[this_basic_block + 1];
  return nullptr;
}

}  // namespace

int INSN_CUID(rtx insn) {
  int uid = INSN_UID(insn);
  if (uid < 0 || uid > max_uid_cuid || static_cast<size_t>(uid) >= uid_cuid.size())
    fatal_insn("internal error--combiner asked for the position of an insn it made:", insn);
  return uid_cuid[uid];
}

bool has_cuid(rtx insn) {
  int uid = INSN_UID(insn);
  return uid >= 0 && uid <= max_uid_cuid && static_cast<size_t>(uid) < uid_cuid.size();
}

bool hard_regno_mode_ok(int regno, machine_mode mode) {
  if (regno < 4) return true;
  if (regno >= 8 && regno <= 15) {
    machine_mode_class c = GET_MODE_CLASS(mode);
    return (c == MCLASS_FLOAT || c == MCLASS_COMPLEX_FLOAT) && GET_MODE_UNIT_SIZE(mode) <= 12;
  }
  return mode != QImode;
}

bool reg_set_once(int regno) {
  return reg_n_sets != nullptr && regno >= 0 && regno < max_regno && reg_n_sets[regno] == 1;
}

rtx failure_pattern(machine_mode mode) { return gen_rtx(CLOBBER, mode, const0_rtx); }

void record_change(rtx *loc, rtx newval) {
  if (undobuf.num_undo >= MAX_UNDO) {
    if (*loc != newval) undobuf.overflowed = 1;
    return;
  }
  undo_entry &u = undobuf.undo[undobuf.num_undo];
  u.is_int = 0;
  u.where_rtx = loc;
  u.where_int = nullptr;
  u.old_contents.rt_rtx = *loc;
  *loc = newval;
  if (u.old_contents.rt_rtx != newval) undobuf.num_undo++;
}

void record_int_change(int *loc, int newval) {
  if (undobuf.num_undo >= MAX_UNDO) {
    if (*loc != newval) undobuf.overflowed = 1;
    return;
  }
  undo_entry &u = undobuf.undo[undobuf.num_undo];
  u.is_int = 1;
  u.where_int = loc;
  u.where_rtx = nullptr;
  u.old_contents.rt_int = *loc;
  *loc = newval;
  if (u.old_contents.rt_int != newval) undobuf.num_undo++;
}

void undo_all() {
  for (int i = undobuf.num_undo - 1; i >= 0; i--) {
    undo_entry &u = undobuf.undo[i];
    if (u.is_int)
      *u.where_int = u.old_contents.rt_int;
    else
      *u.where_rtx = u.old_contents.rt_rtx;
  }
  // Nothing outside the restored locations refers to what the attempt built
  // (floating constants are made on the saveable obstack), so it is
  // released in one step.
  if (undobuf.storage_mark) obfree(undobuf.storage_mark);
  undobuf.storage_mark = nullptr;
  undobuf.num_undo = 0;
  undobuf.overflowed = 0;
}

namespace {

// ---------------------------------------------------------------------------
// May insn's set be substituted into i3?

// Whether the single set of INSN (a PARALLEL counts when its other sets are
// unused and it has only clobbers besides) may be substituted into I3, with
// SUCC the other insn of a three-way combination between them and PRED the
// insn combined before INSN. Refuses sets of the stack pointer, global or
// hard registers in the wrong mode, calls, library-call ends, sources
// changed or volatile references met on the way (use_crosses_set_p,
// last_call_cuid), and destinations I3 clobbers or must not conflict with.
// On success writes the destination and source (field assignments expanded)
// to *PDEST and *PSRC and returns 1; else 0.
int can_combine_p(rtx insn, rtx i3, rtx pred, rtx succ, rtx *pdest, rtx *psrc) {
  rtx set = nullptr;
  bool all_adjacent = succ ? (next_active_insn(insn) == succ && next_active_insn(succ) == i3)
                           : next_active_insn(insn) == i3;
  rtx pat = PATTERN(insn);
  if (GET_CODE(pat) == SET) {
    set = pat;
  } else if (GET_CODE(pat) == PARALLEL && GET_CODE(XVECEXP(pat, 0, 0)) == SET) {
    for (int i = 0; i < XVECLEN(pat, 0); i++) {
      rtx elt = XVECEXP(pat, 0, i);
      switch (GET_CODE(elt)) {
        case SET:
          if (find_reg_note(insn, REG_UNUSED, SET_DEST(elt)) && !side_effects_p(elt)) break;
          if (set) return 0;
          set = elt;
          break;
        case CLOBBER:
          break;
        default:
          return 0;
      }
    }
    if (set == nullptr || GET_CODE(SET_SRC(set)) == ASM_OPERANDS) return 0;
  } else {
    return 0;
  }

  set = expand_field_assignment(set);
  rtx dest = SET_DEST(set), src = SET_SRC(set);

  if (dest == stack_pointer_rtx || GET_CODE(dest) == ZERO_EXTRACT ||
      GET_CODE(dest) == STRICT_LOW_PART)
    return 0;
  if (rtx_equal_p(src, dest) && find_reg_note(insn, REG_EQUAL, nullptr)) return 0;
  if (GET_CODE(src) == CALL) return 0;
  if (GET_CODE(i3) == CALL_INSN && find_reg_fusage(i3, USE, dest)) return 0;
  if (GET_CODE(dest) == REG && REGNO(dest) < FIRST_PSEUDO_REGISTER && global_regs[REGNO(dest)])
    return 0;
  if (find_reg_note(insn, REG_RETVAL, nullptr)) return 0;
  if (succ && !all_adjacent && reg_used_between_p(dest, succ, i3)) return 0;
  if (!all_adjacent) {
    bool equiv_src = false;
    if (GET_CODE(src) == MEM) {
      rtx note = find_reg_note(insn, REG_EQUIV, src);
      equiv_src = note != nullptr;
    }
    if (!equiv_src && use_crosses_set_p(src, INSN_CUID(insn))) return 0;
    if (GET_CODE(src) == ASM_OPERANDS && MEM_VOLATILE_P(src)) return 0;
    if (GET_CODE(src) == UNSPEC_VOLATILE) return 0;
  }
  if (find_reg_note(i3, REG_NO_CONFLICT, dest) || (succ && find_reg_note(succ, REG_NO_CONFLICT, dest)))
    return 0;
  if (INSN_CUID(insn) < last_call_cuid && !constant_p(src)) return 0;
  if (GET_CODE(dest) == REG && GET_CODE(src) == REG) {
    int d = REGNO(dest), s = REGNO(src);
    if (d < FIRST_PSEUDO_REGISTER && !hard_regno_mode_ok(d, GET_MODE(dest))) return 0;
    if (s < FIRST_PSEUDO_REGISTER && !hard_regno_mode_ok(s, GET_MODE(src))) return 0;
    if (s < FIRST_PSEUDO_REGISTER && !REG_USERVAR_P(src)) return 0;
  }
  if (GET_CODE(dest) != REG && GET_CODE(dest) != CC0) return 0;
  if (GET_CODE(PATTERN(i3)) == PARALLEL)
    for (int i = XVECLEN(PATTERN(i3), 0) - 1; i >= 0; i--) {
      rtx elt = XVECEXP(PATTERN(i3), 0, i);
      if (GET_CODE(elt) == CLOBBER &&
          (reg_overlap_mentioned_p(XEXP(elt, 0), src) || rtx_equal_p(XEXP(elt, 0), dest)))
        return 0;
    }
  if (GET_CODE(src) == ASM_OPERANDS || volatile_refs_p(src)) {
    for (rtx p = NEXT_INSN(insn); p != i3; p = NEXT_INSN(p))
      if (p != succ && INSN_P(p) && volatile_refs_p(PATTERN(p))) return 0;
  }
  for (rtx p = NEXT_INSN(insn); p != i3; p = NEXT_INSN(p))
    if (p != succ && INSN_P(p) && volatile_insn_p(PATTERN(p))) return 0;
  rtx p = prev_nonnote_insn(insn);
  if (p && p != pred && GET_CODE(p) == INSN && sets_cc0_p(PATTERN(p)) && !all_adjacent) return 0;

  *pdest = dest;
  *psrc = src;
  return 1;
}

// Checks (and field-expands) the sets of the pattern at *loc.
int combinable_i3pat(rtx i3, rtx *loc, rtx i2dest, rtx i1dest, int i1_not_in_src,
                     rtx *pi3dest_killed) {
  rtx x = *loc;
  if (GET_CODE(x) == SET) {
    record_change(loc, expand_field_assignment(x));
    rtx set = *loc;
    rtx dest = SET_DEST(set), src = SET_SRC(set);
    rtx inner = dest;
    while (GET_CODE(inner) == STRICT_LOW_PART || GET_CODE(inner) == SUBREG ||
           GET_CODE(inner) == ZERO_EXTRACT)
      inner = XEXP(inner, 0);
    if (inner != dest &&
        (reg_overlap_mentioned_p(i2dest, inner) || (i1dest && reg_overlap_mentioned_p(i1dest, inner))))
      return 0;
    if (GET_CODE(inner) == REG && REGNO(inner) < FIRST_PSEUDO_REGISTER &&
        (!hard_regno_mode_ok(REGNO(inner), GET_MODE(inner)) ||
         (GET_CODE(src) != CALL && !REG_USERVAR_P(inner))))
      return 0;
    if (i1_not_in_src && reg_overlap_mentioned_p(i1dest, src)) return 0;
    if (pi3dest_killed && GET_CODE(dest) == REG && reg_referenced_p(dest, PATTERN(i3)) &&
        REGNO(dest) != FRAME_POINTER_REGNUM &&
        !(REGNO(dest) == ARG_POINTER_REGNUM && fixed_regs[ARG_POINTER_REGNUM]) &&
        REGNO(dest) != STACK_POINTER_REGNUM) {
      if (*pi3dest_killed) return 0;
      *pi3dest_killed = dest;
    }
  } else if (GET_CODE(x) == PARALLEL) {
    for (int i = 0; i < XVECLEN(x, 0); i++)
      if (!combinable_i3pat(i3, &XVECEXP(x, 0, i), i2dest, i1dest, i1_not_in_src, pi3dest_killed))
        return 0;
  }
  return 1;
}

// Turns insn into a deleted note.
void delete_as_note(rtx insn) {
  PUT_CODE(insn, NOTE);
  NOTE_SOURCE_FILE(insn) = nullptr;
  NOTE_LINE_NUMBER(insn) = NOTE_INSN_DELETED;
}

// A PARALLEL whose elements are those of pat (or pat itself) followed by
// extra slots.
rtx parallel_with_room(rtx pat, int extra, int *pfirst_free) {
  int n = GET_CODE(pat) == PARALLEL ? XVECLEN(pat, 0) : 1;
  rtx par = gen_rtx(PARALLEL, VOIDmode, rtvec_alloc(n + extra));
  if (GET_CODE(pat) == PARALLEL)
    for (int i = 0; i < n; i++) XVECEXP(par, 0, i) = XVECEXP(pat, 0, i);
  else
    XVECEXP(par, 0, 0) = pat;
  *pfirst_free = n;
  return par;
}

// The insns from the one after start up to the head of the next block (the
// end of the chain in the last block).
template <typename F>
void for_rest_of_block(rtx start, F f) {
  rtx end = next_block_head();
  for (rtx p = NEXT_INSN(start); p != nullptr && p != end; p = NEXT_INSN(p))
    if (!f(p)) return;
}

// The new patterns and notes of a successful recognition of an attempt.
struct attempt_result {
  rtx newpat;
  int insn_code_number;
  rtx newi2pat;
  int i2_code_number;
  rtx new_i3_notes;
  rtx new_i2_notes;
  int i3_scratches;
  int i2_scratches;
};

// The recognition sequence of an attempt: the pattern as it is, without an
// unused second SET, or (with three insns) split into a new I2 and I3.
void recognize_attempt(attempt_result &r, rtx i3, rtx i2, rtx i1, rtx i2dest, bool keep_i2,
                       bool have_mult) {
  r.insn_code_number = recog_for_combine(&r.newpat, i3, &r.new_i3_notes, &r.i3_scratches);

  rtx newpat = r.newpat;
  if (r.insn_code_number < 0 && GET_CODE(newpat) == PARALLEL && XVECLEN(newpat, 0) == 2 &&
      GET_CODE(XVECEXP(newpat, 0, 0)) == SET && GET_CODE(XVECEXP(newpat, 0, 1)) == SET &&
      asm_noperands(newpat) < 0) {
    rtx s0 = XVECEXP(newpat, 0, 0), s1 = XVECEXP(newpat, 0, 1);
    if (GET_CODE(SET_DEST(s1)) == REG && find_reg_note(i3, REG_UNUSED, SET_DEST(s1)) &&
        !side_effects_p(SET_SRC(s1))) {
      r.newpat = s0;
      r.insn_code_number = recog_for_combine(&r.newpat, i3, &r.new_i3_notes, &r.i3_scratches);
    } else if (GET_CODE(SET_DEST(s0)) == REG && find_reg_note(i3, REG_UNUSED, SET_DEST(s0)) &&
               !side_effects_p(SET_SRC(s0))) {
      r.newpat = s1;
      r.insn_code_number = recog_for_combine(&r.newpat, i3, &r.new_i3_notes, &r.i3_scratches);
    }
  }

  if (i1 == nullptr || r.insn_code_number >= 0) return;
  newpat = r.newpat;

  // Split at a chosen point.
  if (GET_CODE(newpat) == SET && asm_noperands(newpat) < 0) {
    rtx *split = find_split_point(&r.newpat, i3);
    newpat = r.newpat;
    if (split && GET_CODE(i2dest) == REG &&
        (GET_MODE(*split) == GET_MODE(i2dest) || GET_MODE(*split) == VOIDmode ||
         REGNO(i2dest) < FIRST_PSEUDO_REGISTER ||
         (reg_set_once(REGNO(i2dest)) && !keep_i2 && !REG_USERVAR_P(i2dest))) &&
        (next_real_insn(i2) == i3 || !use_crosses_set_p(*split, INSN_CUID(i2))) &&
        !reg_referenced_p(i2dest, newpat)) {
      rtx newdest = i2dest;
      machine_mode split_mode = GET_MODE(*split);
      if (split_mode != VOIDmode && split_mode != GET_MODE(i2dest)) {
        newdest = gen_rtx(REG, split_mode, REGNO(i2dest));
        if (REGNO(i2dest) >= FIRST_PSEUDO_REGISTER)
          record_change(&regno_reg_rtx[REGNO(i2dest)], newdest);
      }
      if (GET_CODE(*split) == MULT && GET_CODE(XEXP(*split, 1)) == CONST_INT) {
        int k = const_exact_log2(XEXP(*split, 1), split_mode);
        if (k >= 0)
          record_change(split, gen_rtx_combine(ASHIFT, split_mode, XEXP(*split, 0), gen_int(k)));
      }
      r.newi2pat = gen_rtx_combine(SET, VOIDmode, newdest, *split);
      rtx split_value = *split;
      record_change(split, newdest);
      r.i2_code_number = recog_for_combine(&r.newi2pat, i2, &r.new_i2_notes, &r.i2_scratches);
      if (r.i2_code_number >= 0 && !(GET_CODE(split_value) == MULT && !have_mult))
        r.insn_code_number = recog_for_combine(&r.newpat, i3, &r.new_i3_notes, &r.i3_scratches);
      if (r.insn_code_number < 0) r.newi2pat = nullptr;
    }
    return;
  }

  if (GET_CODE(newpat) != PARALLEL || XVECLEN(newpat, 0) != 2 || asm_noperands(newpat) >= 0)
    return;
  rtx s0 = XVECEXP(newpat, 0, 0), s1 = XVECEXP(newpat, 0, 1);
  if (GET_CODE(s0) != SET || GET_CODE(s1) != SET) return;

  // A load and its sign extension.
  rtx d1 = SET_DEST(s1);
  rtx d1_reg = GET_CODE(d1) == SUBREG ? SUBREG_REG(d1) : d1;
  if (GET_CODE(SET_SRC(s0)) == SIGN_EXTEND && rtx_equal_p(SET_SRC(s1), XEXP(SET_SRC(s0), 0)) &&
      !use_crosses_set_p(SET_SRC(s1), INSN_CUID(i2)) && GET_CODE(d1) != ZERO_EXTRACT &&
      GET_CODE(d1) != STRICT_LOW_PART &&
      !(GET_CODE(d1_reg) == REG && reg_nonzero_bits_of(REGNO(d1_reg)) != 0 &&
        mode_bits(GET_MODE(d1_reg)) < 32 && reg_nonzero_bits_of(REGNO(d1_reg)) != ~0u) &&
      !reg_overlap_mentioned_p(d1, SET_SRC(s1)) &&
      !find_reg_note(i3, REG_UNUSED, SET_DEST(s0))) {
    r.newi2pat = s0;
    rtx ni3 = s1;
    record_change(&SET_SRC(ni3), gen_lowpart_for_combine(GET_MODE(SET_SRC(ni3)), SET_DEST(s0)));
    r.i2_code_number = recog_for_combine(&r.newi2pat, i2, &r.new_i2_notes, &r.i2_scratches);
    if (r.i2_code_number >= 0) {
      r.newpat = ni3;
      r.insn_code_number = recog_for_combine(&r.newpat, i3, &r.new_i3_notes, &r.i3_scratches);
    }
    if (r.insn_code_number >= 0) {
      // I3's destination changed: its next user must link to I3, and the
      // first user of the extended register links to what was I1.
      record_change(&PATTERN(i3), r.newpat);
      distribute_links(gen_rtx(INSN_LIST, VOIDmode, i3, nullptr));
      rtx ext_dest = SET_DEST(s0);
      for_rest_of_block(i3, [&](rtx p) {
        if (!INSN_P(p) || !reg_referenced_p(ext_dest, PATTERN(p))) return true;
        for (rtx link = LOG_LINKS(p); link; link = XEXP(link, 1))
          if (XEXP(link, 0) == i3) XEXP(link, 0) = i1;
        return false;
      });
    } else {
      r.newi2pat = nullptr;
    }
    return;
  }

  // Two independent sets.
  auto bad_dest = [](rtx d) {
    return GET_CODE(d) == ZERO_EXTRACT || GET_CODE(d) == STRICT_LOW_PART || GET_CODE(d) == USE;
  };
  if (!bad_dest(SET_DEST(s0)) && !bad_dest(SET_DEST(s1)) &&
      !use_crosses_set_p(SET_SRC(s1), INSN_CUID(i2)) && !reg_referenced_p(SET_DEST(s1), s0) &&
      !reg_referenced_p(SET_DEST(s0), s1)) {
    r.newi2pat = s1;
    r.newpat = s0;
    r.i2_code_number = recog_for_combine(&r.newi2pat, i2, &r.new_i2_notes, &r.i2_scratches);
    if (r.i2_code_number >= 0)
      r.insn_code_number = recog_for_combine(&r.newpat, i3, &r.new_i3_notes, &r.i3_scratches);
    if (r.insn_code_number < 0) r.newi2pat = nullptr;
  }
}

// ---------------------------------------------------------------------------
// One attempt.

// One attempt to combine I1 (optional) and I2 into I3: the values the
// earlier insns give and the registers they set, which of them stay, how
// they overlap, the new patterns and their recognition, and the later insn
// whose comparison a simplification rewrote.
struct combination {
  rtx i3, i2, i1;
  rtx i2dest = nullptr, i2src = nullptr, i1dest = nullptr, i1src = nullptr;
  rtx newpat = nullptr;
  rtx newi2pat = nullptr;
  bool i3_into_i2 = false;
  bool keep_i2 = false, keep_i1 = false;
  bool i2dest_in_i2src = false, i1dest_in_i1src = false, i2dest_in_i1src = false;
  bool i1_feeds_i3 = false, have_mult = false;
  rtx i3dest_killed = nullptr;
  attempt_result r{};
  rtx other_insn = nullptr;
  int other_code_number = -1, other_scratches = 0;
};

// The attempt's counters and undo buffer; I1 is the earlier of I1 and I2.
// False when one of the insns cannot take part.
bool start_attempt(combination &c) {
  if (!real_insn_p(c.i3) || !real_insn_p(c.i2) || (c.i1 && !real_insn_p(c.i1)) ||
      find_reg_note(c.i3, REG_LIBCALL, nullptr))
    return false;
  combine_attempts++;
  previous_num_undos = 0;
  undobuf.num_undo = 0;
  undobuf.overflowed = 0;
  undobuf.other_insn = nullptr;
  undobuf.storage_mark = oballoc(0);
  clear_newpat_used_regs();
  if (c.i1 && INSN_CUID(c.i1) > INSN_CUID(c.i2)) std::swap(c.i1, c.i2);
  added_links_insn = nullptr;
  return true;
}

// A set moved into a multi-set I2: I3 only copies one of I2's results,
// which I2 then sets directly.
void move_copy_into_i2(combination &c) {
  rtx i3 = c.i3, i2 = c.i2;
  rtx p3 = PATTERN(i3);
  if (!(c.i1 == nullptr && GET_CODE(i3) == INSN && GET_CODE(p3) == SET && GET_CODE(SET_SRC(p3)) == REG &&
        REGNO(SET_SRC(p3)) >= FIRST_PSEUDO_REGISTER &&
        (GET_CODE(SET_DEST(p3)) != REG || REGNO(SET_DEST(p3)) >= FIRST_PSEUDO_REGISTER ||
         REG_USERVAR_P(SET_DEST(p3))) &&
        find_reg_note(i3, REG_DEAD, SET_SRC(p3)) && GET_CODE(PATTERN(i2)) == PARALLEL &&
        !side_effects_p(SET_DEST(p3)) && GET_CODE(SET_DEST(p3)) != ZERO_EXTRACT &&
        GET_CODE(SET_DEST(p3)) != STRICT_LOW_PART && !reg_overlap_mentioned_p(SET_DEST(p3), SET_SRC(p3)) &&
        next_real_insn(i2) == i3))
    return;
  rtx p2 = PATTERN(i2);
  for (int i = 0; i < XVECLEN(p2, 0); i++) {
    rtx e = XVECEXP(p2, 0, i);
    if (GET_CODE(e) == SET && reg_overlap_mentioned_p(SET_DEST(e), SET_DEST(p3))) return;
  }
  for (int i = 0; i < XVECLEN(p2, 0); i++) {
    rtx e = XVECEXP(p2, 0, i);
    if (XEXP(e, 0) != SET_SRC(p3)) continue;
    combine_merges++;
    subst_insn = i3;
    subst_low_cuid = INSN_CUID(i2);
    c.i2dest = SET_SRC(p3);
    record_change(&XEXP(e, 0), SET_DEST(p3));
    c.newpat = p2;
    c.i3_into_i2 = true;
    break;
  }
}

// The values of I2 (and I1) substituted into I3's pattern, with the sets
// of the earlier insns that must stay added to it. False when the insns
// cannot be combined or the substitution made something no insn can be.
bool substitute_into_i3(combination &c) {
  rtx i3 = c.i3, i2 = c.i2, i1 = c.i1;
  if (!can_combine_p(i2, i3, i1, nullptr, &c.i2dest, &c.i2src)) return false;
  if (i1 && !can_combine_p(i1, i3, nullptr, i2, &c.i1dest, &c.i1src)) return false;

  c.i2dest_in_i2src = reg_overlap_mentioned_p(c.i2dest, c.i2src);
  c.i1dest_in_i1src = i1 && reg_overlap_mentioned_p(c.i1dest, c.i1src);
  c.i2dest_in_i1src = i1 && reg_overlap_mentioned_p(c.i2dest, c.i1src);
  c.i1_feeds_i3 = i1 && !reg_overlap_mentioned_p(c.i1dest, c.i2src);

  if (!combinable_i3pat(i3, &PATTERN(i3), c.i2dest, c.i1dest, i1 && c.i2dest_in_i1src && c.i1_feeds_i3,
                        &c.i3dest_killed))
    return false;

  c.have_mult = GET_CODE(c.i2src) == MULT || (i1 && GET_CODE(c.i1src) == MULT) ||
                (GET_CODE(PATTERN(i3)) == SET && GET_CODE(SET_SRC(PATTERN(i3))) == MULT);
  c.keep_i2 = !dead_or_set_p(i3, c.i2dest);
  if (i1)
    c.keep_i1 = c.i1_feeds_i3 ? !dead_or_set_p(i3, c.i1dest)
                              : !(dead_or_set_p(i3, c.i1dest) || dead_or_set_p(i2, c.i1dest));

  rtx i2pat = GET_CODE(PATTERN(i2)) == PARALLEL ? gen_rtx(SET, VOIDmode, c.i2dest, c.i2src) : PATTERN(i2);
  if (c.keep_i2) i2pat = copy_rtx(i2pat);

  combine_merges++;
  int maxreg = max_reg_num();
  subst_insn = i3;

  if (flag_expensive_optimizations) {
    if (i1) {
      subst_low_cuid = INSN_CUID(i1);
      c.i1src = subst(c.i1src, pc_rtx, pc_rtx, 0, 0);
    } else {
      subst_low_cuid = INSN_CUID(i2);
      c.i2src = subst(c.i2src, pc_rtx, pc_rtx, 0, 0);
    }
    previous_num_undos = undobuf.num_undo;
  }

  n_occurrences = 0;
  subst_low_cuid = INSN_CUID(i2);
  c.newpat = subst(PATTERN(i3), c.i2dest, c.i2src, 0, !c.i1_feeds_i3 && c.i1dest_in_i1src);
  previous_num_undos = undobuf.num_undo;

  if (i1 && GET_CODE(c.newpat) != CLOBBER) {
    if (!combinable_i3pat(nullptr, &c.newpat, c.i1dest, nullptr, 0, nullptr)) return false;
    n_occurrences = 0;
    subst_low_cuid = INSN_CUID(i1);
    c.newpat = subst(c.newpat, c.i1dest, c.i1src, 0, 0);
    previous_num_undos = undobuf.num_undo;
  }

  if (max_reg_num() != maxreg || GET_CODE(c.newpat) == CLOBBER ||
      (GET_CODE(c.newpat) == SET && GET_CODE(SET_SRC(c.newpat)) == MULT && !c.have_mult))
    return false;

  if (c.keep_i1 || c.keep_i2) {
    combine_extras++;
    int slot;
    rtx par = parallel_with_room(c.newpat, (c.keep_i1 ? 1 : 0) + (c.keep_i2 ? 1 : 0), &slot);
    if (c.keep_i2) XVECEXP(par, 0, slot++) = i1 ? subst(i2pat, c.i1dest, c.i1src, 0, 0) : i2pat;
    if (c.keep_i1)
      XVECEXP(par, 0, slot++) =
          GET_CODE(PATTERN(i1)) == PARALLEL ? gen_rtx(SET, VOIDmode, c.i1dest, c.i1src) : PATTERN(i1);
    c.newpat = par;
  }
  return true;
}

// Recognition and splitting of the new pattern; false when it is not an
// insn (nor a valid asm).
bool recognize_combination(combination &c) {
  mark_used_regs_combine(c.newpat);
  c.r.newpat = c.newpat;
  c.r.insn_code_number = -1;
  c.r.i2_code_number = -1;
  if (undobuf.overflowed) return false;
  recognize_attempt(c.r, c.i3, c.i2, c.i1, c.i2dest, c.keep_i2, c.have_mult);
  c.newpat = c.r.newpat;
  c.newi2pat = c.r.newi2pat;
  if (undobuf.overflowed) return false;
  if (c.r.insn_code_number < 0 && !(check_asm_operands(c.newpat) && !c.keep_i1 && !c.keep_i2)) return false;
  return true;
}

// The later insn whose comparison was rewritten is recognised again and
// its notes brought up to date; false when it is no longer an insn.
bool rerecognize_other_insn(combination &c) {
  rtx other_insn = undobuf.other_insn;
  c.other_insn = other_insn;
  if (!other_insn) return true;
  rtx other_pat = PATTERN(other_insn), new_other_notes = nullptr;
  clear_newpat_used_regs();
  c.other_code_number = recog_for_combine(&other_pat, other_insn, &new_other_notes, &c.other_scratches);
  if (c.other_code_number < 0 && !check_asm_operands(other_pat)) return false;
  if (undobuf.overflowed) return false;
  PATTERN(other_insn) = other_pat;
  for (rtx note = REG_NOTES(other_insn), next; note; note = next) {
    next = XEXP(note, 1);
    if (REG_NOTE_KIND(note) == REG_UNUSED && !reg_set_p(XEXP(note, 0), PATTERN(other_insn))) {
      if (GET_CODE(XEXP(note, 0)) == REG && reg_n_deaths) reg_n_deaths[REGNO(XEXP(note, 0))]--;
      remove_note(other_insn, note);
    }
  }
  for (rtx note = new_other_notes; note; note = XEXP(note, 1))
    if (GET_CODE(XEXP(note, 0)) == REG && reg_n_deaths) count_up(reg_n_deaths[REGNO(XEXP(note, 0))]);
  distribute_notes(new_other_notes, other_insn, other_insn, nullptr, nullptr, nullptr);
  return true;
}

// The notes and links of the three insns, taken off them before the new
// patterns are installed.
struct old_notes {
  rtx i3notes, i3links, i2notes, i2links, i1notes, i1links;
};

// The new patterns go into I3 (and I2), unshared from the old notes; I2
// and I1 become notes when they are not needed. With a copy moved into I2,
// the later insns that used I2's other results now link to I3.
old_notes install_patterns(combination &c) {
  rtx i3 = c.i3, i2 = c.i2, i1 = c.i1, other_insn = c.other_insn;
  old_notes n{REG_NOTES(i3), LOG_LINKS(i3), REG_NOTES(i2), LOG_LINKS(i2), i1 ? REG_NOTES(i1) : nullptr,
              i1 ? LOG_LINKS(i1) : nullptr};

  if (n.i3notes) reset_used_flags(n.i3notes);
  if (n.i2notes) reset_used_flags(n.i2notes);
  if (n.i1notes) reset_used_flags(n.i1notes);
  reset_used_flags(c.newpat);
  if (c.newi2pat) reset_used_flags(c.newi2pat);
  if (other_insn) reset_used_flags(PATTERN(other_insn));
  if (n.i3notes) n.i3notes = copy_rtx_if_shared(n.i3notes);
  if (n.i2notes) n.i2notes = copy_rtx_if_shared(n.i2notes);
  if (n.i1notes) n.i1notes = copy_rtx_if_shared(n.i1notes);
  c.newpat = copy_rtx_if_shared(c.newpat);
  if (c.newi2pat) c.newi2pat = copy_rtx_if_shared(c.newi2pat);
  if (other_insn) reset_used_flags(PATTERN(other_insn));

  INSN_CODE(i3) = c.r.insn_code_number;
  PATTERN(i3) = c.newpat;
  if (other_insn) INSN_CODE(other_insn) = c.other_code_number;

  if (c.i3_into_i2) {
    rtx p2 = PATTERN(i2);
    for (int i = 0; i < XVECLEN(p2, 0); i++) {
      rtx e = XVECEXP(p2, 0, i);
      rtx d = XEXP(e, 0);
      if (GET_CODE(d) != REG || d == c.i2dest || find_reg_note(i2, REG_UNUSED, d)) continue;
      for_rest_of_block(i2, [&](rtx p) {
        if (p != i3 && INSN_P(p))
          for (rtx link = LOG_LINKS(p); link; link = XEXP(link, 1))
            if (XEXP(link, 0) == i2) XEXP(link, 0) = i3;
        return true;
      });
    }
    if (n.i2notes) {
      rtx *tail = &n.i3notes;
      while (*tail) tail = &XEXP(*tail, 1);
      *tail = n.i2notes;
      n.i2notes = nullptr;
    }
  }

  LOG_LINKS(i3) = nullptr;
  REG_NOTES(i3) = nullptr;
  LOG_LINKS(i2) = nullptr;
  REG_NOTES(i2) = nullptr;
  if (c.newi2pat) {
    INSN_CODE(i2) = c.r.i2_code_number;
    PATTERN(i2) = c.newi2pat;
  } else {
    delete_as_note(i2);
  }
  if (i1) {
    LOG_LINKS(i1) = nullptr;
    REG_NOTES(i1) = nullptr;
    delete_as_note(i1);
  }
  return n;
}

// The old notes, the deaths that moved, the notes recognition made and
// the deaths of destinations the sources used go where they now belong;
// then the old links.
void distribute_all_notes(const combination &c, const old_notes &n) {
  rtx i3 = c.i3, i2 = c.i2, i1 = c.i1, newi2pat = c.newi2pat;
  rtx elim_i2 = (newi2pat || c.i2dest_in_i2src || c.i2dest_in_i1src) ? nullptr : c.i2dest;
  rtx elim_i1 = (i1 == nullptr || c.i1dest_in_i1src) ? nullptr : c.i1dest;

  rtx midnotes = nullptr;
  move_deaths(c.newpat, i1 ? INSN_CUID(i1) : INSN_CUID(i2), i3, &midnotes);
  if (newi2pat) move_deaths(newi2pat, INSN_CUID(i1), i2, &midnotes);

  rtx i2_place = newi2pat ? i2 : nullptr;
  if (n.i3notes) distribute_notes(n.i3notes, i3, i3, i2_place, elim_i2, elim_i1);
  if (n.i2notes) distribute_notes(n.i2notes, i2, i3, i2_place, elim_i2, elim_i1);
  if (n.i1notes) distribute_notes(n.i1notes, i1, i3, i2_place, elim_i2, elim_i1);
  if (midnotes) distribute_notes(midnotes, nullptr, i3, i2_place, elim_i2, elim_i1);

  auto count_notes = [](rtx notes) {
    for (rtx note = notes; note; note = XEXP(note, 1))
      if (GET_CODE(XEXP(note, 0)) == REG && reg_n_deaths) count_up(reg_n_deaths[REGNO(XEXP(note, 0))]);
  };
  if (newi2pat && c.r.new_i2_notes) {
    count_notes(c.r.new_i2_notes);
    distribute_notes(c.r.new_i2_notes, i2, i2, nullptr, nullptr, nullptr);
  }
  if (c.r.new_i3_notes) {
    count_notes(c.r.new_i3_notes);
    distribute_notes(c.r.new_i3_notes, i3, i3, nullptr, nullptr, nullptr);
  }

  auto add_death = [&](rtx reg, rtx place2) {
    if (GET_CODE(reg) == REG && reg_n_deaths) count_up(reg_n_deaths[REGNO(reg)]);
    rtx note = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), reg, nullptr);
    if (place2)
      distribute_notes(note, nullptr, place2, nullptr, nullptr, nullptr);
    else
      distribute_notes(note, nullptr, i3, i2_place, nullptr, nullptr);
  };
  if (c.i3dest_killed) add_death(c.i3dest_killed, nullptr);
  if (c.i2dest_in_i2src) add_death(c.i2dest, newi2pat && reg_set_p(c.i2dest, newi2pat) ? i2 : nullptr);
  if (c.i1dest_in_i1src) add_death(c.i1dest, newi2pat && reg_set_p(c.i1dest, newi2pat) ? i2 : nullptr);

  distribute_links(n.i3links);
  distribute_links(n.i2links);
  distribute_links(n.i1links);
}

// Whether REGNO is live where some block starts: a register that no insn
// sets any more is still read there, by code that the entry does not
// reach but a call may (the landing of a nonlocal goto whose calls all
// went), and keeps its references so that reload gives it a home.
bool live_at_some_block_start(int regno) {
  for (int b = 0; b < n_basic_blocks; b++)
    if (REGNO_REG_SET_P(basic_block_live_at_start[b], regno)) return true;
  return false;
}

// What a destination of I2 or I1 now holds, and one set fewer when the
// insn that set it is gone.
void settle_destination(const combination &c, rtx dest, bool kept) {
  if (GET_CODE(dest) != REG) return;
  rtx i2_insn = nullptr;
  for (rtx link = LOG_LINKS(c.i3); link; link = XEXP(link, 1)) {
    rtx set = single_set(XEXP(link, 0));
    if (set && rtx_equal_p(dest, SET_DEST(set))) i2_insn = XEXP(link, 0);
  }
  if (i2_insn)
    record_value_for_reg(dest, i2_insn, SET_SRC(single_set(i2_insn)));
  else
    record_value_for_reg(dest, nullptr, nullptr);
  if (!kept && reg_n_sets) {
    int regno = REGNO(dest);
    if (reg_n_sets[regno] > 0) reg_n_sets[regno]--;
    if (reg_n_sets[regno] == 0 && basic_block_live_at_start && !live_at_some_block_start(regno) && reg_n_refs)
      reg_n_refs[regno] = 0;
  }
}

// The combination made: nothing here can fail.
void commit_combination(combination &c) {
  old_notes n = install_patterns(c);
  distribute_all_notes(c, n);
  if (c.i2dest) settle_destination(c, c.i2dest, c.keep_i2 || c.newi2pat != nullptr || c.i2dest_in_i2src);
  if (c.i1 && c.i1dest) settle_destination(c, c.i1dest, c.keep_i1 || c.i1dest_in_i1src);

  note_stores(c.newpat, set_nonzero_bits_and_sign_copies);
  if (c.newi2pat) note_stores(c.newi2pat, set_nonzero_bits_and_sign_copies);

  max_scratch += c.r.i3_scratches + (c.newi2pat ? c.r.i2_scratches : 0) + c.other_scratches;

  if (GET_CODE(c.newpat) == RETURN || simplejump_p(c.i3)) {
    rtx next = next_nonnote_insn(c.i3);
    if (next == nullptr || GET_CODE(next) != BARRIER) emit_barrier_after(c.i3);
  }
}

rtx failed_combination() {
  undo_all();
  return nullptr;
}

rtx try_combine(rtx i3, rtx i2, rtx i1) {
  combination c{i3, i2, i1};
  if (!start_attempt(c)) return nullptr;
  move_copy_into_i2(c);
  if (!c.i3_into_i2 && !substitute_into_i3(c)) return failed_combination();
  if (!recognize_combination(c)) return failed_combination();
  if (!rerecognize_other_insn(c)) return failed_combination();
  commit_combination(c);

  combine_successes++;
  undobuf.num_undo = 0;
  undobuf.storage_mark = nullptr;
  i3 = c.i3;
  i2 = c.i2;
  if (added_links_insn && INSN_CUID(added_links_insn) < INSN_CUID(i3) &&
      (c.newi2pat == nullptr || INSN_CUID(added_links_insn) < INSN_CUID(i2)))
    return added_links_insn;
  return c.newi2pat ? i2 : i3;
}

}  // namespace

}  // namespace compiler::comb

namespace compiler {

using namespace comb;

// The combine pass over the insns F with NREGS registers: a first scan
// numbers the insns (uid_cuid) and gathers each register's known nonzero
// bits and sign-bit copies; the second tries, for each insn, to merge into
// it the insns its LOG_LINKS name (pairs, then triples, and cc0 setters
// before their users), resuming after the first success at the insn
// try_combine returns. Counts attempts and successes into the per-function
// and total statistics and frees the per-register tables at the end.
void combine_instructions(rtx f, int nregs) {
  check_flow_results("combine_instructions");
  combine_attempts = combine_merges = combine_extras = combine_successes = 0;
  previous_num_undos = 0;
  undobuf.num_undo = 0;
  undobuf.overflowed = 0;
  combine_max_regno = nregs;

  start_known_bits(nregs);
  pass_running = true;
  init_reg_last_arrays();
  init_recog_no_volatile();

  int max_uid = 0;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn))
    if (INSN_UID(insn) > max_uid) max_uid = INSN_UID(insn);
  uid_cuid.assign(static_cast<size_t>(max_uid) + 1, 0);
  max_uid_cuid = max_uid;

  nonzero_bits_mode = mode_for_size(32, MCLASS_INT, 0);
  set_nonzero_sign_valid(0);
  label_tick = 1;
  setup_incoming_promotions();

  int i = 0;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    uid_cuid[INSN_UID(insn)] = ++i;
    subst_low_cuid = i;
    subst_insn = insn;
    if (real_insn_p(insn)) {
      note_stores(PATTERN(insn), set_nonzero_bits_and_sign_copies);
      record_dead_and_set_regs(insn);
    }
    if (GET_CODE(insn) == CODE_LABEL) label_tick++;
  }

  set_nonzero_sign_valid(1);
  this_basic_block = -1;
  label_tick = 1;
  last_call_cuid = 0;
  mem_last_set = 0;
  init_reg_last_arrays();
  setup_incoming_promotions();

  rtx next = nullptr;
  for (rtx insn = f; insn; insn = next ? next : NEXT_INSN(insn)) {
    next = nullptr;
    if (this_basic_block + 1 < n_basic_blocks && basic_block_head != nullptr &&
        basic_block_head[this_basic_block + 1] == insn)
      this_basic_block++;
    if (GET_CODE(insn) == CODE_LABEL) {
      label_tick++;
      continue;
    }
    if (!real_insn_p(insn)) continue;

    // The attempts, in order; the first success resumes the scan there.
    for (rtx links = LOG_LINKS(insn); links && !next; links = XEXP(links, 1))
      next = try_combine(insn, XEXP(links, 0), nullptr);
    for (rtx links = LOG_LINKS(insn); links && !next; links = XEXP(links, 1)) {
      rtx link = XEXP(links, 0);
      if (!INSN_P(link)) continue;
      for (rtx nextlinks = LOG_LINKS(link); nextlinks && !next; nextlinks = XEXP(nextlinks, 1))
        next = try_combine(insn, link, XEXP(nextlinks, 0));
    }
    if (!next && GET_CODE(insn) == JUMP_INSN) {
      rtx prev = prev_nonnote_insn(insn);
      if (prev && GET_CODE(prev) == INSN && sets_cc0_p(PATTERN(prev))) {
        next = try_combine(insn, prev, nullptr);
        for (rtx nextlinks = LOG_LINKS(prev); nextlinks && !next; nextlinks = XEXP(nextlinks, 1))
          next = try_combine(insn, prev, XEXP(nextlinks, 0));
      }
    }
    if (!next && GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SET &&
        reg_mentioned_p(cc0_rtx, SET_SRC(PATTERN(insn)))) {
      rtx prev = prev_nonnote_insn(insn);
      if (prev && GET_CODE(prev) == INSN && sets_cc0_p(PATTERN(prev))) {
        next = try_combine(insn, prev, nullptr);
        for (rtx nextlinks = LOG_LINKS(prev); nextlinks && !next; nextlinks = XEXP(nextlinks, 1))
          next = try_combine(insn, prev, XEXP(nextlinks, 0));
      }
    }
    for (rtx links = LOG_LINKS(insn); links && !next; links = XEXP(links, 1)) {
      rtx link = XEXP(links, 0);
      if (GET_CODE(link) == INSN && GET_CODE(PATTERN(link)) == SET &&
          reg_mentioned_p(cc0_rtx, SET_SRC(PATTERN(link)))) {
        rtx prev = prev_nonnote_insn(link);
        if (prev && GET_CODE(prev) == INSN && sets_cc0_p(PATTERN(prev)))
          next = try_combine(insn, link, prev);
      }
    }
    for (rtx links = LOG_LINKS(insn); links && !next; links = XEXP(links, 1))
      for (rtx nextlinks = XEXP(links, 1); nextlinks && !next; nextlinks = XEXP(nextlinks, 1))
        next = try_combine(insn, XEXP(links, 0), XEXP(nextlinks, 0));

    if (!next) record_dead_and_set_regs(insn);
  }

  total_attempts += combine_attempts;
  total_merges += combine_merges;
  total_extras += combine_extras;
  total_successes += combine_successes;

  set_nonzero_sign_valid(0);
  pass_running = false;
  finish_known_bits();
  release_storage(uid_cuid, reg_last_death, reg_last_set, reg_last_set_value, reg_last_set_table_tick,
                  reg_last_set_label, reg_last_set_invalid, reg_last_set_mode, reg_last_set_nonzero_bits,
                  reg_last_set_sign_bit_copies);
  max_uid_cuid = 0;
  subst_insn = nullptr;
}

void dump_combine_stats(FILE *file) {
  std::fprintf(file,
               ";; Combiner statistics: %d attempts, %d substitutions (%d requiring new space),\n"
               ";; %d successes.\n\n",
               combine_attempts, combine_merges, combine_extras, combine_successes);
}

void dump_combine_total_stats(FILE *file) {
  std::fprintf(file,
               "\n;; Combiner totals: %d attempts, %d substitutions (%d requiring new space),\n"
               ";; %d successes.\n",
               total_attempts, total_merges, total_extras, total_successes);
}

}  // namespace compiler
