// Folding of comparisons, truth operators and conditional expressions, with
// the truth-value negation and the evaluation of a comparison over two
// variables at the ends of their range.
#include <cstdlib>
#include <utility>

#include "compiler/core/flags.h"
#include "compiler/core/fold_rules.h"
#include "compiler/core/tree.h"

namespace compiler {

namespace {

tree truth_constant(int value, tree type) {
  tree t = build_int_2_wide(value ? 1 : 0, 0);
  TREE_TYPE(t) = type;
  return t;
}

bool is_remainder(tree_code code) {
  return code == TRUNC_MOD_EXPR || code == CEIL_MOD_EXPR || code == FLOOR_MOD_EXPR ||
         code == ROUND_MOD_EXPR;
}

bool shift_of_one(tree t) {
  return TREE_CODE(t) == ALSHIFT_EXPR && integer_onep(TREE_OPERAND(t, 0));
}

// The class of a code for the two-value analysis: truth_not_expr counts as
// unary, the short-circuit operators (and the comma) as binary.
char twoval_class(tree_code code, bool with_compound) {
  char kind = TREE_CODE_CLASS(code);
  if (code == TRUTH_NOT_EXPR) return '1';
  if (code == TRUTH_ANDIF_EXPR || code == TRUTH_ORIF_EXPR || (with_compound && code == COMPOUND_EXPR))
    return '2';
  return kind;
}

tree substitute(tree x, tree old0, tree new0, tree old1, tree new1) {
  if (x == old0 || operand_equal_p(x, old0, 0)) return new0;
  if (x == old1 || operand_equal_p(x, old1, 0)) return new1;
  return x;
}

}  // namespace

// The truth value that is true exactly when ARG is false: comparisons get
// the inverse code (ordered floating comparisons only a TRUTH_NOT_EXPR, as
// a NaN fails both), truth operators follow De Morgan, and conditionals,
// conversions and compound expressions invert their value operand; anything
// else is wrapped in TRUTH_NOT_EXPR. ARG must be a truth value (a boolean
// type at the end), else this aborts; an error mark is returned as it is.
tree invert_truthvalue(tree arg) {
  tree type = TREE_TYPE(arg);
  tree_code code = TREE_CODE(arg);
  if (code == ERROR_MARK) return arg;

  if (TREE_CODE_CLASS(code) == '<') {
    // Ordered comparisons of floating values cannot be inverted: of NaNs,
    // both a < b and a >= b are false.
    if (FLOAT_TYPE_P(TREE_TYPE(TREE_OPERAND(arg, 0))) && code != NE_EXPR && code != EQ_EXPR)
      return build1(TRUTH_NOT_EXPR, type, arg);
    return build(invert_tree_comparison(code), type, TREE_OPERAND(arg, 0), TREE_OPERAND(arg, 1));
  }

  switch (code) {
    case INTEGER_CST:
      return convert(type, build_int_2_wide(TREE_INT_CST_LOW(arg) == 0 && TREE_INT_CST_HIGH(arg) == 0, 0));
    case TRUTH_AND_EXPR:
      return build(TRUTH_OR_EXPR, type, invert_truthvalue(TREE_OPERAND(arg, 0)),
                   invert_truthvalue(TREE_OPERAND(arg, 1)));
    case TRUTH_OR_EXPR:
      return build(TRUTH_AND_EXPR, type, invert_truthvalue(TREE_OPERAND(arg, 0)),
                   invert_truthvalue(TREE_OPERAND(arg, 1)));
    case TRUTH_ANDIF_EXPR:
      return build(TRUTH_ORIF_EXPR, type, invert_truthvalue(TREE_OPERAND(arg, 0)),
                   invert_truthvalue(TREE_OPERAND(arg, 1)));
    case TRUTH_ORIF_EXPR:
      return build(TRUTH_ANDIF_EXPR, type, invert_truthvalue(TREE_OPERAND(arg, 0)),
                   invert_truthvalue(TREE_OPERAND(arg, 1)));
    case TRUTH_XOR_EXPR:
      if (TREE_CODE(TREE_OPERAND(arg, 1)) == TRUTH_NOT_EXPR)
        return build(TRUTH_XOR_EXPR, type, TREE_OPERAND(arg, 0),
                     TREE_OPERAND(TREE_OPERAND(arg, 1), 0));
      return build(TRUTH_XOR_EXPR, type, invert_truthvalue(TREE_OPERAND(arg, 0)),
                   TREE_OPERAND(arg, 1));
    case TRUTH_NOT_EXPR:
      return TREE_OPERAND(arg, 0);
    case COND_EXPR:
      return build(COND_EXPR, type, TREE_OPERAND(arg, 0), invert_truthvalue(TREE_OPERAND(arg, 1)),
                   invert_truthvalue(TREE_OPERAND(arg, 2)));
    case COMPOUND_EXPR:
      return build(COMPOUND_EXPR, type, TREE_OPERAND(arg, 0),
                   invert_truthvalue(TREE_OPERAND(arg, 1)));
    case NON_LVALUE_EXPR:
      return invert_truthvalue(TREE_OPERAND(arg, 0));
    case NOP_EXPR:
    case CONVERT_EXPR:
    case FLOAT_EXPR:
      return build1(code, type, invert_truthvalue(TREE_OPERAND(arg, 0)));
    case BIT_AND_EXPR:
      if (integer_onep(TREE_OPERAND(arg, 1)))
        return build(EQ_EXPR, type, arg, convert(type, integer_zero_node));
      break;
    case SAVE_EXPR:
      return build1(TRUTH_NOT_EXPR, type, arg);
    case CLEANUP_POINT_EXPR:
      return build1(CLEANUP_POINT_EXPR, type, invert_truthvalue(TREE_OPERAND(arg, 0)));
    default:
      break;
  }
  if (TREE_CODE(type) != BOOLEAN_TYPE) std::abort();  // not a truth value
  return build1(TRUTH_NOT_EXPR, type, arg);
}

namespace {

// Whether x, made from a value of NARROW_WIDTH bits extended as UNSIGNEDP
// says and converted to X_TYPE, gives that same extended value when it is
// converted in turn to a type of Y_WIDTH bits. Only then does a test of x
// tell what y is: a narrower x drops bits of y, and an x that changes the
// kind of extension (a signed value seen as unsigned and then
// zero-extended) stands for another y.
bool x_extends_to_y(tree x_type, int narrow_width, int unsignedp, int y_width) {
  int x_width = TYPE_PRECISION(x_type);
  bool x_unsigned = TREE_UNSIGNED(x_type);
  if (x_width >= y_width) return true;
  if (x_width < narrow_width) return false;
  if (x_width == narrow_width) return x_unsigned == static_cast<bool>(unsignedp);
  return !x_unsigned || unsignedp;
}

}  // namespace

int operand_equal_for_comparison_p(tree x, tree y, tree other) {
  if (operand_equal_p(x, y, 0)) return 1;
  if (!INTEGRAL_TYPE_P(TREE_TYPE(x)) || !INTEGRAL_TYPE_P(TREE_TYPE(y))) return 0;

  // y may be a widened form of x compared with a widened other.
  int unsignedp1, unsignedpo;
  tree primarg1 = get_narrower(y, &unsignedp1);
  tree primother = get_narrower(other, &unsignedpo);
  int correct_width = TYPE_PRECISION(TREE_TYPE(y));
  int narrow_width = TYPE_PRECISION(TREE_TYPE(primarg1));
  if (unsignedp1 == unsignedpo && narrow_width < correct_width &&
      static_cast<int>(TYPE_PRECISION(TREE_TYPE(primother))) < correct_width &&
      x_extends_to_y(TREE_TYPE(x), narrow_width, unsignedp1, correct_width)) {
    primarg1 = convert(signed_or_unsigned_type(unsignedp1, TREE_TYPE(primarg1)), primarg1);
    if (operand_equal_p(x, convert(TREE_TYPE(x), primarg1), 0)) return 1;
  }
  return 0;
}

// Whether ARG is built from comparisons whose operands are at most two
// distinct values (constants apart), joined by unary, binary and
// conditional operations; *CVAL1 and *CVAL2 (null at the first call) receive
// the values as they are found. 1 when so, else 0 (a comparison of a value
// with itself included).
int twoval_comparison_p(tree arg, tree *cval1, tree *cval2) {
  tree_code code = TREE_CODE(arg);
  switch (twoval_class(code, true)) {
    case '1':
      return twoval_comparison_p(TREE_OPERAND(arg, 0), cval1, cval2);
    case '2':
      return twoval_comparison_p(TREE_OPERAND(arg, 0), cval1, cval2) &&
             twoval_comparison_p(TREE_OPERAND(arg, 1), cval1, cval2);
    case 'c':
      return 1;
    case 'e':
      if (code == COND_EXPR)
        return twoval_comparison_p(TREE_OPERAND(arg, 0), cval1, cval2) &&
               twoval_comparison_p(TREE_OPERAND(arg, 1), cval1, cval2) &&
               twoval_comparison_p(TREE_OPERAND(arg, 2), cval1, cval2);
      return 0;
    case '<': {
      tree x = TREE_OPERAND(arg, 0), y = TREE_OPERAND(arg, 1);
      if (operand_equal_p(x, y, 0)) return 0;
      if (!*cval1)
        *cval1 = x;
      else if (operand_equal_p(*cval1, x, 0))
        ;
      else if (!*cval2)
        *cval2 = x;
      else if (!operand_equal_p(*cval2, x, 0))
        return 0;

      if (operand_equal_p(*cval1, y, 0))
        ;
      else if (!*cval2)
        *cval2 = y;
      else if (!operand_equal_p(*cval2, y, 0))
        return 0;
      return 1;
    }
    default:
      return 0;
  }
}

tree eval_subst(tree arg, tree old0, tree new0, tree old1, tree new1) {
  tree type = TREE_TYPE(arg);
  tree_code code = TREE_CODE(arg);
  auto sub = [&](int i) { return eval_subst(TREE_OPERAND(arg, i), old0, new0, old1, new1); };
  switch (twoval_class(code, false)) {
    case '1':
      return fold(build1(code, type, sub(0)));
    case '2':
      return fold(build(code, type, sub(0), sub(1)));
    case 'e':
      switch (code) {
        case SAVE_EXPR:
          return sub(0);
        case COMPOUND_EXPR:
          return sub(1);
        case COND_EXPR:
          return fold(build(code, type, sub(0), sub(1), sub(2)));
        default:
          return arg;
      }
    case '<':
      return fold(build(code, type, substitute(TREE_OPERAND(arg, 0), old0, new0, old1, new1),
                        substitute(TREE_OPERAND(arg, 1), old0, new0, old1, new1)));
    default:
      return arg;
  }
}

// ---------------------------------------------------------------------------
// Comparisons.

namespace {

// One comparison being folded: the node, its code and type, and its
// operands as the rewrites so far have left them.
struct comparison_fold {
  tree t;
  tree_code code;
  tree type;
  tree arg0, arg1;
};

// A constant stands second.
void constant_second(comparison_fold &c) {
  if (TREE_CODE(c.arg0) == INTEGER_CST && TREE_CODE(c.arg1) != INTEGER_CST) {
    TREE_OPERAND(c.t, 0) = c.arg1;
    TREE_OPERAND(c.t, 1) = c.arg0;
    std::swap(c.arg0, c.arg1);
    c.code = swap_tree_comparison(c.code);
    TREE_SET_CODE(c.t, c.code);
  }
}

// Whether the increment VAROP changes a bit-field narrower than its type:
// the stored value wraps at the field's width, so the new value is not the
// old one plus the increment in the type.
bool increments_narrow_field(tree varop) {
  tree target = TREE_OPERAND(varop, 0);
  if (TREE_CODE(target) != COMPONENT_REF) return false;
  tree field = TREE_OPERAND(target, 1);
  if (!DECL_BIT_FIELD(field)) return false;
  tree size = DECL_SIZE(field);
  return !size || TREE_CODE(size) != INTEGER_CST || TREE_INT_CST_HIGH(size) != 0 ||
         TREE_INT_CST_LOW(size) < static_cast<unsigned>(TYPE_PRECISION(TREE_TYPE(varop)));
}

// p++ == c becomes ++p == c + n (not for a narrow bit-field, whose new
// value wraps at its own width).
tree post_increment_against_constant(comparison_fold &c) {
  tree constop = nullptr, varop = nullptr;
  int constopnum = -1;
  if (TREE_CONSTANT(c.arg1)) constopnum = 1, constop = c.arg1, varop = c.arg0;
  if (TREE_CONSTANT(c.arg0)) constopnum = 0, constop = c.arg0, varop = c.arg1;
  if (!constop) return nullptr;
  tree_code vcode = TREE_CODE(varop);
  bool post_inc = vcode == POSTINCREMENT_EXPR, post_dec = vcode == POSTDECREMENT_EXPR;
  if ((post_inc || post_dec) && !increments_narrow_field(varop) &&
      (TREE_CODE(TREE_TYPE(varop)) == POINTER_TYPE ||
       (!FLOAT_TYPE_P(TREE_TYPE(varop)) && (c.code == EQ_EXPR || c.code == NE_EXPR)))) {
    tree newconst =
        fold(build(post_inc ? PLUS_EXPR : MINUS_EXPR, TREE_TYPE(varop), constop, TREE_OPERAND(varop, 1)));
    // The increment is rebuilt, never changed in place: the operand may be
    // shared with other trees (the arms of a comparison distributed into a
    // conditional are folded with the same operand), where it stays a
    // post-increment.
    tree pre = copy_node(varop);
    TREE_SET_CODE(pre, post_inc ? PREINCREMENT_EXPR : PREDECREMENT_EXPR);
    tree result = build(c.code, c.type, TREE_OPERAND(c.t, 0), TREE_OPERAND(c.t, 1));
    TREE_OPERAND(result, constopnum) = newconst;
    TREE_OPERAND(result, 1 - constopnum) = pre;
    return result;
  }
  return nullptr;
}

// x >= C becomes x > C - 1 and x < C becomes x <= C - 1 for C > 0.
void strict_against_positive_constant(comparison_fold &c) {
  if (TREE_CODE(c.arg1) == INTEGER_CST && TREE_CODE(c.arg0) != INTEGER_CST && tree_int_cst_sgn(c.arg1) > 0 &&
      (c.code == GE_EXPR || c.code == LT_EXPR)) {
    c.code = c.code == GE_EXPR ? GT_EXPR : LE_EXPR;
    c.arg1 = const_binop(MINUS_EXPR, c.arg1, integer_one_node, 0);
    c.t = build(c.code, c.type, TREE_OPERAND(c.t, 0), c.arg1);
  }
}

bool equality_with_zero(const comparison_fold &c) {
  return (c.code == NE_EXPR || c.code == EQ_EXPR) && integer_zerop(c.arg1);
}

// ((1 << n) & y) == 0 becomes ((y >> n) & 1) == 0.
tree shifted_bit_test(comparison_fold &c) {
  if (!equality_with_zero(c) || TREE_CODE(c.arg0) != BIT_AND_EXPR) return nullptr;
  for (int i = 0; i < 2; i++) {
    tree shift = TREE_OPERAND(c.arg0, i), other = TREE_OPERAND(c.arg0, 1 - i);
    if (shift_of_one(shift))
      return fold(build(c.code, c.type,
                        build(BIT_AND_EXPR, TREE_TYPE(c.arg0),
                              build(ARSHIFT_EXPR, TREE_TYPE(shift), other, TREE_OPERAND(shift, 1)),
                              convert(TREE_TYPE(c.arg0), integer_one_node)),
                        c.arg1));
  }
  return nullptr;
}

// A signed remainder by a power of two tested against zero is computed
// unsigned.
tree remainder_by_power_of_2(comparison_fold &c) {
  if (!equality_with_zero(c) || TREE_UNSIGNED(TREE_TYPE(c.arg0)) || !is_remainder(TREE_CODE(c.arg0)) ||
      !integer_pow2p(TREE_OPERAND(c.arg0, 1)))
    return nullptr;
  tree newtype = unsigned_type(TREE_TYPE(c.arg0));
  tree newmod = build(TREE_CODE(c.arg0), newtype, convert(newtype, TREE_OPERAND(c.arg0, 0)),
                      convert(newtype, TREE_OPERAND(c.arg0, 1)));
  return build(c.code, c.type, newmod, convert(newtype, c.arg1));
}

// (x & 1) != 0 is x & 1, and (x & 8) == 8 is (x & 8) != 0.
tree masked_bit_test(comparison_fold &c) {
  if (c.code == NE_EXPR && integer_zerop(c.arg1) && TREE_CODE(c.arg0) == BIT_AND_EXPR &&
      integer_onep(TREE_OPERAND(c.arg0, 1)))
    return convert(c.type, c.arg0);
  if ((c.code == EQ_EXPR || c.code == NE_EXPR) && TREE_CODE(c.arg0) == BIT_AND_EXPR &&
      integer_pow2p(TREE_OPERAND(c.arg0, 1)) && operand_equal_p(TREE_OPERAND(c.arg0, 1), c.arg1, 0))
    return build(c.code == EQ_EXPR ? NE_EXPR : EQ_EXPR, c.type, c.arg0, integer_zero_node);
  return nullptr;
}

// An unsigned u < (1 << n) is (u >> n) == 0.
tree unsigned_below_power_of_2(comparison_fold &c) {
  if (!((c.code == LT_EXPR || c.code == GE_EXPR) && TREE_UNSIGNED(TREE_TYPE(c.arg0)))) return nullptr;
  tree arg0 = c.arg0, arg1 = c.arg1;
  tree_code result_code = c.code == LT_EXPR ? EQ_EXPR : NE_EXPR;
  tree zero = convert(TREE_TYPE(arg0), integer_zero_node);
  if (shift_of_one(arg1))
    return build(result_code, c.type, build(ARSHIFT_EXPR, TREE_TYPE(arg0), arg0, TREE_OPERAND(arg1, 1)), zero);
  if ((TREE_CODE(arg1) == NOP_EXPR || TREE_CODE(arg1) == CONVERT_EXPR) && shift_of_one(TREE_OPERAND(arg1, 0)))
    return build(result_code, c.type,
                 convert(TREE_TYPE(arg0),
                         build(ARSHIFT_EXPR, TREE_TYPE(arg0), arg0, TREE_OPERAND(TREE_OPERAND(arg1, 0), 1))),
                 zero);
  return nullptr;
}

// Comparison of a value with itself.
tree comparison_with_itself(comparison_fold &c) {
  if (!operand_equal_p(c.arg0, c.arg1, 0)) return nullptr;
  switch (c.code) {
    case EQ_EXPR:
    case GE_EXPR:
    case LE_EXPR:
      if (INTEGRAL_TYPE_P(TREE_TYPE(c.arg0))) return truth_constant(1, c.type);
      c.code = EQ_EXPR;
      TREE_SET_CODE(c.t, c.code);
      return nullptr;
    case NE_EXPR:
      if (INTEGRAL_TYPE_P(TREE_TYPE(c.arg0))) return truth_constant(0, c.type);
      return nullptr;
    case LT_EXPR:
    case GT_EXPR:
      return truth_constant(0, c.type);
    default:
      return nullptr;
  }
}

// An unsigned value against zero.
tree unsigned_against_zero(comparison_fold &c) {
  if (!(integer_zerop(c.arg1) &&
        (INTEGRAL_TYPE_P(TREE_TYPE(c.arg1)) || TREE_CODE(TREE_TYPE(c.arg1)) == POINTER_TYPE) &&
        TREE_UNSIGNED(TREE_TYPE(c.arg1))))
    return nullptr;
  switch (c.code) {
    case GT_EXPR:
      c.code = NE_EXPR;
      TREE_SET_CODE(c.t, c.code);
      return nullptr;
    case LE_EXPR:
      c.code = EQ_EXPR;
      TREE_SET_CODE(c.t, c.code);
      return nullptr;
    case GE_EXPR:
      return omit_one_operand(c.type, convert(c.type, integer_one_node), c.arg0);
    case LT_EXPR:
      return omit_one_operand(c.type, convert(c.type, integer_zero_node), c.arg0);
    default:
      return nullptr;
  }
}

// An expression built only of comparisons between two values of one
// integral type, compared with a constant: evaluate it for the three
// orderings of the two values.
tree two_value_comparison(comparison_fold &c) {
  if (!(TREE_CODE(c.arg1) == INTEGER_CST && TREE_CODE(c.arg0) != INTEGER_CST)) return nullptr;
  tree arg0 = c.arg0, arg1 = c.arg1, type = c.type;
  tree cval1 = nullptr, cval2 = nullptr;
  if (!(twoval_comparison_p(arg0, &cval1, &cval2) && cval1 && cval2 &&
        !(TREE_CONSTANT(cval1) && TREE_CONSTANT(cval2)) && TREE_TYPE(cval1) == TREE_TYPE(cval2) &&
        INTEGRAL_TYPE_P(TREE_TYPE(cval1)) && TYPE_MIN_VALUE(TREE_TYPE(cval1)) &&
        TYPE_MAX_VALUE(TREE_TYPE(cval1)) &&
        !operand_equal_p(TYPE_MIN_VALUE(TREE_TYPE(cval1)), TYPE_MAX_VALUE(TREE_TYPE(cval1)), 0)))
    return nullptr;
  tree maxval = TYPE_MAX_VALUE(TREE_TYPE(cval1));
  tree minval = TYPE_MIN_VALUE(TREE_TYPE(cval1));
  tree high_result = fold(build(c.code, type, eval_subst(arg0, cval1, maxval, cval2, minval), arg1));
  tree equal_result = fold(build(c.code, type, eval_subst(arg0, cval1, maxval, cval2, maxval), arg1));
  tree low_result = fold(build(c.code, type, eval_subst(arg0, cval1, minval, cval2, maxval), arg1));
  auto known = [](tree r) { return integer_zerop(r) || integer_onep(r); };
  if (!(known(high_result) && known(equal_result) && known(low_result))) return nullptr;
  static constexpr tree_code by_index[] = {ERROR_MARK, LT_EXPR, EQ_EXPR, LE_EXPR,
                                           GT_EXPR,    NE_EXPR, GE_EXPR, ERROR_MARK};
  int index = integer_onep(high_result) * 4 + integer_onep(equal_result) * 2 + integer_onep(low_result);
  if (index == 0) return omit_one_operand(type, integer_zero_node, arg0);
  if (index == 7) return omit_one_operand(type, integer_one_node, arg0);
  return fold(build(by_index[index], type, cval1, cval2));
}

// Comparisons of bit-fields become masked word comparisons.
tree bit_field_comparison(comparison_fold &c) {
  if ((TREE_CODE(c.arg0) == COMPONENT_REF || TREE_CODE(c.arg0) == BIT_FIELD_REF) &&
      (c.code == EQ_EXPR || c.code == NE_EXPR) && (optimize || TREE_CODE(c.arg1) == INTEGER_CST)) {
    tree r = optimize_bit_field_compare(c.code, c.type, c.arg0, c.arg1);
    return r ? r : c.t;
  }
  return nullptr;
}

// Complex equality compares the parts.
tree complex_equality(comparison_fold &c) {
  if (!((c.code == EQ_EXPR || c.code == NE_EXPR) && TREE_CODE(TREE_TYPE(c.arg0)) == COMPLEX_TYPE &&
        (TREE_CODE(c.arg0) == COMPLEX_EXPR || TREE_CODE(c.arg1) == COMPLEX_EXPR)))
    return nullptr;
  tree subtype = TREE_TYPE(TREE_TYPE(c.arg0));
  tree real0 = fold(build1(REALPART_EXPR, subtype, c.arg0));
  tree imag0 = fold(build1(IMAGPART_EXPR, subtype, c.arg0));
  tree real1 = fold(build1(REALPART_EXPR, subtype, c.arg1));
  tree imag1 = fold(build1(IMAGPART_EXPR, subtype, c.arg1));
  return fold(build(c.code == EQ_EXPR ? TRUTH_ANDIF_EXPR : TRUTH_ORIF_EXPR, c.type,
                    fold(build(c.code, c.type, real0, real1)), fold(build(c.code, c.type, imag0, imag1))));
}

// A known result: reduce to lt_expr or eq_expr, possibly inverted; the
// comparison itself when the operands are not constants.
tree constant_result(comparison_fold &c) {
  tree arg0 = c.arg0, arg1 = c.arg1;
  tree_code code = c.code;
  bool invert = false;
  if (code == LE_EXPR || code == GT_EXPR) {
    std::swap(arg0, arg1);
    code = swap_tree_comparison(code);
  }
  if (code == NE_EXPR || code == GE_EXPR) {
    invert = true;
    code = invert_tree_comparison(code);
  }

  int value;
  if (TREE_CODE(arg0) == INTEGER_CST && TREE_CODE(arg1) == INTEGER_CST) {
    unsigned int l0 = TREE_INT_CST_LOW(arg0), l1 = TREE_INT_CST_LOW(arg1);
    int h0 = TREE_INT_CST_HIGH(arg0), h1 = TREE_INT_CST_HIGH(arg1);
    if (code == EQ_EXPR) {
      value = l0 == l1 && h0 == h1;
    } else {
      bool high_less = TREE_UNSIGNED(TREE_TYPE(arg0))
                           ? static_cast<unsigned int>(h0) < static_cast<unsigned int>(h1)
                           : h0 < h1;
      value = high_less || (h0 == h1 && l0 < l1);
    }
  } else if (TREE_CODE(arg1) == INTEGER_CST && !integer_zerop(arg1) && TREE_CODE(arg0) == ADDR_EXPR &&
             TREE_CONSTANT(arg0) && code == EQ_EXPR) {
    value = 0;  // a static address is never a nonzero integer
  } else if (TREE_CODE(arg0) == REAL_CST && TREE_CODE(arg1) == REAL_CST) {
    real_value r0 = TREE_REAL_CST(arg0), r1 = TREE_REAL_CST(arg1);
    if (target_isnan(r0) || target_isnan(r1))
      value = invert && code == LT_EXPR;
    else if (code == EQ_EXPR)
      value = ereal_cmp(r0, r1) == 0;
    else
      value = ereal_cmp(r0, r1) == -1;
  } else {
    return c.t;
  }
  if (invert) value = !value;
  return truth_constant(value, c.type);
}

}  // namespace

tree fold_comparison(tree t, tree_code code, tree type, tree arg0, tree arg1) {
  comparison_fold c{t, code, type, arg0, arg1};
  constant_second(c);
  if (tree result = post_increment_against_constant(c)) return result;
  strict_against_positive_constant(c);
  // The rewrites in order; each either gives the result or leaves the
  // comparison (perhaps with a new code) to the next.
  using rewrite = tree (*)(comparison_fold &);
  static constexpr rewrite rewrites[] = {shifted_bit_test,      remainder_by_power_of_2, masked_bit_test,
                                         unsigned_below_power_of_2, comparison_with_itself, unsigned_against_zero,
                                         two_value_comparison,  bit_field_comparison,    complex_equality};
  for (rewrite r : rewrites)
    if (tree result = r(c)) return result;
  return constant_result(c);
}

// ---------------------------------------------------------------------------
// Truth operators.

// Folds the truth operation T (CODE of TYPE on the folded ARG0 and ARG1):
// constant operands decide or drop out (keeping side effects through
// omit_one_operand), NOT inverts, and when optimizing two operations of one
// kind sharing an operand are factored and comparisons of one object merged
// (fold_truthop). Returns the folded tree, or T unchanged.
tree fold_truth(tree t, tree_code code, tree type, tree arg0, tree arg1) {
  auto nonzero_cst = [](tree x) { return TREE_CODE(x) == INTEGER_CST && !integer_zerop(x); };
  auto zero_cst = [](tree x) { return TREE_CODE(x) == INTEGER_CST && integer_zerop(x); };

  switch (code) {
    case TRUTH_NOT_EXPR: {
      tree tem = invert_truthvalue(arg0);
      if (TREE_CODE(tem) == TRUTH_NOT_EXPR) return t;
      return convert(type, tem);
    }
    case TRUTH_XOR_EXPR:
      if (integer_zerop(arg0)) return non_lvalue(arg1);
      if (integer_zerop(arg1)) return non_lvalue(arg0);
      if (integer_onep(arg0)) return non_lvalue(invert_truthvalue(arg1));
      if (integer_onep(arg1)) return non_lvalue(invert_truthvalue(arg0));
      return t;
    case TRUTH_ANDIF_EXPR:
      if (integer_zerop(arg0)) return arg0;
      [[fallthrough]];
    case TRUTH_AND_EXPR:
      if (nonzero_cst(arg0)) return non_lvalue(arg1);
      if (nonzero_cst(arg1)) return non_lvalue(arg0);
      if (integer_zerop(arg1)) return omit_one_operand(type, arg1, arg0);
      break;
    case TRUTH_ORIF_EXPR:
      if (nonzero_cst(arg0)) return arg0;
      [[fallthrough]];
    case TRUTH_OR_EXPR:
      if (zero_cst(arg0)) return non_lvalue(arg1);
      if (zero_cst(arg1)) return non_lvalue(arg0);
      if (nonzero_cst(arg1)) return omit_one_operand(type, arg1, arg0);
      break;
    default:
      return t;
  }

  // Merging, only when optimising.
  if (!optimize) return t;

  tree_code code0 = TREE_CODE(arg0);
  if (code0 == TREE_CODE(arg1) && (code0 == TRUTH_ANDIF_EXPR || code0 == TRUTH_ORIF_EXPR ||
                                   code0 == TRUTH_AND_EXPR || code0 == TRUTH_OR_EXPR)) {
    tree a00 = TREE_OPERAND(arg0, 0), a01 = TREE_OPERAND(arg0, 1);
    tree a10 = TREE_OPERAND(arg1, 0), a11 = TREE_OPERAND(arg1, 1);
    bool commutative = (code0 == TRUTH_OR_EXPR || code0 == TRUTH_AND_EXPR) &&
                       (code == TRUTH_AND_EXPR || code == TRUTH_OR_EXPR);
    if (operand_equal_p(a00, a10, 0))
      return fold(build(code0, type, a00, fold(build(code, type, a01, a11))));
    if (commutative && operand_equal_p(a00, a11, 0))
      return fold(build(code0, type, a00, fold(build(code, type, a01, a10))));
    if (commutative && operand_equal_p(a01, a10, 0))
      return fold(build(code0, type, a01, fold(build(code, type, a00, a11))));
    if ((commutative || !TREE_SIDE_EFFECTS(a10)) && operand_equal_p(a01, a11, 0))
      return fold(build(code0, type, fold(build(code, type, a00, a10)), a01));
  }

  if (code0 == code) {
    tree tem = fold_truthop(code, type, TREE_OPERAND(arg0, 1), arg1);
    if (tem) return fold(build(code, type, TREE_OPERAND(arg0, 0), tem));
  }
  tree tem = fold_truthop(code, type, arg0, arg1);
  return tem ? tem : t;
}

// ---------------------------------------------------------------------------
// Conditional expressions.

namespace {

bool simple_operand(tree x) {
  return TREE_CONSTANT(x) || TREE_CODE_CLASS(TREE_CODE(x)) == 'd' || TREE_CODE(x) == SAVE_EXPR;
}

// Exchanges the arms of t under the inverted condition, unless the condition
// cannot be inverted.
bool swap_arms(tree &t, tree_code code, tree type, tree &arg0, tree &arg1) {
  tree tem = invert_truthvalue(arg0);
  if (TREE_CODE(tem) == TRUTH_NOT_EXPR) return false;
  t = build(code, type, tem, TREE_OPERAND(t, 2), TREE_OPERAND(t, 1));
  arg0 = tem;
  arg1 = TREE_OPERAND(t, 1);
  STRIP_NOPS(arg1);
  return true;
}

}  // namespace

// Folds the conditional T (condition ARG0, then-arm ARG1) of TYPE: a
// constant condition picks its arm, equal arms drop the condition, and a
// comparison choosing between its own operands, their negations or
// neighbouring constants becomes ABS, MIN, MAX or a plain operand (floating
// only with fast math). Arms are put in a canonical order, c ? 1 : 0 becomes
// c and a masked bit test selecting the mask becomes the masking. Returns
// the folded tree, or T (possibly with arms exchanged).
tree fold_conditional(tree t, tree_code code, tree type, tree arg0, tree arg1) {
  if (TREE_CODE(arg0) == INTEGER_CST)
    return pedantic_non_lvalue(TREE_OPERAND(t, integer_zerop(arg0) ? 2 : 1));
  if (operand_equal_p(arg1, TREE_OPERAND(t, 2), 0))
    return pedantic_omit_one_operand(type, arg1, arg0);

  // Put a zero or constant arm second, and the arm that equals the
  // comparison's first operand first.
  if (integer_zerop(arg1) || (TREE_CONSTANT(arg1) && !TREE_CONSTANT(TREE_OPERAND(t, 2))) ||
      (TREE_CODE_CLASS(TREE_CODE(arg0)) == '<' &&
       operand_equal_for_comparison_p(TREE_OPERAND(arg0, 0), TREE_OPERAND(t, 2),
                                      TREE_OPERAND(arg0, 1))))
    swap_arms(t, code, type, arg0, arg1);

  // A cmp B ? A : C.
  if (TREE_CODE_CLASS(TREE_CODE(arg0)) == '<' &&
      (!FLOAT_TYPE_P(TREE_TYPE(TREE_OPERAND(arg0, 0))) || flag_fast_math) &&
      operand_equal_for_comparison_p(TREE_OPERAND(arg0, 0), arg1, TREE_OPERAND(arg0, 1))) {
    tree arg2 = TREE_OPERAND(t, 2);
    tree_code comp_code = TREE_CODE(arg0);
    tree comp_op0 = TREE_OPERAND(arg0, 0), comp_op1 = TREE_OPERAND(arg0, 1);
    STRIP_NOPS(arg2);

    bool b_zero = FLOAT_TYPE_P(TREE_TYPE(comp_op1)) ? real_zerop(comp_op1) : integer_zerop(comp_op1);
    if (b_zero && TREE_CODE(arg2) == NEGATE_EXPR && operand_equal_p(TREE_OPERAND(arg2, 0), arg1, 0)) {
      switch (comp_code) {
        case EQ_EXPR:
          return pedantic_non_lvalue(fold(build1(NEGATE_EXPR, type, arg1)));
        case NE_EXPR:
          return pedantic_non_lvalue(convert(type, arg1));
        case GE_EXPR:
        case GT_EXPR:
          return pedantic_non_lvalue(convert(type, fold(build1(ABS_EXPR, TREE_TYPE(arg1), arg1))));
        case LE_EXPR:
        case LT_EXPR:
          return pedantic_non_lvalue(fold(build1(
              NEGATE_EXPR, type, convert(type, fold(build1(ABS_EXPR, TREE_TYPE(arg1), arg1))))));
        default:
          std::abort();
      }
    }

    if (integer_zerop(comp_op1) && integer_zerop(arg2)) {
      if (comp_code == NE_EXPR) return pedantic_non_lvalue(convert(type, arg1));
      if (comp_code == EQ_EXPR) return pedantic_non_lvalue(convert(type, integer_zero_node));
    }

    if (operand_equal_for_comparison_p(comp_op1, arg2, comp_op0)) {
      tree comp_type = TREE_TYPE(comp_op0);
      switch (comp_code) {
        case EQ_EXPR:
          return pedantic_non_lvalue(convert(type, arg2));
        case NE_EXPR:
          return pedantic_non_lvalue(convert(type, arg1));
        case LE_EXPR:
        case LT_EXPR:
          return pedantic_non_lvalue(convert(type, fold(build(MIN_EXPR, comp_type, comp_op0, comp_op1))));
        case GE_EXPR:
        case GT_EXPR:
          return pedantic_non_lvalue(convert(type, fold(build(MAX_EXPR, comp_type, comp_op0, comp_op1))));
        default:
          std::abort();
      }
    }

    if (INTEGRAL_TYPE_P(type) && TREE_CODE(comp_op1) == INTEGER_CST && TREE_CODE(arg2) == INTEGER_CST) {
      auto is = [](tree a, tree b) { return b && operand_equal_p(a, b, 1); };
      auto plus_one = [&] { return const_binop(PLUS_EXPR, arg2, integer_one_node, 0); };
      auto minus_one = [&] { return const_binop(MINUS_EXPR, arg2, integer_one_node, 0); };
      switch (comp_code) {
        case EQ_EXPR:
          // x == B ? x : C is x == B ? B : C, B converted the way the arm
          // converts x.
          arg1 = convert(type, convert(TREE_TYPE(arg1), comp_op1));
          t = build(code, type, TREE_OPERAND(t, 0), arg1, TREE_OPERAND(t, 2));
          break;
        case LT_EXPR:
          if (!is(arg2, TYPE_MAX_VALUE(type)) && is(comp_op1, plus_one()))
            return pedantic_non_lvalue(fold(build(MIN_EXPR, type, arg1, arg2)));
          break;
        case LE_EXPR:
          if (!is(arg2, TYPE_MIN_VALUE(type)) && is(comp_op1, minus_one()))
            return pedantic_non_lvalue(fold(build(MIN_EXPR, type, arg1, arg2)));
          break;
        case GT_EXPR:
          if (!is(arg2, TYPE_MIN_VALUE(type)) && is(comp_op1, minus_one()))
            return pedantic_non_lvalue(fold(build(MAX_EXPR, type, arg1, arg2)));
          break;
        case GE_EXPR:
          if (!is(arg2, TYPE_MAX_VALUE(type)) && is(comp_op1, plus_one()))
            return pedantic_non_lvalue(fold(build(MAX_EXPR, type, arg1, arg2)));
          break;
        default:
          // x != B ? x : C (the arms may have been swapped) stays as it is.
          break;
      }
    }
  }

  // The simpler arm second.
  if (simple_operand(arg1) && !simple_operand(TREE_OPERAND(t, 2))) swap_arms(t, code, type, arg0, arg1);

  // c ? 1 : 0 is c.
  if (integer_onep(TREE_OPERAND(t, 1)) && integer_zerop(TREE_OPERAND(t, 2)) && TREE_TYPE(arg0) == type)
    return pedantic_non_lvalue(arg0);

  // (x & 4) != 0 ? 4 : 0 is x & 4.
  if (integer_zerop(TREE_OPERAND(t, 2)) && TREE_CODE(arg0) == NE_EXPR &&
      integer_zerop(TREE_OPERAND(arg0, 1)) && integer_pow2p(arg1) &&
      TREE_CODE(TREE_OPERAND(arg0, 0)) == BIT_AND_EXPR &&
      operand_equal_p(TREE_OPERAND(TREE_OPERAND(arg0, 0), 1), arg1, 1))
    return pedantic_non_lvalue(convert(type, TREE_OPERAND(arg0, 0)));

  return t;
}

}  // namespace compiler
