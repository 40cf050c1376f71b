// Binary operators of C++: the usual conversions, the rules that are C++'s
// own (truth operations, shifts and rotations, comparisons, minimum and
// maximum, the warnings of a zero divisor), the element size of pointer
// arithmetic, and the field-by-field comparison of pointers to member
// functions. A user-defined operator function is given the first chance by
// build_x_binary_op; the rest of an operation is built by the C-family
// common code.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_arith.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/typeck/typeck_local.h"

namespace compiler {

using namespace typeck_local;

namespace {

bool logical_code_p(tree_code code) {
  return code == TRUTH_AND_EXPR || code == TRUTH_ANDIF_EXPR || code == TRUTH_OR_EXPR || code == TRUTH_ORIF_EXPR ||
         code == TRUTH_XOR_EXPR;
}

// A dividend widened from an unsigned type, or a constant divisor other
// than -1: the division may be done in the narrower type.
bool division_shortens_p(const binop_job &b) {
  if (TREE_CODE(b.op0) == NOP_EXPR && TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(b.op0, 0)))) return true;
  return narrowing_divisor_p(b.op1);
}

// A constant zero divisor is warned about; the operation is still built.
void zero_divisor_warning(const binop_job &b) {
  bool remainder = b.code == TRUNC_MOD_EXPR || b.code == FLOOR_MOD_EXPR;
  if (b.code1 == INTEGER_TYPE && zero_constant_p(b.op1))
    cp_warning(remainder ? "division by zero in `%E %% 0'" : "division by zero in `%E / 0'", b.op0);
  else if (b.code1 == REAL_TYPE && TREE_CODE(b.op1) == REAL_CST && real_zerop(b.op1))
    cp_warning(remainder ? "division by zero in `%E %% 0.'" : "division by zero in `%E / 0.'", b.op0);
}

tree pointer_target_kind_size(tree target, const char *usage, bool warn_flag_too) {
  const char *what = nullptr;
  bool warn = pedantic || (warn_flag_too && warn_pointer_arith);
  switch (TREE_CODE(target)) {
    case VOID_TYPE: what = "ANSI C++ forbids using pointer of type `void *' in %s"; break;
    case FUNCTION_TYPE: what = "ANSI C++ forbids using pointer to a function in %s"; break;
    case METHOD_TYPE: what = "ANSI C++ forbids using pointer to a method in %s"; break;
    case OFFSET_TYPE:
      what = "ANSI C++ forbids using pointer to a member in %s";
      warn = pedantic;
      break;
    default: return nullptr;
  }
  if (warn) pedwarn(what, usage);
  return integer_one_node;
}

// The parts of a pointer-to-member-function value.
tree pmf_index(tree v) { return record_component(v, index_identifier); }

// index0 == index1 && ((index1 != -1 && delta20 == delta21) || pfn0 == pfn1),
// or index0 == index1 && delta20 == delta21 when PFN1 is null: the right
// operand is a virtual function's constant, whose record holds no function
// pointer to compare (the left one's would be its second delta seen as a
// pointer).
tree pmf_equality(tree_code code, tree index0, tree index1, tree pfn0, tree pfn1, tree delta20, tree delta21) {
  tree e1 = build_binary_op(EQ_EXPR, index0, index1, 1);
  tree e3 = build_binary_op(EQ_EXPR, delta20, delta21, 1);
  tree whole;
  if (pfn1) {
    tree minus_one = build_int_2_wide(~0u, -1);
    TREE_TYPE(minus_one) = integer_type_node;
    tree e2 = build_binary_op(NE_EXPR, index1, minus_one, 1);
    tree e4 = build_binary_op(EQ_EXPR, pfn0, pfn1, 1);
    whole = build_binary_op(TRUTH_ANDIF_EXPR, e1,
                            build_binary_op(TRUTH_ORIF_EXPR, build_binary_op(TRUTH_ANDIF_EXPR, e2, e3, 1), e4, 1), 1);
  } else {
    whole = build_binary_op(TRUTH_ANDIF_EXPR, e1, e3, 1);
  }
  if (code == EQ_EXPR) return whole;
  return build_binary_op(EQ_EXPR, whole, integer_zero_node, 1);
}

// The comparison of pointers to member functions, or null when the
// operands are no such pair.
tree pmf_comparison(tree_code code, tree op0, tree op1) {
  tree type0 = TREE_TYPE(op0), type1 = TREE_TYPE(op1);
  if (TYPE_PTRMEMFUNC_P(type0) && zero_constant_p(op1))
    return build_binary_op(code, pmf_index(op0), integer_zero_node, 1);
  if (TYPE_PTRMEMFUNC_P(type1) && zero_constant_p(op0))
    return build_binary_op(code, pmf_index(op1), integer_zero_node, 1);
  if (TYPE_PTRMEMFUNC_P(type0) && TYPE_PTRMEMFUNC_P(type1) &&
      comptypes(TYPE_PTRMEMFUNC_FN_TYPE(type0), TYPE_PTRMEMFUNC_FN_TYPE(type1), 1)) {
    tree index1 = save_expr(pmf_index(op1));
    return pmf_equality(code, pmf_index(op0), index1, pmf_pfn(op0), pmf_pfn(op1), pmf_delta2(op0), pmf_delta2(op1));
  }
  if (TYPE_PTRMEMFUNC_P(type0) && TREE_CODE(type1) == POINTER_TYPE &&
      comptypes(TYPE_PTRMEMFUNC_FN_TYPE(type0), type1, 1)) {
    tree fn_type = TYPE_PTRMEMFUNC_FN_TYPE(type0);
    tree index1 = build_int_2_wide(~0u, -1);
    TREE_TYPE(index1) = integer_type_node;
    tree delta21 = integer_zero_node;
    tree value = op1;
    if (TREE_CODE(op1) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(op1, 0)) == FUNCTION_DECL &&
        DECL_VINDEX(TREE_OPERAND(op1, 0)) && TREE_CODE(DECL_VINDEX(TREE_OPERAND(op1, 0))) == INTEGER_CST) {
      // A virtual function's parts are those of the record a conversion
      // stores: the table pointer of the base whose table holds the slot,
      // or, for a slot in a virtual base's table, the function that calls
      // through it.
      tree record = build_ptrmemfunc(fn_type, op1, 0);
      if (record == error_mark_node) return error_mark_node;
      tree index = constructor_element(record, index_identifier);
      tree u = constructor_element(record, pfn_or_delta2_identifier);
      if (!index || !u || TREE_CODE(u) != CONSTRUCTOR) return error_mark_node;
      tree delta2 = constructor_element(u, delta2_identifier);
      tree fn = constructor_element(u, pfn_identifier);
      if (delta2) return pmf_equality(code, pmf_index(op0), index, nullptr, nullptr, pmf_delta2(op0), delta2);
      index1 = index;
      if (!fn) return error_mark_node;
      value = fn;
    }
    tree nop = build1(NOP_EXPR, fn_type, value);
    TREE_CONSTANT(nop) = TREE_CONSTANT(value);
    return pmf_equality(code, pmf_index(op0), index1, pmf_pfn(op0), nop, pmf_delta2(op0), delta21);
  }
  if (TYPE_PTRMEMFUNC_P(type1) && TREE_CODE(type0) == POINTER_TYPE &&
      comptypes(TYPE_PTRMEMFUNC_FN_TYPE(type1), type0, 1))
    return build_binary_op(code, op1, op0, 1);
  // Pointers to member functions of a base and of a derived class: the
  // base's is converted to the derived class's first, adjusted as an
  // assignment would, and the two records compared.
  if (TYPE_PTRMEMFUNC_P(type0) || TYPE_PTRMEMFUNC_P(type1)) {
    tree fn0 = TYPE_PTRMEMFUNC_P(type0) ? TYPE_PTRMEMFUNC_FN_TYPE(type0) : type0;
    tree fn1 = TYPE_PTRMEMFUNC_P(type1) ? TYPE_PTRMEMFUNC_FN_TYPE(type1) : type1;
    auto method_pointer = [](tree t) { return TREE_CODE(t) == POINTER_TYPE && TREE_CODE(TREE_TYPE(t)) == METHOD_TYPE; };
    if (!method_pointer(fn0) || !method_pointer(fn1) || !comp_target_types(fn0, fn1, 1)) return nullptr;
    tree class0 = TYPE_METHOD_BASETYPE(TREE_TYPE(fn0)), class1 = TYPE_METHOD_BASETYPE(TREE_TYPE(fn1));
    if (TYPE_MAIN_VARIANT(class0) == TYPE_MAIN_VARIANT(class1)) return nullptr;
    if (base_of_p(class1, class0))
      op1 = build_ptrmemfunc(fn0, op1, 0);
    else if (base_of_p(class0, class1))
      op0 = build_ptrmemfunc(fn1, op0, 0);
    else
      return nullptr;
    if (op0 == error_mark_node || op1 == error_mark_node) return error_mark_node;
    return pmf_comparison(code, op0, op1);
  }
  return nullptr;
}

}  // namespace

tree build_x_binary_op(tree_code code, tree arg1, tree arg2) {
  if (class_operand_p(arg1) || class_operand_p(arg2)) {
    if (build_opfncall(code, LK_SPECULATIVE, arg1, arg2, NULL_TREE))
      return build_opfncall(code, LK_NORMAL, arg1, arg2, NULL_TREE);
  }
  if (code == MEMBER_REF) return build_m_component_ref(build_indirect_ref(arg1, nullptr), arg2);
  tree result = build_binary_op(code, arg1, arg2, 1);
  if (result != error_mark_node && !note_operator_depth(result)) return error_mark_node;
  return result;
}

tree build_binary_op(tree_code code, tree arg1, tree arg2, int convert_p) {
  if (!convert_p) return build_binary_op_nodefault(code, arg1, arg2, code);
  tree op0 = decay_conversion(arg1), op1 = decay_conversion(arg2);
  if (op0 == error_mark_node || op1 == error_mark_node) return error_mark_node;
  tree type0 = TREE_TYPE(op0), type1 = TREE_TYPE(op1);
  if (type_unknown_p(op0)) {
    op0 = decay_conversion(instantiate_type(TREE_TYPE(op1), op0, 1));
  } else if (type_unknown_p(op1)) {
    op1 = decay_conversion(require_instantiated_type(TREE_TYPE(op0), op1, error_mark_node));
  }
  if (op0 == error_mark_node || op1 == error_mark_node) return error_mark_node;
  if (plain_class_type_p(type0) || plain_class_type_p(type1)) {
    if (!build_default_binary_type_conversion(code, &op0, &op1)) {
      cp_error("no match for `%O(%#T, %#T)'", static_cast<int>(code), TREE_TYPE(arg1), TREE_TYPE(arg2));
      return error_mark_node;
    }
  }
  return build_binary_op_nodefault(code, op0, op1, code);
}

namespace {

// Two pointers ordered or taken the least or greatest of: their common type,
// or with a warning a plain pointer.
void pointers_in_common(binop_job &b) {
  if (comp_target_types(b.type0, b.type1, 1)) {
    b.result_type = common_type(b.type0, b.type1);
  } else {
    cp_pedwarn("comparison of distinct pointer types `%T' and `%T' lacks a cast", b.type0, b.type1);
    b.result_type = ptr_type_node;
  }
}

// Minimum and maximum: of arithmetic operands or of pointers.
void min_max_operands(binop_job &b) {
  if (arithmetic_code_p(b.code0) && arithmetic_code_p(b.code1)) {
    b.shorten = 1;
  } else if (b.code0 == POINTER_TYPE && b.code1 == POINTER_TYPE) {
    pointers_in_common(b);
  }
}

// Shifts: the count checked and made an int; a right shift by a positive
// constant may be done narrow.
void shift_operands(binop_job &b) {
  if (b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE) {
    checked_shift_operands(b);
    int_shift_count(b);
    b.converted = 1;
  }
}

// Rotations: a constant count checked, the count made an int.
void rotate_operands(binop_job &b) {
  if (b.code0 == INTEGER_TYPE && b.code1 == INTEGER_TYPE) {
    const char *side = b.code == LROTATE_EXPR ? "left" : "right";
    if (TREE_CODE(b.op1) == INTEGER_CST) {
      if (tree_int_cst_sgn(b.op1) < 0)
        warning("%s rotate count is negative", side);
      else if (TREE_INT_CST_HIGH(b.op1) != 0 || TREE_INT_CST_LOW(b.op1) >= TYPE_PRECISION(b.type0))
        warning("%s rotate count >= width of type", side);
    }
    b.result_type = b.type0;
    int_shift_count(b);
  }
}

// <, <=, > and >=: arithmetic operands, pointers, a pointer against a
// null pointer constant or (with a warning) an integer.
void ordering_operands(binop_job &b) {
  b.build_type = boolean_type_node;
  if (arithmetic_code_p(b.code0) && arithmetic_code_p(b.code1)) {
    b.short_compare = 1;
  } else if (b.code0 == POINTER_TYPE && b.code1 == POINTER_TYPE) {
    pointers_in_common(b);
  } else if (null_pointer_comparison(b)) {
    // Against the null pointer constant: no warning.
  } else if (pointer_integer_comparison(b)) {
    if (pedantic)
      pedwarn("ANSI C++ forbids comparison between pointer and integer");
    else if (!flag_traditional)
      warning("comparison between pointer and integer");
  }
}

// == and !=: arithmetic operands, pointers, a pointer against a null
// pointer constant or an integer (an error), and pointers to member
// functions, whose comparison is the result at once.
tree equality_operands(binop_job &b) {
  b.build_type = boolean_type_node;
  if (arithmetic_code_p(b.code0) && arithmetic_code_p(b.code1)) {
    b.short_compare = 1;
  } else if (b.code0 == POINTER_TYPE && b.code1 == POINTER_TYPE) {
    tree tt0 = TREE_TYPE(b.type0), tt1 = TREE_TYPE(b.type1);
    if (comp_target_types(b.type0, b.type1, 1)) {
      b.result_type = common_type(b.type0, b.type1);
    } else if (TYPE_MAIN_VARIANT(tt0) == void_type_node) {
      if (pedantic && TREE_CODE(tt1) == FUNCTION_TYPE && tree_int_cst_lt(TYPE_SIZE(b.type0), TYPE_SIZE(b.type1)))
        pedwarn("ANSI C++ forbids comparison of `void *' with function pointer");
      else if (TREE_CODE(tt1) == OFFSET_TYPE)
        pedwarn("ANSI C++ forbids conversion of a pointer to member to `void *'");
    } else if (TYPE_MAIN_VARIANT(tt1) == void_type_node) {
      if (pedantic && TREE_CODE(tt0) == FUNCTION_TYPE && tree_int_cst_lt(TYPE_SIZE(b.type1), TYPE_SIZE(b.type0)))
        pedwarn("ANSI C++ forbids comparison of `void *' with function pointer");
    } else {
      cp_pedwarn("comparison of distinct pointer types `%T' and `%T' lacks a cast", b.type0, b.type1);
    }
    if (!b.result_type) b.result_type = ptr_type_node;
  } else if (null_pointer_comparison(b)) {
    // Against the null pointer constant: no warning.
  } else if (pointer_integer_comparison(b)) {
    error("ANSI C++ forbids comparison between pointer and integer");
  } else if (tree pmf = pmf_comparison(b.code, b.op0, b.op1)) {
    return pmf;
  }
  return nullptr;
}

// The operators whose rules are C++'s own; a comparison of pointers to
// member functions is the result at once.
tree own_operands(binop_job &b) {
  switch (b.code) {
    case MIN_EXPR:
    case MAX_EXPR:
      min_max_operands(b);
      return nullptr;
    case ALSHIFT_EXPR:
    case ARSHIFT_EXPR:
      shift_operands(b);
      return nullptr;
    case LROTATE_EXPR:
    case RROTATE_EXPR:
      rotate_operands(b);
      return nullptr;
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case TRUTH_AND_EXPR:
    case TRUTH_OR_EXPR:
      b.result_type = boolean_type_node;
      return nullptr;
    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
      ordering_operands(b);
      return nullptr;
    case EQ_EXPR:
    case NE_EXPR:
      return equality_operands(b);
    default:
      return nullptr;
  }
}

// What C++ decides itself: complex types are not arithmetic, a division
// may be narrowed when its dividend was widened from unsigned, a zero
// divisor is warned about, a decided comparison is a bool, and the
// "invalid operands" message names the types and the operator.
constexpr binop_language cxx_binop_rules = {
    .arithmetic_code_p = arithmetic_code_p,
    .compatible_targets_p = [](tree type0, tree type1) { return comp_target_types(type0, type1, 1) != 0; },
    .division_shortens_p = division_shortens_p,
    .zero_divisor_warning = zero_divisor_warning,
    .own_operands = own_operands,
    .decided_comparison = [](tree value) { return convert(boolean_type_node, value); },
    .invalid_operands =
        [](const binop_job &b) {
          cp_error("invalid operands `%T' and `%T' to binary `%O'", TREE_TYPE(b.orig_op0), TREE_TYPE(b.orig_op1),
                   static_cast<int>(b.error_code));
        },
};

}  // namespace

tree build_binary_op_nodefault(tree_code code, tree orig_op0, tree orig_op1, tree_code error_code) {
  binop_job b{code, error_code, orig_op0, orig_op1};
  // The logical operators take their operands decayed, the others through
  // the usual conversions.
  if (logical_code_p(code)) {
    b.op0 = decay_conversion(orig_op0);
    b.op1 = decay_conversion(orig_op1);
  } else {
    b.op0 = default_conversion(orig_op0);
    b.op1 = default_conversion(orig_op1);
  }
  return build_binary_op_common(b, cxx_binop_rules);
}

tree pointer_int_sum(tree_code resultcode, tree ptrop, tree intop) {
  tree result_type = TREE_TYPE(ptrop);
  tree target = TREE_TYPE(result_type);
  tree size_exp = pointer_target_kind_size(target, "arithmetic", true);
  if (!size_exp) size_exp = c_sizeof_nowarn(target);

  intop = fold(intop);
  if (TREE_CODE(intop) == INTEGER_CST && integer_zerop(intop)) return ptrop;

  if ((TREE_CODE(intop) == PLUS_EXPR || TREE_CODE(intop) == MINUS_EXPR) && !TREE_CONSTANT(intop) &&
      TREE_CONSTANT(TREE_OPERAND(intop, 1)) && TREE_CONSTANT(size_exp)) {
    tree_code subcode = resultcode;
    if (TREE_CODE(intop) == MINUS_EXPR) subcode = subcode == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR;
    ptrop = build_binary_op(subcode, ptrop, TREE_OPERAND(intop, 1), 1);
    intop = TREE_OPERAND(intop, 0);
  }
  return scaled_pointer_sum(resultcode, result_type, ptrop, intop, size_exp);
}

tree pointer_diff(tree op0, tree op1) {
  tree target = TREE_TYPE(TREE_TYPE(op0));
  tree size = nullptr;
  if (pedantic)
    size = pointer_target_kind_size(target, "subtraction", false);
  else if (TREE_CODE(target) == VOID_TYPE || TREE_CODE(target) == FUNCTION_TYPE || TREE_CODE(target) == METHOD_TYPE ||
           TREE_CODE(target) == OFFSET_TYPE)
    size = integer_one_node;
  return scaled_pointer_diff(op0, op1, size, c_sizeof_nowarn);
}

}  // namespace compiler
