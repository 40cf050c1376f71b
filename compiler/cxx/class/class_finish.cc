// Completing a class at its closing brace: access of the members, the
// checks of every member, the summary of the bases, the implicit special
// members, the method vector, the layout of the object (bases, table
// pointer, virtual-base pointers, members, virtual bases), the virtual
// tables, the initialisation list, the debugging decision, and leaving the
// class scope.
#include <cstring>
#include <string>
#include <unordered_set>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/driver/toplev.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/output/output.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/signature/signature.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/parse/parse.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

tree pending_hard_virtuals;
int doing_hard_virtuals;

namespace {

// What the direct bases contribute to the class being completed.
struct base_info {
  int has_virtual;
  int max_has_virtual;
  int n_ancestors;
  tree vfield;
  tree vfields;
  bool cant_have_default_ctor;
  bool cant_have_const_ctor;
  bool cant_synth_copy_ctor;
  bool cant_synth_asn_ref;
  bool no_const_asn_ref;
  bool base_has_virtual;
};

// The normal class of a table pointer inherited through BASETYPE: the base
// itself when the pointer is the base's own, else what the base recorded.
void set_normal_value(tree target, tree vfields, tree basetype) {
  tree value = VF_BASETYPE_VALUE(vfields);
  tree own = TYPE_VFIELD(value);
  tree base_own = TYPE_VFIELD(basetype);
  if (own && base_own && DECL_NAME(own) == DECL_NAME(base_own))
    VF_NORMAL_VALUE(target) = basetype;
  else
    VF_NORMAL_VALUE(target) = VF_NORMAL_VALUE(vfields);
}

bool inherited_through_virtual(tree vfields) {
  return VF_BINFO_VALUE(vfields) != NULL_TREE && TREE_VIA_VIRTUAL(VF_BINFO_VALUE(vfields));
}

// Makes BASE_BINFO the primary base: the class's own node takes its table.
void take_primary(base_info *b, tree t, tree t_binfo, tree basetype) {
  BINFO_VTABLE(t_binfo) = BINFO_VTABLE(TYPE_BINFO(basetype));
  BINFO_VIRTUALS(t_binfo) = BINFO_VIRTUALS(TYPE_BINFO(basetype));
  b->has_virtual = CLASSTYPE_VSIZE(basetype);
  b->vfield = TYPE_VFIELD(basetype);
  TYPE_VFIELD(t) = b->vfield;
}

}  // namespace

// Gathers what class T takes from its direct bases (T_BINFO's base vector)
// into *B: which implicit constructors and assignments cannot be made or
// cannot take const, the inherited needs (construction, destruction,
// overloaded operators) set on T, the primary base whose table pointer T
// shares and the list of table pointers, and the largest table size.  An
// incomplete base is removed from the vector; ambiguous bases are warned
// about.  Returns the index of the base whose table pointer T uses, or -1
// when T has none from its bases.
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
      i--;
      continue;
    }

    if (TYPE_HAS_INIT_REF(basetype) && !TYPE_HAS_CONST_INIT_REF(basetype)) b->cant_have_const_ctor = true;
    if (!TYPE_HAS_INIT_REF(basetype) ||
        (TYPE_HAS_NONPUBLIC_CTOR(basetype) == 2 && !is_friend_type(t, basetype)))
      b->cant_synth_copy_ctor = true;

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
    TYPE_NEEDS_CONSTRUCTING(t) |= TYPE_NEEDS_CONSTRUCTING(basetype);
    TYPE_NEEDS_DESTRUCTOR(t) |= TYPE_NEEDS_DESTRUCTOR(basetype);
    TYPE_HAS_COMPLEX_ASSIGN_REF(t) |= TYPE_HAS_COMPLEX_ASSIGN_REF(basetype);
    TYPE_HAS_COMPLEX_INIT_REF(t) |= TYPE_HAS_COMPLEX_INIT_REF(basetype);
    TYPE_OVERLOADS_CALL_EXPR(t) |= TYPE_OVERLOADS_CALL_EXPR(basetype);
    TYPE_OVERLOADS_ARRAY_REF(t) |= TYPE_OVERLOADS_ARRAY_REF(basetype);
    TYPE_OVERLOADS_ARROW(t) |= TYPE_OVERLOADS_ARROW(basetype);

    if (!TREE_VIA_VIRTUAL(base_binfo)) {
      if (BINFO_BASETYPES(base_binfo)) {
        unshare_base_binfos(base_binfo);
        propagate_binfo_offsets(base_binfo, BINFO_OFFSET(base_binfo));
      }
      CLASSTYPE_N_SUPERCLASSES(t) += 1;
    }

    if (!TYPE_VIRTUAL_P(basetype)) continue;
    b->base_has_virtual = true;
    if (TREE_VIA_VIRTUAL(base_binfo)) continue;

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
        b->vfields = tree_cons(base_binfo, VF_BASETYPE_VALUE(vf), b->vfields);
        set_normal_value(b->vfields, vf, basetype);
      }
      if (b->has_virtual == 0) {
        first_vfn_base_index = i;
        take_primary(b, t, t_binfo, basetype);
        if (b->vfields) VF_NORMAL_VALUE(b->vfields) = t;
      }
    }
  }

  for (int i = 0; i < n_baseclasses; i++) {
    tree basetype = BINFO_TYPE(TREE_VEC_ELT(binfos, i));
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
        if (extra_warnings)
          cp_warning("virtual base `%T' inaccessible in `%T' due to ambiguity", basetype, t);
        b->cant_synth_asn_ref = true;
        b->cant_synth_copy_ctor = true;
      }
    }
  }

  for (tree vf = b->vfields; vf; vf = TREE_CHAIN(vf)) {
    if (CLASSTYPE_VSIZE(VF_BASETYPE_VALUE(vf)) > b->max_has_virtual)
      b->max_has_virtual = CLASSTYPE_VSIZE(VF_BASETYPE_VALUE(vf));
    tree derived = VF_DERIVED_VALUE(vf);
    if (derived && CLASSTYPE_VSIZE(derived) > b->max_has_virtual) b->max_has_virtual = CLASSTYPE_VSIZE(derived);
  }

  if (b->vfield == NULL_TREE) return -1;
  return first_vfn_base_index;
}

// Copies the completed class T's flags, size, alignment and mode to its
// variants (a variant made while the class was read, such as the const T of
// an implicit copy constructor, took them from the layout of the members,
// before the virtual bases were placed and an empty class got its byte),
// recomputes its abstract virtuals when a base may have some, takes the
// conversion operators' marks and the depth (CLASSTYPE_MAX_DEPTH) from its
// bases, and gives a class without a plain copy constructor (or with a
// destructor, virtuals or virtual bases) BLKmode and the addressable mark,
// so that it is passed and returned in memory.  MAX_HAS_VIRTUAL is the
// largest table size.
void finish_struct_bits(tree t, int max_has_virtual) {
  for (tree variants = TYPE_NEXT_VARIANT(t); variants; variants = TYPE_NEXT_VARIANT(variants)) {
    TYPE_HAS_CONSTRUCTOR(variants) = TYPE_HAS_CONSTRUCTOR(t);
    TYPE_HAS_DESTRUCTOR(variants) = TYPE_HAS_DESTRUCTOR(t);
    TYPE_NEEDS_CONSTRUCTING(variants) = TYPE_NEEDS_CONSTRUCTING(t);
    TYPE_NEEDS_DESTRUCTOR(variants) = TYPE_NEEDS_DESTRUCTOR(t);
    TYPE_USES_COMPLEX_INHERITANCE(variants) = TYPE_USES_COMPLEX_INHERITANCE(t);
    TYPE_VIRTUAL_P(variants) = TYPE_VIRTUAL_P(t);
    TYPE_USES_VIRTUAL_BASECLASSES(variants) = TYPE_USES_VIRTUAL_BASECLASSES(t);
    TYPE_SIZE(variants) = TYPE_SIZE(t);
    TYPE_ALIGN(variants) = TYPE_ALIGN(t);
    TYPE_MODE(variants) = TYPE_MODE(t);
    if (TYPE_LANG_SPECIFIC(variants) && TYPE_LANG_SPECIFIC(variants) != TYPE_LANG_SPECIFIC(t)) {
      TYPE_VFIELD(variants) = TYPE_VFIELD(t);
      CLASSTYPE_METHOD_VEC(variants) = CLASSTYPE_METHOD_VEC(t);
    }
  }

  tree binfos = BINFO_BASETYPES(TYPE_BINFO(t));
  int n_bases = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  if (n_bases && max_has_virtual > 0) {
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
    CLASSTYPE_MAX_DEPTH(t) = max_depth + 1;
  }

  // Objects without a plain copy constructor are passed and returned in
  // memory.
  if (!(TYPE_HAS_INIT_REF(t) && !TYPE_HAS_COMPLEX_INIT_REF(t))) {
    if (TYPE_HAS_INIT_REF(t) || TYPE_HAS_COMPLEX_INIT_REF(t) || TYPE_NEEDS_CONSTRUCTING(t) ||
        TYPE_NEEDS_DESTRUCTOR(t) || TYPE_HAS_DESTRUCTOR(t) || TYPE_VIRTUAL_P(t) ||
        TYPE_USES_VIRTUAL_BASECLASSES(t)) {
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

tree get_vfield_name(tree type) {
  tree binfo = TYPE_BINFO(type);
  while (BINFO_BASETYPES(binfo) && TYPE_VIRTUAL_P(BINFO_TYPE(BINFO_BASETYPE(binfo, 0))) &&
         !TREE_VIA_VIRTUAL(BINFO_BASETYPE(binfo, 0)))
    binfo = BINFO_BASETYPE(binfo, 0);
  tree name = type_name_of(BINFO_TYPE(binfo));
  std::string text = std::string("_vptr.") + (name ? IDENTIFIER_POINTER(name) : "");
  return get_identifier(text.c_str());
}

// Removes from the member list FIELDS (and from the anonymous unions in it)
// the members with FIELD's name, reporting each as a duplicate member, enum
// value or nested type; an anonymous FIELD has each of its union's members
// checked instead.  An anonymous union left empty is removed.  Returns the
// new list.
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
        TYPE_FIELDS(TREE_TYPE(x)) = delete_duplicate_fields_1(field, TYPE_FIELDS(TREE_TYPE(x)));
        if (TYPE_FIELDS(TREE_TYPE(x)) == NULL_TREE) {
          // Every member of the anonymous union went.
          if (prev) TREE_CHAIN(prev) = next; else fields = next;
          x = next;
          continue;
        }
      }
    } else if (DECL_NAME(x) == name) {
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

namespace {

// Adds the names of the fields, and of the members of their anonymous
// unions, to names; false when a name comes twice or an anonymous union has
// no members (which the pairwise pass would remove).
bool names_all_differ(tree fields, std::unordered_set<tree> &names) {
  for (tree x = fields; x; x = TREE_CHAIN(x)) {
    if (DECL_NAME(x) != NULL_TREE) {
      if (!names.insert(DECL_NAME(x)).second) return false;
    } else if (TREE_CODE(TREE_TYPE(x)) == UNION_TYPE) {
      if (TYPE_FIELDS(TREE_TYPE(x)) == NULL_TREE || !names_all_differ(TYPE_FIELDS(TREE_TYPE(x)), names))
        return false;
    }
  }
  return true;
}

}  // namespace

void delete_duplicate_fields(tree fields) {
  // A long list whose names all differ has nothing to report or delete:
  // the pairwise pass, quadratic in the length, is left for the lists
  // where it finds something.
  int length = 0;
  for (tree x = fields; x && length <= 64; x = TREE_CHAIN(x)) length++;
  if (length > 64) {
    std::unordered_set<tree> names;
    if (names_all_differ(fields, names)) return;
  }
  for (tree x = fields; x && TREE_CHAIN(x); x = TREE_CHAIN(x))
    TREE_CHAIN(x) = delete_duplicate_fields_1(x, TREE_CHAIN(x));
}

namespace {

// One class being completed at its closing brace: what its bases gave,
// its members as they are checked and sorted, and its table of virtual
// functions as it is built.
struct class_completion {
  tree t;
  tree name;  // the class's name, for the implicit members
  tree_code code;
  tree t_binfo = NULL_TREE;
  int momentary = 0;  // what suspend_momentary returned
  tree fields = NULL_TREE;
  tree fn_fields = NULL_TREE;
  tree binfos = NULL_TREE;
  int n_baseclasses = 0;
  bool aggregate = true;
  base_info base{};
  int first_vfn_base_index = -1;

  // Taken from the bases, then extended by the members.
  int has_virtual = 0;
  int max_has_virtual = 0;
  tree vfield = NULL_TREE;
  tree vfields = NULL_TREE;
  bool cant_have_default_ctor = false;
  bool cant_have_const_ctor = false;
  bool cant_synth_copy_ctor = false;
  bool cant_synth_asn_ref = false;
  bool no_const_asn_ref = false;

  // The member functions.
  tree pending_virtuals = NULL_TREE;
  tree abstract_virtuals = NULL_TREE;
  bool nonprivate_method = false;
  tree method_vec = NULL_TREE;
  int n_methods = 0;

  // The data members.
  tree access_decls = NULL_TREE;
  bool any_default_members = false;
  bool union_has_init = false;
  bool const_sans_init = false;
  bool ref_sans_init = false;
};

// A class defined twice is reported and left as it was. True when the
// class was complete already.
bool reject_redefinition(class_completion &c) {
  if (!TYPE_SIZE(c.t)) return false;
  if (IS_AGGR_TYPE(c.t))
    cp_error("redefinition of `%#T'", c.t);
  else
    my_friendly_abort(172);
  popclass(0);
  return true;
}

// The class becomes incomplete again while it is laid out; its own base
// node is set aside while the bases are.
void start_completion(class_completion &c) {
  if (dont_allow_type_definitions) pedwarn("types cannot be defined %s", dont_allow_type_definitions);

  Orv_xref_decl(current_function_decl, c.t);

  TYPE_SIZE(c.t) = NULL_TREE;
  CLASSTYPE_GOT_SEMICOLON(c.t) = 0;
  c.t_binfo = TYPE_BINFO(c.t);
  TYPE_BINFO(c.t) = NULL_TREE;
  c.momentary = suspend_momentary();

  c.fields = TYPE_FIELDS(c.t);
  c.fn_fields = TYPE_METHODS(c.t);
  c.binfos = BINFO_BASETYPES(c.t_binfo);
  c.n_baseclasses = c.binfos ? TREE_VEC_LENGTH(c.binfos) : 0;
}

// The bases laid out and summarised: their virtual-base pointers lead the
// members, and what they allow of the implicit members is taken over.
void summarize_bases(class_completion &c) {
  if (c.n_baseclasses > 0) {
    tree vbase_decls = layout_basetypes(c.t, c.binfos);
    if (vbase_decls) c.fields = chainon(vbase_decls, c.fields);
    c.first_vfn_base_index = finish_base_struct(c.t, &c.base, c.t_binfo);
    c.binfos = BINFO_BASETYPES(c.t_binfo);
    c.n_baseclasses = c.binfos ? TREE_VEC_LENGTH(c.binfos) : 0;
    CLASSTYPE_VFIELD_PARENT(c.t) = c.first_vfn_base_index;
    CLASSTYPE_N_SUPERCLASSES(c.t) += c.base.n_ancestors;
    c.aggregate = false;
  } else {
    c.first_vfn_base_index = -1;
    std::memset(static_cast<void *>(&c.base), 0, sizeof(c.base));
    CLASSTYPE_VFIELD_PARENT(c.t) = -1;
  }
  c.has_virtual = c.base.has_virtual;
  c.max_has_virtual = c.base.max_has_virtual;
  c.vfield = c.base.vfield;
  c.vfields = c.base.vfields;
  c.cant_have_default_ctor = c.base.cant_have_default_ctor;
  c.cant_have_const_ctor = c.base.cant_have_const_ctor;
  c.cant_synth_copy_ctor = c.base.cant_synth_copy_ctor;
  c.cant_synth_asn_ref = c.base.cant_synth_asn_ref;
  c.no_const_asn_ref = c.base.no_const_asn_ref;

  // The class's own node goes back in front of the non-virtual base nodes
  // that the base layout chained there.
  TREE_CHAIN(c.t_binfo) = TYPE_BINFO(c.t);
  TYPE_BINFO(c.t) = c.t_binfo;
  CLASSTYPE_VFIELDS(c.t) = c.vfields;
  TYPE_VFIELD(c.t) = c.vfield;
}

// The member functions: the virtual ones are entered in the pending table,
// the pure ones listed.
void scan_member_functions(class_completion &c) {
  bool all_virtual = flag_all_virtual == 1 && TYPE_OVERLOADS_METHOD_CALL_EXPR(c.t) && !IS_SIGNATURE(c.t);
  for (tree x = c.fn_fields; x; x = TREE_CHAIN(x)) {
    Orv_xref_decl(current_function_decl, x);
    if (DECL_ASSEMBLER_NAME(x) && TREE_CODE(DECL_ASSEMBLER_NAME(x)) == IDENTIFIER_NODE &&
        IDENTIFIER_ERROR_LOCUS(DECL_ASSEMBLER_NAME(x)))
      continue;
    DECL_CLASS_CONTEXT(x) = c.t;
    DECL_SAVED_INSNS(x) = nullptr;
    if (!TREE_PRIVATE(x)) c.nonprivate_method = true;
    if (DECL_VINDEX(x) || (all_virtual && !DECL_CONSTRUCTOR_P(x))) {
      c.pending_virtuals = add_virtual_function(c.pending_virtuals, &c.has_virtual, x, c.t);
      if (DECL_ABSTRACT_VIRTUAL_P(x))
        c.abstract_virtuals = tree_cons(NULL_TREE, x, c.abstract_virtuals);
      else
        TREE_USED(x) = 1;
    }
  }
}

// A member of reference or const type needs an initialiser and forbids
// the implicit default constructor and assignment.
void check_reference_or_const_member(class_completion &c, tree x, tree type) {
  if (TREE_CODE(type) == REFERENCE_TYPE) {
    if (DECL_INITIAL(x) == NULL_TREE) c.ref_sans_init = true;
    c.cant_have_default_ctor = true;
    c.cant_synth_asn_ref = true;
    if (!TYPE_HAS_CONSTRUCTOR(c.t) && extra_warnings) {
      if (DECL_NAME(x))
        cp_warning_at("non-static reference `%#D' in class without a constructor", x);
      else
        cp_warning_at("non-static reference in class without a constructor", x);
    }
  }

  if (TREE_READONLY(type)) {
    TYPE_LANG_FLAG_0(c.t) = 1;
    if (DECL_INITIAL(x) == NULL_TREE) c.const_sans_init = true;
    c.cant_have_default_ctor = true;
    c.cant_synth_asn_ref = true;
    if (!TYPE_HAS_CONSTRUCTOR(c.t) && !IS_SIGNATURE(c.t) && extra_warnings) {
      if (DECL_NAME(x))
        cp_warning_at("non-static const member `%#D' in class without a constructor", x);
      else
        cp_warning_at("non-static const member in class without a constructor", x);
    }
  } else {
    tree element = type;
    while (TREE_CODE(element) == ARRAY_TYPE) element = TREE_TYPE(element);
    if (IS_AGGR_TYPE(element) && TYPE_LANG_SPECIFIC(element)) {
      TYPE_LANG_FLAG_0(c.t) |= TYPE_LANG_FLAG_0(element);
      if (CLASSTYPE_READONLY_FIELDS_NEED_INIT(element)) c.const_sans_init = true;
    }
  }
}

// The width written for bit-field X, taken out of its initial value and
// checked; null when it is refused.
tree checked_bit_field_width(tree x, tree type) {
  tree width = DECL_INITIAL(x);
  DECL_INITIAL(x) = NULL_TREE;
  while (width && (TREE_CODE(width) == NOP_EXPR || TREE_CODE(width) == CONVERT_EXPR ||
                   TREE_CODE(width) == NON_LVALUE_EXPR))
    width = TREE_OPERAND(width, 0);
  if (width && TREE_CODE(width) != INTEGER_CST) width = NULL_TREE;
  if (width && !INTEGRAL_TYPE_P(type)) {
    cp_error_at("bit-field `%#D' with non-integral type", x);
    width = NULL_TREE;
  }
  if (width) {
    if (tree_int_cst_sgn(width) < 0) {
      cp_error_at("negative width in bit-field `%D'", x);
      width = NULL_TREE;
    } else if (integer_zerop(width) && DECL_NAME(x)) {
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
      int w = static_cast<int>(TREE_INT_CST_LOW(width));
      if (min_precision(TYPE_MIN_VALUE(type), TREE_UNSIGNED(type)) > w ||
          min_precision(TYPE_MAX_VALUE(type), TREE_UNSIGNED(type)) > w)
        cp_warning_at("`%D' is too small to hold all values of `%#T'", x, type);
    }
  }
  return width;
}

// A bit-field's size and alignment, or a plain member's alignment.
void align_member(tree x, tree type) {
  if (DECL_BIT_FIELD(x)) {
    DECL_BIT_FIELD(x) = 0;
    tree width = checked_bit_field_width(x, type);
    if (width) {
      int w = static_cast<int>(TREE_INT_CST_LOW(width));
      DECL_FIELD_SIZE(x) = w;
      DECL_BIT_FIELD(x) = 1;
      if (w == 0) {
        // An unnamed zero-width field aligns what follows to at least a
        // word, as in the C front end.
        if (DECL_ALIGN(x) < 32) DECL_ALIGN(x) = 32;
        if (DECL_ALIGN(x) < static_cast<int>(TYPE_ALIGN(type))) DECL_ALIGN(x) = TYPE_ALIGN(type);
      } else if (flag_traditional && TYPE_MAIN_VARIANT(type) == integer_type_node) {
        TREE_TYPE(x) = unsigned_type_node;
      }
    } else if (DECL_ALIGN(x) < static_cast<int>(TYPE_ALIGN(type))) {
      DECL_ALIGN(x) = TYPE_ALIGN(type);
    }
  } else if (DECL_ALIGN(x) < static_cast<int>(TYPE_ALIGN(type))) {
    DECL_ALIGN(x) = TYPE_ALIGN(type);
  }
}

// A member of class type, or an array of any rank of one, passes its needs
// (construction, destruction, copying) to the class, or is refused in a
// union.
void take_member_class_needs(class_completion &c, tree x, tree type) {
  tree ftype = type;
  while (TREE_CODE(ftype) == ARRAY_TYPE) ftype = TREE_TYPE(ftype);
  if (!(DECL_NAME(x) && IS_AGGR_TYPE(ftype) && TYPE_LANG_SPECIFIC(ftype) && !TYPE_PTRMEMFUNC_P(ftype))) return;
  if (CLASSTYPE_ABSTRACT_VIRTUALS(ftype)) abstract_virtuals_error(x, ftype);
  if (IS_SIGNATURE(ftype)) signature_error(x, ftype);
  if (c.code == UNION_TYPE) {
    const char *what = nullptr;
    if (TYPE_NEEDS_CONSTRUCTING(ftype))
      what = "constructor";
    else if (TYPE_NEEDS_DESTRUCTOR(ftype))
      what = "destructor";
    else if (TYPE_HAS_REAL_ASSIGNMENT(ftype))
      what = "assignment operator";
    if (what) cp_error_at("member `%#D' with %s not allowed in union", x, what);
  } else {
    TYPE_NEEDS_CONSTRUCTING(c.t) |= TYPE_NEEDS_CONSTRUCTING(ftype);
    TYPE_NEEDS_DESTRUCTOR(c.t) |= TYPE_NEEDS_DESTRUCTOR(ftype);
    TYPE_HAS_COMPLEX_ASSIGN_REF(c.t) |= TYPE_HAS_COMPLEX_ASSIGN_REF(ftype);
    TYPE_HAS_COMPLEX_INIT_REF(c.t) |= TYPE_HAS_COMPLEX_INIT_REF(ftype);
  }
  if (!TYPE_HAS_INIT_REF(ftype) || (TYPE_HAS_NONPUBLIC_CTOR(ftype) && !is_friend(c.t, ftype)))
    c.cant_synth_copy_ctor = true;
  else if (!TYPE_HAS_CONST_INIT_REF(ftype))
    c.cant_have_const_ctor = true;
  if (!TYPE_HAS_ASSIGN_REF(ftype) || (TYPE_HAS_NONPUBLIC_ASSIGN_REF(ftype) && !is_friend(c.t, ftype)))
    c.cant_synth_asn_ref = true;
  else if (!TYPE_HAS_CONST_ASSIGN_REF(ftype))
    c.no_const_asn_ref = true;
  if (TYPE_HAS_CONSTRUCTOR(ftype) && !TYPE_HAS_DEFAULT_CONSTRUCTOR(ftype)) c.cant_have_default_ctor = true;
}

// One data member (or static member, enumerator, nested type) checked.  X of
// the class being completed (C): gives it its context, reports a static
// member of a local class or of a union and a member of function, method or
// offset type (made a pointer); for a non-static data member checks a
// reference or const member, aligns it, takes its class's construction
// needs into C, and notes its initialiser (two in one union are an
// error).  Private or protected members make C no aggregate.
void check_data_member(class_completion &c, tree x) {
  if (TREE_CODE(x) == TYPE_DECL) return;
  DECL_CONTEXT(x) = c.t;

  if (TREE_CODE(x) == VAR_DECL && TREE_STATIC(x) && current_function_decl)
    cp_error_at("field `%D' in local class cannot be static", x);

  tree_code type_code = TREE_CODE(TREE_TYPE(x));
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
  if (TREE_TYPE(x) == error_mark_node) return;

  DECL_SAVED_INSNS(x) = nullptr;
  DECL_NONLOCAL(x) = 1;
  if (TREE_CODE(x) == CONST_DECL) return;
  if (TREE_CODE(x) == VAR_DECL) {
    if (c.code == UNION_TYPE) cp_error_at("field `%D' declared static in union", x);
    return;
  }

  if (TREE_PRIVATE(x) || TREE_PROTECTED(x)) c.aggregate = false;

  tree type = TREE_TYPE(x);
  check_reference_or_const_member(c, x, type);
  align_member(x, type);
  take_member_class_needs(c, x, type);

  if (DECL_INITIAL(x) != NULL_TREE) {
    if (c.code == UNION_TYPE) {
      if (c.union_has_init)
        cp_error_at("multiple fields in union `%T' initialized", c.t);
      c.union_has_init = true;
    }
    c.any_default_members = true;
  }
}

// The data members: access declarations are taken out of the list and
// kept for later, every other member checked.
void check_data_members(class_completion &c) {
  tree last_x = NULL_TREE;
  for (tree x = c.fields; x; x = TREE_CHAIN(x)) {
    Orv_xref_decl(current_function_decl, x);

    if (DECL_NAME(x) && TREE_CODE(DECL_NAME(x)) == SCOPE_REF) {
      // An access declaration: recorded and taken out of the members.
      int access = TREE_PRIVATE(x) ? access_private : TREE_PROTECTED(x) ? access_protected : access_public;
      if (last_x) TREE_CHAIN(last_x) = TREE_CHAIN(x); else c.fields = TREE_CHAIN(x);
      c.access_decls = tree_cons(access_code_node(access), TREE_OPERAND(DECL_NAME(x), 1), c.access_decls);
      continue;
    }
    last_x = x;
    check_data_member(c, x);
  }

  CLASSTYPE_READONLY_FIELDS_NEED_INIT(c.t) = c.const_sans_init;
  CLASSTYPE_REF_FIELDS_NEED_INIT(c.t) = c.ref_sans_init;
  CLASSTYPE_ABSTRACT_VIRTUALS(c.t) = c.abstract_virtuals;
  if (c.fn_fields == NULL_TREE) c.nonprivate_method = true;
}

// The implicit destructor, virtual when a base's or another table entry
// asks for it.
void add_implicit_destructor(class_completion &c) {
  if (TYPE_NEEDS_DESTRUCTOR(c.t) && !TYPE_HAS_DESTRUCTOR(c.t) && !IS_SIGNATURE(c.t)) {
    tree dtor = cons_up_default_function(c.t, c.name, c.base.base_has_virtual ? 1 : 0);
    if (dtor == void_type_node || dtor == NULL_TREE || dtor == error_mark_node) {
      TYPE_NEEDS_DESTRUCTOR(c.t) = 0;
    } else {
      TREE_CHAIN(dtor) = c.fn_fields;
      c.fn_fields = dtor;
      if (DECL_VINDEX(dtor) == NULL_TREE &&
          (c.base.base_has_virtual || c.pending_virtuals != NULL_TREE || pending_hard_virtuals != NULL_TREE))
        DECL_VINDEX(dtor) = error_mark_node;
      if (DECL_VINDEX(dtor)) c.pending_virtuals = add_virtual_function(c.pending_virtuals, &c.has_virtual, dtor, c.t);
      c.nonprivate_method = true;
    }
  }
  TYPE_NEEDS_DESTRUCTOR(c.t) |= TYPE_HAS_DESTRUCTOR(c.t);
}

// Whether objects of the class need constructing, and whether it is an
// aggregate.
void settle_construction_needs(class_completion &c) {
  if (flag_rtti && (c.max_has_virtual > 0 || c.base.base_has_virtual) && c.has_virtual == 0) c.has_virtual = 1;

  TYPE_HAS_COMPLEX_INIT_REF(c.t) |=
      TYPE_HAS_INIT_REF(c.t) || TYPE_USES_VIRTUAL_BASECLASSES(c.t) || c.any_default_members;
  TYPE_NEEDS_CONSTRUCTING(c.t) |= TYPE_HAS_CONSTRUCTOR(c.t) || TYPE_USES_VIRTUAL_BASECLASSES(c.t) ||
                                  c.has_virtual || c.any_default_members || c.first_vfn_base_index >= 0;
  if (!IS_SIGNATURE(c.t))
    CLASSTYPE_NON_AGGREGATE(c.t) = !c.aggregate || c.has_virtual || TYPE_HAS_CONSTRUCTOR(c.t);
}

// An implicit member of KIND joins the member functions, unless it cannot
// be made.
void add_default_function(class_completion &c, int kind) {
  tree fn = cons_up_default_function(c.t, c.name, kind);
  if (fn == void_type_node || fn == NULL_TREE || fn == error_mark_node) return;
  TREE_CHAIN(fn) = c.fn_fields;
  c.fn_fields = fn;
}

// Whether the implicit members of the class may wait for their assembler
// names: its own name waits, and it has nothing else whose declaration or
// table could read the names (member functions, bases, virtual functions).
bool implicit_names_may_wait(const class_completion &c) {
  tree decl = TYPE_NAME(c.t);
  return decl && TREE_CODE(decl) == TYPE_DECL && assembler_name_waits(decl) &&
         !c.fn_fields && BINFO_N_BASETYPES(TYPE_BINFO(c.t)) == 0 && !TYPE_USES_VIRTUAL_BASECLASSES(c.t) &&
         !c.has_virtual && !c.base.base_has_virtual && !current_function_decl;
}

// The implicit constructors and copy assignment.
void add_implicit_constructors(class_completion &c) {
  if (IS_SIGNATURE(c.t)) return;
  implicit_member_names_wait = implicit_names_may_wait(c);
  if (!TYPE_HAS_CONSTRUCTOR(c.t) && !c.cant_have_default_ctor) add_default_function(c, 2);
  if (!TYPE_HAS_INIT_REF(c.t) && !c.cant_synth_copy_ctor) add_default_function(c, 3 + (c.cant_have_const_ctor ? 1 : 0));
  TYPE_HAS_REAL_ASSIGNMENT(c.t) |= TYPE_HAS_ASSIGNMENT(c.t);
  TYPE_HAS_REAL_ASSIGN_REF(c.t) |= TYPE_HAS_ASSIGN_REF(c.t);
  TYPE_HAS_COMPLEX_ASSIGN_REF(c.t) |= TYPE_HAS_ASSIGN_REF(c.t) || TYPE_USES_VIRTUAL_BASECLASSES(c.t);
  if (!TYPE_HAS_ASSIGN_REF(c.t) && !c.cant_synth_asn_ref) add_default_function(c, 5 + (c.no_const_asn_ref ? 1 : 0));
  implicit_member_names_wait = false;
}

// Leaves the implicit members' names to be made when first needed, once
// the class is complete.
void let_implicit_names_wait(tree t) {
  for (tree fn : functions_in_method_vec(t))
    if (assembler_name_waits(fn)) CLASSTYPE_FIELD(t, implicit_names_pending) = 1;
}

// The method vector of the member functions, with the warning about a
// class nobody can construct.
void build_method_vector(class_completion &c) {
  if (c.fn_fields) {
    c.method_vec = finish_struct_methods(c.t, c.fn_fields, c.nonprivate_method);
    if (TYPE_HAS_CONSTRUCTOR(c.t) && CLASSTYPE_FRIEND_CLASSES(c.t) == NULL_TREE &&
        DECL_FRIENDLIST(TYPE_NAME(c.t)) == NULL_TREE && warn_ctor_dtor_privacy && c.method_vec) {
      bool all_private = true;
      for (tree fn = TREE_VEC_ELT(c.method_vec, 0); fn; fn = DECL_NEXT_OVERLOAD(fn))
        if (!TREE_PRIVATE(fn)) all_private = false;
      if (all_private && TREE_VEC_ELT(c.method_vec, 0))
        cp_warning("`%#T' only defines private constructors and has no friends", c.t);
    }
  } else {
    CLASSTYPE_METHOD_VEC(c.t) = NULL_TREE;
    TYPE_HAS_CONSTRUCTOR(c.t) = 0;
    TYPE_HAS_DESTRUCTOR(c.t) = 0;
  }
  TYPE_METHODS(c.t) = c.fn_fields;
  c.n_methods = c.method_vec ? TREE_VEC_LENGTH(c.method_vec) : 0;
}

// One access declaration: the inherited member (or every function of an
// overload set) gets ACCESS, unless a member of the class has its name.
void apply_access_declaration(class_completion &c, tree fdecl, int access) {
  if (!fdecl || fdecl == error_mark_node) return;
  tree flist = NULL_TREE;
  if (TREE_CODE(fdecl) == TREE_LIST) {
    flist = fdecl;
    fdecl = TREE_VALUE(flist);
    if (fdecl && TREE_CODE(fdecl) == TREE_LIST) fdecl = TREE_VALUE(fdecl);
  }
  if (!fdecl || TREE_CODE_CLASS(TREE_CODE(fdecl)) != 'd') return;
  tree fname = DECL_NAME(fdecl);
  bool refused = false;
  for (int i = 0; i < c.n_methods && !refused; i++) {
    tree slot = TREE_VEC_ELT(c.method_vec, i);
    if (slot && DECL_NAME(slot) == fname) {
      cp_error("cannot adjust access to `%#D' in `%#T'", fdecl, c.t);
      cp_error_at("  because of local method `%#D' with same name", slot);
      refused = true;
    }
  }
  for (tree tmp = c.fields; tmp && !refused; tmp = TREE_CHAIN(tmp)) {
    if (DECL_NAME(tmp) == fname) {
      cp_error("cannot adjust access to `%#D' in `%#T'", fdecl, c.t);
      cp_error_at("  because of local field `%#D' with same name", tmp);
      refused = true;
    }
  }
  if (refused) return;
  if (flist) {
    for (tree fn = fdecl; fn;
         fn = TREE_CODE(fn) == FUNCTION_DECL && DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE)
      if (alter_access(c.t, fn, access) == 0) break;
  } else {
    alter_access(c.t, fdecl, access);
  }
}

// The access declarations, in source order.
void apply_access_declarations(class_completion &c) {
  for (c.access_decls = nreverse(c.access_decls); c.access_decls; c.access_decls = TREE_CHAIN(c.access_decls))
    apply_access_declaration(c, TREE_VALUE(c.access_decls), access_code_of(TREE_PURPOSE(c.access_decls)));
}

// A table pointer of the class's own, when it has virtual functions and no
// base gave it one.
void add_own_table_pointer(class_completion &c) {
  if (!(c.vfield == NULL_TREE && c.has_virtual)) return;
  c.vfield = build_lang_field_decl(FIELD_DECL, get_vfield_name(c.t), ptr_type_node);
  TYPE_VFIELD(c.t) = c.vfield;
  DECL_VIRTUAL_P(c.vfield) = 1;
  DECL_ASSEMBLER_NAME(c.vfield) = get_identifier(".vf");
  DECL_FIELD_CONTEXT(c.vfield) = c.t;
  DECL_CLASS_CONTEXT(c.vfield) = c.t;
  DECL_FCONTEXT(c.vfield) = c.t;
  DECL_SAVED_INSNS(c.vfield) = nullptr;
  DECL_FIELD_SIZE(c.vfield) = 0;
  DECL_ALIGN(c.vfield) = TYPE_ALIGN(ptr_type_node);
  if (CLASSTYPE_RTTI(c.t)) {
    TREE_CHAIN(c.vfield) = c.fields;
    c.fields = c.vfield;
  } else {
    // After the virtual-base pointers, which lead the members.
    tree after = NULL_TREE;
    for (tree x = c.fields; x && TREE_CODE(x) == FIELD_DECL && DECL_VIRTUAL_P(x) && DECL_NAME(x) &&
                            std::strncmp(IDENTIFIER_POINTER(DECL_NAME(x)), "_vb.", 4) == 0;
         x = TREE_CHAIN(x))
      after = x;
    if (after) {
      TREE_CHAIN(c.vfield) = TREE_CHAIN(after);
      TREE_CHAIN(after) = c.vfield;
    } else {
      TREE_CHAIN(c.vfield) = c.fields;
      c.fields = c.vfield;
    }
  }
  c.vfields = chainon(c.vfields, CLASSTYPE_AS_LIST(c.t));
}

// Members declared twice, and data members named like member functions.
void check_member_conflicts(class_completion &c) {
  delete_duplicate_fields(c.fields);

  if (!IS_SIGNATURE(c.t) && c.method_vec) {
    for (tree x = c.fields; x; x = TREE_CHAIN(x)) {
      if (TREE_CODE(x) == TYPE_DECL || !DECL_NAME(x)) continue;
      for (int i = 1; i < c.n_methods; i++) {
        tree slot = TREE_VEC_ELT(c.method_vec, i);
        if (slot && DECL_NAME(slot) == DECL_NAME(x)) {
          cp_error_at("data member `%#D' conflicts with", x);
          cp_error_at("function member `%#D'", slot);
          break;
        }
      }
    }
  }
}

// The layout of the members: the base-class part goes first through the
// placeholder field.
void lay_out_members(class_completion &c) {
  TYPE_FIELDS(c.t) = c.fields;
  TYPE_ALIGN(c.t) = 1;
  if (c.n_baseclasses) {
    tree base_type = TREE_TYPE(base_layout_decl);
    TYPE_SIZE(base_type) = CLASSTYPE_SIZE(c.t);
    TYPE_MODE(base_type) = TYPE_MODE(c.t);
    TYPE_ALIGN(base_type) = CLASSTYPE_ALIGN(c.t);
    DECL_SIZE(base_layout_decl) = CLASSTYPE_SIZE(c.t);
    DECL_ALIGN(base_layout_decl) = static_cast<int>(CLASSTYPE_ALIGN(c.t));
    DECL_FIELD_SIZE(base_layout_decl) = 0;
    DECL_BIT_FIELD(base_layout_decl) = 0;
    DECL_FIELD_BITPOS(base_layout_decl) = NULL_TREE;
    TREE_CHAIN(base_layout_decl) = c.fields;
    TYPE_FIELDS(c.t) = base_layout_decl;
  }
  layout_type(c.t);
  // A bit-field wider than its type takes all its width in the layout, but
  // its value has only the type's bits; the rest is padding that reads and
  // stores leave alone.
  for (tree x = c.fields; x; x = TREE_CHAIN(x))
    if (TREE_CODE(x) == FIELD_DECL && DECL_BIT_FIELD(x) && DECL_SIZE(x) && TREE_CODE(DECL_SIZE(x)) == INTEGER_CST &&
        TREE_INT_CST_LOW(DECL_SIZE(x)) > TYPE_PRECISION(TREE_TYPE(x)))
      DECL_SIZE(x) = size_int(TYPE_PRECISION(TREE_TYPE(x)));
  if (c.n_baseclasses) {
    TYPE_FIELDS(c.t) = TREE_CHAIN(base_layout_decl);
    TREE_CHAIN(base_layout_decl) = NULL_TREE;
  }
}

// The members of an anonymous union take its position; the union itself
// sits at offset zero of its own.
void place_anonymous_union_members(class_completion &c) {
  for (tree x = TYPE_FIELDS(c.t); x; x = TREE_CHAIN(x)) {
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
}

// An empty class takes one byte; the class's name gets its layout.
void size_empty_class(class_completion &c) {
  if (integer_zerop(TYPE_SIZE(c.t))) {
    TYPE_SIZE(c.t) = TYPE_SIZE(char_type_node);
    if (TYPE_MODE(c.t) == VOIDmode) TYPE_MODE(c.t) = mode_for_size(8, MCLASS_INT, 1);
  }
  if (TYPE_NAME(c.t) && TREE_CODE(TYPE_NAME(c.t)) == TYPE_DECL) layout_decl(TYPE_NAME(c.t), 0);
}

// The virtual bases laid out, and the overriders the direct bases record
// for them merged into the class's own copies.
void lay_out_virtual_bases(class_completion &c) {
  pending_hard_virtuals = nreverse(pending_hard_virtuals);
  if (!TYPE_USES_VIRTUAL_BASECLASSES(c.t)) return;
  c.max_has_virtual = layout_vbasetypes(c.t, c.max_has_virtual);
  CLASSTYPE_N_VBASES(c.t) = list_length(CLASSTYPE_VBASECLASSES(c.t));
  for (int i = 0; i < c.n_baseclasses; i++) {
    tree basetype = BINFO_TYPE(TREE_VEC_ELT(c.binfos, i));
    for (tree vbases = CLASSTYPE_VBASECLASSES(basetype); vbases; vbases = TREE_CHAIN(vbases)) {
      tree mine = binfo_member(BINFO_TYPE(vbases), CLASSTYPE_VBASECLASSES(c.t));
      if (mine) merge_overrides(mine, vbases, 1, c.t);
    }
  }
  for (tree vbases = CLASSTYPE_VBASECLASSES(c.t); vbases; vbases = TREE_CHAIN(vbases))
    fixup_vtable_deltas(vbases, 1, c.t);
}

// An inherited table pointer becomes a field of this class at the
// position of the base that holds it.
void place_inherited_table_pointer(class_completion &c) {
  if (!(c.vfield && DECL_FIELD_CONTEXT(c.vfield) != c.t)) return;
  tree binfo = get_binfo(DECL_FIELD_CONTEXT(c.vfield), c.t, 0);
  tree offset = binfo && binfo != error_mark_node ? BINFO_OFFSET(binfo) : integer_zero_node;
  c.vfield = copy_node(c.vfield);
  copy_lang_decl(c.vfield);
  if (!integer_zerop(offset)) offset = size_binop(MULT_EXPR, offset, size_int(8));
  DECL_FIELD_CONTEXT(c.vfield) = c.t;
  DECL_CLASS_CONTEXT(c.vfield) = c.t;
  DECL_FIELD_BITPOS(c.vfield) = size_binop(PLUS_EXPR, offset, DECL_FIELD_BITPOS(c.vfield));
  TYPE_VFIELD(c.t) = c.vfield;
}

// The overriders of other bases' tables written into every table.
void apply_hard_virtuals(class_completion &c) {
  if (c.has_virtual > c.max_has_virtual) c.max_has_virtual = c.has_virtual;
  if (c.max_has_virtual > 0) TYPE_VIRTUAL_P(c.t) = 1;

  // The index of table entries lives until the outermost class completed
  // here has all its overriders.
  static int completing;
  completing++;
  if (flag_rtti && TYPE_VIRTUAL_P(c.t) && !pending_hard_virtuals) modify_all_vtables(c.t, NULL_TREE, NULL_TREE);
  for (; pending_hard_virtuals; pending_hard_virtuals = TREE_CHAIN(pending_hard_virtuals))
    modify_all_vtables(c.t, TREE_PURPOSE(pending_hard_virtuals), TREE_VALUE(pending_hard_virtuals));
  if (--completing == 0) forget_table_indexes();
}

// The class's own table: a new one, or the primary base's copied; its
// run-time type entry set.
void choose_own_table(class_completion &c) {
  if (c.pending_virtuals || (flag_rtti && TYPE_VIRTUAL_P(c.t))) {
    c.pending_virtuals = nreverse(c.pending_virtuals);
    if (c.first_vfn_base_index < 0) {
      if (flag_vtable_thunks) c.pending_virtuals = tree_cons(NULL_TREE, NULL_TREE, c.pending_virtuals);
      c.pending_virtuals = tree_cons(NULL_TREE, NULL_TREE, c.pending_virtuals);
      set_rtti_entry(c.pending_virtuals, integer_zero_node, c.t);
      build_vtable(NULL_TREE, c.t);
    } else {
      if (!BINFO_NEW_VTABLE_MARKED(TYPE_BINFO(c.t))) build_vtable(TREE_VEC_ELT(c.binfos, c.first_vfn_base_index), c.t);
      set_rtti_entry(BINFO_VIRTUALS(TYPE_BINFO(c.t)),
                     size_binop(MINUS_EXPR, integer_zero_node, get_derived_offset(TYPE_BINFO(c.t), NULL_TREE)), c.t);
    }
    CLASSTYPE_NEEDS_VIRTUAL_REINIT(c.t) = 1;
  } else if (c.first_vfn_base_index >= 0) {
    tree binfo = TREE_VEC_ELT(c.binfos, c.first_vfn_base_index);
    if (BINFO_VTABLE(TYPE_BINFO(c.t)) == NULL_TREE) BINFO_VTABLE(TYPE_BINFO(c.t)) = BINFO_VTABLE(binfo);
    if (BINFO_VIRTUALS(TYPE_BINFO(c.t)) == NULL_TREE) BINFO_VIRTUALS(TYPE_BINFO(c.t)) = BINFO_VIRTUALS(binfo);
    if (BINFO_VTABLE(TYPE_BINFO(c.t)) != BINFO_VTABLE(binfo)) CLASSTYPE_NEEDS_VIRTUAL_REINIT(c.t) = 1;
  }
}

// The table's size, and the class's new virtual functions appended to it.
void append_own_virtuals(class_completion &c) {
  if (!(c.max_has_virtual || c.first_vfn_base_index >= 0)) return;
  CLASSTYPE_VSIZE(c.t) = c.has_virtual;
  if (c.first_vfn_base_index >= 0) {
    if (c.pending_virtuals)
      BINFO_VIRTUALS(TYPE_BINFO(c.t)) = chainon(BINFO_VIRTUALS(TYPE_BINFO(c.t)), c.pending_virtuals);
  } else if (c.has_virtual) {
    BINFO_VIRTUALS(TYPE_BINFO(c.t)) = c.pending_virtuals;
    if (write_virtuals >= 0 && BINFO_VTABLE(TYPE_BINFO(c.t))) DECL_VIRTUAL_P(BINFO_VTABLE(TYPE_BINFO(c.t))) = 1;
  }
}

// The table pointer points to an array of the table's length, and the
// table itself has that array type.
void type_table_pointer(class_completion &c) {
  if (c.has_virtual && c.vfield) {
    tree itype = build_index_type(size_int(static_cast<unsigned>(c.has_virtual)));
    tree atype = build_cplus_array_type(vtable_entry_type, itype);
    layout_type(atype);
    tree ptype = build_pointer_type(atype);
    if (TREE_TYPE(c.vfield) == ptr_type_node) {
      TREE_TYPE(c.vfield) = ptype;
    } else if (TREE_TYPE(c.vfield) != ptype) {
      c.vfield = copy_node(c.vfield);
      copy_lang_decl(c.vfield);
      TREE_TYPE(c.vfield) = ptype;
    }
    TYPE_VFIELD(c.t) = c.vfield;
    tree vtable = BINFO_VTABLE(TYPE_BINFO(c.t));
    if (vtable && TREE_TYPE(vtable) != atype) {
      TREE_TYPE(vtable) = atype;
      DECL_SIZE(vtable) = NULL_TREE;
      layout_decl(vtable, 0);
      if (DECL_ALIGN(vtable) < static_cast<int>(TYPE_ALIGN(double_type_node)))
        DECL_ALIGN(vtable) = TYPE_ALIGN(double_type_node);
    }
  } else if (c.first_vfn_base_index >= 0) {
    TYPE_VFIELD(c.t) = c.vfield;
  }
  CLASSTYPE_VFIELDS(c.t) = c.vfields;
}

// A static member of the class's own type gets its mode and place now that
// the class is laid out.
void place_static_members_of_own_type(class_completion &c) {
  for (tree x = TYPE_FIELDS(c.t); x; x = TREE_CHAIN(x)) {
    if (TREE_CODE(x) == VAR_DECL && TREE_STATIC(x) && TREE_TYPE(x) == c.t) {
      DECL_MODE(x) = TYPE_MODE(c.t);
      make_decl_rtl(x, nullptr, 0);
    }
  }
}

// Nested types join the members.
void join_nested_types(class_completion &c) {
  if (!CLASSTYPE_TAGS(c.t)) return;
  tree last = TYPE_FIELDS(c.t) ? tree_last(TYPE_FIELDS(c.t)) : NULL_TREE;
  for (tree x = CLASSTYPE_TAGS(c.t); x; x = TREE_CHAIN(x)) {
    tree tag = TYPE_NAME(TREE_VALUE(x));
    if (!tag || TREE_CODE(tag) != TYPE_DECL) continue;
    if (chain_member(tag, TYPE_FIELDS(c.t))) continue;
    if (write_symbols == DWARF_DEBUG) DECL_IGNORED_P(tag) = 1;
    TREE_NONLOCAL_FLAG(TREE_VALUE(x)) = 0;
    TREE_CHAIN(tag) = NULL_TREE;
    if (last) TREE_CHAIN(last) = tag; else TYPE_FIELDS(c.t) = tag;
    last = tag;
  }
  CLASSTYPE_LOCAL_TYPEDECLS(c.t) = 1;
}

// The initialisation list of a class that is constructed; then the
// friends waiting for the class and its inline functions.
void finish_construction(class_completion &c) {
  if (TYPE_HAS_CONSTRUCTOR(c.t)) {
    for (tree vf = CLASSTYPE_VFIELDS(c.t); vf; vf = TREE_CHAIN(vf))
      if (VF_DERIVED_VALUE(vf)) TREE_ADDRESSABLE(vf) = 1;
    if (c.any_default_members) build_class_init_list(c.t);
  } else if (TYPE_NEEDS_CONSTRUCTING(c.t)) {
    build_class_init_list(c.t);
  }

  if (!IS_SIGNATURE(c.t)) embrace_waiting_friends(c.t);
  do_inline_function_hair(c.t, TYPE_NONCOPIED_PARTS(c.t));
  TYPE_NONCOPIED_PARTS(c.t) = NULL_TREE;
}

// The table pointers that a constructor of class T sets in the part BINFO
// of a T object (its own when SELF, and those of the bases that do not
// share it), put in front of PARTS as non-copied parts: each is a copy of
// its class's pointer field placed where the pointer lies in a T, with
// the address of its table in T as the value.
tree base_table_pointers(tree t, tree binfo, bool self, tree parts) {
  tree type = BINFO_TYPE(binfo);
  int vfield_parent = TYPE_LANG_SPECIFIC(type) ? CLASSTYPE_VFIELD_PARENT(type) : -1;
  for (int i = 0; i < BINFO_N_BASETYPES(binfo); i++) {
    tree base_binfo = BINFO_BASETYPE(binfo, i);
    if (!TREE_VIA_VIRTUAL(base_binfo)) parts = base_table_pointers(t, base_binfo, i != vfield_parent, parts);
  }
  if (!self || !TYPE_LANG_SPECIFIC(type) || !CLASSTYPE_VFIELDS(type) || !TYPE_VFIELD(type)) return parts;
  tree vfield = TYPE_VFIELD(type);
  tree owner = binfo_value(DECL_FIELD_CONTEXT(vfield), binfo);
  if (!owner || !BINFO_VTABLE(owner) || !DECL_FIELD_BITPOS(vfield) ||
      TREE_CODE(DECL_FIELD_BITPOS(vfield)) != INTEGER_CST || TREE_CODE(BINFO_OFFSET(owner)) != INTEGER_CST)
    return parts;
  tree field = copy_node(vfield);
  DECL_FIELD_CONTEXT(field) = t;
  TREE_CHAIN(field) = NULL_TREE;
  DECL_FIELD_BITPOS(field) =
      size_int(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(vfield)) + 8 * TREE_INT_CST_LOW(BINFO_OFFSET(owner)));
  tree vtable = BINFO_VTABLE(owner);
  TREE_ADDRESSABLE(vtable) = 1;
  tree address = build1(ADDR_EXPR, TREE_TYPE(vfield), vtable);
  TREE_CONSTANT(address) = 1;
  return tree_cons(address, field, parts);
}

// Copying an object never copies its table pointers: a copy of an object
// of a derived class keeps the class's own tables, in the bases at other
// places too.
void keep_table_pointer_from_copies(class_completion &c) {
  if (!(CLASSTYPE_VSIZE(c.t) != 0 && BINFO_VTABLE(TYPE_BINFO(c.t)) && TYPE_VFIELD(c.t))) return;
  tree vtable = BINFO_VTABLE(TYPE_BINFO(c.t));
  TREE_ADDRESSABLE(vtable) = 1;
  tree address = build1(ADDR_EXPR, TREE_TYPE(TYPE_VFIELD(c.t)), vtable);
  TREE_CONSTANT(address) = 1;
  TYPE_NONCOPIED_PARTS(c.t) =
      tree_cons(address, TYPE_VFIELD(c.t), base_table_pointers(c.t, TYPE_BINFO(c.t), false, NULL_TREE));
  if (warn_nonvdtor && TYPE_HAS_DESTRUCTOR(c.t) && c.method_vec && TREE_VEC_ELT(c.method_vec, 0) &&
      DECL_VINDEX(TREE_VEC_ELT(c.method_vec, 0)) == NULL_TREE)
    cp_warning("`%#T' has virtual functions but non-virtual destructor", c.t);
}

// The tables finished, the class complete, its scope left.
void leave_class(class_completion &c) {
  finish_vtbls(TYPE_BINFO(c.t), 1, c.t);
  TYPE_BEING_DEFINED(c.t) = 0;
  nested_lookup_class_defined(c.t);
  hack_incomplete_structures(c.t);

  if (current_class_type)
    popclass(0);
  else
    error("trying to finish struct, but kicked out due to previous parse errors.");
  resume_momentary(c.momentary);
  if (flag_cadillac) cadillac_finish_struct(c.t);
}

// Whether the class's debugging information is written here.
void decide_debug_output(class_completion &c) {
  if (write_symbols != DWARF_DEBUG && TYPE_NAME(c.t) && TREE_CODE(TYPE_NAME(c.t)) == TYPE_DECL) {
    tree decl = TYPE_NAME(c.t);
    if (CLASSTYPE_METHOD_VEC(c.t)) {
      if (TYPE_VIRTUAL_P(c.t) && write_virtuals == 2)
        TYPE_DECL_SUPPRESS_DEBUG(decl) = value_member(c.name, pending_vtables) == NULL_TREE;
      else if (CLASSTYPE_INTERFACE_ONLY(c.t) || CLASSTYPE_INTERFACE_UNKNOWN(c.t))
        TYPE_DECL_SUPPRESS_DEBUG(decl) = 1;
    } else if (CLASSTYPE_INTERFACE_ONLY(c.t)) {
      TYPE_DECL_SUPPRESS_DEBUG(decl) = 1;
    }
  }
}

// The stabs writer reads a class's method vector from the type's
// maximum-value slot and its table pointer field from the minimum-value
// slot; the variants share them.
void fill_debug_slots(tree t) {
  for (tree v = TYPE_MAIN_VARIANT(t); v; v = TYPE_NEXT_VARIANT(v)) {
    TYPE_MAX_VALUE(v) = CLASSTYPE_METHOD_VEC(t);
    TYPE_MIN_VALUE(v) = TYPE_VFIELD(t);
  }
}

}  // namespace

// Completes the class T whose members have been read: checks its bases and
// members, adds the implicit members, builds the method vector, lays out its
// members, virtual bases and table pointers, builds its virtual function
// table, sets the flags of the finished type and hands it to the debugging
// output.  WARN_ANON warns about an anonymous class that declares nothing;
// a redefinition is reported and left as it was.  Returns T.
tree finish_struct_1(tree t, int warn_anon) {
  class_completion c{t, type_name_of(t), TREE_CODE(t)};

  if (warn_anon && c.code != UNION_TYPE && c.name && ANON_AGGRNAME_P(c.name))
    pedwarn("anonymous class type not used to declare any objects");
  if (reject_redefinition(c)) return t;

  start_completion(c);
  summarize_bases(c);
  scan_member_functions(c);
  check_data_members(c);
  add_implicit_destructor(c);
  settle_construction_needs(c);
  add_implicit_constructors(c);
  build_method_vector(c);
  apply_access_declarations(c);
  add_own_table_pointer(c);
  check_member_conflicts(c);

  lay_out_members(c);
  place_anonymous_union_members(c);
  size_empty_class(c);

  // The overriders of the virtual bases and of other bases' tables are
  // applied with the hard-virtuals mark set.
  doing_hard_virtuals = 1;
  lay_out_virtual_bases(c);
  place_inherited_table_pointer(c);
  apply_hard_virtuals(c);
  doing_hard_virtuals = 0;

  choose_own_table(c);
  append_own_virtuals(c);
  type_table_pointer(c);

  finish_struct_bits(t, c.max_has_virtual);
  place_static_members_of_own_type(c);
  join_nested_types(c);
  finish_construction(c);
  keep_table_pointer_from_copies(c);
  leave_class(c);
  decide_debug_output(c);
  fill_debug_slots(t);
  let_implicit_names_wait(t);

  rest_of_type_compilation(t, toplevel_bindings_p());
  return t;
}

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
      next_x = TREE_CHAIN(x);
      if (x == error_mark_node || x == void_type_node) continue;
      TREE_PRIVATE(x) = access == access_private;
      TREE_PROTECTED(x) = access == access_protected;

      if (TREE_CODE(x) != CONST_DECL && TREE_CODE(x) != TYPE_DECL && TREE_CODE(x) != VAR_DECL) {
        tree xname = DECL_NAME(x);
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
