// Overriders in the virtual tables of all bases: each entry that an
// overrider replaces gets the overrider and the adjustment from the object
// pointer the caller has to the one the overrider expects; the adjustments
// are recomputed once the virtual bases are placed, and a virtual base
// reached along several paths has its entries merged.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {


// Whether the object parameter of a member function points to a const
// object.
int object_readonly(tree fndecl) {
  tree types = TYPE_ARG_TYPES(TREE_TYPE(fndecl));
  if (!types || !TREE_VALUE(types)) return 0;
  tree object = TREE_VALUE(types);
  if (TREE_CODE(object) == POINTER_TYPE || TREE_CODE(object) == REFERENCE_TYPE) object = TREE_TYPE(object);
  return TREE_READONLY(object);
}

// Gives node N of class T a table of its own, once.
void own_table(tree binfo, tree t) {
  if (BINFO_NEW_VTABLE_MARKED(binfo)) return;
  if (binfo == TYPE_BINFO(t)) {
    tree vfield = TYPE_VFIELD(t);
    tree source = vfield && DECL_FIELD_CONTEXT(vfield) ? TYPE_BINFO(DECL_FIELD_CONTEXT(vfield)) : TYPE_BINFO(t);
    build_vtable(source, t);
  } else {
    prepare_fresh_vtable(binfo, t);
  }
}

// The adjustment for overrider FNDECL replacing BASE_FN in the table of
// node BINFO of class T.
tree overrider_delta(tree fndecl, tree base_fn, tree binfo, tree t) {
  tree offset = get_class_offset(DECL_CLASS_CONTEXT(fndecl), t, binfo, fndecl);
  tree base_offset = size_binop(PLUS_EXPR, get_derived_offset(binfo, DECL_CONTEXT(base_fn)), BINFO_OFFSET(binfo));
  return size_binop(MINUS_EXPR, offset, base_offset);
}

// The entries of a node's table by the name of their function, while the
// overriders of one class are written into the tables of its bases: each
// overrider then visits only the entries of its own name, not the whole
// table. An entry only ever takes an overrider of its own name or a thunk,
// so its name stays; a table replaced by a fresh copy is indexed again.
struct table_index {
  tree head = NULL_TREE;  // the list indexed
  bool stale = false;
  std::vector<tree> nodes;  // the list's nodes by position
  std::unordered_map<tree, std::vector<unsigned>> positions;
};
std::unordered_map<tree, table_index> table_indexes;

// The entries a function can override are those of its name; destructors
// override each other whatever their names.
tree overrider_key(tree fndecl) { return destructor_decl_p(fndecl) ? error_mark_node : DECL_NAME(fndecl); }

table_index &index_of_table(tree binfo) {
  table_index &index = table_indexes[binfo];
  tree head = BINFO_VIRTUALS(binfo);
  if (index.head == head && !index.stale && !index.nodes.empty()) return index;
  index.head = head;
  index.stale = false;
  index.nodes.clear();
  index.positions.clear();
  tree virtuals = head;
  unsigned first = static_cast<unsigned>(skip_rtti_stuff(&virtuals));
  for (tree node = head; node; node = TREE_CHAIN(node)) index.nodes.push_back(node);
  for (unsigned n = first; n < index.nodes.size(); n++)
    if (tree fn = vtable_entry_fndecl(TREE_VALUE(index.nodes[n]))) index.positions[overrider_key(fn)].push_back(n);
  return index;
}

}  // namespace

void forget_table_indexes() { table_indexes.clear(); }

int overrides(tree fndecl, tree base_fndecl) {
  bool dtor = destructor_decl_p(fndecl), base_dtor = destructor_decl_p(base_fndecl);
  if (dtor && base_dtor) return 1;
  if (dtor || base_dtor) return 0;
  if (DECL_NAME(fndecl) != DECL_NAME(base_fndecl)) return 0;
  tree types = TYPE_ARG_TYPES(TREE_TYPE(fndecl));
  tree base_types = TYPE_ARG_TYPES(TREE_TYPE(base_fndecl));
  if (!types || !base_types) return 0;
  if (object_readonly(fndecl) != object_readonly(base_fndecl)) return 0;
  return compparms(TREE_CHAIN(base_types), TREE_CHAIN(types), 3) ? 1 : 0;
}

int strictly_overrides(tree fndecl1, tree fndecl2) {
  int distance = get_base_distance(DECL_CLASS_CONTEXT(fndecl2), DECL_CLASS_CONTEXT(fndecl1), 0, nullptr);
  return distance == -2 || distance > 0 ? 1 : 0;
}

tree get_derived_offset(tree binfo, tree type) {
  tree offset1 = get_vfield_offset(TYPE_BINFO(BINFO_TYPE(binfo)));
  int i;
  while (BINFO_BASETYPES(binfo) && (i = CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(binfo))) != -1 &&
         i < BINFO_N_BASETYPES(binfo)) {
    if (BINFO_TYPE(binfo) == type) break;
    binfo = BINFO_BASETYPE(binfo, i);
  }
  tree offset2 = get_vfield_offset(TYPE_BINFO(BINFO_TYPE(binfo)));
  return size_binop(MINUS_EXPR, offset1, offset2);
}

tree get_class_offset_1(tree parent, tree binfo, tree context, tree t, tree fndecl) {
  if (binfo == parent) return error_mark_node;
  tree rval = NULL_TREE;
  for (int i = 0; i < BINFO_N_BASETYPES(binfo); i++) {
    tree base_binfo = BINFO_BASETYPE(binfo, i);
    if (TREE_VIA_VIRTUAL(base_binfo)) {
      base_binfo = binfo_member(BINFO_TYPE(base_binfo), CLASSTYPE_VBASECLASSES(t));
      if (!base_binfo) continue;
    }
    tree nrval = get_class_offset_1(parent, base_binfo, context, t, fndecl);
    if (nrval && (nrval != error_mark_node || rval == NULL_TREE)) {
      if (rval && rval != error_mark_node && nrval != error_mark_node && !tree_int_cst_equal(nrval, rval)) {
        error("every virtual function must have a unique final overrider");
        cp_error("  found two (or more) `%T' class subobjects in `%T'", context, t);
        cp_error("  with virtual `%D' from virtual base class", fndecl);
        return rval;
      }
      rval = nrval;
    }
    if (rval && BINFO_TYPE(binfo) == context) {
      my_friendly_assert(rval == error_mark_node || tree_int_cst_equal(rval, BINFO_OFFSET(binfo)), 999);
      rval = BINFO_OFFSET(binfo);
    }
  }
  return rval;
}

tree get_class_offset(tree context, tree t, tree binfo, tree fndecl) {
  if (context == t) return integer_zero_node;
  if (BINFO_TYPE(binfo) == context) return BINFO_OFFSET(binfo);

  // The bases sharing the node's table pointer first.
  tree first_binfo = binfo;
  int i;
  while (BINFO_BASETYPES(binfo) && (i = CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(binfo))) != -1 &&
         i < BINFO_N_BASETYPES(binfo)) {
    binfo = BINFO_BASETYPE(binfo, i);
    if (BINFO_TYPE(binfo) == context) return BINFO_OFFSET(binfo);
  }

  tree offset = get_class_offset_1(first_binfo, TYPE_BINFO(t), context, t, fndecl);
  if (offset == NULL_TREE || TREE_CODE(offset) != INTEGER_CST) my_friendly_abort(999);
  return offset;
}

void modify_one_vtable(tree binfo, tree t, tree fndecl, tree pfn) {
  if (flag_rtti) own_table(binfo, t);
  if (fndecl == NULL_TREE) return;

  // The entries are read from the list as it was on entry, and written into
  // the node's own table, which own_table may have just copied from it.
  table_index &index = index_of_table(binfo);
  tree key = overrider_key(fndecl);
  auto found = index.positions.find(key);
  if (found == index.positions.end()) return;
  for (unsigned n : found->second) {
    tree current_fndecl = vtable_entry_fndecl(TREE_VALUE(index.nodes[n]));
    if (!current_fndecl || !overrides(fndecl, current_fndecl)) continue;
    tree this_offset = overrider_delta(fndecl, current_fndecl, binfo, t);
    // A node still in use elsewhere must not be changed.
    my_friendly_assert(!TREE_USED(binfo), 999);
    own_table(binfo, t);
    tree entry = BINFO_VIRTUALS(binfo) == index.head ? index.nodes[n] : get_vtable_entry_n(BINFO_VIRTUALS(binfo), n);
    modify_vtable_entry(entry, build_vtable_entry(this_offset, pfn), fndecl);
    tree now = vtable_entry_fndecl(TREE_VALUE(entry));
    if (now && overrider_key(now) != key) index.stale = true;
  }
}

void modify_all_direct_vtables(tree binfo, int do_self, tree t, tree fndecl, tree pfn) {
  if (do_self && CLASSTYPE_VFIELDS(BINFO_TYPE(binfo))) modify_one_vtable(binfo, t, fndecl, pfn);
  for (int i = 0; i < BINFO_N_BASETYPES(binfo); i++) {
    tree base_binfo = BINFO_BASETYPE(binfo, i);
    int is_not_base_vtable = i != CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(binfo));
    if (!TREE_VIA_VIRTUAL(base_binfo)) modify_all_direct_vtables(base_binfo, is_not_base_vtable, t, fndecl, pfn);
  }
}

void modify_all_indirect_vtables(tree binfo, int do_self, int via_virtual, tree t, tree fndecl, tree pfn) {
  if (do_self && via_virtual && CLASSTYPE_VFIELDS(BINFO_TYPE(binfo))) modify_one_vtable(binfo, t, fndecl, pfn);
  for (int i = 0; i < BINFO_N_BASETYPES(binfo); i++) {
    tree base_binfo = BINFO_BASETYPE(binfo, i);
    int is_not_base_vtable = i != CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(binfo));
    if (TREE_VIA_VIRTUAL(base_binfo)) {
      via_virtual = 1;
      base_binfo = binfo_member(BINFO_TYPE(base_binfo), CLASSTYPE_VBASECLASSES(t));
      if (!base_binfo) continue;
    }
    modify_all_indirect_vtables(base_binfo, is_not_base_vtable, via_virtual, t, fndecl, pfn);
  }
}

void modify_all_vtables(tree t, tree fndecl, tree vfn) {
  // The tables of non-virtual bases are used in preference to those of
  // virtual bases.
  modify_all_direct_vtables(TYPE_BINFO(t), 1, t, fndecl, vfn);
  if (TYPE_USES_VIRTUAL_BASECLASSES(t)) modify_all_indirect_vtables(TYPE_BINFO(t), 1, 0, t, fndecl, vfn);
}

void fixup_vtable_deltas1(tree binfo, tree t) {
  tree virtuals = BINFO_VIRTUALS(binfo);
  unsigned n = static_cast<unsigned>(skip_rtti_stuff(&virtuals));
  for (; virtuals; virtuals = TREE_CHAIN(virtuals), n++) {
    tree entry = TREE_VALUE(virtuals);
    tree fndecl = vtable_entry_fndecl(entry);
    if (!fndecl) continue;
    tree pfn = fnaddr_from_vtable_entry(entry);
    tree delta = delta_from_vtable_entry(entry);
    tree this_offset = overrider_delta(fndecl, fndecl, binfo, t);
    // Deltas are compared as the signed offsets they stand for.
    if (int_cst_value(this_offset) == int_cst_value(delta)) continue;
    my_friendly_assert(!TREE_USED(binfo), 999);
    own_table(binfo, t);
    modify_vtable_entry(get_vtable_entry_n(BINFO_VIRTUALS(binfo), n), build_vtable_entry(this_offset, pfn), fndecl);
  }
}

void fixup_vtable_deltas(tree binfo, int init_self, tree t) {
  for (int i = 0; i < BINFO_N_BASETYPES(binfo); i++) {
    tree base_binfo = BINFO_BASETYPE(binfo, i);
    int is_not_base_vtable = i != CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(binfo));
    if (!TREE_VIA_VIRTUAL(base_binfo)) fixup_vtable_deltas(base_binfo, is_not_base_vtable, t);
  }
  if (init_self && CLASSTYPE_VFIELDS(BINFO_TYPE(binfo))) fixup_vtable_deltas1(binfo, t);
}

// Merges into the virtual table of BINFO (a base of T) the entries of OLD,
// the same base's table reached another way: entries whose functions one
// side strictly overrides take that side's function, and an entry with no
// final overrider becomes an abstract placeholder (marking T abstract).
// Takes a fresh table for BINFO (prepare_fresh_vtable) when neither table
// can be shared, and shares OLD's when every entry came from it.
void override_one_vtable(tree binfo, tree old, tree t) {
  enum { reuse_new, reuse_old, undecided, neither } choose = undecided;
  if (BINFO_NEW_VTABLE_MARKED(binfo)) choose = neither;

  tree virtuals = BINFO_VIRTUALS(binfo);
  tree old_virtuals = BINFO_VIRTUALS(old);
  skip_rtti_stuff(&virtuals);
  skip_rtti_stuff(&old_virtuals);

  // Each restart after taking a fresh table begins the comparison again.
  auto restart = [&]() {
    prepare_fresh_vtable(binfo, t);
    override_one_vtable(binfo, old, t);
  };

  for (; virtuals && old_virtuals; virtuals = TREE_CHAIN(virtuals), old_virtuals = TREE_CHAIN(old_virtuals)) {
    tree fndecl = vtable_entry_fndecl(TREE_VALUE(virtuals));
    tree old_fndecl = vtable_entry_fndecl(TREE_VALUE(old_virtuals));
    if (!fndecl || !old_fndecl) continue;
    if (DECL_ASSEMBLER_NAME(fndecl) == DECL_ASSEMBLER_NAME(old_fndecl)) continue;

    if (strictly_overrides(fndecl, old_fndecl)) {
      if (choose == undecided) {
        choose = reuse_new;
      } else if (choose == reuse_old) {
        choose = neither;
        if (!BINFO_NEW_VTABLE_MARKED(binfo)) {
          restart();
          return;
        }
      }
    } else if (strictly_overrides(old_fndecl, fndecl)) {
      if (choose == undecided) {
        choose = reuse_old;
      } else if (choose == reuse_new) {
        choose = neither;
        if (!BINFO_NEW_VTABLE_MARKED(binfo)) {
          restart();
          return;
        }
        TREE_VALUE(virtuals) = TREE_VALUE(old_virtuals);
      } else if (choose == neither) {
        TREE_VALUE(virtuals) = TREE_VALUE(old_virtuals);
      }
    } else {
      choose = neither;
      if (!BINFO_NEW_VTABLE_MARKED(binfo)) {
        restart();
        return;
      }
      // No final overrider: the entry becomes a pure placeholder, which
      // makes the class abstract.
      tree placeholder = copy_node(fndecl);
      copy_lang_decl(placeholder);
      DECL_ABSTRACT_VIRTUAL_P(placeholder) = 1;
      if (!CLASSTYPE_ABSTRACT_VIRTUALS(t)) CLASSTYPE_ABSTRACT_VIRTUALS(t) = error_mark_node;
      tree vfn = build1(ADDR_EXPR, flag_vtable_thunks ? vtable_entry_type : ptr_type_node, placeholder);
      TREE_CONSTANT(vfn) = 1;
      TREE_VALUE(virtuals) = build_vtable_entry(integer_zero_node, vfn);
    }
  }

  if (choose == reuse_old) {
    BINFO_VTABLE(binfo) = BINFO_VTABLE(old);
    BINFO_VIRTUALS(binfo) = BINFO_VIRTUALS(old);
  }
}

void merge_overrides(tree binfo, tree old, int do_self, tree t) {
  if (do_self && CLASSTYPE_VFIELDS(BINFO_TYPE(binfo))) override_one_vtable(binfo, old, t);
  for (int i = 0; i < BINFO_N_BASETYPES(binfo) && i < BINFO_N_BASETYPES(old); i++) {
    tree base_binfo = BINFO_BASETYPE(binfo, i);
    tree old_base_binfo = BINFO_BASETYPE(old, i);
    int is_not_base_vtable = i != CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(binfo));
    if (!TREE_VIA_VIRTUAL(base_binfo)) merge_overrides(base_binfo, old_base_binfo, is_not_base_vtable, t);
  }
}

}  // namespace compiler
