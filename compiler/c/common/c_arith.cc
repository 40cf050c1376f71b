// The parts of a binary operation the C and C++ type checkers share: doing
// an arithmetic operation or a shift in a narrower type than the usual
// conversions give when its value comes out the same, and the -W warnings
// of a comparison between signed and unsigned operands.
#include "compiler/c/c_typeck.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/core/tree.h"

namespace compiler {

namespace {

bool nonnegative_constant_p(tree op) { return TREE_CODE(op) == INTEGER_CST && tree_int_cst_sgn(op) >= 0; }

}  // namespace

void shift_count_checks(tree count, tree type0, const char *negative, const char *too_wide) {
  if (TREE_CODE(count) != INTEGER_CST) return;
  if (tree_int_cst_sgn(count) < 0)
    warning("%s", negative);
  else if (TREE_INT_CST_HIGH(count) != 0 || TREE_INT_CST_LOW(count) >= TYPE_PRECISION(type0))
    warning("%s", too_wide);
}

tree shorten_binary_op(tree result_type, tree op0, tree op1, int shorten) {
  int unsigned0, unsigned1;
  tree arg0 = get_narrower(op0, &unsigned0);
  tree arg1 = get_narrower(op1, &unsigned1);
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

tree shorten_shift_type(tree result_type, tree op0, tree count) {
  int unsigned_arg;
  tree arg0 = get_narrower(op0, &unsigned_arg);
  if (arg0 == op0 && result_type == TREE_TYPE(op0)) unsigned_arg = TREE_UNSIGNED(TREE_TYPE(op0));
  unsigned narrow = TYPE_PRECISION(TREE_TYPE(arg0));
  // A right shift of a value widened from unsigned can be done narrow; one
  // widened from signed only when the wide type's sign bits come from it.
  if (narrow < TYPE_PRECISION(result_type) && TREE_INT_CST_HIGH(count) == 0 && TREE_INT_CST_LOW(count) < narrow &&
      (!TREE_UNSIGNED(result_type) || unsigned_arg || 2 * narrow <= TYPE_PRECISION(result_type)))
    return signed_or_unsigned_type(unsigned_arg, TREE_TYPE(arg0));
  return nullptr;
}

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

}  // namespace compiler
