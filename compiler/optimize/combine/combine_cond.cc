// Conditional values inside the combiner: IF_THEN_ELSE rewritten (store-flag
// forms, arms simplified with what the condition says about a register,
// canonical arm order, absolute value, minimum and maximum, conditional
// operations, single-bit selections), expressions found to take one of two
// values, and expressions simplified under a known relation.
#include "compiler/core/flags.h"
#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/simplify.h"

namespace compiler::comb {

namespace {

bool seven_op(rtx_code c) {
  return c == PLUS || c == MINUS || c == IOR || c == XOR || c == ASHIFT || c == LSHIFTRT ||
         c == ASHIFTRT;
}
bool three_op(rtx_code c) { return c == PLUS || c == IOR || c == XOR; }

}  // namespace

namespace {

// One IF_THEN_ELSE being simplified: the expression and its mode, its
// condition and arms as the rewrites so far left them, whether the
// condition is a comparison, and the code under which the true arm is
// taken.
struct if_then_else_fold {
  rtx x;
  machine_mode mode;
  rtx cond;
  rtx true_rtx, false_rtx;
  bool comparison_p;
  rtx_code true_code;
};

// A comparison selecting true and false is the comparison (or its
// reverse).
rtx comparison_value(if_then_else_fold &ite) {
  if (ite.comparison_p && ite.true_rtx == const_true_rtx && ite.false_rtx == const0_rtx)
    return gen_binary(ite.true_code, ite.mode, XEXP(ite.cond, 0), XEXP(ite.cond, 1));
  if (ite.comparison_p && reversible_comparison_p(ite.cond) && ite.true_rtx == const0_rtx &&
      ite.false_rtx == const_true_rtx)
    return gen_binary(reverse_condition(ite.true_code), ite.mode, XEXP(ite.cond, 0), XEXP(ite.cond, 1));
  return nullptr;
}

// What the condition says about a register, used in each arm.
void substitute_known_condition(if_then_else_fold &ite) {
  if (!(ite.comparison_p && reversible_comparison_p(ite.cond) && GET_CODE(XEXP(ite.cond, 0)) == REG)) return;
  rtx from = XEXP(ite.cond, 0);
  rtx true_val = XEXP(ite.cond, 1), false_val = true_val;
  rtx_code false_code = reverse_condition(ite.true_code);
  bool swapped = false;
  if (false_code == EQ) {
    swapped = true;
    std::swap(ite.true_rtx, ite.false_rtx);
    ite.true_code = EQ;
    false_code = NE;
  }
  if (ite.true_code == EQ && true_val == const0_rtx) {
    machine_mode fm = GET_MODE(from);
    int b = exact_log2_u(nonzero_bits(from, fm));
    if (b >= 0) {
      false_code = EQ;
      false_val = gen_int(1u << b);
    } else if (num_sign_bit_copies(from, fm) == mode_bits(fm)) {
      false_code = EQ;
      false_val = constm1_rtx;
    }
  }
  if (reg_mentioned_p(from, ite.true_rtx))
    ite.true_rtx = subst(known_cond(copy_rtx(ite.true_rtx), ite.true_code, from, true_val), pc_rtx, pc_rtx, 0, 0);
  if (reg_mentioned_p(from, ite.false_rtx))
    ite.false_rtx =
        subst(known_cond(copy_rtx(ite.false_rtx), false_code, from, false_val), pc_rtx, pc_rtx, 0, 0);
  record_change(&XEXP(ite.x, 1), swapped ? ite.false_rtx : ite.true_rtx);
  record_change(&XEXP(ite.x, 2), swapped ? ite.true_rtx : ite.false_rtx);
  ite.true_rtx = XEXP(ite.x, 1);
  ite.false_rtx = XEXP(ite.x, 2);
  ite.true_code = GET_CODE(ite.cond);
}

// The canonical order of the arms.
void canonical_arm_order(if_then_else_fold &ite) {
  if (ite.comparison_p && reversible_comparison_p(ite.cond) &&
      (ite.true_rtx == pc_rtx ||
       (CONSTANT_P(ite.true_rtx) && GET_CODE(ite.false_rtx) != CONST_INT && ite.false_rtx != pc_rtx) ||
       ite.true_rtx == const0_rtx || (object_p(ite.true_rtx) && !object_p(ite.false_rtx)) ||
       (GET_CODE(ite.true_rtx) == SUBREG && object_p(SUBREG_REG(ite.true_rtx)) && !object_p(ite.false_rtx)) ||
       reg_mentioned_p(ite.true_rtx, ite.false_rtx) || rtx_equal_p(ite.false_rtx, XEXP(ite.cond, 0)))) {
    ite.true_code = reverse_condition(ite.true_code);
    record_change(&XEXP(ite.x, 0), gen_binary(ite.true_code, GET_MODE(ite.cond), XEXP(ite.cond, 0), XEXP(ite.cond, 1)));
    record_change(&XEXP(ite.x, 1), ite.false_rtx);
    record_change(&XEXP(ite.x, 2), ite.true_rtx);
    std::swap(ite.true_rtx, ite.false_rtx);
    ite.cond = XEXP(ite.x, 0);
    ite.comparison_p = comparison_code_p(GET_CODE(ite.cond));
    ite.true_code = GET_CODE(ite.cond);
  }
}

// Equal arms without side effects in the condition.
rtx same_arms(if_then_else_fold &ite) {
  if (rtx_equal_p(ite.true_rtx, ite.false_rtx) && !side_effects_p(ite.cond)) return ite.true_rtx;
  return nullptr;
}

// Absolute value: the arms are A and -A and the condition compares A
// with zero.
rtx absolute_value(if_then_else_fold &ite) {
  if (GET_MODE_CLASS(ite.mode) == MCLASS_INT && GET_CODE(ite.false_rtx) == NEG &&
      rtx_equal_p(ite.true_rtx, XEXP(ite.false_rtx, 0)) && ite.comparison_p &&
      rtx_equal_p(ite.true_rtx, XEXP(ite.cond, 0)) && XEXP(ite.cond, 1) == const0_rtx &&
      !side_effects_p(ite.true_rtx)) {
    switch (ite.true_code) {
      case GT:
      case GE:
        return gen_unary(ABS, ite.mode, ite.mode, ite.true_rtx);
      case LT:
      case LE:
        return gen_unary(NEG, ite.mode, ite.mode, gen_unary(ABS, ite.mode, ite.mode, ite.true_rtx));
      default:
        break;
    }
  }
  return nullptr;
}

// Minimum and maximum.
rtx minimum_or_maximum(if_then_else_fold &ite) {
  if ((!float_mode_p(ite.mode) || flag_fast_math) && ite.comparison_p &&
      rtx_equal_p(XEXP(ite.cond, 0), ite.true_rtx) && rtx_equal_p(XEXP(ite.cond, 1), ite.false_rtx) &&
      !side_effects_p(ite.cond)) {
    switch (ite.true_code) {
      case GE: case GT:
        return gen_binary(SMAX, ite.mode, ite.true_rtx, ite.false_rtx);
      case LE: case LT:
        return gen_binary(SMIN, ite.mode, ite.true_rtx, ite.false_rtx);
      case GEU: case GTU:
        return gen_binary(UMAX, ite.mode, ite.true_rtx, ite.false_rtx);
      case LEU: case LTU:
        return gen_binary(UMIN, ite.mode, ite.true_rtx, ite.false_rtx);
      default:
        break;
    }
  }
  return nullptr;
}

// An operation done or not: the operand multiplied by the condition's
// value (1 or 0) is the operand or the operation's identity.
rtx conditional_operation(if_then_else_fold &ite) {
  if (ite.comparison_p && ite.mode != VOIDmode && integral_mode_p(ite.mode) && !side_effects_p(ite.x)) {
    rtx t = make_compound_operation(ite.true_rtx, SET);
    rtx f = make_compound_operation(ite.false_rtx, SET);
    rtx_code op = NIL, extend_op = NIL;
    rtx c1 = nullptr, z = nullptr;
    machine_mode m = ite.mode;
    if (seven_op(GET_CODE(t)) && rtx_equal_p(XEXP(t, 0), f)) {
      c1 = XEXP(t, 1), op = GET_CODE(t), z = f;
    } else if (three_op(GET_CODE(t)) && rtx_equal_p(XEXP(t, 1), f)) {
      c1 = XEXP(t, 0), op = GET_CODE(t), z = f;
    } else if ((GET_CODE(t) == SIGN_EXTEND || GET_CODE(t) == ZERO_EXTEND) &&
               GET_MODE(f) != VOIDmode) {
      rtx inner = XEXP(t, 0);
      rtx_code ic = GET_CODE(inner);
      for (int side = 0; side < 2 && op == NIL; side++) {
        if (side == 0 ? !seven_op(ic) : !three_op(ic)) continue;
        rtx s = XEXP(inner, side);
        if (GET_CODE(s) != SUBREG || !subreg_lowpart_p(s) || !rtx_equal_p(SUBREG_REG(s), f)) continue;
        machine_mode sm = GET_MODE(s);
        bool fits;
        if (GET_CODE(t) == SIGN_EXTEND)
          fits = num_sign_bit_copies(f, GET_MODE(f)) > mode_bits(ite.mode) - mode_bits(sm);
        else
          fits = mode_bits(ite.mode) <= 32 &&
                 (mode_bits(sm) >= 32 || (nonzero_bits(f, GET_MODE(f)) & ~combine_mode_mask(sm)) == 0);
        if (!fits) continue;
        c1 = XEXP(inner, 1 - side), op = ic, z = f;
        extend_op = GET_CODE(t);
        m = GET_MODE(inner);
      }
    }
    if (op != NIL) {
      rtx temp = subst(gen_binary(ite.true_code, m, XEXP(ite.cond, 0), XEXP(ite.cond, 1)), pc_rtx, pc_rtx, 0, 0);
      temp = subst(gen_binary(MULT, m, temp, gen_binary(MULT, m, c1, const_true_rtx)), pc_rtx, pc_rtx,
                   0, 0);
      temp = gen_binary(op, m, gen_lowpart_for_combine(m, z), temp);
      if (extend_op != NIL) temp = gen_unary(extend_op, ite.mode, m, temp);
      return temp;
    }
  }
  return nullptr;
}

// A selection of one bit or zero by a value that is 0 or that bit.
rtx single_bit_selection(if_then_else_fold &ite) {
  if (ite.true_code == NE && ite.comparison_p && XEXP(ite.cond, 1) == const0_rtx && ite.false_rtx == const0_rtx &&
      GET_CODE(ite.true_rtx) == CONST_INT && integral_mode_p(ite.mode) && mode_bits(ite.mode) <= 32) {
    rtx z = XEXP(ite.cond, 0);
    int i = -1;
    if (nonzero_bits(z, ite.mode) == 1)
      i = exact_log2_u(static_cast<unsigned>(INTVAL(ite.true_rtx)));
    else if (num_sign_bit_copies(z, ite.mode) == mode_bits(ite.mode))
      i = exact_log2_u(0u - static_cast<unsigned>(INTVAL(ite.true_rtx)));
    if (i >= 0) return simplify_shift_const(nullptr, ASHIFT, ite.mode, gen_lowpart_for_combine(ite.mode, z), i);
  }
  return nullptr;
}

}  // namespace

rtx simplify_if_then_else(rtx x) {
  rtx cond = XEXP(x, 0);
  if_then_else_fold ite{x, GET_MODE(x), cond, XEXP(x, 1), XEXP(x, 2), comparison_code_p(GET_CODE(cond)),
                      GET_CODE(cond)};
  if (rtx result = comparison_value(ite)) return result;
  substitute_known_condition(ite);
  canonical_arm_order(ite);
  // The rewrites in order; each gives the result or leaves the expression
  // to the next.
  using rewrite = rtx (*)(if_then_else_fold &);
  static constexpr rewrite rewrites[] = {same_arms, absolute_value, minimum_or_maximum, conditional_operation,
                                         single_bit_selection};
  for (rewrite r : rewrites)
    if (rtx result = r(ite)) return result;
  return x;
}

// Whether X takes one of two values depending on a condition: returns the
// condition (a comparison, or an rtx meaning "nonzero") and writes the value
// when it holds to *PTRUE and when it fails to *PFALSE. Finds it through
// IF_THEN_ELSE arms, operations with a two-valued operand, sums of products
// by opposite comparisons, and values known to be 0 or -1 or 0 or one bit.
// Returns null, with both set to X, when X is not two-valued.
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
    if ((cond0 || cond1) && !(cond0 && cond1 && !rtx_equal_p(cond0, cond1))) {
      *ptrue = gen_binary(code, mode, true0, true1);
      *pfalse = gen_binary(code, mode, false0, false1);
      return cond0 ? cond0 : cond1;
    }
    if (GET_CODE(XEXP(x, 0)) == MULT && GET_CODE(XEXP(x, 1)) == MULT && !side_effects_p(x)) {
      rtx a1 = XEXP(XEXP(x, 0), 0), b1 = XEXP(XEXP(x, 0), 1);
      rtx a2 = XEXP(XEXP(x, 1), 0), b2 = XEXP(XEXP(x, 1), 1);
      bool opposite =
          comparison_code_p(GET_CODE(a1)) && comparison_code_p(GET_CODE(a2)) &&
          reversible_comparison_p(a2) &&
          ((GET_CODE(a1) == reverse_condition(GET_CODE(a2)) && rtx_equal_p(XEXP(a1, 0), XEXP(a2, 0)) &&
            rtx_equal_p(XEXP(a1, 1), XEXP(a2, 1))) ||
           (swap_condition(GET_CODE(a1)) == reverse_condition(GET_CODE(a2)) &&
            rtx_equal_p(XEXP(a1, 0), XEXP(a2, 1)) && rtx_equal_p(XEXP(a1, 1), XEXP(a2, 0))));
      if (opposite && (code == PLUS || code == IOR || code == XOR || code == MINUS || code == UMAX)) {
        *ptrue = gen_binary(MULT, mode, b1, const_true_rtx);
        *pfalse = gen_binary(MULT, mode, code == MINUS ? gen_unary(NEG, mode, mode, b2) : b2,
                             const_true_rtx);
        return a1;
      }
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
    if (GET_CODE(k0) == NE && XEXP(k0, 1) == const0_rtx) return XEXP(k0, 0);
    if (GET_CODE(k0) == EQ && XEXP(k0, 1) == const0_rtx) {
      std::swap(*ptrue, *pfalse);
      return XEXP(k0, 0);
    }
    return k0;
  }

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
    return x;
  } else if (size > 0 && size <= 32 && integral_mode_p(mode)) {
    unsigned nz = nonzero_bits(x, mode);
    if (exact_log2_u(nz) >= 0) {
      *ptrue = const_in_mode(nz, mode);
      *pfalse = const0_rtx;
      return x;
    }
  }
  *ptrue = *pfalse = x;
  return nullptr;
}

// X simplified on the knowledge that comparison COND holds between REG and
// VAL: REG itself becomes VAL under EQ, and comparisons, ABS and min/max of
// REG and VAL settle where COND decides them. Subexpressions are replaced in
// place through the undo buffer; an X with side effects is left alone.
rtx known_cond(rtx x, rtx_code cond, rtx reg, rtx val) {
  rtx_code code = GET_CODE(x);
  if (side_effects_p(x)) return x;
  if (cond == EQ && rtx_equal_p(x, reg)) return val;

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
    if (rtx_equal_p(XEXP(x, 0), val)) {
      cond = swap_condition(cond);
      std::swap(reg, val);
    }
    if (rtx_equal_p(XEXP(x, 0), reg) && rtx_equal_p(XEXP(x, 1), val)) {
      if (comparison_code_p(code)) {
        if (comparison_dominates_p(cond, code)) return const_true_rtx;
        if (comparison_dominates_p(cond, reverse_condition(code))) return const0_rtx;
        return x;
      }
      if (code == SMAX || code == SMIN || code == UMIN || code == UMAX) {
        bool unsignedp = code == UMIN || code == UMAX;
        rtx_code c = cond;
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
