// Calls through signature pointers: the table entry of the member function
// decides at run time between the direct call of the implementation, the
// call through the object's virtual table, and the signature's default
// implementation.
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/signature/signature.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {

}  // namespace

tree save_this(tree instance) {
  tree_code code = TREE_CODE(instance);
  if (code == VAR_DECL || code == PARM_DECL || code == RESULT_DECL) return instance;
  tree temp = build_decl(VAR_DECL, NULL_TREE, TREE_TYPE(instance));
  DECL_REGISTER(temp) = 1;
  layout_decl(temp, 0);
  expand_decl(temp);
  return temp;
}

// Builds the call of the signature member FUNCTION of signature BASETYPE
// through the signature pointer INSTANCE with the arguments PARMS: reads the
// member's table entry and chooses by its tag between the direct call of
// its function pointer (the object adjusted by the entry's delta), the call
// through the object's virtual table, and the signature's default
// implementation.  Returns the conditional call expression, or
// error_mark_node when the member has no table field or a call cannot be
// built (an internal error).
tree build_signature_method_call(tree basetype, tree instance, tree function, tree parms) {
  // Without -fhandle-signatures (reported at the signature) a member has
  // no table field.
  if (!DECL_LANG_SPECIFIC(function) || !DECL_MEMFUNC_POINTER_TO(function)) return error_mark_node;
  tree saved_instance = save_this(instance);
  tree object_ptr = build_optr_ref(saved_instance);
  tree table_ptr = build_sptr_ref(saved_instance);
  tree field_name = DECL_NAME(DECL_MEMFUNC_POINTER_TO(function));
  tree table = build1(INDIRECT_REF, basetype, table_ptr);
  tree entry = save_expr(build_component_ref(table, field_name, TYPE_BINFO(basetype), 1));
  tree tag = build_component_ref(entry, tag_identifier, NULL_TREE, 1);
  tree delta = build_component_ref(entry, delta_identifier, NULL_TREE, 1);
  tree pfn = build_component_ref(entry, pfn_identifier, NULL_TREE, 1);
  tree vt_off = build_component_ref(entry, vt_off_identifier, NULL_TREE, 1);
  tree index = build_component_ref(entry, index_identifier, NULL_TREE, 1);
  tree function_ptr_type = build_pointer_type(TREE_TYPE(function));
  TREE_TYPE(pfn) = function_ptr_type;

  bool default_impl = DECL_SIG_DEFAULT_IMPL(function);
  tree default_call = NULL_TREE;
  if (default_impl) {
    pfn = save_expr(pfn);
    default_call = build_function_call(pfn, parms);
  }

  tree sig_ptr_type = build_pointer_type(basetype);
  tree new_object_ptr = build1(NOP_EXPR, sig_ptr_type,
                               build(PLUS_EXPR, ptrdiff_type_node, convert(ptrdiff_type_node, object_ptr),
                                     convert(ptrdiff_type_node, delta)));
  tree new_parms = tree_cons(NULL_TREE, new_object_ptr, TREE_CHAIN(parms));

  // While the calls are built the object argument is a plain pointer to
  // the signature, as the implementations take it.
  tree this_parm = TYPE_ARG_TYPES(TREE_TYPE(function));
  tree old_this_type = TREE_VALUE(this_parm);
  TREE_VALUE(this_parm) = build_pointer_type(
      build_type_variant(basetype, TREE_READONLY(old_this_type), TREE_THIS_VOLATILE(old_this_type)));

  tree direct_call = build_function_call(pfn, new_parms);

  tree vtbl_location =
      build1(NOP_EXPR, build_pointer_type(build_pointer_type(vtbl_type_node)),
             build(PLUS_EXPR, ptrdiff_type_node, convert(ptrdiff_type_node, object_ptr),
                   convert(ptrdiff_type_node, vt_off)));
  tree vtbl = build_indirect_ref(build_indirect_ref(vtbl_location, nullptr), nullptr);
  tree slot = build_array_ref(vtbl, index);
  tree vfn = flag_vtable_thunks ? slot : build_component_ref(slot, pfn_identifier, NULL_TREE, 0);
  TREE_TYPE(vfn) = function_ptr_type;
  // A table entry of the object's class takes the object at the offset of
  // the member's class, as the direct call does; with -fvtable-thunks too
  // (the thunk adjusts from there, so the unadjusted object pointer would
  // reach a base at a nonzero offset at the wrong address).
  tree virtual_call = build_function_call(vfn, new_parms);

  TREE_VALUE(this_parm) = old_this_type;

  if (!usable_node(direct_call) || !usable_node(virtual_call) || (default_impl && !usable_node(default_call))) {
    compiler_error("cannot build call of signature member function `%s'", fndecl_as_string(NULL_TREE, function, 1));
    return error_mark_node;
  }

  tree result;
  if (default_impl) {
    tree negative = build_binary_op_nodefault(LT_EXPR, tag, integer_zero_node, LT_EXPR);
    result = build_conditional_expr(tag, build_conditional_expr(negative, default_call, virtual_call), direct_call);
  } else {
    result = build_conditional_expr(tag, virtual_call, direct_call);
  }

  if (saved_instance != instance) {
    tree set = build_modify_expr(saved_instance, NOP_EXPR, instance);
    result = build(COMPOUND_EXPR, TREE_TYPE(result), set, result);
  }
  return result;
}

}  // namespace compiler
