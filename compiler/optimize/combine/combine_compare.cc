// Comparison simplification inside the combiner: both sides stripped of the
// same outer operations, a constant second, comparisons against constants
// turned into comparisons against zero, and the first operand reduced while
// the second stays a constant.  Every rewrite compares exactly what was
// compared before.
#include "compiler/core/flags.h"
#include "compiler/expand/optabs.h"
#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/simplify.h"

namespace compiler::comb {

namespace {

bool unsigned_code_p(rtx_code c) { return c == GEU || c == GTU || c == LEU || c == LTU; }

// The signed value of the bits of v in a mode of w bits.
long long signed_in_mode(unsigned v, int w) {
  if (w <= 0 || w >= 32) return static_cast<int>(v);
  v &= low_bits(w);
  if (v & bitw(w - 1)) return static_cast<long long>(v) - (1LL << w);
  return v;
}

bool both_shift_counts_equal(rtx a, rtx b) {
  return GET_CODE(a) == CONST_INT && GET_CODE(b) == CONST_INT && INTVAL(a) == INTVAL(b);
}

}  // namespace

int reversible_comparison_p(rtx x) {
  if (flag_fast_math || GET_CODE(x) == NE || GET_CODE(x) == EQ) return 1;
  rtx op0 = XEXP(x, 0);
  switch (GET_MODE_CLASS(GET_MODE(op0))) {
    case MCLASS_INT:
    case MCLASS_PARTIAL_INT:
    case MCLASS_COMPLEX_INT:
      return 1;
    case MCLASS_CC: {
      rtx v = get_last_value(op0);
      return v && GET_CODE(v) == COMPARE && !float_mode_p(GET_MODE(XEXP(v, 0)));
    }
    default:
      return 0;
  }
}

namespace {

// One comparison being simplified: its code and operands as the steps so
// far left them, and while the first operand is reduced against a constant
// second one, the first operand's mode and width, the mode's mask and sign
// bit, and the constant both ways: its bits in the mode (uk) and the
// signed value they stand for there (sk).
struct comparison_job {
  rtx_code code;
  rtx op0, op1;
  machine_mode mode = VOIDmode;
  int w = 0;
  unsigned mask = 0, sign = 0, uk = 0;
  long long sk = 0;

  void strip_common_outer_operation();
  void constant_second();
  void reduce_first_operand();
  bool read_constant();
  void constant_bits();
  void set_const(long long v);
  void canonical_code_and_constant();
  bool reduce_by_code();
  void compound_forms();
  void outer_low_part();
  void widen_narrow_mode();
};

// Strip the same outer operation from both sides.
void comparison_job::strip_common_outer_operation() {
  for (;;) {
    if (!unsigned_code_p(code) && GET_CODE(op0) == ASHIFTRT && GET_CODE(op1) == ASHIFTRT &&
        GET_CODE(XEXP(op0, 0)) == ASHIFT && GET_CODE(XEXP(op1, 0)) == ASHIFT &&
        GET_CODE(XEXP(XEXP(op0, 0), 0)) == SUBREG && GET_CODE(XEXP(XEXP(op1, 0), 0)) == SUBREG &&
        GET_MODE(SUBREG_REG(XEXP(XEXP(op0, 0), 0))) == GET_MODE(SUBREG_REG(XEXP(XEXP(op1, 0), 0))) &&
        both_shift_counts_equal(XEXP(op0, 1), XEXP(op1, 1)) &&
        both_shift_counts_equal(XEXP(op0, 1), XEXP(XEXP(op0, 0), 1)) &&
        both_shift_counts_equal(XEXP(op0, 1), XEXP(XEXP(op1, 0), 1)) &&
        INTVAL(XEXP(op0, 1)) ==
            mode_bits(GET_MODE(op0)) - mode_bits(GET_MODE(SUBREG_REG(XEXP(XEXP(op0, 0), 0))))) {
      op0 = SUBREG_REG(XEXP(XEXP(op0, 0), 0));
      op1 = SUBREG_REG(XEXP(XEXP(op1, 0), 0));
    }

    rtx_code c0 = GET_CODE(op0);
    if (c0 == GET_CODE(op1) && mode_bits(GET_MODE(op0)) <= 32 &&
        ((c0 == ROTATE && (code == NE || code == EQ)) ||
         ((c0 == LSHIFTRT || c0 == ASHIFT) && code != GT && code != LT && code != GE && code != LE) ||
         (c0 == ASHIFTRT && code != GTU && code != LTU && code != GEU)) &&
        GET_CODE(XEXP(op0, 1)) == CONST_INT && XEXP(op0, 1) == XEXP(op1, 1) &&
        INTVAL(XEXP(op0, 1)) >= 0 && INTVAL(XEXP(op0, 1)) < 32) {
      machine_mode m = GET_MODE(op0);
      unsigned mask = combine_mode_mask(m);
      int c = INTVAL(XEXP(op0, 1));
      if (c0 == LSHIFTRT || c0 == ASHIFTRT)
        mask &= (mask >> c) << c;
      else
        mask = (mask & (mask << c)) >> c;
      if ((nonzero_bits(XEXP(op0, 0), m) & ~mask) == 0 &&
          (nonzero_bits(XEXP(op1, 0), m) & ~mask) == 0) {
        op0 = XEXP(op0, 0);
        op1 = XEXP(op1, 0);
        continue;
      }
      break;
    }
    if (c0 == AND && GET_CODE(op1) == AND && GET_CODE(XEXP(op0, 1)) == CONST_INT &&
        GET_CODE(XEXP(op1, 1)) == CONST_INT) {
      rtx i0 = XEXP(op0, 0), i1 = XEXP(op1, 0);
      int k0 = INTVAL(XEXP(op0, 1)), k1 = INTVAL(XEXP(op1, 1));
      bool changed = false;
      if (GET_CODE(i0) == SUBREG && GET_CODE(i1) == SUBREG &&
          GET_MODE_SIZE(GET_MODE(i0)) > GET_MODE_SIZE(GET_MODE(SUBREG_REG(i0))) &&
          GET_MODE_SIZE(GET_MODE(i1)) > GET_MODE_SIZE(GET_MODE(SUBREG_REG(i1))) &&
          GET_MODE(SUBREG_REG(i0)) == GET_MODE(SUBREG_REG(i1)) && mode_bits(GET_MODE(i0)) <= 32 &&
          k0 == -1 && k1 == -1 && (nonzero_bits(SUBREG_REG(i0), GET_MODE(i0)) & 1) &&
          (nonzero_bits(SUBREG_REG(i1), GET_MODE(SUBREG_REG(i1))) & 1)) {
        op0 = SUBREG_REG(i0);
        op1 = SUBREG_REG(i1);
        code = unsigned_condition(code);
        changed = true;
      } else if (k0 == k1) {
        machine_mode m = GET_MODE(op0);
        for (machine_mode t = class_narrowest_mode[GET_MODE_CLASS(m)]; t != VOIDmode && t != m;
             t = GET_MODE_WIDER_MODE(t))
          if (combine_mode_mask(t) == static_cast<unsigned>(k0)) {
            op0 = gen_lowpart_for_combine(t, i0);
            op1 = gen_lowpart_for_combine(t, i1);
            code = unsigned_condition(code);
            changed = true;
            break;
          }
      }
      if (!changed) break;
      continue;
    }
    if ((c0 == NOT && GET_CODE(op1) == NOT) ||
        (c0 == NEG && GET_CODE(op1) == NEG && (code == NE || code == EQ))) {
      op0 = XEXP(op0, 0);
      op1 = XEXP(op1, 0);
      code = swap_condition(code);
      continue;
    }
    break;
  }
}

// A constant goes second.
void comparison_job::constant_second() {
  if (CONSTANT_P(op0) && GET_CODE(op1) != CONST_INT) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
}

// Reduce the first operand while the second is a constant (each step
// takes the operand apart; the bound only guards against a rule pair that
// would undo each other).
void comparison_job::reduce_first_operand() {
  for (int steps = 0; GET_CODE(op1) == CONST_INT && steps < 100; steps++) {
    if (!read_constant()) break;
    canonical_code_and_constant();
    machine_mode reduced_mode = mode;
    bool go_on = reduce_by_code();
    // A first operand reduced to a constant no longer has a mode, and a
    // narrow constant may be written with its bits from the sign bit up
    // clear (32768 for the HI sign bit): both constants take the
    // sign-extended form of the mode, so that they compare as its values.
    if (GET_CODE(op0) == CONST_INT && GET_CODE(op1) == CONST_INT && reduced_mode != VOIDmode) {
      op0 = const_in_mode(static_cast<unsigned>(INTVAL(op0)), reduced_mode);
      op1 = const_in_mode(static_cast<unsigned>(INTVAL(op1)), reduced_mode);
      break;
    }
    if (!go_on) break;
  }
}

// The view of the constant for one reduction step; false when the first
// operand's mode is one the reduction does not know.
bool comparison_job::read_constant() {
  mode = GET_MODE(op0);
  w = mode_bits(mode);
  if (GET_MODE_CLASS(mode) != MCLASS_INT &&
      !(mode == VOIDmode && (GET_CODE(op0) == COMPARE || comparison_code_p(GET_CODE(op0)))))
    return false;
  mask = combine_mode_mask(mode);
  sign = w > 0 && w <= 32 ? bitw(w - 1) : 0;
  constant_bits();
  return true;
}

// The constant's bits in the mode and the signed value they stand for.
void comparison_job::constant_bits() {
  uk = w > 0 && w <= 32 ? static_cast<unsigned>(INTVAL(op1)) & mask
                        : static_cast<unsigned>(INTVAL(op1));
  sk = w > 0 ? signed_in_mode(uk, w) : INTVAL(op1);
}

// The constant becomes V.
void comparison_job::set_const(long long v) {
  op1 = const_in_mode(static_cast<unsigned>(v), mode);
  constant_bits();
}

// The code and constant in canonical form: a value that can only be 0 or
// one bit (or 0 or -1) compared with that bit (or -1) is compared with
// zero, a bound moves by one to turn a strict comparison into a loose one,
// and an unsigned bound at an end of the range becomes an equality or a
// sign test.
void comparison_job::canonical_code_and_constant() {
  // A value that is 0 or one bit compared with that bit.  GE and LT need
  // the bit to be a positive value: 0 and the sign bit are ordered the
  // other way round.
  if (uk != 0 && w <= 32 && exact_log2_u(uk) >= 0 && nonzero_bits(op0, mode) == uk &&
      (code == NE || code == EQ || code == GEU || code == LTU ||
       ((code == GE || code == LT) && sk > 0))) {
    code = code == EQ || code == GE || code == GEU ? NE : EQ;
    set_const(0);
  }
  // A value that is 0 or -1 compared with -1.
  if (sk == -1 && w <= 32 &&
      (code == NE || code == EQ || code == GT || code == LE || code == GEU || code == LTU) &&
      num_sign_bit_copies(op0, mode) == w) {
    code = code == EQ || code == LE || code == GEU ? NE : EQ;
    set_const(0);
  }

  // The canonical code and constant.
  switch (code) {
    case LT:
      if (sk > 0) {
        set_const(sk - 1);
        code = LE;
      } else {
        break;
      }
      [[fallthrough]];
    case LE:
      if (sk < 0) {
        set_const(sk + 1);
        code = LT;
      } else if (sk == 0 && w <= 32 && (nonzero_bits(op0, mode) & sign) == 0) {
        code = EQ;
      }
      break;
    case GE:
      if (sk > 0) {
        set_const(sk - 1);
        code = GT;
      } else {
        break;
      }
      [[fallthrough]];
    case GT:
      if (sk < 0) {
        set_const(sk + 1);
        code = GE;
      } else if (sk == 0 && w <= 32 && (nonzero_bits(op0, mode) & sign) == 0) {
        code = NE;
      }
      break;
    case LTU:
      if (uk > 0) {
        set_const(static_cast<long long>(uk) - 1);
        code = LEU;
      } else {
        break;
      }
      [[fallthrough]];
    case LEU:
      if (uk == 0) {
        code = EQ;
      } else if (w > 0 && w <= 32 && uk == sign - 1) {
        code = GE;
        set_const(0);
      }
      break;
    case GEU:
      if (uk > 1) {
        set_const(static_cast<long long>(uk) - 1);
        code = GTU;
      } else {
        break;
      }
      [[fallthrough]];
    case GTU:
      if (uk == 0) {
        code = NE;
      } else if (w > 0 && w <= 32 && uk == sign - 1) {
        code = LT;
        set_const(0);
      }
      break;
    default:
      break;
  }
}

// One reduction of the first operand by its code; true when it was taken
// apart and the reduction goes on.
bool comparison_job::reduce_by_code() {
  bool equality = code == NE || code == EQ;
  bool sign_bit_test = (code == LT || code == GE) && uk == 0;
  bool unsigned_cmp = code == GTU || code == LEU || code == LTU;

  if (sign_bit_test && w > 0 && w <= 32) op0 = force_to_mode(op0, mode, sign, nullptr, 0);

  rtx_code c0 = GET_CODE(op0);
  bool from_ashiftrt = false;
  switch (c0) {
    case ZERO_EXTRACT:
      if (GET_CODE(XEXP(op0, 0)) == CONST_INT && XEXP(op0, 1) == const1_rtx && equality && uk == 0) {
        int i = exact_log2_u(static_cast<unsigned>(INTVAL(XEXP(op0, 0))));
        if (i >= 0) {
          op0 = XEXP(op0, 2);
          op1 = gen_int(static_cast<unsigned>(i));
          code = reverse_condition(code);
          return true;
        }
      }
      [[fallthrough]];
    case SIGN_EXTRACT: {
      rtx tem = expand_compound_operation(op0);
      if (tem != op0) {
        op0 = tem;
        return true;
      }
      break;
    }
    case NOT:
      if (equality) {
        rtx t = simplify_unary_operation(NOT, mode, op1, mode);
        if (t) {
          op0 = XEXP(op0, 0);
          op1 = t;
          return true;
        }
      }
      if (sign_bit_test) {
        op0 = XEXP(op0, 0);
        code = code == GE ? LT : GE;
        return true;
      }
      break;
    case NEG:
      if (equality) {
        rtx t = simplify_unary_operation(NEG, mode, op1, mode);
        if (t) {
          op0 = XEXP(op0, 0);
          op1 = t;
          return true;
        }
      }
      if (uk != 0) break;
      if (sign_bit_test &&
          (GET_CODE(XEXP(op0, 0)) == ABS ||
           (w <= 32 && (nonzero_bits(XEXP(op0, 0), mode) & sign) == 0))) {
        op0 = XEXP(op0, 0);
        code = code == LT ? NE : EQ;
        return true;
      }
      // (-a) against zero is a against zero the other way round, when -a
      // cannot overflow; an unsigned order against zero does not turn.
      if (!unsigned_code_p(code) && num_sign_bit_copies(op0, mode) >= 2) {
        op0 = XEXP(op0, 0);
        code = swap_condition(code);
        return true;
      }
      break;
    case ROTATE:
      if (equality && GET_CODE(XEXP(op0, 1)) == CONST_INT) {
        rtx t = simplify_binary_operation(ROTATERT, mode, op1, XEXP(op0, 1));
        if (t) {
          op0 = XEXP(op0, 0);
          op1 = t;
          return true;
        }
      }
      if (uk != 0) break;
      if (sign_bit_test && GET_CODE(XEXP(op0, 1)) == CONST_INT && w <= 32 &&
          INTVAL(XEXP(op0, 1)) >= 0 && INTVAL(XEXP(op0, 1)) < w) {
        op0 = simplify_and_const_int(nullptr, mode, XEXP(op0, 0),
                                     bitw(w - 1 - INTVAL(XEXP(op0, 1))));
        code = code == LT ? NE : EQ;
        return true;
      }
      [[fallthrough]];
    case ABS:
      if (uk == 0 && equality) {
        op0 = XEXP(op0, 0);
        return true;
      }
      break;
    case SIGN_EXTEND: {
      machine_mode im = GET_MODE(XEXP(op0, 0));
      int ib = mode_bits(im);
      if (!unsigned_cmp && ib > 0 && ib <= 32 && static_cast<unsigned long long>(uk) < (1ULL << (ib - 1))) {
        op0 = XEXP(op0, 0);
        return true;
      }
      break;
    }
    case SUBREG: {
      rtx inner = SUBREG_REG(op0);
      // A narrow difference of a value known to fit and a small
      // constant, compared with a small constant: the same comparison in
      // the wider mode, for equality and unsigned orders only (a signed
      // order sees the wrap of the narrow difference).
      if (w <= 32 && subreg_lowpart_p(op0) && GET_CODE(inner) == PLUS &&
          GET_CODE(XEXP(inner, 1)) == CONST_INT && INTVAL(XEXP(inner, 1)) < 0 &&
          (equality || unsigned_code_p(code))) {
        int half = static_cast<int>(mask) / 2;
        long long a = -static_cast<long long>(INTVAL(XEXP(inner, 1)));
        if (a < half && static_cast<long long>(uk) < half &&
            (nonzero_bits(XEXP(inner, 0), GET_MODE(inner)) & ~mask) == 0) {
          op0 = inner;
          return true;
        }
      }
      if (!(subreg_lowpart_p(op0) && mode_bits(GET_MODE(inner)) < w)) break;
      [[fallthrough]];
    }
    case ZERO_EXTEND: {
      machine_mode im = GET_MODE(XEXP(op0, 0));
      if ((unsigned_cmp || equality) && mode_bits(im) <= 32 && im != VOIDmode &&
          uk < combine_mode_mask(im)) {
        op0 = XEXP(op0, 0);
        return true;
      }
      break;
    }
    case PLUS:
      if (equality) {
        rtx t = simplify_binary_operation(MINUS, mode, op1, XEXP(op0, 1));
        if (t) {
          op0 = XEXP(op0, 0);
          op1 = t;
          return true;
        }
      }
      if (uk == 0 && XEXP(op0, 1) == constm1_rtx && GET_CODE(XEXP(op0, 0)) == ABS && sign_bit_test) {
        op0 = XEXP(XEXP(op0, 0), 0);
        code = code == LT ? EQ : NE;
        return true;
      }
      break;
    case MINUS:
      if (equality) {
        rtx t = simplify_binary_operation(PLUS, mode, XEXP(op0, 1), op1);
        if (t) {
          op0 = XEXP(op0, 0);
          op1 = t;
          return true;
        }
        t = simplify_binary_operation(MINUS, mode, XEXP(op0, 0), op1);
        if (t) {
          op0 = XEXP(op0, 1);
          op1 = t;
          return true;
        }
      }
      if (sign_bit_test && GET_CODE(XEXP(op0, 0)) == ASHIFTRT &&
          GET_CODE(XEXP(XEXP(op0, 0), 1)) == CONST_INT && INTVAL(XEXP(XEXP(op0, 0), 1)) == w - 1 &&
          rtx_equal_p(XEXP(XEXP(op0, 0), 0), XEXP(op0, 1))) {
        op0 = XEXP(op0, 1);
        code = code == GE ? LE : GT;
        return true;
      }
      break;
    case XOR:
      if (equality) {
        rtx t = simplify_binary_operation(XOR, mode, XEXP(op0, 1), op1);
        if (t) {
          op0 = XEXP(op0, 0);
          op1 = t;
          return true;
        }
      }
      break;
    case EQ: case NE: case LT: case LTU: case LE: case LEU: case GT: case GTU: case GE:
    case GEU: {
      if (uk != 0 || XEXP(op0, 0) == cc0_rtx ||
          GET_MODE_CLASS(GET_MODE(XEXP(op0, 0))) == MCLASS_CC)
        break;
      rtx t0 = XEXP(op0, 0), t1 = XEXP(op0, 1);
      if (GET_CODE(t0) == COMPARE) {
        t1 = XEXP(t0, 1);
        t0 = XEXP(t0, 0);
      }
      if (code == NE || (code == EQ && reversible_comparison_p(op0))) {
        code = code == NE ? c0 : reverse_condition(c0);
        op0 = t0;
        op1 = t1;
        return true;
      }
      break;
    }
    case IOR:
      if (sign_bit_test && GET_CODE(XEXP(op0, 0)) == PLUS && XEXP(XEXP(op0, 0), 1) == constm1_rtx &&
          rtx_equal_p(XEXP(XEXP(op0, 0), 0), XEXP(op0, 1))) {
        op0 = XEXP(op0, 1);
        code = code == GE ? GT : LE;
        return true;
      }
      break;
    case AND: {
      rtx x = XEXP(op0, 0), c = XEXP(op0, 1);
      if (uk == 0 && equality && GET_CODE(x) == ASHIFT && XEXP(x, 0) == const1_rtx) {
        op0 = simplify_and_const_int(op0, mode, gen_rtx_combine(LSHIFTRT, mode, c, XEXP(x, 1)), 1);
        return true;
      }
      if (uk == 0 && equality && w <= 32 && GET_CODE(c) == CONST_INT && GET_CODE(x) == LSHIFTRT &&
          GET_CODE(XEXP(x, 1)) == CONST_INT && INTVAL(XEXP(x, 1)) >= 0 && INTVAL(XEXP(x, 1)) < 32 &&
          ((static_cast<unsigned>(INTVAL(c)) & mask) << INTVAL(XEXP(x, 1))) == 1u) {
        rtx y = XEXP(x, 0);
        rtx v = get_last_value(y);
        if (comparison_code_p(GET_CODE(y)) || (v && comparison_code_p(GET_CODE(v)))) {
          op0 = y;
          return true;
        }
      }
      if (equality && uk == 0 && GET_CODE(c) == CONST_INT && w <= 32 &&
          (static_cast<unsigned>(INTVAL(c)) & mask) == sign) {
        op0 = x;
        code = code == EQ ? GE : LT;
        return true;
      }
      if ((equality || unsigned_cmp) && GET_CODE(c) == CONST_INT && w <= 32) {
        int i = exact_log2_u((static_cast<unsigned>(INTVAL(c)) & mask) + 1);
        if (i >= 0 && i < 32 && (uk >> i) == 0) {
          machine_mode t = mode_for_size(static_cast<unsigned>(i), MCLASS_INT, 1);
          if (t != BLKmode) {
            op0 = gen_lowpart_for_combine(t, x);
            return true;
          }
        }
      }
      break;
    }
    case ASHIFT: {
      rtx x = XEXP(op0, 0), n = XEXP(op0, 1);
      if (GET_CODE(n) != CONST_INT) break;
      int s = INTVAL(n);
      int extra = equality ? 0 : 1;
      if (s >= 0 && s <= 31 - extra && (uk & low_bits(s)) == 0 && w <= 32 &&
          (nonzero_bits(x, mode) & ~(mask >> (s + extra))) == 0) {
        set_const(sk >> s);
        op0 = x;
        return true;
      }
      if (sign_bit_test && w <= 32 && s >= 0 && s < w) {
        op0 = simplify_and_const_int(nullptr, mode, x, bitw(w - 1 - s));
        code = code == LT ? NE : EQ;
        return true;
      }
      if (uk == 0 && equality && s == w - 1) {
        op0 = simplify_and_const_int(nullptr, mode, x, 1);
        return true;
      }
      break;
    }
    case ASHIFTRT: {
      rtx x = XEXP(op0, 0), n = XEXP(op0, 1);
      if (equality && uk == 0 && GET_CODE(n) == CONST_INT) {
        op0 = simplify_shift_const(nullptr, LSHIFTRT, mode, x, INTVAL(n));
        return true;
      }
      // A sign extension written as two shifts, compared in the narrow
      // mode: only when the constant has the same value there.
      if (!unsigned_cmp && GET_CODE(x) == ASHIFT && XEXP(x, 1) == n && GET_CODE(n) == CONST_INT &&
          INTVAL(n) > 0 && INTVAL(n) < w) {
        machine_mode t = mode_for_size(static_cast<unsigned>(w - INTVAL(n)), MCLASS_INT, 1);
        int tb = mode_bits(t);
        if (t != BLKmode && tb > 0 && tb <= 32 &&
            sk >= -(1LL << (tb - 1)) && sk <= (1LL << (tb - 1)) - 1) {
          op0 = gen_lowpart_for_combine(t, XEXP(x, 0));
          return true;
        }
      }
      from_ashiftrt = true;
    }
      [[fallthrough]];
    case LSHIFTRT: {
      rtx x = XEXP(op0, 0), n = XEXP(op0, 1);
      if (GET_CODE(n) != CONST_INT) break;
      int s = INTVAL(n);
      // The shifted-out bits are known zero: compare x with the constant
      // shifted back.  After a logical shift both sides are nonnegative,
      // so a signed order is the unsigned one, which is what the shift
      // back keeps.  After an arithmetic shift the constant must stay in
      // the shifted value's range.
      int limit = from_ashiftrt ? w - 1 : w;
      if (s >= 0 && s <= 31 && w <= 32 && (nonzero_bits(x, mode) & low_bits(s)) == 0 &&
          (uk == 0 || floor_log2_u(uk) + s < limit)) {
        set_const(static_cast<long long>(static_cast<unsigned long long>(uk) << s));
        op0 = x;
        if (!from_ashiftrt && s > 0 && !equality && !unsigned_code_p(code))
          code = unsigned_condition(code);
        return true;
      }
      if (uk == 0 && equality && s == w - 1) {
        op0 = x;
        code = code == NE ? LT : GE;
        return true;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

// Compound forms.
void comparison_job::compound_forms() {
  op0 = make_compound_operation(op0, op1 == const0_rtx ? COMPARE : SET);
  op1 = make_compound_operation(op1, SET);
}

// An outer low part of op0.
void comparison_job::outer_low_part() {
  if ((code == NE || code == EQ) && GET_CODE(op0) == SUBREG && subreg_lowpart_p(op0) &&
      GET_MODE_CLASS(GET_MODE(op0)) == MCLASS_INT) {
    rtx r = SUBREG_REG(op0);
    machine_mode rm = GET_MODE(r);
    if (GET_MODE_SIZE(GET_MODE(op0)) > GET_MODE_SIZE(rm)) {
      op1 = gen_lowpart_for_combine(rm, op1);
      op0 = r;
    } else if (mode_bits(rm) <= 32 &&
               (nonzero_bits(r, rm) & ~combine_mode_mask(GET_MODE(op0))) == 0) {
      rtx t = gen_lowpart_for_combine(rm, op1);
      if ((nonzero_bits(t, rm) & ~combine_mode_mask(GET_MODE(op0))) == 0) {
        op0 = r;
        op1 = t;
      }
    }
  }
}

// A narrow mode without a compare pattern is compared in a wider one.
void comparison_job::widen_narrow_mode() {
  machine_mode mode = GET_MODE(op0);
  if (GET_MODE_CLASS(mode) == MCLASS_INT && GET_MODE_SIZE(mode) < UNITS_PER_WORD && cmp_optab &&
      cmp_optab->handlers[mode].insn_code == NO_INSN_CODE) {
    int mb = mode_bits(mode);
    for (machine_mode t = GET_MODE_WIDER_MODE(mode); t != VOIDmode && mode_bits(t) <= 32;
         t = GET_MODE_WIDER_MODE(t)) {
      if (cmp_optab->handlers[t].insn_code == NO_INSN_CODE) continue;
      int diff = mode_bits(t) - mb;
      if (((code == NE || code == EQ || unsigned_code_p(code)) &&
           (nonzero_bits(op0, t) & ~combine_mode_mask(mode)) == 0 &&
           (nonzero_bits(op1, t) & ~combine_mode_mask(mode)) == 0) ||
          (num_sign_bit_copies(op0, t) > diff && num_sign_bit_copies(op1, t) > diff)) {
        op0 = gen_lowpart_for_combine(t, op0);
        op1 = gen_lowpart_for_combine(t, op1);
        break;
      }
      if (op1 == const0_rtx && (code == LT || code == GE) && mb <= 32) {
        op0 = gen_binary(AND, t, gen_lowpart_for_combine(t, op0), gen_int(bitw(mb - 1)));
        code = code == LT ? NE : EQ;
        break;
      }
    }
  }
}

}  // namespace

rtx_code simplify_comparison(rtx_code code, rtx *pop0, rtx *pop1) {
  comparison_job j{code, *pop0, *pop1};
  j.strip_common_outer_operation();
  j.constant_second();
  j.reduce_first_operand();
  j.compound_forms();
  j.outer_low_part();
  j.widen_narrow_mode();
  *pop0 = j.op0;
  *pop1 = j.op1;
  return j.code;
}

}  // namespace compiler::comb
