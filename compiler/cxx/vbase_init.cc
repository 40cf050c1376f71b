// Virtual-base pointers of an object under construction, the list of the
// distinct virtual bases of a lattice, and where a class's debugging
// information is written. The walks keep, in the search slot of each
// virtual base class, the address of that base in the complete object.
#include <cstring>

#include "compiler/core/tree.h"
#include "compiler/core/toplev.h"
#include "compiler/cxx/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/function.h"

namespace compiler {

tree vbase_decl_ptr_intermediate;

namespace {

// The walk callbacks take nothing but a binfo, so their inputs and results pass through these
// variables. Both init_vbase_pointers and get_vbase_types overwrite vbase_types, so neither may
// start while a walk of the other is in progress.
tree vbase_types;
tree vbase_decl_ptr;
tree vbase_decl;
tree vbase_init_result;

bool vbase_name_p(tree name) {
  const char *p = IDENTIFIER_POINTER(name);
  // The first character may be anything but the terminator: `_vb.A' and `$vb.A' both match. The
  // tests stop at the end of a short name, so nothing past it is read.
  return p[0] && p[1] == 'v' && p[2] == 'b' && p[3] == '.';
}

bool vfield_name_p(tree name) { return std::strncmp(IDENTIFIER_POINTER(name), "_vptr.", 6) == 0; }

// Gives each virtual base met below BINFO its address in the complete
// object, and marks BINFO for the walks that follow.
void dfs_find_vbases(tree binfo) {
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  for (int i = n_baselinks - 1; i >= 0; i--) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    tree vbase = BINFO_TYPE(base_binfo);
    // A filled slot means the base was already reached along another path, so its address is built
    // once.
    if (!TREE_VIA_VIRTUAL(base_binfo) || CLASSTYPE_SEARCH_SLOT(vbase)) continue;
    tree node = binfo_member(vbase, vbase_types);
    CLASSTYPE_SEARCH_SLOT(vbase) = build(PLUS_EXPR, build_pointer_type(vbase), vbase_decl_ptr, BINFO_OFFSET(node));
  }
  // The first mark selects binfos for dfs_init_vbase_pointers, which clears it; the second
  // outlasts that walk and selects them for dfs_clear_vbase_slots.
  SET_BINFO_VTABLE_PATH_MARKED(binfo);
  SET_BINFO_NEW_VTABLE_MARKED(binfo);
}

void dfs_clear_vbase_slots(tree binfo) {
  // A slot left filled would make the next dfs_find_vbases skip this base and keep an address
  // built from an earlier object pointer.
  CLASSTYPE_SEARCH_SLOT(BINFO_TYPE(binfo)) = NULL_TREE;
  CLEAR_BINFO_VTABLE_PATH_MARKED(binfo);
  CLEAR_BINFO_NEW_VTABLE_MARKED(binfo);
}

void dfs_get_vbase_types(tree binfo) {
  // MARKED2 sits on the class and not on the binfo, so a virtual base shared by several paths
  // enters the list once.
  if (TREE_VIA_VIRTUAL(binfo) && !CLASSTYPE_MARKED2(BINFO_TYPE(binfo))) {
    vbase_types = make_binfo(size_zero_node, binfo, BINFO_VTABLE(binfo), BINFO_VIRTUALS(binfo), vbase_types);
    TREE_VIA_VIRTUAL(vbase_types) = 1;
    CLASSTYPE_MARKED2(BINFO_TYPE(binfo)) = 1;
  }
  SET_BINFO_MARKED(binfo);
}

}  // namespace

void dfs_init_vbase_pointers(tree binfo) {
  tree type = BINFO_TYPE(binfo);
  tree fields = TYPE_FIELDS(type);
  // Cleared ahead of the early return, so that a class without virtual base pointers also loses
  // its mark.
  CLEAR_BINFO_VTABLE_PATH_MARKED(binfo);
  // A class with run-time type information starts with its table pointer.
  if (fields && DECL_NAME(fields) && vfield_name_p(DECL_NAME(fields))) fields = TREE_CHAIN(fields);
  if (!fields || !DECL_NAME(fields) || !vbase_name_p(DECL_NAME(fields))) return;

  tree this_vbase_ptr = vbase_decl_ptr_intermediate;
  // The pointer must have exactly the type of this binfo, because the field references below are
  // built on what it points to.
  if (build_pointer_type(type) != TYPE_MAIN_VARIANT(TREE_TYPE(this_vbase_ptr))) my_friendly_abort(125);

  for (; fields && DECL_NAME(fields) && vbase_name_p(DECL_NAME(fields)); fields = TREE_CHAIN(fields)) {
    tree vbase = TREE_TYPE(TREE_TYPE(fields));
    tree ref = build(COMPONENT_REF, TREE_TYPE(fields), build_indirect_ref(this_vbase_ptr, nullptr), fields);
    tree init = CLASSTYPE_SEARCH_SLOT(vbase);
    vbase_init_result =
        tree_cons(binfo_member(vbase, vbase_types), build_modify_expr(ref, NOP_EXPR, init), vbase_init_result);
  }
}

tree init_vbase_pointers(tree type, tree decl_ptr) {
  if (!TYPE_USES_VIRTUAL_BASECLASSES(type)) return NULL_TREE;
  int old_flag = flag_this_is_variable;
  // A negative value keeps build_modify_expr from warning about assignments to `this'; the old
  // value is restored before the return.
  flag_this_is_variable = -2;
  tree binfo = TYPE_BINFO(type);
  vbase_types = CLASSTYPE_VBASECLASSES(type);
  vbase_decl_ptr = decl_ptr;
  vbase_decl = build_indirect_ref(decl_ptr, nullptr);
  vbase_decl_ptr_intermediate = decl_ptr;
  vbase_init_result = NULL_TREE;
  // The order matters: the first walk fills the slots, the second turns them into assignments and
  // the third empties them.
  dfs_walk(binfo, dfs_find_vbases, unmarked_vtable_pathp);
  dfs_walk(binfo, dfs_init_vbase_pointers, marked_vtable_pathp);
  dfs_walk(binfo, dfs_clear_vbase_slots, marked_new_vtablep);
  flag_this_is_variable = old_flag;
  return vbase_init_result;
}

tree get_vbase_types(tree type) {
  tree binfo = TREE_CODE(type) == TREE_VEC ? type : TYPE_BINFO(type);
  vbase_types = NULL_TREE;
  dfs_walk(binfo, dfs_get_vbase_types, unmarkedp);
  dfs_walk(binfo, dfs_unmark, markedp);
  // Bases first, each virtual base once.
  vbase_types = nreverse(vbase_types);
  // Each class marked by the walk has an entry in this list, so this loop resets MARKED2 for the
  // next call.
  for (tree v = vbase_types; v; v = TREE_CHAIN(v)) CLASSTYPE_MARKED2(BINFO_TYPE(v)) = 0;
  return vbase_types;
}

void clear_search_slots(tree type) {
  dfs_walk(TYPE_BINFO(type), dfs_clear_search_slot, dfs_search_slot_nonempty_p);
}

void dfs_debug_mark(tree binfo) {
  tree t = BINFO_TYPE(binfo);
  tree methods = CLASSTYPE_METHOD_VEC(t);
  // Set before the returns below, so a class whose information is left to another unit also counts
  // as handled.
  CLASSTYPE_DEBUG_REQUESTED(t) = 1;
  if (!methods) return;
  // A known interface: the information is written where it belongs.
  if (CLASSTYPE_INTERFACE_KNOWN(t) || (write_virtuals == 2 && TYPE_VIRTUAL_P(t))) return;
  bool member_here = current_function_decl && DECL_LANG_SPECIFIC(current_function_decl) &&
                     DECL_CLASS_CONTEXT(current_function_decl) == t;
  if (!member_here) {
    tree fn = TREE_VEC_LENGTH(methods) > 0 && TREE_VEC_ELT(methods, 0) ? TREE_VEC_ELT(methods, 0)
              : TREE_VEC_LENGTH(methods) > 1                           ? TREE_VEC_ELT(methods, 1)
                                                                       : NULL_TREE;
    // The unit that defines an out-of-line virtual function writes it.
    for (; fn; fn = TREE_CHAIN(fn)) {
      if (TREE_CODE(fn) == FUNCTION_DECL && DECL_VINDEX(fn) && DECL_LANG_SPECIFIC(fn) && !DECL_THIS_INLINE(fn) &&
          !DECL_ABSTRACT_VIRTUAL_P(fn))
        return;
    }
  }
  if (TYPE_NAME(t) && TREE_CODE(TYPE_NAME(t)) == TYPE_DECL) DECL_EXTERNAL(TYPE_NAME(t)) = 0;
  rest_of_type_compilation(t, global_bindings_p());
}

void note_debug_info_needed(tree type) {
  dfs_walk(TYPE_BINFO(type), dfs_debug_mark, dfs_debug_unmarkedp);
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field)) {
    if (TREE_CODE(field) != FIELD_DECL) continue;
    tree ttype = target_type(TREE_TYPE(field));
    // The dfs_debug_unmarkedp test is what ends the recursion when classes point at each other, as
    // with a field `B *b' in A and `A *a' in B.
    if (IS_AGGR_TYPE(ttype) && TYPE_LANG_SPECIFIC(ttype) && dfs_debug_unmarkedp(TYPE_BINFO(ttype)))
      note_debug_info_needed(ttype);
  }
}

}  // namespace compiler
