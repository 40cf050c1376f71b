// What a constructor of a class must initialise besides what its user
// writes: the direct bases to construct, the table pointers of base
// subobjects to set, and the members that need construction or have a
// default initialiser. A derived class reuses the lists of bases that have
// no constructor of their own.
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// The byte offset of the table pointer of BINFO's class within the
// object, or none when the class has no such pointer.
tree vfield_offset_or_none(tree binfo) {
  if (!binfo || binfo == error_mark_node || !TYPE_VFIELD(BINFO_TYPE(binfo))) return NULL_TREE;
  return get_vfield_offset(binfo);
}

bool same_offset(tree a, tree b) { return a && b && tree_int_cst_equal(a, b); }

}  // namespace

tree maybe_fixup_vptrs(tree for_type, tree binfo, tree base_init_list) {
  tree own = vfield_offset_or_none(TYPE_BINFO(for_type));
  tree bases = vfield_offset_or_none(binfo);
  for (tree vfields = CLASSTYPE_VFIELDS(BINFO_TYPE(binfo)); vfields; vfields = TREE_CHAIN(vfields)) {
    tree basetype = VF_NORMAL_VALUE(vfields) ? TYPE_MAIN_VARIANT(VF_NORMAL_VALUE(vfields)) : VF_BASETYPE_VALUE(vfields);
    tree base_binfo = get_binfo(basetype, for_type, 0);
    if (!base_binfo || base_binfo == error_mark_node) continue;
    tree base_offset = vfield_offset_or_none(base_binfo);
    if (!base_offset) continue;
    if (!same_offset(base_offset, own) && !same_offset(base_offset, bases))
      base_init_list = tree_cons(error_mark_node, base_binfo, base_init_list);
  }
  return base_init_list;
}

void build_class_init_list(tree type) {
  tree member_init_list = NULL_TREE;
  for (tree x = TYPE_FIELDS(type); x; x = TREE_CHAIN(x)) {
    if (TREE_CODE(x) != FIELD_DECL) continue;
    if (TYPE_NEEDS_CONSTRUCTING(TREE_TYPE(x)) || DECL_INITIAL(x) != NULL_TREE)
      member_init_list = tree_cons(x, type, member_init_list);
  }
  member_init_list = nreverse(member_init_list);

  // The entry that sets the class's own table pointers, done last.
  tree base_init_list = NULL_TREE;
  if (TYPE_VIRTUAL_P(type)) {
    base_init_list = build_tree_list(error_mark_node, TYPE_BINFO(type));
    if (!CLASSTYPE_NEEDS_VIRTUAL_REINIT(type)) TREE_VALUE(base_init_list) = NULL_TREE;
    TREE_ADDRESSABLE(base_init_list) = 1;
  }

  tree binfos = BINFO_BASETYPES(TYPE_BINFO(type));
  int n_baseclasses = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  for (int i = n_baseclasses - 1; i >= 0; i--) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    // Virtual bases are constructed by the constructor of the complete
    // object.
    if (TREE_VIA_VIRTUAL(base_binfo)) continue;
    tree basetype = BINFO_TYPE(base_binfo);

    if (TYPE_HAS_CONSTRUCTOR(basetype)) {
      base_init_list = maybe_fixup_vptrs(type, base_binfo, base_init_list);
      base_init_list = tree_cons(NULL_TREE, base_binfo, base_init_list);
      continue;
    }

    tree blist = CLASSTYPE_BASE_INIT_LIST(basetype);
    if (blist == NULL_TREE) continue;

    base_init_list = maybe_fixup_vptrs(type, base_binfo, base_init_list);
    if (TREE_VALUE(blist) && TREE_CODE(TREE_VALUE(blist)) == TREE_VEC &&
        tree_int_cst_equal(BINFO_OFFSET(base_binfo), BINFO_OFFSET(TREE_VALUE(blist)))) {
      if (base_init_list == NULL_TREE) {
        base_init_list = blist;
      } else if (!TREE_ADDRESSABLE(blist)) {
        // The base's list does more than set a table pointer.
        base_init_list = build_tree_list(blist, base_init_list);
      } else if (TREE_ADDRESSABLE(base_init_list) && TREE_VALUE(base_init_list) == NULL_TREE) {
        // This class sets no pointers itself: the base's list serves.
        base_init_list = blist;
      } else if (!CLASSTYPE_NEEDS_VIRTUAL_REINIT(type)) {
        tree last = tree_last(base_init_list);
        while (TREE_VALUE(last) && TREE_CODE(TREE_VALUE(last)) == TREE_LIST) last = tree_last(TREE_VALUE(last));
        if (TREE_VALUE(last) == NULL_TREE) base_init_list = build_tree_list(blist, base_init_list);
      }
    } else if (base_init_list) {
      base_init_list = tree_cons(NULL_TREE, base_binfo, base_init_list);
    } else {
      base_init_list = CLASSTYPE_BINFO_AS_LIST(basetype);
    }
  }

  if (base_init_list) {
    CLASSTYPE_BASE_INIT_LIST(type) = member_init_list ? build_tree_list(base_init_list, member_init_list) : base_init_list;
  } else if (member_init_list) {
    CLASSTYPE_BASE_INIT_LIST(type) = member_init_list;
  }
}

}  // namespace compiler
