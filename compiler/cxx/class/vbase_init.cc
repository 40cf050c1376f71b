// Virtual-base pointers of an object under construction, the list of the
// distinct virtual bases of a lattice, and where a class's debugging
// information is written. The walks keep, in the search slot of each
// virtual base class, the address of that base in the complete object.
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/driver/toplev.h"
#include "compiler/core/run_state.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"

namespace compiler {

tree vbase_decl_ptr_intermediate;

namespace {

tree vbase_types;
tree vbase_decl_ptr;
tree vbase_decl;
tree vbase_init_result;

// Gives each virtual base met below BINFO its address in the complete
// object, and marks BINFO for the walks that follow.
void dfs_find_vbases(tree binfo) {
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  for (int i = n_baselinks - 1; i >= 0; i--) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    tree vbase = BINFO_TYPE(base_binfo);
    if (!TREE_VIA_VIRTUAL(base_binfo) || CLASSTYPE_SEARCH_SLOT(vbase)) continue;
    tree node = binfo_member(vbase, vbase_types);
    CLASSTYPE_SEARCH_SLOT(vbase) = build(PLUS_EXPR, build_pointer_type(vbase), vbase_decl_ptr, BINFO_OFFSET(node));
  }
  SET_BINFO_VTABLE_PATH_MARKED(binfo);
  SET_BINFO_NEW_VTABLE_MARKED(binfo);
}

void dfs_clear_vbase_slots(tree binfo) {
  CLASSTYPE_SEARCH_SLOT(BINFO_TYPE(binfo)) = NULL_TREE;
  CLEAR_BINFO_VTABLE_PATH_MARKED(binfo);
  CLEAR_BINFO_NEW_VTABLE_MARKED(binfo);
}

// The offset entry of VBASE (or its class) in the list *OFFSETS, made by
// MAKE when missing.
template <typename F>
tree delta_of(tree vbase, tree *offsets, F make) {
  tree delta = purpose_member(vbase, *offsets);
  if (delta) return TREE_VALUE(delta);
  tree value = save_expr(make());
  *offsets = tree_cons(vbase, value, *offsets);
  return value;
}

// The writable local copy of the table of BINFO (a subobject at ADDR of a
// class constructed within T), made at its first use and the subobject
// pointed at it. *MADE tells whether this call made it.
tree local_table_copy(tree binfo, tree addr, tree t, bool *made) {
  tree vtbl = BINFO_VTABLE(binfo);
  tree nvtbl = lookup_name(DECL_NAME(vtbl), 0);
  *made = false;
  if (nvtbl && nvtbl != IDENTIFIER_GLOBAL_VALUE(DECL_NAME(vtbl))) return nvtbl;
  *made = true;
  nvtbl = build_decl(VAR_DECL, DECL_NAME(vtbl), TYPE_MAIN_VARIANT(TREE_TYPE(vtbl)));
  if (static_cast<unsigned>(DECL_ALIGN(nvtbl)) < TYPE_ALIGN(double_type_node))
    DECL_ALIGN(nvtbl) = static_cast<int>(TYPE_ALIGN(double_type_node));
  TREE_READONLY(nvtbl) = 0;
  DECL_ARTIFICIAL(nvtbl) = 1;
  nvtbl = pushdecl(nvtbl);
  cp_finish_decl(nvtbl, NULL_TREE, NULL_TREE, 0, LK_IMPLICIT);
  DECL_VIRTUAL_P(nvtbl) = 1;
  DECL_CONTEXT(nvtbl) = t;
  tree init = build(MODIFY_EXPR, TREE_TYPE(nvtbl), nvtbl, vtbl);
  TREE_SIDE_EFFECTS(init) = 1;
  expand_expr_stmt(init);
  tree vfield = TYPE_VFIELD(BINFO_TYPE(binfo));
  tree ref = build_vfield_ref(build_indirect_ref(addr, nullptr), vfield ? DECL_CONTEXT(vfield) : BINFO_TYPE(binfo));
  expand_expr_stmt(build_modify_expr(ref, NOP_EXPR, build_unary_op(ADDR_EXPR, nvtbl, 0)));
  return nvtbl;
}

// Points the table of BINFO (a subobject at ADDR) at a local copy whose
// entry 0, the distance to the complete object, leads to ORIG_ADDR, the
// object whose constructor or destructor runs: the table's own distance is
// that within a complete object of T, which this one is not.
void expand_headof_fixup(tree binfo, tree addr, tree orig_addr, tree t) {
  bool made;
  tree nvtbl = local_table_copy(binfo, addr, t, &made);
  if (!made) return;
  assemble_external(BINFO_VTABLE(binfo));
  tree delta = build(MINUS_EXPR, ptrdiff_type_node, build1(NOP_EXPR, ptr_type_node, orig_addr),
                     build1(NOP_EXPR, ptr_type_node, addr));
  tree entry = build_array_ref(nvtbl, integer_zero_node);
  if (flag_vtable_thunks) {
    delta = build1(NOP_EXPR, vtable_entry_type, delta);
  } else {
    entry = build_component_ref(entry, delta_identifier, NULL_TREE, 0);
    delta = convert(TREE_TYPE(entry), delta);
  }
  TREE_READONLY(entry) = 0;
  expand_expr_stmt(build_modify_expr(entry, NOP_EXPR, delta));
}

// Corrects, in the local copy of the table of BINFO (a subobject at ADDR
// within the virtual base VBASE at VBASE_ADDR), the deltas of the entries
// whose functions lie across a virtual base boundary, so that the complete
// object's layout is used while a base subobject is constructed. The
// correction is the virtual base's displacement, the same for every table
// inside it.
void expand_upcast_fixups(tree binfo, tree addr, tree vbase_addr, tree orig_addr, tree vbase, tree t,
                          tree *offsets) {
  tree vbase_delta = delta_of(vbase, offsets, [&] {
    return build(MINUS_EXPR, ptrdiff_type_node, CLASSTYPE_SEARCH_SLOT(BINFO_TYPE(vbase)), vbase_addr);
  });
  tree virtuals = BINFO_VIRTUALS(binfo);
  skip_rtti_stuff(&virtuals);
  for (; virtuals; virtuals = TREE_CHAIN(virtuals)) {
    tree fn = vtable_entry_function(TREE_VALUE(virtuals));
    if (!fn || fn == abort_fndecl) continue;
    tree vc = virtual_context(fn, t, vbase);
    if (vc == vbase) continue;
    tree idx = DECL_VINDEX(fn);
    tree vtbl = BINFO_VTABLE(binfo);
    bool made;
    tree nvtbl = local_table_copy(binfo, addr, t, &made);
    assemble_external(vtbl);
    tree old_delta = build_component_ref(build_array_ref(vtbl, idx), delta_identifier, NULL_TREE, 0);
    tree new_delta = build_component_ref(build_array_ref(nvtbl, idx), delta_identifier, NULL_TREE, 0);
    // An upcast: the virtual base's offset is added.
    old_delta = build_binary_op(PLUS_EXPR, old_delta, vbase_delta, 0);
    if (vc) {
      // Less the adjustment into the other virtual base.
      tree vc_delta = delta_of(vc, offsets, [&] {
        return build(MINUS_EXPR, ptrdiff_type_node, convert_pointer_to_real(vc, orig_addr),
                     CLASSTYPE_SEARCH_SLOT(BINFO_TYPE(vc)));
      });
      old_delta = build_binary_op(PLUS_EXPR, old_delta, vc_delta, 0);
    }
    TREE_READONLY(new_delta) = 0;
    expand_expr_stmt(build_modify_expr(new_delta, NOP_EXPR, old_delta));
  }
}

void fixup_virtual_upcast_offsets(tree real_binfo, tree binfo, int init_self, int can_elide, tree addr,
                                  tree orig_addr, tree type, tree vbase, tree *offsets) {
  tree real_binfos = BINFO_BASETYPES(real_binfo);
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = real_binfos ? TREE_VEC_LENGTH(real_binfos) : 0;
  for (int i = 0; i < n_baselinks; i++) {
    tree real_base_binfo = TREE_VEC_ELT(real_binfos, i);
    if (TREE_VIA_VIRTUAL(real_base_binfo)) continue;
    // The base sharing the class's table pointer has no table of its own.
    int is_not_base_vtable = i != CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(real_binfo));
    tree base_binfo = binfos && i < TREE_VEC_LENGTH(binfos) ? TREE_VEC_ELT(binfos, i) : real_base_binfo;
    fixup_virtual_upcast_offsets(real_base_binfo, base_binfo, is_not_base_vtable, can_elide, addr, orig_addr, type,
                                 vbase, offsets);
  }
  if (init_self && CLASSTYPE_VFIELDS(BINFO_TYPE(real_binfo))) {
    tree table_addr = save_expr(convert_pointer_to_real(binfo, addr));
    expand_headof_fixup(real_binfo, table_addr, orig_addr, type);
    // Thunks adjust at run time by themselves.
    if (!flag_vtable_thunks) expand_upcast_fixups(real_binfo, table_addr, addr, orig_addr, vbase, type, offsets);
  }
}

void dfs_get_vbase_types(tree binfo) {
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
  CLEAR_BINFO_VTABLE_PATH_MARKED(binfo);
  // A class with run-time type information starts with its table pointer.
  if (fields && DECL_NAME(fields) && vfield_name_p(DECL_NAME(fields))) fields = TREE_CHAIN(fields);
  if (!fields || !DECL_NAME(fields) || !vbase_name_p(DECL_NAME(fields))) return;

  tree this_vbase_ptr = vbase_decl_ptr_intermediate;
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
  flag_this_is_variable = -2;
  tree binfo = TYPE_BINFO(type);
  vbase_types = CLASSTYPE_VBASECLASSES(type);
  vbase_decl_ptr = decl_ptr;
  vbase_decl = build_indirect_ref(decl_ptr, nullptr);
  vbase_decl_ptr_intermediate = decl_ptr;
  vbase_init_result = NULL_TREE;
  dfs_walk(binfo, dfs_find_vbases, unmarked_vtable_pathp);
  dfs_walk(binfo, dfs_init_vbase_pointers, marked_vtable_pathp);
  dfs_walk(binfo, dfs_clear_vbase_slots, marked_new_vtablep);
  flag_this_is_variable = old_flag;
  return vbase_init_result;
}

void expand_indirect_vtbls_init(tree binfo, tree true_exp, tree decl_ptr, int use_computed_offsets) {
  tree type = BINFO_TYPE(binfo);
  if (!TYPE_USES_VIRTUAL_BASECLASSES(type)) return;
  int old_flag = flag_this_is_variable;
  vbase_types = CLASSTYPE_VBASECLASSES(type);
  vbase_decl_ptr = true_exp ? build_unary_op(ADDR_EXPR, true_exp, 0) : decl_ptr;
  vbase_decl = true_exp ? true_exp : build_indirect_ref(decl_ptr, nullptr);
  if (use_computed_offsets) flag_this_is_variable = -2;
  dfs_walk(binfo, dfs_find_vbases, unmarked_new_vtablep);

  rtx fixup_insns = nullptr;
  for (tree vbases = vbase_types; vbases; vbases = TREE_CHAIN(vbases)) {
    tree vclass = BINFO_TYPE(vbases);
    tree addr = use_computed_offsets ? CLASSTYPE_SEARCH_SLOT(vclass) : convert_pointer_to_vbase(vclass, vbase_decl_ptr);
    if (!addr || addr == error_mark_node) continue;
    expand_direct_vtbls_init(vbases, TYPE_BINFO(vclass), 1, 0, addr);
    // The complete object's own layout (computed offsets) needs none.
    if (use_computed_offsets) continue;
    tree offsets = NULL_TREE;
    push_to_sequence(fixup_insns);
    fixup_virtual_upcast_offsets(vbases, TYPE_BINFO(vclass), 1, 0, addr, vbase_decl_ptr, type, vbases, &offsets);
    fixup_insns = get_insns();
    end_sequence();
  }

  if (fixup_insns) {
    // Only a constructor running for a base subobject corrects the deltas.
    tree in_charge = lookup_name(in_charge_identifier, 0);
    if (!in_charge) {
      warning("recoverable internal compiler error, nobody's in charge!");
      in_charge = integer_zero_node;
    }
    expand_start_cond(build_binary_op(EQ_EXPR, in_charge, integer_zero_node, 1), 0);
    emit_insns(fixup_insns);
    expand_end_cond();
  }
  dfs_walk(binfo, dfs_clear_vbase_slots, marked_new_vtablep);
  flag_this_is_variable = old_flag;
}

tree get_vbase_types(tree type) {
  tree binfo = TREE_CODE(type) == TREE_VEC ? type : TYPE_BINFO(type);
  vbase_types = NULL_TREE;
  dfs_walk(binfo, dfs_get_vbase_types, unmarkedp);
  dfs_walk(binfo, dfs_unmark, markedp);
  // Bases first, each virtual base once.
  vbase_types = nreverse(vbase_types);
  for (tree v = vbase_types; v; v = TREE_CHAIN(v)) CLASSTYPE_MARKED2(BINFO_TYPE(v)) = 0;
  return vbase_types;
}

void clear_search_slots(tree type) {
  dfs_walk(TYPE_BINFO(type), dfs_clear_search_slot, dfs_search_slot_nonempty_p);
}

void dfs_debug_mark(tree binfo) {
  tree t = BINFO_TYPE(binfo);
  // Only the functions' kinds are read: names that wait go on waiting.
  tree methods = CLASSTYPE_METHOD_VEC_RAW(t);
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
  for_each_field_decl(type, [](tree field) {
    tree ttype = target_type(TREE_TYPE(field));
    if (IS_AGGR_TYPE(ttype) && TYPE_LANG_SPECIFIC(ttype) && dfs_debug_unmarkedp(TYPE_BINFO(ttype)))
      note_debug_info_needed(ttype);
  });
}

}  // namespace compiler
