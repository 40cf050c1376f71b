// The parts of a binary operation the C and C++ type checkers share: the
// operands classified, the operators whose rules the two languages share,
// doing an arithmetic operation or a shift in a narrower type than the
// usual conversions give when its value comes out the same, the -W warnings
// of a comparison between signed and unsigned operands, and the node built.
#include "compiler/c/common/c_arith.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/tree.h"
#include "compiler/target/target.h"

namespace compiler {

namespace {

bool nonnegative_constant_p(tree op) { return TREE_CODE(op) == INTEGER_CST && tree_int_cst_sgn(op) >= 0; }

bool minus_one_p(tree op) { return TREE_INT_CST_LOW(op) == ~0u && TREE_INT_CST_HIGH(op) == -1; }

// The type an arithmetic operation done in RESULT_TYPE can be done in
// instead when both operands are narrower and the value comes out the same
// (SHORTEN -1: a bitwise operation, whose signedness follows the first
// operand).
tree shorten_binary_op(tree result_type, tree op0, tree op1, int shorten) {
  int unsigned0, unsigned1;
  tree arg0 = narrower_operand(op0, result_type, &unsigned0);
  tree arg1 = narrower_operand(op1, result_type, &unsigned1);
  int uns = TREE_UNSIGNED(result_type);
  // An operand that was only converted to the result type keeps its own
  // signedness.
  if (TYPE_PRECISION(TREE_TYPE(op0)) == TYPE_PRECISION(TREE_TYPE(arg0)) && TREE_TYPE(op0) != result_type)
    unsigned0 = TREE_UNSIGNED(TREE_TYPE(op0));
  if (TYPE_PRECISION(TREE_TYPE(op1)) == TYPE_PRECISION(TREE_TYPE(arg1)) && TREE_TYPE(op1) != result_type)
    unsigned1 = TREE_UNSIGNED(TREE_TYPE(op1));
  if (shorten == -1) uns = unsigned0;
  tree t0 = TREE_TYPE(arg0), t1 = TREE_TYPE(arg1);
  if (TYPE_PRECISION(t0) < TYPE_PRECISION(result_type) && TYPE_PRECISION(t1) == TYPE_PRECISION(t0) &&
      unsigned0 == unsigned1 && (unsigned0 || !uns))
    return signed_or_unsigned_type(unsigned0, common_type(t0, t1));
  if (TREE_CODE(arg0) == INTEGER_CST && (unsigned1 || !uns) && TYPE_PRECISION(t1) < TYPE_PRECISION(result_type)) {
    tree t = signed_or_unsigned_type(unsigned1, t1);
    return int_fits_type_p(arg0, t) ? t : result_type;
  }
  if (TREE_CODE(arg1) == INTEGER_CST && (unsigned0 || !uns) && TYPE_PRECISION(t0) < TYPE_PRECISION(result_type)) {
    tree t = signed_or_unsigned_type(unsigned0, t0);
    return int_fits_type_p(arg1, t) ? t : result_type;
  }
  return result_type;
}

// The narrower type a shift of OP0 by the constant COUNT can be done in, or
// null when it must be done in RESULT_TYPE.
tree shorten_shift_type(tree result_type, tree op0, tree count) {
  int unsigned_arg;
  tree arg0 = get_narrower(op0, &unsigned_arg);
  if (arg0 == op0 && result_type == TREE_TYPE(op0)) unsigned_arg = TREE_UNSIGNED(TREE_TYPE(op0));
  unsigned narrow = TYPE_PRECISION(TREE_TYPE(arg0));
  // A right shift of a value widened from unsigned can be done narrow; one
  // widened from signed only when the shift is signed too (an unsigned
  // shift brings zeros into the bits that sign extension made ones).
  if (narrow < TYPE_PRECISION(result_type) && TREE_INT_CST_HIGH(count) == 0 && TREE_INT_CST_LOW(count) < narrow &&
      (!TREE_UNSIGNED(result_type) || unsigned_arg))
    return signed_or_unsigned_type(unsigned_arg, TREE_TYPE(arg0));
  return nullptr;
}

// The -W warnings of a comparison done in RESULT_TYPE between operands
// whose signedness differs.
void warn_signed_comparison(tree_code resultcode, tree result_type, tree op0, tree op1, tree orig_op0,
                            tree orig_op1) {
  int op0_signed = !TREE_UNSIGNED(TREE_TYPE(orig_op0));
  int op1_signed = !TREE_UNSIGNED(TREE_TYPE(orig_op1));
  int unsignedp0, unsignedp1;
  tree primop0 = get_narrower(op0, &unsignedp0);
  tree primop1 = get_narrower(op1, &unsignedp1);
  tree sxop0 = strip_type_nops(orig_op0), sxop1 = strip_type_nops(orig_op1);
  if (!TREE_UNSIGNED(result_type) || op0_signed == op1_signed) {
    // Both sides agree, or the comparison is done signed.
  } else if (op0_signed && nonnegative_constant_p(sxop0)) {
  } else if (op1_signed && nonnegative_constant_p(sxop1)) {
  } else if ((resultcode == EQ_EXPR || resultcode == NE_EXPR) &&
             TREE_CODE(op0_signed ? sxop1 : sxop0) == INTEGER_CST &&
             int_fits_type_p(op0_signed ? sxop1 : sxop0, signed_type(result_type))) {
  } else {
    warning("comparison between signed and unsigned");
  }
  if ((TREE_CODE(primop0) == BIT_NOT_EXPR) == (TREE_CODE(primop1) == BIT_NOT_EXPR)) return;
  if (TREE_CODE(primop0) == BIT_NOT_EXPR)
    primop0 = get_narrower(TREE_OPERAND(primop0, 0), &unsignedp0);
  else
    primop1 = get_narrower(TREE_OPERAND(primop1, 0), &unsignedp1);
  if (TREE_CODE(primop0) == INTEGER_CST || TREE_CODE(primop1) == INTEGER_CST) {
    bool first_constant = TREE_CODE(primop0) == INTEGER_CST;
    tree primop = first_constant ? primop1 : primop0;
    int unsignedp = first_constant ? unsignedp1 : unsignedp0;
    unsigned constant = TREE_INT_CST_LOW(first_constant ? primop0 : primop1);
    unsigned bits = TYPE_PRECISION(TREE_TYPE(primop));
    if (bits < TYPE_PRECISION(result_type) && bits < 32 && unsignedp) {
      unsigned mask = ~0u << bits;
      if ((mask & constant) != mask) warning("comparison of promoted ~unsigned with constant");
    }
  } else if (unsignedp0 && unsignedp1 && TYPE_PRECISION(TREE_TYPE(primop0)) < TYPE_PRECISION(result_type) &&
             TYPE_PRECISION(TREE_TYPE(primop1)) < TYPE_PRECISION(result_type)) {
    warning("comparison of promoted ~unsigned with unsigned");
  }
}

// The conversions wrapped around OP that do not change its type.
tree strip_same_type_conversions(tree op) {
  while ((TREE_CODE(op) == NOP_EXPR || TREE_CODE(op) == CONVERT_EXPR || TREE_CODE(op) == NON_LVALUE_EXPR) &&
         TREE_TYPE(op) == TREE_TYPE(TREE_OPERAND(op, 0)))
    op = TREE_OPERAND(op, 0);
  return op;
}

// Addition: a pointer plus an integer either way round.
tree plus_operands(binop_job &b) {
  if (b.code0 == POINTER_TYPE && b.code1 == INTEGER_TYPE) return pointer_int_sum(PLUS_EXPR, b.op0, b.op1);
  if (b.code1 == POINTER_TYPE && b.code0 == INTEGER_TYPE) return pointer_int_sum(PLUS_EXPR, b.op1, b.op0);
  b.common = 1;
  return nullptr;
}

// Subtraction: the difference of two pointers, a pointer less an integer.
tree minus_operands(binop_job &b, const binop_language &lang) {
  if (b.code0 == POINTER_TYPE && b.code1 == POINTER_TYPE && lang.compatible_targets_p(b.type0, b.type1))
    return pointer_diff(b.op0, b.op1);
  if (b.code0 == POINTER_TYPE && b.code1 == INTEGER_TYPE) return pointer_int_sum(MINUS_EXPR, b.op0, b.op1);
  b.common = 1;
  return nullptr;
}

// Division: of integers (narrowed when safe), else a real division.
void division_operands(binop_job &b, const binop_language &lang) {
  if (lang.arithmetic_code_p(b.code0) && lang.arithmetic_code_p(b.code1)) {
    if (lang.zero_divisor_warning) lang.zero_divisor_warning(b);
    if (!(b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE))
      b.resultcode = RDIV_EXPR;
    else
      b.shorten = lang.division_shortens_p(b);
    b.common = 1;
  }
}

// Remainders of integers (narrowed when safe as for a division).
void remainder_operands(binop_job &b, const binop_language &lang) {
  if (lang.zero_divisor_warning) lang.zero_divisor_warning(b);
  if (b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE) {
    b.shorten = lang.division_shortens_p(b);
    b.common = 1;
  }
}

// Bitwise operations of integers. A constant masked against a widened
// unsigned value: the widening is dropped so that the operation can be
// done narrow (the common type is still that of the operands as they came).
void bitwise_operands(binop_job &b) {
  if (b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE) {
    b.shorten = -1;
    if (TREE_CODE(b.op0) == INTEGER_CST && TREE_CODE(b.op1) == NOP_EXPR &&
        TYPE_PRECISION(b.type1) > TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(b.op1, 0))) &&
        TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(b.op1, 0))))
      b.op1 = TREE_OPERAND(b.op1, 0);
    if (TREE_CODE(b.op1) == INTEGER_CST && TREE_CODE(b.op0) == NOP_EXPR &&
        TYPE_PRECISION(b.type0) > TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(b.op0, 0))) &&
        TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(b.op0, 0))))
      b.op0 = TREE_OPERAND(b.op0, 0);
  }
}

// The checks and result types of the operator; a pointer sum or
// difference, or what the language's own rules build, is the result at
// once.
tree operands_for_code(binop_job &b, const binop_language &lang) {
  switch (b.code) {
    case PLUS_EXPR:
      return plus_operands(b);
    case MINUS_EXPR:
      return minus_operands(b, lang);
    case MULT_EXPR:
      b.common = 1;
      return nullptr;
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
      division_operands(b, lang);
      return nullptr;
    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR:
      remainder_operands(b, lang);
      return nullptr;
    case BIT_AND_EXPR:
    case BIT_ANDTC_EXPR:
    case BIT_IOR_EXPR:
    case BIT_XOR_EXPR:
      bitwise_operands(b);
      return nullptr;
    default:
      return lang.own_operands(b);
  }
}

// Arithmetic operands: the common type, narrowed for the operation, the
// shift or the comparison where that gives the same result; a comparison
// whose result is known is the result at once.
tree narrow_arithmetic(binop_job &b, const binop_language &lang) {
  if (!lang.arithmetic_code_p(b.code0) || !lang.arithmetic_code_p(b.code1)) return nullptr;
  int none_complex = b.code0 != COMPLEX_TYPE && b.code1 != COMPLEX_TYPE;
  if (b.shorten || b.common || b.short_compare) b.result_type = common_type(b.type0, b.type1);

  if (b.shorten && none_complex) {
    b.final_type = b.result_type;
    b.result_type = shorten_binary_op(b.result_type, b.op0, b.op1, b.shorten);
  }

  if (b.short_shift) {
    b.final_type = b.result_type;
    if (tree narrow = shorten_shift_type(b.result_type, b.op0, b.op1)) {
      b.result_type = narrow;
      if (TREE_TYPE(b.op0) != b.result_type) b.op0 = convert(b.result_type, b.op0);
      b.converted = 1;
    }
  }

  if (b.short_compare) {
    tree xop0 = b.op0, xop1 = b.op1, xresult_type = b.result_type;
    tree_code xresultcode = b.resultcode;
    tree val = shorten_compare(&xop0, &xop1, &xresult_type, &xresultcode);
    if (val) return lang.decided_comparison(val);
    b.op0 = xop0;
    b.op1 = xop1;
    b.converted = 1;
    b.resultcode = xresultcode;
    if (extra_warnings) warn_signed_comparison(b.resultcode, b.result_type, b.op0, b.op1, b.orig_op0, b.orig_op1);
  }
  return nullptr;
}

// OP converted to the type RESULT_TYPE of the operation. When the operation
// was narrowed, a constant operand was found to fit the narrow type read as
// a signed double word (the unsigned 0xffffffffffffffff is the int -1 to a
// bitwise operation, whose result is widened back the same way); that
// conversion is no overflow of the expression.
tree operation_operand(const binop_job &b, tree op) {
  tree t = convert(b.result_type, op);
  bool narrowed = b.final_type && TYPE_PRECISION(b.result_type) < TYPE_PRECISION(b.final_type);
  if (narrowed && TREE_CODE(op) == INTEGER_CST && TREE_CODE(t) == INTEGER_CST && !TREE_OVERFLOW(op)) {
    TREE_OVERFLOW(t) = 0;
    TREE_CONSTANT_OVERFLOW(t) = TREE_CONSTANT_OVERFLOW(op);
  }
  return t;
}

// The node itself: the operands converted to the result type unless a
// step did so, folded, and widened back when the operation was narrowed.
tree build_result(binop_job &b, const binop_language &lang) {
  if (!b.result_type) {
    lang.invalid_operands(b);
    return error_mark_node;
  }
  if (!b.converted) {
    if (TREE_TYPE(b.op0) != b.result_type) b.op0 = operation_operand(b, b.op0);
    if (TREE_TYPE(b.op1) != b.result_type) b.op1 = operation_operand(b, b.op1);
  }
  if (b.op0 == error_mark_node || b.op1 == error_mark_node) return error_mark_node;
  tree folded = build_folded(b.resultcode, b.build_type ? b.build_type : b.result_type, b.op0, b.op1);
  return b.final_type ? convert(b.final_type, folded) : folded;
}

}  // namespace

void shift_count_checks(tree count, tree type0, const char *negative, const char *too_wide) {
  if (TREE_CODE(count) != INTEGER_CST) return;
  if (tree_int_cst_sgn(count) < 0)
    warning("%s", negative);
  else if (TREE_INT_CST_HIGH(count) != 0 || TREE_INT_CST_LOW(count) >= TYPE_PRECISION(type0))
    warning("%s", too_wide);
}

tree build_binary_op_common(binop_job &b, const binop_language &lang) {
  if (b.op0 == error_mark_node || b.op1 == error_mark_node) return error_mark_node;
  b.op0 = strip_same_type_conversions(b.op0);
  b.op1 = strip_same_type_conversions(b.op1);
  b.type0 = TREE_TYPE(b.op0);
  b.type1 = TREE_TYPE(b.op1);
  b.code0 = TREE_CODE(b.type0);
  b.code1 = TREE_CODE(b.type1);
  if (b.code0 == ERROR_MARK || b.code1 == ERROR_MARK) return error_mark_node;
  b.resultcode = b.code;
  if (tree result = operands_for_code(b, lang)) return result;
  if (tree result = narrow_arithmetic(b, lang)) return result;
  return build_result(b, lang);
}

void checked_shift_operands(binop_job &b) {
  if (b.code == ALSHIFT_EXPR) {
    shift_count_checks(b.op1, b.type0, "left shift count is negative", "left shift count >= width of type");
  } else {
    shift_count_checks(b.op1, b.type0, "right shift count is negative", "right shift count >= width of type");
    if (TREE_CODE(b.op1) == INTEGER_CST && tree_int_cst_sgn(b.op1) > 0) b.short_shift = 1;
  }
  b.result_type = b.type0;
}

void int_shift_count(binop_job &b) {
  if (TYPE_MAIN_VARIANT(TREE_TYPE(b.op1)) != integer_type_node) b.op1 = convert(integer_type_node, b.op1);
}

bool null_pointer_comparison(binop_job &b) {
  auto null_p = [](tree op) { return TREE_CODE(op) == INTEGER_CST && integer_zerop(op); };
  if (b.code0 == POINTER_TYPE && null_p(b.op1))
    b.result_type = b.type0;
  else if (b.code1 == POINTER_TYPE && null_p(b.op0))
    b.result_type = b.type1;
  else
    return false;
  return true;
}

bool pointer_integer_comparison(binop_job &b) {
  if (b.code0 == POINTER_TYPE && b.code1 == INTEGER_TYPE)
    b.result_type = b.type0;
  else if (b.code0 == INTEGER_TYPE && b.code1 == POINTER_TYPE)
    b.result_type = b.type1;
  else
    return false;
  return true;
}

bool narrowing_divisor_p(tree op1) { return TREE_CODE(op1) == INTEGER_CST && !minus_one_p(op1); }

tree build_folded(tree_code code, tree type, tree op0, tree op1) {
  tree result = build(code, type, op0, op1);
  tree folded = fold(result);
  if (folded == result) TREE_CONSTANT(folded) = TREE_CONSTANT(op0) & TREE_CONSTANT(op1);
  return folded;
}

tree scaled_pointer_sum(tree_code resultcode, tree result_type, tree ptrop, tree intop, tree size_exp) {
  if (TYPE_PRECISION(TREE_TYPE(intop)) != POINTER_SIZE) intop = convert(type_for_size(POINTER_SIZE, 0), intop);
  intop = convert(result_type, build_binary_op(MULT_EXPR, intop, convert(TREE_TYPE(intop), size_exp), 1));
  return build_folded(resultcode, result_type, ptrop, intop);
}

tree scaled_pointer_diff(tree op0, tree op1, tree size, tree (*element_size)(tree type)) {
  tree restype = ptrdiff_type_node;
  tree diff = build_binary_op(MINUS_EXPR, convert(restype, op0), convert(restype, op1), 1);
  if (!TYPE_SIZE(TREE_TYPE(TREE_TYPE(op1)))) error("arithmetic on pointer to an incomplete type");
  if (!size) size = element_size(TREE_TYPE(TREE_TYPE(op0)));
  return build_folded(EXACT_DIV_EXPR, restype, diff, convert(restype, size));
}

}  // namespace compiler
