// Base-class information nodes and the layout of the base-class part of an
// object: non-virtual bases in declaration order from offset 0, the
// pointers to virtual bases, the virtual bases after everything else, and
// the offsets of bases nested in bases brought up to date by giving each
// derived object its own copies of the nested nodes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

unsigned size_bits(tree size) { return size ? static_cast<unsigned>(TREE_INT_CST_LOW(size)) : 0; }

unsigned round_up(unsigned value, unsigned align) {
  if (align == 0) return value;
  return (value + align - 1) / align * align;
}

// The bits a base class adds to an object beyond its virtual bases.
unsigned nonvirtual_bits(tree basetype) {
  unsigned size = size_bits(TYPE_SIZE(basetype));
  unsigned vsize = size_bits(CLASSTYPE_VBASE_SIZE(basetype));
  return size > vsize ? size - vsize : 0;
}

}  // namespace

tree make_binfo(tree offset, tree binfo, tree vtable, tree virtuals, tree chain) {
  tree new_binfo = make_tree_vec(6);
  // A node's class is always a main variant already: copying a node needs
  // no look at the class itself.
  tree type;
  if (binfo && TREE_CODE(binfo) == TREE_VEC) {
    type = BINFO_TYPE(binfo);
  } else {
    type = binfo ? TYPE_MAIN_VARIANT(binfo) : NULL_TREE;
    binfo = binfo ? TYPE_BINFO(binfo) : NULL_TREE;
  }

  TREE_CHAIN(new_binfo) = chain;
  if (chain) TREE_USED(new_binfo) = TREE_USED(chain);

  TREE_TYPE(new_binfo) = type;
  BINFO_OFFSET(new_binfo) = offset;
  BINFO_VTABLE(new_binfo) = vtable;
  BINFO_VIRTUALS(new_binfo) = virtuals;
  BINFO_VPTR_FIELD(new_binfo) = NULL_TREE;

  if (binfo && BINFO_BASETYPES(binfo) != NULL_TREE)
    BINFO_BASETYPES(new_binfo) = copy_node(BINFO_BASETYPES(binfo));
  return new_binfo;
}

tree binfo_value(tree elem, tree type) {
  if (get_base_distance(elem, type, 0, nullptr) == -2)
    compiler_error("base class `%s' ambiguous in binfo_value", type_name_text(elem));
  if (elem == type) return TYPE_BINFO(type);
  if (TREE_CODE(elem) == RECORD_TYPE && TYPE_BINFO(elem) == type) return type;
  return get_binfo(elem, type, 0);
}

tree reverse_path(tree path) {
  tree prev = NULL_TREE;
  while (path) {
    tree next = BINFO_INHERITANCE_CHAIN(path);
    BINFO_INHERITANCE_CHAIN(path) = prev;
    prev = path;
    path = next;
  }
  return prev;
}

tree virtual_member(tree elem, tree list) {
  for (tree t = list; t; t = TREE_CHAIN(t))
    if (BINFO_TYPE(t) == elem) return t;

  tree rval = NULL_TREE;
  for (tree t = list; t; t = TREE_CHAIN(t)) {
    for (int i = BINFO_N_BASETYPES(t) - 1; i >= 0; i--) {
      tree nval = binfo_value(elem, BINFO_TYPE(BINFO_BASETYPE(t, i)));
      if (!nval || nval == error_mark_node) continue;
      if (rval && !tree_int_cst_equal(BINFO_OFFSET(nval), BINFO_OFFSET(rval))) my_friendly_abort(104);
      rval = nval;
    }
  }
  return rval;
}

void unshare_base_binfos(tree binfo) {
  tree binfos = BINFO_BASETYPES(binfo);
  if (!binfos) return;
  tree chain = NULL_TREE;
  for (int j = TREE_VEC_LENGTH(binfos) - 1; j >= 0; j--) {
    tree old_binfo = TREE_VEC_ELT(binfos, j);
    tree new_binfo = old_binfo;
    if (!TREE_VIA_VIRTUAL(old_binfo)) {
      new_binfo = make_binfo(BINFO_OFFSET(old_binfo), old_binfo, BINFO_VTABLE(old_binfo),
                             BINFO_VIRTUALS(old_binfo), chain);
      TREE_VEC_ELT(binfos, j) = new_binfo;
    }
    chain = new_binfo;
    TREE_VIA_PUBLIC(new_binfo) = TREE_VIA_PUBLIC(old_binfo);
    TREE_VIA_PROTECTED(new_binfo) = TREE_VIA_PROTECTED(old_binfo);
    BINFO_INHERITANCE_CHAIN(new_binfo) = binfo;
  }
}

void propagate_binfo_offsets(tree binfo, tree offset) {
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  int i = 0;
  while (i < n_baselinks) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    if (TREE_VIA_VIRTUAL(base_binfo)) {
      i++;
      continue;
    }
    // The spacing to the next non-virtual base, read before this one moves.
    tree delta = NULL_TREE;
    int j = i + 1;
    while (j < n_baselinks && TREE_VIA_VIRTUAL(TREE_VEC_ELT(binfos, j))) j++;
    if (j < n_baselinks)
      delta = size_binop(MINUS_EXPR, BINFO_OFFSET(TREE_VEC_ELT(binfos, j)), BINFO_OFFSET(base_binfo));

    BINFO_OFFSET(base_binfo) = offset;
    if (BINFO_BASETYPES(base_binfo)) {
      unshare_base_binfos(base_binfo);
      propagate_binfo_offsets(base_binfo, offset);
    }
    i = j;
    if (i < n_baselinks) offset = size_binop(PLUS_EXPR, offset, delta);
  }
}

tree layout_basetypes(tree rec, tree binfos) {
  tree vbase_decls = NULL_TREE;
  unsigned record_align = std::max(8u, static_cast<unsigned>(TYPE_ALIGN(rec)));
  unsigned const_size = 0;
  int n_baseclasses = binfos ? TREE_VEC_LENGTH(binfos) : 0;

  for (int i = 0; i < n_baseclasses; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    tree basetype = BINFO_TYPE(base_binfo);
    if (TYPE_SIZE(basetype) == NULL_TREE) continue;

    if (TREE_VIA_VIRTUAL(base_binfo)) {
      // A non-virtual base that holds a pointer to this virtual base
      // already serves.
      bool shared = false;
      for (int j = 0; j < n_baseclasses && !shared; j++) {
        tree other = TREE_VEC_ELT(binfos, j);
        if (!TREE_VIA_VIRTUAL(other) && TYPE_LANG_SPECIFIC(BINFO_TYPE(other)) &&
            binfo_member(basetype, CLASSTYPE_VBASECLASSES(BINFO_TYPE(other))))
          shared = true;
      }
      if (shared) continue;

      std::string name = std::string("_vb.") + type_name_text(basetype);
      tree decl = build_lang_field_decl(FIELD_DECL, get_identifier(name.c_str()), build_pointer_type(basetype));
      DECL_ASSEMBLER_NAME(decl) = get_identifier(".vb");
      DECL_VIRTUAL_P(decl) = 1;
      DECL_FIELD_CONTEXT(decl) = rec;
      DECL_CLASS_CONTEXT(decl) = rec;
      DECL_FCONTEXT(decl) = basetype;
      DECL_SAVED_INSNS(decl) = nullptr;
      DECL_FIELD_SIZE(decl) = 0;
      DECL_ALIGN(decl) = TYPE_ALIGN(ptr_type_node);
      TREE_CHAIN(decl) = vbase_decls;
      BINFO_VPTR_FIELD(base_binfo) = decl;
      vbase_decls = decl;

      if (warn_nonvdtor && TYPE_HAS_DESTRUCTOR(basetype) && CLASSTYPE_METHOD_VEC(basetype)) {
        tree dtor = TREE_VEC_ELT(CLASSTYPE_METHOD_VEC(basetype), 0);
        if (dtor && DECL_VINDEX(dtor) == NULL_TREE) {
          warning_with_decl(dtor, "destructor `%s' non-virtual");
          warning("in inheritance relationship `%s: virtual %s'", type_name_text(rec),
                  type_name_text(basetype));
        }
      }
      continue;
    }

    tree offset;
    if (const_size == 0) {
      offset = integer_zero_node;
    } else {
      const_size = round_up(const_size, TYPE_ALIGN(basetype));
      offset = size_int((const_size + 7) / 8);
    }
    if (CLASSTYPE_VSIZE(basetype)) {
      BINFO_VTABLE(base_binfo) = BINFO_VTABLE(TYPE_BINFO(basetype));
      BINFO_VIRTUALS(base_binfo) = BINFO_VIRTUALS(TYPE_BINFO(basetype));
    }
    TREE_CHAIN(base_binfo) = TYPE_BINFO(rec);
    TYPE_BINFO(rec) = base_binfo;
    BINFO_OFFSET(base_binfo) = offset;

    // A base takes its whole size (tail padding included) and nothing for
    // the virtual bases it holds; one made only of virtual bases adds
    // nothing.
    unsigned own = nonvirtual_bits(basetype);
    if (own) {
      const_size += own;
      record_align = std::max(record_align, static_cast<unsigned>(TYPE_ALIGN(basetype)));
    }
  }

  CLASSTYPE_SIZE(rec) = const_size ? size_int(const_size) : integer_zero_node;
  CLASSTYPE_ALIGN(rec) = record_align;
  return vbase_decls;
}

// Lays out the virtual bases of class REC after its other members: records
// them in CLASSTYPE_VBASECLASSES, gives each its aligned offset (at least one
// byte each), grows the class's size and alignment and records the virtual
// bases' part in CLASSTYPE_VBASE_SIZE, and propagates the offsets into each
// virtual base's own bases.  Returns MAX or the largest table size of a
// virtual base, whichever is larger.
int layout_vbasetypes(tree rec, int max) {
  tree vbase_types = get_vbase_types(rec);
  CLASSTYPE_VBASECLASSES(rec) = vbase_types;

  unsigned record_align = std::max(8u, static_cast<unsigned>(TYPE_ALIGN(rec)));
  unsigned const_size = size_bits(TYPE_SIZE(rec));
  unsigned nonvirtual_const_size = const_size;

  for (tree v = vbase_types; v; v = TREE_CHAIN(v)) {
    tree basetype = BINFO_TYPE(v);
    unsigned desired_align = TYPE_ALIGN(basetype);
    record_align = std::max(record_align, desired_align);
    tree offset;
    if (const_size == 0) {
      offset = integer_zero_node;
    } else {
      const_size = round_up(const_size, desired_align);
      offset = size_int((const_size + 7) / 8);
    }
    if (CLASSTYPE_VSIZE(basetype) > max) max = CLASSTYPE_VSIZE(basetype);
    BINFO_OFFSET(v) = offset;
    // Every virtual base occupies at least one byte.
    const_size += std::max(8u, nonvirtual_bits(basetype));
  }

  if (const_size) const_size = round_up(const_size, record_align);
  TYPE_ALIGN(rec) = record_align;
  if (const_size != nonvirtual_const_size) {
    CLASSTYPE_VBASE_SIZE(rec) = size_int(const_size - nonvirtual_const_size);
    TYPE_SIZE(rec) = size_int(const_size);
  }

  for (tree v = vbase_types; v; v = TREE_CHAIN(v)) {
    BINFO_INHERITANCE_CHAIN(v) = TYPE_BINFO(rec);
    if (BINFO_BASETYPES(v)) {
      unshare_base_binfos(v);
      propagate_binfo_offsets(v, BINFO_OFFSET(v));
    }
  }
  return max;
}

void debug_binfo(tree binfo) {
  tree type = BINFO_TYPE(binfo);
  std::fprintf(stderr, "type \"%s\"; offset = %d\n", type_name_text(type),
               static_cast<int>(TREE_INT_CST_LOW(BINFO_OFFSET(binfo))));
  std::fprintf(stderr, "vtable type:\n");
  debug_tree(type);
  if (BINFO_VTABLE(binfo))
    std::fprintf(stderr, "vtable decl \"%s\"\n", IDENTIFIER_POINTER(DECL_NAME(BINFO_VTABLE(binfo))));
  else
    std::fprintf(stderr, "no vtable decl yet\n");
  std::fprintf(stderr, "virtuals:\n");
  tree virtuals = BINFO_VIRTUALS(binfo);
  int n = skip_rtti_stuff(&virtuals);
  for (; virtuals; virtuals = TREE_CHAIN(virtuals), n++) {
    tree fndecl = vtable_entry_fndecl(TREE_VALUE(virtuals));
    if (!fndecl) continue;
    std::fprintf(stderr, "%s [%d =? %d]\n", IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(fndecl)), n,
                 DECL_VINDEX(fndecl) ? static_cast<int>(TREE_INT_CST_LOW(DECL_VINDEX(fndecl))) : -1);
  }
}

}  // namespace compiler
