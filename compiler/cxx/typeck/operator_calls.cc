// Operators applied to class operands become calls of user-defined
// operator functions (members or global); and the explanation of why the
// single candidate of a call did not match.
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// The operand's type with offset and reference types seen through; *ARG
// gets the operand converted from a reference.
tree operand_type(tree xarg, tree *arg) {
  tree type = TREE_TYPE(xarg);
  *arg = xarg;
  if (!type) return type;
  if (TREE_CODE(type) == OFFSET_TYPE) type = TREE_TYPE(type);
  if (TREE_CODE(type) == REFERENCE_TYPE) {
    *arg = convert_from_reference(xarg);
    type = TREE_TYPE(*arg);
  }
  return type;
}

bool class_operand_p(tree type) { return type && IS_AGGR_TYPE(type) && !TYPE_PTRMEMFUNC_P(type); }

// Whether the functions of a baselink include an `operator++ (int)'.
bool has_postfix_form(tree fields) {
  for (tree t = TREE_VALUE(fields); t; t = next_overload(t)) {
    tree parms = TYPE_ARG_TYPES(TREE_TYPE(t));
    if (parms && TREE_CHAIN(parms) && TREE_VALUE(TREE_CHAIN(parms)) == integer_type_node) return true;
  }
  return false;
}

// A member reference to a static data member stands for the variable.
tree static_member_of(tree xarg) {
  if (xarg && (TREE_CODE(xarg) == OFFSET_REF || TREE_CODE(xarg) == CP_OFFSET_REF) &&
      TREE_CODE(TREE_OPERAND(xarg, 1)) == VAR_DECL)
    return TREE_OPERAND(xarg, 1);
  return xarg;
}

}  // namespace

tree build_opfncall(tree_code code, int flags, tree xarg1, tree xarg2, tree arg3) {
  tree rval = NULL_TREE;
  if (xarg1 == error_mark_node) return error_mark_node;
  if (code == COND_EXPR && (TREE_CODE(xarg2) == ERROR_MARK || TREE_CODE(arg3) == ERROR_MARK)) return error_mark_node;
  if (code == COMPONENT_REF && TREE_TYPE(xarg1) && TREE_CODE(TREE_TYPE(xarg1)) == POINTER_TYPE) return rval;

  bool binary_is_unary = false;
  bool try_second = false;
  switch (code) {
    case PREINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
    case COMPONENT_REF:
      binary_is_unary = true;
      break;
    case ARRAY_REF:
      if (xarg2 == error_mark_node) return error_mark_node;
      [[fallthrough]];
    case CALL_EXPR:
      // These must overload: there is no built-in meaning to fall back on.
      rval = error_mark_node;
      break;
    case VEC_NW_EXPR:
    case NW_EXPR: {
      tree args = tree_cons(NULL_TREE, xarg2, arg3);
      tree fnname = ansi_opname[code];
      if (flags & LK_GLOBAL) return build_overload_call(fnname, args, flags & LK_REPORT, nullptr);
      rval = build_method_call(build_indirect_ref(build1(NOP_EXPR, xarg1, error_mark_node), "new"), fnname, args,
                               NULL_TREE, flags);
      // A fancy operator new invoked like the standard one.
      if (rval == error_mark_node) return rval;
      TREE_TYPE(rval) = xarg1;
      TREE_CALLS_NEW(rval) = 1;
      return rval;
    }
    case VEC_DL_EXPR:
    case DL_EXPR: {
      tree fnname = ansi_opname[code];
      if (flags & LK_GLOBAL)
        return build_overload_call(fnname, build_tree_list(NULL_TREE, xarg1), flags & LK_REPORT, nullptr);
      tree arg1 = TREE_TYPE(xarg1);
      // delete[] of a pointer to an array: the element class decides.
      if (TREE_CODE(TREE_TYPE(arg1)) == ARRAY_TYPE) {
        arg1 = TREE_TYPE(TREE_TYPE(arg1));
        while (TREE_CODE(arg1) == ARRAY_TYPE) arg1 = TREE_TYPE(arg1);
        arg1 = build_pointer_type(arg1);
      }
      return build_method_call(build_indirect_ref(build1(NOP_EXPR, arg1, error_mark_node), nullptr), fnname,
                               tree_cons(NULL_TREE, xarg1, build_tree_list(NULL_TREE, xarg2)), NULL_TREE, flags);
    }
    default:
      try_second = tree_code_length[code] == 2;
      if (try_second && xarg2 == error_mark_node) return error_mark_node;
      break;
  }

  tree arg1, arg2 = xarg2;
  tree type1 = operand_type(xarg1, &arg1);
  if (!type1) return rval;

  if (!class_operand_p(type1)) {
    if (!try_second) return rval;
    tree type2 = xarg2 ? operand_type(xarg2, &arg2) : NULL_TREE;
    if (!type2 || !IS_AGGR_TYPE(type2)) return rval;
    try_second = false;
  }
  if (try_second) {
    tree type2 = xarg2 ? operand_type(xarg2, &arg2) : NULL_TREE;
    if (!type2 || !IS_AGGR_TYPE(type2)) try_second = false;
  }
  // An unresolved overloaded name as an operand.
  if (type1 == unknown_type_node || (try_second && TREE_TYPE(xarg2) == unknown_type_node)) return rval;

  tree fnname = code == MODIFY_EXPR ? ansi_assopname[TREE_CODE(arg3)] : ansi_opname[code];
  tree global_fn = lookup_name_nonclass(fnname);
  tree fields1 = NULL_TREE;
  if (IS_AGGR_TYPE(type1)) {
    fields1 = lookup_fnfields(TYPE_BINFO(type1), fnname, 0);
    if (fields1 == error_mark_node) fields1 = NULL_TREE;
    // A postfix increment passes 0 to an `operator++ (int)'; a class with
    // only the prefix form gets that, with a warning.
    if (code == POSTINCREMENT_EXPR || code == POSTDECREMENT_EXPR) {
      xarg2 = integer_zero_node;
      binary_is_unary = false;
      if (fields1 && !has_postfix_form(fields1)) {
        const char *op = code == POSTINCREMENT_EXPR ? "++" : "--";
        if (!flag_traditional)
          pedwarn("no `operator%s (int)' declared for postfix `%s', using prefix operator instead", op, op);
        xarg2 = NULL_TREE;
        binary_is_unary = true;
      }
    }
  }
  if (!fields1 && !global_fn) return rval;

  xarg1 = static_member_of(xarg1);
  if (try_second) xarg2 = static_member_of(xarg2);
  if (global_fn) flags |= LK_GLOBAL;

  if (code == CALL_EXPR) return build_method_call(xarg1, fnname, xarg2, NULL_TREE, LK_NORMAL);
  if (tree_code_length[code] == 1 || binary_is_unary)
    return build_method_call(xarg1, fnname, NULL_TREE, NULL_TREE, flags);
  if (code == COND_EXPR)
    return build_method_call(xarg1, fnname, tree_cons(NULL_TREE, xarg2, build_tree_list(NULL_TREE, arg3)), NULL_TREE,
                             flags);
  if (code == METHOD_CALL_EXPR)
    return build_method_call(xarg1, fnname, tree_cons(NULL_TREE, xarg2, arg3), NULL_TREE, LK_NORMAL);
  if (fields1) return build_method_call(xarg1, fnname, build_tree_list(NULL_TREE, xarg2), NULL_TREE, flags);
  return build_overload_call(fnname, tree_cons(NULL_TREE, xarg1, build_tree_list(NULL_TREE, xarg2)), flags, nullptr);
}

namespace {

struct object_qualifiers {
  bool is_const = false;
  bool is_volatile = false;
  // The object's own qualifiers, for the message.
  bool object_const = false;
  bool object_volatile = false;
};

// The type an object argument designates: the type pointed to or referred
// to, else the argument's own type. ARG is a type or an expression.
tree object_type_of_argument(tree arg) {
  if (!arg) return NULL_TREE;
  tree type = TREE_CODE_CLASS(TREE_CODE(arg)) == 't' ? arg : TREE_TYPE(arg);
  if (type && (TREE_CODE(type) == POINTER_TYPE || TREE_CODE(type) == REFERENCE_TYPE)) type = TREE_TYPE(type);
  return type;
}

// The qualifiers of the object of a method call (the first of ARG_TYPES)
// that the method FN's object parameter does not carry.
object_qualifiers qualifiers_missing_for_object(tree fn, tree arg_types) {
  object_qualifiers missing;
  tree object = arg_types ? object_type_of_argument(TREE_VALUE(arg_types)) : NULL_TREE;
  if (!object || TREE_CODE(object) == ERROR_MARK) return missing;
  tree parms = TYPE_ARG_TYPES(TREE_TYPE(fn));
  tree accepted = parms ? object_type_of_argument(TREE_VALUE(parms)) : NULL_TREE;
  const bool takes_const = accepted && TREE_READONLY(accepted);
  const bool takes_volatile = accepted && TREE_THIS_VOLATILE(accepted);
  missing.object_const = TREE_READONLY(object);
  missing.object_volatile = TREE_THIS_VOLATILE(object);
  missing.is_const = missing.object_const && !takes_const;
  missing.is_volatile = missing.object_volatile && !takes_volatile;
  return missing;
}

}  // namespace

void report_type_mismatch(candidate *cp, tree arg_types, const char *kind_word) {
  int i = cp->bad_arg;
  tree fn = cp->function;
  bool method_p = TREE_CODE(TREE_TYPE(fn)) == METHOD_TYPE;
  switch (i) {
    case -4:
      my_friendly_assert(TREE_CODE(fn) == TEMPLATE_DECL, 240);
      cp_error("type unification failed for function template `%#D'", fn);
      return;
    case -2:
      cp_error("too few arguments for %s `%#D'", kind_word, fn);
      return;
    case -1:
      cp_error("too many arguments for %s `%#D'", kind_word, fn);
      return;
    case 0:
      if (!method_p) break;
      [[fallthrough]];
    case -3: {
      // The object argument was rejected: the object has a qualifier the
      // member function lacks. The message names each qualifier missing
      // and the object's own qualifiers; when they are not known, a
      // missing const is what the rejection means.
      const object_qualifiers missing = qualifiers_missing_for_object(fn, arg_types);
      const char *object = !missing.object_volatile ? "const"
                           : missing.object_const   ? "const volatile"
                                                    : "volatile";
      const char *lacks = !missing.is_volatile ? "non-const"
                          : missing.is_const   ? "non-const non-volatile"
                                               : "non-volatile";
      cp_error("call to %s %s `%#D' with %s object", lacks, kind_word, fn, object);
      return;
    }
    default:
      break;
  }

  tree tta = arg_types;
  for (int k = i; k > 0 && tta; k--) tta = TREE_CHAIN(tta);

  // The printers share one text pool: each result is copied before the
  // next printer call.
  std::string text = "bad argument ";
  text += std::to_string(method_p ? i : i + 1);
  text += " for function `";
  text += decl_as_string(fn, 1);
  text += "' (type was ";
  if (tta) {
    tree value = TREE_VALUE(tta);
    tree type = value && TREE_CODE_CLASS(TREE_CODE(value)) == 't' ? value : (value ? TREE_TYPE(value) : NULL_TREE);
    if (!type || TREE_CODE(type) == ERROR_MARK)
      text += "(failed type instantiation)";
    else
      text += type_as_string(type, 1);
  } else {
    text += "void";
  }
  text += ")";
  error("%s", text.c_str());
}

}  // namespace compiler
