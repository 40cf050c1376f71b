// Expression folding: fold simplifies one expression node whose operands
// have already been folded and returns an equivalent tree.  This file holds
// the common steps, the rules for conversions, arithmetic, bitwise, complex
// and miscellaneous codes, the association step and the helpers; the rules
// for comparisons, truth operators and conditionals are in fold_compare.cc.
#include <cstdlib>
#include <utility>

#include "compiler/core/flags.h"
#include "compiler/core/fold_rules.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

// Whether the expressions ARG0 and ARG1 are known to have the same value,
// conversions that keep the mode stripped: the same node, equal constants
// (reals by bit pattern), the address of one object, or, unless ONLY_CONST,
// the same operation or reference on equal operands in the same mode and
// signedness. Operands with side effects are never equal; one SAVE_EXPR is
// equal to itself unless ONLY_CONST. Two nulls are equal.
int operand_equal_p(tree arg0, tree arg1, int only_const) {
  if (!arg0 || !arg1) return arg0 == arg1;
  if (TREE_TYPE(arg0) && TREE_TYPE(arg1) &&
      TREE_UNSIGNED(TREE_TYPE(arg0)) != TREE_UNSIGNED(TREE_TYPE(arg1)))
    return 0;

  STRIP_NOPS(arg0);
  STRIP_NOPS(arg1);

  if (TREE_CODE(arg0) == SAVE_EXPR && arg0 == arg1) return !only_const;
  if (TREE_SIDE_EFFECTS(arg0) || TREE_SIDE_EFFECTS(arg1)) return 0;

  if (TREE_CODE(arg0) == TREE_CODE(arg1)) {
    switch (TREE_CODE(arg0)) {
      case ADDR_EXPR:
        if (TREE_OPERAND(arg0, 0) == TREE_OPERAND(arg1, 0)) return 1;
        break;
      case INTEGER_CST:
        if (TREE_INT_CST_LOW(arg0) == TREE_INT_CST_LOW(arg1) &&
            TREE_INT_CST_HIGH(arg0) == TREE_INT_CST_HIGH(arg1))
          return 1;
        break;
      case REAL_CST:
        // Bit patterns: two equal NaNs are equal, +0.0 and -0.0 are not.
        if (real_values_identical(TREE_REAL_CST(arg0), TREE_REAL_CST(arg1))) return 1;
        break;
      default:
        break;
    }
  }

  if (only_const) return 0;
  if (arg0 == arg1) return 1;
  if (TREE_CODE(arg0) != TREE_CODE(arg1)) return 0;
  if (!TREE_TYPE(arg0) || !TREE_TYPE(arg1) ||
      TYPE_MODE(TREE_TYPE(arg0)) != TYPE_MODE(TREE_TYPE(arg1)))
    return 0;

  switch (TREE_CODE_CLASS(TREE_CODE(arg0))) {
    case '1':
      if ((TREE_CODE(arg0) == NOP_EXPR || TREE_CODE(arg0) == CONVERT_EXPR) &&
          TREE_UNSIGNED(TREE_TYPE(arg0)) != TREE_UNSIGNED(TREE_TYPE(arg1)))
        return 0;
      return operand_equal_p(TREE_OPERAND(arg0, 0), TREE_OPERAND(arg1, 0), 0);
    case '<':
    case '2':
      return operand_equal_p(TREE_OPERAND(arg0, 0), TREE_OPERAND(arg1, 0), 0) &&
             operand_equal_p(TREE_OPERAND(arg0, 1), TREE_OPERAND(arg1, 1), 0);
    case 'r':
      switch (TREE_CODE(arg0)) {
        case INDIRECT_REF:
          return operand_equal_p(TREE_OPERAND(arg0, 0), TREE_OPERAND(arg1, 0), 0);
        case COMPONENT_REF:
        case ARRAY_REF:
          return operand_equal_p(TREE_OPERAND(arg0, 0), TREE_OPERAND(arg1, 0), 0) &&
                 operand_equal_p(TREE_OPERAND(arg0, 1), TREE_OPERAND(arg1, 1), 0);
        case BIT_FIELD_REF:
          return operand_equal_p(TREE_OPERAND(arg0, 0), TREE_OPERAND(arg1, 0), 0) &&
                 operand_equal_p(TREE_OPERAND(arg0, 1), TREE_OPERAND(arg1, 1), 0) &&
                 operand_equal_p(TREE_OPERAND(arg0, 2), TREE_OPERAND(arg1, 2), 0);
        default:
          return 0;
      }
    default:
      return 0;
  }
}

tree omit_one_operand(tree type, tree result, tree omitted) {
  tree t = convert(type, result);
  if (TREE_SIDE_EFFECTS(omitted)) return build(COMPOUND_EXPR, type, omitted, t);
  return non_lvalue(t);
}

tree pedantic_omit_one_operand(tree type, tree result, tree omitted) {
  tree t = convert(type, result);
  if (TREE_SIDE_EFFECTS(omitted)) return build(COMPOUND_EXPR, type, omitted, t);
  return pedantic_non_lvalue(t);
}

tree distribute_bit_expr(tree_code code, tree type, tree arg0, tree arg1) {
  tree_code inner = TREE_CODE(arg0);
  if (inner != TREE_CODE(arg1) || inner == code || (inner != BIT_AND_EXPR && inner != BIT_IOR_EXPR))
    return nullptr;

  tree a0 = TREE_OPERAND(arg0, 0), a1 = TREE_OPERAND(arg0, 1);
  tree b0 = TREE_OPERAND(arg1, 0), b1 = TREE_OPERAND(arg1, 1);
  tree common, left, right;
  if (operand_equal_p(a0, b0, 0)) {
    common = a0, left = a1, right = b1;
  } else if (operand_equal_p(a0, b1, 0)) {
    common = a0, left = a1, right = b0;
  } else if (operand_equal_p(a1, b0, 0)) {
    common = a1, left = a0, right = b1;
  } else if (operand_equal_p(a1, b1, 0)) {
    common = a1, left = a0, right = b0;
  } else {
    return nullptr;
  }
  return fold(build(inner, type, common, fold(build(code, type, left, right))));
}

tree strip_compound_expr(tree t, tree s) {
  tree_code code = TREE_CODE(t);
  if (code == COMPOUND_EXPR) {
    tree first = TREE_OPERAND(t, 0);
    if (TREE_CODE(first) == CONVERT_EXPR && TREE_OPERAND(first, 0) == s) return TREE_OPERAND(t, 1);
    return t;
  }
  int n = 0;
  if (code == COND_EXPR)
    n = 3;
  else if (TREE_CODE_CLASS(code) == '1')
    n = 1;
  else if (TREE_CODE_CLASS(code) == '<' || TREE_CODE_CLASS(code) == '2')
    n = 2;
  for (int i = 0; i < n; i++) TREE_OPERAND(t, i) = strip_compound_expr(TREE_OPERAND(t, i), s);
  return t;
}

namespace {

// `x as value`: x converted to the result type and no longer an lvalue.
tree as_value(tree type, tree x) { return non_lvalue(convert(type, x)); }

// An operand taken out of a stripped operand, in the result type. The
// stripping looks through conversions that change only the signedness (or
// make an integer of a pointer), and the value must keep the result type's
// signedness for whatever widens it later; a mere change of qualifiers keeps
// the operand as it is.
tree in_type(tree type, tree x) {
  return TYPE_MAIN_VARIANT(TREE_TYPE(x)) == TYPE_MAIN_VARIANT(type) ? x : convert(type, x);
}

// Whether the stripped operand X computes in TYPE: the same signedness and
// precision, so that it wraps (or is taken not to overflow) as TYPE does.
bool computes_in(tree type, tree x) {
  tree xt = TREE_TYPE(x);
  return INTEGRAL_TYPE_P(xt) && TREE_UNSIGNED(xt) == TREE_UNSIGNED(type) &&
         TYPE_PRECISION(xt) == TYPE_PRECISION(type);
}

bool is_constant_leaf(tree t) { return TREE_CODE(t) == INTEGER_CST || TREE_CODE(t) == REAL_CST; }

bool commutative_code(tree_code code) {
  switch (code) {
    case PLUS_EXPR:
    case MULT_EXPR:
    case MIN_EXPR:
    case MAX_EXPR:
    case BIT_IOR_EXPR:
    case BIT_XOR_EXPR:
    case BIT_AND_EXPR:
      return true;
    default:
      return false;
  }
}

bool bit_and_with_one(tree t) {
  return TREE_CODE(t) == BIT_AND_EXPR && integer_onep(TREE_OPERAND(t, 1));
}

// Negates an integer constant exactly, with the overflow rules of negation.
tree negate_int_cst(tree type, tree arg0) {
  unsigned int low;
  int high;
  int overflow = neg_double(TREE_INT_CST_LOW(arg0), TREE_INT_CST_HIGH(arg0), &low, &high);
  tree t = build_int_2_wide(low, high);
  TREE_TYPE(t) = type;
  TREE_OVERFLOW(t) = TREE_OVERFLOW(arg0) | force_fit_type(t, overflow);
  TREE_CONSTANT_OVERFLOW(t) = TREE_OVERFLOW(t) | TREE_CONSTANT_OVERFLOW(arg0);
  return t;
}

// The conversions nop_expr, convert_expr, float_expr and fix_trunc_expr.
tree fold_conversion(tree t, tree type, tree arg0, bool wins) {
  tree op = TREE_OPERAND(t, 0);
  if (TREE_TYPE(op) == type) return op;

  // Two conversions in a row: drop the inner one where the value survives.
  if ((TREE_CODE(op) == NOP_EXPR || TREE_CODE(op) == CONVERT_EXPR) &&
      TREE_CODE(TREE_TYPE(TREE_OPERAND(op, 0))) != ERROR_MARK) {
    tree inner = TREE_OPERAND(op, 0);
    tree inside_type = TREE_TYPE(inner), inter_type = TREE_TYPE(op), final_type = type;
    bool inside_int = INTEGRAL_TYPE_P(inside_type), inside_ptr = POINTER_TYPE_P(inside_type);
    bool inside_float = FLOAT_TYPE_P(inside_type);
    int inside_prec = TYPE_PRECISION(inside_type);
    bool inside_uns = TREE_UNSIGNED(inside_type);
    bool inter_int = INTEGRAL_TYPE_P(inter_type), inter_ptr = POINTER_TYPE_P(inter_type);
    bool inter_float = FLOAT_TYPE_P(inter_type);
    int inter_prec = TYPE_PRECISION(inter_type);
    bool inter_uns = TREE_UNSIGNED(inter_type);
    bool final_int = INTEGRAL_TYPE_P(final_type), final_ptr = POINTER_TYPE_P(final_type);
    bool final_float = FLOAT_TYPE_P(final_type);
    int final_prec = TYPE_PRECISION(final_type);
    bool final_uns = TREE_UNSIGNED(final_type);
    auto final_mode = static_cast<machine_mode>(TYPE_MODE(final_type));
    bool final_partial_mode = final_prec != GET_MODE_BITSIZE(final_mode) &&
                              TYPE_MODE(final_type) == TYPE_MODE(inter_type);

    if (inside_type == final_type && ((inter_int && final_int) || (inter_float && final_float)) &&
        inter_prec >= final_prec)
      return inner;

    if ((((inter_int || inter_ptr) && (inside_int || inside_ptr)) ||
         (inter_float && inside_float)) &&
        inside_prec <= inter_prec && (inter_float || inter_uns == inside_uns) &&
        !final_partial_mode && !final_ptr)
      return convert(final_type, inner);

    if (!inside_float && !inter_float && !final_float &&
        (inter_prec > inside_prec || inter_prec > final_prec) &&
        !(inside_int && inter_int && inter_uns != inside_uns && inter_prec < final_prec) &&
        ((inter_uns && inter_prec > inside_prec) == (final_uns && final_prec > inter_prec)) &&
        !(inside_ptr && inter_prec != final_prec) && !final_partial_mode && !final_ptr)
      return convert(final_type, inner);
  }

  // (T) (x = C) becomes (x = C, (T) C), unless x is a bit-field (one
  // narrower than its type, whatever layout made of it, holds C cut).
  if (TREE_CODE(op) == MODIFY_EXPR && TREE_CONSTANT(TREE_OPERAND(op, 1))) {
    tree target = TREE_OPERAND(op, 0);
    auto narrow_field = [](tree field) {
      tree size = DECL_SIZE(field);
      return DECL_BIT_FIELD(field) ||
             (DECL_FIELD_SIZE(field) > 0 && DECL_FIELD_SIZE(field) < static_cast<int>(TYPE_PRECISION(TREE_TYPE(field)))) ||
             (size && TREE_CODE(size) == INTEGER_CST && TREE_INT_CST_HIGH(size) == 0 &&
              TREE_INT_CST_LOW(size) < TYPE_PRECISION(TREE_TYPE(field)));
    };
    bool bit_field = TREE_CODE(target) == COMPONENT_REF && narrow_field(TREE_OPERAND(target, 1));
    if (!bit_field) {
      TREE_OPERAND(t, 0) = TREE_OPERAND(op, 1);
      tree result = build(COMPOUND_EXPR, TREE_TYPE(t), op, fold(t));
      TREE_USED(result) = 1;
      return result;
    }
  }

  if (!wins) {
    TREE_CONSTANT(t) = TREE_CONSTANT(arg0);
    return t;
  }
  return fold_convert(t, arg0);
}

// Rewrites ((a * C1) + C2) / C3 for a non-negative C3; null when the
// expression does not have that form.
// C's division (trunc_div_expr) divides the value the product and the sum
// leave: only a signed type's product and sum can be taken not to wrap, and
// they must be done in that type (in an unsigned one (x * 16) / 32 is not
// x / 2); and C2 must be a multiple of the smaller of C1 and C3, or the
// truncation of a negative dividend differs ((x * 4 + 1) / 2 is -1 for
// x = -1, not x * 2). The other division codes come from the compiler's
// own size and offset arithmetic, a bit offset i * 32 made a byte offset
// by a division by 8: there the quotient meant is that of the mathematical
// product, also for a negative index seen unsigned, which is the rewritten
// form.
tree fold_scaled_division(tree_code code, tree type, tree arg0, tree arg1) {
  bool c_division = code == TRUNC_DIV_EXPR;
  if (c_division && TREE_UNSIGNED(type)) return nullptr;
  tree xarg0 = arg0;
  bool have_save_expr = false;
  tree c2 = integer_zero_node;

  if (TREE_CODE(xarg0) == SAVE_EXPR) {
    have_save_expr = true;
    xarg0 = TREE_OPERAND(xarg0, 0);
  }
  STRIP_NOPS(xarg0);
  if (c_division && !computes_in(type, xarg0)) return nullptr;
  if (TREE_CODE(xarg0) == PLUS_EXPR && TREE_CODE(TREE_OPERAND(xarg0, 1)) == INTEGER_CST) {
    c2 = TREE_OPERAND(xarg0, 1);
    xarg0 = TREE_OPERAND(xarg0, 0);
  } else if (TREE_CODE(xarg0) == MINUS_EXPR && TREE_CODE(TREE_OPERAND(xarg0, 1)) == INTEGER_CST &&
             !TREE_UNSIGNED(type)) {
    c2 = fold(build1(NEGATE_EXPR, type, TREE_OPERAND(xarg0, 1)));
    xarg0 = TREE_OPERAND(xarg0, 0);
  }
  if (TREE_CODE(xarg0) == SAVE_EXPR) {
    have_save_expr = true;
    xarg0 = TREE_OPERAND(xarg0, 0);
  }
  STRIP_NOPS(xarg0);

  if (TREE_CODE(xarg0) != MULT_EXPR || (c_division && !computes_in(type, xarg0))) return nullptr;
  tree c1 = TREE_OPERAND(xarg0, 1);
  if (TREE_CODE(c1) != INTEGER_CST || tree_int_cst_sgn(c1) < 0 || integer_zerop(c1)) return nullptr;
  if (!integer_zerop(const_binop(TRUNC_MOD_EXPR, c1, arg1, 1)) &&
      !integer_zerop(const_binop(TRUNC_MOD_EXPR, arg1, c1, 1)))
    return nullptr;
  if (!c_division && tree_int_cst_sgn(c2) < 0 && !integer_zerop(const_binop(TRUNC_MOD_EXPR, c2, arg1, 1)))
    return nullptr;

  tree outer_div = integer_one_node;
  tree c3 = arg1;
  if (tree_int_cst_lt(c1, c3)) {
    outer_div = const_binop(code, c3, c1, 0);
    c3 = c1;
  }
  if (c_division && !integer_zerop(const_binop(TRUNC_MOD_EXPR, c2, c3, 1))) return nullptr;
  tree r = fold(build(PLUS_EXPR, type,
                      fold(build(MULT_EXPR, type, TREE_OPERAND(xarg0, 0), const_binop(code, c1, c3, 1))),
                      const_binop(code, c2, c3, 1)));
  if (!integer_onep(outer_div)) r = fold(build(code, type, r, convert(type, outer_div)));
  if (have_save_expr) r = save_expr(r);
  return r;
}

// ((a * C1) + C2) % C3 with C3 dividing C1 is C2 % C3 when the dividend
// is C2 modulo C3 and the remainder does not take the dividend's sign:
// - the dividend is C2 modulo C3 when C3 is a power of two (every operation
//   and conversion inside keeps the value modulo the type's size), or when
//   the product and the sum are done in the signed type itself, which does
//   not wrap; an unsigned product wraps (56292u * x is no multiple of 6);
// - a signed remainder is negative for a negative dividend unless it is 0
//   ((x * 16 + 3) % 8 is -5 for x = -1), so a signed C2 must be a multiple
//   of C3.
tree fold_remainder_of_multiple(tree_code code, tree type, tree arg0, tree arg1) {
  tree c2 = integer_zero_node;
  tree xarg0 = arg0;
  if (TREE_CODE(xarg0) == PLUS_EXPR && TREE_CODE(TREE_OPERAND(xarg0, 1)) == INTEGER_CST) {
    c2 = TREE_OPERAND(xarg0, 1);
    xarg0 = TREE_OPERAND(xarg0, 0);
  } else if (TREE_CODE(xarg0) == MINUS_EXPR && TREE_CODE(TREE_OPERAND(xarg0, 1)) == INTEGER_CST &&
             !TREE_UNSIGNED(type)) {
    c2 = fold(build1(NEGATE_EXPR, type, TREE_OPERAND(xarg0, 1)));
    xarg0 = TREE_OPERAND(xarg0, 0);
  }
  bool sum_in_type = xarg0 == arg0 || computes_in(type, arg0);
  STRIP_NOPS(xarg0);
  if (TREE_CODE(xarg0) != MULT_EXPR || TREE_CODE(TREE_OPERAND(xarg0, 1)) != INTEGER_CST ||
      !integer_zerop(const_binop(TRUNC_MOD_EXPR, TREE_OPERAND(xarg0, 1), arg1, 1)))
    return nullptr;
  bool modular = tree_int_cst_sgn(arg1) > 0 && integer_pow2p(arg1);
  bool exact = !TREE_UNSIGNED(type) && sum_in_type && computes_in(type, xarg0);
  if (!modular && !exact) return nullptr;
  c2 = convert(type, c2);
  if (!TREE_UNSIGNED(type) && !integer_zerop(const_binop(TRUNC_MOD_EXPR, c2, arg1, 1))) return nullptr;
  return omit_one_operand(type, const_binop(code, c2, arg1, 1), TREE_OPERAND(xarg0, 0));
}

bool is_shift(tree t) { return TREE_CODE(t) == ALSHIFT_EXPR || TREE_CODE(t) == ARSHIFT_EXPR; }

bool is_bitwise_with_constant(tree t) {
  auto c = TREE_CODE(t);
  return (c == BIT_IOR_EXPR || c == BIT_XOR_EXPR || c == BIT_AND_EXPR || c == BIT_ANDTC_EXPR) &&
         TREE_CODE(TREE_OPERAND(t, 1)) == INTEGER_CST;
}

// The association step, then the constant step.
tree associate(tree t, tree_code code, tree type, tree arg0, tree arg1, bool wins) {
  if (!(FLOAT_TYPE_P(type) && !(flag_fast_math && code == MULT_EXPR)) && !wins) {
    tree var, con;
    int varsign;
    if (split_tree(arg0, code, &var, &con, &varsign)) {
      if (varsign == -1) {
        if (code == PLUS_EXPR && operand_equal_p(var, arg1, 0)) return convert(type, con);
        if (TREE_CONSTANT(arg0)) return t;
        return build(MINUS_EXPR, type, fold(build(code, type, con, arg1)), var);
      }
      if (code == MINUS_EXPR && operand_equal_p(var, arg1, 0)) return convert(type, con);
      if (TREE_CONSTANT(arg0)) return t;
      tree tem = fold(build(code, type, arg1, con));
      tree result = build(code, type, var, tem);
      if (integer_zerop(tem) && (code == PLUS_EXPR || code == MINUS_EXPR))
        return convert(type, var);
      if (TREE_CODE(tem) == MINUS_EXPR && TREE_CODE(TREE_OPERAND(tem, 0)) == INTEGER_CST) {
        std::swap(TREE_OPERAND(tem, 0), TREE_OPERAND(tem, 1));
        TREE_SET_CODE(result, code == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR);
      }
      return result;
    }
    if (split_tree(arg1, code, &var, &con, &varsign)) {
      if (TREE_CONSTANT(arg1)) return t;
      tree_code c = code;
      if (varsign == -1) c = code == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR;
      if (c == MINUS_EXPR && operand_equal_p(var, arg0, 0)) {
        if (code == PLUS_EXPR) return convert(type, con);
        return fold(build1(NEGATE_EXPR, type, convert(type, con)));
      }
      tree result = build(c, type, fold(build(code, type, arg0, con)), var);
      if (integer_zerop(TREE_OPERAND(result, 0)) && TREE_CODE(result) == PLUS_EXPR)
        return convert(type, var);
      return result;
    }
  }
  return fold_constant_step(t, code, type, arg0, arg1, wins);
}

}  // namespace

tree fold_constant_step(tree t, tree_code code, tree type, tree arg0, tree arg1, bool wins) {
  if (wins) {
    tree tem = const_binop(code, arg0, arg1, 0);
    if (tem) {
      TREE_TYPE(tem) = type;
      return tem;
    }
  }
  return t;
}

namespace {

// One node being folded: the node, its code, class and type, its first two
// operands with their no-op conversions stripped, and whether every
// operand is a constant.
struct fold_job {
  tree t;
  tree type;
  tree_code code;
  char kind;
  tree arg0 = nullptr, arg1 = nullptr;
  bool wins = true;
};

// The operands, stripped, and whether all of them are constants.
void strip_operands(fold_job &f) {
  auto tested = [](tree op) { return TREE_CODE(op) == COMPLEX_CST ? TREE_REALPART(op) : op; };
  tree_code code = f.code;
  char kind = f.kind;
  if (code == NOP_EXPR || code == FLOAT_EXPR || code == CONVERT_EXPR) {
    f.arg0 = TREE_OPERAND(f.t, 0);
    STRIP_TYPE_NOPS(f.arg0);
    if (f.arg0 && !is_constant_leaf(tested(f.arg0))) f.wins = false;
  } else if (kind == 'e' || kind == '<' || kind == '1' || kind == '2' || kind == 'r') {
    int len = first_rtl_op(code);
    for (int i = 0; i < len; i++) {
      tree op = TREE_OPERAND(f.t, i);
      if (!op) continue;
      if (kind == '<' || code == ARSHIFT_EXPR)
        STRIP_TYPE_NOPS(op);
      else
        STRIP_NOPS(op);
      if (!is_constant_leaf(tested(op))) f.wins = false;
      if (i == 0) f.arg0 = op;
      if (i == 1) f.arg1 = op;
    }
  }
}

// A constant operand of a commutative operator goes second.
void constant_operand_second(fold_job &f) {
  if (commutative_code(f.code) && f.arg0 && is_constant_leaf(f.arg0)) {
    std::swap(f.arg0, f.arg1);
    std::swap(TREE_OPERAND(f.t, 0), TREE_OPERAND(f.t, 1));
  }
}

// Bitwise operations and equality on truth values are truth operations.
tree truth_of_bitwise(const fold_job &f) {
  tree_code code = f.code;
  if (!((code == BIT_AND_EXPR || code == BIT_IOR_EXPR || code == EQ_EXPR || code == NE_EXPR) && f.arg0 && f.arg1))
    return nullptr;
  bool t0 = truth_value_p(TREE_CODE(f.arg0)), t1 = truth_value_p(TREE_CODE(f.arg1));
  if ((t0 && (t1 || bit_and_with_one(f.arg1))) || (t1 && (t0 || bit_and_with_one(f.arg0)))) {
    tree_code truth_code = code == BIT_AND_EXPR   ? TRUTH_AND_EXPR
                           : code == BIT_IOR_EXPR ? TRUTH_OR_EXPR
                                                  : TRUTH_XOR_EXPR;
    tree result = fold(build(truth_code, f.type, f.arg0, f.arg1));
    if (code == EQ_EXPR) result = invert_truthvalue(result);
    return result;
  }
  return nullptr;
}

// A unary operation goes into the value of a comma expression, into both
// arms of a conditional, and a comparison operand becomes a conditional.
tree unary_into_arms(const fold_job &f) {
  tree_code code = f.code;
  tree type = f.type, arg0 = f.arg0;
  if (TREE_CODE(arg0) == COMPOUND_EXPR)
    return build(COMPOUND_EXPR, type, TREE_OPERAND(arg0, 0), fold(build1(code, type, TREE_OPERAND(arg0, 1))));
  if (TREE_CODE(arg0) == COND_EXPR) {
    tree r = fold(build(COND_EXPR, type, TREE_OPERAND(arg0, 0), fold(build1(code, type, TREE_OPERAND(arg0, 1))),
                        fold(build1(code, type, TREE_OPERAND(arg0, 2)))));
    // A conversion distributed into both arms is taken out again where
    // that does not widen the arithmetic.
    if ((code == NOP_EXPR || code == CONVERT_EXPR || code == NON_LVALUE_EXPR) && TREE_CODE(r) == COND_EXPR &&
        TREE_CODE(TREE_OPERAND(r, 1)) == code && TREE_CODE(TREE_OPERAND(r, 2)) == code) {
      tree a = TREE_OPERAND(TREE_OPERAND(r, 1), 0), b = TREE_OPERAND(TREE_OPERAND(r, 2), 0);
      tree s = TREE_TYPE(a);
      if (s == TREE_TYPE(b) && !(INTEGRAL_TYPE_P(type) && INTEGRAL_TYPE_P(s) && TYPE_PRECISION(type) <= 32))
        r = build1(code, type, build(COND_EXPR, s, TREE_OPERAND(r, 0), a, b));
    }
    return r;
  }
  if (TREE_CODE_CLASS(TREE_CODE(arg0)) == '<')
    return fold(build(COND_EXPR, type, arg0, fold(build1(code, type, integer_one_node)),
                      fold(build1(code, type, integer_zero_node))));
  return nullptr;
}

// The test and arms of a conditional operand, or of a comparison taken as
// a conditional between 1 and 0.
void arms_of(tree cond, tree *test, tree *true_value, tree *false_value) {
  if (TREE_CODE(cond) == COND_EXPR) {
    *test = TREE_OPERAND(cond, 0);
    *true_value = TREE_OPERAND(cond, 1);
    *false_value = TREE_OPERAND(cond, 2);
  } else {
    *test = cond;
    *true_value = convert(TREE_TYPE(cond), integer_one_node);
    *false_value = convert(TREE_TYPE(cond), integer_zero_node);
  }
}

// A binary operation with a conditional or comparison operand (the first
// when COND_FIRST, else the second): the operation in each arm, the other
// operand saved when it would be computed twice.
// How deep operations go into the arms of conditionals inside the arms of
// others. Each level folds the operation twice, once per arm, so a chain
// of comparisons (a < b < b < ...), each the operand of the next, would
// cost twice as much for every comparison; below this depth an operation
// is left outside the arms.
constexpr int MAX_ARMS_DEPTH = 4;
int arms_depth = 0;

tree binary_into_arms_of(const fold_job &f, bool cond_first) {
  if (arms_depth >= MAX_ARMS_DEPTH) return nullptr;
  struct depth_scope {
    depth_scope() { arms_depth++; }
    ~depth_scope() { arms_depth--; }
  } scope;
  tree_code code = f.code;
  tree type = f.type;
  tree other = cond_first ? f.arg1 : f.arg0;
  auto apply = [&](tree arm, tree operand) {
    return cond_first ? build(code, type, arm, operand) : build(code, type, operand, arm);
  };
  tree test, true_value, false_value;
  arms_of(cond_first ? f.arg0 : f.arg1, &test, &true_value, &false_value);
  if (TREE_CODE(other) != SAVE_EXPR &&
      ((TREE_CODE(other) != VAR_DECL && TREE_CODE(other) != PARM_DECL) || TREE_SIDE_EFFECTS(other))) {
    tree lhs = fold(apply(true_value, other));
    tree rhs = fold(apply(false_value, other));
    if (TREE_CONSTANT(lhs) || TREE_CONSTANT(rhs) || (cond_first && TREE_CONSTANT(other)))
      return fold(build(COND_EXPR, type, test, lhs, rhs));
    other = save_expr(other);
  }
  test = fold(build(COND_EXPR, type, test, fold(apply(true_value, other)), fold(apply(false_value, other))));
  if (TREE_CODE(other) == SAVE_EXPR)
    return build(COMPOUND_EXPR, type, convert(void_type_node, other), strip_compound_expr(test, other));
  return convert(type, test);
}

// A binary operation goes into the value of a comma expression and into
// the arms of a conditional or comparison operand, the second operand
// first.
tree binary_into_arms(const fold_job &f) {
  tree_code code = f.code;
  tree type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (TREE_CODE(arg1) == COMPOUND_EXPR)
    return build(COMPOUND_EXPR, type, TREE_OPERAND(arg1, 0), fold(build(code, type, arg0, TREE_OPERAND(arg1, 1))));
  if (TREE_CODE(arg1) == COND_EXPR || TREE_CODE_CLASS(TREE_CODE(arg1)) == '<') return binary_into_arms_of(f, false);
  if (TREE_CODE(arg0) == COMPOUND_EXPR)
    return build(COMPOUND_EXPR, type, TREE_OPERAND(arg0, 0), fold(build(code, type, TREE_OPERAND(arg0, 1), arg1)));
  if (TREE_CODE(arg0) == COND_EXPR || TREE_CODE_CLASS(TREE_CODE(arg0)) == '<') return binary_into_arms_of(f, true);
  return nullptr;
}

tree fold_negate(const fold_job &f) {
  tree t = f.t, type = f.type, arg0 = f.arg0;
  if (f.wins) {
    if (TREE_CODE(arg0) == INTEGER_CST) return negate_int_cst(type, arg0);
    if (TREE_CODE(arg0) == REAL_CST) return build_real(type, ereal_negate(TREE_REAL_CST(arg0)));
    TREE_TYPE(t) = type;
    return t;
  }
  if (TREE_CODE(arg0) == NEGATE_EXPR) return in_type(type, TREE_OPERAND(arg0, 0));
  if (TREE_CODE(arg0) == MINUS_EXPR && !FLOAT_TYPE_P(type))
    return build(MINUS_EXPR, type, TREE_OPERAND(arg0, 1), TREE_OPERAND(arg0, 0));
  return t;
}

tree fold_abs(const fold_job &f) {
  tree t = f.t, type = f.type, arg0 = f.arg0;
  if (f.wins) {
    if (TREE_CODE(arg0) == INTEGER_CST && !TREE_UNSIGNED(type) && TREE_INT_CST_HIGH(arg0) < 0)
      return negate_int_cst(type, arg0);
    if (TREE_CODE(arg0) == REAL_CST && target_negative(TREE_REAL_CST(arg0)))
      return build_real(type, ereal_negate(TREE_REAL_CST(arg0)));
    TREE_TYPE(t) = type;
    return t;
  }
  if (TREE_CODE(arg0) == ABS_EXPR || TREE_CODE(arg0) == NEGATE_EXPR)
    return build1(ABS_EXPR, type, TREE_OPERAND(arg0, 0));
  return t;
}

tree fold_bit_not(const fold_job &f) {
  tree arg0 = f.arg0;
  if (f.wins && TREE_CODE(arg0) == INTEGER_CST) {
    tree r = build_int_2_wide(~TREE_INT_CST_LOW(arg0), ~TREE_INT_CST_HIGH(arg0));
    TREE_TYPE(r) = f.type;
    force_fit_type(r, 0);
    TREE_OVERFLOW(r) = TREE_OVERFLOW(arg0);
    TREE_CONSTANT_OVERFLOW(r) = TREE_CONSTANT_OVERFLOW(arg0);
    return r;
  }
  if (TREE_CODE(arg0) == BIT_NOT_EXPR) return in_type(f.type, TREE_OPERAND(arg0, 0));
  return f.t;
}

tree fold_conjugate(const fold_job &f) {
  tree type = f.type, arg0 = f.arg0;
  if (TREE_CODE(TREE_TYPE(arg0)) != COMPLEX_TYPE) return arg0;
  if (TREE_CODE(arg0) == COMPLEX_EXPR)
    return build(COMPLEX_EXPR, TREE_TYPE(arg0), TREE_OPERAND(arg0, 0),
                 fold(build1(NEGATE_EXPR, TREE_TYPE(TREE_TYPE(arg0)), TREE_OPERAND(arg0, 1))));
  if (TREE_CODE(arg0) == COMPLEX_CST)
    return build_complex(TREE_REALPART(arg0),
                         fold(build1(NEGATE_EXPR, TREE_TYPE(TREE_IMAGPART(arg0)), TREE_IMAGPART(arg0))));
  if (TREE_CODE(arg0) == PLUS_EXPR || TREE_CODE(arg0) == MINUS_EXPR)
    return fold(build(TREE_CODE(arg0), type, fold(build1(CONJ_EXPR, type, TREE_OPERAND(arg0, 0))),
                      fold(build1(CONJ_EXPR, type, TREE_OPERAND(arg0, 1)))));
  if (TREE_CODE(arg0) == CONJ_EXPR) return TREE_OPERAND(arg0, 0);
  return f.t;
}

// realpart_expr and imagpart_expr.
tree fold_complex_part(const fold_job &f) {
  tree_code code = f.code;
  tree t = f.t, type = f.type, arg0 = f.arg0;
  bool real = code == REALPART_EXPR;
  if (TREE_CODE(TREE_TYPE(arg0)) != COMPLEX_TYPE) return real ? t : convert(type, integer_zero_node);
  if (TREE_CODE(arg0) == COMPLEX_EXPR)
    return real ? omit_one_operand(type, TREE_OPERAND(arg0, 0), TREE_OPERAND(arg0, 1))
                : omit_one_operand(type, TREE_OPERAND(arg0, 1), TREE_OPERAND(arg0, 0));
  if (TREE_CODE(arg0) == COMPLEX_CST) return real ? TREE_REALPART(arg0) : TREE_IMAGPART(arg0);
  if (TREE_CODE(arg0) == PLUS_EXPR || TREE_CODE(arg0) == MINUS_EXPR)
    return fold(build(TREE_CODE(arg0), type, fold(build1(code, type, TREE_OPERAND(arg0, 0))),
                      fold(build1(code, type, TREE_OPERAND(arg0, 1)))));
  return t;
}

// A cleanup point goes inside an operation down to the operand that has
// side effects.  The operation keeps its own type (the operand may have
// lost a conversion to the cleanup point's type, a signed division seen as
// unsigned, say) and is converted to the cleanup point's afterwards.
tree fold_cleanup_point(const fold_job &f) {
  tree type = f.type, arg0 = f.arg0;
  if (!TREE_SIDE_EFFECTS(arg0)) return convert(type, arg0);
  tree_code code0 = TREE_CODE(arg0);
  char kind0 = TREE_CODE_CLASS(code0);
  tree arg00 = TREE_OPERAND(arg0, 0);
  tree type0 = TREE_TYPE(arg0);
  auto in_type = [&](tree value) { return type0 == type ? value : convert(type, value); };
  auto cleanup_point = [](tree operand) { return fold(build1(CLEANUP_POINT_EXPR, TREE_TYPE(operand), operand)); };
  if (kind0 == '1' || code0 == TRUTH_NOT_EXPR) return in_type(fold(build1(code0, type0, cleanup_point(arg00))));
  if (kind0 == '<' || kind0 == '2' || code0 == TRUTH_ANDIF_EXPR || code0 == TRUTH_ORIF_EXPR ||
      code0 == TRUTH_AND_EXPR || code0 == TRUTH_OR_EXPR || code0 == TRUTH_XOR_EXPR) {
    tree arg01 = TREE_OPERAND(arg0, 1);
    if (!TREE_SIDE_EFFECTS(arg00)) return in_type(fold(build(code0, type0, arg00, cleanup_point(arg01))));
    if (!TREE_SIDE_EFFECTS(arg01)) return in_type(fold(build(code0, type0, cleanup_point(arg00), arg01)));
  }
  return f.t;
}

tree fold_compound(const fold_job &f) {
  // When pedantic, a comma expression is never a constant expression.
  if (TREE_SIDE_EFFECTS(f.arg0) || pedantic) return f.t;
  if (integer_zerop(f.arg1)) return non_lvalue(f.arg1);
  return f.arg1;
}

tree fold_plus(const fold_job &f) {
  tree t = f.t, type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (TREE_CODE(arg1) == NEGATE_EXPR) return fold(build(MINUS_EXPR, type, arg0, TREE_OPERAND(arg1, 0)));
  if (!FLOAT_TYPE_P(type)) {
    if (integer_zerop(arg1)) return as_value(type, arg0);
    // Adding disjoint masks is or-ing them.
    if (TREE_CODE(arg0) == BIT_AND_EXPR && TREE_CODE(arg1) == BIT_AND_EXPR &&
        TREE_CODE(TREE_OPERAND(arg0, 1)) == INTEGER_CST && TREE_CODE(TREE_OPERAND(arg1, 1)) == INTEGER_CST &&
        integer_zerop(const_binop(BIT_AND_EXPR, TREE_OPERAND(arg0, 1), TREE_OPERAND(arg1, 1), 0)))
      return fold_bit_ior(t, type, arg0, arg1, f.wins);
    if (TREE_CODE(arg0) == MULT_EXPR && TREE_CODE(arg1) == MULT_EXPR &&
        operand_equal_p(TREE_OPERAND(arg0, 1), TREE_OPERAND(arg1, 1), 0))
      return fold(build(MULT_EXPR, type, fold(build(PLUS_EXPR, type, TREE_OPERAND(arg0, 0), TREE_OPERAND(arg1, 0))),
                        TREE_OPERAND(arg0, 1)));
  } else if (flag_fast_math && real_zerop(arg1)) {
    return as_value(type, arg0);
  }
  return associate(t, f.code, type, arg0, arg1, f.wins);
}

tree fold_minus(const fold_job &f) {
  tree t = f.t, type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  bool wins = f.wins;
  if (!FLOAT_TYPE_P(type)) {
    if (!wins && integer_zerop(arg0)) return build1(NEGATE_EXPR, type, arg1);
    if (integer_zerop(arg1)) return as_value(type, arg0);
    if (TREE_CODE(arg0) == MULT_EXPR && TREE_CODE(arg1) == MULT_EXPR &&
        operand_equal_p(TREE_OPERAND(arg0, 1), TREE_OPERAND(arg1, 1), 0))
      return fold(build(MULT_EXPR, type, fold(build(MINUS_EXPR, type, TREE_OPERAND(arg0, 0), TREE_OPERAND(arg1, 0))),
                        TREE_OPERAND(arg0, 1)));
  } else {
    if (TREE_CODE(arg1) == NEGATE_EXPR) return fold(build(PLUS_EXPR, type, arg0, TREE_OPERAND(arg1, 0)));
    if (flag_fast_math) {
      if (!wins && real_zerop(arg0)) return build1(NEGATE_EXPR, type, arg1);
      if (real_zerop(arg1)) return as_value(type, arg0);
    }
  }
  if ((!FLOAT_TYPE_P(type) || flag_fast_math) && operand_equal_p(arg0, arg1, 0))
    return convert(type, integer_zero_node);
  return associate(t, f.code, type, arg0, arg1, wins);
}

tree fold_mult(const fold_job &f) {
  tree t = f.t, type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (!FLOAT_TYPE_P(type)) {
    if (integer_zerop(arg1)) return omit_one_operand(type, arg1, arg0);
    if (integer_onep(arg1)) return as_value(type, arg0);
    if (TREE_CODE(arg0) == EXACT_DIV_EXPR && operand_equal_p(TREE_OPERAND(arg0, 1), arg1, 0))
      return in_type(type, TREE_OPERAND(arg0, 0));
    if (TREE_CODE(arg1) == ALSHIFT_EXPR && integer_onep(TREE_OPERAND(arg1, 0)))
      return fold(build(ALSHIFT_EXPR, type, arg0, TREE_OPERAND(arg1, 1)));
    if (TREE_CODE(arg0) == ALSHIFT_EXPR && integer_onep(TREE_OPERAND(arg0, 0)))
      return fold(build(ALSHIFT_EXPR, type, arg1, TREE_OPERAND(arg0, 1)));
  } else {
    if (flag_fast_math && real_zerop(arg1)) return omit_one_operand(type, arg1, arg0);
    if (real_onep(arg1)) return as_value(type, arg0);
    if (!f.wins && real_twop(arg1)) {
      tree saved = save_expr(arg0);
      return build(PLUS_EXPR, type, saved, saved);
    }
  }
  return associate(t, f.code, type, arg0, arg1, f.wins);
}

tree fold_min_max(const fold_job &f) {
  tree type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (operand_equal_p(arg0, arg1, 0)) return in_type(type, arg0);
  if (INTEGRAL_TYPE_P(type) &&
      operand_equal_p(arg1, f.code == MIN_EXPR ? TYPE_MIN_VALUE(type) : TYPE_MAX_VALUE(type), 1))
    return omit_one_operand(type, arg1, arg0);
  return associate(f.t, f.code, type, arg0, arg1, f.wins);
}

tree fold_bit_xor(const fold_job &f) {
  if (integer_zerop(f.arg1)) return as_value(f.type, f.arg0);
  if (integer_all_onesp(f.arg1)) return fold(build1(BIT_NOT_EXPR, f.type, f.arg0));
  return associate(f.t, f.code, f.type, f.arg0, f.arg1, f.wins);
}

tree fold_bit_andtc(const fold_job &f) {
  tree type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (integer_all_onesp(arg0)) return non_lvalue(fold(build1(BIT_NOT_EXPR, type, arg1)));
  if (integer_zerop(arg0)) return omit_one_operand(type, arg0, arg1);
  if (TREE_CODE(arg1) == INTEGER_CST) {
    arg1 = fold(build1(BIT_NOT_EXPR, type, arg1));
    return fold_bit_and(f.t, type, arg0, arg1, f.wins);
  }
  return fold_constant_step(f.t, f.code, type, arg0, arg1, f.wins);
}

tree fold_real_division(const fold_job &f) {
  tree type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (real_onep(arg1)) return as_value(type, arg0);
  if (TREE_CODE(arg1) == REAL_CST && flag_fast_math) {
    tree r = const_binop(RDIV_EXPR, build_real(type, dconst1), arg1, 0);
    if (r) return fold(build(MULT_EXPR, type, arg0, r));
  }
  return fold_constant_step(f.t, f.code, type, arg0, arg1, f.wins);
}

tree fold_division(const fold_job &f) {
  tree_code code = f.code;
  tree t = f.t, type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (integer_onep(arg1)) return as_value(type, arg0);
  if (integer_zerop(arg1)) return t;  // a division by zero is never folded
  if (TREE_CODE(arg1) != INTEGER_CST) return fold_constant_step(t, code, type, arg0, arg1, f.wins);
  // (a / C1) / C2 is a / (C1 * C2) when the product fits and the inner
  // division is done in the type itself: a signed quotient seen unsigned,
  // (unsigned) (i / 64) / 31u, is no quotient of an unsigned division. A
  // flooring or ceiling division nests so only for positive divisors, and
  // a rounding one not at all.
  if (TREE_CODE(arg0) == code && computes_in(type, arg0) && TREE_CODE(TREE_OPERAND(arg0, 1)) == INTEGER_CST &&
      (code == TRUNC_DIV_EXPR || code == EXACT_DIV_EXPR ||
       ((code == FLOOR_DIV_EXPR || code == CEIL_DIV_EXPR) && tree_int_cst_sgn(arg1) > 0 &&
        tree_int_cst_sgn(TREE_OPERAND(arg0, 1)) > 0))) {
    tree c1 = TREE_OPERAND(arg0, 1);
    tree prod = const_binop(MULT_EXPR, c1, arg1, 0);
    tree back = const_binop(FLOOR_DIV_EXPR, prod, arg1, 0);
    if (TREE_INT_CST_LOW(back) == TREE_INT_CST_LOW(c1) && TREE_INT_CST_HIGH(back) == TREE_INT_CST_HIGH(c1))
      return fold(build(code, type, TREE_OPERAND(arg0, 0), prod));
  }
  if (tree_int_cst_sgn(arg1) >= 0) {
    tree r = fold_scaled_division(code, type, arg0, arg1);
    if (r) return r;
  }
  return fold_constant_step(t, code, type, arg0, arg1, f.wins);
}

tree fold_modulus(const fold_job &f) {
  tree_code code = f.code;
  tree t = f.t, type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (integer_onep(arg1)) return omit_one_operand(type, integer_zero_node, arg0);
  if (integer_zerop(arg1)) return t;
  if (TREE_CODE(arg1) == INTEGER_CST) {
    tree r = fold_remainder_of_multiple(code, type, arg0, arg1);
    if (r) return r;
  }
  return fold_constant_step(t, code, type, arg0, arg1, f.wins);
}

// Shifts and rotations; a left rotation by a constant becomes a right one.
tree fold_shift(const fold_job &f) {
  tree_code code = f.code;
  tree t = f.t, type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  if (integer_zerop(arg1)) return as_value(type, arg0);
  if (TREE_CODE(arg1) == INTEGER_CST && tree_int_cst_sgn(arg1) < 0) return t;
  unsigned int bits = static_cast<unsigned int>(GET_MODE_BITSIZE(static_cast<machine_mode>(TYPE_MODE(type))));
  if (code == LROTATE_EXPR && TREE_CODE(arg1) == INTEGER_CST) {
    // A left rotation is a right rotation by the rest of the width.
    code = RROTATE_EXPR;
    TREE_SET_CODE(t, RROTATE_EXPR);
    arg1 = const_binop(MINUS_EXPR, convert(TREE_TYPE(arg1), build_int_2_wide(bits, 0)), arg1, 0);
    TREE_OPERAND(t, 1) = arg1;
    if (tree_int_cst_sgn(arg1) < 0) return t;
  }
  if (code == RROTATE_EXPR && TREE_CODE(arg1) == INTEGER_CST && is_bitwise_with_constant(arg0))
    return fold(build(TREE_CODE(arg0), type, fold(build(code, type, TREE_OPERAND(arg0, 0), arg1)),
                      fold(build(code, type, TREE_OPERAND(arg0, 1), arg1))));
  if (code == RROTATE_EXPR && TREE_CODE(arg1) == INTEGER_CST && TREE_CODE(arg0) == RROTATE_EXPR &&
      TREE_CODE(TREE_OPERAND(arg0, 1)) == INTEGER_CST && TREE_INT_CST_HIGH(arg1) == 0 &&
      TREE_INT_CST_HIGH(TREE_OPERAND(arg0, 1)) == 0 &&
      TREE_INT_CST_LOW(arg1) + TREE_INT_CST_LOW(TREE_OPERAND(arg0, 1)) == bits)
    return in_type(type, TREE_OPERAND(arg0, 0));
  return fold_constant_step(t, code, type, arg0, arg1, f.wins);
}

// The rules of the node's own code.
tree fold_by_code(fold_job &f) {
  tree t = f.t, type = f.type, arg0 = f.arg0, arg1 = f.arg1;
  tree_code code = f.code;
  switch (code) {
    case CONST_DECL:
      return fold(DECL_INITIAL(t));

    case NOP_EXPR:
    case FLOAT_EXPR:
    case CONVERT_EXPR:
    case FIX_TRUNC_EXPR:
      return fold_conversion(t, type, arg0, f.wins);

    case COMPONENT_REF:
      if (TREE_CODE(arg0) == CONSTRUCTOR) {
        tree m = purpose_member(arg1, CONSTRUCTOR_ELTS(arg0));
        if (m) return TREE_VALUE(m);
      }
      return t;

    case RANGE_EXPR:
      TREE_CONSTANT(t) = f.wins;
      return t;

    case NEGATE_EXPR: return fold_negate(f);
    case ABS_EXPR: return fold_abs(f);
    case BIT_NOT_EXPR: return fold_bit_not(f);
    case CONJ_EXPR: return fold_conjugate(f);
    case REALPART_EXPR:
    case IMAGPART_EXPR: return fold_complex_part(f);

    case COMPLEX_EXPR:
      if (f.wins) return build_complex(arg0, arg1);
      return t;

    case CLEANUP_POINT_EXPR: return fold_cleanup_point(f);
    case COMPOUND_EXPR: return fold_compound(f);
    case PLUS_EXPR: return fold_plus(f);
    case MINUS_EXPR: return fold_minus(f);
    case MULT_EXPR: return fold_mult(f);
    case MIN_EXPR:
    case MAX_EXPR: return fold_min_max(f);
    case BIT_IOR_EXPR: return fold_bit_ior(t, type, arg0, arg1, f.wins);
    case BIT_XOR_EXPR: return fold_bit_xor(f);
    case BIT_AND_EXPR: return fold_bit_and(t, type, arg0, arg1, f.wins);
    case BIT_ANDTC_EXPR: return fold_bit_andtc(f);
    case RDIV_EXPR: return fold_real_division(f);

    case TRUNC_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case EXACT_DIV_EXPR: return fold_division(f);

    case CEIL_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case ROUND_MOD_EXPR:
    case TRUNC_MOD_EXPR: return fold_modulus(f);

    case ALSHIFT_EXPR:
    case ARSHIFT_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR: return fold_shift(f);

    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
    case EQ_EXPR:
    case NE_EXPR:
      return fold_comparison(t, code, type, arg0, arg1);

    case TRUTH_NOT_EXPR:
    case TRUTH_ANDIF_EXPR:
    case TRUTH_AND_EXPR:
    case TRUTH_ORIF_EXPR:
    case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR:
      return fold_truth(t, code, type, arg0, arg1);

    case COND_EXPR:
      return fold_conditional(t, code, type, arg0, arg1);

    default:
      return t;
  }
}

}  // namespace

tree fold(tree expr) {
  tree_code code = TREE_CODE(expr);
  if (code == RTL_EXPR) return expr;
  if (TREE_CONSTANT(expr)) {
    if (code == CONST_DECL) return DECL_INITIAL(expr);
    return expr;
  }

  fold_job f{expr, TREE_TYPE(expr), code, TREE_CODE_CLASS(code)};
  strip_operands(f);
  constant_operand_second(f);
  if (tree result = truth_of_bitwise(f)) return result;
  if (f.kind == '1' && f.arg0) {
    if (tree result = unary_into_arms(f)) return result;
  } else if ((f.kind == '2' || f.kind == '<') && f.arg0 && f.arg1) {
    if (tree result = binary_into_arms(f)) return result;
  }
  return fold_by_code(f);
}

// The rules of bit_ior_expr, also reached from plus_expr of disjoint masks.
tree fold_bit_ior(tree t, tree type, tree arg0, tree arg1, bool wins) {
  if (integer_all_onesp(arg1)) return omit_one_operand(type, arg1, arg0);
  if (integer_zerop(arg1)) return as_value(type, arg0);
  if (tree r = distribute_bit_expr(BIT_IOR_EXPR, type, arg0, arg1)) return r;

  // (a << n) | (a >> (prec - n)) on an unsigned a is a rotation.
  if (is_shift(arg0) && is_shift(arg1) && TREE_CODE(arg0) != TREE_CODE(arg1) &&
      operand_equal_p(TREE_OPERAND(arg0, 0), TREE_OPERAND(arg1, 0), 0) &&
      TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(arg0, 0)))) {
    tree n0 = TREE_OPERAND(arg0, 1), n1 = TREE_OPERAND(arg1, 1);
    if (TREE_CODE(n0) == INTEGER_CST && TREE_CODE(n1) == INTEGER_CST &&
        TREE_INT_CST_HIGH(n0) == 0 && TREE_INT_CST_HIGH(n1) == 0 &&
        TREE_INT_CST_LOW(n0) + TREE_INT_CST_LOW(n1) ==
            TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(arg0, 0))))
      return build(LROTATE_EXPR, type, TREE_OPERAND(arg0, 0),
                   TREE_CODE(arg0) == ALSHIFT_EXPR ? n0 : n1);
  }
  return associate(t, BIT_IOR_EXPR, type, arg0, arg1, wins);
}

// The rules of bit_and_expr, also reached from bit_andtc_expr of a constant.
tree fold_bit_and(tree t, tree type, tree arg0, tree arg1, bool wins) {
  if (integer_all_onesp(arg1)) return as_value(type, arg0);
  if (integer_zerop(arg1)) return omit_one_operand(type, arg1, arg0);
  if (tree r = distribute_bit_expr(BIT_AND_EXPR, type, arg0, arg1)) return r;

  // Masking a zero-extended value with all of its bits changes nothing.
  auto mask_of_extension = [](tree mask, tree conv) {
    if (TREE_CODE(mask) != INTEGER_CST || TREE_CODE(conv) != NOP_EXPR) return false;
    tree inner_type = TREE_TYPE(TREE_OPERAND(conv, 0));
    if (!TREE_UNSIGNED(inner_type)) return false;
    int prec = TYPE_PRECISION(inner_type);
    if (prec >= 32) return false;
    unsigned int bits = (1u << prec) - 1;
    return (TREE_INT_CST_LOW(mask) & bits) == bits;
  };
  if (mask_of_extension(arg0, arg1)) return build1(NOP_EXPR, type, TREE_OPERAND(arg1, 0));
  if (mask_of_extension(arg1, arg0)) return build1(NOP_EXPR, type, TREE_OPERAND(arg0, 0));
  return associate(t, BIT_AND_EXPR, type, arg0, arg1, wins);
}

}  // namespace compiler
