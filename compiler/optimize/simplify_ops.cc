// Costs, and folding and algebraic simplification of unary, binary and
// three-operand RTL operations on integers.
#include <cstdint>
#include <cstdlib>

#include "compiler/core/double_int.h"
#include "compiler/core/flags.h"
#include "compiler/core/real.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"
#include "compiler/optimize/simplify.h"

namespace compiler {

namespace {

// Whether -x of the const_int X is a const_int in MODE: in a mode wider
// than 32 bits the negation of -2^31 is 2^31, whose high word is 0.
bool negatable_const_int_p(machine_mode mode, rtx x) {
  // Every 32-bit pattern has a negation that wraps within its own word, so in modes of up to 32
  // bits the answer is yes even for -2^31. Callers test this before they turn a subtraction into
  // an addition or fold a sign into a constant.
  return GET_MODE_BITSIZE(mode) <= 32 || INTVAL(x) != INT32_MIN;
}

// Reduces a value to the mode: below 32 bits a value whose bits from the
// sign bit up are not all ones is masked.
rtx reduced_int(unsigned value, int width) {
  // The result keeps one of two forms. With width 8, -1 has all its high bits set and stays -1,
  // while 255 and 0x1FF both become 255. One bit pattern can therefore stand as two different
  // CONST_INTs, which is why code that compares narrow constants masks them first. The width must
  // be at least 1, or the shift by width - 1 is undefined.
  if (width < 32) {
    unsigned high = ~0u << (width - 1);
    if ((value & high) != high) value &= (1u << width) - 1;
  }
  return gen_rtx(CONST_INT, VOIDmode, static_cast<int>(value));
}

bool cheap_register_p(rtx x) {
  int regno = REGNO(x);
  // A user variable counts as cheap only when it lives in a hard register; a pseudo gets no such
  // discount.
  if (REG_USERVAR_P(x) && regno < FIRST_PSEUDO_REGISTER) return true;
  if (regno == FRAME_POINTER_REGNUM || regno == STACK_POINTER_REGNUM || regno == ARG_POINTER_REGNUM ||
      (regno >= VIRTUAL_INCOMING_ARGS_REGNUM && regno <= LAST_VIRTUAL_REGISTER))
    return true;
  // The bound on regno has to come first, because it guards the indexing of both tables.
  return regno < FIRST_PSEUDO_REGISTER && fixed_regs[regno] && regclass_map[regno] != NO_REGS;
}

// The all-ones constant of an integral mode of at most 32 bits.
bool all_ones_p(rtx x, machine_mode mode) {
  // The constant is compared under the mask, so in an 8-bit mode both -1 and 255 count as all
  // ones.
  return GET_CODE(x) == CONST_INT && integral_mode_p(mode) && GET_MODE_BITSIZE(mode) <= 32 &&
         (static_cast<unsigned>(INTVAL(x)) & mode_mask(mode)) == mode_mask(mode);
}

// Callers compare the result by pointer, so this relies on the zero of each mode being a single
// shared rtx.
rtx zero_of(machine_mode mode) { return const_tiny_rtx[0][mode]; }

// Runs a computation on real values under the floating-point trap handler;
// false when a floating-point exception cut it short.
template <typename Compute>
bool under_float_handler(Compute compute) {
  // The jump buffer lives in this stack frame, so the handler must be uninstalled on both ways
  // out; a later trap would otherwise jump into a dead frame. It is cleared, not restored to an
  // earlier one, so a computation run here must not itself call this function.
  sigjmp_buf handler;
  // The first call returns 0 and goes on to the computation. A trap jumps back here with a nonzero
  // value, and whatever the computation was to assign must then not be used, hence the false
  // result.
  if (sigsetjmp(handler, 1)) {
    set_float_handler(nullptr);
    return false;
  }
  set_float_handler(handler);
  compute();
  set_float_handler(nullptr);
  return true;
}

// The tree code of the real arithmetic for an RTL code, or ERROR_MARK.
tree_code real_arith_code(rtx_code code) {
  switch (code) {
    case PLUS: return PLUS_EXPR;
    case MINUS: return MINUS_EXPR;
    case MULT: return MULT_EXPR;
    case DIV: return RDIV_EXPR;
    case SMIN: return MIN_EXPR;
    case SMAX: return MAX_EXPR;
    default: return ERROR_MARK;
  }
}

// Gives false as well when the comparison itself traps, so false does not prove that the values
// differ.
bool real_equals(rtx x, const real_value &value) {
  bool equal = false;
  real_value v = CONST_DOUBLE_REAL(x);
  if (!under_float_handler([&] { equal = ereal_cmp(v, value) == 0; })) return false;
  return equal;
}

// The two words of an integer constant; a CONST_INT's high word is its sign.
void two_words(rtx x, unsigned *low, int *high) {
  if (GET_CODE(x) == CONST_INT) {
    *low = static_cast<unsigned>(INTVAL(x));
    *high = INTVAL(x) < 0 ? -1 : 0;
  } else {
    *low = static_cast<unsigned>(CONST_DOUBLE_LOW(x));
    *high = CONST_DOUBLE_HIGH(x);
  }
}

// Folds the binary operation CODE on two integer constants taken as two
// words each (a CONST_INT sign-extended), for a result of MODE: arithmetic,
// logic, min/max and shifts or rotations by a constant below 64. Returns
// the constant, or null for another code or a shift count out of range.
rtx fold_double_words(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  // Each value is a signed high word over an unsigned low word. Division and modulus have no case
  // here, so they end in the null return at the bottom.
  unsigned l1, l2, lv;
  int h1, h2, hv;
  two_words(op0, &l1, &h1);
  two_words(op1, &l2, &h2);
  switch (code) {
    case MINUS:
      neg_double(l2, h2, &lv, &hv);
      l2 = lv;
      h2 = hv;
      add_double(l1, h1, l2, h2, &lv, &hv);
      break;
    case PLUS: add_double(l1, h1, l2, h2, &lv, &hv); break;
    case MULT: mul_double(l1, h1, l2, h2, &lv, &hv); break;
    case AND: lv = l1 & l2; hv = h1 & h2; break;
    case IOR: lv = l1 | l2; hv = h1 | h2; break;
    case XOR: lv = l1 ^ l2; hv = h1 ^ h2; break;
    case SMIN: case SMAX: {
      // The high words decide as signed numbers and the low words break ties as unsigned ones. For
      // -1 against 1 the high words are -1 and 0, so -1 is less although its low word is the
      // larger.
      bool less = h1 < h2 || (h1 == h2 && l1 < l2);
      bool take_first = code == SMIN ? less : !less;
      lv = take_first ? l1 : l2;
      hv = take_first ? h1 : h2;
      break;
    }
    case UMIN: case UMAX: {
      // With both words unsigned, a sign-extended -1 becomes the largest 64-bit value: UMIN of -1
      // and 1 gives 1.
      unsigned uh1 = static_cast<unsigned>(h1), uh2 = static_cast<unsigned>(h2);
      bool less = uh1 < uh2 || (uh1 == uh2 && l1 < l2);
      bool take_first = code == UMIN ? less : !less;
      lv = take_first ? l1 : l2;
      hv = take_first ? h1 : h2;
      break;
    }
    case LSHIFTRT: case ASHIFTRT: case ASHIFT: case ROTATE: case ROTATERT: {
      // A negative count has the high word -1 and is refused by the first test, so the cast to int
      // below sees 0 to 63.
      if (h2 != 0 || l2 >= 64) return nullptr;
      int count = static_cast<int>(l2);
      if (code == LSHIFTRT || code == ASHIFTRT)
        rshift_double(l1, h1, count, 64, &lv, &hv, code == ASHIFTRT);
      else if (code == ASHIFT)
        lshift_double(l1, h1, count, 64, &lv, &hv, 1);
      else if (code == ROTATE)
        lrotate_double(l1, h1, count, 64, &lv, &hv);
      else
        rrotate_double(l1, h1, count, 64, &lv, &hv);
      break;
    }
    default:
      return nullptr;
  }
  return immed_double_const(static_cast<int>(lv), hv, mode);
}

// A side of a sum written as coefficient times term.
struct scaled_term {
  rtx term;
  // The factor of the term: x << 3 gives 8, NEG x gives -1 and a plain x gives 1.
  int coeff;
  // Set only when the side already was a product, so that combine_coefficients may answer with a
  // product without adding a multiplication.
  bool from_mult;
};

// A coefficient is a CONST_INT, which stands sign-extended in a mode wider
// than a word: there a shift by 31 has no coefficient of one word (2^31 is
// no -2^31), and a sum of two coefficients must fit a word.
scaled_term scaled(rtx x, bool wide) {
  if (GET_CODE(x) == NEG) return {XEXP(x, 0), -1, false};
  if (GET_CODE(x) == MULT && GET_CODE(XEXP(x, 1)) == CONST_INT)
    return {XEXP(x, 0), INTVAL(XEXP(x, 1)), true};
  // The bounds keep the host shift defined. In a mode of one word a count of 31 is allowed, as its
  // coefficient -2^31 is the same as 2^31 modulo 2^32.
  if (GET_CODE(x) == ASHIFT && GET_CODE(XEXP(x, 1)) == CONST_INT && INTVAL(XEXP(x, 1)) >= 0 &&
      INTVAL(XEXP(x, 1)) < (wide ? 31 : 32))
    return {XEXP(x, 0), static_cast<int>(1u << INTVAL(XEXP(x, 1))), false};
  return {x, 1, false};
}

// Equal terms on both sides combine their coefficients.
rtx combine_coefficients(machine_mode mode, rtx op0, rtx op1, bool subtract) {
  bool wide = GET_MODE_BITSIZE(mode) > 32;
  scaled_term a = scaled(op0, wide), b = scaled(op1, wide);
  if (!rtx_equal_p(a.term, b.term)) return nullptr;
  // The exact sum is taken in 64 bits to detect a wide-mode coefficient that no longer fits a
  // word. In narrower modes wrapping is correct, so the coefficient itself is computed in unsigned
  // arithmetic.
  int64_t exact = subtract ? int64_t{a.coeff} - b.coeff : int64_t{a.coeff} + b.coeff;
  if (wide && (exact < INT32_MIN || exact > INT32_MAX)) return nullptr;
  int coeff = static_cast<int>(subtract ? static_cast<unsigned>(a.coeff) - static_cast<unsigned>(b.coeff)
                                        : static_cast<unsigned>(a.coeff) + static_cast<unsigned>(b.coeff));
  rtx tem = cse_gen_binary(MULT, mode, a.term, gen_rtx(CONST_INT, VOIDmode, coeff));
  // A multiplication is accepted only if one side had one. x * 3 + x gives x * 4, which
  // cse_gen_binary may turn into a shift. (x << 1) + x would give x * 3, a new multiplication, so
  // it is refused and the shift and addition stay.
  if (GET_CODE(tem) == MULT && !a.from_mult && !b.from_mult) return nullptr;
  return tem;
}

bool plus_or_minus_p(rtx x) { return GET_CODE(x) == PLUS || GET_CODE(x) == MINUS; }

}  // namespace

// Simplifies OP0 plus or minus OP1 (CODE) in MODE by spreading both into at
// most seven signed terms (through nested sums, negations, CONSTs and NOTs)
// and folding pairs, constants first, with simplify_binary_operation. Gives
// the rebuilt sum, constants last and a positive term first, only when it
// has fewer terms than the input (or as many with more folded constants);
// otherwise null.
rtx simplify_plus_minus(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  // negs[i] says that ops[i] is subtracted. input_ops and input_consts measure the input, so that
  // the result can be compared with it further down.
  rtx ops[8];
  bool negs[8];
  int n_ops = 2, input_ops = 2, input_consts = 0;
  ops[0] = op0;
  negs[0] = false;
  ops[1] = op1;
  negs[1] = code == MINUS;

  // Expand the operands into terms.
  for (bool changed = true; changed;) {
    // Terms are split in place and the second half is appended, so the growing n_ops lets the same
    // pass visit it. The loop repeats until no term can be opened any more.
    changed = false;
    for (int i = 0; i < n_ops; i++) {
      switch (GET_CODE(ops[i])) {
        case PLUS:
        case MINUS:
          if (n_ops == 7) return nullptr;
          ops[n_ops] = XEXP(ops[i], 1);
          // The sign must be computed before the next line overwrites ops[i]. For a - (b - c) the
          // second operand starts negated: b inherits that sign and c flips it, giving a - b + c.
          negs[n_ops++] = GET_CODE(ops[i]) == MINUS ? !negs[i] : negs[i];
          ops[i] = XEXP(ops[i], 0);
          input_ops++;
          changed = true;
          break;
        case NEG:
          ops[i] = XEXP(ops[i], 0);
          negs[i] = !negs[i];
          changed = true;
          break;
        case CONST:
          ops[i] = XEXP(ops[i], 0);
          // Counted because a CONST in the result is charged as an extra term; the final test
          // weighs the result's wrappers against these.
          input_consts++;
          changed = true;
          break;
        case NOT:
          // ~x is -x - 1.
          if (n_ops != 7) {
            ops[n_ops] = constm1_rtx;
            negs[n_ops++] = negs[i];
            ops[i] = XEXP(ops[i], 0);
            negs[i] = !negs[i];
            changed = true;
          }
          break;
        case CONST_INT:
          // Moving the sign into the constant lets later pairs fold by plain addition. The one
          // value without a negation in a wide mode keeps its sign flag instead.
          if (negs[i] && negatable_const_int_p(mode, ops[i])) {
            ops[i] = gen_rtx(CONST_INT, VOIDmode, static_cast<int>(0u - static_cast<unsigned>(INTVAL(ops[i]))));
            negs[i] = false;
            changed = true;
          }
          break;
        default:
          break;
      }
    }
  }
  // With two terms or fewer there is nothing beyond the single pair that the caller's own
  // identities deal with.
  if (n_ops <= 2) return nullptr;

  // Combine pairs: constants first, then any pair.
  bool first = true, changed;
  do {
    changed = false;
    for (int i = 0; i < n_ops; i++) {
      for (int j = i + 1; j < n_ops; j++) {
        // Slots merged into an earlier term are null until the array is compacted after the loop.
        if (ops[i] == nullptr || ops[j] == nullptr) continue;
        if (first && !(CONSTANT_P(ops[i]) && CONSTANT_P(ops[j]))) continue;
        rtx lhs = ops[i], rhs = ops[j];
        rtx_code ncode = PLUS;
        // The pair is arranged so that its first operand is positive. For -a and b this folds b -
        // a with a positive result. When both are negative, a + b is folded and the result keeps
        // the minus sign.
        if (negs[i] && !negs[j]) {
          lhs = ops[j];
          rhs = ops[i];
          ncode = MINUS;
        } else if (negs[j] && !negs[i]) {
          ncode = MINUS;
        }
        rtx tem = simplify_binary_operation(ncode, mode, lhs, rhs);
        if (tem == nullptr) continue;
        ops[i] = tem;
        ops[j] = nullptr;
        // The merged term is negative only if both parts were, which matches the choice of
        // operation above.
        negs[i] = negs[i] && negs[j];
        // A NEG is taken back into the sign flag, so that the term beneath it can still meet its
        // match in a later pair.
        if (GET_CODE(tem) == NEG) {
          ops[i] = XEXP(tem, 0);
          negs[i] = !negs[i];
        }
        if (GET_CODE(ops[i]) == CONST_INT && negs[i] && negatable_const_int_p(mode, ops[i])) {
          ops[i] = gen_rtx(CONST_INT, VOIDmode, static_cast<int>(0u - static_cast<unsigned>(INTVAL(ops[i]))));
          negs[i] = false;
        }
        changed = true;
      }
    }
    bool was_first = first;
    first = false;
    // The constants-only round is always followed by a general one, even if it folded nothing;
    // without this the other pairs might not be tried.
    if (was_first) changed = true;
  } while (changed);

  int count = 0, n_consts = 0;
  for (int i = 0; i < n_ops; i++) {
    if (ops[i] == nullptr) continue;
    ops[count] = ops[i];
    negs[count++] = negs[i];
  }
  n_ops = count;
  for (int i = 0; i < n_ops; i++)
    if (GET_CODE(ops[i]) == CONST) n_consts++;
  // A CONST counts twice, since it wraps a sum. For (x + 4) + sym, input_ops is 3; if 4 and sym
  // fold to one CONST, the result has 2 terms and 1 CONST, which equals 3 but has more constants,
  // so it is accepted. Refusing results that are no better also stops endless recursion, because
  // the rebuilding below comes back here through cse_gen_binary.
  if (!(n_ops + n_consts < input_ops || (n_ops + n_consts == input_ops && n_consts > input_consts)))
    return nullptr;

  // Constants go last; a positive term goes first.
  for (int i = 0; i < n_ops - 1; i++) {
    // Only a CONST_INT moves to the end, where cse_gen_binary can merge it into the address-like
    // sum built before it. Its sign flag has to move with it.
    if (GET_CODE(ops[i]) != CONST_INT) continue;
    rtx tem = ops[n_ops - 1];
    ops[n_ops - 1] = ops[i];
    ops[i] = tem;
    bool neg = negs[n_ops - 1];
    negs[n_ops - 1] = negs[i];
    negs[i] = neg;
  }
  bool negate = false;
  int positive = -1;
  for (int i = 0; i < n_ops && positive < 0; i++)
    if (!negs[i]) positive = i;
  // A sum with no positive term is built as if all were positive and negated as a whole at the
  // end: -a - b - c becomes -(a + b + c).
  if (positive < 0) {
    negate = true;
    for (int i = 0; i < n_ops; i++) negs[i] = false;
  } else if (positive > 0) {
    // The sum has to start from a term that needs no negation. This may bring the constant to the
    // front: -x, -y and 5 give 5 - y - x. Every term before the first positive one is negative, so
    // negs[0] is true when it is copied.
    rtx tem = ops[0];
    ops[0] = ops[positive];
    ops[positive] = tem;
    negs[positive] = negs[0];
    negs[0] = false;
  }

  rtx result = ops[0];
  for (int i = 1; i < n_ops; i++) result = cse_gen_binary(negs[i] ? MINUS : PLUS, mode, result, ops[i]);
  return negate ? gen_rtx(NEG, mode, result) : result;
}

// An estimate of the cost of computing X (OUTER_CODE is the code X appears
// in) for choosing among equivalent forms: cheap registers and integer
// constants cost nothing, multiplications and divisions much, a scaled-index sum
// little, symbols more under PIC, an asm prohibitively much; other codes
// cost 2 plus their operands.
int rtx_cost(rtx x, rtx_code outer_code) {
  // Expressions may have empty operand slots, and these add nothing to the sum.
  if (x == nullptr) return 0;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG:
      return cheap_register_p(x) ? 0 : 1;
    case SUBREG:
      if (GET_MODE(SUBREG_REG(x)) == GET_MODE(x)) return 2;
      // Grows with the words of the outer mode: 6 below 4 bytes, 10 for 4 bytes and 14 for 8.
      return 4 * (GET_MODE_SIZE(GET_MODE(x)) / 4) + 6;
    case MULT: case DIV: case MOD: case UDIV: case UMOD:
      // The flat price leaves the operands out, as the operation itself dominates.
      return 78;
    case ASHIFT: case ASHIFTRT: case LSHIFTRT:
      return 4 + rtx_cost(XEXP(x, 0), outer_code) + rtx_cost(XEXP(x, 1), outer_code);
    case PLUS:
      // Matches x * 2, x * 4 or x * 8 plus something, which an x86 address can compute by itself,
      // so the product is not charged the price of a multiplication. Any other scale falls through
      // to the generic sum below, where the product costs its full 78.
      if (GET_CODE(XEXP(x, 0)) == MULT && GET_CODE(XEXP(XEXP(x, 0), 1)) == CONST_INT) {
        int scale = INTVAL(XEXP(XEXP(x, 0), 1));
        if (scale == 2 || scale == 4 || scale == 8)
          return 2 + rtx_cost(XEXP(XEXP(x, 0), 0), outer_code) + rtx_cost(XEXP(x, 1), outer_code);
      }
      break;
    case CONST_INT:
      return 0;
    case CONST:
      return flag_pic && symbolic_reference_mentioned_p(x) ? 2 : 0;
    case LABEL_REF: case SYMBOL_REF:
      return flag_pic ? 2 : 0;
    case CONST_DOUBLE:
      if (GET_MODE(x) == VOIDmode) return 2;
      switch (standard_80387_constant_p(x)) {
        case 1: return 0;
        case 2: return 1;
        default: return 2;
      }
    default:
      break;
  }
  int total = code == USE ? 0 : code == ASM_OPERANDS ? 1000 : 2;
  const char *fmt = GET_RTX_FORMAT(code);
  // The format string names the kind of each operand: 'e' is an expression and 'E' a vector of
  // them. Other kinds, such as integers and strings, cost nothing.
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      total += rtx_cost(XEXP(x, i), code);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) total += rtx_cost(XVECEXP(x, i, j), code);
    }
  }
  return total;
}

// The constant result of the unary operation CODE in MODE on the constant
// OP, whose mode is OP_MODE (VOIDmode for an integer constant, whose width
// then is MODE's): integer negation, complement, absolute value, ffs,
// extensions and truncation on a CONST_INT or a VOIDmode CONST_DOUBLE, the
// conversions between integers and floating values, and the floating
// operations that are exact on the target's format. Reads nothing but its
// operands and writes nothing; null when the operation cannot be folded
// (not a constant, a mode wider than two words, a conversion that would
// trap).
rtx simplify_unary_operation(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode) {
  int width = GET_MODE_BITSIZE(mode);
  bool int_constant = GET_CODE(op) == CONST_INT || (GET_CODE(op) == CONST_DOUBLE && GET_MODE(op) == VOIDmode);

  // This has to precede the integer cases: a 32-bit floating mode also passes their width test,
  // and FLOAT would then reach the abort there.
  if ((code == FLOAT || code == UNSIGNED_FLOAT) && int_constant) {
    unsigned low;
    int high;
    two_words(op, &low, &high);
    real_value d;
    if (code == FLOAT) {
      ereal_from_int(&d, static_cast<int>(low), high);
    } else {
      // Without a known operand mode, a negative high word may be a mere sign extension or real
      // bits of a large unsigned number, so nothing is folded.
      if (op_mode == VOIDmode && high < 0) return nullptr;
      if (op_mode != VOIDmode && GET_MODE_BITSIZE(op_mode) < 64) {
        // The high word was only the sign of a CONST_INT and is no part of the unsigned value. A
        // 32-bit -1 converts to 4294967295.0 and an 8-bit -1 to 255.0.
        high = 0;
        if (GET_MODE_BITSIZE(op_mode) < 32) low &= mode_mask(op_mode);
      }
      ereal_from_uint(&d, low, static_cast<unsigned>(high));
    }
    return immed_real_const_1(real_value_truncate(mode, d), mode);
  }
  if (GET_CODE(op) == CONST_INT && width >= 1 && width <= 32) {
    unsigned a = static_cast<unsigned>(INTVAL(op));
    unsigned value;
    switch (code) {
      case NOT: value = ~a; break;
      case NEG: value = 0u - a; break;
      // Negation is done in unsigned arithmetic, so -2^31 wraps to itself without signed overflow
      // in the host.
      case ABS: value = static_cast<int>(a) < 0 ? 0u - a : a; break;
      case FFS: {
        // Bits above the mode must not count. The result is the 1-based place of the lowest set
        // bit, or 0 if there is none: 12 gives 3.
        unsigned masked = a & mode_mask(mode);
        value = 0;
        for (int bit = 0; bit < 32; bit++)
          if (masked & (1u << bit)) {
            value = bit + 1;
            break;
          }
        break;
      }
      case TRUNCATE: value = a; break;
      case ZERO_EXTEND:
      case SIGN_EXTEND: {
        // A constant has no mode of its own, so without OP_MODE the extension is taken to start
        // from MODE itself.
        machine_mode from = op_mode == VOIDmode ? mode : op_mode;
        int from_width = GET_MODE_BITSIZE(from);
        if (from_width == 32) {
          if (width != 32) std::abort();
          value = a;
        } else if (from_width < 32) {
          value = a & mode_mask(from);
          if (code == SIGN_EXTEND) {
            unsigned sign = 1u << (from_width - 1);
            // Flipping the sign bit and subtracting it again copies it upwards. From 8 bits, 0x80
            // becomes 0 and then -128, while 0x7F becomes 0xFF and then 127.
            value = (value ^ sign) - sign;
          }
        } else {
          return nullptr;
        }
        break;
      }
      case SQRT:
        return nullptr;
      default:
        // An unlisted code stops the compiler here, whereas the two-word switch below answers
        // null. A new unary code that can meet a CONST_INT needs a case in this switch.
        std::abort();
    }
    return reduced_int(value, width);
  }

  // Reached by CONST_INTs when the mode is wider than a word, and by VOIDmode CONST_DOUBLEs in any
  // mode of up to 64 bits.
  if (int_constant && width <= 64) {
    unsigned l1, lv;
    int h1, hv;
    two_words(op, &l1, &h1);
    switch (code) {
      case NEG: neg_double(l1, h1, &lv, &hv); break;
      case NOT: lv = ~l1; hv = ~h1; break;
      case ABS:
        if (h1 < 0)
          neg_double(l1, h1, &lv, &hv);
        else
          lv = l1, hv = h1;
        break;
      case FFS: {
        lv = 0;
        hv = 0;
        for (int bit = 0; bit < 32 && lv == 0; bit++)
          if (l1 & (1u << bit)) lv = bit + 1;
        // The high word is searched only while lv is still 0. Its bit 0 is bit 32 of the value and
        // so gives 33.
        for (int bit = 0; bit < 32 && lv == 0; bit++)
          if (static_cast<unsigned>(h1) & (1u << bit)) lv = 33 + bit;
        break;
      }
      case TRUNCATE: lv = l1; hv = h1; break;
      case ZERO_EXTEND:
      case SIGN_EXTEND:
        // The source must be known and fit the low word; otherwise there is no telling which bit
        // is the sign.
        if (op_mode == VOIDmode || GET_MODE_BITSIZE(op_mode) > 32) return nullptr;
        lv = l1;
        if (GET_MODE_BITSIZE(op_mode) < 32) {
          lv &= mode_mask(op_mode);
          if (code == SIGN_EXTEND) {
            unsigned sign = 1u << (GET_MODE_BITSIZE(op_mode) - 1);
            lv = (lv ^ sign) - sign;
          }
        }
        // This is where the two extensions part for a 32-bit source: -1 gives the high word -1
        // when sign-extended, but 0, that is 2^32 - 1, when zero-extended.
        hv = code == SIGN_EXTEND && static_cast<int>(lv) < 0 ? -1 : 0;
        break;
      default:
        return nullptr;
    }
    return immed_double_const(static_cast<int>(lv), hv, mode);
  }

  if (GET_CODE(op) == CONST_DOUBLE && float_mode_p(mode)) {
    if (code == SQRT) return nullptr;
    real_value d = CONST_DOUBLE_REAL(op), result{};
    // Unknown codes are rejected before the handler is installed. The switch inside the
    // computation uses its default for UNSIGNED_FIX, so a code added to this list needs its own
    // case there too.
    switch (code) {
      case NEG: case ABS: case FLOAT_TRUNCATE: case FLOAT_EXTEND: case FIX: case UNSIGNED_FIX:
        break;
      default:
        std::abort();
    }
    bool done = under_float_handler([&] {
      switch (code) {
        case NEG: result = ereal_negate(d); break;
        case ABS: result = target_negative(d) ? ereal_negate(d) : d; break;
        case FLOAT_TRUNCATE: result = real_value_truncate(mode, d); break;
        case FLOAT_EXTEND: result = d; break;
        case FIX: result = etrunci(d); break;
        default: result = etruncui(d); break;
      }
    });
    if (!done) return nullptr;
    return immed_real_const_1(result, mode);
  }

  // Only results of one word are folded; a conversion to a wider integer mode ends in the null
  // return.
  if (GET_CODE(op) == CONST_DOUBLE && float_mode_p(GET_MODE(op)) && GET_MODE_CLASS(mode) == MCLASS_INT &&
      width >= 1 && width <= 32) {
    if (code != FIX && code != UNSIGNED_FIX) std::abort();
    real_value d = CONST_DOUBLE_REAL(op);
    unsigned value = 0;
    if (!under_float_handler([&] {
          value = code == FIX ? static_cast<unsigned>(efixi(d)) : efixui(d);
        }))
      return nullptr;
    return reduced_int(value, width);
  }

  // Identities.
  if ((code == NEG || code == NOT) && GET_CODE(op) == code) return XEXP(op, 0);
  // The difference of two labels was computed in MODE, narrowed and widened again. Dropping both
  // steps gives the same value as long as the difference fits the narrow mode.
  if (code == SIGN_EXTEND && GET_CODE(op) == TRUNCATE && GET_CODE(XEXP(op, 0)) == MINUS &&
      GET_CODE(XEXP(XEXP(op, 0), 0)) == LABEL_REF && GET_CODE(XEXP(XEXP(op, 0), 1)) == LABEL_REF &&
      GET_MODE(XEXP(op, 0)) == mode)
    return XEXP(op, 0);
  return nullptr;
}

namespace {

// Both operands integer constants of one word.
rtx fold_word_constants(rtx_code code, machine_mode mode, rtx op0, rtx op1, int width) {
  unsigned mask = mode_mask(mode);
  // Each operand is kept in two readings, a0 and a1 zero-extended and s0 and s1 sign-extended.
  // Masking first makes the two forms of a narrow constant equal: in 8 bits both -56 and 200 give
  // a0 = 200 and s0 = -56. Each case below must pick the reading that fits its signedness.
  unsigned a0 = static_cast<unsigned>(INTVAL(op0)) & mask, a1 = static_cast<unsigned>(INTVAL(op1)) & mask;
  auto sign_extend = [width](unsigned v) {
    if (width == 32) return static_cast<int>(v);
    unsigned sign = 1u << (width - 1);
    return static_cast<int>((v ^ sign) - sign);
  };
  int s0 = sign_extend(a0), s1 = sign_extend(a1);
  unsigned value;
  switch (code) {
    // Addition, subtraction and multiplication run on unsigned values so that overflow wraps, as
    // signed overflow would be undefined in the host; reduced_int then cuts the result to the
    // mode.
    case PLUS: value = static_cast<unsigned>(s0) + static_cast<unsigned>(s1); break;
    case MINUS: value = static_cast<unsigned>(s0) - static_cast<unsigned>(s1); break;
    case MULT: value = static_cast<unsigned>(s0) * static_cast<unsigned>(s1); break;
    case DIV:
      // Both cases would trap or be undefined in the compiler itself, so the division is left in
      // the code. In 8 bits, -128 / -1 is computed as 128 and keeps the bit pattern 0x80.
      if (s1 == 0 || (s0 == INT32_MIN && s1 == -1)) return nullptr;
      value = static_cast<unsigned>(s0 / s1);
      break;
    case MOD:
      if (s1 == 0 || (s0 == INT32_MIN && s1 == -1)) return nullptr;
      value = static_cast<unsigned>(s0 % s1);
      break;
    case UDIV:
      if (a1 == 0) return nullptr;
      value = a0 / a1;
      break;
    case UMOD:
      if (a1 == 0) return nullptr;
      value = a0 % a1;
      break;
    case AND: value = a0 & a1; break;
    case IOR: value = a0 | a1; break;
    case XOR: value = a0 ^ a1; break;
    case ASHIFT: case LSHIFTRT: case ASHIFTRT: {
      if (INTVAL(op1) < 0) return nullptr;
      // The count is taken modulo 32 even for narrower modes, as x86 shifts use the low five bits
      // of the count. Shifting an 8-bit value left by 9 therefore gives 0, not a shift by 1.
      unsigned count = static_cast<unsigned>(INTVAL(op1)) % 32;
      value = code == ASHIFT ? a0 << count
              : code == LSHIFTRT ? a0 >> count
                                 : static_cast<unsigned>(s0 >> count);
      break;
    }
    case ROTATE: case ROTATERT: {
      if (INTVAL(op1) < 0) return nullptr;
      int count = INTVAL(op1) % width;
      // A right rotation becomes the matching left one: by 3 in 8 bits is left by 5. The outer
      // modulus brings a count of 0 back from width to 0.
      if (code == ROTATERT) count = (width - count) % width;
      // Count 0 is split off because shifting right by the full width would be undefined for 32
      // bits.
      value = count == 0 ? a0 : ((a0 << count) | (a0 >> (width - count))) & mask;
      break;
    }
    case SMIN: value = static_cast<unsigned>(s0 < s1 ? s0 : s1); break;
    case SMAX: value = static_cast<unsigned>(s0 > s1 ? s0 : s1); break;
    case UMIN: value = a0 < a1 ? a0 : a1; break;
    case UMAX: value = a0 > a1 ? a0 : a1; break;
    case COMPARE: return nullptr;
    default: std::abort();
  }
  return reduced_int(value, width);
}

// Both operands floating constants of the mode; null when the arithmetic
// traps or has no tree code.
rtx fold_float_constants(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  tree_code tcode = real_arith_code(code);
  if (tcode == ERROR_MARK) return nullptr;
  real_value a = CONST_DOUBLE_REAL(op0), b = CONST_DOUBLE_REAL(op1), result{};
  if (!under_float_handler([&] {
        // The operands are rounded to the mode before the operation and the result after it, so no
        // extra precision of the host format gets into the constant.
        earith_in_mode(&result, tcode, real_value_truncate(mode, a), real_value_truncate(mode, b), mode);
        result = real_value_truncate(mode, result);
      }))
    return nullptr;
  return immed_real_const_1(result, mode);
}

// The algebraic identities of each code, for operands that are not both
// constants.
rtx apply_identities(rtx_code code, machine_mode mode, rtx op0, rtx op1, int width) {
  // Floating identities are not exact in general: -0.0 + 0.0 is 0.0, not -0.0, and x - x is not
  // zero for a NaN. Sums and differences are therefore left alone unless fast math allows it.
  bool fp_exact = float_mode_p(mode) && !flag_fast_math;
  switch (code) {
    case PLUS:
      if (fp_exact) return nullptr;
      if (op1 == zero_of(mode)) return op0;
      if (GET_CODE(op0) == NEG) return cse_gen_binary(MINUS, mode, op1, XEXP(op0, 0));
      if (GET_CODE(op1) == NEG) return cse_gen_binary(MINUS, mode, op0, XEXP(op1, 0));
      // The mode test leaves out plain integers, which have VOIDmode, so this handles a symbolic
      // constant plus an offset.
      if (GET_CODE(op1) == CONST_INT && CONSTANT_P(op0) && GET_MODE(op0) != VOIDmode)
        return plus_constant_wide(op0, INTVAL(op1));
      if (GET_CODE(op0) == CONST_INT && CONSTANT_P(op1) && GET_MODE(op1) != VOIDmode)
        return plus_constant_wide(op1, INTVAL(op0));
      // Like terms are tried before the general expansion, which costs more and gives up on sums
      // of just two terms.
      if (!float_mode_p(mode))
        if (rtx tem = combine_coefficients(mode, op0, op1, false)) return tem;
      if (integral_mode_p(mode) && (plus_or_minus_p(op0) || plus_or_minus_p(op1)))
        return simplify_plus_minus(code, mode, op0, op1);
      return nullptr;
    case COMPARE:
      if (op1 == const0_rtx && !fp_exact) return op0;
      return nullptr;
    case MINUS:
      if (fp_exact) return nullptr;
      // An operand with side effects must still be evaluated, so it cannot be dropped. The same
      // test guards the other folds here that discard an operand.
      if (rtx_equal_p(op0, op1) && !side_effects_p(op0)) return zero_of(mode);
      if (op0 == zero_of(mode)) return gen_rtx(NEG, mode, op1);
      // In two's complement ~x is -x - 1, hence -1 - x.
      if (op0 == constm1_rtx && integral_mode_p(mode)) return gen_rtx(NOT, mode, op1);
      if (op1 == zero_of(mode)) return op0;
      if (!float_mode_p(mode))
        if (rtx tem = combine_coefficients(mode, op0, op1, true)) return tem;
      if (GET_CODE(op1) == NEG) return cse_gen_binary(PLUS, mode, op0, XEXP(op1, 0));
      if (integral_mode_p(mode) && (plus_or_minus_p(op0) || plus_or_minus_p(op1)))
        if (rtx tem = simplify_plus_minus(code, mode, op0, op1)) return tem;
      // Subtraction of a constant becomes addition of its negation, so that both forms of an
      // offset end up alike.
      if (GET_CODE(op1) == CONST_INT && GET_MODE(op0) != VOIDmode && negatable_const_int_p(mode, op1))
        return plus_constant_wide(op0, static_cast<int>(0u - static_cast<unsigned>(INTVAL(op1))));
      // The bits of x & y are all set in x, so subtracting them borrows nothing and just clears
      // them. For x = 13 and y = 6, 13 - 4 and 13 & ~6 are both 9.
      if (GET_CODE(op1) == AND && rtx_equal_p(op0, XEXP(op1, 0)))
        return gen_rtx(AND, mode, op0, gen_rtx(NOT, mode, XEXP(op1, 1)));
      if (GET_CODE(op1) == AND && rtx_equal_p(op0, XEXP(op1, 1)))
        return gen_rtx(AND, mode, op0, gen_rtx(NOT, mode, XEXP(op1, 0)));
      return nullptr;
    case MULT:
      if (op1 == constm1_rtx) {
        rtx tem = simplify_unary_operation(NEG, mode, op0, mode);
        return tem ? tem : gen_rtx(NEG, mode, op0);
      }
      if (op1 == const0_rtx && (!float_mode_p(mode) || flag_fast_math) && !side_effects_p(op0))
        return op1;
      if (op1 == const1_rtx) return op0;
      // While rtx_equal_function_value_matters is set, a product stays a MULT.
      // combine_coefficients depends on this difference when it looks at the code it gets back.
      if (GET_CODE(op1) == CONST_INT && !rtx_equal_function_value_matters) {
        int k = const_exact_log2(op1, mode);
        if (k >= 0) return gen_rtx(ASHIFT, mode, op0, gen_rtx(CONST_INT, VOIDmode, k));
      }
      if (GET_CODE(op1) == CONST_DOUBLE && float_mode_p(GET_MODE(op1)) && GET_MODE(op0) == mode) {
        // Doubling by addition gives exactly the same value, so no fast-math test is needed. The
        // second operand is a copy, so that the two sides do not share a structure that may be
        // modified.
        if (real_equals(op1, dconst2)) return gen_rtx(PLUS, mode, op0, copy_rtx(op0));
        if (real_equals(op1, dconstm1)) return gen_rtx(NEG, mode, op0);
      }
      return nullptr;
    case DIV:
    case UDIV:
      // Only unsigned division becomes a shift: signed division rounds toward zero, so -1 / 2 is 0
      // while an arithmetic shift gives -1. A divisor of 1 has k = 0 and is left to the next test.
      if (code == UDIV && GET_CODE(op1) == CONST_INT) {
        int k = const_exact_log2(op1, mode);
        if (k > 0) return gen_rtx(LSHIFTRT, mode, op0, gen_rtx(CONST_INT, VOIDmode, k));
      }
      if (op1 == const1_rtx) return op0;
      if (op0 == const0_rtx && (!float_mode_p(mode) || flag_fast_math) && !side_effects_p(op1))
        return op0;
      // Multiplying by the reciprocal is cheaper but may round differently, as 1 / 3 is not exact,
      // so fast math is required. Zero is excluded because it has no reciprocal.
      if (code == DIV && flag_fast_math && GET_CODE(op1) == CONST_DOUBLE && float_mode_p(GET_MODE(op1)) &&
          !real_equals(op1, dconst0)) {
        real_value d = CONST_DOUBLE_REAL(op1), reciprocal{};
        if (!under_float_handler([&] { earith(&reciprocal, RDIV_EXPR, dconst1, d); })) return nullptr;
        return gen_rtx(MULT, mode, op0, immed_real_const_1(reciprocal, mode));
      }
      return nullptr;
    case MOD:
    case UMOD:
      if (code == UMOD && GET_CODE(op1) == CONST_INT) {
        int k = const_exact_log2(op1, mode);
        // The remainder by 2^k is its low k bits: x % 8 becomes x & 7.
        if (k > 0) return gen_rtx(AND, mode, op0, gen_rtx(CONST_INT, VOIDmode, wrap_sub(INTVAL(op1), 1)));
      }
      if ((op0 == const0_rtx || op1 == const1_rtx) && !side_effects_p(op0) && !side_effects_p(op1))
        return const0_rtx;
      return nullptr;
    case AND:
      if (op1 == const0_rtx && !side_effects_p(op0)) return const0_rtx;
      if (all_ones_p(op1, mode)) return op0;
      // Condition-code modes are left out of this and similar folds, as their values are not plain
      // integers.
      if (op0 == op1 && GET_MODE_CLASS(mode) != MCLASS_CC) return op0;
      if (((GET_CODE(op0) == NOT && rtx_equal_p(XEXP(op0, 0), op1)) ||
           (GET_CODE(op1) == NOT && rtx_equal_p(XEXP(op1, 0), op0))) &&
          !side_effects_p(op0) && GET_MODE_CLASS(mode) != MCLASS_CC)
        return const0_rtx;
      return nullptr;
    case IOR:
      if (op1 == const0_rtx) return op0;
      if (all_ones_p(op1, mode)) return op1;
      if (rtx_equal_p(op0, op1)) return op0;
      if (((GET_CODE(op0) == NOT && rtx_equal_p(XEXP(op0, 0), op1)) ||
           (GET_CODE(op1) == NOT && rtx_equal_p(XEXP(op1, 0), op0))) &&
          !side_effects_p(op0) && GET_MODE_CLASS(mode) != MCLASS_CC)
        return constm1_rtx;
      return nullptr;
    case XOR:
      if (op1 == const0_rtx) return op0;
      if (all_ones_p(op1, mode)) return gen_rtx(NOT, mode, op0);
      if (op0 == op1 && !side_effects_p(op0) && GET_MODE_CLASS(mode) != MCLASS_CC) return const0_rtx;
      return nullptr;
    case ROTATE:
    case ROTATERT:
      // A word of all ones looks the same after any rotation, so only the side effects of the
      // count matter. The remaining rotation identities are those shared with the shifts.
      if (GET_CODE(op0) == CONST_INT && width <= 32 &&
          static_cast<unsigned>(INTVAL(op0)) == mode_mask(mode) && !side_effects_p(op1))
        return op0;
      [[fallthrough]];
    case ASHIFT:
    case ASHIFTRT:
    case LSHIFTRT:
      if (op1 == const0_rtx) return op0;
      if (op0 == const0_rtx && !side_effects_p(op1)) return op0;
      return nullptr;
    case SMIN:
    case SMAX:
    case UMIN:
    case UMAX: {
      // A constant at the end of the mode's range wins against any value. In 8 bits, SMIN with
      // -128 and SMAX with 127 give the constant, as do UMIN with 0 and UMAX with -1. The other
      // operand vanishes, so it must have no side effects.
      if (width <= 32 && GET_CODE(op1) == CONST_INT && !side_effects_p(op0)) {
        unsigned v = static_cast<unsigned>(INTVAL(op1)) & mode_mask(mode);
        unsigned min_signed = 1u << (width - 1);
        if ((code == SMIN && v == min_signed) || (code == SMAX && v == (mode_mask(mode) >> 1)) ||
            (code == UMIN && INTVAL(op1) == 0) || (code == UMAX && INTVAL(op1) == -1))
          return op1;
      }
      if (rtx_equal_p(op0, op1) && !side_effects_p(op0)) return op0;
      return nullptr;
    }
    default:
      std::abort();
  }
}

}  // namespace

int const_exact_log2(rtx x, machine_mode mode) {
  if (GET_CODE(x) != CONST_INT) return -1;
  // In a mode of one word, -2^31 is the bit pattern of 2^31 and gives 31. The test turns it away
  // only where the sign extends into a second word.
  if (GET_MODE_BITSIZE(mode) > 32 && INTVAL(x) <= 0) return -1;
  return exact_log2_wide(static_cast<unsigned>(INTVAL(x)));
}

bool nested_divisor(rtx_code code, machine_mode mode, int k, int c, int *product) {
  int width = GET_MODE_BITSIZE(mode);
  if (width <= 0 || width > 32 || k == 0 || c == 0) return false;
  if (code == UDIV) {
    uint64_t mask = mode_mask(mode);
    // Both factors are below 2^32, so their product cannot overflow 64 bits. In 8 bits 16 * 15 =
    // 240 is accepted, while 16 * 16 = 256 exceeds 255 and is refused; wrapped, it would have been
    // a divisor of 0.
    uint64_t p = (static_cast<uint64_t>(static_cast<unsigned>(k)) & mask) *
                 (static_cast<uint64_t>(static_cast<unsigned>(c)) & mask);
    if (p > mask) return false;
    *product = static_cast<int>(static_cast<unsigned>(p));
    return true;
  }
  if (code != DIV) return false;
  // Reads a constant as a signed number of the mode, whichever form it has: in 8 bits 200 becomes
  // 200 - 256 = -56.
  auto value = [width](int v) {
    int64_t u = static_cast<int64_t>(static_cast<unsigned>(v)) & ((int64_t{1} << width) - 1);
    return u >= (int64_t{1} << (width - 1)) ? u - (int64_t{1} << width) : u;
  };
  int64_t p = value(k) * value(c);
  // The product must lie within the signed range. In 8 bits 16 * 8 = 128 is refused, but 16 * -8 =
  // -128 is accepted. On refusal *product is left untouched.
  if (p < -(int64_t{1} << (width - 1)) || p >= (int64_t{1} << (width - 1))) return false;
  *product = static_cast<int>(p);
  return true;
}

// Constant operands of one word, of the floating mode or of two words are
// folded; any other pair goes through the identities of the code.
rtx simplify_binary_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  // Comparisons are folded by simplify_relational_operation, which needs the mode of the operands
  // rather than that of the result.
  if (GET_RTX_CLASS(code) == '<') std::abort();
  int width = GET_MODE_BITSIZE(mode);
  if (GET_CODE(op0) == CONST_INT && GET_CODE(op1) == CONST_INT && width >= 1 && width <= 32)
    return fold_word_constants(code, mode, op0, op1, width);
  if (float_mode_p(mode) && GET_CODE(op0) == CONST_DOUBLE && GET_CODE(op1) == CONST_DOUBLE &&
      GET_MODE(op0) == mode && GET_MODE(op1) == mode)
    return fold_float_constants(code, mode, op0, op1);
  // Null from this folder is final: the identities are not tried on two constants, so a 64-bit
  // division of constants stays as it is.
  if (width == 64 && GET_MODE_CLASS(mode) == MCLASS_INT &&
      (GET_CODE(op0) == CONST_INT || GET_CODE(op0) == CONST_DOUBLE) &&
      (GET_CODE(op1) == CONST_INT || GET_CODE(op1) == CONST_DOUBLE))
    return fold_double_words(code, mode, op0, op1);
  return apply_identities(code, mode, op0, op1, width);
}

rtx simplify_ternary_operation(rtx_code code, machine_mode mode, machine_mode op0_mode, rtx op0,
                               rtx op1, rtx op2) {
  int width = GET_MODE_BITSIZE(mode);
  // A mode without a size is treated as one word, which also keeps reduced_int from shifting by
  // -1.
  if (width == 0) width = 32;
  switch (code) {
    case IF_THEN_ELSE:
      // Any constant other than the shared zero counts as true. It is compared by pointer, so zero
      // must be represented by const0_rtx.
      if (GET_CODE(op0) == CONST_INT) return op0 != const0_rtx ? op1 : op2;
      return nullptr;
    case SIGN_EXTRACT:
    case ZERO_EXTRACT: {
      if (GET_CODE(op0) != CONST_INT || GET_CODE(op1) != CONST_INT || GET_CODE(op2) != CONST_INT)
        return nullptr;
      int size = INTVAL(op1), pos = INTVAL(op2);
      // The field must be nonempty and lie wholly within the operand's mode.
      if (size <= 0 || pos < 0 || size + pos > GET_MODE_BITSIZE(op0_mode) || width > 32) return nullptr;
      unsigned value = static_cast<unsigned>(INTVAL(op0)) >> pos;
      // A field of 32 bits needs no mask, and 1u << 32 would be undefined. Taking 3 bits at
      // position 2 of 180 (binary 10110100) gives 101, which is 5 zero-extended and (5 ^ 4) - 4 =
      // -3 sign-extended.
      if (size < 32) {
        value &= (1u << size) - 1;
        if (code == SIGN_EXTRACT) {
          unsigned sign = 1u << (size - 1);
          value = (value ^ sign) - sign;
        }
      }
      return reduced_int(value, width);
    }
    default:
      std::abort();
  }
}

rtx cse_gen_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  // Commutative operands are put in a fixed order, with constants second and registers and other
  // simple objects after compound expressions. Most identities look for a constant in op1 alone,
  // so without the swap 0 + x would be missed.
  if (GET_RTX_CLASS(code) == 'c') {
    bool swap = (CONSTANT_P(op0) && GET_CODE(op1) != CONST_INT) ||
                (GET_RTX_CLASS(GET_CODE(op0)) == 'o' && GET_RTX_CLASS(GET_CODE(op1)) != 'o') ||
                (GET_CODE(op0) == SUBREG && GET_RTX_CLASS(GET_CODE(SUBREG_REG(op0))) == 'o' &&
                 GET_RTX_CLASS(GET_CODE(op1)) != 'o');
    if (swap) {
      rtx tem = op0;
      op0 = op1;
      op1 = tem;
    }
  }
  if (rtx tem = simplify_binary_operation(code, mode, op0, op1)) return tem;
  // The identities leave a register plus an integer alone, so it is built here by
  // plus_constant_wide, which can merge the offset with one already in op0. x - 4 is built as x
  // plus -4.
  if ((code == PLUS || code == MINUS) && GET_CODE(op1) == CONST_INT && GET_MODE(op0) != VOIDmode &&
      (code == PLUS || negatable_const_int_p(mode, op1)))
    return plus_constant_wide(
        op0, code == PLUS ? INTVAL(op1) : static_cast<int>(0u - static_cast<unsigned>(INTVAL(op1))));
  // Reached too by constants that cannot be folded, such as 5 / 0, which stay as an expression.
  return gen_rtx(code, mode, op0, op1);
}

}  // namespace compiler

namespace compiler {

rtx gen_lowpart_if_possible(machine_mode mode, rtx x) {
  // The common routine is tried first; the rest of this function adds the case of a memory
  // reference read in another mode.
  if (rtx result = gen_lowpart_common(mode, x)) return result;
  if (GET_CODE(x) != MEM) return nullptr;
  // The low part is at offset 0 on this little-endian target.
  rtx address = plus_constant_wide(XEXP(x, 0), 0);
  // An address that is valid in one mode need not be so in another, so it is checked again for the
  // new mode.
  if (!memory_address_p(mode, address)) return nullptr;
  rtx mem = gen_rtx(MEM, mode, address);
  // The new MEM starts without the attributes of the old one. Losing the volatile flag would let
  // later passes drop or merge accesses, so all three flags are copied.
  set_rtx_flag(mem, RTX_V_FLAG, MEM_VOLATILE_P(x));
  set_rtx_flag(mem, RTX_U_FLAG, RTX_UNCHANGING_P(x));
  set_rtx_flag(mem, RTX_S_FLAG, MEM_IN_STRUCT_P(x));
  return mem;
}

}  // namespace compiler
