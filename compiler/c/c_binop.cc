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

namespace {

// A chain of binary operators of one precedence (a + b + c ...) grows the
// tree by a level per operator without growing the parser's stack, and
// the passes that walk the tree recurse per level. The depth of each
// operator node built here is kept, so a chain deeper than the limit is
// an error instead of a stack overflow later. A record names the node's
// code and first operand, so a node made later at the address of a freed
// one is not taken for it; the table is emptied when it grows large (its
// depths are then counted afresh, which can only undercount).
constexpr int max_operator_depth = 5000;

struct operator_depth {
  tree_code code;
  tree op0;
  int depth;
};

std::unordered_map<tree, operator_depth> &operator_depths() {
  static std::unordered_map<tree, operator_depth> depths;
  return depths;
}

int known_depth(tree t) {
  int wrappers = 0;
  while (t && wrappers < 8 &&
         (TREE_CODE(t) == NOP_EXPR || TREE_CODE(t) == CONVERT_EXPR || TREE_CODE(t) == NON_LVALUE_EXPR ||
          TREE_CODE(t) == FLOAT_EXPR)) {
    t = TREE_OPERAND(t, 0);
    wrappers++;
  }
  if (!t) return 1 + wrappers;
  auto &depths = operator_depths();
  auto found = depths.find(t);
  if (found != depths.end() && found->second.code == TREE_CODE(t) && found->second.op0 == TREE_OPERAND(t, 0))
    return found->second.depth + wrappers;
  return 1 + wrappers;
}

}  // namespace

tree parser_build_binary_op(tree_code code, tree arg1, tree arg2) {
  tree result = build_binary_op(code, arg1, arg2, 1);
  if (result == error_mark_node) return result;
  if (expression_class_p(result) && tree_code_length[TREE_CODE(result)] >= 2) {
    int depth = 1 + std::max(known_depth(TREE_OPERAND(result, 0)), known_depth(TREE_OPERAND(result, 1)));
    if (depth > max_operator_depth) {
      error("expression nested too deeply");
      return error_mark_node;
    }
    auto &depths = operator_depths();
    if (depths.size() >= 65536) depths.clear();
    depths[result] = {TREE_CODE(result), TREE_OPERAND(result, 0), depth};
  }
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

tree build_binary_op(tree_code code, tree orig_op0, tree orig_op1, int convert_p) {
  tree op0 = orig_op0, op1 = orig_op1;
  if (convert_p) {
    op0 = default_conversion(orig_op0);
    op1 = default_conversion(orig_op1);
  }
  tree type0 = TREE_TYPE(op0), type1 = TREE_TYPE(op1);
  tree_code code0 = TREE_CODE(type0), code1 = TREE_CODE(type1);
  op0 = strip_same_type_conversions(op0);
  op1 = strip_same_type_conversions(op1);
  if (code0 == ERROR_MARK || code1 == ERROR_MARK) return error_mark_node;

  tree_code resultcode = code;
  tree result_type = nullptr, build_type = nullptr, final_type = nullptr;
  int converted = 0, shorten = 0, short_compare = 0, short_shift = 0, common = 0;

  switch (code) {
    case PLUS_EXPR:
      if (code0 == POINTER_TYPE && code1 == INTEGER_TYPE) return pointer_int_sum(PLUS_EXPR, op0, op1);
      if (code1 == POINTER_TYPE && code0 == INTEGER_TYPE) return pointer_int_sum(PLUS_EXPR, op1, op0);
      common = 1;
      break;
    case MINUS_EXPR:
      if (code0 == POINTER_TYPE && code1 == POINTER_TYPE && comp_target_types(type0, type1))
        return pointer_diff(op0, op1);
      if (code0 == POINTER_TYPE && code1 == INTEGER_TYPE)
        return pointer_int_sum(MINUS_EXPR, op0, op1);
      common = 1;
      break;
    case MULT_EXPR:
      common = 1;
      break;
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
      if (arithmetic_code_p(code0) && arithmetic_code_p(code1)) {
        if (!(code0 == INTEGER_TYPE && code1 == INTEGER_TYPE))
          resultcode = RDIV_EXPR;
        else
          shorten = TREE_UNSIGNED(TREE_TYPE(orig_op0)) ||
                    (TREE_CODE(op1) == INTEGER_CST && !minus_one_p(op1));
        common = 1;
      }
      break;
    case BIT_AND_EXPR:
    case BIT_ANDTC_EXPR:
    case BIT_IOR_EXPR:
    case BIT_XOR_EXPR:
      if (code0 == INTEGER_TYPE && code1 == INTEGER_TYPE) {
        shorten = -1;
        if (TREE_CODE(op0) == INTEGER_CST && TREE_CODE(op1) == NOP_EXPR &&
            TYPE_PRECISION(type1) > TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(op1, 0))) &&
            TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(op1, 0))))
          op1 = TREE_OPERAND(op1, 0);
        if (TREE_CODE(op1) == INTEGER_CST && TREE_CODE(op0) == NOP_EXPR &&
            TYPE_PRECISION(type0) > TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(op0, 0))) &&
            TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(op0, 0))))
          op0 = TREE_OPERAND(op0, 0);
      }
      break;
    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR:
      if (code0 == INTEGER_TYPE && code1 == INTEGER_TYPE) {
        shorten = TREE_UNSIGNED(TREE_TYPE(orig_op0)) ||
                  (TREE_CODE(op1) == INTEGER_CST && !minus_one_p(op1));
        common = 1;
      }
      break;
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case TRUTH_AND_EXPR:
    case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR: {
      auto truth_code_p = [](tree_code c) {
        return c == INTEGER_TYPE || c == POINTER_TYPE || c == REAL_TYPE || c == COMPLEX_TYPE;
      };
      if (truth_code_p(code0) && truth_code_p(code1)) {
        result_type = integer_type_node;
        op0 = truthvalue_conversion(op0);
        op1 = truthvalue_conversion(op1);
        converted = 1;
      }
      break;
    }
    case ARSHIFT_EXPR:
    case ALSHIFT_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR:
      if (code0 == INTEGER_TYPE && code1 == INTEGER_TYPE) {
        if (code == ARSHIFT_EXPR) {
          shift_count_checks(op1, type0, "right shift count is negative",
                       "right shift count >= width of type");
          if (TREE_CODE(op1) == INTEGER_CST && tree_int_cst_sgn(op1) > 0) short_shift = 1;
        } else if (code == ALSHIFT_EXPR) {
          shift_count_checks(op1, type0, "left shift count is negative",
                       "left shift count >= width of type");
        } else {
          shift_count_checks(op1, type0, "shift count is negative", "shift count >= width of type");
        }
        result_type = type0;
        if (!flag_traditional) {
          if (TYPE_MAIN_VARIANT(TREE_TYPE(op1)) != integer_type_node)
            op1 = convert(integer_type_node, op1);
          converted = 1;
        }
      }
      break;
    case EQ_EXPR:
    case NE_EXPR:
      build_type = integer_type_node;
      if (arithmetic_code_p(code0) && arithmetic_code_p(code1)) {
        short_compare = 1;
      } else if (code0 == POINTER_TYPE && code1 == POINTER_TYPE) {
        tree tt0 = TREE_TYPE(type0), tt1 = TREE_TYPE(type1);
        if (comp_target_types(type0, type1)) {
          result_type = common_type(type0, type1);
        } else if (TYPE_MAIN_VARIANT(tt0) == void_type_node) {
          if (pedantic && TREE_CODE(tt1) == FUNCTION_TYPE &&
              !(integer_zerop(op0) && op0 == orig_op0))
            pedwarn("ANSI C forbids comparison of `void *' with function pointer");
        } else if (TYPE_MAIN_VARIANT(tt1) == void_type_node) {
          if (pedantic && TREE_CODE(tt0) == FUNCTION_TYPE &&
              !(integer_zerop(op1) && op1 == orig_op1))
            pedwarn("ANSI C forbids comparison of `void *' with function pointer");
        } else {
          pedwarn("comparison of distinct pointer types lacks a cast");
        }
        if (!result_type) result_type = ptr_type_node;
      } else if (code0 == POINTER_TYPE && TREE_CODE(op1) == INTEGER_CST && integer_zerop(op1)) {
        result_type = type0;
      } else if (code1 == POINTER_TYPE && TREE_CODE(op0) == INTEGER_CST && integer_zerop(op0)) {
        result_type = type1;
      } else if (code0 == POINTER_TYPE && code1 == INTEGER_TYPE) {
        result_type = type0;
        if (!flag_traditional) pedwarn("comparison between pointer and integer");
      } else if (code0 == INTEGER_TYPE && code1 == POINTER_TYPE) {
        result_type = type1;
        if (!flag_traditional) pedwarn("comparison between pointer and integer");
      }
      break;
    case MAX_EXPR:
    case MIN_EXPR:
      if ((code0 == INTEGER_TYPE || code0 == REAL_TYPE) &&
          (code1 == INTEGER_TYPE || code1 == REAL_TYPE)) {
        shorten = 1;
      } else if (code0 == POINTER_TYPE && code1 == POINTER_TYPE) {
        if (comp_target_types(type0, type1)) {
          result_type = common_type(type0, type1);
          if (pedantic && TREE_CODE(TREE_TYPE(type0)) == FUNCTION_TYPE)
            pedwarn("ANSI C forbids ordered comparisons of pointers to functions");
        } else {
          result_type = ptr_type_node;
          pedwarn("comparison of distinct pointer types lacks a cast");
        }
      }
      break;
    case LE_EXPR:
    case GE_EXPR:
    case LT_EXPR:
    case GT_EXPR:
      build_type = integer_type_node;
      if ((code0 == INTEGER_TYPE || code0 == REAL_TYPE) &&
          (code1 == INTEGER_TYPE || code1 == REAL_TYPE)) {
        short_compare = 1;
      } else if (code0 == POINTER_TYPE && code1 == POINTER_TYPE) {
        if (comp_target_types(type0, type1)) {
          result_type = common_type(type0, type1);
          if ((TYPE_SIZE(TREE_TYPE(type0)) != nullptr) != (TYPE_SIZE(TREE_TYPE(type1)) != nullptr))
            pedwarn("comparison of complete and incomplete pointers");
          else if (pedantic && TREE_CODE(TREE_TYPE(type0)) == FUNCTION_TYPE)
            pedwarn("ANSI C forbids ordered comparisons of pointers to functions");
        } else {
          result_type = ptr_type_node;
          pedwarn("comparison of distinct pointer types lacks a cast");
        }
      } else if (code0 == POINTER_TYPE && TREE_CODE(op1) == INTEGER_CST && integer_zerop(op1)) {
        result_type = type0;
        if (pedantic || extra_warnings) pedwarn("ordered comparison of pointer with integer zero");
      } else if (code1 == POINTER_TYPE && TREE_CODE(op0) == INTEGER_CST && integer_zerop(op0)) {
        result_type = type1;
        if (pedantic) pedwarn("ordered comparison of pointer with integer zero");
      } else if (code0 == POINTER_TYPE && code1 == INTEGER_TYPE) {
        result_type = type0;
        if (!flag_traditional) pedwarn("comparison between pointer and integer");
      } else if (code0 == INTEGER_TYPE && code1 == POINTER_TYPE) {
        result_type = type1;
        if (!flag_traditional) pedwarn("comparison between pointer and integer");
      }
      break;
    default:
      break;
  }

  if (arithmetic_code_p(code0) && arithmetic_code_p(code1)) {
    int none_complex = code0 != COMPLEX_TYPE && code1 != COMPLEX_TYPE;
    if (shorten || common || short_compare) result_type = common_type(type0, type1);

    if (shorten && none_complex) {
      final_type = result_type;
      result_type = shorten_binary_op(result_type, op0, op1, shorten);
    }

    if (short_shift) {
      final_type = result_type;
      if (tree narrow = shorten_shift_type(result_type, op0, op1)) {
        result_type = narrow;
        if (TREE_TYPE(op0) != result_type) op0 = convert(result_type, op0);
        converted = 1;
      }
    }

    if (short_compare) {
      tree xop0 = op0, xop1 = op1, xresult_type = result_type;
      tree_code xresultcode = resultcode;
      tree val = shorten_compare(&xop0, &xop1, &xresult_type, &xresultcode);
      if (val) return val;
      op0 = xop0;
      op1 = xop1;
      converted = 1;
      resultcode = xresultcode;
      if (extra_warnings) warn_signed_comparison(resultcode, result_type, op0, op1, orig_op0, orig_op1);
    }
  }

  if (!result_type) {
    binary_op_error(code);
    return error_mark_node;
  }
  if (!converted) {
    if (TREE_TYPE(op0) != result_type) op0 = convert(result_type, op0);
    if (TREE_TYPE(op1) != result_type) op1 = convert(result_type, op1);
  }
  tree folded = build_folded(resultcode, build_type ? build_type : result_type, op0, op1);
  return final_type ? convert(final_type, folded) : folded;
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
