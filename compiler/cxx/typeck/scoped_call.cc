// Member calls whose name carries a class qualifier, written after an
// object (explicit destructor calls included), and the resolution of a
// qualified name to the nested type it denotes.
#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// The answer for a nested type found in a class: its recorded nested
// name, or the resolution of the rest of the qualified name inside it.
tree nested_answer(tree type, tree rest) {
  if (rest) return resolve_scope_to_name(type, rest);
  tree decl = TYPE_NAME(type);
  if (decl && TREE_CODE(decl) == TYPE_DECL && DECL_NESTED_TYPENAME(decl)) return DECL_NESTED_TYPENAME(decl);
  return decl && TREE_CODE(decl) == TYPE_DECL ? DECL_NAME(decl) : decl;
}

}  // namespace

tree find_scoped_type(tree type, tree inner_name, tree inner_types) {
  for (tree tags = CLASSTYPE_TAGS(type); tags; tags = TREE_CHAIN(tags))
    if (TREE_PURPOSE(tags) == inner_name) return nested_answer(TREE_VALUE(tags), inner_types);
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field))
    if (TREE_CODE(field) == TYPE_DECL && DECL_NAME(field) == inner_name)
      return nested_answer(TREE_TYPE(field), inner_types);
  return NULL_TREE;
}

tree resolve_scope_to_name(tree outer_type, tree inner) {
  if (!outer_type && current_class_type) {
    // From the current class outwards.
    for (tree ctx = current_class_type; ctx;) {
      tree answer = resolve_scope_to_name(ctx, inner);
      if (answer) return answer;
      tree decl = TYPE_NAME(ctx);
      ctx = decl && TREE_CODE(decl) == TYPE_DECL ? DECL_CONTEXT(decl) : NULL_TREE;
      if (ctx && TREE_CODE_CLASS(TREE_CODE(ctx)) != 't') ctx = NULL_TREE;
    }
  }
  tree inner_name = inner, rest = NULL_TREE;
  if (TREE_CODE(inner) == SCOPE_REF) {
    inner_name = TREE_OPERAND(inner, 0);
    rest = TREE_OPERAND(inner, 1);
  }
  if (!outer_type) {
    if (TREE_CODE(inner_name) != IDENTIFIER_NODE) return NULL_TREE;
    if (IDENTIFIER_HAS_TYPE_VALUE(inner_name)) {
      if (!rest) return inner_name;
      return resolve_scope_to_name(IDENTIFIER_TYPE_VALUE(inner_name), rest);
    }
    tree ns = lookup_name(inner_name, 0);
    if (ns && TREE_CODE(ns) == NAMESPACE_DECL && rest) {
      tree rest_name = TREE_CODE(rest) == SCOPE_REF ? TREE_OPERAND(rest, 0) : rest;
      tree found = lookup_namespace_name(ns, rest_name);
      if (found && TREE_CODE(found) == TYPE_DECL) {
        if (TREE_CODE(rest) == SCOPE_REF) return resolve_scope_to_name(TREE_TYPE(found), TREE_OPERAND(rest, 1));
        return DECL_NAME(found);
      }
    }
    return NULL_TREE;
  }
  if (!class_type_p(outer_type)) return NULL_TREE;
  tree answer = find_scoped_type(outer_type, inner_name, rest);
  if (answer) return answer;
  tree binfo = TYPE_BINFO(outer_type);
  for (int i = 0; binfo && i < BINFO_N_BASETYPES(binfo); i++) {
    answer = resolve_scope_to_name(BINFO_TYPE(BINFO_BASETYPE(binfo, i)), inner);
    if (answer) return answer;
  }
  return NULL_TREE;
}

// Builds the call EXP.SCOPES::NAME(PARMS) of a member function of the base
// named by SCOPES, without virtual dispatch, or of its destructor (~NAME):
// a plain type's destructor is no call, only the check that the names
// match.  Reports a base that is no class of EXP's type and mismatched
// destructor names.  Returns the call (EXP as void for a destructor that
// does nothing), or error_mark_node.
tree build_scoped_method_call(tree exp, tree scopes, tree name, tree parms) {
  tree basename = resolve_scope_to_name(NULL_TREE, scopes);
  if (exp == error_mark_node || TREE_TYPE(exp) == error_mark_node || !basename || basename == error_mark_node)
    return error_mark_node;
  tree type = TREE_TYPE(exp);
  if (TREE_CODE(type) == REFERENCE_TYPE) type = TREE_TYPE(type);
  tree basetype = IDENTIFIER_TYPE_VALUE(basename);

  // A destructor of a plain type: nothing to call.
  if (TREE_CODE(name) == BIT_NOT_EXPR && !(basetype && class_type_p(basetype))) {
    if (basetype != type) {
      cp_error("type of `%E' does not match destructor type `%T' (type was `%T')", exp, basetype, type);
    } else if (IDENTIFIER_TYPE_VALUE(TREE_OPERAND(name, 0)) != basetype) {
      cp_error("qualified type `%T' does not match destructor name `~%T'", basetype, TREE_OPERAND(name, 0));
    }
    return to_void(exp);
  }

  if (!is_aggr_typedef(basename, 1)) return error_mark_node;
  if (!class_type_p(type)) {
    cp_error("base object `%E' of scoped method call is of non-aggregate type `%T'", exp, type);
    return error_mark_node;
  }
  tree binfo = binfo_or_else(basetype, type);
  if (!binfo) return error_mark_node;
  tree decl;
  if (TREE_CODE(exp) == INDIRECT_REF)
    decl = build_indirect_ref(convert_pointer_to(binfo, build_unary_op(ADDR_EXPR, exp, 0)), nullptr);
  else
    decl = build_scoped_ref(exp, scopes);
  if (decl == error_mark_node) return error_mark_node;

  if (TREE_CODE(name) != BIT_NOT_EXPR) return build_method_call(decl, name, parms, binfo, LK_NORMAL | LK_DIRECT);

  tree dtor_name = TREE_OPERAND(name, 0);
  if (dtor_name != constructor_name(basetype) && IDENTIFIER_TYPE_VALUE(dtor_name) != type) {
    cp_error("qualified type `%T' does not match destructor name `~%T'", basetype, dtor_name);
    return error_mark_node;
  }
  if (!TYPE_HAS_DESTRUCTOR(basetype)) return to_void(exp);
  return build_delete(TREE_TYPE(decl), decl, integer_two_node, LK_NORMAL | LK_DIRECT | LK_NO_USER_CONV, 0);
}

}  // namespace compiler
