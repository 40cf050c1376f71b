// Register equivalences and copy optimisation, run once over the whole
// function before local allocation: memory and constant equivalences of
// pseudos (REG_EQUIV notes for reload), removal of register copies where
// one register can stand for the other, and substitution of a value set
// once and used once into its use.
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/alias.h"
#include "compiler/optimize/combine/combine.h"
#include "compiler/regalloc/alloc.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

namespace {

// The memory reference being validated and whether a store that may change
// it has been seen.
rtx equiv_mem;
int equiv_mem_modified;
// Loop nesting depth at the insn being scanned: the weight of one reference
// moved between registers.
int loop_depth;

bool is_loop_note(rtx x) {
  return GET_CODE(x) == NOTE &&
         (NOTE_LINE_NUMBER(x) == NOTE_INSN_LOOP_BEG || NOTE_LINE_NUMBER(x) == NOTE_INSN_LOOP_END);
}

void validate_equiv_mem_from_store(rtx dest, rtx) {
  if ((GET_CODE(dest) == REG && reg_overlap_mentioned_p(dest, equiv_mem)) ||
      (GET_CODE(dest) == MEM && true_dependence(dest, equiv_mem)))
    equiv_mem_modified = 1;
}

void push_note(rtx insn, rtx note) {
  XEXP(note, 1) = REG_NOTES(insn);
  REG_NOTES(insn) = note;
}

}  // namespace

int validate_equiv_mem(rtx start, rtx reg, rtx memref) {
  equiv_mem = memref;
  equiv_mem_modified = 0;
  if (side_effects_p(memref)) return 0;
  for (rtx insn = start; insn && !equiv_mem_modified; insn = NEXT_INSN(insn)) {
    if (!INSN_P(insn)) continue;
    if (find_regno_note(insn, REG_DEAD, REGNO(reg))) return 1;
    if (GET_CODE(insn) == CALL_INSN && !RTX_UNCHANGING_P(insn) && !RTX_UNCHANGING_P(memref)) return 0;
    note_stores(PATTERN(insn), validate_equiv_mem_from_store);
    for (rtx note = REG_NOTES(insn); note; note = XEXP(note, 1))
      if ((REG_NOTE_KIND(note) == REG_INC || REG_NOTE_KIND(note) == REG_DEAD) && GET_CODE(XEXP(note, 0)) == REG &&
          reg_overlap_mentioned_p(XEXP(note, 0), memref))
        return 0;
  }
  return 0;
}

int memref_referenced_p(rtx memref, rtx x) {
  if (x == nullptr) return 0;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case PC:
    case CC0:
    case HIGH:
    case LO_SUM:
      return 0;
    case MEM:
      if (true_dependence(memref, x)) return 1;
      break;
    case SET:
      if (GET_CODE(SET_DEST(x)) == MEM) {
        if (memref_referenced_p(memref, XEXP(SET_DEST(x), 0))) return 1;
      } else if (memref_referenced_p(memref, SET_DEST(x))) {
        return 1;
      }
      return memref_referenced_p(memref, SET_SRC(x));
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (memref_referenced_p(memref, XEXP(x, i))) return 1;
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        if (memref_referenced_p(memref, XVECEXP(x, i, j))) return 1;
    }
  }
  return 0;
}

int memref_used_between_p(rtx memref, rtx start, rtx end) {
  for (rtx insn = NEXT_INSN(start); insn; insn = NEXT_INSN(insn)) {
    if (INSN_P(insn) && memref_referenced_p(memref, PATTERN(insn))) return 1;
    if (insn == end) break;
  }
  return 0;
}

// INSN copies pseudo SRC, which lives on, into pseudo DEST. When SRC dies
// later in the same stretch (no label, jump or loop note, neither register
// set in between), its uses up to that death are made uses of DEST instead
// so SRC dies at INSN: the REG_DEAD note of SRC moves to INSN, DEST's first
// death moves to SRC's old death, and reg_n_refs, reg_live_length and
// reg_n_calls_crossed follow. A use that cannot be rewritten is put back and
// the notes and counts of SRC stay; a death of DEST in another mode stops it
// before anything changes.
void optimize_reg_copy_1(rtx insn, rtx dest, rtx src) {
  int sregno = REGNO(src), dregno = REGNO(dest);
  if (sregno == dregno || sregno < FIRST_PSEUDO_REGISTER || dregno < FIRST_PSEUDO_REGISTER) return;
  for (rtx p = NEXT_INSN(insn); p; p = NEXT_INSN(p)) {
    if (GET_CODE(p) == CODE_LABEL || GET_CODE(p) == JUMP_INSN || is_loop_note(p)) break;
    if (!INSN_P(p)) continue;
    if (reg_set_p(src, p) || reg_set_p(dest, p) ||
        (GET_CODE(PATTERN(p)) == USE && reg_overlap_mentioned_p(src, XEXP(PATTERN(p), 0))))
      break;
    rtx note = find_regno_note(p, REG_DEAD, sregno);
    if (note == nullptr || GET_MODE(XEXP(note, 0)) != GET_MODE(src)) continue;
    rtx end = next_real_insn(p);
    // A first death of dest recorded in another mode could be neither moved
    // nor left where it is once src's uses read dest: give up before
    // changing anything.
    for (rtx q = next_real_insn(insn); q != end; q = next_real_insn(q)) {
      rtx d = find_regno_note(q, REG_DEAD, dregno);
      if (d == nullptr) continue;
      if (GET_MODE(XEXP(d, 0)) != GET_MODE(dest)) return;
      break;
    }
    int failed = 0, length = 0, d_length = 0, n_calls = 0, d_n_calls = 0;
    rtx dest_death = nullptr;
    for (rtx q = next_real_insn(insn); q != end; q = next_real_insn(q)) {
      if (reg_overlap_mentioned_p(src, PATTERN(q))) {
        if (validate_replace_rtx(src, dest, q)) {
          reg_n_refs[sregno] -= loop_depth;
          reg_n_refs[dregno] += loop_depth;
        } else {
          validate_replace_rtx(dest, src, q);
          failed = 1;
        }
      }
      length++;
      if (dest_death) d_length++;
      if (q != p && GET_CODE(q) == CALL_INSN) {
        n_calls++;
        if (dest_death) d_n_calls++;
      }
      if (dest_death == nullptr) {
        dest_death = find_regno_note(q, REG_DEAD, dregno);
        if (dest_death) remove_note(q, dest_death);
      }
    }
    if (!failed) {
      if (reg_live_length[sregno] >= 0) {
        reg_live_length[sregno] -= length;
        if (reg_live_length[sregno] < 2) reg_live_length[sregno] = 2;
      }
      reg_n_calls_crossed[sregno] -= n_calls;
      if (reg_live_length[dregno] >= 0) reg_live_length[dregno] += d_length;
      reg_n_calls_crossed[dregno] += d_n_calls;
      remove_note(p, note);
      push_note(insn, note);
    }
    if (dest_death) push_note(p, dest_death);
    return;
  }
}

void optimize_reg_copy_2(rtx insn, rtx dest, rtx src) {
  int sregno = REGNO(src), dregno = REGNO(dest);
  for (rtx p = NEXT_INSN(insn); p; p = NEXT_INSN(p)) {
    if (GET_CODE(p) == CODE_LABEL || GET_CODE(p) == JUMP_INSN || is_loop_note(p)) break;
    if (!INSN_P(p)) continue;
    rtx set = single_set(p);
    if (set && SET_SRC(set) == dest && SET_DEST(set) == src && find_regno_note(p, REG_DEAD, dregno)) {
      for (rtx q = insn; q != NEXT_INSN(p); q = NEXT_INSN(q)) {
        if (!INSN_P(q)) continue;
        if (reg_mentioned_p(dest, PATTERN(q))) {
          PATTERN(q) = replace_rtx(PATTERN(q), dest, src);
          reg_n_refs[dregno] -= loop_depth;
          reg_n_refs[sregno] += loop_depth;
        }
        if (GET_CODE(q) == CALL_INSN) {
          reg_n_calls_crossed[dregno]--;
          reg_n_calls_crossed[sregno]++;
        }
      }
      remove_death(dregno, p);
      remove_death(sregno, insn);
      return;
    }
    if (reg_set_p(src, p) || (GET_CODE(p) == CALL_INSN && reg_n_calls_crossed[sregno] == 0)) break;
  }
}

// Before local allocation: finds pseudos equivalent over their life to a
// memory location or constant and marks the setting insn with a REG_EQUIV
// note (a constant REG_EQUAL becomes REG_EQUIV; a once-set local pseudo
// loaded from memory not changed during its life, or a local pseudo later
// stored to memory that holds its value throughout). Such pseudos get double reg_live_length
// so they rank lower for a register. With expensive optimizations, simplifies
// register copies (optimize_reg_copy_1/2). A non-local pseudo used once and
// set once from its equivalent is substituted into its use and its setting
// insn deleted.
void update_equiv_regs() {
  std::vector<rtx> init_insn(max_regno, nullptr);
  std::vector<rtx> replacement(max_regno, nullptr);
  init_alias_analysis();
  loop_depth = 1;

  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == NOTE) {
      if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_BEG) loop_depth++;
      else if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_END) loop_depth--;
      continue;
    }
    if (!INSN_P(insn)) continue;
    rtx set = single_set(insn);
    if (set == nullptr) continue;
    rtx dest = SET_DEST(set), src = SET_SRC(set);

    // A register stored into memory: when the memory holds the register's
    // value over its whole life, the register is equivalent to it.
    if (GET_CODE(dest) == MEM && pseudo_p(src) && REGNO(src) < max_regno) {
      int regno = REGNO(src);
      if (reg_basic_block[regno] >= 0 && init_insn[regno] && validate_equiv_mem(init_insn[regno], src, dest) &&
          !memref_used_between_p(dest, init_insn[regno], insn))
        push_reg_note(init_insn[regno], REG_EQUIV, dest);
    }

    if (flag_expensive_optimizations && GET_CODE(dest) == REG && GET_CODE(src) == REG) {
      if (!find_regno_note(insn, REG_DEAD, REGNO(src)))
        optimize_reg_copy_1(insn, dest, src);
      else if (REGNO(src) >= FIRST_PSEUDO_REGISTER && REGNO(dest) >= FIRST_PSEUDO_REGISTER)
        optimize_reg_copy_2(insn, dest, src);
    }

    if (!pseudo_p(dest) || REGNO(dest) >= max_regno) continue;
    int regno = REGNO(dest);
    if (reg_n_sets[regno] != 1) continue;
    init_insn[regno] = insn;
    rtx note = find_reg_note(insn, REG_EQUAL, nullptr);
    if (note && CONSTANT_P(XEXP(note, 0))) PUT_REG_NOTE_KIND(note, REG_EQUIV);
    note = find_reg_note(insn, REG_EQUIV, nullptr);
    if (note == nullptr && reg_basic_block[regno] >= 0 && GET_CODE(src) == MEM &&
        validate_equiv_mem(insn, dest, src)) {
      push_reg_note(insn, REG_EQUIV, src);
      note = REG_NOTES(insn);
    }
    if (note && reg_live_length[regno] >= 0) {
      reg_live_length[regno] *= 2;
      if (reg_n_refs[regno] == 2 && reg_basic_block[regno] < 0 && rtx_equal_p(XEXP(note, 0), src))
        replacement[regno] = src;
    }
  }

  // A value set once and used once goes straight into its use when the
  // result is recognised; the setting insn is then deleted.
  for (rtx insn = next_active_insn(get_insns()); insn; insn = NEXT_INSN(insn)) {
    if (!INSN_P(insn)) continue;
    for (rtx link = REG_NOTES(insn); link;) {
      rtx next = XEXP(link, 1);
      rtx r = XEXP(link, 0);
      if (REG_NOTE_KIND(link) == REG_DEAD && GET_CODE(r) == REG && REGNO(r) < max_regno &&
          replacement[REGNO(r)] && reg_mentioned_p(r, PATTERN(insn))) {
        int regno = REGNO(r);
        if (validate_replace_rtx(regno_reg_rtx[regno], replacement[regno], insn)) {
          remove_death(regno, insn);
          reg_n_refs[regno] = 0;
          rtx init = init_insn[regno];
          PUT_CODE(init, NOTE);
          NOTE_LINE_NUMBER(init) = NOTE_INSN_DELETED;
          NOTE_SOURCE_FILE(init) = nullptr;
          replacement[regno] = nullptr;
        }
      }
      link = next;
    }
  }
}

}  // namespace compiler
