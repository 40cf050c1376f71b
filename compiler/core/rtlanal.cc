// Questions the RTL passes ask about expressions and insns: whether a value
// varies or traps, whether a register is mentioned, used, set or killed,
// the single set of an insn, the stores of a pattern, register notes,
// volatility and side effects; and two in-place rewriting walks.
#include <cstdlib>
#include <cstring>

#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"

namespace compiler {

// Most answers come from recursive walks: a predicate settles the codes it knows in a switch and
// hands the rest to a walk driven by the format string, which stops at the first hit. Register
// overlap comes down to comparing half-open ranges of register numbers in refers_to_regno_p.
// Questions about stores go through note_stores, whose callbacks take no context and report
// through file-level variables; the query resets these before the walk, so it must not be
// re-entered from a callback. The "between" queries look strictly between two insns, and the
// second must follow the first in the chain.
int rtx_equal_function_value_matters;

namespace {

// The registers a reg occupies: [first, end).
int reg_span_end(int regno, machine_mode mode) {
  // A pseudo takes one number whatever its mode, and so does a register of the stack group. The
  // rest round their size up to words: with 4-byte words an 8-byte value in register 0 gives (8 +
  // 3) / 4 = 2, hence the span [0, 2).
  if (regno >= FIRST_PSEUDO_REGISTER || (regno >= FIRST_STACK_REG && regno <= LAST_STACK_REG))
    return regno + 1;
  return regno + (GET_MODE_SIZE(mode) + UNITS_PER_WORD - 1) / UNITS_PER_WORD;
}

bool reg_span_contains(rtx reg, int n) {
  return n >= REGNO(reg) && n < reg_span_end(REGNO(reg), GET_MODE(reg));
}

// The e-only walk, from the last slot to the first.
template <typename Pred>
int walk_e(rtx x, Pred pred) {
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  // Null operands are passed over, so the predicates need no null test of their own. Vector slots
  // are not visited; a predicate that must see inside a PARALLEL needs walk_all.
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--)
    if (fmt[i] == 'e' && XEXP(x, i) && pred(XEXP(x, i))) return 1;
  return 0;
}

// The walk over e slots and the elements of E slots, from the last slot to
// the first.
template <typename Pred>
int walk_all(rtx x, Pred pred) {
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i) && pred(XEXP(x, i))) return 1;
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      // Slots run backwards but vector elements run forwards, and elements are handed to pred
      // without a null test.
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (pred(XVECEXP(x, i, j))) return 1;
    }
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Value stability.

int rtx_unstable_p(rtx x) {
  switch (GET_CODE(x)) {
    // The flag alone decides for memory; the address is not looked at.
    case MEM: return !RTX_UNCHANGING_P(x);
    case QUEUED: return 1;
    case CONST_INT: case CONST: case LABEL_REF: case SYMBOL_REF: return 0;
    case REG:
      return !(REGNO(x) == FRAME_POINTER_REGNUM || REGNO(x) == ARG_POINTER_REGNUM ||
               RTX_UNCHANGING_P(x));
    default: return walk_e(x, rtx_unstable_p);
  }
}

int rtx_varies_p(rtx x) {
  switch (GET_CODE(x)) {
    case MEM: case QUEUED: return 1;
    case CONST_INT: case CONST_DOUBLE: case CONST: case LABEL_REF: case SYMBOL_REF: return 0;
    case REG:
      // This compares pointers, not numbers as rtx_unstable_p does: just the shared rtx of each of
      // these registers counts as fixed. Another REG with the same number, for instance in a
      // different mode, counts as varying.
      return !(x == frame_pointer_rtx || x == hard_frame_pointer_rtx || x == arg_pointer_rtx);
    // The second operand alone decides; the high part is ignored.
    case LO_SUM: return rtx_varies_p(XEXP(x, 1));
    default: return walk_e(x, rtx_varies_p);
  }
}

int rtx_addr_can_trap_p(rtx x) {
  switch (GET_CODE(x)) {
    // A literal number used as an address is presumed able to trap, as is an address loaded from
    // memory.
    case MEM: case QUEUED: case CONST_INT: case CONST_DOUBLE: return 1;
    case CONST: return rtx_addr_can_trap_p(XEXP(x, 0));
    case LABEL_REF: case SYMBOL_REF: return 0;
    case REG:
      // The stack pointer is accepted here although rtx_varies_p calls it varying: the question is
      // whether the address is valid, not whether it stays the same.
      return !(x == frame_pointer_rtx || x == hard_frame_pointer_rtx ||
               x == stack_pointer_rtx || x == arg_pointer_rtx);
    case PLUS:
      // The base must be non-trapping and the offset a literal: frame pointer plus -8 gives 0,
      // frame pointer plus another register gives 1. The size of the offset is not examined.
      return rtx_addr_can_trap_p(XEXP(x, 0)) || GET_CODE(XEXP(x, 1)) != CONST_INT;
    case LO_SUM: return rtx_addr_can_trap_p(XEXP(x, 1));
    default: return 1;
  }
}

int rtx_addr_varies_p(rtx x) {
  if (x == nullptr) return 0;
  // The first MEM met on each path settles that path. An address that itself loads from memory
  // needs no further descent, since rtx_varies_p answers 1 for a MEM.
  if (GET_CODE(x) == MEM) return GET_MODE(x) == BLKmode || rtx_varies_p(XEXP(x, 0));
  return walk_e(x, rtx_addr_varies_p);
}

int get_integer_term(rtx x) {
  // Unwraps the CONST so that (const (plus sym 12)) gives 12 and (const (minus sym 12)) gives -12.
  // A result of 0 can mean either no integer term or a term of zero.
  if (GET_CODE(x) == CONST) x = XEXP(x, 0);
  if (GET_CODE(x) == MINUS && GET_CODE(XEXP(x, 1)) == CONST_INT) return -INTVAL(XEXP(x, 1));
  if (GET_CODE(x) == PLUS && GET_CODE(XEXP(x, 1)) == CONST_INT) return INTVAL(XEXP(x, 1));
  return 0;
}

rtx get_related_value(rtx x) {
  if (GET_CODE(x) != CONST) return nullptr;
  x = XEXP(x, 0);
  // The counterpart of get_integer_term: (const (plus sym 12)) gives sym. A bare symbol has no
  // CONST around it and gives null, as does a sum whose second operand is not a literal.
  if ((GET_CODE(x) == PLUS || GET_CODE(x) == MINUS) && GET_CODE(XEXP(x, 1)) == CONST_INT)
    return XEXP(x, 0);
  return nullptr;
}

// ---------------------------------------------------------------------------
// Mentions and references.

int reg_mentioned_p(rtx reg, rtx in) {
  if (in == nullptr) return 0;
  if (reg == in) return 1;
  switch (GET_CODE(in)) {
    // The label is compared by pointer, without walking into the label insn itself.
    case LABEL_REF: return reg == XEXP(in, 0);
    // Numbers are compared without mode or span, so a two-word value in register 0 does not
    // mention register 1 here. Use reg_overlap_mentioned_p when overlap matters.
    case REG: return GET_CODE(reg) == REG && REGNO(in) == REGNO(reg);
    case CONST_INT: return GET_CODE(reg) == CONST_INT && INTVAL(in) == INTVAL(reg);
    case CONST_DOUBLE: case PC: case SCRATCH: case CC0: return 0;
    default: break;
  }
  // Structural equality is tried at each level before descending, so a compound expression is
  // found even when it is a separate copy.
  if (GET_CODE(reg) == GET_CODE(in) && rtx_equal_p(reg, in)) return 1;
  return walk_all(in, [reg](rtx sub) { return reg_mentioned_p(reg, sub); });
}

int no_labels_between_p(rtx beg, rtx end) {
  // The walk starts after beg and has no test for equal ends or a null link, so end must lie later
  // in the chain.
  for (rtx p = NEXT_INSN(beg); p != end; p = NEXT_INSN(p))
    if (GET_CODE(p) == CODE_LABEL) return 0;
  return 1;
}

int reg_used_between_p(rtx reg, rtx from_insn, rtx to_insn) {
  // An empty range has to be caught here: the loop starts after from_insn and would step past
  // to_insn without meeting it.
  if (from_insn == to_insn) return 0;
  // Any mention counts as a use, even as a store destination. For calls both USE and CLOBBER
  // entries of the usage list count, since those registers do not appear in the pattern.
  for (rtx insn = NEXT_INSN(from_insn); insn != to_insn; insn = NEXT_INSN(insn))
    if (INSN_P(insn) &&
        (reg_overlap_mentioned_p(reg, PATTERN(insn)) ||
         (GET_CODE(insn) == CALL_INSN &&
          (find_reg_fusage(insn, USE, reg) || find_reg_fusage(insn, CLOBBER, reg)))))
      return 1;
  return 0;
}

int reg_referenced_p(rtx x, rtx body) {
  switch (GET_CODE(body)) {
    case SET: {
      if (reg_overlap_mentioned_p(x, XEXP(body, 1))) return 1;
      rtx dest = XEXP(body, 0);
      // Storing to a whole register does not read it, so such a destination is no reference.
      if (GET_CODE(dest) == CC0 || GET_CODE(dest) == PC || GET_CODE(dest) == REG) return 0;
      // A subreg with as many words as its register replaces the value, so it is no read. With
      // 4-byte words, a 4-byte subreg of an 8-byte register covers one word of two; the other word
      // survives, so that case goes on to count as a reference.
      if (GET_CODE(dest) == SUBREG && GET_CODE(SUBREG_REG(dest)) == REG &&
          mode_words(GET_MODE(dest)) == mode_words(GET_MODE(SUBREG_REG(dest))))
        return 0;
      // What remains, such as a memory address or a bit-field destination, reads the registers
      // inside it.
      return reg_overlap_mentioned_p(x, dest);
    }
    case ASM_OPERANDS:
      // Vector 3 holds the input operands of the asm, the part that reads values.
      for (int i = XVECLEN(body, 3) - 1; i >= 0; i--)
        if (reg_overlap_mentioned_p(x, XVECEXP(body, 3, i))) return 1;
      return 0;
    case USE: case CALL:
      return reg_overlap_mentioned_p(x, body);
    case TRAP_IF:
      return reg_overlap_mentioned_p(x, XEXP(body, 0));
    case PARALLEL: case UNSPEC: case UNSPEC_VOLATILE:
      for (int i = XVECLEN(body, 0) - 1; i >= 0; i--)
        if (reg_referenced_p(x, XVECEXP(body, 0, i))) return 1;
      return 0;
    // Codes not listed, CLOBBER among them, count as reading nothing.
    default:
      return 0;
  }
}

int reg_referenced_between_p(rtx reg, rtx from_insn, rtx to_insn) {
  if (from_insn == to_insn) return 0;
  // Stricter than reg_used_between_p: a register that is merely stored to does not count, and a
  // call contributes its USE entries but not its CLOBBER entries.
  for (rtx insn = NEXT_INSN(from_insn); insn != to_insn; insn = NEXT_INSN(insn))
    if (INSN_P(insn) && (reg_referenced_p(reg, PATTERN(insn)) ||
                         (GET_CODE(insn) == CALL_INSN && find_reg_fusage(insn, USE, reg))))
      return 1;
  return 0;
}

int reg_set_between_p(rtx reg, rtx from_insn, rtx to_insn) {
  if (from_insn == to_insn) return 0;
  for (rtx insn = NEXT_INSN(from_insn); insn != to_insn; insn = NEXT_INSN(insn))
    if (INSN_P(insn) && reg_set_p(reg, insn)) return 1;
  return 0;
}

namespace {

// Arguments and result of reg_set_p_1, kept here because the note_stores callback has no context
// parameter.
rtx reg_set_reg;
int reg_set_flag;

void reg_set_p_1(rtx x, rtx) {
  // A MEM destination is skipped because the registers in its address are read, not set.
  if (GET_CODE(x) != MEM && reg_overlap_mentioned_p(reg_set_reg, x)) reg_set_flag = 1;
}

}  // namespace

int reg_set_p(rtx reg, rtx insn) {
  // A call is taken to set every hard register, call-saved ones included, and all memory. A pseudo
  // gets no such presumption and is judged by the stores in the pattern below.
  if (GET_CODE(insn) == CALL_INSN &&
      ((GET_CODE(reg) == REG && REGNO(reg) < FIRST_PSEUDO_REGISTER) || GET_CODE(reg) == MEM ||
       find_reg_fusage(insn, CLOBBER, reg)))
    return 1;
  // A bare pattern is accepted as well as an insn.
  rtx body = INSN_P(insn) ? PATTERN(insn) : insn;
  reg_set_reg = reg;
  reg_set_flag = 0;
  note_stores(body, reg_set_p_1);
  return reg_set_flag;
}

namespace {

template <typename RegTest>
int modified_walk(rtx x, RegTest reg_test) {
  switch (GET_CODE(x)) {
    case MEM:
      // Memory not marked unchanging is presumed modified without searching for a store.
      // Unchanging memory can still be reached through a changed address, so its operands are
      // walked.
      if (!RTX_UNCHANGING_P(x)) return 1;
      break;
    case PC: case CC0: return 1;
    case REG: return reg_test(x);
    case CONST_INT: case CONST_DOUBLE: case CONST: case LABEL_REF: case SYMBOL_REF: return 0;
    default: break;
  }
  return walk_all(x, [&](rtx sub) { return modified_walk(sub, reg_test); });
}

}  // namespace

int modified_between_p(rtx x, rtx start, rtx end) {
  // The insn range is scanned afresh for each register met in x until one is found set, so the
  // cost grows with both the expression and the range.
  return modified_walk(x, [&](rtx reg) { return reg_set_between_p(reg, start, end); });
}

int modified_in_p(rtx x, rtx insn) {
  return modified_walk(x, [&](rtx reg) { return reg_set_p(reg, insn); });
}

rtx single_set_in_parallel(rtx insn) {
  // The pattern must be a PARALLEL, as its vector is read without a test.
  rtx pat = PATTERN(insn);
  rtx set = nullptr;
  for (int i = 0; i < XVECLEN(pat, 0); i++) {
    rtx elt = XVECEXP(pat, 0, i);
    if (GET_CODE(elt) != SET) continue;
    // A set whose result is unused is ignored, unless dropping it would lose a side effect. For a
    // divide that sets quotient and remainder, with the remainder noted REG_UNUSED, the quotient's
    // set is returned. The note must hold the very destination rtx, since find_reg_note compares
    // pointers.
    if (find_reg_note(insn, REG_UNUSED, XEXP(elt, 0)) && !side_effects_p(elt)) continue;
    // Two sets that count mean there is no single set; null also results when none counts.
    if (set) return nullptr;
    set = elt;
  }
  return set;
}

namespace {

// Whether X has no operand slot a register could be in (so that
// refers_to_regno_p of it is false without a call).
inline bool register_free_leaf_p(rtx x) {
  switch (GET_CODE(x)) {
    case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF: case LABEL_REF: case PC: case CC0:
      return true;
    default:
      return false;
  }
}

// refers_to_regno_p of an operand, without the call for a null operand or
// one that holds no register.
inline int operand_refers_to_regno_p(int regno, int endregno, rtx x, rtx *loc) {
  if (x == nullptr || register_free_leaf_p(x)) return 0;
  return refers_to_regno_p(regno, endregno, x, loc);
}

}  // namespace

int refers_to_regno_p(int regno, int endregno, rtx x, rtx *loc) {
  // The loop stands in for recursion on the operand examined last, the source of a SET or slot 0
  // of other codes, so long chains of first operands use no extra stack. A slot whose address
  // equals loc is left out of the search.
  for (;;) {
    if (x == nullptr) return 0;
    switch (GET_CODE(x)) {
      case REG: {
        int r = REGNO(x);
        // Virtual registers are later replaced by addresses based on these pointers, so a query
        // about a virtual register is taken to match any of the three.
        if ((r == FRAME_POINTER_REGNUM || r == STACK_POINTER_REGNUM || r == ARG_POINTER_REGNUM) &&
            regno >= VIRTUAL_INCOMING_ARGS_REGNUM && regno <= LAST_VIRTUAL_REGISTER)
          return 1;
        // Two half-open ranges overlap when each starts before the other ends: a query [1, 2)
        // against a two-word value [0, 2) matches because 2 > 0 and 1 < 2.
        return endregno > r && regno < reg_span_end(r, GET_MODE(x));
      }
      case SUBREG:
        // For a hard register the word offset picks the actual registers: word 1 of register 0 in
        // a one-word mode is [1, 2) and does not touch register 0. A subreg of a pseudo takes the
        // general walk and matches the pseudo as a whole.
        if (GET_CODE(SUBREG_REG(x)) == REG && REGNO(SUBREG_REG(x)) < FIRST_PSEUDO_REGISTER) {
          int i = REGNO(SUBREG_REG(x)) + SUBREG_WORD(x);
          int e = reg_span_end(i, GET_MODE(x));
          return endregno > i && regno < e;
        }
        break;
      case CLOBBER: case SET: {
        rtx *dest_loc = &XEXP(x, 0);
        if (dest_loc != loc) {
          rtx dest = *dest_loc;
          if (GET_CODE(dest) == SUBREG && GET_CODE(SUBREG_REG(dest)) == REG &&
              REGNO(SUBREG_REG(dest)) >= FIRST_PSEUDO_REGISTER && &SUBREG_REG(dest) != loc &&
              refers_to_regno_p(regno, endregno, SUBREG_REG(dest), loc))
            return 1;
          // A plain register destination is stored to and does not count as a reference. Any other
          // destination is searched, so the registers in a memory address are found.
          if (GET_CODE(dest) != REG && refers_to_regno_p(regno, endregno, dest, loc)) return 1;
        }
        if (GET_CODE(x) == CLOBBER) return 0;
        if (&XEXP(x, 1) == loc) return 0;
        x = XEXP(x, 1);
        continue;
      }
      default:
        break;
    }
    const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
    // Slot 0 is put off until the other operands have failed, then becomes the next x. It stays
    // null when slot 0 is excluded by loc or is not an expression, which ends the search.
    rtx next = nullptr;
    for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
      if (fmt[i] == 'e' && &XEXP(x, i) != loc) {
        if (i == 0) {
          next = XEXP(x, 0);
        } else if (operand_refers_to_regno_p(regno, endregno, XEXP(x, i), loc)) {
          return 1;
        }
      } else if (fmt[i] == 'E' && XVEC(x, i)) {
        for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
          if (&XVECEXP(x, i, j) != loc &&
              operand_refers_to_regno_p(regno, endregno, XVECEXP(x, i, j), loc))
            return 1;
      }
    }
    if (next == nullptr) return 0;
    x = next;
  }
}

int reg_overlap_mentioned_p(rtx x, rtx in) {
  int regno, endregno;
  switch (GET_CODE(x)) {
    case SUBREG:
      // The inner expression must be a register, because its number is read without a test.
      regno = REGNO(SUBREG_REG(x));
      if (regno < FIRST_PSEUDO_REGISTER) {
        regno += SUBREG_WORD(x);
        endregno = reg_span_end(regno, GET_MODE(x));
      } else {
        // Any part of a pseudo stands for the whole pseudo, whichever word the subreg selects.
        endregno = regno + 1;
      }
      return refers_to_regno_p(regno, endregno, in, nullptr);
    case REG:
      regno = REGNO(x);
      return refers_to_regno_p(regno, reg_span_end(regno, GET_MODE(x)), in, nullptr);
    // Constants cannot be changed by a store, so nothing overlaps them.
    case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST_DOUBLE: case CONST: case HIGH:
      return 0;
    case MEM: {
      // Any two memory references are presumed to overlap; addresses are not compared.
      if (GET_CODE(in) == MEM) return 1;
      const char *fmt = GET_RTX_FORMAT(GET_CODE(in));
      for (int i = GET_RTX_LENGTH(GET_CODE(in)) - 1; i >= 0; i--)
        if (fmt[i] == 'e' && XEXP(in, i) && reg_overlap_mentioned_p(x, XEXP(in, i))) return 1;
      return 0;
    }
    case SCRATCH: case PC: case CC0:
      return reg_mentioned_p(x, in);
    default:
      // Other codes have no defined overlap and are a caller's error.
      std::abort();
  }
}

namespace {

// The span sought by reg_set_last and what its callback found; reset once per query, not per insn.
int reg_set_last_first_regno, reg_set_last_last_regno;
int reg_set_last_unknown;
rtx reg_set_last_value;

void reg_set_last_1(rtx x, rtx pat) {
  if (GET_CODE(x) != REG) return;
  int first = REGNO(x);
  int last = reg_span_end(first, GET_MODE(x));
  // Spans that do not touch leave the search undisturbed.
  if (first >= reg_set_last_last_regno || last <= reg_set_last_first_regno) return;
  // The value is known only from a SET of exactly the span sought. A clobber, a store through a
  // wrapper that note_store has peeled off, or a partial overlap spoils it: seeking [0, 1), a
  // store to [0, 2) makes the answer unknown.
  if (GET_CODE(pat) == CLOBBER || XEXP(pat, 0) != x || first != reg_set_last_first_regno ||
      last != reg_set_last_last_regno)
    reg_set_last_unknown = 1;
  else
    reg_set_last_value = XEXP(pat, 1);
}

}  // namespace

rtx reg_set_last(rtx x, rtx insn) {
  reg_set_last_first_regno = REGNO(x);
  reg_set_last_last_regno = reg_span_end(REGNO(x), GET_MODE(x));
  reg_set_last_unknown = 0;
  reg_set_last_value = nullptr;

  // The scan begins with insn itself and goes backwards. It ends at a label, since control may
  // arrive there from elsewhere with another value.
  for (rtx p = insn; p && GET_CODE(p) != CODE_LABEL; p = PREV_INSN(p)) {
    // A call may change any hard register, so the search gives up there. A pseudo's span ends
    // above FIRST_PSEUDO_REGISTER and passes this test.
    if (GET_CODE(p) == CALL_INSN && reg_set_last_last_regno <= FIRST_PSEUDO_REGISTER)
      return nullptr;
    if (!INSN_P(p)) continue;
    note_stores(PATTERN(p), reg_set_last_1);
    // Tested before the value because one PARALLEL can report both a clean set and a spoiling one.
    if (reg_set_last_unknown) return nullptr;
    if (rtx v = reg_set_last_value) {
      switch (GET_CODE(v)) {
        case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST_DOUBLE: case CONST:
        case HIGH:
          return v;
        case REG: case SUBREG:
          // A register source is useful only if it still holds the same value, so it must not be
          // set strictly between p and insn. The constants above need no such check.
          return reg_set_between_p(v, p, insn) ? nullptr : v;
        default:
          return nullptr;
      }
    }
  }
  return nullptr;
}

namespace {

// The operands of two expressions of the same code and mode, from the last
// slot to the first; out of line, so that the quick answers of rtx_equal_p
// cost no saved registers.
[[gnu::noinline]] int rtx_operands_equal_p(rtx x, rtx y, rtx_code code) {
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'i': case 'n': case 'w':
        if (XINT(x, i) != XINT(y, i)) return 0;
        break;
      case 'e':
        if (!rtx_equal_p(XEXP(x, i), XEXP(y, i))) return 0;
        break;
      case 'E': case 'V': {
        rtvec vx = XVEC(x, i), vy = XVEC(y, i);
        // A missing vector and an empty one compare equal.
        int nx = vx ? vx->num_elem : 0, ny = vy ? vy->num_elem : 0;
        if (nx != ny) return 0;
        for (int j = 0; j < nx; j++)
          if (!rtx_equal_p(vx->elem[j], vy->elem[j])) return 0;
        break;
      }
      case 's': case 'S': {
        const char *a = XSTR(x, i), *b = XSTR(y, i);
        // Identical pointers, two nulls included, are equal at once; a null against a string is
        // unequal and never reaches strcmp.
        if (a != b && (a == nullptr || b == nullptr || std::strcmp(a, b) != 0)) return 0;
        break;
      }
      // These slots do not take part in equality; comparing u slots would lead out of the
      // expression into the insn chain.
      case '0': case 'u':
        break;
      default:
        // A new operand letter must be given a case above before such an expression can be
        // compared.
        std::abort();
    }
  }
  return 1;
}

}  // namespace

int rtx_equal_p(rtx x, rtx y) {
  if (x == y) return 1;
  if (x == nullptr || y == nullptr) return 0;
  rtx_code code = GET_CODE(x);
  if (code != GET_CODE(y) || GET_MODE(x) != GET_MODE(y)) return 0;
  switch (code) {
    case REG:
      // Modes already match here. While rtx_equal_function_value_matters is nonzero, a register
      // marked as the function value also differs from an unmarked one of the same number.
      return REGNO(x) == REGNO(y) &&
             (!rtx_equal_function_value_matters ||
              REG_FUNCTION_VALUE_P(x) == REG_FUNCTION_VALUE_P(y));
    case LABEL_REF: case SYMBOL_REF:
      // The slot is compared as a pointer: two symbols match when they share the name string, not
      // when separate strings hold the same text.
      return XEXP(x, 0) == XEXP(y, 0);
    // Identity was tested at the top, so two distinct objects of these codes are never equal, even
    // with the same contents.
    case SCRATCH: case CONST_DOUBLE:
      return 0;
    default:
      return rtx_operands_equal_p(x, y, code);
  }
}

namespace {

// Reports one set or clobber: its destination seen through the wrappers
// that store into part of a register or memory word.
inline void note_store(rtx setter, void (*fun)(rtx, rtx)) {
  rtx dest = XEXP(setter, 0);
  // Peeling stops at a subreg of a hard register, so the callback can still work out which
  // registers it covers; a subreg of a pseudo is reported as the whole pseudo. The untouched
  // setter goes along, letting a callback tell a full store from a partial one.
  while ((GET_CODE(dest) == SUBREG &&
          (GET_CODE(SUBREG_REG(dest)) != REG ||
           REGNO(SUBREG_REG(dest)) >= FIRST_PSEUDO_REGISTER)) ||
         GET_CODE(dest) == ZERO_EXTRACT || GET_CODE(dest) == SIGN_EXTRACT ||
         GET_CODE(dest) == STRICT_LOW_PART)
    dest = XEXP(dest, 0);
  fun(dest, setter);
}

[[gnu::noinline]] void note_parallel_stores(rtx x, void (*fun)(rtx, rtx)) {
  for (int i = XVECLEN(x, 0) - 1; i >= 0; i--) {
    rtx y = XVECEXP(x, 0, i);
    if (GET_CODE(y) == SET || GET_CODE(y) == CLOBBER) note_store(y, fun);
  }
}

}  // namespace

void note_stores(rtx x, void (*fun)(rtx, rtx)) {
  // Only destinations of SET and CLOBBER are reported; a register changed by an autoincrement
  // inside an address is not.
  if (GET_CODE(x) == SET || GET_CODE(x) == CLOBBER) {
    note_store(x, fun);
  } else if (GET_CODE(x) == PARALLEL) {
    note_parallel_stores(x, fun);
  }
}

// ---------------------------------------------------------------------------
// Deaths and notes.

namespace {

// The destination of a store, seen through a subreg that covers its whole
// register.
rtx covered_destination(rtx dest) {
  // Coverage is counted in words: with 4-byte words, a byte subreg of a 4-byte register passes as
  // whole, while a 4-byte subreg of an 8-byte register does not.
  if (GET_CODE(dest) == SUBREG &&
      mode_words(GET_MODE(dest)) == mode_words(GET_MODE(SUBREG_REG(dest))))
    dest = SUBREG_REG(dest);
  return dest;
}

}  // namespace

int dead_or_set_regno_p(rtx insn, int test_regno) {
  // A multi-word register in a death note accounts for each number in its span.
  for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1))
    if (REG_NOTE_KIND(link) == REG_DEAD && GET_CODE(XEXP(link, 0)) == REG &&
        reg_span_contains(XEXP(link, 0), test_regno))
      return 1;
  if (GET_CODE(insn) == CALL_INSN && find_regno_fusage(insn, CLOBBER, test_regno)) return 1;
  rtx pat = PATTERN(insn);
  if (GET_CODE(pat) == SET) {
    rtx dest = covered_destination(XEXP(pat, 0));
    return GET_CODE(dest) == REG && reg_span_contains(dest, test_regno);
  }
  if (GET_CODE(pat) == PARALLEL) {
    for (int i = XVECLEN(pat, 0) - 1; i >= 0; i--) {
      rtx body = XVECEXP(pat, 0, i);
      if (GET_CODE(body) == SET || GET_CODE(body) == CLOBBER) {
        rtx dest = covered_destination(XEXP(body, 0));
        if (GET_CODE(dest) == REG && reg_span_contains(dest, test_regno)) return 1;
      }
    }
  }
  return 0;
}

int dead_or_set_p(rtx insn, rtx x) {
  if (GET_CODE(x) == CC0) return 1;
  if (GET_CODE(x) != REG) std::abort();
  int regno = REGNO(x);
  int end = reg_span_end(regno, GET_MODE(x));
  // Each register of the span must qualify, though for different reasons if need be: for a value
  // in registers 0 and 1, a death note may cover 0 and a store 1.
  for (int i = regno; i < end; i++)
    if (!dead_or_set_regno_p(insn, i)) return 0;
  return 1;
}

rtx find_reg_note(rtx insn, reg_note kind, rtx datum) {
  // The datum is matched by pointer, so an equal but separate copy is not found. A null datum
  // accepts the first note of the kind.
  for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1))
    if (REG_NOTE_KIND(link) == kind && (datum == nullptr || datum == XEXP(link, 0)))
      return link;
  return nullptr;
}

rtx find_regno_note(rtx insn, reg_note kind, int regno) {
  for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1))
    if (REG_NOTE_KIND(link) == kind && GET_CODE(XEXP(link, 0)) == REG &&
        reg_span_contains(XEXP(link, 0), regno))
      return link;
  return nullptr;
}

int find_reg_fusage(rtx insn, rtx_code code, rtx datum) {
  if (GET_CODE(insn) != CALL_INSN) return 0;
  // Checked after the call test, so a null datum is tolerated for insns that are not calls.
  if (datum == nullptr) std::abort();
  if (GET_CODE(datum) != REG) {
    // Anything but a register is matched by structure, unlike the pointer match of find_reg_note.
    for (rtx link = CALL_INSN_FUNCTION_USAGE(insn); link; link = XEXP(link, 1))
      if (GET_CODE(XEXP(link, 0)) == code && rtx_equal_p(datum, XEXP(XEXP(link, 0), 0)))
        return 1;
    return 0;
  }
  int regno = REGNO(datum);
  // Usage entries are not searched for pseudos.
  if (regno >= FIRST_PSEUDO_REGISTER) return 0;
  int end = reg_span_end(regno, GET_MODE(datum));
  // One register of the span is enough here, whereas dead_or_set_p demands them all.
  for (int i = regno; i < end; i++)
    if (find_regno_fusage(insn, code, i)) return 1;
  return 0;
}

int find_regno_fusage(rtx insn, rtx_code code, int regno) {
  if (regno >= FIRST_PSEUDO_REGISTER || GET_CODE(insn) != CALL_INSN) return 0;
  for (rtx link = CALL_INSN_FUNCTION_USAGE(insn); link; link = XEXP(link, 1)) {
    rtx op = XEXP(link, 0);
    if (GET_CODE(op) == code && GET_CODE(XEXP(op, 0)) == REG &&
        reg_span_contains(XEXP(op, 0), regno))
      return 1;
  }
  return 0;
}

void remove_note(rtx insn, rtx note) {
  insn_chain_edits++;
  rtx prev = nullptr;
  // The note is found by identity and prev trails by one link, so the head of the list and a later
  // link can each be unhooked. The removed note keeps its own link.
  for (rtx link = REG_NOTES(insn); link; prev = link, link = XEXP(link, 1)) {
    if (link == note) {
      if (prev)
        XEXP(prev, 1) = XEXP(note, 1);
      else
        REG_NOTES(insn) = XEXP(note, 1);
      return;
    }
  }
  // Asking to remove a note that is not on the insn is a caller's error.
  std::abort();
}

// ---------------------------------------------------------------------------
// Volatility, side effects and traps.

int volatile_insn_p(rtx x) {
  switch (GET_CODE(x)) {
    case ASM_OPERANDS: if (MEM_VOLATILE_P(x)) return 1; break;
    case UNSPEC_VOLATILE: return 1;
    // The narrowest of the three tests: memory, even volatile, and calls answer 0 here, while
    // volatile_refs_p and side_effects_p count them.
    case MEM: case CALL: case CLOBBER: case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC:
    case CONST_INT: case CONST_DOUBLE: case CONST: case PC: case REG: case SCRATCH:
    case LABEL_REF: case SYMBOL_REF: case CC0:
      return 0;
    default: break;
  }
  return walk_all(x, volatile_insn_p);
}

int volatile_refs_p(rtx x) {
  switch (GET_CODE(x)) {
    // Memory that is not volatile itself still has its address walked for a volatile reference.
    case ASM_OPERANDS: case MEM: if (MEM_VOLATILE_P(x)) return 1; break;
    case UNSPEC_VOLATILE: case CALL: return 1;
    case CLOBBER: case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC:
    case CONST_INT: case CONST_DOUBLE: case CONST: case PC: case REG: case SCRATCH:
    case LABEL_REF: case SYMBOL_REF: case CC0:
      return 0;
    default: break;
  }
  return walk_all(x, volatile_refs_p);
}

int side_effects_p(rtx x) {
  switch (GET_CODE(x)) {
    case ASM_OPERANDS: case MEM: if (MEM_VOLATILE_P(x)) return 1; break;
    // Beyond volatile_refs_p, this also counts addresses that change their register.
    case UNSPEC_VOLATILE: case CALL: case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC:
      return 1;
    // An ordinary clobber has VOIDmode and answers 0; one that carries a mode counts as a side
    // effect.
    case CLOBBER: return GET_MODE(x) != VOIDmode;
    case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC:
    case CONST_INT: case CONST_DOUBLE: case CONST: case PC: case REG: case SCRATCH:
    case LABEL_REF: case SYMBOL_REF: case CC0:
      return 0;
    default: break;
  }
  return walk_all(x, side_effects_p);
}

int may_trap_p(rtx x) {
  if (x == nullptr) return 0;
  switch (GET_CODE(x)) {
    case CONST_INT: case CONST_DOUBLE: case CONST: case PC: case REG: case SCRATCH:
    case LABEL_REF: case SYMBOL_REF: case CC0:
      return 0;
    case EXPR_LIST: case UNSPEC_VOLATILE: case TRAP_IF: return 1;
    case MEM: return rtx_addr_can_trap_p(XEXP(x, 0));
    // Division is presumed to trap whatever the divisor, even a nonzero constant.
    case DIV: case MOD: case UDIV: case UMOD: return 1;
    default: break;
  }
  // This comes after the switch so that a floating-point register or constant answers 0 and
  // floating-point memory is judged by its address; what is left is arithmetic that may raise an
  // exception.
  if (GET_MODE_CLASS(GET_MODE(x)) == MCLASS_FLOAT) return 1;
  return walk_all(x, may_trap_p);
}

int inequality_comparisons_p(rtx x) {
  switch (GET_CODE(x)) {
    case CONST_INT: case CONST_DOUBLE: case CONST: case PC: case REG: case SCRATCH:
    case LABEL_REF: case SYMBOL_REF: case CC0:
      return 0;
    // Signed and unsigned orderings count; EQ and NE do not, but their operands are still
    // searched.
    case GE: case GT: case LE: case LT: case GEU: case GTU: case LEU: case LTU:
      return 1;
    default: break;
  }
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = 0; i < GET_RTX_LENGTH(GET_CODE(x)); i++) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i) && inequality_comparisons_p(XEXP(x, i))) return 1;
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (inequality_comparisons_p(XVECEXP(x, i, j))) return 1;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Rewriting in place.

rtx replace_rtx(rtx x, rtx from, rtx to) {
  // Matching is by pointer, and to is inserted without copying or rescanning, so it may itself
  // contain from. The root can be replaced, so the caller must keep the result; a subexpression
  // shared with other insns changes for them too.
  if (x == from) return to;
  if (x == nullptr) return nullptr;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      XEXP(x, i) = replace_rtx(XEXP(x, i), from, to);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        XVECEXP(x, i, j) = replace_rtx(XVECEXP(x, i, j), from, to);
    }
  }
  return x;
}

rtx replace_regs(rtx x, rtx *reg_map, int nregs, int replace_dest) {
  if (x == nullptr) return nullptr;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG:
      // reg_map is indexed by register number and has nregs entries; a null entry leaves the
      // register alone.
      if (REGNO(x) < nregs && reg_map[REGNO(x)] != nullptr) {
        // A SUBREG is copied because this function edits subregs in place further down; sharing
        // one would let a later rewrite of one use alter the others and the map.
        if (GET_CODE(reg_map[REGNO(x)]) == SUBREG) return copy_rtx(reg_map[REGNO(x)]);
        return reg_map[REGNO(x)];
      }
      return x;
    case SUBREG:
      // Replacing the inner register by a subreg would nest one subreg in another, so the two are
      // folded. A map entry that is a plain register takes the general walk.
      if (GET_CODE(SUBREG_REG(x)) == REG && REGNO(SUBREG_REG(x)) < nregs &&
          reg_map[REGNO(SUBREG_REG(x))] != nullptr &&
          GET_CODE(reg_map[REGNO(SUBREG_REG(x))]) == SUBREG) {
        rtx map_val = reg_map[REGNO(SUBREG_REG(x))];
        // When the outer mode is that of the innermost register, both subregs drop away.
        if (GET_MODE(SUBREG_REG(map_val)) == GET_MODE(x)) return SUBREG_REG(map_val);
        SUBREG_REG(x) = SUBREG_REG(map_val);
        // Word offsets add up: word 1 of a value mapped to word 2 of another register becomes word
        // 3.
        SUBREG_WORD(x) += SUBREG_WORD(map_val);
        return x;
      }
      break;
    case SET: {
      rtx dest = XEXP(x, 0);
      if (replace_dest) {
        // The inner call passes 0, which still replaces a plain register destination since the
        // flag matters only for a SET.
        XEXP(x, 0) = replace_regs(dest, reg_map, nregs, 0);
      } else if (GET_CODE(dest) == MEM || GET_CODE(dest) == STRICT_LOW_PART) {
        // Without replace_dest the stored-to register stays, but the address of a memory
        // destination is read and must follow the map.
        XEXP(dest, 0) = replace_regs(XEXP(dest, 0), reg_map, nregs, 0);
      } else if (GET_CODE(dest) == ZERO_EXTRACT) {
        // A bit-field destination goes to the general walk, which rewrites both sides of the SET,
        // so the source is not handled twice.
        break;
      }
      XEXP(x, 1) = replace_regs(XEXP(x, 1), reg_map, nregs, 0);
      return x;
    }
    case CONST_INT: case CONST_DOUBLE: case CONST: case PC: case SCRATCH: case LABEL_REF:
    case SYMBOL_REF: case CC0:
      return x;
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      // The flag is handed down so that each SET inside a PARALLEL treats its destination alike.
      XEXP(x, i) = replace_regs(XEXP(x, i), reg_map, nregs, replace_dest);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++)
        XVECEXP(x, i, j) = replace_regs(XVECEXP(x, i, j), reg_map, nregs, replace_dest);
    }
  }
  return x;
}

// Whether insn is an unconditional jump to a label.
int simplejump_p(rtx insn) {
  // The insn code is tested before its pattern is read. A conditional jump has an IF_THEN_ELSE as
  // its source, so it fails the last test.
  return GET_CODE(insn) == JUMP_INSN && GET_CODE(PATTERN(insn)) == SET &&
         GET_CODE(SET_DEST(PATTERN(insn))) == PC && GET_CODE(SET_SRC(PATTERN(insn))) == LABEL_REF;
}

// 1 when the pattern x sets cc0 alone, -1 when it sets cc0 and something
// else, 0 when it does not set cc0.
int sets_cc0_p(rtx x) {
  if (GET_CODE(x) == SET && GET_CODE(SET_DEST(x)) == CC0) return 1;
  if (GET_CODE(x) != PARALLEL) return 0;
  bool sets_cc0 = false, sets_other = false;
  for (int i = XVECLEN(x, 0) - 1; i >= 0; i--) {
    rtx elt = XVECEXP(x, 0, i);
    // Clobbers and uses do not count as something else: a cc0 set beside a clobber gives 1, beside
    // another SET it gives -1.
    if (GET_CODE(elt) != SET) continue;
    if (GET_CODE(SET_DEST(elt)) == CC0)
      sets_cc0 = true;
    else
      sets_other = true;
  }
  return sets_cc0 ? (sets_other ? -1 : 1) : 0;
}

}  // namespace compiler
