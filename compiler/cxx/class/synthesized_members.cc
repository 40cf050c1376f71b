// The bodies of the implicitly declared members, written when a member is
// needed: copy constructors, copy assignments, default constructors and
// destructors; and the preparation of a completed class's inline member
// functions.
#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/stmt.h"
#include "compiler/optimize/optimize.h"

namespace compiler {

namespace {

// The member of an anonymous union through which the union is copied: the
// first as large as the union, else the largest (a union whose size was
// rounded up past every member's still copies all of its members' bytes).
tree largest_union_member(tree union_type) {
  tree type_size = TYPE_SIZE(union_type);
  tree largest = NULL_TREE;
  for (tree f = TYPE_FIELDS(union_type); f; f = TREE_CHAIN(f)) {
    if (TREE_CODE(f) != FIELD_DECL) continue;
    if (simple_cst_equal(DECL_SIZE(f), type_size) == 1) return f;
    if (DECL_SIZE(f) && TREE_CODE(DECL_SIZE(f)) == INTEGER_CST &&
        (!largest || TREE_INT_CST_LOW(DECL_SIZE(f)) > TREE_INT_CST_LOW(DECL_SIZE(largest))))
      largest = f;
  }
  if (!largest) my_friendly_abort(323);
  return largest;
}

// The field of the class a copy goes through, or none for fields that are
// not copied member by member: table and virtual-base pointers, hidden
// duplicates, unnamed fields other than anonymous unions.
tree copied_field(tree field) {
  if (TREE_CODE(field) != FIELD_DECL) return NULL_TREE;
  if (DECL_NAME(field)) {
    if (vfield_name_p(DECL_NAME(field)) || vbase_name_p(DECL_NAME(field))) return NULL_TREE;
    if (IDENTIFIER_CLASS_VALUE(DECL_NAME(field)) != field) return NULL_TREE;
    return field;
  }
  tree t = TREE_TYPE(field);
  if (t && TREE_CODE(t) == UNION_TYPE && type_identifier(t) && ANON_AGGRNAME_P(type_identifier(t)) &&
      TYPE_FIELDS(t))
    return largest_union_member(t);
  return NULL_TREE;
}

// The copy source converted to a reference to BASETYPE and back.
tree source_as_base(tree parm, tree basetype) {
  tree p = convert_to_reference(build_reference_type(basetype), parm, CV_IMPLICIT | CV_CONST, LK_REPORT, NULL_TREE);
  if (p == error_mark_node) return p;
  return convert_from_reference(p);
}

void add_base_init(tree basetype, tree p) {
  if (p == error_mark_node) {
    cp_error("in default copy constructor");
    return;
  }
  current_base_init_list =
      tree_cons(type_identifier(basetype), build_tree_list(NULL_TREE, p), current_base_init_list);
  TREE_TYPE(current_base_init_list) = basetype;
}

void do_build_copy_constructor(tree fndecl) {
  tree parm = TREE_CHAIN(DECL_ARGUMENTS(fndecl));
  clear_last_expr();
  push_momentary();
  if (TYPE_USES_VIRTUAL_BASECLASSES(current_class_type)) parm = TREE_CHAIN(parm);
  parm = convert_from_reference(parm);

  if (TYPE_HAS_INIT_REF(current_class_type) && !TYPE_HAS_COMPLEX_INIT_REF(current_class_type)) {
    tree t = build(INIT_EXPR, void_type_node, C_C_D, parm);
    TREE_SIDE_EFFECTS(t) = 1;
    cplus_expand_expr_stmt(t);
  } else {
    for (tree t = CLASSTYPE_VBASECLASSES(current_class_type); t; t = TREE_CHAIN(t))
      add_base_init(BINFO_TYPE(t), source_as_base(parm, BINFO_TYPE(t)));
    tree binfo = TYPE_BINFO(current_class_type);
    for (int i = 0; i < BINFO_N_BASETYPES(binfo); i++) {
      tree base = BINFO_BASETYPE(binfo, i);
      if (TREE_VIA_VIRTUAL(base)) continue;
      add_base_init(BINFO_TYPE(base), source_as_base(parm, BINFO_TYPE(base)));
    }
    for (tree fields = TYPE_FIELDS(current_class_type); fields; fields = TREE_CHAIN(fields)) {
      tree field = copied_field(fields);
      if (!field) continue;
      tree init = build_tree_list(NULL_TREE, build(COMPONENT_REF, TREE_TYPE(field), parm, field));
      current_member_init_list = tree_cons(DECL_NAME(field), init, current_member_init_list);
      TREE_TYPE(current_member_init_list) = TREE_TYPE(field);
    }
    current_member_init_list = nreverse(current_member_init_list);
    current_base_init_list = nreverse(current_base_init_list);
    setup_vtbl_ptr();
  }
  pop_momentary();
}

void do_build_assign_ref(tree fndecl) {
  tree parm = TREE_CHAIN(DECL_ARGUMENTS(fndecl));
  clear_last_expr();
  push_momentary();
  parm = convert_from_reference(parm);

  if (TYPE_HAS_ASSIGN_REF(current_class_type) && !TYPE_HAS_COMPLEX_ASSIGN_REF(current_class_type)) {
    tree t = build(MODIFY_EXPR, void_type_node, C_C_D, parm);
    TREE_SIDE_EFFECTS(t) = 1;
    cplus_expand_expr_stmt(t);
  } else {
    tree binfo = TYPE_BINFO(current_class_type);
    for (int i = 0; i < BINFO_N_BASETYPES(binfo); i++) {
      tree basetype = BINFO_TYPE(BINFO_BASETYPE(binfo, i));
      if (!TYPE_HAS_ASSIGN_REF(basetype)) continue;
      tree p = source_as_base(parm, basetype);
      if (p == error_mark_node) continue;
      expand_expr_stmt(build_member_call(type_identifier(basetype), ansi_opname[MODIFY_EXPR],
                                         build_tree_list(NULL_TREE, p)));
    }
    for (tree fields = TYPE_FIELDS(current_class_type); fields; fields = TREE_CHAIN(fields)) {
      tree field = copied_field(fields);
      if (!field) continue;
      tree comp = build(COMPONENT_REF, TREE_TYPE(field), C_C_D, field);
      tree init = build(COMPONENT_REF, TREE_TYPE(field), parm, field);
      expand_expr_stmt(build_modify_expr(comp, NOP_EXPR, init));
    }
  }
  c_expand_return(C_C_D);
  pop_momentary();
}

void make_arguments_belong_to(tree fn) {
  for (tree args = DECL_ARGUMENTS(fn); args; args = TREE_CHAIN(args)) DECL_CONTEXT(args) = fn;
}

}  // namespace

void synthesize_method(tree fndecl) {
  int nested = current_function_decl != NULL_TREE;
  tree base = DECL_CLASS_CONTEXT(fndecl);
  if (assembler_name_waits(fndecl)) complete_implicit_member_names(base);
  // The function compiled now is set aside with the top level as the
  // member's context, even for a member of a local class: a member kept
  // for inlining may be written out at the end of the file, so what it
  // keeps goes on storage of its own that lasts the run. With its own
  // function as context it would go on that function's storage, freed
  // when the function ends.
  if (nested) push_cp_function_context(NULL_TREE);

  const char *saved_filename = input_filename;
  int saved_lineno = lineno;
  input_filename = DECL_SOURCE_FILE(fndecl);
  interface_unknown = base && TYPE_LANG_SPECIFIC(base) ? CLASSTYPE_INTERFACE_UNKNOWN(base) : 1;
  interface_only = base && TYPE_LANG_SPECIFIC(base) ? CLASSTYPE_INTERFACE_ONLY(base) : 0;

  start_function(NULL_TREE, fndecl, NULL_TREE, NULL_TREE, 1);
  store_parm_decls();

  if (DECL_NAME(fndecl) == ansi_opname[MODIFY_EXPR]) {
    do_build_assign_ref(fndecl);
  } else if (destructor_decl_p(fndecl)) {
    // An empty body: the destructors of members and bases are added by
    // the function's end.
  } else {
    tree arg_chain = TREE_CHAIN(TYPE_ARG_TYPES(TREE_TYPE(fndecl)));
    if (DECL_CONSTRUCTOR_FOR_VBASE_P(fndecl) && arg_chain) arg_chain = TREE_CHAIN(arg_chain);
    if (arg_chain && arg_chain != void_list_node)
      do_build_copy_constructor(fndecl);
    else if (TYPE_NEEDS_CONSTRUCTING(current_class_type))
      setup_vtbl_ptr();
  }

  // Inline only when small enough, judged as if it were not inline.
  judge_inline_by_size = 1;
  finish_function(lineno, 0, nested);

  input_filename = saved_filename;
  lineno = saved_lineno;
  extract_interface_info();
  if (nested) pop_cp_function_context(NULL_TREE);
}

void do_inline_function_hair(tree type, tree friend_list) {
  // Members whose names wait are implicit ones, with no bodies read here.
  tree method_vec = CLASSTYPE_METHOD_VEC_RAW(type);
  tree method = NULL_TREE;
  if (method_vec && TREE_VEC_LENGTH(method_vec) > 0) {
    method = TREE_VEC_ELT(method_vec, 0);
    if (!method && TREE_VEC_LENGTH(method_vec) > 1) method = TREE_VEC_ELT(method_vec, 1);
  }
  for (; method; method = TREE_CHAIN(method)) {
    if (TREE_CODE(method) != FUNCTION_DECL || !DECL_LANG_SPECIFIC(method)) continue;
    pending_inline *info = DECL_PENDING_INLINE_INFO(method);
    if (!info) continue;
    my_friendly_assert(info->fndecl == method, 238);
    make_arguments_belong_to(method);
    // Found by its mangled name at file scope; a local class's members
    // are not.
    if (!current_function_decl) IDENTIFIER_GLOBAL_VALUE(DECL_ASSEMBLER_NAME(method)) = method;
  }
  for (; friend_list; friend_list = TREE_CHAIN(friend_list)) {
    tree fndecl = TREE_VALUE(friend_list);
    if (!fndecl || TREE_CODE(fndecl) != FUNCTION_DECL || !DECL_LANG_SPECIFIC(fndecl)) continue;
    pending_inline *info = DECL_PENDING_INLINE_INFO(fndecl);
    if (!info) continue;
    my_friendly_assert(info->fndecl == fndecl, 239);
    make_arguments_belong_to(fndecl);
    if (!current_function_decl) IDENTIFIER_GLOBAL_VALUE(DECL_ASSEMBLER_NAME(fndecl)) = fndecl;
  }
}

}  // namespace compiler
