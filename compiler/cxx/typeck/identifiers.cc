// The expression a name found by lookup stands for: a member of `this`, a
// set of overloaded functions, a static member checked for access, a label
// with -flabels-ok, or a reference variable seen through its reference.
#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

void mark_external_and_used(tree decl) {
  assemble_external(decl);
  TREE_USED(decl) = 1;
}

// A name that is no variable: inside a class it may name member
// functions, which cannot become function pointers this way.
tree hack_unbound_identifier(tree name) {
  if (current_class_type) {
    tree fields = lookup_fnfields(TYPE_BINFO(current_class_type), name, 1);
    if (fields == error_mark_node) return error_mark_node;
    if (fields) {
      tree fndecl = TREE_VALUE(fields);
      my_friendly_assert(TREE_CODE(fndecl) == FUNCTION_DECL, 251);
      if (!next_overload(fndecl)) {
        warning("methods cannot be converted to function pointers");
        return fndecl;
      }
      error("ambiguous request for method pointer `%s'", IDENTIFIER_POINTER(name));
      return error_mark_node;
    }
  }
  if (flag_labels_ok && IDENTIFIER_LABEL_VALUE(name)) return IDENTIFIER_LABEL_VALUE(name);
  return error_mark_node;
}

}  // namespace

// The tree for the name NAME used in an expression, VALUE being what it was
// looked up to: a data member becomes this->member (an error in a static
// member function), the functions and variables named are marked used, a
// static member or enumerator of a base is checked for access, an ambiguous
// member list is reported, and a reference variable is dereferenced.  An
// unbound name goes to hack_unbound_identifier.  Returns the expression, or
// error_mark_node.
tree hack_identifier(tree value, tree name, int) {
  if (TREE_CODE(value) == ERROR_MARK) return hack_unbound_identifier(name);

  tree type = TREE_TYPE(value);
  if (TREE_CODE(value) == FIELD_DECL) {
    if (!current_class_decl) {
      error("request for member `%s' in static member function", IDENTIFIER_POINTER(DECL_NAME(value)));
      return error_mark_node;
    }
    TREE_USED(current_class_decl) = 1;
    TREE_USED(value) = 1;
    return build_component_ref(C_C_D, name, NULL_TREE, 1);
  }

  if (really_overloaded_fn(value)) {
    for (tree fn = get_first_fn(value); fn; fn = next_overload(fn))
      if (TREE_CODE(fn) != TEMPLATE_DECL) mark_external_and_used(fn);
  } else if (TREE_CODE(value) == TREE_LIST) {
    for (tree elt = value; elt; elt = TREE_CHAIN(elt))
      if (TREE_VALUE(elt) && TREE_CODE_CLASS(TREE_CODE(TREE_VALUE(elt))) == 'd')
        mark_external_and_used(TREE_VALUE(elt));
  } else {
    mark_external_and_used(value);
  }

  if (TREE_CODE_CLASS(TREE_CODE(value)) == 'd' && DECL_NONLOCAL(value)) {
    tree context = member_access_class(value);
    if (current_class_type && context && TREE_CODE_CLASS(TREE_CODE(context)) == 't' &&
        IS_AGGR_TYPE_CODE(TREE_CODE(context)) && TYPE_MAIN_VARIANT(context) != current_class_type) {
      tree path = NULL_TREE;
      get_base_distance(context, current_class_type, 0, &path);
      if (path && compute_access(path, value) != access_public) {
        if (TREE_CODE(value) == VAR_DECL)
          error("static member `%s' is %s", IDENTIFIER_POINTER(name),
                TREE_PRIVATE(value) ? "private" : "from a private base class");
        else
          error("enum `%s' is from private base class", IDENTIFIER_POINTER(name));
        return error_mark_node;
      }
    }
    return value;
  }

  if (TREE_CODE(value) == TREE_LIST && TREE_NONLOCAL_FLAG(value)) {
    if (!type) {
      error("request for member `%s' is ambiguous in multiple inheritance lattice", IDENTIFIER_POINTER(name));
      return error_mark_node;
    }
    return value;
  }

  if (type && TREE_CODE(type) == REFERENCE_TYPE) {
    my_friendly_assert(TREE_CODE(value) == VAR_DECL || TREE_CODE(value) == PARM_DECL ||
                           TREE_CODE(value) == RESULT_DECL,
                       252);
    return convert_from_reference(value);
  }
  return value;
}

}  // namespace compiler
