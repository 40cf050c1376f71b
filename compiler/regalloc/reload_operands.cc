// Operand analysis of one insn for reload: equivalents of pseudos without a
// hard register are substituted, invalid addresses reloaded, every
// alternative of the constraints scored by the operands it would reload,
// and the reloads of the cheapest alternative recorded.
#include <bit>
#include <climits>
#include <cstring>
#include <utility>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/flow.h"
#include "compiler/core/function_state.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/upcalls.h"
#include "compiler/regalloc/reload.h"
#include "compiler/regalloc/rtx_slots.h"

namespace compiler {

bool pic_refuses(rtx x) {
  if (!flag_pic) return false;
  if (GET_CODE(x) == LABEL_REF) return true;
  if (GET_CODE(x) == SYMBOL_REF && !CONSTANT_POOL_ADDRESS_P(x)) return true;
  if (GET_CODE(x) == CONST && symbolic_reference_mentioned_p(x)) return true;
  return false;
}

namespace {

enum reload_usage { RELOAD_READ, RELOAD_READ_WRITE, RELOAD_WRITE };

// Whether the condition-code rtx appears in x, as reg_mentioned_p finds
// it, without its general register tests. The first expression operand is
// followed in the loop rather than by a call, and a register or an integer
// among the others is passed over without one.
bool mentions_cc0(rtx x) {
  const rtx_slots *slots = rtx_slots_table();
  for (;;) {
    if (x == nullptr) return false;
    if (x == cc0_rtx) return true;
    rtx_code code = GET_CODE(x);
    switch (code) {
      case LABEL_REF:
      case REG:
      case CONST_INT:
      case CONST_DOUBLE:
      case SYMBOL_REF:
      case PC:
      case SCRATCH:
      case CC0:
        return false;
      default:
        break;
    }
    const rtx_slots &s = slots[code];
    for (unsigned v = s.vecs; v; v &= v - 1) {
      int i = std::countr_zero(v);
      if (XVEC(x, i))
        for (int j = 0; j < XVECLEN(x, i); j++)
          if (mentions_cc0(XVECEXP(x, i, j))) return true;
    }
    if (s.exprs == 0) return false;
    int first = std::countr_zero(s.exprs);
    for (unsigned e = s.exprs & (s.exprs - 1); e; e &= e - 1) {
      rtx y = XEXP(x, std::countr_zero(e));
      if (y == nullptr || GET_CODE(y) == REG || GET_CODE(y) == CONST_INT) continue;
      if (mentions_cc0(y)) return true;
    }
    x = XEXP(x, first);
  }
}

// reg_referenced_p (cc0_rtx, body).
bool cc0_referenced_p(rtx body) {
  switch (GET_CODE(body)) {
    case SET: {
      if (mentions_cc0(SET_SRC(body))) return true;
      rtx dest = SET_DEST(body);
      if (GET_CODE(dest) == CC0 || GET_CODE(dest) == PC || GET_CODE(dest) == REG) return false;
      auto words = [](machine_mode m) { return (GET_MODE_SIZE(m) + UNITS_PER_WORD - 1) / UNITS_PER_WORD; };
      if (GET_CODE(dest) == SUBREG && GET_CODE(SUBREG_REG(dest)) == REG &&
          words(GET_MODE(dest)) == words(GET_MODE(SUBREG_REG(dest))))
        return false;
      return mentions_cc0(dest);
    }
    case ASM_OPERANDS:
      for (int i = XVECLEN(body, 3) - 1; i >= 0; i--)
        if (mentions_cc0(XVECEXP(body, 3, i))) return true;
      return false;
    case USE:
    case CALL:
      return mentions_cc0(body);
    case TRAP_IF:
      return mentions_cc0(XEXP(body, 0));
    case PARALLEL:
    case UNSPEC:
    case UNSPEC_VOLATILE:
      for (int i = XVECLEN(body, 0) - 1; i >= 0; i--)
        if (cc0_referenced_p(XVECEXP(body, 0, i))) return true;
      return false;
    default:
      return false;
  }
}

// reg_set_p (cc0_rtx, insn) for an insn that is not a call.
bool cc0_set_p(rtx body) {
  auto stored = [](rtx setter) {
    rtx dest = XEXP(setter, 0);
    while ((GET_CODE(dest) == SUBREG &&
            (GET_CODE(SUBREG_REG(dest)) != REG || REGNO(SUBREG_REG(dest)) >= FIRST_PSEUDO_REGISTER)) ||
           GET_CODE(dest) == ZERO_EXTRACT || GET_CODE(dest) == SIGN_EXTRACT || GET_CODE(dest) == STRICT_LOW_PART)
      dest = XEXP(dest, 0);
    return GET_CODE(dest) != MEM && mentions_cc0(dest);
  };
  if (GET_CODE(body) == SET || GET_CODE(body) == CLOBBER) return stored(body);
  if (GET_CODE(body) == PARALLEL)
    for (int i = XVECLEN(body, 0) - 1; i >= 0; i--) {
      rtx y = XVECEXP(body, 0, i);
      if ((GET_CODE(y) == SET || GET_CODE(y) == CLOBBER) && stored(y)) return true;
    }
  return false;
}

// What scan_constraints finds in a pattern's constraints, worked out once
// per pattern: how each operand is used (the last '=' or '+'), the
// commutative operand and, in the order of the scan, the pairs of operands
// whose match it records. A pattern whose constraints the scan reports as
// an internal error (or with more pairs than the record holds) is not
// regular and is scanned letter by letter.
struct constraint_scan {
  bool known = false;
  bool regular = true;
  signed char commutative = -1;
  reload_usage modified[MAX_RECOG_OPERANDS] = {};
  int n_pairs = 0;
  unsigned char pairs[32][2] = {};
};

// The constraint scan of insn pattern CODE, made on first request and kept
// for the compilation: each operand's kind of use (read, written or both),
// the commutative pair and the operand pairs a digit (or its commutative
// twin) asks to match. A pattern the summary cannot stand for (a
// commutative mark on the last operand, an operand matching itself, more
// than 32 pairs) is marked not regular, to be scanned letter by letter.
const constraint_scan &scan_of_pattern(int code) {
  static constraint_scan scans[NUM_INSN_CODES];
  constraint_scan &cs = scans[code];
  if (cs.known) return cs;
  cs.known = true;
  int noperands = insn_n_operands[code];
  auto pair = [&cs](int a, int b) {
    if (cs.n_pairs == 32) {
      cs.regular = false;
      return;
    }
    cs.pairs[cs.n_pairs][0] = static_cast<unsigned char>(a);
    cs.pairs[cs.n_pairs][1] = static_cast<unsigned char>(b);
    cs.n_pairs++;
  };
  for (int i = 0; i < noperands; i++) {
    cs.modified[i] = RELOAD_READ;
    for (const char *p = insn_operand_constraint[code][i]; *p; p++) {
      const constraint_letter &l = constraint_letter_of(*p);
      if (l.modifier == constraint_modifier::output) {
        cs.modified[i] = RELOAD_WRITE;
      } else if (l.modifier == constraint_modifier::in_out) {
        cs.modified[i] = RELOAD_READ_WRITE;
      } else if (l.modifier == constraint_modifier::commutative) {
        if (i == noperands - 1) cs.regular = false;
        else cs.commutative = static_cast<signed char>(i);
      } else if (l.digit >= 0) {
        int d = l.digit;
        if (d >= noperands) continue;
        if (d == i) cs.regular = false;
        pair(d, i);
        int commutative = cs.commutative;
        if (commutative >= 0) {
          if (d == commutative || d == commutative + 1) pair(d + (d == commutative ? 1 : -1), i);
          if (i == commutative || i == commutative + 1) pair(d, i + (i == commutative ? 1 : -1));
        }
      }
    }
  }
  return cs;
}

// operands_match_p, with two registers, and a register, memory or integer
// against another of these kinds, settled in line.
char operands_match_code(rtx x, rtx y) {
  rtx_code cx = GET_CODE(x);
  rtx_code cy = GET_CODE(y);
  if (cx == REG && cy == REG) return REGNO(x) == REGNO(y);
  auto plain = [](rtx_code c) { return c == REG || c == MEM || c == CONST_INT; };
  if (cx != cy && plain(cx) && plain(cy)) return 0;
  return static_cast<char>(operands_match_p(x, y));
}

// Whether scoring an operand of a pattern can never lower the score of the
// alternative: no '!' (which sets the rejection outright), no '&' (whose
// checks may report an error), every matching digit names an earlier
// operand, and an alternative with a digit has no letter that could let the
// operand win when the match fails (that is where the count of losing
// operands goes down by one). For such a pattern, an alternative whose
// score already stands at the best one found cannot be taken, and the rest
// of its operands need no scoring.
bool scores_only_grow(int code) {
  static signed char known[NUM_INSN_CODES];
  if (known[code] == 0) {
    bool grow = true;
    for (int i = 0; i < insn_n_operands[code] && grow; i++) {
      bool digit = false;
      bool other = false;
      for (const char *p = insn_operand_constraint[code][i];; p++) {
        const constraint_letter &l = constraint_letter_of(*p);
        if (l.role == constraint_role::separator || *p == 0) {
          if (digit && other) grow = false;
          digit = other = false;
          if (*p == 0) break;
        } else if (l.modifier == constraint_modifier::reject || l.modifier == constraint_modifier::earlyclobber) {
          grow = false;
        } else if (l.digit >= 0) {
          digit = true;
          if (l.digit >= i) grow = false;
        } else if (l.role != constraint_role::modifier || l.modifier == constraint_modifier::skip_rest) {
          // A '#' is counted with the letters, which is only cautious.
          other = true;
        }
      }
    }
    known[code] = grow ? 1 : -1;
  }
  return known[code] > 0;
}

bool float_side(int regno) { return reg_class_subset_p(regclass_map[regno], FLOAT_REGS); }

rtx pseudo_equiv_address(int regno) { return reg_equiv_address ? reg_equiv_address[regno] : nullptr; }

}  // namespace

int n_occurrences(int c, const char *s) {
  int n = 0;
  while (*s) n += (*s++ == c);
  return n;
}

// Whether operands X and Y are the same for a matching constraint: hard
// registers compare by number after SUBREG words, an auto-increment of X
// (post) or Y (pre) by the register inside; otherwise codes, modes and
// operands must agree. Returns 0 for no, 1 for a match, 2 for a match that
// holds through a pre-increment in Y.
// A format letter it cannot compare is an internal error.
int operands_match_p(rtx x, rtx y) {
  if (x == y) return 1;
  if ((GET_CODE(x) == REG || (GET_CODE(x) == SUBREG && GET_CODE(SUBREG_REG(x)) == REG)) &&
      (GET_CODE(y) == REG || (GET_CODE(y) == SUBREG && GET_CODE(SUBREG_REG(y)) == REG))) {
    int i, j;
    if (GET_CODE(x) == SUBREG) {
      i = REGNO(SUBREG_REG(x));
      if (i >= FIRST_PSEUDO_REGISTER) goto slow;
      i += SUBREG_WORD(x);
    } else {
      i = REGNO(x);
    }
    if (GET_CODE(y) == SUBREG) {
      j = REGNO(SUBREG_REG(y));
      if (j >= FIRST_PSEUDO_REGISTER) goto slow;
      j += SUBREG_WORD(y);
    } else {
      j = REGNO(y);
    }
    return i == j;
  }
  if (GET_CODE(x) == POST_INC || GET_CODE(x) == POST_DEC) return operands_match_p(XEXP(x, 0), y);
  if (GET_CODE(y) == PRE_INC || GET_CODE(y) == PRE_DEC) return operands_match_p(x, XEXP(y, 0)) ? 2 : 0;

slow:
  rtx_code code = GET_CODE(x);
  if (code != GET_CODE(y)) return 0;
  if (code == LABEL_REF) return XEXP(x, 0) == XEXP(y, 0);
  if (code == SYMBOL_REF) return XSTR(x, 0) == XSTR(y, 0);
  if (GET_MODE(x) != GET_MODE(y)) return 0;
  int success_2 = 0;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    int val;
    switch (fmt[i]) {
      case 'w':
      case 'i':
        if (XINT(x, i) != XINT(y, i)) return 0;
        break;
      case 'e':
        val = operands_match_p(XEXP(x, i), XEXP(y, i));
        if (val == 0) return 0;
        if (val == 2) success_2 = 1;
        break;
      case '0':
        break;
      default:
        reload_internal_error(this_insn);
    }
  }
  return 1 + success_2;
}

// Describes the place X occupies, for earlyclobber checks: a register by its
// hard register range (reg_flag set); a memory reference by its base and the
// byte range of its constant offset (an auto-increment as the range around
// the register, safe when that is the stack pointer); constants and
// scratches as safe. Anything else is an internal error.
decomposition decompose(rtx x) {
  decomposition val{};
  rtx_code code = GET_CODE(x);
  if (code == MEM) {
    rtx addr = XEXP(x, 0);
    rtx_code ac = GET_CODE(addr);
    if (ac == PRE_DEC || ac == PRE_INC || ac == POST_DEC || ac == POST_INC) {
      val.base = XEXP(addr, 0);
      val.start = -GET_MODE_SIZE(GET_MODE(x));
      val.end = GET_MODE_SIZE(GET_MODE(x));
      val.safe = REGNO(val.base) == STACK_POINTER_REGNUM;
      return val;
    }
    bool all_const = false;
    if (ac == CONST) {
      addr = XEXP(addr, 0);
      all_const = true;
    }
    rtx base, offset;
    if (GET_CODE(addr) == PLUS) {
      if (CONSTANT_P(XEXP(addr, 0))) {
        base = XEXP(addr, 1);
        offset = XEXP(addr, 0);
      } else if (CONSTANT_P(XEXP(addr, 1))) {
        base = XEXP(addr, 0);
        offset = XEXP(addr, 1);
      } else {
        base = addr;
        offset = const0_rtx;
      }
    } else {
      base = addr;
      offset = const0_rtx;
    }
    if (GET_CODE(offset) == CONST) offset = XEXP(offset, 0);
    if (GET_CODE(offset) == PLUS) {
      if (GET_CODE(XEXP(offset, 0)) == CONST_INT) {
        base = gen_rtx(PLUS, GET_MODE(base), base, XEXP(offset, 1));
        offset = XEXP(offset, 0);
      } else if (GET_CODE(XEXP(offset, 1)) == CONST_INT) {
        base = gen_rtx(PLUS, GET_MODE(base), base, XEXP(offset, 0));
        offset = XEXP(offset, 1);
      } else {
        base = gen_rtx(PLUS, GET_MODE(base), base, offset);
        offset = const0_rtx;
      }
    } else if (GET_CODE(offset) != CONST_INT) {
      base = gen_rtx(PLUS, GET_MODE(base), base, offset);
      offset = const0_rtx;
    }
    if (all_const && GET_CODE(base) == PLUS) base = gen_rtx(CONST, GET_MODE(base), base);
    if (GET_CODE(offset) != CONST_INT) reload_internal_error(this_insn);
    val.start = INTVAL(offset);
    val.end = val.start + GET_MODE_SIZE(GET_MODE(x));
    val.base = base;
    return val;
  }
  if (code == REG) {
    val.reg_flag = 1;
    val.start = true_regnum(x);
    if (val.start < 0) {
      val.start = REGNO(x);
      val.end = val.start + 1;
    } else if (val.start >= FIRST_PSEUDO_REGISTER) {
      val.end = val.start + 1;
    } else {
      val.end = val.start + hard_regno_nregs(val.start, GET_MODE(x));
    }
    return val;
  }
  if (code == SUBREG) {
    if (GET_CODE(SUBREG_REG(x)) != REG) return decompose(SUBREG_REG(x));
    val.reg_flag = 1;
    val.start = true_regnum(x);
    if (val.start < 0 || val.start >= FIRST_PSEUDO_REGISTER) return decompose(SUBREG_REG(x));
    val.end = val.start + hard_regno_nregs(val.start, GET_MODE(x));
    return val;
  }
  if (CONSTANT_P(x) || code == SCRATCH) {
    val.safe = 1;
    return val;
  }
  reload_internal_error(this_insn);
}

int immune_p(rtx x, rtx y, decomposition ydata) {
  if (ydata.reg_flag) return !refers_to_regno_for_reload_p(ydata.start, ydata.end, x, nullptr);
  if (ydata.safe) return 1;
  if (GET_CODE(y) != MEM) reload_internal_error(this_insn);
  if (GET_CODE(x) != MEM) return 1;
  decomposition xdata = decompose(x);
  if (!rtx_equal_p(xdata.base, ydata.base)) {
    if (CONSTANT_P(xdata.base) && CONSTANT_P(ydata.base)) return 1;
    auto fixed_base = [](rtx b) {
      return b == frame_pointer_rtx || b == hard_frame_pointer_rtx || b == stack_pointer_rtx;
    };
    if ((CONSTANT_P(xdata.base) && fixed_base(ydata.base)) || (CONSTANT_P(ydata.base) && fixed_base(xdata.base)))
      return 1;
    return 0;
  }
  return xdata.start >= ydata.end || ydata.start >= xdata.end;
}

int safe_from_earlyclobber(rtx op, rtx clobber) { return immune_p(op, clobber, decompose(clobber)); }

int alternative_allows_memconst(const char *constraint, int altnum) {
  while (altnum > 0) {
    while (*constraint++ != ',') {
    }
    altnum--;
  }
  for (; *constraint && *constraint != ','; constraint++) {
    const constraint_letter &l = constraint_letter_of(*constraint);
    if (l.modifier == constraint_modifier::skip_rest) break;
    if (l.role == constraint_role::memory && (l.memory == memory_form::any || l.memory == memory_form::offsettable))
      return 1;
  }
  return 0;
}

// Returns operand X of operand OPNUM (reload time TYPE) with its addresses
// reloaded and spilled pseudos replaced: by their constant equivalent (not
// in a destination, IS_SET_DEST), or by their memory slot, whose address is
// reloaded as needed. A SUBREG of such a pseudo becomes the word of the
// constant or of the memory. Changes subexpressions of X in place; a
// constant equivalent of VOIDmode with no such word is an internal error.
rtx find_reloads_toplev(rtx x, int opnum, reload_type type, int ind_levels, int is_set_dest) {
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    int regno = REGNO(x);
    if (regno >= FIRST_PSEUDO_REGISTER) {
      if (reg_equiv_constant && reg_equiv_constant[regno] && !is_set_dest) return reg_equiv_constant[regno];
      if (pseudo_equiv_address(regno)) {
        rtx addr = XEXP(eliminate_regs(reg_equiv_memory_loc[regno], VOIDmode, nullptr), 0);
        if (rtx_varies_p(addr)) addr = copy_rtx(addr);
        x = gen_rtx(MEM, GET_MODE(x), addr);
        set_rtx_flag(x, RTX_U_FLAG, RTX_UNCHANGING_P(regno_reg_rtx[regno]));
        find_reloads_address(GET_MODE(x), nullptr, XEXP(x, 0), &XEXP(x, 0), opnum, type, ind_levels);
      }
    }
    return x;
  }
  if (code == MEM) {
    rtx tem = x;
    find_reloads_address(GET_MODE(x), &tem, XEXP(x, 0), &XEXP(x, 0), opnum, type, ind_levels);
    return tem;
  }
  if (code == SUBREG && GET_CODE(SUBREG_REG(x)) == REG) {
    int regno = REGNO(SUBREG_REG(x));
    if (regno >= FIRST_PSEUDO_REGISTER && reg_renumber[regno] < 0 && reg_equiv_constant &&
        reg_equiv_constant[regno]) {
      rtx c = reg_equiv_constant[regno];
      rtx tem;
      if (subreg_lowpart_p(x) && (tem = gen_lowpart_common(GET_MODE(x), c))) return tem;
      if (GET_MODE_BITSIZE(GET_MODE(x)) == 32 &&
          (tem = operand_subword(c, SUBREG_WORD(x), 0, GET_MODE(SUBREG_REG(x)))))
        return tem;
      // A byte or halfword of a word other than the first (a byte of a
      // union's upper word) is the low part of that word.
      if (GET_MODE_BITSIZE(GET_MODE(x)) < 32 &&
          (tem = operand_subword(c, SUBREG_WORD(x), 0, GET_MODE(SUBREG_REG(x)))) &&
          (tem = gen_lowpart_common(GET_MODE(x), tem)))
        return tem;
      if (GET_MODE(c) == VOIDmode) reload_internal_error(this_insn);
    }
    if (regno >= FIRST_PSEUDO_REGISTER && reg_renumber[regno] < 0 &&
        (pseudo_equiv_address(regno) ||
         (reg_equiv_mem && reg_equiv_mem[regno] &&
          (!strict_memory_address_p(GET_MODE(x), XEXP(reg_equiv_mem[regno], 0)) ||
           !offsettable_memref_p(reg_equiv_mem[regno]))))) {
      rtx addr = XEXP(eliminate_regs(reg_equiv_memory_loc[regno], VOIDmode, nullptr), 0);
      addr = plus_constant_wide(addr, SUBREG_WORD(x) * UNITS_PER_WORD);
      rtx m = gen_rtx(MEM, GET_MODE(x), addr);
      set_rtx_flag(m, RTX_U_FLAG, RTX_UNCHANGING_P(regno_reg_rtx[regno]));
      find_reloads_address(GET_MODE(m), nullptr, XEXP(m, 0), &XEXP(m, 0), opnum, type, ind_levels);
      x = m;
    }
  }
  const char *fmt = GET_RTX_FORMAT(code);
  int len = GET_RTX_LENGTH(code);
  // The general step walks the operand layout of the code x had on entry.
  if (GET_CODE(x) == code) {
    for (int i = len - 1; i >= 0; i--)
      if (fmt[i] == 'e') XEXP(x, i) = find_reloads_toplev(XEXP(x, i), opnum, type, ind_levels, is_set_dest);
  } else {
    const char *fmt2 = GET_RTX_FORMAT(GET_CODE(x));
    for (int i = len - 1; i >= 0; i--)
      if (fmt[i] == 'e' && i < GET_RTX_LENGTH(GET_CODE(x)) && fmt2[i] == 'e')
        XEXP(x, i) = find_reloads_toplev(XEXP(x, i), opnum, type, ind_levels, is_set_dest);
  }
  return x;
}

namespace {

// The state of one find_reloads call: the operands of the insn, the
// alternative being scored and the best one so far. Each step of the
// analysis is a function of the record.
struct reload_job {
  rtx insn;
  int replace;
  int ind_levels;
  int insn_code_number = -1;
  int noperands = 0;
  int n_alternatives = 0;
  const char *constraints[MAX_RECOG_OPERANDS];
  const char *constraints1[MAX_RECOG_OPERANDS];
  machine_mode operand_mode[MAX_RECOG_OPERANDS];
  reload_usage modified[MAX_RECOG_OPERANDS];
  reload_type operand_type[MAX_RECOG_OPERANDS];
  reload_type address_type[MAX_RECOG_OPERANDS];
  char address_reloaded[MAX_RECOG_OPERANDS];
  reg_class preferred_class[MAX_RECOG_OPERANDS];
  char pref_or_nothing[MAX_RECOG_OPERANDS];
  rtx substed_operand[MAX_RECOG_OPERANDS];
  char operands_match[MAX_RECOG_OPERANDS][MAX_RECOG_OPERANDS] = {};
  rtx set = nullptr;

  // The tables of the alternative being scored start cleared (a matching
  // digit may name a later operand); the others are written before they
  // are read.
  reg_class this_alternative[MAX_RECOG_OPERANDS] = {};
  char this_alternative_win[MAX_RECOG_OPERANDS] = {};
  char this_alternative_offmemok[MAX_RECOG_OPERANDS] = {};
  char this_alternative_earlyclobber[MAX_RECOG_OPERANDS] = {};
  int this_alternative_matches[MAX_RECOG_OPERANDS] = {};
  // The score of the alternative being scored.
  int losers = 0;
  int bad = 0;
  int reject = 0;
  int this_earlyclobber = 0;
  int swapped = 0;

  reg_class goal_alternative[MAX_RECOG_OPERANDS];
  char goal_alternative_win[MAX_RECOG_OPERANDS];
  char goal_alternative_offmemok[MAX_RECOG_OPERANDS];
  char goal_alternative_earlyclobber[MAX_RECOG_OPERANDS];
  int goal_alternative_matches[MAX_RECOG_OPERANDS];
  int goal_alternative_matched[MAX_RECOG_OPERANDS];
  int operand_reloadnum[MAX_RECOG_OPERANDS];
  int goal_alternative_number = 0;
  int goal_alternative_swapped = 0;
  int goal_earlyclobber = 0;
  // Above any score: an alternative that can be made to work is taken
  // however much it costs, one marked '!' (rejected by 300) with several
  // operands to reload among them.
  static constexpr int no_alternative = INT_MAX;
  int best = no_alternative;
  bool found_perfect = false;
  int commutative = -1;
  rtx unused_operand_slot[MAX_RECOG_OPERANDS];

  // The scoring of the alternatives asks find_dummy_reload the same
  // question for every alternative that matches the same two operands;
  // the insn does not change while they are scored, so each answer is kept.
  struct dummy_answer {
    rtx in, out;
    rtx *inloc, *outloc;
    machine_mode inmode, outmode;
    reg_class class_;
    bool possible;
  };
  dummy_answer dummy_answers[8];
  int n_dummy_answers = 0;

  // An insn that sets the condition code takes no output reloads and one
  // that reads it no input reloads. Only an operand that loses asks, so
  // each walk is made on the first question; the operands the analysis
  // substitutes before then never hold the condition code, so the answers
  // are those of the insn as it came.
  rtx cc0_body;
  int output_reloads_barred;
  int input_reloads_barred = -1;

  reload_job(rtx insn_, int replace_, int ind_levels_)
      : insn(insn_),
        replace(replace_),
        ind_levels(ind_levels_),
        cc0_body(PATTERN(insn_)),
        output_reloads_barred(GET_CODE(insn_) == JUMP_INSN || GET_CODE(insn_) == CALL_INSN ? 1 : -1) {}

  bool dummy_reload_possible(rtx in, rtx out, rtx *inloc, rtx *outloc, machine_mode inmode, machine_mode outmode,
                             reg_class class_);
  bool no_output_reloads() {
    if (output_reloads_barred < 0) output_reloads_barred = cc0_set_p(cc0_body) ? 1 : 0;
    return output_reloads_barred != 0;
  }
  bool no_input_reloads() {
    if (input_reloads_barred < 0) input_reloads_barred = cc0_referenced_p(cc0_body) ? 1 : 0;
    return input_reloads_barred != 0;
  }
  bool no_real_reload(int opnum) const {
    return operand_reloadnum[opnum] < 0 || reload_optional[operand_reloadnum[opnum]];
  }

  bool read_operands();
  void scan_constraints();
  void prepare_operands();
  void prefer_one_class_for_copy();
  void score_alternatives();
  void score_operand(int i);
  void look_through_subregs(int i, rtx &operand, int &offset, int &force_reload);
  void settle_operand(int i, rtx operand, int win, int force_reload, int badop, int winreg, int offmemok,
                      int constmemok, int earlyclobber);
  void check_earlyclobbers();
  void record_goal(int this_alternative_number, bool perfect);
  bool take_alternative(int this_alternative_number);
  bool exchange_commutative_operands();
  bool some_alternative_fits();
  void install_goal();
  void constants_to_memory();
  void record_earlyclobbers();
  bool push_operand_reloads();
  void replace_duplicates();
  void merge_matching_address_reloads();
  void settle_reload_kinds();
  void merge_equal_address_reloads();
};

bool reload_job::dummy_reload_possible(rtx in, rtx out, rtx *inloc, rtx *outloc, machine_mode inmode,
                                       machine_mode outmode, reg_class class_) {
  for (int k = 0; k < n_dummy_answers; k++) {
    const dummy_answer &a = dummy_answers[k];
    if (a.in == in && a.out == out && a.inloc == inloc && a.outloc == outloc && a.inmode == inmode &&
        a.outmode == outmode && a.class_ == class_)
      return a.possible;
  }
  bool possible = find_dummy_reload(in, out, inloc, outloc, inmode, outmode, class_, -1) != nullptr;
  if (n_dummy_answers < 8) dummy_answers[n_dummy_answers++] = {in, out, inloc, outloc, inmode, outmode, class_, possible};
  return possible;
}

// The operands and constraints of the insn, from its pattern (an asm) or
// from its recognised pattern. False when the insn needs no analysis.
bool reload_job::read_operands() {
  rtx body = PATTERN(insn);
  rtx_code body_code = GET_CODE(body);
  if (body_code == ASM_INPUT || body_code == ADDR_VEC || body_code == ADDR_DIFF_VEC || body_code == USE ||
      body_code == CLOBBER)
    return false;
  if (body_code == SET && GET_CODE(SET_DEST(body)) == REG && REGNO(SET_DEST(body)) < FIRST_PSEUDO_REGISTER &&
      GET_CODE(SET_SRC(body)) == REG && REGNO(SET_SRC(body)) < FIRST_PSEUDO_REGISTER &&
      float_side(REGNO(SET_DEST(body))) == float_side(REGNO(SET_SRC(body))))
    return false;
  if (body_code == SET || body_code == PARALLEL || body_code == ASM_OPERANDS) {
    noperands = asm_noperands(body);
    if (noperands >= 0) {
      this_insn_is_asm = 1;
      if (noperands > MAX_RECOG_OPERANDS) reload_internal_error(insn);
      decode_asm_operands(body, recog_operand, recog_operand_loc, constraints, operand_mode);
      if (noperands > 0) {
        n_alternatives = n_occurrences(',', constraints[0]) + 1;
        for (int i = 1; i < noperands; i++)
          if (n_alternatives != n_occurrences(',', constraints[i]) + 1) {
            error_for_asm(insn, "operand constraints differ in number of alternatives");
            PATTERN(insn) = gen_rtx(USE, VOIDmode, const0_rtx);
            n_reloads = 0;
            return false;
          }
      }
    }
  }
  if (!this_insn_is_asm) {
    insn_code_number = recog_memoized(insn);
    if (insn_code_number < 0) fatal_insn_not_found(insn);
    noperands = insn_n_operands[insn_code_number];
    n_alternatives = insn_n_alternatives[insn_code_number];
    if (n_alternatives == 0) return false;
    for (int i = 0; i < noperands; i++) {
      constraints[i] = insn_operand_constraint[insn_code_number][i];
      operand_mode[i] = insn_operand_mode[insn_code_number][i];
    }
    insn_extract(insn);
    // An operand number that the pattern's shape does not use (the pop
    // calls) is left unset by the extractor: it takes a constant in a slot
    // of its own, and its empty constraint asks nothing of it.
    for (int i = 0; i < noperands; i++)
      if (!recog_operand_loc[i]) {
        unused_operand_slot[i] = const0_rtx;
        recog_operand_loc[i] = &unused_operand_slot[i];
        recog_operand[i] = const0_rtx;
      }
  }
  reload_n_operands = noperands;
  if (noperands == 0) return false;
  std::memcpy(constraints1, constraints, sizeof constraints);
  return true;
}

// Which operands are written, which are commutative and which match.
void reload_job::scan_constraints() {
  if (insn_code_number >= 0) {
    const constraint_scan &cs = scan_of_pattern(insn_code_number);
    if (cs.regular) {
      for (int i = 0; i < noperands; i++) modified[i] = cs.modified[i];
      commutative = cs.commutative;
      for (int k = 0; k < cs.n_pairs; k++) {
        int a = cs.pairs[k][0];
        int b = cs.pairs[k][1];
        operands_match[a][b] = operands_match_code(recog_operand[a], recog_operand[b]);
      }
      return;
    }
  }
  for (int i = 0; i < noperands; i++) {
    modified[i] = RELOAD_READ;
    for (const char *p = constraints[i]; *p; p++) {
      const constraint_letter &l = constraint_letter_of(*p);
      if (l.modifier == constraint_modifier::output) {
        modified[i] = RELOAD_WRITE;
      } else if (l.modifier == constraint_modifier::in_out) {
        modified[i] = RELOAD_READ_WRITE;
      } else if (l.modifier == constraint_modifier::commutative) {
        if (i == noperands - 1) {
          if (this_insn_is_asm)
            warning_for_asm(insn, "`%%' constraint used with last operand");
          else
            reload_internal_error(insn);
        } else {
          commutative = i;
        }
      } else if (l.digit >= 0) {
        int d = l.digit;
        // A digit that names no operand of an asm matches nothing.
        if (d >= noperands) continue;
        operands_match[d][i] = operands_match_code(recog_operand[d], recog_operand[i]);
        if (d == i) {
          if (this_insn_is_asm)
            warning_for_asm(insn, "operand %d has constraint %d", i, d);
          else
            reload_internal_error(insn);
        }
        if (commutative >= 0) {
          if (d == commutative || d == commutative + 1) {
            int other = d + (d == commutative ? 1 : -1);
            operands_match[other][i] = operands_match_code(recog_operand[other], recog_operand[i]);
          }
          if (i == commutative || i == commutative + 1) {
            int other = i + (i == commutative ? 1 : -1);
            operands_match[d][other] = operands_match_code(recog_operand[d], recog_operand[other]);
          }
        }
      }
    }
  }
}

// Equivalents substituted and invalid addresses reloaded, and the class
// each pseudo prefers.
void reload_job::prepare_operands() {
  set = single_set(insn);
  for (int i = 0; i < noperands; i++) {
    rtx_code code = GET_CODE(recog_operand[i]);
    address_reloaded[i] = 0;
    operand_type[i] = modified[i] == RELOAD_READ    ? RELOAD_FOR_INPUT
                      : modified[i] == RELOAD_WRITE ? RELOAD_FOR_OUTPUT
                                                    : RELOAD_OTHER;
    address_type[i] = modified[i] == RELOAD_READ    ? RELOAD_FOR_INPUT_ADDRESS
                      : modified[i] == RELOAD_WRITE ? RELOAD_FOR_OUTPUT_ADDRESS
                                                    : RELOAD_OTHER;
    bool is_set_dest = set && &SET_DEST(set) == recog_operand_loc[i];
    if (*constraints[i] == 0) {
      // A match_operator operand.
    } else if (address_constraint_p(constraints[i])) {
      // A floating constant is no address: forcing it to memory as one
      // would put a floating value in an integer pool entry.
      machine_mode_class kind = GET_MODE_CLASS(GET_MODE(recog_operand[i]));
      if (this_insn_is_asm && CONSTANT_P(recog_operand[i]) && (kind == MCLASS_FLOAT || kind == MCLASS_COMPLEX_FLOAT)) {
        error_for_asm(insn, "`asm' operand requires impossible reload");
        *recog_operand_loc[i] = recog_operand[i] = const0_rtx;
      }
      find_reloads_address(VOIDmode, nullptr, recog_operand[i], recog_operand_loc[i], i, operand_type[i],
                           ind_levels);
      recog_operand[i] = *recog_operand_loc[i];
    } else if (code == MEM) {
      if (find_reloads_address(GET_MODE(recog_operand[i]), recog_operand_loc[i], XEXP(recog_operand[i], 0),
                               &XEXP(recog_operand[i], 0), i, address_type[i], ind_levels))
        address_reloaded[i] = 1;
      recog_operand[i] = *recog_operand_loc[i];
    } else if (code == SUBREG) {
      recog_operand[i] = *recog_operand_loc[i] =
          find_reloads_toplev(recog_operand[i], i, address_type[i], ind_levels, is_set_dest);
    } else if (code == PLUS) {
      recog_operand[i] = *recog_operand_loc[i] =
          find_reloads_toplev(recog_operand[i], i, address_type[i], ind_levels, 0);
    } else if (code == REG) {
      int regno = REGNO(recog_operand[i]);
      if (regno >= FIRST_PSEUDO_REGISTER && reg_equiv_constant && reg_equiv_constant[regno] && !is_set_dest) {
        recog_operand[i] = reg_equiv_constant[regno];
      } else if (regno >= FIRST_PSEUDO_REGISTER && pseudo_equiv_address(regno)) {
        rtx addr = XEXP(eliminate_regs(reg_equiv_memory_loc[regno], VOIDmode, nullptr), 0);
        if (rtx_varies_p(addr)) addr = copy_rtx(addr);
        if (modified[i] != RELOAD_READ)
          PUT_MODE(emit_insn_after(gen_rtx(CLOBBER, VOIDmode, recog_operand[i]), insn), DImode);
        rtx m = gen_rtx(MEM, GET_MODE(recog_operand[i]), addr);
        set_rtx_flag(m, RTX_U_FLAG, RTX_UNCHANGING_P(regno_reg_rtx[regno]));
        *recog_operand_loc[i] = recog_operand[i] = m;
        find_reloads_address(GET_MODE(m), recog_operand_loc[i], XEXP(m, 0), &XEXP(m, 0), i, address_type[i],
                             ind_levels);
        recog_operand[i] = *recog_operand_loc[i];
      }
    }
    substed_operand[i] = recog_operand[i];
    if (GET_CODE(recog_operand[i]) == REG && REGNO(recog_operand[i]) >= FIRST_PSEUDO_REGISTER) {
      int regno = REGNO(recog_operand[i]);
      preferred_class[i] = reg_preferred_class(regno);
      pref_or_nothing[i] = reg_alternate_class(regno) == NO_REGS;
    } else {
      preferred_class[i] = NO_REGS;
      pref_or_nothing[i] = 0;
    }
  }
}

// A copy prefers one class for both ends.
void reload_job::prefer_one_class_for_copy() {
  if (set && noperands >= 2 && recog_operand_loc[0] == &SET_DEST(set) && recog_operand_loc[1] == &SET_SRC(set)) {
    preferred_class[0] = preferred_class[1] = reg_class_subunion[preferred_class[0]][preferred_class[1]];
    pref_or_nothing[0] = pref_or_nothing[1] = static_cast<char>(pref_or_nothing[0] | pref_or_nothing[1]);
  }
}

// Every alternative scored, once more with the commutative operands
// exchanged; the best is kept in the goal tables.
void reload_job::score_alternatives() {
  bool may_cut = insn_code_number >= 0 && scores_only_grow(insn_code_number);
  for (;;) {
    for (int this_alternative_number = 0; this_alternative_number < n_alternatives && !found_perfect;
         this_alternative_number++) {
      losers = 0;
      bad = 0;
      reject = 0;
      this_earlyclobber = 0;
      int i = 0;
      for (; i < noperands; i++) {
        if (may_cut && losers > 0 && losers * 3 + reject >= best) break;
        score_operand(i);
      }
      if (i < noperands) {
        // Out of the running: the other operands move to their next
        // alternative unscored.
        for (; i < noperands; i++) {
          const char *p = constraints[i];
          while (*p && *p != ',') p++;
          constraints[i] = *p == ',' ? p + 1 : p;
        }
        continue;
      }
      // Only an operand marked '&' in this alternative is checked.
      if (this_earlyclobber) check_earlyclobbers();
      if (take_alternative(this_alternative_number)) break;
    }
    if (found_perfect) break;
    if (!exchange_commutative_operands()) break;
  }
}

// How operand i fares under its constraint of this alternative.
void reload_job::score_operand(int i) {
  const char *p = constraints[i];
  int win = 0;
  int badop = 1;
  int winreg = 0;
  int offset = 0;
  int force_reload = 0;
  int offmemok = 0;
  int constmemok = 0;
  int earlyclobber = 0;

  this_alternative[i] = NO_REGS;
  this_alternative_win[i] = 0;
  this_alternative_offmemok[i] = 0;
  this_alternative_earlyclobber[i] = 0;
  this_alternative_matches[i] = -1;

  rtx operand = recog_operand[i];
  look_through_subregs(i, operand, offset, force_reload);

  if (*p == 0 || *p == ',') {
    win = 1;
    badop = 0;
  }

  for (char c; (c = *p) != 0 && c != ','; p++) {
    const constraint_letter &l = constraint_letter_of(c);
    switch (l.role) {
      case constraint_role::modifier:
        switch (l.modifier) {
          case constraint_modifier::reject: reject = 300; break;
          case constraint_modifier::disparage: reject += 3; break;
          case constraint_modifier::skip_rest:
            while (p[1] && p[1] != ',') p++;
            break;
          case constraint_modifier::earlyclobber:
            earlyclobber = 1;
            this_earlyclobber = 1;
            break;
          default: break;
        }
        break;
      case constraint_role::matching: {
        int m = l.digit;
        if (m >= noperands) {
          // Names no operand: this alternative cannot be satisfied.
          bad = 1;
          break;
        }
        this_alternative_matches[i] = m;
        int ci = m, ii = i;
        if (swapped && (m != commutative || i != commutative + 1)) {
          if (m == commutative || m == commutative + 1) ci = 2 * commutative + 1 - m;
          if (i == commutative || i == commutative + 1) ii = 2 * commutative + 1 - i;
        }
        this_alternative[i] = this_alternative[m];
        badop = 0;
        if (operands_match[ci][ii]) {
          win = this_alternative_win[m];
        } else {
          if (this_alternative_win[m]) losers++;
          this_alternative_win[m] = 0;
          if (this_alternative[m] == NO_REGS) bad = 1;
          if (dummy_reload_possible(recog_operand[i], recog_operand[m], recog_operand_loc[i],
                                    recog_operand_loc[m], operand_mode[i], operand_mode[m],
                                    this_alternative[m]))
            losers--;
        }
        if (!win || force_reload)
          for (int j = 0; j < i; j++)
            if (this_alternative_matches[j] == this_alternative_matches[i]) {
              badop = 1;
              break;
            }
        break;
      }
      case constraint_role::memory:
        switch (l.memory) {
          case memory_form::auto_dec:
          case memory_form::auto_inc:
            if (!address_reloaded[i] && auto_address_fits(l.memory, operand)) win = 1;
            break;
          case memory_form::any:
            if (force_reload) break;
            if (GET_CODE(operand) == MEM ||
                (GET_CODE(operand) == REG && REGNO(operand) >= FIRST_PSEUDO_REGISTER &&
                 reg_renumber[REGNO(operand)] < 0))
              win = 1;
            if (CONSTANT_P(operand)) badop = 0;
            constmemok = 1;
            break;
          case memory_form::not_offsettable:
            if (force_reload) break;
            if (GET_CODE(operand) == MEM &&
                !(ind_levels ? offsettable_memref_p(operand) : offsettable_nonstrict_memref_p(operand)) &&
                !(GET_CODE(XEXP(operand, 0)) == REG &&
                  (ind_levels == 0 || pseudo_equiv_address(REGNO(XEXP(operand, 0))))))
              win = 1;
            break;
          case memory_form::offsettable:
            if (force_reload) break;
            if ((GET_CODE(operand) == MEM &&
                 (ind_levels ? offsettable_memref_p(operand) : offsettable_nonstrict_memref_p(operand))) ||
                (GET_CODE(operand) == MEM && address_reloaded[i] &&
                 (GET_CODE(XEXP(operand, 0)) == PRE_INC || GET_CODE(XEXP(operand, 0)) == POST_INC ||
                  GET_CODE(XEXP(operand, 0)) == PRE_DEC || GET_CODE(XEXP(operand, 0)) == POST_DEC)) ||
                offsettable_once_reloaded(this_insn, operand, address_reloaded[i]) ||
                (GET_CODE(operand) == MEM && GET_CODE(XEXP(operand, 0)) == REG &&
                 (ind_levels == 0 || pseudo_equiv_address(REGNO(XEXP(operand, 0))))) ||
                (GET_CODE(operand) == REG && REGNO(operand) >= FIRST_PSEUDO_REGISTER &&
                 reg_renumber[REGNO(operand)] < 0 &&
                 ((reg_equiv_mem && reg_equiv_mem[REGNO(operand)] &&
                   offsettable_memref_p(reg_equiv_mem[REGNO(operand)])) ||
                  pseudo_equiv_address(REGNO(operand)))))
              win = 1;
            if (CONSTANT_P(operand) || GET_CODE(operand) == MEM) badop = 0;
            constmemok = 1;
            offmemok = 1;
            break;
          case memory_form::none: break;
        }
        break;
      case constraint_role::constant:
        if (constant_fits_letter(operand, c)) win = 1;
        break;
      case constraint_role::anything:
        win = 1;
        break;
      case constraint_role::address:
        this_alternative[i] = GENERAL_REGS;
        win = 1;
        break;
      case constraint_role::general:
        if (!force_reload && GET_CODE(operand) != SCRATCH && GET_CODE(operand) != PLUS &&
            !(CONSTANT_P(operand) && pic_refuses(operand)) &&
            (GET_CODE(operand) != REG ||
             (REGNO(operand) >= FIRST_PSEUDO_REGISTER && reg_renumber[REGNO(operand)] < 0)))
          win = 1;
        [[fallthrough]];
      case constraint_role::register_class:
        this_alternative[i] = reg_class_subunion[this_alternative[i]][constraint_class(l)];
        if (GET_MODE(operand) == BLKmode) break;
        winreg = 1;
        if (GET_CODE(operand) == REG &&
            reg_fits_class_p(operand, this_alternative[i], offset, GET_MODE(recog_operand[i])))
          win = 1;
        break;
      case constraint_role::separator: break;
    }
  }
  constraints[i] = *p == ',' ? p + 1 : p;

  settle_operand(i, operand, win, force_reload, badop, winreg, offmemok, constmemok, earlyclobber);
}

// The register or memory under the subregs of operand i, and whether its
// shape forces a reload whatever the constraint says.
void reload_job::look_through_subregs(int i, rtx &operand, int &offset, int &force_reload) {
  while (GET_CODE(operand) == SUBREG) {
    offset += SUBREG_WORD(operand);
    operand = SUBREG_REG(operand);
    if (CONSTANT_P(operand) || GET_CODE(operand) == PLUS) force_reload = 1;
    if ((GET_CODE(operand) == MEM ||
         (GET_CODE(operand) == REG && REGNO(operand) >= FIRST_PSEUDO_REGISTER)) &&
        GET_MODE_BITSIZE(GET_MODE(operand)) < biggest_alignment_bits() &&
        GET_MODE_SIZE(operand_mode[i]) > GET_MODE_SIZE(GET_MODE(operand)))
      force_reload = 1;
    if (GET_CODE(operand) == REG && REGNO(operand) < FIRST_PSEUDO_REGISTER) {
      machine_mode om = GET_MODE(operand);
      if ((GET_MODE_SIZE(operand_mode[i]) <= UNITS_PER_WORD && GET_MODE_SIZE(om) > UNITS_PER_WORD &&
           GET_MODE_SIZE(om) / UNITS_PER_WORD != hard_regno_nregs(REGNO(operand), om)) ||
          !hard_regno_holds_mode_p(REGNO(operand) + offset, operand_mode[i]))
        force_reload = 1;
    }
  }
}

// The operand wins, or loses at the cost it adds.
void reload_job::settle_operand(int i, rtx operand, int win, int force_reload, int badop, int winreg, int offmemok,
                                int constmemok, int earlyclobber) {
  if (winreg && this_alternative[i] != NO_REGS) badop = 0;
  this_alternative_earlyclobber[i] = static_cast<char>(earlyclobber);
  if (win && !force_reload) {
    this_alternative_win[i] = 1;
  } else {
    int const_to_mem = 0;
    this_alternative_offmemok[i] = static_cast<char>(offmemok);
    losers++;
    if (badop) bad = 1;
    if (GET_CODE(operand) == REG && this_alternative[i] == NO_REGS && this_alternative_matches[i] < 0)
      bad = 1;
    if (modified[i] != RELOAD_READ && no_output_reloads()) {
      if (GET_CODE(operand) != SCRATCH && !find_reg_note(insn, REG_UNUSED, operand)) bad = 1;
    } else if (modified[i] != RELOAD_WRITE && no_input_reloads()) {
      bad = 1;
    }
    if (CONSTANT_P(operand) && GET_CODE(operand) != HIGH &&
        preferred_reload_class(operand, this_alternative[i]) == NO_REGS && operand_mode[i] != VOIDmode) {
      const_to_mem = 1;
      if (this_alternative[i] != NO_REGS) losers++;
    }
    if (!(GET_CODE(operand) == REG && REGNO(operand) >= FIRST_PSEUDO_REGISTER) &&
        GET_CODE(operand) != SCRATCH && !(const_to_mem && constmemok))
      reject++;
  }

  // Prefer the pseudo's own class.
  if (!win && this_alternative[i] != NO_REGS && GET_MODE_SIZE(operand_mode[i]) <= UNITS_PER_WORD &&
      reg_class_size[preferred_class[i]] > 1 && !reg_class_subset_p(this_alternative[i], preferred_class[i])) {
    if (reg_class_subset_p(preferred_class[i], this_alternative[i]))
      this_alternative[i] = preferred_class[i];
    else
      reject += 1 + pref_or_nothing[i];
  }
}

// An early-clobbered output loses where another operand overlaps it.
void reload_job::check_earlyclobbers() {
  for (int i = 0; i < noperands; i++) {
    if (!this_alternative_earlyclobber[i] || !this_alternative_win[i]) continue;
    decomposition early_data = decompose(recog_operand[i]);
    if (modified[i] == RELOAD_READ) {
      if (this_insn_is_asm)
        warning_for_asm(insn, "`&' constraint used with input operand");
      else
        reload_internal_error(insn);
      continue;
    }
    if (this_alternative[i] == NO_REGS) {
      this_alternative_earlyclobber[i] = 0;
      if (this_insn_is_asm)
        error_for_asm(insn, "`&' constraint used with no register class");
      else
        reload_internal_error(insn);
    }
    int j = 0;
    for (; j < noperands; j++) {
      if ((GET_CODE(recog_operand[j]) == MEM || modified[j] != RELOAD_WRITE) && j != i && *constraints1[j] != 0 &&
          !(this_alternative_matches[j] == i && rtx_equal_p(recog_operand[i], recog_operand[j])) &&
          !immune_p(recog_operand[j], recog_operand[i], early_data)) {
        if (reg_class_size[this_alternative[i]] == 1 &&
            (GET_CODE(recog_operand[j]) == REG || GET_CODE(recog_operand[j]) == SUBREG)) {
          losers++;
          this_alternative_win[j] = 0;
        } else {
          break;
        }
      }
    }
    if (j != noperands) {
      losers++;
      this_alternative_win[i] = 0;
      for (j = 0; j < noperands; j++)
        if (this_alternative_matches[j] == i && this_alternative_win[j]) {
          this_alternative_win[j] = 0;
          losers++;
        }
    }
  }
}

// The alternative being scored becomes the goal; in a perfect one every
// operand wins.
void reload_job::record_goal(int this_alternative_number, bool perfect) {
  for (int i = 0; i < noperands; i++) {
    goal_alternative[i] = this_alternative[i];
    goal_alternative_win[i] = perfect ? 1 : this_alternative_win[i];
    goal_alternative_offmemok[i] = this_alternative_offmemok[i];
    goal_alternative_matches[i] = this_alternative_matches[i];
    goal_alternative_earlyclobber[i] = this_alternative_earlyclobber[i];
  }
  goal_alternative_number = this_alternative_number;
  goal_alternative_swapped = swapped;
  goal_earlyclobber = this_earlyclobber;
}

// This alternative kept when it is perfect or the best so far; true when
// it is perfect.
bool reload_job::take_alternative(int this_alternative_number) {
  if (losers == 0) {
    if (commutative >= 0) {
      recog_operand[commutative] = substed_operand[commutative];
      recog_operand[commutative + 1] = substed_operand[commutative + 1];
    }
    record_goal(this_alternative_number, true);
    found_perfect = true;
    return true;
  }
  losers = losers * 3 + reject;
  if (losers < best && !bad) {
    record_goal(this_alternative_number, false);
    best = losers;
  }
  return false;
}

// True when the alternatives are to be scored once more with the
// commutative operands exchanged; false once they are back in place.
bool reload_job::exchange_commutative_operands() {
  if (commutative < 0) return false;
  swapped = !swapped;
  if (swapped) {
    recog_operand[commutative] = substed_operand[commutative + 1];
    recog_operand[commutative + 1] = substed_operand[commutative];
    std::swap(preferred_class[commutative], preferred_class[commutative + 1]);
    std::swap(pref_or_nothing[commutative], pref_or_nothing[commutative + 1]);
    std::memcpy(constraints, constraints1, sizeof constraints);
    return true;
  }
  recog_operand[commutative] = substed_operand[commutative];
  recog_operand[commutative + 1] = substed_operand[commutative + 1];
  std::swap(preferred_class[commutative], preferred_class[commutative + 1]);
  std::swap(pref_or_nothing[commutative], pref_or_nothing[commutative + 1]);
  return false;
}

// False (the insn refused) when no alternative could be made to fit.
bool reload_job::some_alternative_fits() {
  if (!found_perfect && best == no_alternative) {
    if (insn_code_number >= 0) fatal_insn("unable to generate reloads for:", insn);
    error_for_asm(insn, "inconsistent operand constraints in an `asm'");
    PATTERN(insn) = gen_rtx(USE, VOIDmode, const0_rtx);
    n_reloads = 0;
    return false;
  }
  return true;
}

// The operands of the chosen alternative put in place.
void reload_job::install_goal() {
  for (int i = 0; i < noperands; i++) goal_alternative_matched[i] = -1;
  for (int i = 0; i < noperands; i++)
    if (!goal_alternative_win[i] && goal_alternative_matches[i] >= 0)
      goal_alternative_matched[goal_alternative_matches[i]] = i;

  if (goal_alternative_swapped) {
    std::swap(substed_operand[commutative], substed_operand[commutative + 1]);
    std::swap(recog_operand[commutative], recog_operand[commutative + 1]);
    for (int i = 0; i < n_reloads; i++) {
      if (reload_opnum[i] == commutative)
        reload_opnum[i] = commutative + 1;
      else if (reload_opnum[i] == commutative + 1)
        reload_opnum[i] = commutative;
    }
  }

  for (int i = 0; i < noperands; i++) {
    // The insn changes: what find_dummy_reload found of it is stale.
    if (*recog_operand_loc[i] != substed_operand[i]) forget_dummy_reload_walks();
    *recog_operand_loc[i] = substed_operand[i];
    operand_reloadnum[i] = -1;
    if (goal_alternative_earlyclobber[i])
      operand_type[i] = find_reg_note(insn, REG_UNUSED, recog_operand[i]) ? RELOAD_FOR_INSN : RELOAD_OTHER;
  }
}

// A constant that needs a register of no class goes to memory.
void reload_job::constants_to_memory() {
  for (int i = 0; i < noperands; i++)
    if (!goal_alternative_win[i] && CONSTANT_P(recog_operand[i]) && GET_CODE(recog_operand[i]) != HIGH &&
        preferred_reload_class(recog_operand[i], goal_alternative[i]) == NO_REGS &&
        operand_mode[i] != VOIDmode) {
      reload_outside_effects++;
      forget_dummy_reload_walks();
      *recog_operand_loc[i] = recog_operand[i] = find_reloads_toplev(
          force_const_mem(operand_mode[i], recog_operand[i]), i, address_type[i], ind_levels, 0);
      if (alternative_allows_memconst(constraints1[i], goal_alternative_number)) goal_alternative_win[i] = 1;
    }
}

// The early-clobbered operands of the chosen alternative noted.
void reload_job::record_earlyclobbers() {
  if (goal_earlyclobber)
    for (int i = 0; i < noperands; i++)
      if (goal_alternative_earlyclobber[i]) reload_earlyclobbers[n_earlyclobbers++] = recog_operand[i];
}

// Whether *LOC within X is the memory of a bit-field extraction that reaches
// past that memory's mode: the extraction reads the bytes after it, so a
// register that holds the memory's value cannot stand in for it.
bool extract_reaches_past_memory(rtx x, rtx *loc) {
  if (x == nullptr) return false;
  rtx_code code = GET_CODE(x);
  if ((code == ZERO_EXTRACT || code == SIGN_EXTRACT) && &XEXP(x, 0) == loc && GET_CODE(*loc) == MEM) {
    rtx len = XEXP(x, 1), pos = XEXP(x, 2);
    return GET_CODE(len) != CONST_INT || GET_CODE(pos) != CONST_INT ||
           INTVAL(len) + INTVAL(pos) > GET_MODE_BITSIZE(GET_MODE(*loc));
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && extract_reaches_past_memory(XEXP(x, i), loc)) return true;
    if (fmt[i] == 'E')
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        if (extract_reaches_past_memory(XVECEXP(x, i, j), loc)) return true;
  }
  return false;
}

// The reloads of the operands that lose (and the optional ones when
// optimizing). False when an asm was refused.
bool reload_job::push_operand_reloads() {
  for (int i = 0; i < noperands; i++) {
    if (!goal_alternative_win[i]) {
      int j = goal_alternative_matched[i];
      if (goal_alternative_matches[i] >= 0) {
        // Handled with the operand it matches.
      } else if (j == -1 && goal_alternative_offmemok[i] && GET_CODE(recog_operand[i]) == MEM) {
        operand_reloadnum[i] =
            push_reload(XEXP(recog_operand[i], 0), nullptr, &XEXP(recog_operand[i], 0), nullptr, GENERAL_REGS,
                        GET_MODE(XEXP(recog_operand[i], 0)), VOIDmode, 0, 0, i, RELOAD_FOR_INPUT);
        reload_inc[operand_reloadnum[i]] = GET_MODE_SIZE(GET_MODE(recog_operand[i]));
        if (modified[i] == RELOAD_WRITE)
          for (int k = 0; k < n_reloads; k++)
            if (reload_opnum[k] == i && reload_when_needed[k] == RELOAD_FOR_OUTPUT_ADDRESS)
              reload_when_needed[k] = RELOAD_FOR_INPUT_ADDRESS;
      } else if (j == -1) {
        operand_reloadnum[i] = push_reload(
            modified[i] != RELOAD_WRITE ? recog_operand[i] : nullptr,
            modified[i] != RELOAD_READ ? recog_operand[i] : nullptr,
            modified[i] != RELOAD_WRITE ? recog_operand_loc[i] : nullptr,
            modified[i] != RELOAD_READ ? recog_operand_loc[i] : nullptr, goal_alternative[i],
            modified[i] == RELOAD_WRITE ? VOIDmode : operand_mode[i],
            modified[i] == RELOAD_READ ? VOIDmode : operand_mode[i],
            insn_code_number < 0 ? 0 : insn_operand_strict_low[insn_code_number][i], 0, i, operand_type[i]);
      } else if (modified[i] == RELOAD_READ && modified[j] == RELOAD_WRITE) {
        operand_reloadnum[i] = push_reload(recog_operand[i], recog_operand[j], recog_operand_loc[i],
                                           recog_operand_loc[j], goal_alternative[i], operand_mode[i],
                                           operand_mode[j], 0, 0, i, RELOAD_OTHER);
        operand_reloadnum[j] = output_reloadnum;
      } else if (modified[i] == RELOAD_WRITE && modified[j] == RELOAD_READ) {
        operand_reloadnum[j] = push_reload(recog_operand[j], recog_operand[i], recog_operand_loc[j],
                                           recog_operand_loc[i], goal_alternative[i], operand_mode[j],
                                           operand_mode[i], 0, 0, i, RELOAD_OTHER);
        operand_reloadnum[i] = output_reloadnum;
      } else if (insn_code_number >= 0) {
        reload_internal_error(insn);
      } else {
        error_for_asm(insn, "inconsistent operand constraints in an `asm'");
        PATTERN(insn) = gen_rtx(USE, VOIDmode, const0_rtx);
        n_reloads = 0;
        return false;
      }
    } else if (goal_alternative_matched[i] < 0 && goal_alternative_matches[i] < 0 && optimize) {
      rtx operand = recog_operand[i];
      while (GET_CODE(operand) == SUBREG) operand = SUBREG_REG(operand);
      if ((GET_CODE(operand) == MEM || (GET_CODE(operand) == REG && REGNO(operand) >= FIRST_PSEUDO_REGISTER)) &&
          goal_alternative[i] != NO_REGS && !no_input_reloads() &&
          (modified[i] == RELOAD_READ || (modified[i] == RELOAD_READ_WRITE && !no_output_reloads())) &&
          !extract_reaches_past_memory(PATTERN(insn), recog_operand_loc[i]))
        operand_reloadnum[i] = push_reload(
            modified[i] != RELOAD_WRITE ? recog_operand[i] : nullptr,
            modified[i] != RELOAD_READ ? recog_operand[i] : nullptr,
            modified[i] != RELOAD_WRITE ? recog_operand_loc[i] : nullptr,
            modified[i] != RELOAD_READ ? recog_operand_loc[i] : nullptr, goal_alternative[i],
            modified[i] == RELOAD_WRITE ? VOIDmode : operand_mode[i],
            modified[i] == RELOAD_READ ? VOIDmode : operand_mode[i],
            insn_code_number < 0 ? 0 : insn_operand_strict_low[insn_code_number][i], 1, i, operand_type[i]);
    } else if (goal_alternative_matches[i] >= 0 && goal_alternative_win[goal_alternative_matches[i]] &&
               modified[i] == RELOAD_READ && modified[goal_alternative_matches[i]] == RELOAD_WRITE &&
               optimize && !no_input_reloads() && !no_output_reloads()) {
      int j = goal_alternative_matches[i];
      rtx operand = recog_operand[i];
      while (GET_CODE(operand) == SUBREG) operand = SUBREG_REG(operand);
      // The value is read through the read operand and stored through the
      // written one, each with the address reloads of its own kind: when a
      // merge makes the reload real, the registers of the input's address
      // may be gone by the time of the store.
      if ((GET_CODE(operand) == MEM || (GET_CODE(operand) == REG && REGNO(operand) >= FIRST_PSEUDO_REGISTER)) &&
          goal_alternative[j] != NO_REGS)
        operand_reloadnum[i] = operand_reloadnum[j] =
            push_reload(recog_operand[i], recog_operand[j], recog_operand_loc[i], recog_operand_loc[j],
                        goal_alternative[j], operand_mode[i], operand_mode[j], 0, 1, j, RELOAD_OTHER);
    }
  }
  return true;
}

// The duplicates of the operands take their replacements.
void reload_job::replace_duplicates() {
  if (insn_code_number >= 0 && replace)
    for (int i = insn_n_dups[insn_code_number] - 1; i >= 0; i--) {
      int opno = recog_dup_num[i];
      *recog_dup_loc[i] = *recog_operand_loc[opno];
      if (operand_reloadnum[opno] >= 0)
        push_replacement(recog_dup_loc[i], operand_reloadnum[opno], insn_operand_mode[insn_code_number][opno]);
    }
}

// Address reloads of matching operands.
void reload_job::merge_matching_address_reloads() {
  for (int i = 0; i < n_reloads; i++)
    for (int j = i + 1; j < n_reloads; j++)
      if ((reload_when_needed[i] == RELOAD_FOR_INPUT_ADDRESS || reload_when_needed[i] == RELOAD_FOR_OUTPUT_ADDRESS) &&
          (reload_when_needed[j] == RELOAD_FOR_INPUT_ADDRESS || reload_when_needed[j] == RELOAD_FOR_OUTPUT_ADDRESS) &&
          rtx_equal_p(reload_in[i], reload_in[j]) && no_real_reload(reload_opnum[i]) &&
          no_real_reload(reload_opnum[j]) &&
          (goal_alternative_matches[reload_opnum[i]] == reload_opnum[j] ||
           goal_alternative_matches[reload_opnum[j]] == reload_opnum[i])) {
        transfer_replacements(i, j);
        reload_when_needed[i] = RELOAD_FOR_OPERAND_ADDRESS;
        reload_in[j] = nullptr;
      }
}

// The kinds of the address reloads settled.
void reload_job::settle_reload_kinds() {
  for (int i = 0; i < n_reloads; i++) {
    if ((reload_when_needed[i] == RELOAD_FOR_INPUT_ADDRESS || reload_when_needed[i] == RELOAD_FOR_OUTPUT_ADDRESS) &&
        no_real_reload(reload_opnum[i]))
      reload_when_needed[i] = RELOAD_FOR_OPERAND_ADDRESS;
    if (reload_when_needed[i] == RELOAD_FOR_INPUT_ADDRESS && operand_reloadnum[reload_opnum[i]] >= 0 &&
        reload_when_needed[operand_reloadnum[reload_opnum[i]]] == RELOAD_OTHER)
      reload_when_needed[i] = RELOAD_FOR_OTHER_ADDRESS;
    if (goal_alternative_matches[reload_opnum[i]] >= 0) reload_opnum[i] = goal_alternative_matches[reload_opnum[i]];
  }
}

// Last merge of equal address reloads.
void reload_job::merge_equal_address_reloads() {
  auto value_match = [](rtx x, rtx y) {
    if (x == y) return true;
    if (!x) return false;
    if (GET_CODE(x) == REG) return GET_CODE(y) == REG && REGNO(x) == REGNO(y);
    return rtx_equal_p(x, y) && !side_effects_p(x);
  };
  for (int i = 0; i < n_reloads; i++)
    if (reload_in[i] && !reload_out[i] &&
        (reload_when_needed[i] == RELOAD_FOR_OPERAND_ADDRESS || reload_when_needed[i] == RELOAD_FOR_OTHER_ADDRESS))
      for (int j = 0; j < n_reloads; j++)
        if (i != j && reload_in[j] && !reload_out[j] && reload_when_needed[j] == reload_when_needed[i] &&
            value_match(reload_in[i], reload_in[j]) && reload_reg_class[i] == reload_reg_class[j] &&
            !reload_nocombine[i] && !reload_nocombine[j] && reload_reg_rtx[i] == reload_reg_rtx[j]) {
          if (reload_opnum[j] < reload_opnum[i]) reload_opnum[i] = reload_opnum[j];
          transfer_replacements(i, j);
          reload_in[j] = nullptr;
        }
}

}  // namespace

void find_reloads(rtx insn, int replace, int ind_levels, int live_known, short *reload_reg_p) {
  reload_job r(insn, replace, ind_levels);
  this_insn = insn;
  this_insn_is_asm = 0;
  n_reloads = 0;
  n_replacements = 0;
  n_earlyclobbers = 0;
  replace_reloads = replace;
  hard_regs_live_known = live_known;
  static_reload_reg_p = reload_reg_p;
  clear_secondary_memlocs_elim();

  if (!r.read_operands()) return;
  r.scan_constraints();
  r.prepare_operands();
  r.prefer_one_class_for_copy();
  keep_dummy_reload_walks();
  r.score_alternatives();
  if (!r.some_alternative_fits()) {
    forget_dummy_reload_walks();
    return;
  }
  r.install_goal();
  r.constants_to_memory();
  r.record_earlyclobbers();
  // The search for other uses of a register reads the early clobbers.
  if (n_earlyclobbers) forget_dummy_reload_walks();
  bool pushed = r.push_operand_reloads();
  forget_dummy_reload_walks();
  if (!pushed) return;
  r.replace_duplicates();
  if (!r.goal_earlyclobber) combine_reloads();
  r.merge_matching_address_reloads();
  r.settle_reload_kinds();
  r.merge_equal_address_reloads();
}

}  // namespace compiler
