// Loop-invariant code motion: the sets of registers whose value does not
// change while a loop runs are chosen, weighed and moved in front of the
// loop's begin note; then the loop goes to strength reduction.
#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/loop/loop_internal.h"

namespace compiler::loop {

namespace {

struct movable {
  rtx insn = nullptr;
  rtx set_src = nullptr;
  rtx set_dest = nullptr;
  rtx dependencies = nullptr;
  int consec = 0;
  int regno = 0;
  int lifetime = 0;
  int savings = 0;
  unsigned cond : 1 = 0;
  unsigned force : 1 = 0;
  unsigned global : 1 = 0;
  unsigned done : 1 = 0;
  unsigned partial : 1 = 0;
  unsigned move_insn : 1 = 0;
  unsigned is_equiv : 1 = 0;
  machine_mode savemode = VOIDmode;
  movable *match = nullptr;
  movable *forces = nullptr;
  movable *next = nullptr;
};

// Lifetimes and savings are 16-bit figures; they stop at the largest.
int add_16(int a, int b) { return std::min(a + b, 32767); }

// The luid of an insn, or FALLBACK for one the pass made.
int luid_or(rtx insn, int fallback) { return made_by_loop_p(insn) ? fallback : uid_luid[INSN_UID(insn)]; }

void find_single_use_in_loop(rtx insn, rtx x, rtx *usage) {
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    rtx &u = usage[REGNO(x)];
    u = (u != nullptr && u != insn) ? const0_rtx : insn;
    return;
  }
  if (code == SET) {
    if (GET_CODE(SET_DEST(x)) != REG) find_single_use_in_loop(insn, SET_DEST(x), usage);
    find_single_use_in_loop(insn, SET_SRC(x), usage);
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      find_single_use_in_loop(insn, XEXP(x, i), usage);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--) find_single_use_in_loop(insn, XVECEXP(x, i, j), usage);
    }
  }
}

// The set counts, initial counts and no-optimise marks of the loop being
// scanned, kept from loop to loop. Besides the hard registers only the
// registers the loop sets get nonzero entries; they are listed in counted,
// so that copying and clearing the tables touch just those.
struct loop_reg_counts {
  std::vector<short> set_counts, initial_counts;
  std::vector<char> not_optimize;
  std::vector<int> counted;
};
loop_reg_counts reg_counts;

// last_set: the last insn that set each register since the last label or
// jump.
void count_one_set(rtx x, rtx insn, char *may_not_move, reused_reg_table<rtx> &last_set) {
  rtx dest = SET_DEST(x);
  while (GET_CODE(dest) == SUBREG || GET_CODE(dest) == ZERO_EXTRACT || GET_CODE(dest) == SIGN_EXTRACT ||
         GET_CODE(dest) == STRICT_LOW_PART)
    dest = XEXP(dest, 0);
  if (GET_CODE(dest) != REG) return;
  int regno = REGNO(dest);
  rtx last = last_set.get(regno);
  if (n_times_set[regno] > 0 && !last) may_not_move[regno] = 1;
  if (last && reg_used_between_p(dest, last, insn)) may_not_move[regno] = 1;
  if (n_times_set[regno] == 0) reg_counts.counted.push_back(regno);
  if (n_times_set[regno] < SET_COUNT_LIMIT) n_times_set[regno]++;
  last_set.set(regno, insn);
}

void count_loop_regs_set(rtx from, rtx to, char *may_not_move, rtx *single_usage, int *count_ptr, int nregs) {
  reused_reg_table<rtx> &last_set = last_set_table;
  last_set.take(nregs);
  int count = 0;
  for (rtx insn = from; insn != to; insn = NEXT_INSN(insn)) {
    if (real_insn_p(insn)) {
      count++;
      if (single_usage) {
        find_single_use_in_loop(insn, PATTERN(insn), single_usage);
        if (REG_NOTES(insn)) find_single_use_in_loop(insn, REG_NOTES(insn), single_usage);
      }
      rtx pat = PATTERN(insn);
      if (GET_CODE(pat) == CLOBBER && GET_CODE(XEXP(pat, 0)) == REG) may_not_move[REGNO(XEXP(pat, 0))] = 1;
      if (GET_CODE(pat) == SET || GET_CODE(pat) == CLOBBER) {
        count_one_set(pat, insn, may_not_move, last_set);
      } else if (GET_CODE(pat) == PARALLEL) {
        for (int i = XVECLEN(pat, 0) - 1; i >= 0; i--) {
          rtx x = XVECEXP(pat, 0, i);
          if (GET_CODE(x) == CLOBBER && GET_CODE(XEXP(x, 0)) == REG) may_not_move[REGNO(XEXP(x, 0))] = 1;
          if (GET_CODE(x) == SET || GET_CODE(x) == CLOBBER) count_one_set(x, insn, may_not_move, last_set);
        }
      }
    }
    if (GET_CODE(insn) == CODE_LABEL || GET_CODE(insn) == JUMP_INSN)
      last_set.release();
  }
  last_set.release();
  *count_ptr = count;
}

// The destination of SET is mentioned on the way from the scan start to
// INSN, wrapping from the loop's end to its start.
int loop_reg_used_before_p(rtx set, rtx insn, rtx loop_start, rtx scan_start, rtx loop_end) {
  rtx reg = SET_DEST(set);
  for (rtx p = scan_start; p && p != insn; p = NEXT_INSN(p)) {
    if (real_insn_p(p) && reg_overlap_mentioned_p(reg, PATTERN(p))) return 1;
    if (p == loop_end) p = loop_start;
  }
  return 0;
}

int reg_in_basic_block_p(rtx insn, rtx reg) {
  int regno = REGNO(reg);
  if (regno_first_uid[regno] != INSN_UID(insn)) return 0;
  for (rtx p = insn; p; p = NEXT_INSN(p)) {
    switch (GET_CODE(p)) {
      case INSN: case CALL_INSN:
        if (regno_last_uid[regno] == INSN_UID(p)) return 1;
        break;
      case JUMP_INSN:
        return regno_last_uid[regno] == INSN_UID(p) ? 1 : 0;
      case CODE_LABEL: case BARRIER:
        return 0;
      default:
        break;
    }
  }
  fatal_insn("the last use of a register does not follow its first:", insn);
}

// A code label lies from INSN on, among the insns up to luid END. Insns the
// pass made have no position and do not end the range.
int labels_in_range_p(rtx insn, int end) {
  for (; insn && luid_or(insn, 0) <= end; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == CODE_LABEL) return 1;
  return 0;
}

rtx record_excess_regs(rtx x, rtx equiv, rtx output) {
  rtx_code code = GET_CODE(x);
  switch (code) {
    case CONST_INT: case CONST_DOUBLE: case PC: case CC0: case CONST: case SYMBOL_REF: case LABEL_REF:
      return output;
    case REG:
      if (REGNO(x) >= FIRST_PSEUDO_REGISTER && !reg_mentioned_p(x, equiv))
        output = gen_rtx(EXPR_LIST, VOIDmode, x, output);
      return output;
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      output = record_excess_regs(XEXP(x, i), equiv, output);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--) output = record_excess_regs(XVECEXP(x, i, j), equiv, output);
    }
  }
  return output;
}

rtx libcall_other_reg(rtx insn, rtx equiv) {
  rtx note = find_reg_note(insn, REG_RETVAL, nullptr);
  rtx output = nullptr;
  for (rtx p = XEXP(note, 0); p && p != insn; p = NEXT_INSN(p))
    if (real_insn_p(p)) output = record_excess_regs(PATTERN(p), equiv, output);
  return output;
}

rtx skip_consec_insns(rtx insn, int count) {
  for (; count > 0 && insn; count--) {
    if (GET_CODE(insn) != NOTE)
      if (rtx temp = find_reg_note(insn, REG_LIBCALL, nullptr)) insn = XEXP(temp, 0);
    do insn = NEXT_INSN(insn);
    while (insn && GET_CODE(insn) == NOTE);
  }
  return insn;
}

void ignore_some_movables(movable *movables) {
  for (movable *m = movables; m; m = m->next) {
    rtx note = find_reg_note(m->insn, REG_RETVAL, nullptr);
    if (!note) continue;
    for (rtx insn = XEXP(note, 0); insn && insn != m->insn; insn = NEXT_INSN(insn))
      for (movable *m1 = movables; m1 != m; m1 = m1->next)
        if (m1->insn == insn) m1->done = 1;
  }
}

void force_movables(movable *movables) {
  for (movable *m1 = movables; m1; m1 = m1->next) {
    if (m1->partial || m1->done) continue;
    int regno = m1->regno;
    movable *m = m1->next;
    for (; m; m = m->next)
      if (INSN_UID(m->insn) == regno_last_uid[regno] && !m->done) break;
    if (m && m->consec == 0 && m->set_src == m1->set_dest) m = nullptr;
    if (m) {
      m->forces = m1;
      m1->lifetime = add_16(m1->lifetime, m->lifetime);
      m1->savings = add_16(m1->savings, m1->savings);
    }
  }
}

int regs_match_p(rtx x, rtx y, movable *movables) {
  movable *mx = movables;
  while (mx && mx->regno != static_cast<int>(REGNO(x))) mx = mx->next;
  movable *my = movables;
  while (my && my->regno != static_cast<int>(REGNO(y))) my = my->next;
  return mx && my && ((mx->match == my->match && mx->match) || mx->match == my || mx == my->match);
}

// A register loaded by a move-insn candidate with constant C.
bool reg_loads_constant_p(rtx reg, rtx c, movable *movables) {
  for (movable *m = movables; m; m = m->next)
    if (m->move_insn && m->regno == static_cast<int>(REGNO(reg)) && rtx_equal_p(m->set_src, c)) return true;
  return false;
}

int rtx_equal_for_loop_p(rtx x, rtx y, movable *movables) {
  if (x == y) return 1;
  if (!x || !y) return 0;
  rtx_code code = GET_CODE(x);
  if (GET_CODE(x) == REG && times_set(REGNO(x)) == -2 && CONSTANT_P(y))
    return reg_loads_constant_p(x, y, movables) ? 1 : 0;
  if (GET_CODE(y) == REG && times_set(REGNO(y)) == -2 && CONSTANT_P(x))
    return reg_loads_constant_p(y, x, movables) ? 1 : 0;
  if (code != GET_CODE(y) || GET_MODE(x) != GET_MODE(y)) return 0;
  if (code == REG) return REGNO(x) == REGNO(y) || regs_match_p(x, y, movables);
  if (code == LABEL_REF) return XEXP(x, 0) == XEXP(y, 0);
  if (code == SYMBOL_REF) return XSTR(x, 0) == XSTR(y, 0);
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'w': case 'i':
        if (XINT(x, i) != XINT(y, i)) return 0;
        break;
      case 'E':
        if (XVEC(x, i) == XVEC(y, i)) break;
        if (!XVEC(x, i) || !XVEC(y, i) || XVECLEN(x, i) != XVECLEN(y, i)) return 0;
        for (int j = 0; j < XVECLEN(x, i); j++)
          if (!rtx_equal_for_loop_p(XVECEXP(x, i, j), XVECEXP(y, i, j), movables)) return 0;
        break;
      case 'e':
        if (!rtx_equal_for_loop_p(XEXP(x, i), XEXP(y, i), movables)) return 0;
        break;
      case 's':
        if (XSTR(x, i) != XSTR(y, i) && (!XSTR(x, i) || !XSTR(y, i) || std::strcmp(XSTR(x, i), XSTR(y, i))))
          return 0;
        break;
      case 'u': case '0':
        break;
      default:
        fatal_insn("an operand of unknown kind compared for the loop pass:", x);
    }
  }
  return 1;
}

bool lives_overlap(int regno_a, int regno_b) {
  return !(REGNO_FIRST_LUID(regno_a) > REGNO_LAST_LUID(regno_b) ||
           REGNO_LAST_LUID(regno_a) < REGNO_FIRST_LUID(regno_b));
}

// The mode of the value the insn after a zero-extension candidate stores.
machine_mode partial_store_mode(movable *m) {
  rtx set = single_set(NEXT_INSN(m->insn));
  return set ? GET_MODE(SET_SRC(set)) : VOIDmode;
}

// The register of m1 is replaced by m's, or by the low part of m's when m's
// mode is wider. Such a low part (a subreg of a pseudo) is no valid operand
// everywhere the narrower register was, an index of an address for one;
// the replacement in a narrower mode is made only when every insn of the
// loop that uses m1's register (besides the set that goes away) is still
// recognised with it.
bool replacement_recognised(movable *m, movable *m1, rtx loop_start, rtx end, int nregs) {
  if (GET_MODE(m->set_dest) == GET_MODE(m1->set_dest)) return true;
  rtx lowpart = gen_lowpart_common(GET_MODE(m1->set_dest), m->set_dest);
  if (!lowpart) return false;
  std::vector<rtx> map(static_cast<size_t>(nregs), nullptr);
  map[static_cast<size_t>(m1->regno)] = lowpart;
  for (rtx p = loop_start; p && p != end; p = NEXT_INSN(p)) {
    if (p == m1->insn || !real_insn_p(p) || !reg_mentioned_p(m1->set_dest, PATTERN(p))) continue;
    rtx pattern = PATTERN(p);
    if (GET_CODE(pattern) == USE || GET_CODE(pattern) == CLOBBER) continue;
    int code = INSN_CODE(p);
    PATTERN(p) = replace_regs(copy_rtx(pattern), map.data(), nregs, 0);
    INSN_CODE(p) = -1;
    bool ok = recog_memoized(p) >= 0 || (asm_noperands(PATTERN(p)) >= 0 && check_asm_operands(PATTERN(p)));
    PATTERN(p) = pattern;
    INSN_CODE(p) = code;
    if (!ok) return false;
  }
  return true;
}

// Merges movables that compute the same value into one: a movable used once
// (not partial) absorbs every other such movable of compatible mode whose
// source equals its own or copies one already matched, with the same
// dependencies, provided the loop's insns still recognise with the
// register replaced (m1->match set, lifetimes and savings added). Then
// partial movables (zero-extension clears) of the same mode whose lives do
// not overlap share one register.
void combine_movables(movable *movables, int nregs, rtx loop_start, rtx end) {
  std::vector<char> matched_regs(static_cast<size_t>(nregs));
  // The registers marked in matched_regs, cleared before the next movable.
  std::vector<int> marked;
  for (movable *m = movables; m; m = m->next) {
    if (m->match || n_times_used[m->regno] != 1 || m->partial) continue;
    for (int regno : marked) matched_regs[static_cast<size_t>(regno)] = 0;
    marked.assign(1, m->regno);
    matched_regs[static_cast<size_t>(m->regno)] = 1;
    for (movable *m1 = movables; m1; m1 = m1->next) {
      if (m1 == m || m1->match || n_times_used[m1->regno] != 1 || m1->global || m1->partial) continue;
      machine_mode dm = GET_MODE(m->set_dest), dm1 = GET_MODE(m1->set_dest);
      bool modes_ok = dm == dm1 || (GET_MODE_CLASS(dm) == MCLASS_INT && GET_MODE_CLASS(dm1) == MCLASS_INT &&
                                    GET_MODE_BITSIZE(dm) >= GET_MODE_BITSIZE(dm1));
      bool same_value = (GET_CODE(m1->set_src) == REG && REGNO(m1->set_src) < static_cast<int>(nregs) &&
                         matched_regs[static_cast<size_t>(REGNO(m1->set_src))]) ||
                        rtx_equal_for_loop_p(m->set_src, m1->set_src, movables);
      if (!(matched_regs[static_cast<size_t>(m1->regno)] || (modes_ok && same_value))) continue;
      if (!(m->dependencies == m1->dependencies || rtx_equal_p(m->dependencies, m1->dependencies))) continue;
      if (!replacement_recognised(m, m1, loop_start, end, nregs)) continue;
      m->lifetime = add_16(m->lifetime, m1->lifetime);
      m->savings = add_16(m->savings, m1->savings);
      m1->done = 1;
      m1->match = m;
      matched_regs[static_cast<size_t>(m1->regno)] = 1;
      marked.push_back(m1->regno);
    }
  }

  // Registers cleared for a zero extension share one register when their
  // lives do not overlap.
  for (machine_mode mode = class_narrowest_mode[MCLASS_INT]; mode != VOIDmode; mode = GET_MODE_WIDER_MODE(mode)) {
    movable *m0 = nullptr;
    for (movable *m = movables; m; m = m->next) {
      if (!m->partial || m->global || partial_store_mode(m) != mode) continue;
      if (!m0) {
        m0 = m;
        continue;
      }
      if (GET_MODE(m->set_dest) != GET_MODE(m0->set_dest)) continue;
      bool overlap = false;
      for (movable *m1 = movables; m1 != m && !overlap; m1 = m1->next)
        if ((m1 == m0 || (m1->partial && m1->match == m0)) && lives_overlap(m1->regno, m->regno)) overlap = true;
      if (overlap) continue;
      m0->lifetime = add_16(m0->lifetime, m->lifetime);
      m0->savings = add_16(m0->savings, m->savings);
      m->done = 1;
      m->match = m0;
    }
  }
}

void add_label_notes(rtx x, rtx insns) {
  rtx_code code = GET_CODE(x);
  if (code == LABEL_REF && !LABEL_REF_NONLOCAL_P(x)) {
    rtx next = next_real_insn(XEXP(x, 0));
    if (!next || !(GET_CODE(next) == JUMP_INSN &&
                   (GET_CODE(PATTERN(next)) == ADDR_VEC || GET_CODE(PATTERN(next)) == ADDR_DIFF_VEC)))
      for (rtx insn = insns; insn; insn = NEXT_INSN(insn))
        if (reg_mentioned_p(XEXP(x, 0), insn))
          push_reg_note(insn, REG_LABEL, XEXP(x, 0));
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      add_label_notes(XEXP(x, i), insns);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--) add_label_notes(XVECEXP(x, i, j), insns);
    }
  }
}

// The value a candidate insn moves, from its notes: a REG_EQUIV value, or a
// constant REG_EQUAL value (these are re-emitted as a plain move).
void value_from_notes(rtx p, rtx *src, int *move_insn) {
  if (rtx temp = find_reg_note(p, REG_EQUIV, nullptr)) {
    *src = XEXP(temp, 0);
    *move_insn = 1;
  } else if (rtx eq = find_reg_note(p, REG_EQUAL, nullptr); eq && CONSTANT_P(XEXP(eq, 0))) {
    *src = XEXP(eq, 0);
    *move_insn = 1;
  }
}

// Moves the insns of a candidate that are copied as they are (way c), with
// the library-call sequence it ends. Returns the first insn emitted.
rtx move_copied_group(movable *m, rtx loop_start) {
  rtx first_emitted = nullptr;
  rtx p = m->insn;
  for (int count = m->consec; count >= 0 && p; count--) {
    if (GET_CODE(p) != NOTE)
      if (rtx temp = find_reg_note(p, REG_LIBCALL, nullptr)) p = XEXP(temp, 0);
    rtx first = nullptr;
    if (GET_CODE(p) != NOTE)
      if (rtx temp = find_reg_note(p, REG_RETVAL, nullptr)) {
        rtx fn_address = nullptr, fn_reg = nullptr, fn_address_insn = nullptr;
        rtx next_temp;
        for (rtx t = XEXP(temp, 0); t != p; t = next_temp) {
          next_temp = NEXT_INSN(t);
          if (GET_CODE(t) == NOTE) continue;
          rtx body = PATTERN(t);
          rtx next = NEXT_INSN(t);
          while (next != p && ((GET_CODE(next) == INSN && GET_CODE(PATTERN(next)) == USE) || GET_CODE(next) == NOTE))
            next = NEXT_INSN(next);
          rtx n;
          if (GET_CODE(next) == CALL_INSN && GET_CODE(body) == SET && GET_CODE(SET_DEST(body)) == REG &&
              (n = find_reg_note(t, REG_EQUAL, nullptr))) {
            fn_reg = SET_SRC(body);
            if (GET_CODE(fn_reg) != REG) fn_reg = SET_DEST(body);
            fn_address = XEXP(n, 0);
            fn_address_insn = t;
          }
          if (GET_CODE(t) == CALL_INSN && fn_address && reg_referenced_p(fn_reg, body))
            emit_insn_after(gen_move_insn(fn_reg, fn_address), fn_address_insn);
          rtx i1;
          if (GET_CODE(t) == CALL_INSN) {
            i1 = emit_call_insn_before(body, loop_start);
            if (CALL_INSN_FUNCTION_USAGE(t)) CALL_INSN_FUNCTION_USAGE(i1) = copy_rtx(CALL_INSN_FUNCTION_USAGE(t));
          } else {
            i1 = emit_insn_before(body, loop_start);
          }
          if (!first) first = i1;
          if (t == fn_address_insn) fn_address_insn = i1;
          REG_NOTES(i1) = REG_NOTES(t);
          delete_insn(t);
        }
      }

    rtx i1;
    if (m->savemode != VOIDmode) {
      // The clearing keeps the low part that the candidate's partner stores.
      rtx reg = m->set_dest;
      start_sequence();
      unsigned mask = GET_MODE_BITSIZE(m->savemode) >= 32 ? ~0u : (1u << GET_MODE_BITSIZE(m->savemode)) - 1;
      rtx tem = expand_binop(GET_MODE(reg), and_optab, reg, gen_rtx(CONST_INT, VOIDmode, static_cast<int>(mask)),
                             reg, 1, EXPAND_LIBCALL_WIDEN);
      if (!tem) fatal_insn("cannot mask the register of a moved zero extension:", m->insn);
      if (tem != reg) emit_move_insn(reg, tem);
      rtx sequence = gen_sequence();
      end_sequence();
      i1 = emit_insn_before(sequence, loop_start);
    } else if (GET_CODE(p) == CALL_INSN) {
      i1 = emit_call_insn_before(PATTERN(p), loop_start);
      if (CALL_INSN_FUNCTION_USAGE(p)) CALL_INSN_FUNCTION_USAGE(i1) = copy_rtx(CALL_INSN_FUNCTION_USAGE(p));
    } else {
      i1 = emit_insn_before(PATTERN(p), loop_start);
    }
    // The masking insn computes something else than the clearing did: the
    // clearing's value notes do not go with it.
    if (m->savemode == VOIDmode) REG_NOTES(i1) = REG_NOTES(p);
    if (rtx temp = find_reg_note(i1, REG_EQUAL, nullptr); temp && !invariant_p(XEXP(temp, 0))) remove_note(i1, temp);
    if (!first_emitted) first_emitted = i1;
    loop_dump(" moved to %d", INSN_UID(i1));
    if (rtx temp = find_reg_note(i1, REG_RETVAL, nullptr); temp && first) {
      XEXP(temp, 0) = first;
      if (rtx lib = find_reg_note(first, REG_LIBCALL, nullptr)) XEXP(lib, 0) = i1;
    }
    rtx next = NEXT_INSN(p);
    delete_insn(p);
    p = next;
    while (p && GET_CODE(p) == NOTE) p = NEXT_INSN(p);
  }
  return first_emitted;
}

// Deletes the insns of a candidate rebuilt as a move (way b) and emits the
// move. Returns the first insn emitted.
rtx move_rebuilt(movable *m, rtx loop_start) {
  rtx p = m->insn;
  for (int count = m->consec; count >= 0 && p; count--) {
    if (GET_CODE(p) != NOTE)
      if (rtx temp = find_reg_note(p, REG_LIBCALL, nullptr)) p = XEXP(temp, 0);
    if (GET_CODE(p) != NOTE)
      if (rtx temp = find_reg_note(p, REG_RETVAL, nullptr)) {
        rtx t = XEXP(temp, 0);
        while (t && t != p) t = delete_insn(t);
      }
    p = delete_insn(p);
    while (p && GET_CODE(p) == NOTE) p = NEXT_INSN(p);
  }
  start_sequence();
  emit_move_insn(m->set_dest, m->set_src);
  rtx seq = get_insns();
  end_sequence();
  add_label_notes(m->set_src, seq);
  rtx first = seq;
  if (!seq) return nullptr;
  emit_insns_before(seq, loop_start);
  rtx last = PREV_INSN(loop_start);
  if (!find_reg_note(last, REG_EQUAL, nullptr))
    push_reg_note(last, m->is_equiv ? REG_EQUIV : REG_EQUAL, m->set_src);
  loop_dump(" moved to %d", INSN_UID(last));
  return first;
}

// Moves before LOOP_START every movable still safe (conditions now known
// invariant, the movable it forces already moved) and worth it: THRESHOLD
// times its savings times its lifetime at least the loop's INSN_COUNT
// (doubled for each register moved out of an inner loop before). Matched
// movables are deleted and their registers replaced by the moved one in
// the loop; n_times_set, moved_once, regno_first_uid and regno_last_uid
// follow. Writes the loop dump when one is open.
void move_movables(movable *movables, int threshold, int insn_count, rtx loop_start, rtx end, int nregs) {
  rtx new_start = nullptr;
  reused_reg_table<rtx> &reg_map = moved_reg_map;
  reused_reg_table<char> &already_moved = already_moved_table;
  rtx *map = reg_map.take(nregs);
  already_moved.take(nregs);
  // The count doubles for every register moved out of an inner loop before;
  // kept wide so that it cannot overflow.
  long long count_of_insns = insn_count;
  num_movables = 0;

  for (movable *m = movables; m; m = m->next) {
    if (loop_dump_stream) {
      std::fprintf(loop_dump_stream, "Insn %d: regno %d (life %d), ", INSN_UID(m->insn), m->regno, m->lifetime);
      if (m->consec > 0) std::fprintf(loop_dump_stream, "consec %d, ", m->consec);
      if (m->cond) loop_dump("cond ");
      if (m->force) loop_dump("force ");
      if (m->global) loop_dump("global ");
      if (m->done) loop_dump("done ");
      if (m->move_insn) loop_dump("move-insn ");
      if (m->match) std::fprintf(loop_dump_stream, "matches %d ", INSN_UID(m->match->insn));
      if (m->forces) std::fprintf(loop_dump_stream, "forces %d ", INSN_UID(m->forces->insn));
    }
    num_movables++;

    bool safe = !m->done &&
                (!m->cond || (invariant_p(m->set_src) == 1 &&
                              (!m->dependencies || invariant_p(m->dependencies) == 1) &&
                              (m->consec == 0 || consec_sets_invariant_p(m->set_dest, m->consec + 1, m->insn) == 1))) &&
                (!m->forces || m->forces->done);
    if (!safe) {
      if (!m->match) loop_dump("not safe");
      loop_dump("\n");
      continue;
    }

    int regno = m->regno;
    loop_dump("savings %d ", m->savings);
    if (moved_once[regno]) {
      count_of_insns *= 2;
      if (count_of_insns > (1LL << 40)) count_of_insns = 1LL << 40;
      loop_dump("halved since already moved ");
    }
    bool desirable = already_moved.get(regno) ||
                     static_cast<long long>(threshold) * m->savings * m->lifetime >= count_of_insns ||
                     (m->forces && m->forces->done && n_times_used[m->forces->regno] == 1);
    if (!desirable) {
      loop_dump("not desirable\n");
      continue;
    }

    if (m->partial && m->match) {
      movable *m1 = m;
      while (m1->match) m1 = m1->match;
      rtx r1 = m->set_dest;
      rtx r2 = m1->set_dest;
      rtx i1 = emit_insn_before(gen_move_insn(r1, r2), loop_start);
      REG_NOTES(i1) = REG_NOTES(m->insn);
      regs_may_share = gen_rtx(EXPR_LIST, VOIDmode, r1, gen_rtx(EXPR_LIST, VOIDmode, r2, regs_may_share));
      delete_insn(m->insn);
      loop_dump(" moved to %d", INSN_UID(i1));
    } else if (m->move_insn) {
      rtx first = move_rebuilt(m, loop_start);
      if (!new_start) new_start = first;
      threshold -= 3;
    } else {
      rtx first = move_copied_group(m, loop_start);
      if (!new_start) new_start = first;
      threshold -= 3;
    }

    already_moved.set(regno, 1);
    moved_once[regno] = 1;
    if (!m->partial) n_times_set[regno] = 0;
    m->done = 1;
    if (REGNO_FIRST_LUID(regno) > INSN_LUID(loop_start)) regno_first_uid[regno] = INSN_UID(loop_start);
    if (REGNO_LAST_LUID(regno) < INSN_LUID(end)) regno_last_uid[regno] = INSN_UID(end);

    if (!m->partial)
      for (movable *m1 = movables; m1; m1 = m1->next) {
        if (m1->match != m) continue;
        reg_map.set(m1->regno, GET_MODE(m->set_dest) == GET_MODE(m1->set_dest)
                                   ? m->set_dest
                                   : gen_lowpart_common(GET_MODE(m1->set_dest), m->set_dest));
        m1->done = 1;
        if (rtx temp = find_reg_note(m1->insn, REG_RETVAL, nullptr)) {
          rtx t = XEXP(temp, 0);
          while (t && t != m1->insn) t = delete_insn(t);
        }
        delete_insn(m1->insn);
        already_moved.set(m1->regno, 1);
        n_times_set[m1->regno] = 0;
      }
    loop_dump("\n");
  }

  if (!new_start) new_start = loop_start;
  for (rtx p = new_start; p && p != end; p = NEXT_INSN(p))
    if (real_insn_p(p)) {
      replace_regs(PATTERN(p), map, nregs, 0);
      replace_regs(REG_NOTES(p), map, nregs, 0);
      INSN_CODE(p) = -1;
    }
  reg_map.release();
  already_moved.release();
}

}  // namespace

int libcall_benefit(rtx last) {
  int benefit = 0;
  rtx note = find_reg_note(last, REG_RETVAL, nullptr);
  if (!note) return 0;
  for (rtx insn = XEXP(note, 0); insn && insn != last; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CALL_INSN)
      benefit += 10;
    else if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) != USE && GET_CODE(PATTERN(insn)) != CLOBBER)
      benefit++;
  }
  return benefit;
}

namespace {

// One loop being scanned for invariant sets: its bounds and register
// tables, where the scan starts (the loop's label, or what its entry jump
// goes to), the top to wrap around to, the insns counted, the uses of each
// register when the loop calls, the movable sets found in order, and what
// the scan has passed (a label or jump, a call, a library call's insns,
// nested loops).
struct loop_scan {
  rtx loop_start, end;
  int nregs;
  rtx scan_start = nullptr;
  rtx loop_top = nullptr;
  int threshold = 0;
  int insn_count = 0;
  std::vector<rtx> single_usage{};
  rtx *reg_single_usage = nullptr;
  std::deque<movable> records{};
  movable *movables = nullptr, *last_movable = nullptr;
  int maybe_never = 0, call_passed = 0, in_libcall = 0, loop_depth = 0;
};

// The tables are cleared for the next loop.
void forget_loop_tables() {
  if (n_times_set) {
    for (int regno : reg_counts.counted) {
      n_times_set[regno] = n_times_used[regno] = 0;
      may_not_optimize[regno] = 0;
    }
    for (int i = 0; i < FIRST_PSEUDO_REGISTER && i < n_regs_in_tables; i++) {
      n_times_set[i] = n_times_used[i] = 0;
      may_not_optimize[i] = 0;
    }
    reg_counts.counted.clear();
  }
  n_times_set = n_times_used = nullptr;
  may_not_optimize = nullptr;
  n_regs_in_tables = 0;
}

// The register tables; the first real insn, label or loop note after the
// start; the loop's contents noted; a loop entered by a jump into its
// middle is scanned from the jump's target and wraps to its top.
void find_scan_start(loop_scan &s) {
  size_t n = static_cast<size_t>(s.nregs);
  if (reg_counts.set_counts.size() < n) {
    reg_counts.set_counts.resize(n, 0);
    reg_counts.initial_counts.resize(n, 0);
    reg_counts.not_optimize.resize(n, 0);
  }
  n_times_set = reg_counts.set_counts.data();
  n_times_used = reg_counts.initial_counts.data();
  may_not_optimize = reg_counts.not_optimize.data();
  n_regs_in_tables = s.nregs;

  rtx loop_start = s.loop_start, end = s.end;
  rtx p = NEXT_INSN(loop_start);
  while (p != end && GET_CODE(p) != CODE_LABEL && !real_insn_p(p) &&
         !(GET_CODE(p) == NOTE &&
           (NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_BEG || NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_END)))
    p = NEXT_INSN(p);
  s.scan_start = p;

  prescan_loop(loop_start, end);
  s.threshold = (1 + n_non_fixed_regs) * (loop_has_call ? 1 : 2);

  if (GET_CODE(p) == JUMP_INSN && simplejump_p(p) && JUMP_LABEL(p) && !made_by_loop_p(JUMP_LABEL(p)) &&
      INSN_LUID(JUMP_LABEL(p)) >= INSN_LUID(loop_start) && INSN_LUID(JUMP_LABEL(p)) < INSN_LUID(end)) {
    s.loop_top = next_label(s.scan_start);
    s.scan_start = JUMP_LABEL(p);
  }
}

// How often each register is set in the loop (and its single use when
// the loop calls); the hard registers are never moved.
void count_sets(loop_scan &s) {
  size_t n = static_cast<size_t>(s.nregs);
  if (loop_has_call) s.single_usage.assign(n, nullptr);
  s.reg_single_usage = loop_has_call ? s.single_usage.data() : nullptr;
  count_loop_regs_set(s.loop_top ? s.loop_top : s.loop_start, s.end, may_not_optimize, s.reg_single_usage,
                      &s.insn_count, s.nregs);
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    may_not_optimize[i] = 1;
    n_times_set[i] = 1;
  }
  for (int i = 0; i < FIRST_PSEUDO_REGISTER && i < s.nregs; i++) n_times_used[i] = n_times_set[i];
  for (int regno : reg_counts.counted) n_times_used[regno] = n_times_set[regno];

  if (loop_dump_stream) {
    std::fprintf(loop_dump_stream, "\nLoop from %d to %d: %d real insns.\n", INSN_UID(s.loop_start), INSN_UID(s.end),
                 s.insn_count);
    if (loop_continue) std::fprintf(loop_dump_stream, "Continue at insn %d.\n", INSN_UID(loop_continue));
  }
}

movable *add_movable(loop_scan &s, const movable &value) {
  s.records.push_back(value);
  movable *m = &s.records.back();
  if (s.last_movable)
    s.last_movable->next = m;
  else
    s.movables = m;
  s.last_movable = m;
  return m;
}

// A set of a register the loop may move: an invariant source becomes a
// movable (or is substituted into its single use), a clear of a register
// whose low part is then set becomes a partial movable. P moves past the
// insns of a group of consecutive sets.
void consider_set(loop_scan &s, rtx &p, rtx set) {
  rtx loop_start = s.loop_start, end = s.end, scan_start = s.scan_start;
  rtx *reg_single_usage = s.reg_single_usage;
  int maybe_never = s.maybe_never, call_passed = s.call_passed;
  int regno = REGNO(SET_DEST(set));
  rtx src = SET_SRC(set);
  rtx dependencies = nullptr;
  int move_insn = 0;
  if (rtx temp = find_reg_note(p, REG_EQUIV, nullptr)) {
    src = XEXP(temp, 0);
    move_insn = 1;
  } else if (rtx eq = find_reg_note(p, REG_EQUAL, nullptr)) {
    if (CONSTANT_P(XEXP(eq, 0))) {
      src = XEXP(eq, 0);
      move_insn = 1;
    }
    if (find_reg_note(p, REG_RETVAL, nullptr)) {
      src = XEXP(eq, 0);
      dependencies = libcall_other_reg(p, src);
    }
  }

  if (regno >= max_reg_before_loop) return;
  // A variable may be read where the set has not run: after a jump, before
  // the set in the loop, or in a handler of the function that a call passed
  // before the set may throw to.
  if ((REG_USERVAR_P(SET_DEST(set)) || REG_LOOP_TEST_P(SET_DEST(set))) &&
      (maybe_never || (call_passed && calls_reach_handlers) ||
       loop_reg_used_before_p(set, p, loop_start, scan_start, end)) &&
      !reg_in_basic_block_p(p, SET_DEST(set)))
    return;

  int tem = invariant_p(src);
  int tem1 = 0, tem2 = 0;
  bool ordinary = tem != 0;
  if (ordinary && dependencies) ordinary = (tem2 = invariant_p(dependencies)) != 0;
  if (ordinary && n_times_set[regno] != 1)
    ordinary = (tem1 = consec_sets_invariant_p(SET_DEST(set), n_times_set[regno], p)) != 0;
  if (ordinary && (maybe_never || call_passed) && may_trap_p(src)) ordinary = false;

  if (ordinary) {
    rtx user = reg_single_usage ? reg_single_usage[regno] : nullptr;
    if (user && user != const0_rtx && regno_first_uid[regno] == INSN_UID(p) &&
        regno_last_uid[regno] == INSN_UID(user) && n_times_set[regno] == 1 && !side_effects_p(SET_SRC(set)) &&
        !find_reg_note(p, REG_RETVAL, nullptr) &&
        !(GET_CODE(SET_SRC(set)) == REG && REGNO(SET_SRC(set)) < FIRST_PSEUDO_REGISTER) &&
        !modified_between_p(SET_SRC(set), p, user) && no_labels_between_p(p, user) &&
        validate_replace_rtx(SET_DEST(set), SET_SRC(set), user)) {
      REG_NOTES(user) = replace_rtx(REG_NOTES(user), SET_DEST(set), copy_rtx(SET_SRC(set)));
      PUT_CODE(p, NOTE);
      NOTE_LINE_NUMBER(p) = NOTE_INSN_DELETED;
      NOTE_SOURCE_FILE(p) = nullptr;
      n_times_set[regno] = 0;
      return;
    }

    movable value;
    value.insn = p;
    value.set_src = src;
    value.dependencies = dependencies;
    value.set_dest = SET_DEST(set);
    value.consec = n_times_set[regno] - 1;
    value.move_insn = move_insn ? 1 : 0;
    value.is_equiv = find_reg_note(p, REG_EQUIV, nullptr) != nullptr;
    value.regno = regno;
    value.cond = (tem | tem1 | tem2) > 1;
    value.global = REGNO_LAST_LUID(regno) > INSN_LUID(end) || REGNO_FIRST_LUID(regno) < INSN_LUID(loop_start);
    value.lifetime = REGNO_LAST_LUID(regno) - REGNO_FIRST_LUID(regno);
    value.savings = n_times_used[regno];
    if (find_reg_note(p, REG_RETVAL, nullptr)) value.savings = add_16(value.savings, libcall_benefit(p));
    n_times_set[regno] = static_cast<short>(move_insn ? -2 : -1);
    movable *m = add_movable(s, value);

    if (m->consec > 0) {
      p = next_nonnote_insn(p);
      p = skip_consec_insns(p, m->consec);
      p = prev_nonnote_insn(p);
      int group_move = 0;
      rtx group_src = m->set_src;
      value_from_notes(p, &group_src, &group_move);
      m->set_src = group_src;
      m->move_insn = group_move ? 1 : 0;
      m->is_equiv = find_reg_note(p, REG_EQUIV, nullptr) != nullptr;
    }
    return;
  }

  rtx set1;
  rtx next = NEXT_INSN(p);
  if (SET_SRC(set) == const0_rtx && next && GET_CODE(next) == INSN && (set1 = single_set(next)) &&
      GET_CODE(SET_DEST(set1)) == STRICT_LOW_PART && GET_CODE(XEXP(SET_DEST(set1), 0)) == SUBREG &&
      SUBREG_REG(XEXP(SET_DEST(set1), 0)) == SET_DEST(set) && !reg_mentioned_p(SET_DEST(set), SET_SRC(set1)) &&
      n_times_set[regno] == 2) {
    movable value;
    value.insn = p;
    value.set_dest = SET_DEST(set);
    value.set_src = SET_SRC(set);
    value.partial = 1;
    value.global = made_by_loop_p(p) || REGNO_LAST_LUID(regno) > INSN_LUID(end) ||
                   REGNO_FIRST_LUID(regno) < INSN_LUID(p) || labels_in_range_p(p, REGNO_FIRST_LUID(regno));
    value.savemode = maybe_never && value.global ? GET_MODE(SET_SRC(set1)) : VOIDmode;
    value.regno = regno;
    value.lifetime = REGNO_LAST_LUID(regno) - REGNO_FIRST_LUID(regno);
    value.savings = 1;
    n_times_set[regno] = -1;
    add_movable(s, value);
  }
}

// What the scan passes that is not a movable set: a call, a label or
// jump (after which an insn may never run), the loop notes of the top
// and of nested loops.
void note_control_flow(loop_scan &s, rtx p) {
  int &maybe_never = s.maybe_never, &call_passed = s.call_passed, &loop_depth = s.loop_depth;
  int in_libcall = s.in_libcall;
  rtx loop_top = s.loop_top, end = s.end;
  if (GET_CODE(p) == CALL_INSN && !in_libcall) {
    call_passed = 1;
  } else if ((GET_CODE(p) == CODE_LABEL || GET_CODE(p) == JUMP_INSN) &&
             !(GET_CODE(p) == JUMP_INSN && JUMP_LABEL(p) == loop_top && NEXT_INSN(NEXT_INSN(p)) == end &&
               simplejump_p(p))) {
    maybe_never = 1;
  } else if (GET_CODE(p) == NOTE) {
    if (NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_VTOP && loop_depth == 0)
      maybe_never = call_passed = 0;
    else if (NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_BEG)
      loop_depth++;
    else if (NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_END)
      loop_depth--;
  }
}

// The insns of the loop from the scan start, wrapping to the top.
void scan_for_movables(loop_scan &s) {
  rtx p = s.scan_start;
  while (true) {
    p = NEXT_INSN(p);
    if (p == s.scan_start || !p) break;
    if (p == s.end) {
      if (!s.loop_top) break;
      p = s.loop_top;
      if (p == s.scan_start) break;
    }

    if (real_insn_p(p) && find_reg_note(p, REG_LIBCALL, nullptr))
      s.in_libcall = 1;
    else if (real_insn_p(p) && find_reg_note(p, REG_RETVAL, nullptr))
      s.in_libcall = 0;

    rtx set;
    if (GET_CODE(p) == INSN && (set = single_set(p)) && GET_CODE(SET_DEST(set)) == REG &&
        REGNO(SET_DEST(set)) < static_cast<int>(s.nregs) && !may_not_optimize[REGNO(SET_DEST(set))]) {
      consider_set(s, p, set);
      continue;
    }
    note_control_flow(s, p);
  }
}

}  // namespace

void free_loop_reg_counts() { reg_counts = loop_reg_counts{}; }

void scan_loop(rtx loop_start, rtx end, int nregs) {
  loop_scan s{loop_start, end, nregs};
  find_scan_start(s);
  if (made_by_loop_p(s.scan_start) || GET_CODE(s.scan_start) != CODE_LABEL) {
    if (loop_dump_stream)
      std::fprintf(loop_dump_stream, "\nLoop from %d to %d is phony.\n\n", INSN_UID(loop_start), INSN_UID(end));
    forget_loop_tables();
    return;
  }
  count_sets(s);
  scan_for_movables(s);

  ignore_some_movables(s.movables);
  force_movables(s.movables);
  combine_movables(s.movables, nregs, loop_start, end);
  move_movables(s.movables, s.threshold, s.insn_count, loop_start, end, nregs);

  // Only the registers of movables were given a negative count.
  for (const movable &m : s.records)
    if (n_times_set[m.regno] < 0) n_times_set[m.regno] = n_times_used[m.regno];

  if (flag_strength_reduce) strength_reduce(s.scan_start, end, s.loop_top, s.insn_count, loop_start, end);
  forget_loop_tables();
}

}  // namespace compiler::loop
