// The operators that reach a member through a class: the qualified member
// reference (obj.A::B::m), the arrow with chains of user operator->, the
// pointer-to-member operators (.* and ->*), and the functional cast, a
// type name applied to arguments.
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/typeck/typeck_local.h"

#include <vector>

namespace compiler {

using namespace typeck_local;

namespace {

// The class a scope name denotes, after reporting when it is none.
tree scope_class(tree scope) {
  if (TREE_CODE(scope) == IDENTIFIER_NODE) {
    if (!is_aggr_typedef(scope, 1)) return nullptr;
    return IDENTIFIER_TYPE_VALUE(scope);
  }
  if (TREE_CODE(scope) == TYPE_DECL) return TREE_TYPE(scope);
  return scope;
}

}  // namespace

tree build_scoped_ref(tree datum, tree types) {
  if (datum == error_mark_node) return error_mark_node;
  tree type = TREE_TYPE(datum);
  if (TREE_CODE(type) == REFERENCE_TYPE) type = TREE_TYPE(type);
  type = TYPE_MAIN_VARIANT(type);

  // The classes of A::B::C, outermost first.
  std::vector<tree> scopes;
  if (TREE_CODE(types) == SCOPE_REF) {
    for (tree t = types; t && TREE_CODE(t) == SCOPE_REF; t = TREE_OPERAND(t, 0)) scopes.insert(scopes.begin(), TREE_OPERAND(t, 1));
    tree outer = types;
    while (TREE_CODE(outer) == SCOPE_REF) outer = TREE_OPERAND(outer, 0);
    if (outer) scopes.insert(scopes.begin(), outer);
  } else {
    scopes.push_back(types);
  }

  // Conversions of the object are looked through; a conversion to a
  // reference is the object's address already.
  while (conversion_code_p(TREE_CODE(datum)) && TREE_CODE(TREE_TYPE(datum)) != REFERENCE_TYPE)
    datum = TREE_OPERAND(datum, 0);
  tree ref = build_unary_op(ADDR_EXPR, datum, 0);
  if (ref == error_mark_node) return error_mark_node;
  for (tree scope : scopes) {
    tree base = scope_class(scope);
    if (!base) return error_mark_node;
    tree binfo = get_binfo(base, type, 1);
    if (binfo == error_mark_node) return error_mark_node;
    if (!binfo) return error_not_base_type(base, type);
    ref = convert_pointer_to(binfo, ref);
    if (ref == error_mark_node) return error_mark_node;
    type = TYPE_MAIN_VARIANT(base);
  }
  return build_indirect_ref(ref, "(compiler error in build_scoped_ref)");
}

tree build_x_arrow(tree datum) {
  if (datum == error_mark_node || TREE_TYPE(datum) == error_mark_node) return error_mark_node;
  tree rval = datum;
  if (TREE_CODE(rval) == CP_OFFSET_REF) rval = resolve_offset_ref(rval);
  if (rval == error_mark_node) return rval;
  if (TREE_CODE(TREE_TYPE(rval)) == REFERENCE_TYPE) rval = convert_from_reference(rval);

  tree type = TREE_TYPE(rval);
  bool operator_applied = false;
  if (plain_class_type_p(type) && TYPE_LANG_SPECIFIC(type) && TYPE_OVERLOADS_ARROW(type)) {
    std::vector<tree> types_seen;
    while (tree next = build_opfncall(COMPONENT_REF, LK_NORMAL, rval, NULL_TREE, NULL_TREE)) {
      if (next == error_mark_node) return error_mark_node;
      tree next_type = TYPE_MAIN_VARIANT(TREE_TYPE(next));
      for (tree seen : types_seen)
        if (seen == next_type) {
          error("circular pointer delegation detected");
          return error_mark_node;
        }
      types_seen.push_back(next_type);
      rval = next;
      operator_applied = true;
    }
    if (TREE_CODE(TREE_TYPE(rval)) == REFERENCE_TYPE) rval = convert_from_reference(rval);
  } else {
    rval = default_conversion(rval);
  }
  if (rval == error_mark_node) return rval;

  type = TREE_TYPE(rval);
  if (IS_AGGR_TYPE_CODE(TREE_CODE(type)) && TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE_POINTER(type)) return rval;
  if (TREE_CODE(type) == POINTER_TYPE) return build_indirect_ref(rval, nullptr);
  error(operator_applied ? "result of `operator->()' yields non-pointer result"
                         : "base operand of `->' is not a pointer");
  return error_mark_node;
}

tree build_m_component_ref(tree datum, tree component) {
  if (datum == error_mark_node || component == error_mark_node) return error_mark_node;
  tree ctype = TREE_TYPE(component);
  tree member_type, result_type;
  if (TYPE_PTRMEMFUNC_P(ctype)) {
    member_type = TREE_TYPE(TYPE_PTRMEMFUNC_FN_TYPE(ctype));
    result_type = member_type;
  } else {
    component = build_indirect_ref(component, nullptr);
    if (component == error_mark_node) return error_mark_node;
    member_type = TREE_TYPE(component);
    result_type = TREE_CODE(member_type) == OFFSET_TYPE ? qualified_as_object(TREE_TYPE(member_type), datum)
                                                        : member_type;
  }
  if (TREE_CODE(member_type) != OFFSET_TYPE && TREE_CODE(member_type) != METHOD_TYPE) {
    cp_error("`%E' cannot be used as a member pointer, since it is of type `%T'", component, member_type);
    return error_mark_node;
  }
  tree objtype = TREE_TYPE(datum);
  if (TREE_CODE(objtype) == REFERENCE_TYPE) objtype = TREE_TYPE(objtype);
  objtype = TYPE_MAIN_VARIANT(objtype);
  if (!IS_AGGR_TYPE(objtype)) {
    cp_error("cannot apply member pointer `%E' to `%E'", component, datum);
    cp_error("which is of non-aggregate type `%T'", objtype);
    return error_mark_node;
  }
  tree member_class = TREE_CODE(member_type) == OFFSET_TYPE ? TYPE_OFFSET_BASETYPE(member_type)
                                                            : TYPE_METHOD_BASETYPE(member_type);
  tree binfo = get_binfo(member_class, objtype, 1);
  if (!binfo || binfo == error_mark_node) {
    if (!binfo) cp_error("member type `%T::' incompatible with object type `%T'", member_class, objtype);
    return error_mark_node;
  }
  return build(CP_OFFSET_REF, result_type, datum, component);
}

// Builds the functional cast or construction EXP(PARMS), EXP naming a type:
// a non-class type is cast from its one value (zero without one, a list
// as a compound expression with a pedantic warning), a class from one
// value by a cast, else by calling its constructor into a new temporary.
// Reports a name that is no type, a signature and an undefined class.
// Returns the expression, or error_mark_node.
tree build_functional_cast(tree exp, tree parms) {
  // A type the parser could not name (after an error) is no type.
  if (!exp || exp == error_mark_node || parms == error_mark_node) return error_mark_node;
  tree type = exp;
  if (TREE_CODE(exp) == IDENTIFIER_NODE) {
    type = IDENTIFIER_HAS_TYPE_VALUE(exp) ? IDENTIFIER_TYPE_VALUE(exp) : nullptr;
    if (!type) {
      tree decl = lookup_name(exp, 1);
      if (decl && TREE_CODE(decl) == TYPE_DECL) type = TREE_TYPE(decl);
    }
    if (!type) {
      cp_error("`%T' fails to be a typedef or built-in type", exp);
      return error_mark_node;
    }
  } else if (TREE_CODE(exp) == TYPE_DECL) {
    type = TREE_TYPE(exp);
  }
  if (IS_AGGR_TYPE_CODE(TREE_CODE(type)) && TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE(type)) {
    error("signature type not allowed in cast or constructor expression");
    return error_mark_node;
  }
  if (!IS_AGGR_TYPE(type)) {
    tree value;
    if (!parms) {
      value = integer_zero_node;
    } else if (TREE_CHAIN(parms)) {
      pedwarn("initializer list being treated as compound expression");
      value = build_compound_expr(parms);
    } else {
      value = TREE_VALUE(parms);
    }
    return build_c_cast(type, value, 1);
  }
  if (!TYPE_SIZE(type)) {
    cp_error("type `%T' is not yet defined", type);
    return error_mark_node;
  }
  if (parms && !TREE_CHAIN(parms)) return build_c_cast(type, TREE_VALUE(parms), 1);
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  tree call = build_method_call(NULL_TREE, name, parms, NULL_TREE, LK_NORMAL);
  if (call == error_mark_node) return error_mark_node;
  return build_cplus_new(type, call, 1);
}

}  // namespace compiler
