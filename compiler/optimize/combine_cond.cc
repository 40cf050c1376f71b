// Conditional values inside the combiner: IF_THEN_ELSE rewritten (store-flag
// forms, arms simplified with what the condition says about a register,
// canonical arm order, absolute value, minimum and maximum, conditional
// operations, single-bit selections), expressions found to take one of two
// values, and expressions simplified under a known relation.
#include "compiler/core/flags.h"
#include "compiler/optimize/combine_internal.h"
#include "compiler/optimize/jump.h"
#include "compiler/optimize/simplify.h"

namespace compiler::comb {

namespace {

// Accepts the codes that give back their left operand when the right one is 0, as in A + 0 or A <<
// 0. simplify_if_then_else relies on this to turn "operation or nothing" into an operation on 0.
bool seven_op(rtx_code c) {
  return c == PLUS || c == MINUS || c == IOR || c == XOR || c == ASHIFT || c == LSHIFTRT ||
         c == ASHIFTRT;
}
// The commutative part of seven_op: 0 is also an identity on the left. MINUS and the shifts are
// left out because 0 - A and 0 << A do not give A.
bool three_op(rtx_code c) { return c == PLUS || c == IOR || c == XOR; }

}  // namespace

// Works in stages. The arm simplification and the arm ordering rewrite X in place through
// record_change, and the later stages match that result; the first stage that finds a simpler form
// returns it. X itself comes back when none does, possibly with changed operands.
rtx simplify_if_then_else(rtx x) {
  machine_mode mode = GET_MODE(x);
  rtx cond = XEXP(x, 0);
  rtx true_rtx = XEXP(x, 1), false_rtx = XEXP(x, 2);
  bool comparison_p = comparison_code_p(GET_CODE(cond));
  rtx_code true_code = GET_CODE(cond);

  // Arms of true and 0 are the comparison's own value, so the selection disappears. With the arms
  // the other way round the reversed comparison serves, provided reversing is exact.
  if (comparison_p && true_rtx == const_true_rtx && false_rtx == const0_rtx)
    return gen_binary(true_code, mode, XEXP(cond, 0), XEXP(cond, 1));
  if (comparison_p && reversible_comparison_p(cond) && true_rtx == const0_rtx &&
      false_rtx == const_true_rtx)
    return gen_binary(reverse_condition(true_code), mode, XEXP(cond, 0), XEXP(cond, 1));

  // What the condition says about a register, used in each arm.
  if (comparison_p && reversible_comparison_p(cond) && GET_CODE(XEXP(cond, 0)) == REG) {
    rtx from = XEXP(cond, 0);
    rtx true_val = XEXP(cond, 1), false_val = true_val;
    rtx_code false_code = reverse_condition(true_code);
    bool swapped = false;
    // For NE the equality holds in the false arm. The local arms are exchanged so that true_rtx is
    // the one where FROM equals the compared value, which known_cond can then substitute outright.
    if (false_code == EQ) {
      swapped = true;
      std::swap(true_rtx, false_rtx);
      true_code = EQ;
      false_code = NE;
    }
    // A register that can hold just one value besides 0 is also known in the unequal arm. If
    // nonzero_bits gives 4, b is 2 and false_val becomes 1 << 2 = 4, so that arm too is simplified
    // under an EQ.
    if (true_code == EQ && true_val == const0_rtx) {
      machine_mode fm = GET_MODE(from);
      int b = exact_log2_u(nonzero_bits(from, fm));
      if (b >= 0) {
        false_code = EQ;
        false_val = gen_int(1u << b);
      } else if (num_sign_bit_copies(from, fm) == mode_bits(fm)) {
        // All bits are copies of the sign bit, so the register is 0 or -1, and unequal to 0 means
        // -1.
        false_code = EQ;
        false_val = constm1_rtx;
      }
    }
    // known_cond rewrites its argument in place, so it is given a copy and the arm still held by X
    // stays intact until record_change installs the result. The subst call, with pc_rtx as both
    // patterns, then simplifies what the substitution produced.
    if (reg_mentioned_p(from, true_rtx))
      true_rtx = subst(known_cond(copy_rtx(true_rtx), true_code, from, true_val), pc_rtx, pc_rtx, 0, 0);
    if (reg_mentioned_p(from, false_rtx))
      false_rtx =
          subst(known_cond(copy_rtx(false_rtx), false_code, from, false_val), pc_rtx, pc_rtx, 0, 0);
    // Undoes the local exchange, so each arm returns to its own side of the unchanged condition.
    record_change(&XEXP(x, 1), swapped ? false_rtx : true_rtx);
    record_change(&XEXP(x, 2), swapped ? true_rtx : false_rtx);
    true_rtx = XEXP(x, 1);
    false_rtx = XEXP(x, 2);
    // The exchange may have forced true_code to EQ; the stages below need the code the condition
    // really has.
    true_code = GET_CODE(cond);
  }

  // The canonical order of the arms.
  if (comparison_p && reversible_comparison_p(cond) &&
      (true_rtx == pc_rtx ||
       (CONSTANT_P(true_rtx) && GET_CODE(false_rtx) != CONST_INT && false_rtx != pc_rtx) ||
       true_rtx == const0_rtx || (object_p(true_rtx) && !object_p(false_rtx)) ||
       (GET_CODE(true_rtx) == SUBREG && object_p(SUBREG_REG(true_rtx)) && !object_p(false_rtx)) ||
       reg_mentioned_p(true_rtx, false_rtx) || rtx_equal_p(false_rtx, XEXP(cond, 0)))) {
    // Exchanging the arms keeps the meaning only if the condition is reversed with them, hence the
    // reversibility test above.
    true_code = reverse_condition(true_code);
    record_change(&XEXP(x, 0), gen_binary(true_code, GET_MODE(cond), XEXP(cond, 0), XEXP(cond, 1)));
    record_change(&XEXP(x, 1), false_rtx);
    record_change(&XEXP(x, 2), true_rtx);
    std::swap(true_rtx, false_rtx);
    // gen_binary may have folded the new condition to something that is no longer a comparison, so
    // everything derived from it is computed again.
    cond = XEXP(x, 0);
    comparison_p = comparison_code_p(GET_CODE(cond));
    true_code = GET_CODE(cond);
  }

  // With equal arms the condition decides nothing, but it may be dropped only if evaluating it has
  // no effect.
  if (rtx_equal_p(true_rtx, false_rtx) && !side_effects_p(cond)) return true_rtx;

  // Absolute value: the arms are A and -A and the condition compares A
  // with zero.
  if (GET_MODE_CLASS(mode) == MCLASS_INT && GET_CODE(false_rtx) == NEG &&
      rtx_equal_p(true_rtx, XEXP(false_rtx, 0)) && comparison_p &&
      rtx_equal_p(true_rtx, XEXP(cond, 0)) && XEXP(cond, 1) == const0_rtx &&
      !side_effects_p(true_rtx)) {
    // The strict and non-strict codes share a result because at A = 0 both arms are 0. For LT, A =
    // -3 selects A = -3 and A = 3 selects -A = -3, which is -|A| both times.
    switch (true_code) {
      case GT:
      case GE:
        return gen_unary(ABS, mode, mode, true_rtx);
      case LT:
      case LE:
        return gen_unary(NEG, mode, mode, gen_unary(ABS, mode, mode, true_rtx));
      default:
        break;
    }
  }

  // Minimum and maximum.
  if ((!float_mode_p(mode) || flag_fast_math) && comparison_p &&
      rtx_equal_p(XEXP(cond, 0), true_rtx) && rtx_equal_p(XEXP(cond, 1), false_rtx) &&
      !side_effects_p(cond)) {
    // Whether equality is included does not matter, since both arms are then the same value.
    // Signedness does, so the unsigned codes get their own operations.
    switch (true_code) {
      case GE: case GT:
        return gen_binary(SMAX, mode, true_rtx, false_rtx);
      case LE: case LT:
        return gen_binary(SMIN, mode, true_rtx, false_rtx);
      case GEU: case GTU:
        return gen_binary(UMAX, mode, true_rtx, false_rtx);
      case LEU: case LTU:
        return gen_binary(UMIN, mode, true_rtx, false_rtx);
      default:
        break;
    }
  }

  // An operation done or not: the operand multiplied by the condition's
  // value (1 or 0) is the operand or the operation's identity.
  if (comparison_p && mode != VOIDmode && integral_mode_p(mode) && !side_effects_p(x)) {
    rtx t = make_compound_operation(true_rtx, SET);
    rtx f = make_compound_operation(false_rtx, SET);
    rtx_code op = NIL, extend_op = NIL;
    rtx c1 = nullptr, z = nullptr;
    machine_mode m = mode;
    // For (lt a b) choosing between r + 4 and r, c1 is 4 and z is r. The product below is 4 or 0,
    // and the result r + (lt a b) * 4 is r + 4 or r + 0.
    if (seven_op(GET_CODE(t)) && rtx_equal_p(XEXP(t, 0), f)) {
      c1 = XEXP(t, 1), op = GET_CODE(t), z = f;
    } else if (three_op(GET_CODE(t)) && rtx_equal_p(XEXP(t, 1), f)) {
      // The shared operand stands on the right, as in 4 + r, so three_op is required: 4 - r with
      // the 4 turned into 0 would give -r, not r.
      c1 = XEXP(t, 0), op = GET_CODE(t), z = f;
    } else if ((GET_CODE(t) == SIGN_EXTEND || GET_CODE(t) == ZERO_EXTEND) &&
               GET_MODE(f) != VOIDmode) {
      // The operation may sit in a narrower mode under an extension, on the low part of F. Side 0
      // looks for that low part on the left, side 1 on the right.
      rtx inner = XEXP(t, 0);
      rtx_code ic = GET_CODE(inner);
      for (int side = 0; side < 2 && op == NIL; side++) {
        if (side == 0 ? !seven_op(ic) : !three_op(ic)) continue;
        rtx s = XEXP(inner, side);
        if (GET_CODE(s) != SUBREG || !subreg_lowpart_p(s) || !rtx_equal_p(SUBREG_REG(s), f)) continue;
        machine_mode sm = GET_MODE(s);
        bool fits;
        // F must equal the extension of its own low part, or the false arm would lose F's upper
        // bits. From 16 to 32 bits, SIGN_EXTEND needs more than 32 - 16 = 16 sign-bit copies, and
        // ZERO_EXTEND needs no possible bit above the low 16.
        if (GET_CODE(t) == SIGN_EXTEND)
          fits = num_sign_bit_copies(f, GET_MODE(f)) > mode_bits(mode) - mode_bits(sm);
        else
          fits = mode_bits(mode) <= 32 &&
                 (mode_bits(sm) >= 32 || (nonzero_bits(f, GET_MODE(f)) & ~combine_mode_mask(sm)) == 0);
        if (!fits) continue;
        c1 = XEXP(inner, 1 - side), op = ic, z = f;
        // The operation is rebuilt in the narrow mode M, and the extension is put back around the
        // finished result.
        extend_op = GET_CODE(t);
        m = GET_MODE(inner);
      }
    }
    if (op != NIL) {
      rtx temp = subst(gen_binary(true_code, m, XEXP(cond, 0), XEXP(cond, 1)), pc_rtx, pc_rtx, 0, 0);
      temp = subst(gen_binary(MULT, m, temp, gen_binary(MULT, m, c1, const_true_rtx)), pc_rtx, pc_rtx,
                   0, 0);
      temp = gen_binary(op, m, gen_lowpart_for_combine(m, z), temp);
      if (extend_op != NIL) temp = gen_unary(extend_op, mode, m, temp);
      return temp;
    }
  }

  // A selection of one bit or zero by a value that is 0 or that bit.
  if (true_code == NE && comparison_p && XEXP(cond, 1) == const0_rtx && false_rtx == const0_rtx &&
      GET_CODE(true_rtx) == CONST_INT && integral_mode_p(mode) && mode_bits(mode) <= 32) {
    rtx z = XEXP(cond, 0);
    // If z is 0 or 1 and the constant is 8, i is 3 and z << 3 gives 0 or 8. If z is 0 or -1 the
    // constant is negated first: -8 gives 8, i is again 3, and -1 << 3 is -8. A constant that is
    // no such power of two leaves i negative.
    int i = -1;
    if (nonzero_bits(z, mode) == 1)
      i = exact_log2_u(static_cast<unsigned>(INTVAL(true_rtx)));
    else if (num_sign_bit_copies(z, mode) == mode_bits(mode))
      i = exact_log2_u(0u - static_cast<unsigned>(INTVAL(true_rtx)));
    if (i >= 0) return simplify_shift_const(nullptr, ASHIFT, mode, gen_lowpart_for_combine(mode, z), i);
  }
  return x;
}

// Returns an expression such that X equals *PTRUE when it is nonzero and *PFALSE when it is zero.
// A null return means no such split was found, and both outputs are then X itself, which lets
// callers combine them without a special case.
rtx if_then_else_cond(rtx x, rtx *ptrue, rtx *pfalse) {
  machine_mode mode = GET_MODE(x);
  rtx_code code = GET_CODE(x);
  char cls = GET_RTX_CLASS(code);
  int size = mode_bits(mode);
  rtx cond0, cond1, true0, true1, false0, false1;

  if (cls == '1') {
    if ((cond0 = if_then_else_cond(XEXP(x, 0), &true0, &false0)) != nullptr) {
      *ptrue = gen_unary(code, mode, GET_MODE(XEXP(x, 0)), true0);
      *pfalse = gen_unary(code, mode, GET_MODE(XEXP(x, 0)), false0);
      return cond0;
    }
  } else if (code == COMPARE) {
    // Never two-valued.
  } else if (cls == '2' || cls == 'c' || cls == '<') {
    cond0 = if_then_else_cond(XEXP(x, 0), &true0, &false0);
    cond1 = if_then_else_cond(XEXP(x, 1), &true1, &false1);
    // One split operand is enough, because the other supplies itself for both values. Two
    // different conditions could give four combinations, so they are refused here.
    if ((cond0 || cond1) && !(cond0 && cond1 && !rtx_equal_p(cond0, cond1))) {
      *ptrue = gen_binary(code, mode, true0, true1);
      *pfalse = gen_binary(code, mode, false0, false1);
      return cond0 ? cond0 : cond1;
    }
    if (GET_CODE(XEXP(x, 0)) == MULT && GET_CODE(XEXP(x, 1)) == MULT && !side_effects_p(x)) {
      rtx a1 = XEXP(XEXP(x, 0), 0), b1 = XEXP(XEXP(x, 0), 1);
      rtx a2 = XEXP(XEXP(x, 1), 0), b2 = XEXP(XEXP(x, 1), 1);
      // Two products whose comparison factors are exact opposites, either directly or with
      // operands exchanged: (lt a b) and (ge a b), or (lt a b) and (le b a). Exactly one of the
      // factors is nonzero.
      bool opposite =
          comparison_code_p(GET_CODE(a1)) && comparison_code_p(GET_CODE(a2)) &&
          reversible_comparison_p(a2) &&
          ((GET_CODE(a1) == reverse_condition(GET_CODE(a2)) && rtx_equal_p(XEXP(a1, 0), XEXP(a2, 0)) &&
            rtx_equal_p(XEXP(a1, 1), XEXP(a2, 1))) ||
           (swap_condition(GET_CODE(a1)) == reverse_condition(GET_CODE(a2)) &&
            rtx_equal_p(XEXP(a1, 0), XEXP(a2, 1)) && rtx_equal_p(XEXP(a1, 1), XEXP(a2, 0))));
      // One product is always 0, so the result is b1 when a1 holds and otherwise b2, negated for
      // MINUS because it was being subtracted.
      if (opposite && (code == PLUS || code == IOR || code == XOR || code == MINUS || code == UMAX)) {
        *ptrue = gen_binary(MULT, mode, b1, const_true_rtx);
        *pfalse = gen_binary(MULT, mode, code == MINUS ? gen_unary(NEG, mode, mode, b2) : b2,
                             const_true_rtx);
        return a1;
      }
      // One operand is always 0, which makes the product, AND or unsigned minimum 0 either way.
      if (opposite && (code == MULT || code == AND || code == UMIN)) {
        *ptrue = *pfalse = const0_rtx;
        return a1;
      }
    }
    *ptrue = *pfalse = x;
    return nullptr;
  } else if (code == IF_THEN_ELSE) {
    rtx k0 = XEXP(x, 0);
    *ptrue = XEXP(x, 1);
    *pfalse = XEXP(x, 2);
    // A test against 0 is reduced to the tested operand, since callers already read the returned
    // expression as "nonzero"; for EQ the two values change places.
    if (GET_CODE(k0) == NE && XEXP(k0, 1) == const0_rtx) return XEXP(k0, 0);
    if (GET_CODE(k0) == EQ && XEXP(k0, 1) == const0_rtx) {
      std::swap(*ptrue, *pfalse);
      return XEXP(k0, 0);
    }
    return k0;
  }

  // The low part of a two-valued integer is two-valued under the same condition, so each value is
  // just narrowed to MODE.
  if (code == SUBREG && GET_MODE_CLASS(mode) == MCLASS_INT &&
      GET_MODE_CLASS(GET_MODE(SUBREG_REG(x))) == MCLASS_INT &&
      GET_MODE_SIZE(GET_MODE(SUBREG_REG(x))) >= GET_MODE_SIZE(mode) &&
      (cond0 = if_then_else_cond(SUBREG_REG(x), &true0, &false0)) != nullptr) {
    *ptrue = force_to_mode(true0, mode, combine_mode_mask(mode), nullptr, 0);
    *pfalse = force_to_mode(false0, mode, combine_mode_mask(mode), nullptr, 0);
    return cond0;
  }

  rtx v;
  if (CONSTANT_P(x) || ((v = get_last_value(x)) != nullptr && CONSTANT_P(v))) {
    // A constant takes one value.
  } else if (size > 0 && size <= 32 && integral_mode_p(mode) && num_sign_bit_copies(x, mode) == size) {
    *ptrue = constm1_rtx;
    *pfalse = const0_rtx;
    // X is 0 or -1 and so serves as its own condition.
    return x;
  } else if (size > 0 && size <= 32 && integral_mode_p(mode)) {
    unsigned nz = nonzero_bits(x, mode);
    // With one possible bit X is 0 or exactly that bit: a mask of 8 gives the values 8 and 0,
    // again with X as the condition.
    if (exact_log2_u(nz) >= 0) {
      *ptrue = gen_int(nz);
      *pfalse = const0_rtx;
      return x;
    }
  }
  *ptrue = *pfalse = x;
  return nullptr;
}

// Simplifies X given that "REG COND VAL" holds, and returns the replacement. Operands are changed
// in place, so a caller that must keep the original passes a copy.
rtx known_cond(rtx x, rtx_code cond, rtx reg, rtx val) {
  rtx_code code = GET_CODE(x);
  if (side_effects_p(x)) return x;
  if (cond == EQ && rtx_equal_p(x, reg)) return val;

  // The sign of REG is known, so ABS reduces to REG or its negation; at 0 the two agree, which is
  // why GE and LE qualify.
  if (code == ABS && rtx_equal_p(XEXP(x, 0), reg) && val == const0_rtx) {
    machine_mode m = GET_MODE(XEXP(x, 0));
    switch (cond) {
      case GE: case GT: case EQ:
        return XEXP(x, 0);
      case LT: case LE:
        return gen_unary(NEG, m, m, XEXP(x, 0));
      default:
        break;
    }
  } else if (comparison_code_p(code) || commutative_code_p(code)) {
    // Turns the known relation round to match X's operand order: r LT 5 met in (gt 5 r) becomes 5
    // GT r.
    if (rtx_equal_p(XEXP(x, 0), val)) {
      cond = swap_condition(cond);
      std::swap(reg, val);
    }
    if (rtx_equal_p(XEXP(x, 0), reg) && rtx_equal_p(XEXP(x, 1), val)) {
      if (comparison_code_p(code)) {
        // A known LT implies LE, which becomes true; it also implies the reverse of GE, so GE
        // becomes 0.
        if (comparison_dominates_p(cond, code)) return const_true_rtx;
        if (comparison_dominates_p(cond, reverse_condition(code))) return const0_rtx;
        return x;
      }
      if (code == SMAX || code == SMIN || code == UMIN || code == UMAX) {
        bool unsignedp = code == UMIN || code == UMAX;
        rtx_code c = cond;
        // Reversing the relation lets maximum share the table for minimum. With A GE B, SMIN picks
        // operand 1; SMAX looks up LT and picks operand 0. A relation of the other signedness
        // proves nothing and leaves X alone.
        if (code == SMAX || code == UMAX) c = reverse_condition(c);
        switch (c) {
          case GE: case GT:
            return unsignedp ? x : XEXP(x, 1);
          case LE: case LT:
            return unsignedp ? x : XEXP(x, 0);
          case GEU: case GTU:
            return unsignedp ? XEXP(x, 1) : x;
          case LEU: case LTU:
            return unsignedp ? XEXP(x, 0) : x;
          default:
            break;
        }
      }
    }
  }

  // Nothing matched at this level, so the same fact is applied to each operand and vector element.
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      record_change(&XEXP(x, i), known_cond(XEXP(x, i), cond, reg, val));
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        record_change(&XVECEXP(x, i, j), known_cond(XVECEXP(x, i, j), cond, reg, val));
    }
  }
  return x;
}

}  // namespace compiler::comb
