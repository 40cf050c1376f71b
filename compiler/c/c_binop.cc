// Binary operators of C: which operand types the operators whose rules are
// C's own accept (truth operations, shifts and rotations, comparisons,
// minimum and maximum), the type checker's part of pointer arithmetic, and
// the parser's precedence warnings. The rest of an operation is built by
// the C-family common code.
#include <initializer_list>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_parse_actions.h"
#include "compiler/c/c_typeck.h"
#include "compiler/c/common/c_arith.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"

namespace compiler {

namespace {

bool arithmetic_code_p(tree_code c) {
  return c == INTEGER_TYPE || c == REAL_TYPE || c == COMPLEX_TYPE;
}

}  // namespace

tree parser_noted(tree result) {
  if (result == error_mark_node || note_operator_depth(result)) return result;
  return error_mark_node;
}

// Builds the binary operation CODE of ARG1 and ARG2 as the parser reads it:
// build_binary_op, then the -Wparentheses warnings about mixed operators
// (judged by the operands' original codes), "X<=Y<=Z" with -W, and the
// unsigned-conversion and overflow warnings.  The result records CODE as
// its original operator (a constant result wrapped in a NON_LVALUE_EXPR so
// that it can).  Returns it, or error_mark_node on an error or an
// expression nested too deeply.
tree parser_build_binary_op(tree_code code, tree arg1, tree arg2) {
  tree result = build_binary_op(code, arg1, arg2, 1);
  if (result == error_mark_node) return result;
  if (!note_operator_depth(result)) return error_mark_node;
  tree_code code1 = expression_node_p(arg1) ? C_EXP_ORIGINAL_CODE(arg1) : ERROR_MARK;
  tree_code code2 = expression_node_p(arg2) ? C_EXP_ORIGINAL_CODE(arg2) : ERROR_MARK;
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
  if (expression_node_p(result)) {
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

// Shifts and rotations: the count checked and, unless -traditional, made
// an int.
void shift_operands(binop_job &b) {
  if (b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE) {
    if (b.code == LROTATE_EXPR || b.code == RROTATE_EXPR) {
      shift_count_checks(b.op1, b.type0, "shift count is negative", "shift count >= width of type");
      b.result_type = b.type0;
    } else {
      checked_shift_operands(b);
    }
    if (!flag_traditional) {
      int_shift_count(b);
      b.converted = 1;
    }
  }
}

// A pointer compared with a non-constant integer: done in the pointer's
// type, with a warning.
void pointer_integer_operands(binop_job &b) {
  if (pointer_integer_comparison(b) && !flag_traditional) pedwarn("comparison between pointer and integer");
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
  } else if (!null_pointer_comparison(b)) {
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

// The operators whose rules are C's own.
tree own_operands(binop_job &b) {
  switch (b.code) {
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case TRUTH_AND_EXPR:
    case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR:
      truth_operands(b);
      break;
    case ARSHIFT_EXPR:
    case ALSHIFT_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR:
      shift_operands(b);
      break;
    case EQ_EXPR:
    case NE_EXPR:
      equality_operands(b);
      break;
    case MAX_EXPR:
    case MIN_EXPR:
      min_max_operands(b);
      break;
    case LE_EXPR:
    case GE_EXPR:
    case LT_EXPR:
    case GT_EXPR:
      ordering_operands(b);
      break;
    default:
      break;
  }
  return nullptr;
}

// What C decides itself: complex operands are arithmetic, a division may
// be narrowed when its dividend as written is unsigned, a zero divisor
// draws no warning, a decided comparison is an int already.
constexpr binop_language c_binop_rules = {
    .arithmetic_code_p = arithmetic_code_p,
    .compatible_targets_p = [](tree type0, tree type1) { return comp_target_types(type0, type1) != 0; },
    .division_shortens_p =
        [](const binop_job &b) { return TREE_UNSIGNED(TREE_TYPE(b.orig_op0)) || narrowing_divisor_p(b.op1); },
    .zero_divisor_warning = nullptr,
    .own_operands = own_operands,
    .decided_comparison = [](tree value) { return value; },
    .invalid_operands = [](const binop_job &b) { binary_op_error(b.code); },
};

}  // namespace

tree build_binary_op(tree_code code, tree orig_op0, tree orig_op1, int convert_p) {
  binop_job b{code, code, orig_op0, orig_op1, orig_op0, orig_op1};
  if (convert_p) {
    b.op0 = default_conversion(orig_op0);
    b.op1 = default_conversion(orig_op1);
  }
  return build_binary_op_common(b, c_binop_rules);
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
  return scaled_pointer_sum(resultcode, result_type, ptrop, intop, size_exp);
}

tree pointer_diff(tree op0, tree op1) {
  tree target = TREE_TYPE(TREE_TYPE(op0));
  if (pedantic || warn_pointer_arith) {
    if (TREE_CODE(target) == VOID_TYPE) pedwarn("pointer of type `void *' used in subtraction");
    if (TREE_CODE(target) == FUNCTION_TYPE) pedwarn("pointer to a function used in subtraction");
  }
  return scaled_pointer_diff(op0, op1, nullptr, c_size_in_bytes);
}

}  // namespace compiler
