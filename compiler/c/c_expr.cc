// Postfix expressions: member selection, indirection, subscripts, and
// function calls with the conversion of their arguments.
#include <string>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"

namespace compiler {

namespace {

// A component_ref of field on datum, qualified from both.
tree member_ref(tree datum, tree field) {
  tree ref = build(COMPONENT_REF, TREE_TYPE(field), datum, field);
  if (TREE_READONLY(datum) || TREE_READONLY(field)) TREE_READONLY(ref) = 1;
  if (TREE_THIS_VOLATILE(datum) || TREE_THIS_VOLATILE(field)) TREE_THIS_VOLATILE(ref) = 1;
  return ref;
}

bool integral_code_p(tree_code c) {
  return c == INTEGER_TYPE || c == ENUMERAL_TYPE || c == BOOLEAN_TYPE || c == CHAR_TYPE;
}

// -Wconversion: how the prototype's conversion of an argument differs from
// the conversion it would get without one.
void warn_prototype_conversion(tree type, tree val, tree name, int argnum) {
  tree valtype = TREE_TYPE(val);
  tree_code pc = TREE_CODE(type), vc = TREE_CODE(valtype);
  auto warn = [&](const char *msg) {
    warn_for_assignment(msg, nullptr, name, argnum);
  };
  if (integral_code_p(pc) && vc == REAL_TYPE) {
    warn("%s as integer rather than floating due to prototype");
  } else if (pc == COMPLEX_TYPE && vc == REAL_TYPE) {
    warn("%s as complex rather than floating due to prototype");
  } else if (pc == REAL_TYPE && integral_code_p(vc)) {
    warn("%s as floating rather than integer due to prototype");
  } else if (pc == REAL_TYPE && vc == COMPLEX_TYPE) {
    warn("%s as floating rather than complex due to prototype");
  } else if (pc == REAL_TYPE && vc == REAL_TYPE) {
    if (TYPE_PRECISION(type) == TYPE_PRECISION(float_type_node))
      warn("%s as `float' rather than `double' due to prototype");
  } else if (integral_code_p(pc) && integral_code_p(vc)) {
    tree would_have_been = default_conversion(val);
    tree type1 = TREE_TYPE(would_have_been);
    if (pc == ENUMERAL_TYPE && type == valtype) return;
    if (TYPE_PRECISION(type) != TYPE_PRECISION(type1)) {
      warn("%s with different width due to prototype");
      return;
    }
    if (TREE_UNSIGNED(type) == TREE_UNSIGNED(type1) || pc == ENUMERAL_TYPE) return;
    if (TREE_CODE(val) == INTEGER_CST && int_fits_type_p(val, type)) return;
    if (TREE_CODE(val) == NOP_EXPR && TREE_CODE(TREE_OPERAND(val, 0)) == INTEGER_CST &&
        int_fits_type_p(TREE_OPERAND(val, 0), type))
      return;
    if (TYPE_PRECISION(valtype) < TYPE_PRECISION(type) && TREE_UNSIGNED(valtype)) return;
    warn(TREE_UNSIGNED(type) ? "%s as unsigned due to prototype" : "%s as signed due to prototype");
  }
}

}  // namespace

// The field named COMPONENT of the structure or union TYPE, searched by
// binary search in the sorted field vector when the type has one, else along
// TYPE_FIELDS, and inside unnamed structure and union members.  Sets
// *INDIRECT to the unnamed member it was found in (null when found
// directly).  Returns the field, or null when there is none.
tree lookup_field(tree type, tree component, tree *indirect) {
  tree field = nullptr;
  if (auto *sorted = static_cast<lang_type *>(TYPE_LANG_SPECIFIC(type))) {
    int bot = 0, top = sorted->len;
    tree *elts = sorted->elts;
    while (top - bot > 1) {
      int half = (top - bot + 1) >> 1;
      field = elts[bot + half];
      if (!DECL_NAME(field)) {
        // The unnamed members sort first; step over them, looking inside
        // those that are structures or unions.
        while (bot < sorted->len && !DECL_NAME(elts[bot])) {
          field = elts[bot++];
          if (record_or_union_p(TREE_TYPE(field))) {
            tree junk;
            if (tree inner = lookup_field(TREE_TYPE(field), component, &junk)) {
              *indirect = field;
              return inner;
            }
          }
        }
        if (bot > top) {
          *indirect = nullptr;
          return nullptr;
        }
        continue;
      }
      if (DECL_NAME(field) == component) break;
      if (DECL_NAME(field) < component)
        bot += half;
      else
        top = bot + half;
    }
    // The scan over the unnamed entries may have left bot at the end of
    // the vector.
    if (bot < sorted->len && DECL_NAME(elts[bot]) == component)
      field = elts[bot];
    else if (!field || DECL_NAME(field) != component)
      field = nullptr;
  } else {
    for (field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field)) {
      if (!DECL_NAME(field) && record_or_union_p(TREE_TYPE(field))) {
        tree junk;
        if (tree inner = lookup_field(TREE_TYPE(field), component, &junk)) {
          *indirect = field;
          return inner;
        }
      }
      if (DECL_NAME(field) == component) break;
    }
  }
  *indirect = nullptr;
  return field;
}

tree build_component_ref(tree datum, tree component) {
  tree type = TREE_TYPE(datum);
  tree_code code = TREE_CODE(type);
  if (TREE_CODE(datum) == COMPOUND_EXPR) {
    tree value = build_component_ref(TREE_OPERAND(datum, 1), component);
    return build(COMPOUND_EXPR, TREE_TYPE(value), TREE_OPERAND(datum, 0), value);
  }
  if (TREE_CODE(datum) == COND_EXPR)
    return build_conditional_expr(TREE_OPERAND(datum, 0),
                                  build_component_ref(TREE_OPERAND(datum, 1), component),
                                  build_component_ref(TREE_OPERAND(datum, 2), component));
  if (code == RECORD_TYPE || code == UNION_TYPE) {
    if (!TYPE_SIZE(type)) {
      incomplete_type_error(nullptr, type);
      return error_mark_node;
    }
    tree indirect;
    tree field = lookup_field(type, component, &indirect);
    if (!field) {
      error(code == RECORD_TYPE ? "structure has no member named `%s'"
                                : "union has no member named `%s'",
            IDENTIFIER_POINTER(component));
      return error_mark_node;
    }
    if (TREE_TYPE(field) == error_mark_node) return error_mark_node;
    if (indirect) datum = member_ref(datum, indirect);
    return member_ref(datum, field);
  }
  if (code != ERROR_MARK)
    error("request for member `%s' in something not a structure or union",
          IDENTIFIER_POINTER(component));
  return error_mark_node;
}

tree build_indirect_ref(tree ptr, const char *errorstring) {
  tree pointer = default_conversion(ptr);
  tree type = TREE_TYPE(pointer);
  if (TREE_CODE(type) == POINTER_TYPE) {
    if (TREE_CODE(pointer) == ADDR_EXPR && !flag_volatile &&
        TREE_TYPE(TREE_OPERAND(pointer, 0)) == TREE_TYPE(type))
      return TREE_OPERAND(pointer, 0);
    tree t = TREE_TYPE(type);
    tree ref = build1(INDIRECT_REF, TYPE_MAIN_VARIANT(t), pointer);
    if (!TYPE_SIZE(t) && TREE_CODE(t) != ARRAY_TYPE) {
      error("dereferencing pointer to incomplete type");
      return error_mark_node;
    }
    if (TREE_CODE(t) == VOID_TYPE) warning("dereferencing `void *' pointer");
    TREE_READONLY(ref) = TYPE_READONLY_P(t);
    TREE_SIDE_EFFECTS(ref) = TYPE_VOLATILE_P(t) || TREE_SIDE_EFFECTS(pointer) || flag_volatile;
    TREE_THIS_VOLATILE(ref) = TYPE_VOLATILE_P(t);
    return ref;
  }
  if (pointer != error_mark_node) error("invalid type argument of `%s'", errorstring);
  return error_mark_node;
}

// Builds ARRAY[INDEX]: for an array object an ARRAY_REF (the array marked
// addressable when the index or the element size is not constant or the
// index is outside the bounds; pedantic warnings for register and
// non-lvalue arrays, a warning for a char subscript), otherwise *(ARRAY +
// INDEX) with either operand as the pointer.  Returns the reference, or
// error_mark_node after a missing or non-integer subscript.
tree build_array_ref(tree array, tree index) {
  if (!index) {
    error("subscript missing in array reference");
    return error_mark_node;
  }
  if (TREE_TYPE(array) == error_mark_node || TREE_TYPE(index) == error_mark_node)
    return error_mark_node;
  if (TREE_CODE(TREE_TYPE(array)) == ARRAY_TYPE && TREE_CODE(array) != INDIRECT_REF) {
    if (warn_char_subscripts && TYPE_MAIN_VARIANT(TREE_TYPE(index)) == char_type_node)
      warning("array subscript has type `char'");
    index = default_conversion(index);
    if (TREE_CODE(TREE_TYPE(index)) != INTEGER_TYPE) {
      error("array subscript is not an integer");
      return error_mark_node;
    }
    tree elt = TREE_TYPE(TREE_TYPE(array));
    if (TREE_CODE(index) != INTEGER_CST ||
        (TYPE_SIZE(elt) && TREE_CODE(TYPE_SIZE(elt)) != INTEGER_CST)) {
      if (!mark_addressable(array)) return error_mark_node;
    }
    if (TREE_CODE(index) == INTEGER_CST && TYPE_DOMAIN(TREE_TYPE(array)) &&
        !int_fits_type_p(index, TYPE_DOMAIN(TREE_TYPE(array))))
      if (!mark_addressable(array)) return error_mark_node;
    if (pedantic && !lvalue_p(array)) {
      if (TREE_CODE_CLASS(TREE_CODE(array)) == 'd' && DECL_REGISTER(array))
        pedwarn("ANSI C forbids subscripting `register' array");
      else
        pedwarn("ANSI C forbids subscripting non-lvalue array");
    }
    if (pedantic) {
      tree foo = array;
      while (TREE_CODE(foo) == COMPONENT_REF) foo = TREE_OPERAND(foo, 0);
      if (TREE_CODE(foo) == VAR_DECL && DECL_REGISTER(foo))
        pedwarn("ANSI C forbids subscripting non-lvalue array");
    }
    tree rval = build(ARRAY_REF, TYPE_MAIN_VARIANT(elt), array, index);
    TREE_READONLY(rval) |= TYPE_READONLY_P(elt) | TREE_READONLY(array);
    TREE_SIDE_EFFECTS(rval) |= TYPE_VOLATILE_P(elt) | TREE_SIDE_EFFECTS(array);
    TREE_THIS_VOLATILE(rval) |= TYPE_VOLATILE_P(elt) | TREE_THIS_VOLATILE(array);
    return require_complete_type(fold(rval));
  }
  tree ar = default_conversion(array);
  tree ind = default_conversion(index);
  if (TREE_CODE(TREE_TYPE(ar)) == INTEGER_TYPE) {
    tree temp = ar;
    ar = ind;
    ind = temp;
  }
  if (ar == error_mark_node) return ar;
  if (!pointer_subscript_operands_ok(ar, ind)) return error_mark_node;
  return build_indirect_ref(build_binary_op(PLUS_EXPR, ar, ind, 0), "array indexing");
}

// Builds the call of FUNCTION with the argument list PARAMS: takes a function
// declaration's address, checks that the callee is a function, converts the
// arguments to the prototype (convert_arguments), checks a printf- or
// scanf-like format with -Wformat, and folds abs, fabs and labs into an
// ABS_EXPR.  Returns the CALL_EXPR (its value's type completed), or
// error_mark_node when the callee is not a function.
tree build_function_call(tree function, tree params) {
  tree name = nullptr, assembler_name = nullptr, fundecl = nullptr;
  while ((TREE_CODE(function) == NOP_EXPR || TREE_CODE(function) == CONVERT_EXPR ||
          TREE_CODE(function) == NON_LVALUE_EXPR) &&
         TREE_TYPE(function) == TREE_TYPE(TREE_OPERAND(function, 0)))
    function = TREE_OPERAND(function, 0);
  if (TREE_CODE(function) == FUNCTION_DECL) {
    name = DECL_NAME(function);
    assembler_name = DECL_ASSEMBLER_NAME(function);
    fundecl = function;
    tree type = build_type_variant(TREE_TYPE(function), TREE_READONLY(function),
                                   TREE_THIS_VOLATILE(function));
    function = build1(ADDR_EXPR, build_pointer_type(type), function);
  } else {
    function = default_conversion(function);
  }
  tree fntype = TREE_TYPE(function);
  if (TREE_CODE(fntype) == ERROR_MARK) return error_mark_node;
  if (!(TREE_CODE(fntype) == POINTER_TYPE &&
        TREE_CODE(TREE_TYPE(fntype)) == FUNCTION_TYPE)) {
    error("called object is not a function");
    return error_mark_node;
  }
  fntype = TREE_TYPE(fntype);
  tree coerced = convert_arguments(TYPE_ARG_TYPES(fntype), params, name, fundecl);
  if (warn_format && (name || assembler_name)) check_function_format(name, assembler_name, coerced);
  if (TREE_CODE(function) == ADDR_EXPR &&
      TREE_CODE(TREE_OPERAND(function, 0)) == FUNCTION_DECL &&
      DECL_BUILT_IN(TREE_OPERAND(function, 0))) {
    int fcode = DECL_FUNCTION_CODE(TREE_OPERAND(function, 0));
    if (fcode == BUILTIN_ABS || fcode == BUILTIN_FABS || fcode == BUILTIN_LABS) {
      if (!coerced) return integer_zero_node;
      return build_unary_op(ABS_EXPR, TREE_VALUE(coerced), 0);
    }
  }
  tree value_type = TREE_TYPE(fntype);
  tree result = build(CALL_EXPR, value_type, function, coerced, nullptr);
  TREE_SIDE_EFFECTS(result) = 1;
  if (value_type == void_type_node) return result;
  return require_complete_type(result);
}

// The argument list VALUES converted for a call of the function NAME (or
// FUNDECL) whose parameter types are TYPELIST: each argument as an
// assignment to its parameter's type (narrow integers then promoted), the
// others by the default promotions (float to double).  Reports too many and
// too few arguments and an incomplete parameter type.  Returns the new list.
tree convert_arguments(tree typelist, tree values, tree name, tree fundecl) {
  tree typetail = typelist, result = nullptr;
  int parmnum = 0;
  for (tree valtail = values; valtail; valtail = TREE_CHAIN(valtail), parmnum++) {
    tree type = typetail ? TREE_VALUE(typetail) : nullptr;
    if (type == void_type_node) {
      if (name)
        error("too many arguments to function `%s'", IDENTIFIER_POINTER(name));
      else
        error("too many arguments to function");
      break;
    }
    tree val = TREE_VALUE(valtail);
    if (TREE_CODE(val) == NON_LVALUE_EXPR) val = TREE_OPERAND(val, 0);
    if (TREE_CODE(TREE_TYPE(val)) == ARRAY_TYPE || TREE_CODE(TREE_TYPE(val)) == FUNCTION_TYPE)
      val = default_conversion(val);
    val = require_complete_type(val);
    tree parmval;
    if (type) {
      if (!TYPE_SIZE(type)) {
        error("type of formal parameter %d is incomplete", parmnum + 1);
        parmval = val;
      } else {
        if (warn_conversion && val != error_mark_node)
          warn_prototype_conversion(type, val, name, parmnum + 1);
        parmval = convert_for_assignment(type, val, nullptr, fundecl, name, parmnum + 1);
        if ((TREE_CODE(type) == INTEGER_TYPE || TREE_CODE(type) == ENUMERAL_TYPE) &&
            TYPE_PRECISION(type) < TYPE_PRECISION(integer_type_node))
          parmval = default_conversion(parmval);
      }
    } else if (TREE_CODE(TREE_TYPE(val)) == REAL_TYPE &&
               TYPE_PRECISION(TREE_TYPE(val)) < TYPE_PRECISION(double_type_node)) {
      parmval = convert(double_type_node, val);
    } else {
      parmval = default_conversion(val);
    }
    result = tree_cons(nullptr, parmval, result);
    if (typetail) typetail = TREE_CHAIN(typetail);
  }
  if (typetail && TREE_VALUE(typetail) != void_type_node) {
    if (name)
      error("too few arguments to function `%s'", IDENTIFIER_POINTER(name));
    else
      error("too few arguments to function");
  }
  return nreverse(result);
}

}  // namespace compiler
