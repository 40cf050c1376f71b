// Binary operators: which operand types each operator accepts, the type the
// operation is computed in (narrower than the promoted operands where that
// gives the same value), pointer arithmetic, and the parser's precedence
// warnings.
#include <algorithm>
#include <initializer_list>
#include <unordered_map>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_parse_actions.h"
#include "compiler/c/c_typeck.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"

namespace compiler {

namespace {

bool expression_class_p(tree exp) {
  char c = TREE_CODE_CLASS(TREE_CODE(exp));
  return c == 'e' || c == '1' || c == '2' || c == '<';
}

bool arithmetic_code_p(tree_code c) {
  return c == INTEGER_TYPE || c == REAL_TYPE || c == COMPLEX_TYPE;
}

tree strip_same_type_conversions(tree op) {
  while ((TREE_CODE(op) == NOP_EXPR || TREE_CODE(op) == CONVERT_EXPR ||
          TREE_CODE(op) == NON_LVALUE_EXPR) &&
         TREE_TYPE(op) == TREE_TYPE(TREE_OPERAND(op, 0)))
    op = TREE_OPERAND(op, 0);
  return op;
}

bool minus_one_p(tree op) {
  return TREE_INT_CST_LOW(op) == ~0u && TREE_INT_CST_HIGH(op) == -1;
}

// Builds and folds a node; when folding leaves it alone it is constant
// exactly when both operands are.
tree build_folded(tree_code code, tree type, tree op0, tree op1) {
  tree result = build(code, type, op0, op1);
  tree folded = fold(result);
  if (folded == result) TREE_CONSTANT(folded) = TREE_CONSTANT(op0) & TREE_CONSTANT(op1);
  return folded;
}

}  // namespace

tree parser_build_binary_op(tree_code code, tree arg1, tree arg2) {
  tree result = build_binary_op(code, arg1, arg2, 1);
  if (result == error_mark_node) return result;
  if (!note_operator_depth(result)) return error_mark_node;
  tree_code code1 = expression_class_p(arg1) ? C_EXP_ORIGINAL_CODE(arg1) : ERROR_MARK;
  tree_code code2 = expression_class_p(arg2) ? C_EXP_ORIGINAL_CODE(arg2) : ERROR_MARK;
  auto either = [&](std::initializer_list<tree_code> codes) {
    for (tree_code c : codes)
      if (code1 == c || code2 == c) return true;
    return false;
  };
  auto comparison = [&] {
    return TREE_CODE_CLASS(code1) == '<' || TREE_CODE_CLASS(code2) == '<';
  };
  if (warn_parentheses) {
    if ((code == ALSHIFT_EXPR || code == ARSHIFT_EXPR) && either({PLUS_EXPR, MINUS_EXPR}))
      warning("suggest parentheses around + or - inside shift");
    if (code == TRUTH_ORIF_EXPR && either({TRUTH_ANDIF_EXPR}))
      warning("suggest parentheses around && within ||");
    if (code == BIT_IOR_EXPR) {
      if (either({BIT_AND_EXPR, BIT_XOR_EXPR, PLUS_EXPR, MINUS_EXPR}))
        warning("suggest parentheses around arithmetic in operand of |");
      if (comparison()) warning("suggest parentheses around comparison in operand of |");
    }
    if (code == BIT_XOR_EXPR) {
      if (either({BIT_AND_EXPR, PLUS_EXPR, MINUS_EXPR}))
        warning("suggest parentheses around arithmetic in operand of ^");
      if (comparison()) warning("suggest parentheses around comparison in operand of ^");
    }
    if (code == BIT_AND_EXPR) {
      if (either({PLUS_EXPR, MINUS_EXPR}))
        warning("suggest parentheses around + or - in operand of &");
      if (comparison()) warning("suggest parentheses around comparison in operand of &");
    }
  }
  if (TREE_CODE_CLASS(code) == '<' && extra_warnings && comparison())
    warning("comparisons like X<=Y<=Z do not have their mathematical meaning");
  unsigned_conversion_warning(result, arg1);
  unsigned_conversion_warning(result, arg2);
  overflow_warning(result);
  if (expression_class_p(result)) {
    set_source_operator(result, code);
  } else {
    int constant = TREE_CONSTANT(result);
    result = build1(NON_LVALUE_EXPR, TREE_TYPE(result), result);
    TREE_CONSTANT(result) = constant;
    set_source_operator(result, code);
  }
  return result;
}

namespace {

// One binary operation being built: the operator and the operands as
// written and as converted, their types and type codes, the code of the
// node to build and its types, and how the operands may be narrowed.
struct binop_job {
  tree_code code;
  tree orig_op0, orig_op1;
  tree op0, op1;
  tree type0 = nullptr, type1 = nullptr;
  tree_code code0 = ERROR_MARK, code1 = ERROR_MARK;
  tree_code resultcode = ERROR_MARK;
  tree result_type = nullptr, build_type = nullptr, final_type = nullptr;
  int converted = 0, shorten = 0, short_compare = 0, short_shift = 0, common = 0;
};

// Addition: a pointer plus an integer either way round.
tree plus_operands(binop_job &b) {
  if (b.code0 == POINTER_TYPE && b.code1 == INTEGER_TYPE) return pointer_int_sum(PLUS_EXPR, b.op0, b.op1);
  if (b.code1 == POINTER_TYPE && b.code0 == INTEGER_TYPE) return pointer_int_sum(PLUS_EXPR, b.op1, b.op0);
  b.common = 1;
  return nullptr;
}

// Subtraction: the difference of two pointers, a pointer less an integer.
tree minus_operands(binop_job &b) {
  if (b.code0 == POINTER_TYPE && b.code1 == POINTER_TYPE && comp_target_types(b.type0, b.type1))
    return pointer_diff(b.op0, b.op1);
  if (b.code0 == POINTER_TYPE && b.code1 == INTEGER_TYPE)
    return pointer_int_sum(MINUS_EXPR, b.op0, b.op1);
  b.common = 1;
  return nullptr;
}

// Division: of integers (narrowed when safe), else a real division.
void division_operands(binop_job &b) {
  if (arithmetic_code_p(b.code0) && arithmetic_code_p(b.code1)) {
    if (!(b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE))
      b.resultcode = RDIV_EXPR;
    else
      b.shorten = TREE_UNSIGNED(TREE_TYPE(b.orig_op0)) ||
                (TREE_CODE(b.op1) == INTEGER_CST && !minus_one_p(b.op1));
    b.common = 1;
  }
}

// Bitwise operations of integers; a zero-extended operand against a
// constant is taken unextended.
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

// Remainders of integers.
void remainder_operands(binop_job &b) {
  if (b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE) {
    b.shorten = TREE_UNSIGNED(TREE_TYPE(b.orig_op0)) ||
              (TREE_CODE(b.op1) == INTEGER_CST && !minus_one_p(b.op1));
    b.common = 1;
  }
}

// Truth operations on scalars: both operands made truth values.
void truth_operands(binop_job &b) {
  auto truth_code_p = [](tree_code c) {
    return c == INTEGER_TYPE || c == POINTER_TYPE || c == REAL_TYPE || c == COMPLEX_TYPE;
  };
  if (truth_code_p(b.code0) && truth_code_p(b.code1)) {
    b.result_type = integer_type_node;
    b.op0 = truthvalue_conversion(b.op0);
    b.op1 = truthvalue_conversion(b.op1);
    b.converted = 1;
  }
}

// Shifts and rotations: the count checked and made an int.
void shift_operands(binop_job &b) {
  if (b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE) {
    if (b.code == ARSHIFT_EXPR) {
      shift_count_checks(b.op1, b.type0, "right shift count is negative",
                   "right shift count >= width of type");
      if (TREE_CODE(b.op1) == INTEGER_CST && tree_int_cst_sgn(b.op1) > 0) b.short_shift = 1;
    } else if (b.code == ALSHIFT_EXPR) {
      shift_count_checks(b.op1, b.type0, "left shift count is negative",
                   "left shift count >= width of type");
    } else {
      shift_count_checks(b.op1, b.type0, "shift count is negative", "shift count >= width of type");
    }
    b.result_type = b.type0;
    if (!flag_traditional) {
      if (TYPE_MAIN_VARIANT(TREE_TYPE(b.op1)) != integer_type_node)
        b.op1 = convert(integer_type_node, b.op1);
      b.converted = 1;
    }
  }
}

// A pointer compared with a non-constant integer: done in the pointer's
// type, with a warning.
void pointer_integer_operands(binop_job &b) {
  if (b.code0 == POINTER_TYPE && b.code1 == INTEGER_TYPE) {
    b.result_type = b.type0;
    if (!flag_traditional) pedwarn("comparison between pointer and integer");
  } else if (b.code0 == INTEGER_TYPE && b.code1 == POINTER_TYPE) {
    b.result_type = b.type1;
    if (!flag_traditional) pedwarn("comparison between pointer and integer");
  }
}

// == and !=: arithmetic operands, compatible pointers, a pointer against
// a null pointer constant or (with a warning) an integer.
void equality_operands(binop_job &b) {
  b.build_type = integer_type_node;
  if (arithmetic_code_p(b.code0) && arithmetic_code_p(b.code1)) {
    b.short_compare = 1;
  } else if (b.code0 == POINTER_TYPE && b.code1 == POINTER_TYPE) {
    tree tt0 = TREE_TYPE(b.type0), tt1 = TREE_TYPE(b.type1);
    if (comp_target_types(b.type0, b.type1)) {
      b.result_type = common_type(b.type0, b.type1);
    } else if (TYPE_MAIN_VARIANT(tt0) == void_type_node) {
      if (pedantic && TREE_CODE(tt1) == FUNCTION_TYPE &&
          !(integer_zerop(b.op0) && b.op0 == b.orig_op0))
        pedwarn("ANSI C forbids comparison of `void *' with function pointer");
    } else if (TYPE_MAIN_VARIANT(tt1) == void_type_node) {
      if (pedantic && TREE_CODE(tt0) == FUNCTION_TYPE &&
          !(integer_zerop(b.op1) && b.op1 == b.orig_op1))
        pedwarn("ANSI C forbids comparison of `void *' with function pointer");
    } else {
      pedwarn("comparison of distinct pointer types lacks a cast");
    }
    if (!b.result_type) b.result_type = ptr_type_node;
  } else if (b.code0 == POINTER_TYPE && TREE_CODE(b.op1) == INTEGER_CST && integer_zerop(b.op1)) {
    b.result_type = b.type0;
  } else if (b.code1 == POINTER_TYPE && TREE_CODE(b.op0) == INTEGER_CST && integer_zerop(b.op0)) {
    b.result_type = b.type1;
  } else {
    pointer_integer_operands(b);
  }
}

// Minimum and maximum.
void min_max_operands(binop_job &b) {
  if ((b.code0 == INTEGER_TYPE || b.code0 == REAL_TYPE) &&
      (b.code1 == INTEGER_TYPE || b.code1 == REAL_TYPE)) {
    b.shorten = 1;
  } else if (b.code0 == POINTER_TYPE && b.code1 == POINTER_TYPE) {
    if (comp_target_types(b.type0, b.type1)) {
      b.result_type = common_type(b.type0, b.type1);
      if (pedantic && TREE_CODE(TREE_TYPE(b.type0)) == FUNCTION_TYPE)
        pedwarn("ANSI C forbids ordered comparisons of pointers to functions");
    } else {
      b.result_type = ptr_type_node;
      pedwarn("comparison of distinct pointer types lacks a cast");
    }
  }
}

// <, <=, > and >=: arithmetic operands or compatible pointers.
void ordering_operands(binop_job &b) {
  b.build_type = integer_type_node;
  if ((b.code0 == INTEGER_TYPE || b.code0 == REAL_TYPE) &&
      (b.code1 == INTEGER_TYPE || b.code1 == REAL_TYPE)) {
    b.short_compare = 1;
  } else if (b.code0 == POINTER_TYPE && b.code1 == POINTER_TYPE) {
    if (comp_target_types(b.type0, b.type1)) {
      b.result_type = common_type(b.type0, b.type1);
      if ((TYPE_SIZE(TREE_TYPE(b.type0)) != nullptr) != (TYPE_SIZE(TREE_TYPE(b.type1)) != nullptr))
        pedwarn("comparison of complete and incomplete pointers");
      else if (pedantic && TREE_CODE(TREE_TYPE(b.type0)) == FUNCTION_TYPE)
        pedwarn("ANSI C forbids ordered comparisons of pointers to functions");
    } else {
      b.result_type = ptr_type_node;
      pedwarn("comparison of distinct pointer types lacks a cast");
    }
  } else if (b.code0 == POINTER_TYPE && TREE_CODE(b.op1) == INTEGER_CST && integer_zerop(b.op1)) {
    b.result_type = b.type0;
    if (pedantic || extra_warnings) pedwarn("ordered comparison of pointer with integer zero");
  } else if (b.code1 == POINTER_TYPE && TREE_CODE(b.op0) == INTEGER_CST && integer_zerop(b.op0)) {
    b.result_type = b.type1;
    if (pedantic) pedwarn("ordered comparison of pointer with integer zero");
  } else {
    pointer_integer_operands(b);
  }
}

// The checks and result types of the operator; a pointer sum or
// difference is the result at once.
tree operands_for_code(binop_job &b) {
  switch (b.code) {
    case PLUS_EXPR:
      return plus_operands(b);
    case MINUS_EXPR:
      return minus_operands(b);
    case MULT_EXPR:
      b.common = 1;
      return nullptr;
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
      division_operands(b);
      return nullptr;
    case BIT_AND_EXPR:
    case BIT_ANDTC_EXPR:
    case BIT_IOR_EXPR:
    case BIT_XOR_EXPR:
      bitwise_operands(b);
      return nullptr;
    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR:
      remainder_operands(b);
      return nullptr;
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case TRUTH_AND_EXPR:
    case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR:
      truth_operands(b);
      return nullptr;
    case ARSHIFT_EXPR:
    case ALSHIFT_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR:
      shift_operands(b);
      return nullptr;
    case EQ_EXPR:
    case NE_EXPR:
      equality_operands(b);
      return nullptr;
    case MAX_EXPR:
    case MIN_EXPR:
      min_max_operands(b);
      return nullptr;
    case LE_EXPR:
    case GE_EXPR:
    case LT_EXPR:
    case GT_EXPR:
      ordering_operands(b);
      return nullptr;
    default:
      return nullptr;
  }
}

// Arithmetic operands: the common type, narrowed for the operation, the
// shift or the comparison where that gives the same result; a comparison
// whose result is known is the result at once.
tree narrow_arithmetic(binop_job &b) {
  if (arithmetic_code_p(b.code0) && arithmetic_code_p(b.code1)) {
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
      if (val) return val;
      b.op0 = xop0;
      b.op1 = xop1;
      b.converted = 1;
      b.resultcode = xresultcode;
      if (extra_warnings) warn_signed_comparison(b.resultcode, b.result_type, b.op0, b.op1, b.orig_op0, b.orig_op1);
    }
  }
  return nullptr;
}

}  // namespace

tree build_binary_op(tree_code code, tree orig_op0, tree orig_op1, int convert_p) {
  binop_job b{code, orig_op0, orig_op1, orig_op0, orig_op1};
  if (convert_p) {
    b.op0 = default_conversion(orig_op0);
    b.op1 = default_conversion(orig_op1);
  }
  b.type0 = TREE_TYPE(b.op0);
  b.type1 = TREE_TYPE(b.op1);
  b.code0 = TREE_CODE(b.type0);
  b.code1 = TREE_CODE(b.type1);
  b.op0 = strip_same_type_conversions(b.op0);
  b.op1 = strip_same_type_conversions(b.op1);
  if (b.code0 == ERROR_MARK || b.code1 == ERROR_MARK) return error_mark_node;
  b.resultcode = code;

  if (tree result = operands_for_code(b)) return result;
  if (tree result = narrow_arithmetic(b)) return result;

  if (!b.result_type) {
    binary_op_error(code);
    return error_mark_node;
  }
  if (!b.converted) {
    if (TREE_TYPE(b.op0) != b.result_type) b.op0 = convert(b.result_type, b.op0);
    if (TREE_TYPE(b.op1) != b.result_type) b.op1 = convert(b.result_type, b.op1);
  }
  tree folded = build_folded(b.resultcode, b.build_type ? b.build_type : b.result_type, b.op0, b.op1);
  return b.final_type ? convert(b.final_type, folded) : folded;
}

tree pointer_int_sum(tree_code resultcode, tree ptrop, tree intop) {
  tree result_type = TREE_TYPE(ptrop);
  tree target = TREE_TYPE(result_type);
  tree size_exp;
  if (TREE_CODE(target) == VOID_TYPE) {
    if (pedantic || warn_pointer_arith) pedwarn("pointer of type `void *' used in arithmetic");
    size_exp = integer_one_node;
  } else if (TREE_CODE(target) == FUNCTION_TYPE) {
    if (pedantic || warn_pointer_arith) pedwarn("pointer to a function used in arithmetic");
    size_exp = integer_one_node;
  } else {
    size_exp = c_size_in_bytes(target);
  }
  if ((TREE_CODE(intop) == PLUS_EXPR || TREE_CODE(intop) == MINUS_EXPR) &&
      !TREE_CONSTANT(intop) && TREE_CONSTANT(TREE_OPERAND(intop, 1)) &&
      TREE_CONSTANT(size_exp) &&
      TREE_CODE(TREE_TYPE(TREE_OPERAND(intop, 0))) == INTEGER_TYPE &&
      (!TREE_UNSIGNED(TREE_TYPE(intop)) ||
       TYPE_PRECISION(TREE_TYPE(intop)) == TYPE_PRECISION(TREE_TYPE(ptrop)))) {
    tree_code subcode = resultcode;
    tree int_type = TREE_TYPE(intop);
    if (TREE_CODE(intop) == MINUS_EXPR) subcode = subcode == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR;
    ptrop = build_binary_op(subcode, ptrop, convert(int_type, TREE_OPERAND(intop, 1)), 1);
    intop = convert(int_type, TREE_OPERAND(intop, 0));
  }
  if (TYPE_PRECISION(TREE_TYPE(intop)) != 32) intop = convert(type_for_size(32, 0), intop);
  intop = convert(result_type,
                  build_binary_op(MULT_EXPR, intop, convert(TREE_TYPE(intop), size_exp), 1));
  return build_folded(resultcode, result_type, ptrop, intop);
}

tree pointer_diff(tree op0, tree op1) {
  tree restype = ptrdiff_type_node;
  tree target = TREE_TYPE(TREE_TYPE(op0));
  if (pedantic || warn_pointer_arith) {
    if (TREE_CODE(target) == VOID_TYPE) pedwarn("pointer of type `void *' used in subtraction");
    if (TREE_CODE(target) == FUNCTION_TYPE) pedwarn("pointer to a function used in subtraction");
  }
  tree diff = build_binary_op(MINUS_EXPR, convert(restype, op0), convert(restype, op1), 1);
  if (!TYPE_SIZE(TREE_TYPE(TREE_TYPE(op1))))
    error("arithmetic on pointer to an incomplete type");
  tree size = c_size_in_bytes(target);
  return build_folded(EXACT_DIV_EXPR, restype, diff, convert(restype, size));
}

}  // namespace compiler
