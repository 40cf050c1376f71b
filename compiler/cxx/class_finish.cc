// Completing a class at its closing brace: access of the members, the
// checks of every member, the summary of the bases, the implicit special
// members, the method vector, the layout of the object (bases, table
// pointer, virtual-base pointers, members, virtual bases), the virtual
// tables, the initialisation list, the debugging decision, and leaving the
// class scope.
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/toplev.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/output/output.h"
#include "compiler/cxx/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/signature.h"
#include "compiler/cxx/lex.h"
#include "compiler/cxx/parse.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

// Overriders waiting for the tables of all bases, each with the function as purpose and its
// address as value. add_virtual_function fills the list, and finish_struct_1 empties it before it
// returns from a normal completion.
tree pending_hard_virtuals;
// Nonzero while finish_struct_1 lays out the virtual bases and enters the waiting overriders.
int doing_hard_virtuals;

namespace {

// What the direct bases contribute to the class being completed.
struct base_info {
  // The table size of the primary base. New virtual functions of the class are numbered on from
  // here.
  int has_virtual;
  // The largest table size found among all the table pointers, which may exceed that of the
  // primary base.
  int max_has_virtual;
  // The sum of the bases' own superclass counts; the direct non-virtual bases are counted straight
  // into the class instead.
  int n_ancestors;
  tree vfield;
  tree vfields;
  // These flags hold back or change the implicit members that finish_struct_1 makes. A true value
  // from any one base is enough.
  bool cant_have_default_ctor;
  bool cant_have_const_ctor;
  bool cant_synth_copy_ctor;
  bool cant_synth_asn_ref;
  bool no_const_asn_ref;
  // Set for virtual bases as well, unlike has_virtual, which comes from the primary base alone.
  bool base_has_virtual;
};

// Returns the identifier whether the type is named by a declaration or by the identifier itself.
// The result is null for a type without a name.
tree type_name_id(tree type) {
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name;
}

// The normal class of a table pointer inherited through BASETYPE: the base
// itself when the pointer is the base's own, else what the base recorded.
void set_normal_value(tree target, tree vfields, tree basetype) {
  // Table pointers are compared by name. get_vfield_name names a pointer after the class at the
  // bottom of the primary chain, and copies made further down keep that name, so equal names mean
  // the same inherited pointer.
  tree value = VF_BASETYPE_VALUE(vfields);
  tree own = TYPE_VFIELD(value);
  tree base_own = TYPE_VFIELD(basetype);
  if (own && base_own && DECL_NAME(own) == DECL_NAME(base_own))
    VF_NORMAL_VALUE(target) = basetype;
  else
    VF_NORMAL_VALUE(target) = VF_NORMAL_VALUE(vfields);
}

// A record without a base node counts as not virtual.
bool inherited_through_virtual(tree vfields) {
  return VF_BINFO_VALUE(vfields) != NULL_TREE && TREE_VIA_VIRTUAL(VF_BINFO_VALUE(vfields));
}

// Makes BASE_BINFO the primary base: the class's own node takes its table.
void take_primary(base_info *b, tree t, tree t_binfo, tree basetype) {
  // The table and its list are shared with the base here, not copied. No entry may be changed
  // through the class's node until build_vtable or prepare_fresh_vtable has given it a list of its
  // own.
  BINFO_VTABLE(t_binfo) = BINFO_VTABLE(TYPE_BINFO(basetype));
  BINFO_VIRTUALS(t_binfo) = BINFO_VIRTUALS(TYPE_BINFO(basetype));
  b->has_virtual = CLASSTYPE_VSIZE(basetype);
  b->vfield = TYPE_VFIELD(basetype);
  TYPE_VFIELD(t) = b->vfield;
}

}  // namespace

// Gathers the bases' contribution in B, sets the inherited flags on T, and returns the index of
// the primary base, whose table the class extends, or -1. The base offsets must be laid out
// before, since they are passed on to the nodes below.
int finish_base_struct(tree t, base_info *b, tree t_binfo) {
  tree binfos = BINFO_BASETYPES(t_binfo);
  int n_baseclasses = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  int first_vfn_base_index = -1;
  std::memset(static_cast<void *>(b), 0, sizeof(*b));

  for (int i = 0; i < n_baseclasses; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    tree basetype = BINFO_TYPE(base_binfo);

    if (TYPE_SIZE(basetype) == NULL_TREE || !TYPE_LANG_SPECIFIC(basetype)) {
      // An incomplete base (already reported) is left out; the later ones
      // move down and are still processed.
      for (int j = i; j + 1 < n_baseclasses; j++) TREE_VEC_ELT(binfos, j) = TREE_VEC_ELT(binfos, j + 1);
      n_baseclasses--;
      TREE_VEC_ELT(binfos, n_baseclasses) = NULL_TREE;
      TREE_VEC_LENGTH(binfos) = n_baseclasses;
      // The next base now sits in the slot just looked at, so the index steps back. With bases A,
      // B, C and B incomplete, C moves to index 1 and is handled there.
      i--;
      continue;
    }

    // If a base can only be copied from a non-const object, the implicit copy constructor has to
    // take a non-const reference too.
    if (TYPE_HAS_INIT_REF(basetype) && !TYPE_HAS_CONST_INIT_REF(basetype)) b->cant_have_const_ctor = true;
    if (!TYPE_HAS_INIT_REF(basetype) ||
        (TYPE_HAS_NONPUBLIC_CTOR(basetype) == 2 && !is_friend_type(t, basetype)))
      b->cant_synth_copy_ctor = true;

    // A base that needs constructor arguments rules out an implicit default constructor, as
    // nothing would supply them. The complaint is given only if the class declares no constructor
    // that could.
    if (TYPE_HAS_CONSTRUCTOR(basetype) && !TYPE_HAS_DEFAULT_CONSTRUCTOR(basetype)) {
      b->cant_have_default_ctor = true;
      if (!TYPE_HAS_CONSTRUCTOR(t)) {
        cp_pedwarn("base `%T' with only non-default constructor", basetype);
        cp_pedwarn("in class without a constructor");
      }
    }

    if (TYPE_HAS_ASSIGN_REF(basetype) && !TYPE_HAS_CONST_ASSIGN_REF(basetype)) b->no_const_asn_ref = true;
    if (!TYPE_HAS_ASSIGN_REF(basetype) || TYPE_HAS_ABSTRACT_ASSIGN_REF(basetype) ||
        (TYPE_HAS_NONPUBLIC_ASSIGN_REF(basetype) == 2 && !is_friend_type(t, basetype)))
      b->cant_synth_asn_ref = true;

    b->n_ancestors += CLASSTYPE_N_SUPERCLASSES(basetype);
    // These flags are only ever added to, so one base that needs construction, destruction or a
    // non-trivial copy makes the class need it as well.
    TYPE_NEEDS_CONSTRUCTING(t) |= TYPE_NEEDS_CONSTRUCTING(basetype);
    TYPE_NEEDS_DESTRUCTOR(t) |= TYPE_NEEDS_DESTRUCTOR(basetype);
    TYPE_HAS_COMPLEX_ASSIGN_REF(t) |= TYPE_HAS_COMPLEX_ASSIGN_REF(basetype);
    TYPE_HAS_COMPLEX_INIT_REF(t) |= TYPE_HAS_COMPLEX_INIT_REF(basetype);
    TYPE_OVERLOADS_CALL_EXPR(t) |= TYPE_OVERLOADS_CALL_EXPR(basetype);
    TYPE_OVERLOADS_ARRAY_REF(t) |= TYPE_OVERLOADS_ARRAY_REF(basetype);
    TYPE_OVERLOADS_ARROW(t) |= TYPE_OVERLOADS_ARROW(basetype);

    if (!TREE_VIA_VIRTUAL(base_binfo)) {
      if (BINFO_BASETYPES(base_binfo)) {
        // The order matters: the nodes below the base are made separate first and then moved to
        // their offsets in this class. Moving shared nodes would change the offsets recorded for
        // the base class.
        unshare_base_binfos(base_binfo);
        propagate_binfo_offsets(base_binfo, BINFO_OFFSET(base_binfo));
      }
      CLASSTYPE_N_SUPERCLASSES(t) += 1;
    }

    // A base without virtual functions has no say in the table. A virtual base is noted but passed
    // over as primary, because its place in the object changes with the complete class.
    if (!TYPE_VIRTUAL_P(basetype)) continue;
    b->base_has_virtual = true;
    if (TREE_VIA_VIRTUAL(base_binfo)) continue;

    // The first polymorphic non-virtual base becomes the primary one. Its list of table pointers
    // is copied, since the normal values in it are rewritten for this class.
    if (first_vfn_base_index < 0) {
      first_vfn_base_index = i;
      take_primary(b, t, t_binfo, basetype);
      b->vfields = copy_list(CLASSTYPE_VFIELDS(basetype));
      for (tree vf = b->vfields; vf; vf = TREE_CHAIN(vf))
        if (!inherited_through_virtual(vf)) set_normal_value(b->vfields, vf, basetype);
    } else {
      // Only pointers not reached through virtual bases are added, the
      // list flattened as it grows.
      for (tree vf = CLASSTYPE_VFIELDS(basetype); vf; vf = TREE_CHAIN(vf)) {
        if (inherited_through_virtual(vf)) continue;
        // Each further table pointer is recorded with the base it came through, so that it can be
        // found again at that base's offset.
        b->vfields = tree_cons(base_binfo, VF_BASETYPE_VALUE(vf), b->vfields);
        set_normal_value(b->vfields, vf, basetype);
      }
      // The primary base so far may have an empty table, being polymorphic only through its own
      // virtual bases. A later base with a table then takes over the role.
      if (b->has_virtual == 0) {
        first_vfn_base_index = i;
        take_primary(b, t, t_binfo, basetype);
        if (b->vfields) VF_NORMAL_VALUE(b->vfields) = t;
      }
    }
  }

  for (int i = 0; i < n_baseclasses; i++) {
    tree basetype = BINFO_TYPE(TREE_VEC_ELT(binfos, i));
    // The value -2 reports an ambiguous base. An implicit copy constructor or assignment could not
    // name such a base, so neither will be made.
    if (get_base_distance(basetype, t_binfo, 0, nullptr) == -2) {
      cp_warning("direct base `%T' inaccessible in `%T' due to ambiguity", basetype, t);
      b->cant_synth_asn_ref = true;
      b->cant_synth_copy_ctor = true;
    }
  }
  if (TYPE_USES_VIRTUAL_BASECLASSES(t)) {
    for (tree vbases = get_vbase_types(t_binfo); vbases; vbases = TREE_CHAIN(vbases)) {
      tree basetype = BINFO_TYPE(vbases);
      if (get_base_distance(basetype, t_binfo, 0, nullptr) == -2) {
        // Only the warning depends on the option; the implicit copy members are withheld either
        // way.
        if (extra_warnings)
          cp_warning("virtual base `%T' inaccessible in `%T' due to ambiguity", basetype, t);
        b->cant_synth_asn_ref = true;
        b->cant_synth_copy_ctor = true;
      }
    }
  }

  // The maximum covers the class that owns each pointer and, where one is recorded, the derived
  // class that extended its table.
  for (tree vf = b->vfields; vf; vf = TREE_CHAIN(vf)) {
    if (CLASSTYPE_VSIZE(VF_BASETYPE_VALUE(vf)) > b->max_has_virtual)
      b->max_has_virtual = CLASSTYPE_VSIZE(VF_BASETYPE_VALUE(vf));
    tree derived = VF_DERIVED_VALUE(vf);
    if (derived && CLASSTYPE_VSIZE(derived) > b->max_has_virtual) b->max_has_virtual = CLASSTYPE_VSIZE(derived);
  }

  // Without an inherited table pointer there is nothing to extend, even if a base was chosen
  // above. The class then counts as having no primary base and makes a pointer of its own.
  if (b->vfield == NULL_TREE) return -1;
  return first_vfn_base_index;
}

// Brings the const and volatile variants in line with the finished class, settles the abstract
// functions, conversions and depth taken from the bases, and decides whether objects must live in
// memory. Runs after layout, because it may replace the mode chosen there.
void finish_struct_bits(tree t, int max_has_virtual) {
  for (tree variants = TYPE_NEXT_VARIANT(t); variants; variants = TYPE_NEXT_VARIANT(variants)) {
    TYPE_HAS_CONSTRUCTOR(variants) = TYPE_HAS_CONSTRUCTOR(t);
    TYPE_HAS_DESTRUCTOR(variants) = TYPE_HAS_DESTRUCTOR(t);
    TYPE_NEEDS_CONSTRUCTING(variants) = TYPE_NEEDS_CONSTRUCTING(t);
    TYPE_NEEDS_DESTRUCTOR(variants) = TYPE_NEEDS_DESTRUCTOR(t);
    TYPE_USES_COMPLEX_INHERITANCE(variants) = TYPE_USES_COMPLEX_INHERITANCE(t);
    TYPE_VIRTUAL_P(variants) = TYPE_VIRTUAL_P(t);
    TYPE_USES_VIRTUAL_BASECLASSES(variants) = TYPE_USES_VIRTUAL_BASECLASSES(t);
    if (TYPE_LANG_SPECIFIC(variants) && TYPE_LANG_SPECIFIC(variants) != TYPE_LANG_SPECIFIC(t)) {
      TYPE_VFIELD(variants) = TYPE_VFIELD(t);
      CLASSTYPE_METHOD_VEC(variants) = CLASSTYPE_METHOD_VEC(t);
    }
  }

  tree binfos = BINFO_BASETYPES(TYPE_BINFO(t));
  int n_bases = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  if (n_bases && max_has_virtual > 0) {
    // The search for abstract functions is made only if the class or a direct base has some. A
    // class can be abstract merely because it leaves a base's pure function without an overrider.
    bool might_have_abstract_virtuals = CLASSTYPE_ABSTRACT_VIRTUALS(t) != NULL_TREE;
    for (int i = 0; i < n_bases && !might_have_abstract_virtuals; i++)
      if (CLASSTYPE_ABSTRACT_VIRTUALS(BINFO_TYPE(TREE_VEC_ELT(binfos, i)))) might_have_abstract_virtuals = true;
    if (might_have_abstract_virtuals) {
      // The error node stands for a class made abstract by a merged table;
      // the list is computed afresh.
      if (CLASSTYPE_ABSTRACT_VIRTUALS(t) == error_mark_node) CLASSTYPE_ABSTRACT_VIRTUALS(t) = NULL_TREE;
      CLASSTYPE_ABSTRACT_VIRTUALS(t) = get_abstract_virtuals(t);
    }
  }

  if (n_bases) {
    int max_depth = 0;
    for (int i = 0; i < n_bases; i++) {
      tree basetype = BINFO_TYPE(TREE_VEC_ELT(binfos, i));
      if (TYPE_HAS_CONVERSION_OP(basetype)) {
        TYPE_HAS_CONVERSION_OP(t) = 1;
        TYPE_HAS_INT_CONVERSION(t) |= TYPE_HAS_INT_CONVERSION(basetype);
        TYPE_HAS_REAL_CONVERSION(t) |= TYPE_HAS_REAL_CONVERSION(basetype);
      }
      if (CLASSTYPE_MAX_DEPTH(basetype) > max_depth) max_depth = CLASSTYPE_MAX_DEPTH(basetype);
    }
    // One more than the deepest base: bases of depth 0 and 2 give a depth of 3.
    CLASSTYPE_MAX_DEPTH(t) = max_depth + 1;
  }

  // Objects without a plain copy constructor are passed and returned in
  // memory.
  if (!(TYPE_HAS_INIT_REF(t) && !TYPE_HAS_COMPLEX_INIT_REF(t))) {
    if (TYPE_HAS_INIT_REF(t) || TYPE_HAS_COMPLEX_INIT_REF(t) || TYPE_NEEDS_CONSTRUCTING(t) ||
        TYPE_NEEDS_DESTRUCTOR(t) || TYPE_HAS_DESTRUCTOR(t) || TYPE_VIRTUAL_P(t) ||
        TYPE_USES_VIRTUAL_BASECLASSES(t)) {
      // BLKmode keeps the object out of registers. The type, its variants and the declaration of
      // its name must all agree, or the same object would be handled in two ways.
      TYPE_MODE(t) = BLKmode;
      TREE_ADDRESSABLE(t) = 1;
      for (tree variants = TYPE_NEXT_VARIANT(t); variants; variants = TYPE_NEXT_VARIANT(variants)) {
        TYPE_MODE(variants) = BLKmode;
        TREE_ADDRESSABLE(variants) = 1;
      }
      if (TYPE_NAME(t) && TREE_CODE(TYPE_NAME(t)) == TYPE_DECL) DECL_MODE(TYPE_NAME(t)) = BLKmode;
    }
  }
}

// Follows the first bases down as long as they are polymorphic and not virtual, and names the
// pointer after the last one. For D derived from C derived from A, all with virtual functions, the
// result is "_vptr.A".
tree get_vfield_name(tree type) {
  tree binfo = TYPE_BINFO(type);
  while (BINFO_BASETYPES(binfo) && TYPE_VIRTUAL_P(BINFO_TYPE(BINFO_BASETYPE(binfo, 0))) &&
         !TREE_VIA_VIRTUAL(BINFO_BASETYPE(binfo, 0)))
    binfo = BINFO_BASETYPE(binfo, 0);
  tree name = type_name_id(BINFO_TYPE(binfo));
  std::string text = std::string("_vptr.") + (name ? IDENTIFIER_POINTER(name) : "");
  return get_identifier(text.c_str());
}

// Removes from FIELDS every member with the name of FIELD, reports each, and returns the new head,
// which is null if nothing is left. An anonymous union is looked into on either side, as its
// members share the scope of the class.
tree delete_duplicate_fields_1(tree field, tree fields) {
  tree name = DECL_NAME(field);
  if (name == NULL_TREE) {
    // An anonymous union: its members are compared with the rest.
    if (TREE_CODE(TREE_TYPE(field)) == UNION_TYPE) {
      for (tree x = TYPE_FIELDS(TREE_TYPE(field)); x; x = TREE_CHAIN(x)) fields = delete_duplicate_fields_1(x, fields);
    }
    return fields;
  }
  tree prev = NULL_TREE;
  for (tree x = fields; x;) {
    tree next = TREE_CHAIN(x);
    if (DECL_NAME(x) == NULL_TREE) {
      if (TREE_CODE(TREE_TYPE(x)) == UNION_TYPE) {
        // Here the union is in the list being searched, so its own member list is shortened in
        // place.
        TYPE_FIELDS(TREE_TYPE(x)) = delete_duplicate_fields_1(field, TYPE_FIELDS(TREE_TYPE(x)));
        if (TYPE_FIELDS(TREE_TYPE(x)) == NULL_TREE) {
          // Every member of the anonymous union went.
          if (prev) TREE_CHAIN(prev) = next; else fields = next;
          x = next;
          continue;
        }
      }
    } else if (DECL_NAME(x) == name) {
      // The kinds of the two declarations only choose the message. The later one is dropped in
      // every case.
      bool enum_field = TREE_CODE(field) == CONST_DECL, enum_x = TREE_CODE(x) == CONST_DECL;
      bool type_field = TREE_CODE(field) == TYPE_DECL, type_x = TREE_CODE(x) == TYPE_DECL;
      if (enum_field && enum_x)
        cp_error_at("duplicate enum value `%D'", x);
      else if (enum_field || enum_x)
        cp_error_at("duplicate field `%D' (as enum and non-enum)", x);
      else if (type_field && type_x)
        cp_error_at("duplicate nested type `%D'", x);
      else if (type_field || type_x)
        cp_error_at("duplicate field `%D' (as type and non-type)", x);
      else
        cp_error_at("duplicate member `%D'", x);
      if (prev) TREE_CHAIN(prev) = next; else fields = next;
      x = next;
      continue;
    }
    prev = x;
    x = next;
  }
  return fields;
}

// Compares each member with those after it, so the earliest declaration of a name stays. The first
// member is therefore never removed, and the caller's head of the list remains valid.
void delete_duplicate_fields(tree fields) {
  for (tree x = fields; x && TREE_CHAIN(x); x = TREE_CHAIN(x))
    TREE_CHAIN(x) = delete_duplicate_fields_1(x, TREE_CHAIN(x));
}

// Expects TYPE_FIELDS and TYPE_METHODS as finish_struct left them. The order of the steps is
// binding: bases before members, all functions before the method vector, layout before virtual
// bases, and every table entry before the tables are written. Returns T even if errors were
// reported.
tree finish_struct_1(tree t, int warn_anon) {
  tree name = type_name_id(t);
  tree_code code = TREE_CODE(t);

  if (warn_anon && code != UNION_TYPE && name && ANON_AGGRNAME_P(name))
    pedwarn("anonymous class type not used to declare any objects");

  // A type that has a size was completed before. The old definition stays, but the scope opened
  // for the new one must still be left.
  if (TYPE_SIZE(t)) {
    if (IS_AGGR_TYPE(t))
      cp_error("redefinition of `%#T'", t);
    else
      my_friendly_abort(172);
    popclass(0);
    return t;
  }

  if (dont_allow_type_definitions) pedwarn("types cannot be defined %s", dont_allow_type_definitions);

  Orv_xref_decl(current_function_decl, t);

  TYPE_SIZE(t) = NULL_TREE;
  CLASSTYPE_GOT_SEMICOLON(t) = 0;
  // The class's own node is set aside because the base layout chains the non-virtual base nodes at
  // this place. It is put back in front of them below.
  tree t_binfo = TYPE_BINFO(t);
  TYPE_BINFO(t) = NULL_TREE;
  // What is built for the class must outlive the current statement, so momentary allocation is
  // suspended until the matching resume_momentary near the end.
  int old = suspend_momentary();

  tree fields = TYPE_FIELDS(t);
  tree fn_fields = TYPE_METHODS(t);
  tree binfos = BINFO_BASETYPES(t_binfo);
  int n_baseclasses = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  bool aggregate = true;
  base_info base;
  int first_vfn_base_index;

  if (n_baseclasses > 0) {
    tree vbase_decls = layout_basetypes(t, binfos);
    // The virtual-base pointers go in front of the declared members. The search for a place for
    // the table pointer counts on finding them there.
    if (vbase_decls) fields = chainon(vbase_decls, fields);
    first_vfn_base_index = finish_base_struct(t, &base, t_binfo);
    // finish_base_struct may have dropped incomplete bases, so the vector and its length are read
    // again.
    binfos = BINFO_BASETYPES(t_binfo);
    n_baseclasses = binfos ? TREE_VEC_LENGTH(binfos) : 0;
    CLASSTYPE_VFIELD_PARENT(t) = first_vfn_base_index;
    CLASSTYPE_N_SUPERCLASSES(t) += base.n_ancestors;
    aggregate = false;
  } else {
    first_vfn_base_index = -1;
    std::memset(static_cast<void *>(&base), 0, sizeof(base));
    CLASSTYPE_VFIELD_PARENT(t) = -1;
  }
  int has_virtual = base.has_virtual;
  int max_has_virtual = base.max_has_virtual;
  tree vfield = base.vfield;
  tree vfields = base.vfields;
  bool cant_have_default_ctor = base.cant_have_default_ctor;
  bool cant_have_const_ctor = base.cant_have_const_ctor;
  bool cant_synth_copy_ctor = base.cant_synth_copy_ctor;
  bool cant_synth_asn_ref = base.cant_synth_asn_ref;
  bool no_const_asn_ref = base.no_const_asn_ref;

  // The class's own node goes back in front of the non-virtual base nodes
  // that the base layout chained there.
  TREE_CHAIN(t_binfo) = TYPE_BINFO(t);
  TYPE_BINFO(t) = t_binfo;
  CLASSTYPE_VFIELDS(t) = vfields;
  TYPE_VFIELD(t) = vfield;

  // Member functions.
  tree pending_virtuals = NULL_TREE;
  tree abstract_virtuals = NULL_TREE;
  bool nonprivate_method = false;
  // With this option every member function but the constructors is treated as virtual, provided
  // the class overloads the method call operator and is no signature.
  bool all_virtual = flag_all_virtual == 1 && TYPE_OVERLOADS_METHOD_CALL_EXPR(t) && !IS_SIGNATURE(t);
  for (tree x = fn_fields; x; x = TREE_CHAIN(x)) {
    Orv_xref_decl(current_function_decl, x);
    // A function whose name is already marked as erroneous is passed over and gets no table entry.
    if (DECL_ASSEMBLER_NAME(x) && TREE_CODE(DECL_ASSEMBLER_NAME(x)) == IDENTIFIER_NODE &&
        IDENTIFIER_ERROR_LOCUS(DECL_ASSEMBLER_NAME(x)))
      continue;
    DECL_CLASS_CONTEXT(x) = t;
    DECL_SAVED_INSNS(x) = nullptr;
    if (!TREE_PRIVATE(x)) nonprivate_method = true;
    if (DECL_VINDEX(x) || (all_virtual && !DECL_CONSTRUCTOR_P(x))) {
      pending_virtuals = add_virtual_function(pending_virtuals, &has_virtual, x, t);
      // Pure functions are listed to make the class abstract. The others count as used, since the
      // table refers to them even if no call is seen.
      if (DECL_ABSTRACT_VIRTUAL_P(x))
        abstract_virtuals = tree_cons(NULL_TREE, x, abstract_virtuals);
      else
        TREE_USED(x) = 1;
    }
  }

  // Data members.
  tree access_decls = NULL_TREE;
  tree last_x = NULL_TREE;
  bool any_default_members = false;
  bool union_has_init = false;
  bool const_sans_init = false, ref_sans_init = false;
  for (tree x = fields; x; x = TREE_CHAIN(x)) {
    Orv_xref_decl(current_function_decl, x);

    if (DECL_NAME(x) && TREE_CODE(DECL_NAME(x)) == SCOPE_REF) {
      // An access declaration: recorded and taken out of the members.
      int access = TREE_PRIVATE(x) ? access_private : TREE_PROTECTED(x) ? access_protected : access_public;
      // last_x stays where it is, so the next member is linked to the last one that was kept.
      if (last_x) TREE_CHAIN(last_x) = TREE_CHAIN(x); else fields = TREE_CHAIN(x);
      access_decls = tree_cons(access_code_node(access), TREE_OPERAND(DECL_NAME(x), 1), access_decls);
      continue;
    }
    last_x = x;

    if (TREE_CODE(x) == TYPE_DECL) continue;
    DECL_CONTEXT(x) = t;

    if (TREE_CODE(x) == VAR_DECL && TREE_STATIC(x) && current_function_decl)
      cp_error_at("field `%D' in local class cannot be static", x);

    tree_code type_code = TREE_CODE(TREE_TYPE(x));
    // A member cannot be a function or have an offset type. After the error it becomes a pointer,
    // which has a size, so layout can go on.
    if (type_code == FUNCTION_TYPE) {
      cp_error_at("field `%D' invalidly declared function type", x);
      TREE_TYPE(x) = build_pointer_type(TREE_TYPE(x));
    } else if (type_code == METHOD_TYPE) {
      cp_error_at("field `%D' invalidly declared method type", x);
      TREE_TYPE(x) = build_pointer_type(TREE_TYPE(x));
    } else if (type_code == OFFSET_TYPE) {
      cp_error_at("field `%D' invalidly declared offset type", x);
      TREE_TYPE(x) = build_pointer_type(TREE_TYPE(x));
    }
    if (TREE_TYPE(x) == error_mark_node) continue;

    DECL_SAVED_INSNS(x) = nullptr;
    DECL_NONLOCAL(x) = 1;
    if (TREE_CODE(x) == CONST_DECL) continue;
    // Enumerators and static members take no room in the object, so the checks below, on
    // alignment, bit-fields and construction, do not apply to them.
    if (TREE_CODE(x) == VAR_DECL) {
      if (code == UNION_TYPE) cp_error_at("field `%D' declared static in union", x);
      continue;
    }

    // A private or protected data member rules out initialisation by a brace list, and so does
    // having any base.
    if (TREE_PRIVATE(x) || TREE_PROTECTED(x)) aggregate = false;

    tree type = TREE_TYPE(x);
    if (TREE_CODE(type) == REFERENCE_TYPE) {
      // A reference has to be bound when the object is made and cannot be bound again, so neither
      // a default constructor nor an assignment can be supplied for the class.
      if (DECL_INITIAL(x) == NULL_TREE) ref_sans_init = true;
      cant_have_default_ctor = true;
      cant_synth_asn_ref = true;
      if (!TYPE_HAS_CONSTRUCTOR(t) && extra_warnings) {
        if (DECL_NAME(x))
          cp_warning_at("non-static reference `%#D' in class without a constructor", x);
        else
          cp_warning_at("non-static reference in class without a constructor", x);
      }
    }

    if (TREE_READONLY(type)) {
      TYPE_LANG_FLAG_0(t) = 1;
      // A const member has the same effect: it must get its value at construction and cannot be
      // assigned later.
      if (DECL_INITIAL(x) == NULL_TREE) const_sans_init = true;
      cant_have_default_ctor = true;
      cant_synth_asn_ref = true;
      if (!TYPE_HAS_CONSTRUCTOR(t) && !IS_SIGNATURE(t) && extra_warnings) {
        if (DECL_NAME(x))
          cp_warning_at("non-static const member `%#D' in class without a constructor", x);
        else
          cp_warning_at("non-static const member in class without a constructor", x);
      }
    } else {
      // Array dimensions are stripped, since an array of objects with uninitialised const members
      // needs the same care as a single one.
      tree element = type;
      while (TREE_CODE(element) == ARRAY_TYPE) element = TREE_TYPE(element);
      if (IS_AGGR_TYPE(element) && TYPE_LANG_SPECIFIC(element)) {
        TYPE_LANG_FLAG_0(t) |= TYPE_LANG_FLAG_0(element);
        if (CLASSTYPE_READONLY_FIELDS_NEED_INIT(element)) const_sans_init = true;
      }
    }

    // The width arrives in DECL_INITIAL. It is moved out at once, or the test for default member
    // values further down would take it for an initialiser and make the class need a constructor.
    if (DECL_BIT_FIELD(x)) {
      DECL_BIT_FIELD(x) = 0;
      tree width = DECL_INITIAL(x);
      DECL_INITIAL(x) = NULL_TREE;
      while (width && (TREE_CODE(width) == NOP_EXPR || TREE_CODE(width) == CONVERT_EXPR ||
                       TREE_CODE(width) == NON_LVALUE_EXPR))
        width = TREE_OPERAND(width, 0);
      if (width && TREE_CODE(width) != INTEGER_CST) width = NULL_TREE;
      // Each width refused here becomes null. The member then stays in the class as an ordinary
      // one with the alignment of its type, so later uses of it still find a declaration.
      if (width && !INTEGRAL_TYPE_P(type)) {
        cp_error_at("bit-field `%#D' with non-integral type", x);
        width = NULL_TREE;
      }
      if (width) {
        if (tree_int_cst_sgn(width) < 0) {
          cp_error_at("negative width in bit-field `%D'", x);
          width = NULL_TREE;
        } else if (integer_zerop(width) && DECL_NAME(x)) {
          // Only an unnamed field may have width 0, where it serves to align what follows.
          cp_error_at("zero width for bit-field `%D'", x);
          width = NULL_TREE;
        } else if (TREE_INT_CST_HIGH(width) != 0 ||
                   TREE_INT_CST_LOW(width) > TYPE_PRECISION(long_long_unsigned_type_node)) {
          sorry("bit-fields larger than %d bits", static_cast<int>(TYPE_PRECISION(long_long_unsigned_type_node)));
          cp_error_at("  in declaration of `%D'", x);
          width = NULL_TREE;
        } else if (TREE_INT_CST_LOW(width) > TYPE_PRECISION(type) && TREE_CODE(type) != ENUMERAL_TYPE) {
          cp_warning_at("width of `%D' exceeds its type", x);
        } else if (TREE_CODE(type) == ENUMERAL_TYPE && TYPE_MIN_VALUE(type) && TYPE_MAX_VALUE(type)) {
          // The field must hold both ends of the enumeration's range. If the largest value is 7
          // and the type unsigned, 3 bits are needed, so a width of 2 draws the warning but is
          // kept.
          int w = static_cast<int>(TREE_INT_CST_LOW(width));
          if (min_precision(TYPE_MIN_VALUE(type), TREE_UNSIGNED(type)) > w ||
              min_precision(TYPE_MAX_VALUE(type), TREE_UNSIGNED(type)) > w)
            cp_warning_at("`%D' is too small to hold all values of `%#T'", x, type);
        }
      }
      if (width) {
        int w = static_cast<int>(TREE_INT_CST_LOW(width));
        // The width is recorded before layout_type runs, which places the field by it.
        DECL_FIELD_SIZE(x) = w;
        DECL_BIT_FIELD(x) = 1;
        if (w == 0) {
          // An unnamed zero-width field aligns what follows to at least a
          // word, as in the C front end.
          if (DECL_ALIGN(x) < 32) DECL_ALIGN(x) = 32;
          if (DECL_ALIGN(x) < static_cast<int>(TYPE_ALIGN(type))) DECL_ALIGN(x) = TYPE_ALIGN(type);
        } else if (flag_traditional && TYPE_MAIN_VARIANT(type) == integer_type_node) {
          // In traditional mode a plain int bit-field is unsigned.
          TREE_TYPE(x) = unsigned_type_node;
        }
      } else if (DECL_ALIGN(x) < static_cast<int>(TYPE_ALIGN(type))) {
        DECL_ALIGN(x) = TYPE_ALIGN(type);
      }
    } else if (DECL_ALIGN(x) < static_cast<int>(TYPE_ALIGN(type))) {
      DECL_ALIGN(x) = TYPE_ALIGN(type);
    }

    tree ftype = type;
    if (TREE_CODE(ftype) == ARRAY_TYPE) ftype = TREE_TYPE(ftype);
    if (DECL_NAME(x) && IS_AGGR_TYPE(ftype) && TYPE_LANG_SPECIFIC(ftype) && !TYPE_PTRMEMFUNC_P(ftype)) {
      if (CLASSTYPE_ABSTRACT_VIRTUALS(ftype)) abstract_virtuals_error(x, ftype);
      if (IS_SIGNATURE(ftype)) signature_error(x, ftype);
      if (code == UNION_TYPE) {
        // Nothing tells which member of a union is live, so a member that needs code to be made,
        // destroyed or assigned is refused. The first reason that applies is reported.
        const char *what = nullptr;
        if (TYPE_NEEDS_CONSTRUCTING(ftype))
          what = "constructor";
        else if (TYPE_NEEDS_DESTRUCTOR(ftype))
          what = "destructor";
        else if (TYPE_HAS_REAL_ASSIGNMENT(ftype))
          what = "assignment operator";
        if (what) cp_error_at("member `%#D' with %s not allowed in union", x, what);
      } else {
        // What a member needs done for construction, destruction or copying, the class needs done
        // too.
        TYPE_NEEDS_CONSTRUCTING(t) |= TYPE_NEEDS_CONSTRUCTING(ftype);
        TYPE_NEEDS_DESTRUCTOR(t) |= TYPE_NEEDS_DESTRUCTOR(ftype);
        TYPE_HAS_COMPLEX_ASSIGN_REF(t) |= TYPE_HAS_COMPLEX_ASSIGN_REF(ftype);
        TYPE_HAS_COMPLEX_INIT_REF(t) |= TYPE_HAS_COMPLEX_INIT_REF(ftype);
      }
      // A member whose constructors are not all public blocks the implicit copy unless the class
      // is its friend. The base check in finish_base_struct is narrower and asks for the value 2.
      if (!TYPE_HAS_INIT_REF(ftype) || (TYPE_HAS_NONPUBLIC_CTOR(ftype) && !is_friend(t, ftype)))
        cant_synth_copy_ctor = true;
      else if (!TYPE_HAS_CONST_INIT_REF(ftype))
        cant_have_const_ctor = true;
      if (!TYPE_HAS_ASSIGN_REF(ftype) || (TYPE_HAS_NONPUBLIC_ASSIGN_REF(ftype) && !is_friend(t, ftype)))
        cant_synth_asn_ref = true;
      else if (!TYPE_HAS_CONST_ASSIGN_REF(ftype))
        no_const_asn_ref = true;
      // An implicit default constructor would have no arguments to pass to this member.
      if (TYPE_HAS_CONSTRUCTOR(ftype) && !TYPE_HAS_DEFAULT_CONSTRUCTOR(ftype)) cant_have_default_ctor = true;
    }

    if (DECL_INITIAL(x) != NULL_TREE) {
      if (code == UNION_TYPE) {
        // The members of a union share their storage, so only one of them can have an initial
        // value.
        if (union_has_init)
          cp_error_at("multiple fields in union `%T' initialized", t);
        union_has_init = true;
      }
      any_default_members = true;
    }
  }

  CLASSTYPE_READONLY_FIELDS_NEED_INIT(t) = const_sans_init;
  CLASSTYPE_REF_FIELDS_NEED_INIT(t) = ref_sans_init;
  CLASSTYPE_ABSTRACT_VIRTUALS(t) = abstract_virtuals;
  if (fn_fields == NULL_TREE) nonprivate_method = true;

  // The implicit destructor.
  if (TYPE_NEEDS_DESTRUCTOR(t) && !TYPE_HAS_DESTRUCTOR(t) && !IS_SIGNATURE(t)) {
    // A base with virtual functions makes the implicit destructor be asked for with 1 instead of
    // 0. This has to come before the method vector is built, so that the destructor gets into it.
    tree dtor = cons_up_default_function(t, name, base.base_has_virtual ? 1 : 0);
    if (dtor == void_type_node || dtor == NULL_TREE || dtor == error_mark_node) {
      // If no destructor could be made, the need for one is withdrawn, so that later code does not
      // call a function that does not exist.
      TYPE_NEEDS_DESTRUCTOR(t) = 0;
    } else {
      TREE_CHAIN(dtor) = fn_fields;
      fn_fields = dtor;
      // If the class has any virtual function, new or overriding, its implicit destructor becomes
      // virtual too. The error node is the request for a new slot that add_virtual_function acts
      // on.
      if (DECL_VINDEX(dtor) == NULL_TREE &&
          (base.base_has_virtual || pending_virtuals != NULL_TREE || pending_hard_virtuals != NULL_TREE))
        DECL_VINDEX(dtor) = error_mark_node;
      if (DECL_VINDEX(dtor)) pending_virtuals = add_virtual_function(pending_virtuals, &has_virtual, dtor, t);
      nonprivate_method = true;
    }
  }
  TYPE_NEEDS_DESTRUCTOR(t) |= TYPE_HAS_DESTRUCTOR(t);

  // With type information a class needs its type entry even if it adds no virtual function and
  // inherits no count from a primary base. The 1 stands for that entry.
  if (flag_rtti && (max_has_virtual > 0 || base.base_has_virtual) && has_virtual == 0) has_virtual = 1;

  // TYPE_HAS_INIT_REF is read before the implicit copy constructor is made below, so at this point
  // it speaks for a declared one.
  TYPE_HAS_COMPLEX_INIT_REF(t) |= TYPE_HAS_INIT_REF(t) || TYPE_USES_VIRTUAL_BASECLASSES(t) || any_default_members;
  // Anything with a table pointer, virtual bases or default member values needs a constructor to
  // run, if only to set those fields.
  TYPE_NEEDS_CONSTRUCTING(t) |= TYPE_HAS_CONSTRUCTOR(t) || TYPE_USES_VIRTUAL_BASECLASSES(t) || has_virtual ||
                               any_default_members || first_vfn_base_index >= 0;
  if (!IS_SIGNATURE(t))
    CLASSTYPE_NON_AGGREGATE(t) = !aggregate || has_virtual || TYPE_HAS_CONSTRUCTOR(t);

  // The implicit constructors and copy assignment.
  if (!IS_SIGNATURE(t)) {
    // Makes one implicit member and puts it in front of the functions; a failure leaves the list
    // as it was. Kind 2 is the default constructor, 3 and 4 the copy constructor, 5 and 6 the
    // assignment, the higher number being used when a const source is ruled out.
    auto add_default = [&](int kind) {
      tree fn = cons_up_default_function(t, name, kind);
      if (fn == void_type_node || fn == NULL_TREE || fn == error_mark_node) return;
      TREE_CHAIN(fn) = fn_fields;
      fn_fields = fn;
    };
    if (!TYPE_HAS_CONSTRUCTOR(t) && !cant_have_default_ctor) add_default(2);
    if (!TYPE_HAS_INIT_REF(t) && !cant_synth_copy_ctor) add_default(3 + (cant_have_const_ctor ? 1 : 0));
    // The flags for a real assignment are set before the implicit one is added, so that they tell
    // a declared operator from a generated one.
    TYPE_HAS_REAL_ASSIGNMENT(t) |= TYPE_HAS_ASSIGNMENT(t);
    TYPE_HAS_REAL_ASSIGN_REF(t) |= TYPE_HAS_ASSIGN_REF(t);
    TYPE_HAS_COMPLEX_ASSIGN_REF(t) |= TYPE_HAS_ASSIGN_REF(t) || TYPE_USES_VIRTUAL_BASECLASSES(t);
    if (!TYPE_HAS_ASSIGN_REF(t) && !cant_synth_asn_ref) add_default(5 + (no_const_asn_ref ? 1 : 0));
  }

  tree method_vec = NULL_TREE;
  if (fn_fields) {
    method_vec = finish_struct_methods(t, fn_fields, nonprivate_method);
    if (TYPE_HAS_CONSTRUCTOR(t) && CLASSTYPE_FRIEND_CLASSES(t) == NULL_TREE &&
        DECL_FRIENDLIST(TYPE_NAME(t)) == NULL_TREE && warn_ctor_dtor_privacy && method_vec) {
      // Slot 0 of the vector holds the constructors and the destructor. If all of them are private
      // and there are no friends, no outside code can make an object.
      bool all_private = true;
      for (tree fn = TREE_VEC_ELT(method_vec, 0); fn; fn = DECL_NEXT_OVERLOAD(fn))
        if (!TREE_PRIVATE(fn)) all_private = false;
      if (all_private && TREE_VEC_ELT(method_vec, 0))
        cp_warning("`%#T' only defines private constructors and has no friends", t);
    }
  } else {
    // Without functions there is no vector, and the two flags are cleared so that nothing looks
    // for a constructor or destructor in it.
    CLASSTYPE_METHOD_VEC(t) = NULL_TREE;
    TYPE_HAS_CONSTRUCTOR(t) = 0;
    TYPE_HAS_DESTRUCTOR(t) = 0;
  }
  TYPE_METHODS(t) = fn_fields;

  // Access declarations, in source order.
  int n_methods = method_vec ? TREE_VEC_LENGTH(method_vec) : 0;
  // The list was built from the front, so it is reversed to follow the source. This waits until
  // the method vector exists, because a name the class declares itself cannot be adjusted.
  for (access_decls = nreverse(access_decls); access_decls; access_decls = TREE_CHAIN(access_decls)) {
    tree fdecl = TREE_VALUE(access_decls);
    int access = access_code_of(TREE_PURPOSE(access_decls));
    if (!fdecl || fdecl == error_mark_node) continue;
    tree flist = NULL_TREE;
    // An overloaded name arrives as a list, possibly nested once more, and its first function is
    // taken out.
    if (TREE_CODE(fdecl) == TREE_LIST) {
      flist = fdecl;
      fdecl = TREE_VALUE(flist);
      if (fdecl && TREE_CODE(fdecl) == TREE_LIST) fdecl = TREE_VALUE(fdecl);
    }
    // Only a declaration has a name and an access to change; anything else is ignored.
    if (!fdecl || TREE_CODE_CLASS(TREE_CODE(fdecl)) != 'd') continue;
    tree fname = DECL_NAME(fdecl);
    bool refused = false;
    // A function or member of the class with the same name hides the inherited one, so the access
    // declaration is refused.
    for (int i = 0; i < n_methods && !refused; i++) {
      tree slot = TREE_VEC_ELT(method_vec, i);
      if (slot && DECL_NAME(slot) == fname) {
        cp_error("cannot adjust access to `%#D' in `%#T'", fdecl, t);
        cp_error_at("  because of local method `%#D' with same name", slot);
        refused = true;
      }
    }
    for (tree tmp = fields; tmp && !refused; tmp = TREE_CHAIN(tmp)) {
      if (DECL_NAME(tmp) == fname) {
        cp_error("cannot adjust access to `%#D' in `%#T'", fdecl, t);
        cp_error_at("  because of local field `%#D' with same name", tmp);
        refused = true;
      }
    }
    if (refused) continue;
    if (flist) {
      // The new access applies to the whole overload set. The walk stops at the first function for
      // which alter_access returns 0.
      for (tree fn = fdecl; fn; fn = TREE_CODE(fn) == FUNCTION_DECL && DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE)
        if (alter_access(t, fn, access) == 0) break;
    } else {
      alter_access(t, fdecl, access);
    }
  }

  // A table pointer of the class's own.
  if (vfield == NULL_TREE && has_virtual) {
    // Reached only if no primary base supplies a pointer. The type is a plain pointer for now,
    // because the table's length is not settled until the virtual bases are done.
    vfield = build_lang_field_decl(FIELD_DECL, get_vfield_name(t), ptr_type_node);
    TYPE_VFIELD(t) = vfield;
    DECL_VIRTUAL_P(vfield) = 1;
    DECL_ASSEMBLER_NAME(vfield) = get_identifier(".vf");
    DECL_FIELD_CONTEXT(vfield) = t;
    DECL_CLASS_CONTEXT(vfield) = t;
    DECL_FCONTEXT(vfield) = t;
    DECL_SAVED_INSNS(vfield) = nullptr;
    DECL_FIELD_SIZE(vfield) = 0;
    DECL_ALIGN(vfield) = TYPE_ALIGN(ptr_type_node);
    if (CLASSTYPE_RTTI(t)) {
      TREE_CHAIN(vfield) = fields;
      fields = vfield;
    } else {
      // After the virtual-base pointers, which lead the members.
      tree after = NULL_TREE;
      // The leading virtual-base pointers are known by the first four characters of their names,
      // the prefix that build_vbase_pointer uses as well.
      for (tree x = fields; x && TREE_CODE(x) == FIELD_DECL && DECL_VIRTUAL_P(x) && DECL_NAME(x) &&
                            std::strncmp(IDENTIFIER_POINTER(DECL_NAME(x)), "_vb.", 4) == 0;
           x = TREE_CHAIN(x))
        after = x;
      if (after) {
        TREE_CHAIN(vfield) = TREE_CHAIN(after);
        TREE_CHAIN(after) = vfield;
      } else {
        TREE_CHAIN(vfield) = fields;
        fields = vfield;
      }
    }
    // The class's own pointer is recorded after the inherited ones.
    vfields = chainon(vfields, CLASSTYPE_AS_LIST(t));
  }

  // Duplicates go before layout, so that they take no room in the object.
  delete_duplicate_fields(fields);

  if (!IS_SIGNATURE(t) && method_vec) {
    for (tree x = fields; x; x = TREE_CHAIN(x)) {
      if (TREE_CODE(x) == TYPE_DECL || !DECL_NAME(x)) continue;
      // Slot 0 is skipped, since it holds the constructors and destructor, which are not found by
      // member name.
      for (int i = 1; i < n_methods; i++) {
        tree slot = TREE_VEC_ELT(method_vec, i);
        if (slot && DECL_NAME(slot) == DECL_NAME(x)) {
          cp_error_at("data member `%#D' conflicts with", x);
          cp_error_at("function member `%#D'", slot);
          break;
        }
      }
    }
  }

  // Layout: the base-class part goes first through the placeholder field.
  TYPE_FIELDS(t) = fields;
  // The lowest alignment is the starting point; layout raises it to what the members need.
  TYPE_ALIGN(t) = 1;
  if (n_baseclasses) {
    // The part made up of the bases is described as one field with its size and alignment and put
    // first. If the bases take 64 bits, a first int member lands at bit 64.
    tree base_type = TREE_TYPE(base_layout_decl);
    TYPE_SIZE(base_type) = CLASSTYPE_SIZE(t);
    TYPE_MODE(base_type) = TYPE_MODE(t);
    TYPE_ALIGN(base_type) = CLASSTYPE_ALIGN(t);
    DECL_SIZE(base_layout_decl) = CLASSTYPE_SIZE(t);
    DECL_ALIGN(base_layout_decl) = static_cast<int>(CLASSTYPE_ALIGN(t));
    DECL_FIELD_SIZE(base_layout_decl) = 0;
    DECL_BIT_FIELD(base_layout_decl) = 0;
    DECL_FIELD_BITPOS(base_layout_decl) = NULL_TREE;
    TREE_CHAIN(base_layout_decl) = fields;
    TYPE_FIELDS(t) = base_layout_decl;
  }
  layout_type(t);
  if (n_baseclasses) {
    // The placeholder is not a member of the class. It is unlinked again so that lookups do not
    // meet it and the next class can use it with no stale chain.
    TYPE_FIELDS(t) = TREE_CHAIN(base_layout_decl);
    TREE_CHAIN(base_layout_decl) = NULL_TREE;
  }

  for (tree x = TYPE_FIELDS(t); x; x = TREE_CHAIN(x)) {
    // The members of an anonymous union are used as if they were members of the class, so each
    // gets the context and position of the union. The position has to be copied before the union's
    // own is set to zero.
    if (TREE_CODE(x) != FIELD_DECL || DECL_NAME(x) || TREE_CODE(TREE_TYPE(x)) != UNION_TYPE) continue;
    for (tree uelt = TYPE_FIELDS(TREE_TYPE(x)); uelt; uelt = TREE_CHAIN(uelt)) {
      if (TREE_CODE(uelt) != FIELD_DECL) continue;
      if (TREE_PRIVATE(uelt))
        cp_pedwarn_at("private member `%#D' in anonymous union", uelt);
      else if (TREE_PROTECTED(uelt))
        cp_pedwarn_at("protected member `%#D' in anonymous union", uelt);
      DECL_FIELD_CONTEXT(uelt) = DECL_FIELD_CONTEXT(x);
      DECL_FIELD_BITPOS(uelt) = DECL_FIELD_BITPOS(x);
    }
    DECL_FIELD_BITPOS(x) = integer_zero_node;
  }

  if (integer_zerop(TYPE_SIZE(t))) {
    // An empty class takes one byte.
    TYPE_SIZE(t) = TYPE_SIZE(char_type_node);
    if (TYPE_MODE(t) == VOIDmode) TYPE_MODE(t) = mode_for_size(8, MCLASS_INT, 1);
  }
  if (TYPE_NAME(t) && TREE_CODE(TYPE_NAME(t)) == TYPE_DECL) layout_decl(TYPE_NAME(t), 0);

  // Virtual bases and the overriders of other bases' tables.
  doing_hard_virtuals = 1;
  // add_virtual_function collected the overriders backwards; this restores their declaration
  // order.
  pending_hard_virtuals = nreverse(pending_hard_virtuals);
  if (TYPE_USES_VIRTUAL_BASECLASSES(t)) {
    // A virtual base may have a larger table than any base seen so far, so the maximum can grow
    // here.
    max_has_virtual = layout_vbasetypes(t, max_has_virtual);
    CLASSTYPE_N_VBASES(t) = list_length(CLASSTYPE_VBASECLASSES(t));
    for (int i = 0; i < n_baseclasses; i++) {
      tree basetype = BINFO_TYPE(TREE_VEC_ELT(binfos, i));
      for (tree vbases = CLASSTYPE_VBASECLASSES(basetype); vbases; vbases = TREE_CHAIN(vbases)) {
        // Each base may have overridden functions of a virtual base that is now shared. Those
        // overriders are merged into the one node this class keeps for it.
        tree mine = binfo_member(BINFO_TYPE(vbases), CLASSTYPE_VBASECLASSES(t));
        if (mine) merge_overrides(mine, vbases, 1, t);
      }
    }
    // The deltas are corrected only after merging, as they depend on which function ended up in
    // each entry and on where this class places its virtual bases.
    for (tree vbases = CLASSTYPE_VBASECLASSES(t); vbases; vbases = TREE_CHAIN(vbases))
      fixup_vtable_deltas(vbases, 1, t);
  }

  // An inherited table pointer becomes a field of this class at the
  // position of the base that holds it.
  if (vfield && DECL_FIELD_CONTEXT(vfield) != t) {
    // The base offset is in bytes and field positions in bits. A pointer at bit 0 of a base at
    // offset 8 ends up at bit 64.
    tree binfo = get_binfo(DECL_FIELD_CONTEXT(vfield), t, 0);
    tree offset = binfo && binfo != error_mark_node ? BINFO_OFFSET(binfo) : integer_zero_node;
    // The field still belongs to the base class, so it is copied, language part included, before
    // context and position are changed.
    vfield = copy_node(vfield);
    copy_lang_decl(vfield);
    if (!integer_zerop(offset)) offset = size_binop(MULT_EXPR, offset, size_int(8));
    DECL_FIELD_CONTEXT(vfield) = t;
    DECL_CLASS_CONTEXT(vfield) = t;
    DECL_FIELD_BITPOS(vfield) = size_binop(PLUS_EXPR, offset, DECL_FIELD_BITPOS(vfield));
    TYPE_VFIELD(t) = vfield;
  }

  if (has_virtual > max_has_virtual) max_has_virtual = has_virtual;
  if (max_has_virtual > 0) TYPE_VIRTUAL_P(t) = 1;

  // With no overrider waiting, the tables are still gone through once for the sake of the type
  // entries, which must describe this class and not the base. Otherwise the loop below makes the
  // same call for each overrider.
  if (flag_rtti && TYPE_VIRTUAL_P(t) && !pending_hard_virtuals) modify_all_vtables(t, NULL_TREE, NULL_TREE);
  for (; pending_hard_virtuals; pending_hard_virtuals = TREE_CHAIN(pending_hard_virtuals))
    modify_all_vtables(t, TREE_PURPOSE(pending_hard_virtuals), TREE_VALUE(pending_hard_virtuals));
  doing_hard_virtuals = 0;

  // The class's own table.
  if (pending_virtuals || (flag_rtti && TYPE_VIRTUAL_P(t))) {
    pending_virtuals = nreverse(pending_virtuals);
    if (first_vfn_base_index < 0) {
      // The empty entries at the head match the numbering in add_virtual_function: two with
      // thunks, where functions start at index 2, and one without, where they start at 1.
      // set_rtti_entry fills them in.
      if (flag_vtable_thunks) pending_virtuals = tree_cons(NULL_TREE, NULL_TREE, pending_virtuals);
      pending_virtuals = tree_cons(NULL_TREE, NULL_TREE, pending_virtuals);
      set_rtti_entry(pending_virtuals, integer_zero_node, t);
      build_vtable(NULL_TREE, t);
    } else {
      // The table may already have been made while the overriders were entered. Building it again
      // from the base would lose those entries.
      if (!BINFO_NEW_VTABLE_MARKED(TYPE_BINFO(t))) build_vtable(TREE_VEC_ELT(binfos, first_vfn_base_index), t);
      // By now the node has a list of its own, so writing the type entry leaves the base's table
      // as it was.
      set_rtti_entry(BINFO_VIRTUALS(TYPE_BINFO(t)),
                     size_binop(MINUS_EXPR, integer_zero_node, get_derived_offset(TYPE_BINFO(t), NULL_TREE)), t);
    }
    CLASSTYPE_NEEDS_VIRTUAL_REINIT(t) = 1;
  } else if (first_vfn_base_index >= 0) {
    tree binfo = TREE_VEC_ELT(binfos, first_vfn_base_index);
    // Nothing new was declared, so the class can go on using the base's table. If an overrider has
    // given it another one, constructors must store the new address in the object.
    if (BINFO_VTABLE(TYPE_BINFO(t)) == NULL_TREE) BINFO_VTABLE(TYPE_BINFO(t)) = BINFO_VTABLE(binfo);
    if (BINFO_VIRTUALS(TYPE_BINFO(t)) == NULL_TREE) BINFO_VIRTUALS(TYPE_BINFO(t)) = BINFO_VIRTUALS(binfo);
    if (BINFO_VTABLE(TYPE_BINFO(t)) != BINFO_VTABLE(binfo)) CLASSTYPE_NEEDS_VIRTUAL_REINIT(t) = 1;
  }

  if (max_has_virtual || first_vfn_base_index >= 0) {
    // The size is the last index in use. A class derived from this one starts counting from it:
    // with a size of 3, its first new function gets index 4.
    CLASSTYPE_VSIZE(t) = has_virtual;
    if (first_vfn_base_index >= 0) {
      // The new entries follow the inherited ones. Their place in the list then equals their
      // index, because numbering began at the base's size.
      if (pending_virtuals)
        BINFO_VIRTUALS(TYPE_BINFO(t)) = chainon(BINFO_VIRTUALS(TYPE_BINFO(t)), pending_virtuals);
    } else if (has_virtual) {
      BINFO_VIRTUALS(TYPE_BINFO(t)) = pending_virtuals;
      if (write_virtuals >= 0 && BINFO_VTABLE(TYPE_BINFO(t))) DECL_VIRTUAL_P(BINFO_VTABLE(TYPE_BINFO(t))) = 1;
    }
  }

  if (has_virtual && vfield) {
    // The bound is the highest index, not the count. Two functions without thunks give has_virtual
    // 2 and a table of three entries, the type entry being number 0.
    tree itype = build_index_type(size_int(static_cast<unsigned>(has_virtual)));
    tree atype = build_cplus_array_type(vtable_entry_type, itype);
    layout_type(atype);
    tree ptype = build_pointer_type(atype);
    // The class's own new field can be retyped in place. An inherited one may still be the base's
    // node, so it is copied first.
    if (TREE_TYPE(vfield) == ptr_type_node) {
      TREE_TYPE(vfield) = ptype;
    } else if (TREE_TYPE(vfield) != ptype) {
      vfield = copy_node(vfield);
      copy_lang_decl(vfield);
      TREE_TYPE(vfield) = ptype;
    }
    TYPE_VFIELD(t) = vfield;
    tree vtable = BINFO_VTABLE(TYPE_BINFO(t));
    if (vtable && TREE_TYPE(vtable) != atype) {
      // The table was declared before its length was known, so its old size is thrown away and
      // worked out again from the array type.
      TREE_TYPE(vtable) = atype;
      DECL_SIZE(vtable) = NULL_TREE;
      layout_decl(vtable, 0);
      if (DECL_ALIGN(vtable) < static_cast<int>(TYPE_ALIGN(double_type_node)))
        DECL_ALIGN(vtable) = TYPE_ALIGN(double_type_node);
    }
  } else if (first_vfn_base_index >= 0) {
    TYPE_VFIELD(t) = vfield;
  }
  CLASSTYPE_VFIELDS(t) = vfields;

  // The table count and the object's mode are final at this point, and the variants take them
  // over.
  finish_struct_bits(t, max_has_virtual);

  for (tree x = TYPE_FIELDS(t); x; x = TREE_CHAIN(x)) {
    // A static member of the class's own type was declared while the class was incomplete, so its
    // mode and its assembler form are settled only now.
    if (TREE_CODE(x) == VAR_DECL && TREE_STATIC(x) && TREE_TYPE(x) == t) {
      DECL_MODE(x) = TYPE_MODE(t);
      make_decl_rtl(x, nullptr, 0);
    }
  }

  // Nested types join the members.
  if (CLASSTYPE_TAGS(t)) {
    tree last = TYPE_FIELDS(t) ? tree_last(TYPE_FIELDS(t)) : NULL_TREE;
    for (tree x = CLASSTYPE_TAGS(t); x; x = TREE_CHAIN(x)) {
      tree tag = TYPE_NAME(TREE_VALUE(x));
      if (!tag || TREE_CODE(tag) != TYPE_DECL) continue;
      // A nested type may already be among the members. Adding it twice would tie the chain into a
      // loop.
      if (chain_member(tag, TYPE_FIELDS(t))) continue;
      if (write_symbols == DWARF_DEBUG) DECL_IGNORED_P(tag) = 1;
      TREE_NONLOCAL_FLAG(TREE_VALUE(x)) = 0;
      TREE_CHAIN(tag) = NULL_TREE;
      if (last) TREE_CHAIN(last) = tag; else TYPE_FIELDS(t) = tag;
      last = tag;
    }
    CLASSTYPE_LOCAL_TYPEDECLS(t) = 1;
  }

  if (TYPE_HAS_CONSTRUCTOR(t)) {
    for (tree vf = CLASSTYPE_VFIELDS(t); vf; vf = TREE_CHAIN(vf))
      if (VF_DERIVED_VALUE(vf)) TREE_ADDRESSABLE(vf) = 1;
    // With a declared constructor the list is needed only for default member values. Without one
    // it is built whenever construction is needed at all.
    if (any_default_members) build_class_init_list(t);
  } else if (TYPE_NEEDS_CONSTRUCTING(t)) {
    build_class_init_list(t);
  }

  if (!IS_SIGNATURE(t)) embrace_waiting_friends(t);
  do_inline_function_hair(t, TYPE_NONCOPIED_PARTS(t));
  // The field has served as an argument of the call above. It is cleared because it is about to
  // take on the parts of an object that copying must leave out.
  TYPE_NONCOPIED_PARTS(t) = NULL_TREE;

  if (CLASSTYPE_VSIZE(t) != 0 && BINFO_VTABLE(TYPE_BINFO(t)) && TYPE_VFIELD(t)) {
    // Copying an object never copies its table pointer.
    tree vtable = BINFO_VTABLE(TYPE_BINFO(t));
    TREE_ADDRESSABLE(vtable) = 1;
    // The table's address is paired with the pointer field, so code that copies an object knows
    // both what to spare and what value belongs there.
    tree address = build1(ADDR_EXPR, TREE_TYPE(TYPE_VFIELD(t)), vtable);
    TREE_CONSTANT(address) = 1;
    TYPE_NONCOPIED_PARTS(t) = build_tree_list(address, TYPE_VFIELD(t));
    // The destructor is the first function in slot 0, so its DECL_VINDEX shows whether it is
    // virtual.
    if (warn_nonvdtor && TYPE_HAS_DESTRUCTOR(t) && method_vec && TREE_VEC_ELT(method_vec, 0) &&
        DECL_VINDEX(TREE_VEC_ELT(method_vec, 0)) == NULL_TREE)
      cp_warning("`%#T' has virtual functions but non-virtual destructor", t);
  }

  // The tables are written only now, when overriders, deltas, type entries and array types are all
  // final.
  finish_vtbls(TYPE_BINFO(t), 1, t);
  TYPE_BEING_DEFINED(t) = 0;
  hack_incomplete_structures(t);

  // After a parse error the class scope may already have been left, and leaving it again would
  // close the wrong one.
  if (current_class_type)
    popclass(0);
  else
    error("trying to finish struct, but kicked out due to previous parse errors.");
  resume_momentary(old);
  if (flag_cadillac) cadillac_finish_struct(t);

  // Whether the class's debugging information is written here.
  if (write_symbols != DWARF_DEBUG && TYPE_NAME(t) && TREE_CODE(TYPE_NAME(t)) == TYPE_DECL) {
    tree decl = TYPE_NAME(t);
    // Classes with member functions follow their table or their interface status, so that the
    // description is not repeated in every unit that includes the class. One without functions is
    // suppressed only if it is marked interface-only.
    if (CLASSTYPE_METHOD_VEC(t)) {
      if (TYPE_VIRTUAL_P(t) && write_virtuals == 2)
        TYPE_DECL_SUPPRESS_DEBUG(decl) = value_member(name, pending_vtables) == NULL_TREE;
      else if (CLASSTYPE_INTERFACE_ONLY(t) || CLASSTYPE_INTERFACE_UNKNOWN(t))
        TYPE_DECL_SUPPRESS_DEBUG(decl) = 1;
    } else if (CLASSTYPE_INTERFACE_ONLY(t)) {
      TYPE_DECL_SUPPRESS_DEBUG(decl) = 1;
    }
  }

  rest_of_type_compilation(t, toplevel_bindings_p());
  return t;
}

// Joins the member lists of the class body, one per access section, into a chain of fields and a
// chain of methods, both in source order, then has finish_struct_1 complete the class. A null,
// erroneous or non-class type comes back untouched.
tree finish_struct(tree t, tree list_of_fieldlists, int warn_anon) {
  if (!t || t == error_mark_node || !TYPE_LANG_SPECIFIC(t)) return t;

  tree name = TYPE_NAME(t);
  if (name && TREE_CODE(name) == TYPE_DECL) {
    DECL_SOURCE_FILE(name) = input_filename;
    // An implicit declaration keeps line 0: it is no typedef.
    if (DECL_SOURCE_LINE(name)) DECL_SOURCE_LINE(name) = lineno;
    CLASSTYPE_SOURCE_LINE(t) = lineno;
  }

  if (IS_SIGNATURE(t)) append_signature_fields(list_of_fieldlists);

  for (tree list = list_of_fieldlists; list; list = TREE_CHAIN(list)) {
    // Members written before any access keyword get the default, which is private for a class and
    // public for a struct. One section at most can be like this, so the search stops there.
    if (access_code_of(TREE_PURPOSE(list)) == access_default) {
      TREE_PURPOSE(list) = access_code_node(CLASSTYPE_DECLARED_CLASS(t) ? access_private : access_public);
      break;
    }
  }

  tree fields = NULL_TREE, last_field = NULL_TREE;
  tree methods = NULL_TREE, last_method = NULL_TREE;
  for (tree list = list_of_fieldlists; list; list = TREE_CHAIN(list)) {
    int access = access_code_of(TREE_PURPOSE(list));
    tree next_x;
    for (tree x = TREE_VALUE(list); x; x = next_x) {
      // The link is saved first because the member is cut loose and chained anew below.
      next_x = TREE_CHAIN(x);
      if (x == error_mark_node || x == void_type_node) continue;
      // The access of the section is stored on each member, as the sections are gone once the
      // lists are joined.
      TREE_PRIVATE(x) = access == access_private;
      TREE_PROTECTED(x) = access == access_protected;

      if (TREE_CODE(x) != CONST_DECL && TREE_CODE(x) != TYPE_DECL && TREE_CODE(x) != VAR_DECL) {
        tree xname = DECL_NAME(x);
        // Looks for a name that already meant something else earlier in the class body, such as an
        // outer type used in a declaration, and is now declared as a member. The constructor name
        // and a type declared in this class are exempt.
        tree icv = xname && TREE_CODE(xname) == IDENTIFIER_NODE ? IDENTIFIER_CLASS_VALUE(xname) : NULL_TREE;
        // The member's own binding (or the overload set holding it) is no
        // other use.
        if (icv && icv != x && TREE_CODE(icv) != TREE_LIST && current_class_type &&
            xname != constructor_name(current_class_type) && id_in_current_class(xname) &&
            !(TREE_CODE(icv) == TYPE_DECL && DECL_CONTEXT(icv) == t)) {
          cp_error_at("declaration of identifier `%D' as `%+#D'", xname, x);
          cp_error_at("conflicts with other use in class as `%#D'", icv);
        }
      }

      TREE_CHAIN(x) = NULL_TREE;
      if (TREE_CODE(x) == FUNCTION_DECL) {
        if (last_method) {
          // Methods are linked twice, by the general chain that finish_struct_1 walks and by a
          // link of their own.
          TREE_CHAIN(last_method) = x;
          DECL_NEXT_METHOD(last_method) = x;
        } else {
          methods = x;
        }
        last_method = x;
      } else {
        if (last_field) TREE_CHAIN(last_field) = x; else fields = x;
        last_field = x;
      }
    }
  }

  TYPE_FIELDS(t) = fields;
  TYPE_METHODS(t) = methods;
  return finish_struct_1(t, warn_anon);
}

}  // namespace compiler
