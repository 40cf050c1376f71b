// Language-independent conversions to pointer, floating, integer and complex
// types.  Narrowing an integer expression pushes the narrowing down into the
// operands where the result is unchanged, so that the arithmetic is done in
// the narrow type.  Inner conversions go back through the front end's
// convert.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

tree convert_to_pointer(tree type, tree expr) {
  while (true) {
    if (integer_zerop(expr)) return typed_int_cst(0, 0, type);
    tree_code form = TREE_CODE(TREE_TYPE(expr));
    if (form == POINTER_TYPE || form == REFERENCE_TYPE) return build1(NOP_EXPR, type, expr);
    if (form == INTEGER_TYPE || form == ENUMERAL_TYPE) {
      if (type_precision(TREE_TYPE(expr)) == POINTER_SIZE) return build1(CONVERT_EXPR, type, expr);
      // Through the integer type as wide as a pointer.
      expr = convert(type_for_size(POINTER_SIZE, 0), expr);
      if (GET_MODE_SIZE(static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(expr)))) !=
          GET_MODE_SIZE(static_cast<machine_mode>(TYPE_MODE(type))))
        std::abort();
      continue;
    }
    error("cannot convert to a pointer type");
    return typed_int_cst(0, 0, type);
  }
}

tree convert_to_real(tree type, tree expr) {
  tree_code form = TREE_CODE(TREE_TYPE(expr));
  if (form == REAL_TYPE) return build1(flag_float_store ? CONVERT_EXPR : NOP_EXPR, type, expr);
  if (INTEGRAL_TYPE_P(TREE_TYPE(expr))) return build1(FLOAT_EXPR, type, expr);
  if (form == COMPLEX_TYPE)
    return convert(type, fold(build1(REALPART_EXPR, TREE_TYPE(TREE_TYPE(expr)), expr)));
  if (form == POINTER_TYPE || form == REFERENCE_TYPE)
    error("pointer value used where a floating point value was expected");
  else
    error("aggregate value used where a float was expected");
  return build_real(type, ereal_atof("0.0", static_cast<machine_mode>(TYPE_MODE(type))));
}

namespace {

// The type in which a narrowed operation is done: the target type, or for
// an enumeral type the integer type of its precision.
tree operation_type(tree type) {
  if (TREE_CODE(type) == ENUMERAL_TYPE) return type_for_size(TYPE_PRECISION(type), TREE_UNSIGNED(type));
  return type;
}

tree signedness_as(tree typex, bool uns) { return uns ? unsigned_type(typex) : signed_type(typex); }

}  // namespace

// EXPR converted to the integer type TYPE: a pointer first becomes an
// integer of pointer size; a comparison or truth operation just takes the
// type; a widening is a NOP_EXPR; a narrowing of an arithmetic, shift,
// min/max, negation, NOP or conditional expression is distributed so that
// the operation is done in the narrow type where that gives the same bits.
// A real value is truncated (FIX_TRUNC_EXPR), a complex one gives its real
// part; an aggregate is an error and gives 0.
tree convert_to_integer(tree type, tree expr) {
  tree intype = TREE_TYPE(expr);
  tree_code form = TREE_CODE(intype);

  if (form == POINTER_TYPE || form == REFERENCE_TYPE) {
    if (integer_zerop(expr))
      expr = integer_zero_node;
    else
      expr = fold(build1(CONVERT_EXPR, type_for_size(POINTER_SIZE, 0), expr));
    intype = TREE_TYPE(expr);
    form = TREE_CODE(intype);
    if (intype == type) return expr;
  }

  if (INTEGRAL_TYPE_P(intype)) {
    unsigned outprec = TYPE_PRECISION(type);
    unsigned inprec = TYPE_PRECISION(intype);
    tree_code ex_form = TREE_CODE(expr);

    // A truth value is changed in place.
    if (TREE_CODE_CLASS(ex_form) == '<') {
      TREE_TYPE(expr) = type;
      return expr;
    }
    if (ex_form == TRUTH_AND_EXPR || ex_form == TRUTH_ANDIF_EXPR || ex_form == TRUTH_OR_EXPR ||
        ex_form == TRUTH_ORIF_EXPR || ex_form == TRUTH_XOR_EXPR) {
      TREE_OPERAND(expr, 0) = convert(type, TREE_OPERAND(expr, 0));
      TREE_OPERAND(expr, 1) = convert(type, TREE_OPERAND(expr, 1));
      TREE_TYPE(expr) = type;
      return expr;
    }
    if (ex_form == TRUTH_NOT_EXPR) {
      TREE_OPERAND(expr, 0) = convert(type, TREE_OPERAND(expr, 0));
      TREE_TYPE(expr) = type;
      return expr;
    }

    if (outprec >= inprec) return build1(NOP_EXPR, type, expr);

    auto mode = static_cast<machine_mode>(TYPE_MODE(type));
    if (TREE_CODE(type) == ENUMERAL_TYPE || outprec != static_cast<unsigned>(GET_MODE_BITSIZE(mode)))
      return build1(NOP_EXPR, type, convert(type_for_mode(mode, TREE_UNSIGNED(type)), expr));

    auto plain = [&] { return build1(NOP_EXPR, type, expr); };
    // The operation done in the narrow type, its operands narrowed first.
    auto distribute = [&]() -> tree {
      tree arg0 = get_unwidened(TREE_OPERAND(expr, 0), type);
      tree arg1 = get_unwidened(TREE_OPERAND(expr, 1), type);
      tree typex = operation_type(type);
      if (TYPE_PRECISION(typex) == inprec) return plain();
      // Unsigned arithmetic is allowed when an operand is unsigned; a signed
      // operation is otherwise never done unsigned or the reverse.
      typex = signedness_as(typex, TREE_UNSIGNED(TREE_TYPE(expr)) || TREE_UNSIGNED(TREE_TYPE(arg0)) ||
                                       TREE_UNSIGNED(TREE_TYPE(arg1)));
      tree narrow1 = convert(typex, arg1);
      tree narrow0 = convert(typex, arg0);
      return convert(type, fold(build(ex_form, typex, narrow0, narrow1)));
    };

    switch (ex_form) {
      case ARSHIFT_EXPR: {
        tree count = TREE_OPERAND(expr, 1);
        if (TREE_CODE(count) == INTEGER_CST &&
            tree_int_cst_lt(count, convert(TREE_TYPE(count), integer_one_node)))
          return distribute();
        return plain();
      }
      case ALSHIFT_EXPR: {
        tree count = TREE_OPERAND(expr, 1);
        if (TREE_CODE(count) == INTEGER_CST && tree_int_cst_sgn(count) >= 0 && TYPE_SIZE(type) &&
            TREE_CODE(TYPE_SIZE(type)) == INTEGER_CST) {
          if (tree_int_cst_lt(count, TYPE_SIZE(type))) return distribute();
          // Every bit is shifted out of the narrow type.
          tree t = convert_to_integer(type, integer_zero_node);
          if (TREE_SIDE_EFFECTS(expr)) return build(COMPOUND_EXPR, type, expr, t);
          return t;
        }
        return plain();
      }
      case MAX_EXPR:
      case MIN_EXPR:
      case MULT_EXPR: {
        tree arg0 = get_unwidened(TREE_OPERAND(expr, 0), type);
        tree arg1 = get_unwidened(TREE_OPERAND(expr, 1), type);
        if (outprec >= TYPE_PRECISION(TREE_TYPE(arg0)) && outprec >= TYPE_PRECISION(TREE_TYPE(arg1)) &&
            TREE_UNSIGNED(TREE_TYPE(arg0)) == TREE_UNSIGNED(TREE_TYPE(arg1)))
          return distribute();
        return plain();
      }
      case PLUS_EXPR:
      case MINUS_EXPR:
      case BIT_AND_EXPR:
      case BIT_IOR_EXPR:
      case BIT_XOR_EXPR:
      case BIT_ANDTC_EXPR:
        return distribute();
      case NEGATE_EXPR:
      case BIT_NOT_EXPR: {
        tree typex = operation_type(type);
        if (TYPE_PRECISION(typex) == inprec) return plain();
        typex = signedness_as(typex, TREE_UNSIGNED(TREE_TYPE(expr)));
        return convert(type, fold(build1(ex_form, typex, convert(typex, TREE_OPERAND(expr, 0)))));
      }
      case NOP_EXPR:
        return convert(type, get_unwidened(TREE_OPERAND(expr, 0), type));
      case COND_EXPR: {
        tree arg1 = get_unwidened(TREE_OPERAND(expr, 1), type);
        tree arg2 = get_unwidened(TREE_OPERAND(expr, 2), type);
        tree typex = operation_type(type);
        if (TYPE_PRECISION(typex) != inprec) {
          typex = signedness_as(typex, TREE_UNSIGNED(TREE_TYPE(expr)));
          tree narrow2 = convert(typex, arg2);
          tree narrow1 = convert(typex, arg1);
          return convert(type, fold(build(COND_EXPR, typex, TREE_OPERAND(expr, 0), narrow1, narrow2)));
        }
        tree wide2 = convert(type, TREE_OPERAND(expr, 2));
        tree wide1 = convert(type, TREE_OPERAND(expr, 1));
        return fold(build(COND_EXPR, type, TREE_OPERAND(expr, 0), wide1, wide2));
      }
      default:
        return plain();
    }
  }

  if (form == REAL_TYPE) return build1(FIX_TRUNC_EXPR, type, expr);
  if (form == COMPLEX_TYPE)
    return convert(type, fold(build1(REALPART_EXPR, TREE_TYPE(TREE_TYPE(expr)), expr)));

  error("aggregate value used where an integer was expected");
  return typed_int_cst(0, 0, type);
}

tree convert_to_complex(tree type, tree expr) {
  tree subtype = TREE_TYPE(type);
  tree_code form = TREE_CODE(TREE_TYPE(expr));
  switch (form) {
    case INTEGER_TYPE:
    case REAL_TYPE:
    case ENUMERAL_TYPE: {
      tree real = convert(subtype, expr);
      return build(COMPLEX_EXPR, type, real, convert(subtype, integer_zero_node));
    }
    case COMPLEX_TYPE: {
      tree elt_type = TREE_TYPE(TREE_TYPE(expr));
      if (TYPE_MAIN_VARIANT(elt_type) == TYPE_MAIN_VARIANT(subtype)) return expr;
      if (TREE_CODE(expr) == COMPLEX_EXPR) {
        tree imag = convert(subtype, TREE_OPERAND(expr, 1));
        tree real = convert(subtype, TREE_OPERAND(expr, 0));
        return fold(build(COMPLEX_EXPR, type, real, imag));
      }
      expr = save_expr(expr);
      tree imag = convert(subtype, fold(build1(IMAGPART_EXPR, elt_type, expr)));
      tree real = convert(subtype, fold(build1(REALPART_EXPR, elt_type, expr)));
      return fold(build(COMPLEX_EXPR, type, real, imag));
    }
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      error("pointer value used where a complex was expected");
      break;
    default:
      error("aggregate value used where a complex was expected");
      break;
  }
  tree real = convert(subtype, integer_zero_node);
  return build(COMPLEX_EXPR, type, real, convert(subtype, integer_zero_node));
}

}  // namespace compiler
