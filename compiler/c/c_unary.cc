// Unary operators (with increments, decrements and the address operator),
// the conditional operator, the comma operator and casts.
#include <vector>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_init.h"
#include "compiler/c/c_typeck.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {

// Builds the pre- or post-increment or decrement CODE of the lvalue ARG: by
// one, or by the target's size for a pointer (an error for an incomplete
// target, a pedantic warning for void and functions), of the real part of
// a complex value, or through a cast to a type of the same mode.  Reports a
// wrong type or a non-lvalue and warns about a read-only one.  Returns the
// expression in ARG's type, or error_mark_node.
tree build_increment(tree_code code, tree arg) {
  const char *opname =
      code == PREINCREMENT_EXPR || code == POSTINCREMENT_EXPR ? "increment" : "decrement";
  if (tree val = unary_complex_lvalue(code, arg)) return val;
  tree_code typecode = TREE_CODE(TREE_TYPE(arg));
  if (typecode == ENUMERAL_TYPE) typecode = INTEGER_TYPE;
  if (typecode == COMPLEX_TYPE) {
    arg = stabilize_reference(arg);
    tree real = build_unary_op(REALPART_EXPR, arg, 1);
    tree imag = build_unary_op(IMAGPART_EXPR, arg, 1);
    // A real part that is not an lvalue was reported: no value is built.
    tree stepped = build_unary_op(code, real, 1);
    if (stepped == error_mark_node) return error_mark_node;
    return build(COMPLEX_EXPR, TREE_TYPE(arg), stepped, imag);
  }
  if (typecode != POINTER_TYPE && typecode != INTEGER_TYPE && typecode != REAL_TYPE) {
    error(code == PREINCREMENT_EXPR || code == POSTINCREMENT_EXPR
              ? "wrong type argument to increment"
              : "wrong type argument to decrement");
    return error_mark_node;
  }
  tree result_type = TREE_TYPE(arg);
  arg = get_unwidened(arg, nullptr);
  tree argtype = TREE_TYPE(arg);
  tree inc;
  if (typecode == POINTER_TYPE) {
    tree target = TREE_TYPE(result_type);
    if (!TYPE_SIZE(target))
      error("%s of pointer to unknown structure", opname);
    else if ((pedantic || warn_pointer_arith) &&
             (TREE_CODE(target) == FUNCTION_TYPE || TREE_CODE(target) == VOID_TYPE))
      pedwarn("wrong type argument to %s", opname);
    inc = c_size_in_bytes(target);
  } else {
    inc = integer_one_node;
  }
  inc = convert(argtype, inc);

  while (conversion_code_p(TREE_CODE(arg))) {
    pedantic_lvalue_warning(CONVERT_EXPR);
    tree inner = TREE_OPERAND(arg, 0);
    if (TREE_CODE(TREE_TYPE(arg)) == TREE_CODE(TREE_TYPE(inner)) &&
        TYPE_MODE(TREE_TYPE(arg)) == TYPE_MODE(TREE_TYPE(inner))) {
      arg = inner;
      continue;
    }
    return increment_through_cast(code, arg, argtype, inc);
  }
  if (!lvalue_or_else(arg, opname)) return error_mark_node;
  if (TREE_READONLY(arg)) readonly_warning(arg, opname);
  tree val = build(code, TREE_TYPE(arg), arg, inc);
  TREE_SIDE_EFFECTS(val) = 1;
  tree converted = convert(result_type, val);
  if (converted != val) TREE_NO_UNUSED_WARNING(converted) = 1;
  return converted;
}

// Builds &ARG: the pointer itself for *P, the sum for an array element, the
// address of a field by its byte offset, else an ADDR_EXPR of a pointer to
// ARG's (qualified) type.  Marks ARG addressable, reports a bit-field or a
// non-lvalue, and marks the address constant for a static object.  Returns
// the address, or error_mark_node.
tree build_address(tree arg) {
  if (TREE_CODE(arg) == INDIRECT_REF) {
    tree ptr = TREE_OPERAND(arg, 0);
    return lvalue_p(ptr) ? non_lvalue(ptr) : ptr;
  }
  if (TREE_CODE(arg) == ARRAY_REF) {
    if (!mark_addressable(TREE_OPERAND(arg, 0))) return error_mark_node;
    return build_binary_op(PLUS_EXPR, TREE_OPERAND(arg, 0), TREE_OPERAND(arg, 1), 1);
  }
  if (tree val = unary_complex_lvalue(ADDR_EXPR, arg)) return val;
  if (!(TREE_CODE(arg) == CONSTRUCTOR && TREE_CONSTANT(arg)) &&
      TREE_CODE(TREE_TYPE(arg)) != FUNCTION_TYPE && !lvalue_or_else(arg, "unary `&'"))
    return error_mark_node;
  tree argtype = TREE_TYPE(arg);
  char cls = TREE_CODE_CLASS(TREE_CODE(arg));
  if ((cls == 'd' || cls == 'r') && (TREE_READONLY(arg) || TREE_THIS_VOLATILE(arg)))
    argtype = c_build_type_variant(argtype, TREE_READONLY(arg), TREE_THIS_VOLATILE(arg));
  argtype = build_pointer_type(argtype);
  if (!mark_addressable(arg)) return error_mark_node;
  tree addr;
  if (TREE_CODE(arg) == COMPONENT_REF) {
    tree field = TREE_OPERAND(arg, 1);
    addr = build_unary_op(ADDR_EXPR, TREE_OPERAND(arg, 0), 0);
    if (declared_bit_field_p(field)) {
      error("attempt to take address of bit-field structure member `%s'",
            IDENTIFIER_POINTER(DECL_NAME(field)));
      return error_mark_node;
    }
    addr = convert(argtype, addr);
    if (!integer_zerop(DECL_FIELD_BITPOS(field))) {
      tree offset = size_binop(TRUNC_DIV_EXPR, DECL_FIELD_BITPOS(field), size_int(8));
      int constant = TREE_CONSTANT(addr);
      addr = fold(build(PLUS_EXPR, argtype, addr, convert(argtype, offset)));
      TREE_CONSTANT(addr) = constant;
    }
  } else {
    addr = build1(ADDR_EXPR, argtype, arg);
  }
  if (staticp(arg) && !(TREE_CODE(arg) == FUNCTION_DECL && DECL_CONTEXT(arg)))
    TREE_CONSTANT(addr) = 1;
  return addr;
}

}  // namespace

tree build_unary_op(tree_code code, tree xarg, int noconvert) {
  tree arg = xarg;
  tree_code typecode = TREE_CODE(TREE_TYPE(arg));
  if (typecode == ERROR_MARK) return error_mark_node;
  if (typecode == ENUMERAL_TYPE) typecode = INTEGER_TYPE;
  const char *errstring = nullptr;
  bool arith = typecode == INTEGER_TYPE || typecode == REAL_TYPE || typecode == COMPLEX_TYPE;
  switch (code) {
    case CONVERT_EXPR:
      if (!arith) errstring = "wrong type argument to unary plus";
      break;
    case NEGATE_EXPR:
      if (!arith) errstring = "wrong type argument to unary minus";
      break;
    case BIT_NOT_EXPR:
      if (typecode == COMPLEX_TYPE)
        code = CONJ_EXPR;
      else if (typecode != INTEGER_TYPE)
        errstring = "wrong type argument to bit-complement";
      break;
    case ABS_EXPR:
      if (!arith) errstring = "wrong type argument to abs";
      break;
    case CONJ_EXPR:
      if (!arith) errstring = "wrong type argument to conjugation";
      break;
    case TRUTH_NOT_EXPR:
      if (arith || typecode == POINTER_TYPE || typecode == ARRAY_TYPE ||
          typecode == FUNCTION_TYPE)
        return invert_truthvalue(truthvalue_conversion(arg));
      errstring = "wrong type argument to unary exclamation mark";
      break;
    case REALPART_EXPR:
      if (TREE_CODE(arg) == COMPLEX_CST) return TREE_REALPART(arg);
      if (typecode == COMPLEX_TYPE)
        return fold(build1(REALPART_EXPR, TREE_TYPE(TREE_TYPE(arg)), arg));
      return arg;
    case IMAGPART_EXPR:
      if (TREE_CODE(arg) == COMPLEX_CST) return TREE_IMAGPART(arg);
      if (typecode == COMPLEX_TYPE)
        return fold(build1(IMAGPART_EXPR, TREE_TYPE(TREE_TYPE(arg)), arg));
      return convert(TREE_TYPE(arg), integer_zero_node);
    case PREINCREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTDECREMENT_EXPR:
      return build_increment(code, arg);
    case ADDR_EXPR:
      return build_address(arg);
    default:
      break;
  }
  if (errstring) {
    error("%s", errstring);
    return error_mark_node;
  }
  if (code != NOP_EXPR && code != TRUTH_NOT_EXPR && !noconvert &&
      (code == CONVERT_EXPR || code == NEGATE_EXPR || code == BIT_NOT_EXPR ||
       code == ABS_EXPR || code == CONJ_EXPR))
    arg = default_conversion(arg);
  return fold(build1(code, TREE_TYPE(arg), arg));
}

// Builds IFEXP ? OP1 : OP2 (OP1 null: the condition itself, saved): converts
// the condition to a truth value and the arms to their result type (common
// arithmetic type, void, the composite or qualified pointer type, or a
// pointer when the other arm is a null constant), warning about mismatched
// pointers and pointer/integer mixes.  A constant condition gives the
// chosen arm.  Returns the folded COND_EXPR, or error_mark_node on a type
// mismatch (void under -fcond-mismatch).
tree build_conditional_expr(tree ifexp, tree op1, tree op2) {
  if (!op1) {
    if (pedantic) pedwarn("ANSI C forbids omitting the middle term of a ?: expression");
    ifexp = op1 = save_expr(ifexp);
  }
  tree orig_op1 = op1, orig_op2 = op2;
  ifexp = truthvalue_conversion(default_conversion(ifexp));
  if (TREE_CODE(TREE_TYPE(op1)) != VOID_TYPE) op1 = default_conversion(op1);
  if (TREE_CODE(TREE_TYPE(op2)) != VOID_TYPE) op2 = default_conversion(op2);
  if (TREE_CODE(ifexp) == ERROR_MARK || TREE_CODE(TREE_TYPE(op1)) == ERROR_MARK ||
      TREE_CODE(TREE_TYPE(op2)) == ERROR_MARK)
    return error_mark_node;
  tree type1 = TREE_TYPE(op1), type2 = TREE_TYPE(op2);
  tree_code code1 = TREE_CODE(type1), code2 = TREE_CODE(type2);
  tree result_type = nullptr;
  auto void_pointer_p = [](tree t) { return TYPE_MAIN_VARIANT(TREE_TYPE(t)) == void_type_node; };
  if (TYPE_MAIN_VARIANT(type1) == TYPE_MAIN_VARIANT(type2)) {
    result_type = type1 == type2 ? type1 : TYPE_MAIN_VARIANT(type1);
  } else if ((code1 == INTEGER_TYPE || code1 == REAL_TYPE) &&
             (code2 == INTEGER_TYPE || code2 == REAL_TYPE)) {
    result_type = common_type(type1, type2);
  } else if (code1 == VOID_TYPE || code2 == VOID_TYPE) {
    if (pedantic && (code1 != VOID_TYPE || code2 != VOID_TYPE))
      pedwarn("ANSI C forbids conditional expr with only one void side");
    result_type = void_type_node;
  } else if (code1 == POINTER_TYPE && code2 == POINTER_TYPE) {
    if (comp_target_types(type1, type2)) {
      result_type = common_type(type1, type2);
    } else if (integer_zerop(op1) && void_pointer_p(type1) &&
               TREE_CODE(orig_op1) != NOP_EXPR) {
      result_type = qualify_type(type2, type1);
    } else if (integer_zerop(op2) && void_pointer_p(type2) &&
               TREE_CODE(orig_op2) != NOP_EXPR) {
      result_type = qualify_type(type1, type2);
    } else if (void_pointer_p(type1)) {
      if (pedantic && TREE_CODE(TREE_TYPE(type2)) == FUNCTION_TYPE)
        pedwarn("ANSI C forbids conditional expr between `void *' and function pointer");
      result_type = qualify_type(type1, type2);
    } else if (void_pointer_p(type2)) {
      if (pedantic && TREE_CODE(TREE_TYPE(type1)) == FUNCTION_TYPE)
        pedwarn("ANSI C forbids conditional expr between `void *' and function pointer");
      result_type = qualify_type(type2, type1);
    } else {
      pedwarn("pointer type mismatch in conditional expression");
      result_type = build_pointer_type(void_type_node);
    }
  } else if (code1 == POINTER_TYPE && code2 == INTEGER_TYPE) {
    if (!integer_zerop(op2))
      pedwarn("pointer/integer type mismatch in conditional expression");
    else
      op2 = null_pointer_node;
    result_type = type1;
  } else if (code2 == POINTER_TYPE && code1 == INTEGER_TYPE) {
    if (!integer_zerop(op1))
      pedwarn("pointer/integer type mismatch in conditional expression");
    else
      op1 = null_pointer_node;
    result_type = type2;
  }
  if (!result_type) {
    if (flag_cond_mismatch) {
      result_type = void_type_node;
    } else {
      error("type mismatch in conditional expression");
      return error_mark_node;
    }
  }
  result_type =
      build_type_variant(result_type, TREE_READONLY(op1) || TREE_READONLY(op2),
                         TREE_THIS_VOLATILE(op1) || TREE_THIS_VOLATILE(op2));
  if (result_type != TREE_TYPE(op1)) op1 = convert_and_check(result_type, op1);
  if (result_type != TREE_TYPE(op2)) op2 = convert_and_check(result_type, op2);
  if (TREE_CODE(ifexp) == INTEGER_CST) return pedantic_non_lvalue(integer_zerop(ifexp) ? op2 : op1);
  return fold(build(COND_EXPR, result_type, ifexp, op1, op2));
}

tree build_compound_expr(tree list) { return internal_build_compound_expr(list, 1); }

tree internal_build_compound_expr(tree list, int first_p) {
  // The expression is built from its last operand back to its first, with
  // a loop rather than a call per operand: a comma expression of many
  // thousands of operands must not exhaust the stack.
  std::vector<tree> cells;
  for (tree link = list; link; link = TREE_CHAIN(link)) cells.push_back(link);
  size_t n = cells.size();
  if (n >= 2 && TREE_CODE(TREE_TYPE(TREE_VALUE(cells[n - 1]))) == ARRAY_TYPE)
    TREE_VALUE(cells[n - 1]) = default_conversion(TREE_VALUE(cells[n - 1]));
  tree rest = TREE_VALUE(cells[n - 1]);
  if (!(first_p && n == 1) && integer_zerop(rest)) rest = non_lvalue(rest);
  for (size_t i = n - 1; i-- > 0;) {
    tree first = TREE_VALUE(cells[i]);
    if (!TREE_SIDE_EFFECTS(first)) {
      if ((extra_warnings || warn_unused) &&
          !(TREE_CODE(first) == CONVERT_EXPR && TREE_TYPE(first) == void_type_node))
        warning("left-hand operand of comma expression has no effect");
      if (!pedantic) continue;
    } else if (warn_unused) {
      warn_if_unused_value(first);
    }
    rest = build(COMPOUND_EXPR, TREE_TYPE(rest), first, rest);
    if (!note_operator_depth(rest)) return error_mark_node;
  }
  return rest;
}

// Builds the cast (TYPE) EXPR: refuses array and function types, makes a
// union from a value of one of its members' types (pedantic warning),
// converts to void or to any other scalar type, warning with -Wcast-qual
// about dropped qualifiers and about integer/pointer casts of a different
// size; an integer constant keeps its overflow marks.  Under -pedantic the
// result is not an lvalue.  Returns the converted tree, or error_mark_node.
tree build_c_cast(tree type, tree expr) {
  tree value = expr;
  if (type == error_mark_node || expr == error_mark_node) return error_mark_node;
  type = TYPE_MAIN_VARIANT(type);
  if (TREE_CODE(type) == ARRAY_TYPE) {
    error("cast specifies array type");
    return error_mark_node;
  }
  if (TREE_CODE(type) == FUNCTION_TYPE) {
    error("cast specifies function type");
    return error_mark_node;
  }
  if (type == TREE_TYPE(value)) {
    if (pedantic && (TREE_CODE(type) == RECORD_TYPE || TREE_CODE(type) == UNION_TYPE))
      pedwarn("ANSI C forbids casting nonscalar to the same type");
  } else if (TREE_CODE(type) == UNION_TYPE) {
    if (TREE_CODE(TREE_TYPE(value)) == ARRAY_TYPE ||
        TREE_CODE(TREE_TYPE(value)) == FUNCTION_TYPE)
      value = default_conversion(value);
    tree field = TYPE_FIELDS(type);
    for (; field; field = TREE_CHAIN(field))
      if (comptypes(TYPE_MAIN_VARIANT(TREE_TYPE(field)), TYPE_MAIN_VARIANT(TREE_TYPE(value))))
        break;
    if (!field) {
      error("cast to union type from type not present in union");
      return error_mark_node;
    }
    if (pedantic) pedwarn("ANSI C forbids casts to union type");
    tree init = build(CONSTRUCTOR, type, nullptr, build_tree_list(field, value));
    TREE_CONSTANT(init) = TREE_CONSTANT(value);
    tree t = digest_init(type, init, 0, 0);
    if (t) TREE_CONSTANT(t) = TREE_CONSTANT(value);
    return t;
  } else if (type == void_type_node) {
    return build1(CONVERT_EXPR, type, value);
  } else {
    if (TREE_CODE(TREE_TYPE(value)) == ARRAY_TYPE ||
        TREE_CODE(TREE_TYPE(value)) == FUNCTION_TYPE)
      value = default_conversion(value);
    tree otype = TREE_TYPE(value);
    if (warn_cast_qual && TREE_CODE(type) == POINTER_TYPE && TREE_CODE(otype) == POINTER_TYPE) {
      if (TYPE_VOLATILE_P(TREE_TYPE(otype)) && !TYPE_VOLATILE_P(TREE_TYPE(type)))
        pedwarn("cast discards `volatile' from pointer target type");
      if (TYPE_READONLY_P(TREE_TYPE(otype)) && !TYPE_READONLY_P(TREE_TYPE(type)))
        pedwarn("cast discards `const' from pointer target type");
    }
    if (TREE_CODE(type) == INTEGER_TYPE && TREE_CODE(otype) == POINTER_TYPE &&
        TYPE_PRECISION(type) != TYPE_PRECISION(otype) && !TREE_CONSTANT(value))
      warning("cast from pointer to integer of different size");
    if (warn_bad_function_cast && TREE_CODE(value) == CALL_EXPR &&
        TREE_CODE(type) != TREE_CODE(otype))
      warning("cast does not match function type");
    if (TREE_CODE(type) == POINTER_TYPE && TREE_CODE(otype) == INTEGER_TYPE &&
        TYPE_PRECISION(type) != TYPE_PRECISION(otype) && !TREE_CONSTANT(value))
      warning("cast to pointer from integer of different size");
    tree ovalue = value;
    value = convert(type, value);
    if (TREE_CODE(value) == INTEGER_CST) {
      TREE_OVERFLOW(value) = TREE_OVERFLOW(ovalue);
      TREE_CONSTANT_OVERFLOW(value) = TREE_CONSTANT_OVERFLOW(ovalue);
    }
  }
  if (pedantic && TREE_CODE(value) == INTEGER_CST && TREE_CODE(expr) == INTEGER_CST &&
      TREE_CODE(TREE_TYPE(expr)) != INTEGER_TYPE)
    value = non_lvalue(value);
  if (pedantic && value == expr) value = non_lvalue(value);
  return value;
}

}  // namespace compiler
