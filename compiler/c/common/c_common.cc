// The C-family expression routines: truth values, comparisons the range of
// a type settles, overflow and conversion warnings, the integer type of a
// size or a machine mode, and qualified array types.
#include "compiler/c/common/c_common.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "compiler/c/common/c_flags.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"

namespace compiler {

namespace {

// A boolean value combined with an operand that must still be evaluated.
tree keep_side_effects(tree operand, tree value) {
  if (TREE_SIDE_EFFECTS(operand)) return build(COMPOUND_EXPR, TREE_TYPE(value), operand, value);
  return value;
}

// a < b on two integer constants, the high words compared signed or
// unsigned, the low words always unsigned.
bool int_cst_less(tree a, tree b, bool unsigned_high) {
  int ah = TREE_INT_CST_HIGH(a), bh = TREE_INT_CST_HIGH(b);
  if (ah != bh)
    return unsigned_high ? static_cast<unsigned>(ah) < static_cast<unsigned>(bh) : ah < bh;
  return TREE_INT_CST_LOW(a) < TREE_INT_CST_LOW(b);
}

tree_code reversed_comparison(tree_code code) {
  switch (code) {
    case LT_EXPR: return GT_EXPR;
    case GT_EXPR: return LT_EXPR;
    case LE_EXPR: return GE_EXPR;
    case GE_EXPR: return LE_EXPR;
    default: return code;
  }
}

}  // namespace

// EXPR converted to a truth value (boolean_type_node, zero or one) for a
// condition: comparisons and logical operations are retyped, constants and
// addresses fold to true or false, negations, conversions that widen,
// rotations and conditionals are looked through, a - b and a ^ b become
// a != b, complex values test both parts, and anything else becomes
// EXPR != 0.  Warns with -Wparentheses about an assignment used as a truth
// value.  May build new nodes; returns the result.
tree truthvalue_conversion(tree expr) {
  if (TREE_CODE(expr) == ERROR_MARK) return expr;

  switch (TREE_CODE(expr)) {
    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
    case EQ_EXPR:
    case NE_EXPR:
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case TRUTH_AND_EXPR:
    case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR:
    case TRUTH_NOT_EXPR:
      TREE_TYPE(expr) = boolean_type_node;
      return expr;

    case INTEGER_CST:
      return integer_zerop(expr) ? boolean_false_node : boolean_true_node;

    case REAL_CST:
      return real_zerop(expr) ? boolean_false_node : boolean_true_node;

    case ADDR_EXPR:
      // An address is never zero.
      if (TREE_SIDE_EFFECTS(TREE_OPERAND(expr, 0)))
        return build(COMPOUND_EXPR, boolean_type_node, TREE_OPERAND(expr, 0), boolean_true_node);
      return boolean_true_node;

    case COMPLEX_EXPR:
      return build_binary_op(TREE_SIDE_EFFECTS(TREE_OPERAND(expr, 1)) ? TRUTH_OR_EXPR : TRUTH_ORIF_EXPR,
                             truthvalue_conversion(TREE_OPERAND(expr, 0)),
                             truthvalue_conversion(TREE_OPERAND(expr, 1)), 0);

    case NEGATE_EXPR:
    case ABS_EXPR:
    case FLOAT_EXPR:
    case FFS_EXPR:
      // These are zero exactly when their operand is.
      return truthvalue_conversion(TREE_OPERAND(expr, 0));

    case LROTATE_EXPR:
    case RROTATE_EXPR:
      if (TREE_SIDE_EFFECTS(TREE_OPERAND(expr, 1)))
        return build(COMPOUND_EXPR, boolean_type_node, TREE_OPERAND(expr, 1),
                     truthvalue_conversion(TREE_OPERAND(expr, 0)));
      return truthvalue_conversion(TREE_OPERAND(expr, 0));

    case COND_EXPR:
      return fold(build(COND_EXPR, boolean_type_node, TREE_OPERAND(expr, 0),
                        truthvalue_conversion(TREE_OPERAND(expr, 1)),
                        truthvalue_conversion(TREE_OPERAND(expr, 2))));

    case CONVERT_EXPR:
      // A conversion to or from a reference is not a plain widening.
      if (TREE_CODE(TREE_TYPE(expr)) == REFERENCE_TYPE ||
          TREE_CODE(TREE_TYPE(TREE_OPERAND(expr, 0))) == REFERENCE_TYPE)
        break;
      [[fallthrough]];
    case NOP_EXPR:
      // A widening keeps zero and nonzero apart; a narrowing may not.
      if (TYPE_PRECISION(TREE_TYPE(expr)) >= TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(expr, 0))))
        return truthvalue_conversion(TREE_OPERAND(expr, 0));
      break;

    case MINUS_EXPR:
      // a - b is nonzero exactly when a != b, except for floating values.
      if (TREE_CODE(TREE_TYPE(expr)) == REAL_TYPE) break;
      [[fallthrough]];
    case BIT_XOR_EXPR: {
      tree op0 = TREE_OPERAND(expr, 0), op1 = TREE_OPERAND(expr, 1);
      if (TREE_TYPE(op0) != TREE_TYPE(op1)) op1 = fold(build1(NOP_EXPR, TREE_TYPE(op0), op1));
      return build_binary_op(NE_EXPR, op0, op1, 1);
    }

    case BIT_AND_EXPR:
      if (integer_onep(TREE_OPERAND(expr, 1)) && TREE_TYPE(expr) != boolean_type_node)
        return build1(NOP_EXPR, boolean_type_node, expr);
      break;

    case MODIFY_EXPR:
      if (warn_parentheses && C_EXP_ORIGINAL_CODE(expr) == MODIFY_EXPR)
        warning("suggest parentheses around assignment used as truth value");
      break;

    default:
      break;
  }

  if (TREE_CODE(TREE_TYPE(expr)) == COMPLEX_TYPE)
    return build_binary_op(TREE_SIDE_EFFECTS(expr) ? TRUTH_OR_EXPR : TRUTH_ORIF_EXPR,
                           truthvalue_conversion(build_unary_op(REALPART_EXPR, expr, 0)),
                           truthvalue_conversion(build_unary_op(IMAGPART_EXPR, expr, 0)), 0);
  return build_binary_op(NE_EXPR, expr, integer_zero_node, 1);
}

tree narrower_operand(tree op, tree result_type, int *unsignedp) {
  tree narrow = get_narrower(op, unsignedp);
  // OP itself is still to be widened to RESULT_TYPE, and that widening
  // extends as OP's own type says. An extension inside it of the other kind
  // (a signed char converted to unsigned int, then to long long) is no
  // single extension of the narrow operand; a change of signedness alone
  // inside it (an int converted to unsigned int, then to long long) does
  // not decide how the value is extended.
  bool widened = TYPE_PRECISION(TREE_TYPE(op)) < TYPE_PRECISION(result_type);
  if (widened && *unsignedp != static_cast<int>(TREE_UNSIGNED(TREE_TYPE(op)))) {
    *unsignedp = TREE_UNSIGNED(TREE_TYPE(op));
    return op;
  }
  return narrow;
}

tree shorten_compare(tree *op0_ptr, tree *op1_ptr, tree *restype_ptr, tree_code *rescode_ptr) {
  tree op0 = *op0_ptr, op1 = *op1_ptr;
  tree_code code = *rescode_ptr;
  int unsignedp0, unsignedp1;
  tree primop0 = narrower_operand(op0, *restype_ptr, &unsignedp0);
  tree primop1 = narrower_operand(op1, *restype_ptr, &unsignedp1);
  // An operand that did not narrow extends as its own type says.
  if (op0 == primop0 && TREE_TYPE(op0) != *restype_ptr) unsignedp0 = TREE_UNSIGNED(TREE_TYPE(op0));
  if (op1 == primop1 && TREE_TYPE(op1) != *restype_ptr) unsignedp1 = TREE_UNSIGNED(TREE_TYPE(op1));
  bool real1 = TREE_CODE(TREE_TYPE(primop0)) == REAL_TYPE;
  bool real2 = TREE_CODE(TREE_TYPE(primop1)) == REAL_TYPE;

  // Put a constant second.
  if (TREE_CONSTANT(primop0) && !integer_zerop(primop1) && !real_zerop(primop1)) {
    std::swap(op0, op1);
    *op0_ptr = op0;
    *op1_ptr = op1;
    std::swap(primop0, primop1);
    std::swap(unsignedp0, unsignedp1);
    std::swap(real1, real2);
    code = reversed_comparison(code);
    *rescode_ptr = code;
  }

  tree type;
  // (An enumeration that errors left without values has no range.)
  if (!real1 && !real2 && TREE_CODE(primop1) == INTEGER_CST &&
      TYPE_PRECISION(TREE_TYPE(primop0)) < TYPE_PRECISION(*restype_ptr) && TYPE_MIN_VALUE(TREE_TYPE(primop0)) &&
      TYPE_MAX_VALUE(TREE_TYPE(primop0))) {
    // A narrower operand against a constant: the range of the narrow type
    // may settle the comparison.
    int unsignedp = TREE_UNSIGNED(*restype_ptr);
    type = signed_or_unsigned_type(unsignedp0, TREE_TYPE(primop0));
    tree maxval = TYPE_MAX_VALUE(type), minval = TYPE_MIN_VALUE(type);
    if (unsignedp && !unsignedp0) *restype_ptr = signed_type(*restype_ptr);
    if (TREE_TYPE(primop1) != *restype_ptr) primop1 = convert(*restype_ptr, primop1);
    if (type != *restype_ptr) {
      minval = convert(*restype_ptr, minval);
      maxval = convert(*restype_ptr, maxval);
    }
    bool unsigned_high = unsignedp && unsignedp0;
    bool min_gt = int_cst_less(primop1, minval, unsigned_high);
    bool max_gt = int_cst_less(primop1, maxval, unsigned_high);
    bool min_lt = int_cst_less(minval, primop1, unsigned_high);
    bool max_lt = int_cst_less(maxval, primop1, unsigned_high);

    tree val = nullptr;
    switch (code) {
      case NE_EXPR:
        if (max_lt || min_gt) val = boolean_true_node;
        break;
      case EQ_EXPR:
        if (max_lt || min_gt) val = boolean_false_node;
        break;
      case LT_EXPR:
        if (max_lt) val = boolean_true_node;
        if (!min_lt) val = boolean_false_node;
        break;
      case GT_EXPR:
        if (min_gt) val = boolean_true_node;
        if (!max_gt) val = boolean_false_node;
        break;
      case LE_EXPR:
        if (!max_gt) val = boolean_true_node;
        if (min_gt) val = boolean_false_node;
        break;
      case GE_EXPR:
        if (!min_lt) val = boolean_true_node;
        if (max_lt) val = boolean_false_node;
        break;
      default:
        break;
    }

    // A signed narrow operand in an unsigned comparison: compare it as the
    // unsigned type of its own width, moving an out-of-range constant to the
    // edge of the range instead of fixing the result.
    if (unsignedp && !unsignedp0) {
      if (val) {
        switch (code) {
          case LT_EXPR:
          case GE_EXPR:
            primop1 = TYPE_MIN_VALUE(type);
            val = nullptr;
            break;
          case LE_EXPR:
          case GT_EXPR:
            primop1 = TYPE_MAX_VALUE(type);
            val = nullptr;
            break;
          default:
            break;
        }
      }
      type = unsigned_type(type);
    }

    auto warn_fixed = [&] {
      if (val == boolean_false_node)
        warning("comparison is always 0 due to limited range of data type");
      if (val == boolean_true_node)
        warning("comparison is always 1 due to limited range of data type");
    };
    if (!max_gt && !unsignedp0 && TREE_CODE(primop0) != INTEGER_CST) warn_fixed();
    if (!min_lt && unsignedp0 && TREE_CODE(primop0) != INTEGER_CST) warn_fixed();

    if (val) return keep_side_effects(primop0, val);
  } else if (real1 && real2 && TYPE_PRECISION(TREE_TYPE(primop0)) == TYPE_PRECISION(TREE_TYPE(primop1))) {
    type = TREE_TYPE(primop0);
  } else if (unsignedp0 == unsignedp1 && real1 == real2 &&
             TYPE_PRECISION(TREE_TYPE(primop0)) < TYPE_PRECISION(*restype_ptr) &&
             TYPE_PRECISION(TREE_TYPE(primop1)) < TYPE_PRECISION(*restype_ptr)) {
    // Both narrower: compare in their common type, each operand extended
    // the way its own narrowing requires.
    type = common_type(TREE_TYPE(primop0), TREE_TYPE(primop1));
    type = signed_or_unsigned_type(unsignedp0 || TREE_UNSIGNED(*restype_ptr), type);
    primop0 = convert(signed_or_unsigned_type(unsignedp0, TREE_TYPE(primop0)), primop0);
    primop1 = convert(signed_or_unsigned_type(unsignedp1, TREE_TYPE(primop1)), primop1);
  } else {
    // The comparison stays in the result type.
    type = *restype_ptr;
    primop0 = op0;
    primop1 = op1;
    if (!real1 && !real2 && integer_zerop(primop1) && TREE_UNSIGNED(*restype_ptr)) {
      // A constant operand that fits the signed type is written on purpose.
      bool deliberate = TREE_CODE(primop0) == INTEGER_CST &&
                        !TREE_OVERFLOW(convert(signed_type(type), primop0));
      tree value = nullptr;
      if (code == GE_EXPR) {
        if (extra_warnings && !deliberate) warning("unsigned value >= 0 is always 1");
        value = boolean_true_node;
      } else if (code == LT_EXPR) {
        if (extra_warnings && !deliberate) warning("unsigned value < 0 is always 0");
        value = boolean_false_node;
      }
      if (value) return keep_side_effects(primop0, value);
    }
  }

  *op0_ptr = convert(type, primop0);
  *op1_ptr = convert(type, primop1);
  *restype_ptr = boolean_type_node;
  return nullptr;
}

void constant_expression_warning(tree value) {
  tree_code code = TREE_CODE(value);
  if ((code == INTEGER_CST || code == REAL_CST || code == COMPLEX_CST) &&
      TREE_CONSTANT_OVERFLOW(value) && pedantic)
    pedwarn("overflow in constant expression");
}

void overflow_warning(tree value) {
  tree_code code = TREE_CODE(value);
  bool complex = code == COMPLEX_CST;
  tree_code part = complex ? TREE_CODE(TREE_REALPART(value)) : code;
  if (part == INTEGER_CST && TREE_OVERFLOW(value)) {
    TREE_OVERFLOW(value) = 0;
    warning("integer overflow in expression");
  } else if (part == REAL_CST && TREE_OVERFLOW(value)) {
    TREE_OVERFLOW(value) = 0;
    warning("floating-pointer overflow in expression");
  }
}

void unsigned_conversion_warning(tree result, tree operand) {
  tree type = TREE_TYPE(result);
  if (TREE_CODE(operand) == INTEGER_CST && TREE_CODE(type) == INTEGER_TYPE && TREE_UNSIGNED(type) &&
      !int_fits_type_p(operand, type)) {
    if (!int_fits_type_p(operand, signed_type(type)))
      warning("large integer implicitly truncated to unsigned type");
    else if (warn_conversion)
      warning("negative integer implicitly converted to unsigned type");
  }
}

tree convert_and_check(tree type, tree expr) {
  tree t = convert(type, expr);
  if (TREE_CODE(t) != INTEGER_CST) return t;
  if (TREE_OVERFLOW(t)) {
    TREE_OVERFLOW(t) = 0;
    TREE_CONSTANT_OVERFLOW(t) = TREE_CONSTANT_OVERFLOW(expr);
    tree expr_type = TREE_TYPE(expr);
    // Reinterpreting an unsigned constant as the signed type of its width
    // (0x80000000 as int) is deliberate.
    bool same_width_sign_change = !TREE_UNSIGNED(type) && TREE_CODE(expr_type) == INTEGER_TYPE &&
                                  TREE_UNSIGNED(expr_type) &&
                                  TYPE_PRECISION(type) == TYPE_PRECISION(expr_type);
    if (!same_width_sign_change &&
        (pedantic || TREE_UNSIGNED(type) || !int_fits_type_p(expr, unsigned_type(type))))
      warning("overflow in implicit constant conversion");
  } else {
    unsigned_conversion_warning(t, expr);
  }
  return t;
}

tree check_case_value(tree value) {
  if (!value) return value;
  STRIP_TYPE_NOPS(value);
  if (TREE_CODE(value) == INTEGER_CST || value == error_mark_node) {
    // Promotes char and short labels to int.
    value = default_conversion(value);
  } else {
    error("case label does not reduce to an integer constant");
    value = error_mark_node;
  }
  constant_expression_warning(value);
  return value;
}

// The standard integer type of TYPE's precision with the given signedness,
// for integer, enumeral, boolean and character types; precisions are tried
// in the order signed char, int, short, long, long long, so a 32-bit type
// maps to int or unsigned int.
tree signed_or_unsigned_type(int unsignedp, tree type) {
  tree_code code = TREE_CODE(type);
  if (code != INTEGER_TYPE && code != ENUMERAL_TYPE && code != BOOLEAN_TYPE && code != CHAR_TYPE)
    return type;
  unsigned precision = TYPE_PRECISION(type);
  if (precision == TYPE_PRECISION(signed_char_type_node))
    return unsignedp ? unsigned_char_type_node : signed_char_type_node;
  if (precision == TYPE_PRECISION(integer_type_node))
    return unsignedp ? unsigned_type_node : integer_type_node;
  if (precision == TYPE_PRECISION(short_integer_type_node))
    return unsignedp ? short_unsigned_type_node : short_integer_type_node;
  if (precision == TYPE_PRECISION(long_integer_type_node))
    return unsignedp ? long_unsigned_type_node : long_integer_type_node;
  if (precision == TYPE_PRECISION(long_long_integer_type_node))
    return unsignedp ? long_long_unsigned_type_node : long_long_integer_type_node;
  return type;
}

namespace {

struct integer_type_pair {
  tree signed_type, unsigned_type;
  tree pick(int unsignedp) const { return unsignedp ? unsigned_type : signed_type; }
};

// The standard integer types in the order a size or mode is looked up in.
std::array<integer_type_pair, 5> standard_integer_pairs() {
  return {{{integer_type_node, unsigned_type_node},
           {signed_char_type_node, unsigned_char_type_node},
           {short_integer_type_node, short_unsigned_type_node},
           {long_integer_type_node, long_unsigned_type_node},
           {long_long_integer_type_node, long_long_unsigned_type_node}}};
}

// The types of the integer machine modes, narrowest first.
std::array<integer_type_pair, 4> mode_integer_pairs() {
  return {{{intQI_type_node, unsigned_intQI_type_node},
           {intHI_type_node, unsigned_intHI_type_node},
           {intSI_type_node, unsigned_intSI_type_node},
           {intDI_type_node, unsigned_intDI_type_node}}};
}

}  // namespace

tree type_for_size(unsigned bits, int unsignedp) {
  for (const integer_type_pair &p : standard_integer_pairs())
    if (bits == TYPE_PRECISION(p.signed_type)) return p.pick(unsignedp);
  for (const integer_type_pair &p : mode_integer_pairs())
    if (bits <= TYPE_PRECISION(p.signed_type)) return p.pick(unsignedp);
  return nullptr;
}

tree type_for_mode(machine_mode mode, int unsignedp) {
  for (const integer_type_pair &p : standard_integer_pairs())
    if (mode == TYPE_MODE(p.signed_type)) return p.pick(unsignedp);
  for (const integer_type_pair &p : mode_integer_pairs())
    if (mode == TYPE_MODE(p.signed_type)) return p.pick(unsignedp);
  for (tree t : {float_type_node, double_type_node, long_double_type_node})
    if (mode == TYPE_MODE(t)) return t;
  for (tree target : {char_type_node, integer_type_node}) {
    tree pointer = build_pointer_type(target);
    if (mode == TYPE_MODE(pointer)) return pointer;
  }
  return nullptr;
}

int min_precision(tree value, int unsignedp) {
  // A negative value needs the bits of its complement plus the sign.
  if (tree_int_cst_sgn(value) < 0) value = fold(build1(BIT_NOT_EXPR, TREE_TYPE(value), value));
  int log;
  if (integer_zerop(value))
    log = 0;
  else if (TREE_INT_CST_HIGH(value) != 0)
    log = 32 + floor_log2_wide(static_cast<unsigned>(TREE_INT_CST_HIGH(value)));
  else
    log = floor_log2_wide(TREE_INT_CST_LOW(value));
  return log + 1 + !unsignedp;
}

void binary_op_error(tree_code code) {
  const char *opname;
  switch (code) {
    case NOP_EXPR:
      error("invalid truth-value expression");
      return;
    case PLUS_EXPR: opname = "+"; break;
    case MINUS_EXPR: opname = "-"; break;
    case MULT_EXPR: opname = "*"; break;
    case MAX_EXPR: opname = "max"; break;
    case MIN_EXPR: opname = "min"; break;
    case EQ_EXPR: opname = "=="; break;
    case NE_EXPR: opname = "!="; break;
    case LE_EXPR: opname = "<="; break;
    case GE_EXPR: opname = ">="; break;
    case LT_EXPR: opname = "<"; break;
    case GT_EXPR: opname = ">"; break;
    case ALSHIFT_EXPR: opname = "<<"; break;
    case ARSHIFT_EXPR: opname = ">>"; break;
    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR: opname = "%"; break;
    case TRUNC_DIV_EXPR:
    case FLOOR_DIV_EXPR: opname = "/"; break;
    case BIT_AND_EXPR: opname = "&"; break;
    case BIT_IOR_EXPR: opname = "|"; break;
    case TRUTH_ANDIF_EXPR: opname = "&&"; break;
    case TRUTH_ORIF_EXPR: opname = "||"; break;
    case BIT_XOR_EXPR: opname = "^"; break;
    case LROTATE_EXPR:
    case RROTATE_EXPR: opname = "rotate"; break;
    default: opname = "unknown"; break;
  }
  error("invalid operands to binary %s", opname);
}

tree c_build_type_variant(tree type, int constp, int volatilep) {
  if (TREE_CODE(type) == ARRAY_TYPE) {
    // The qualifiers go on the elements; every qualified variant of the
    // array keeps the one main variant.
    tree main_variant = TYPE_MAIN_VARIANT(type);
    push_obstacks(TYPE_OBSTACK(main_variant), TYPE_OBSTACK(main_variant));
    type = build_array_type(c_build_type_variant(TREE_TYPE(type), constp, volatilep), TYPE_DOMAIN(type));
    if (TYPE_OBSTACK(type) != TYPE_OBSTACK(main_variant)) {
      // An identical array type existed already elsewhere: make our own.
      type = copy_node(type);
      TYPE_POINTER_TO(type) = nullptr;
      TYPE_REFERENCE_TO(type) = nullptr;
    }
    TYPE_MAIN_VARIANT(type) = main_variant;
    pop_obstacks();
  }
  return build_type_variant(type, constp, volatilep);
}

bool pointer_subscript_operands_ok(tree ar, tree ind) {
  if (TREE_CODE(TREE_TYPE(ar)) != POINTER_TYPE) {
    error("subscripted value is neither array nor pointer");
    return false;
  }
  if (TREE_CODE(TREE_TYPE(ind)) != INTEGER_TYPE) {
    error("array subscript is not an integer");
    return false;
  }
  return true;
}

}  // namespace compiler
