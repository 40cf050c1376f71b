// Initialisation of class objects: the base and member initialisers of a
// constructor are recorded as the parser reads them and emitted at the
// start of the constructor body in the language's order (virtual bases,
// non-virtual bases, virtual-table pointers, members); expand_aggr_init
// initialises any object of class or array type from an initialiser.
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

// The initialiser a recursive aggregate initialisation still has to
// consume, and the empty one it points to once consumed.
tree init_null;
tree *init_ptr = &init_null;


int n_direct_bases(tree type) { return TYPE_BINFO(type) ? BINFO_N_BASETYPES(TYPE_BINFO(type)) : 0; }

bool direct_base_p(tree base, tree type) {
  for (int i = 0; i < n_direct_bases(type); i++)
    if (BINFO_TYPE(BINFO_BASETYPE(TYPE_BINFO(type), i)) == base) return true;
  return false;
}

// The named fields that get an entry of the sorted member list.
bool named_field_p(tree field) { return TREE_CODE(field) == FIELD_DECL && DECL_NAME(field); }

// A declared initial value of a field, or none: a bit-field's slot holds
// its width.
tree own_initial_value(tree field) {
  if (DECL_BIT_FIELD(field)) return NULL_TREE;
  tree init = DECL_INITIAL(field);
  // An erroneous initialiser is kept as a conversion of the error to the
  // field's type: it initialises nothing.
  if (init && TREE_CODE(init) == NOP_EXPR && TREE_OPERAND(init, 0) == error_mark_node) return error_mark_node;
  return init;
}

// The member initialisers in the order of the fields, one entry per named
// field (an empty one for a field not named), followed by the
// initialisers of members of bases.
tree sort_member_init(tree t) {
  tree init_list = NULL_TREE;
  int last_index = -1;
  tree last_field = NULL_TREE;
  for (tree field = TYPE_FIELDS(t); field; field = TREE_CHAIN(field)) {
    if (!named_field_p(field)) continue;
    tree found = NULL_TREE;
    int index = 0;
    for (tree x = current_member_init_list; x; x = TREE_CHAIN(x), index++) {
      tree name = TREE_PURPOSE(x);
      if (!name) continue;
      if (TREE_CODE(name) == COMPONENT_REF) my_friendly_abort(348);
      tree binding = IDENTIFIER_CLASS_VALUE(name);
      if (binding && TREE_CODE(binding) == TREE_LIST) binding = TREE_VALUE(binding);
      if (binding == field || (!binding && name == DECL_NAME(field))) {
        found = x;
        break;
      }
    }
    if (!found) {
      init_list = chainon(init_list, build_tree_list(NULL_TREE, NULL_TREE));
      continue;
    }
    if (warn_reorder && index < last_index) {
      cp_warning_at("member initializers for `%#D'", last_field);
      cp_warning_at("  and `%#D'", field);
      warning("  will be re-ordered to match declaration order");
    }
    last_index = index;
    last_field = field;
    init_list = chainon(init_list, build_tree_list(TREE_PURPOSE(found), TREE_VALUE(found)));
    TREE_PURPOSE(found) = NULL_TREE;
  }
  for (tree x = current_member_init_list; x; x = TREE_CHAIN(x)) {
    tree name = TREE_PURPOSE(x);
    if (!name) continue;
    if (purpose_member(name, init_list)) {
      cp_error("multiple initializations given for member `%D'", IDENTIFIER_CLASS_VALUE(name));
      continue;
    }
    init_list = chainon(init_list, build_tree_list(name, TREE_VALUE(x)));
  }
  return init_list;
}

// The base initialisers: *RBASE has one entry per direct non-virtual base
// in declaration order (purpose the base's node when an initialiser was
// written), *VBASE the initialisers of virtual bases keyed by the class's
// virtual-base records.
void sort_base_init(tree t, tree *rbase_ptr, tree *vbase_ptr) {
  *rbase_ptr = *vbase_ptr = NULL_TREE;
  tree binfos = TYPE_BINFO(t) ? BINFO_BASETYPES(TYPE_BINFO(t)) : NULL_TREE;
  int n_bases = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  tree vbases = NULL_TREE;
  // Names become base nodes; virtual bases move to their own list.
  tree kept = NULL_TREE;
  for (tree x = current_base_init_list; x; x = TREE_CHAIN(x)) {
    tree basename = TREE_PURPOSE(x);
    tree binfo;
    if (!basename) {
      if (n_bases == 0) {
        cp_error("`%T' does not have a base class to initialize", current_class_type);
        return;
      }
      if (n_bases > 1) {
        cp_error("unnamed initializer ambiguous for `%T' which uses multiple inheritance", current_class_type);
        return;
      }
      binfo = TREE_VEC_ELT(binfos, 0);
    } else if (TREE_CODE(basename) == IDENTIFIER_NODE) {
      if (!is_aggr_typedef(basename, 1)) continue;
      binfo = binfo_or_else(IDENTIFIER_TYPE_VALUE(basename), t);
      if (!binfo) continue;
      if (TREE_VIA_VIRTUAL(binfo)) {
        tree vbase = binfo_member(BINFO_TYPE(binfo), CLASSTYPE_VBASECLASSES(t));
        vbases = tree_cons(vbase ? vbase : binfo, TREE_VALUE(x), vbases);
        continue;
      }
      int i = 0;
      while (i < n_bases && BINFO_TYPE(TREE_VEC_ELT(binfos, i)) != BINFO_TYPE(binfo)) i++;
      if (i == n_bases) {
        cp_error("`%T' is not an immediate base class of `%T'", IDENTIFIER_TYPE_VALUE(basename), current_class_type);
        continue;
      }
      binfo = TREE_VEC_ELT(binfos, i);
    } else {
      my_friendly_abort(365);
    }
    if (TREE_VIA_VIRTUAL(binfo)) {
      tree vbase = binfo_member(BINFO_TYPE(binfo), CLASSTYPE_VBASECLASSES(t));
      vbases = tree_cons(vbase ? vbase : binfo, TREE_VALUE(x), vbases);
      continue;
    }
    kept = chainon(kept, build_tree_list(binfo, TREE_VALUE(x)));
  }
  tree rbases = NULL_TREE;
  int last_index = -1;
  tree last_base = NULL_TREE;
  for (int i = 0; i < n_bases; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    if (TREE_VIA_VIRTUAL(base_binfo)) continue;
    tree found = NULL_TREE;
    int index = 0;
    for (tree x = kept; x; x = TREE_CHAIN(x), index++)
      if (TREE_PURPOSE(x) == base_binfo) {
        found = x;
        break;
      }
    if (!found) {
      rbases = chainon(rbases, build_tree_list(NULL_TREE, NULL_TREE));
      continue;
    }
    if (warn_reorder && index < last_index) {
      cp_warning_at("base initializers for `%#T'", BINFO_TYPE(last_base));
      cp_warning_at("  and `%#T'", BINFO_TYPE(base_binfo));
      warning("  will be re-ordered to match inheritance order");
    }
    last_index = index;
    last_base = base_binfo;
    rbases = chainon(rbases, build_tree_list(base_binfo, TREE_VALUE(found)));
    TREE_PURPOSE(found) = NULL_TREE;
  }
  *rbase_ptr = rbases;
  *vbase_ptr = vbases;
}

// The destruction of a completed base of the object under construction.
// It waits among the closed regions until the function's handler code is
// placed at its end, so it is made on the function's storage, not on a
// momentary level: a compiler-made copy constructor builds its
// initialisation inside one, freed before the function ends.
tree build_partial_cleanup_for(tree binfo) {
  outside_momentary lasting;
  tree addr = convert_pointer_to_real(binfo, current_class_decl);
  return build_delete(TREE_TYPE(addr), addr, integer_zero_node, LK_DIRECT | LK_NO_USER_CONV, 0);
}

tree member_of_this(tree name, int explicit_init) { return build_component_ref(C_C_D, name, NULL_TREE, explicit_init); }

// Initialises the member MEMBER (named NAME) of the object under
// construction with INIT (a list of arguments, or null): by its constructor
// when its type needs one, else by assignment of the value (a list of
// several values as a compound expression).  A missing initialiser of an
// explicitly initialised member without a constructor is an error, of a
// reference a pedantic warning.  With exceptions on, pushes the member's
// destructor call onto *PROTECT for the cleanup of a partly built object.
void perform_member_init(tree member, tree name, tree init, int explicit_init, tree *protect) {
  tree type = TREE_TYPE(member);
  if (type == error_mark_node) return;
  if (TYPE_NEEDS_CONSTRUCTING(type) || (init && class_type_p(type) && TYPE_HAS_CONSTRUCTOR(type))) {
    if (init == error_mark_node) return;
    if (init && TREE_CODE(init) != TREE_LIST) init = build_tree_list(NULL_TREE, init);
    tree decl = member_of_this(name, explicit_init);
    if (decl == error_mark_node) return;
    if (explicit_init && TREE_CODE(type) == ARRAY_TYPE && init && !TREE_CHAIN(init) &&
        TREE_CODE(TREE_TYPE(TREE_VALUE(init))) == ARRAY_TYPE)
      expand_vec_init(member, decl, array_type_nelts(type), TREE_VALUE(init), 1);
    else
      expand_aggr_init(decl, init, 0, 0);
  } else {
    if (!init && explicit_init) {
      cp_error("incomplete initializer for member `%D' of class `%T' which has no constructor", member,
               current_class_type);
      init = error_mark_node;
    } else if (!init && TREE_CODE(type) == REFERENCE_TYPE) {
      cp_pedwarn("uninitialized reference member `%D'", member);
    } else if (init && TREE_CODE(init) == TREE_LIST) {
      if (TREE_CHAIN(init)) {
        warning("initializer list treated as compound expression");
        init = build_compound_expr(init);
      } else {
        init = TREE_VALUE(init);
      }
    }
    if (init && init != error_mark_node) {
      tree decl = member_of_this(name, explicit_init);
      if (decl != error_mark_node) expand_expr_stmt(build_modify_expr(decl, INIT_EXPR, init));
    }
  }
  expand_cleanups_to(NULL_TREE);
  if (TYPE_NEEDS_DESTRUCTOR(type) && doing_eh(0)) {
    // Made on the function's storage, as a base's partial cleanup is. A
    // member is a complete object: its destructor is in charge of its
    // virtual bases, as in the destructor of the class.
    tree expr;
    {
      outside_momentary lasting;
      tree decl = member_of_this(name, explicit_init);
      expr = build_delete(type, decl, integer_two_node, LK_DIRECT | LK_NO_USER_CONV, 0);
    }
    if (expr != error_mark_node) {
      start_protect();
      *protect = tree_cons(NULL_TREE, expr, *protect);
    }
  }
}

void expand_aggr_vbase_init_1(tree binfo, tree exp, tree addr, tree init_list) {
  tree init = purpose_member(binfo, init_list);
  tree ref = build_indirect_ref(addr, nullptr);
  expand_aggr_init_1(binfo, exp, ref, init ? TREE_VALUE(init) : NULL_TREE, 0, LK_REPORT);
  expand_cleanups_to(NULL_TREE);
}

// Emits the initialisation of EXP (of TYPE; BINFO the base being built, or
// null; TRUE_EXP the complete object) from INIT, an argument list or a
// value: a value built by TYPE's constructor is used as it is, a trivial
// copy copies the bits, anything else calls a constructor (with the
// in-charge argument for a class with virtual bases) under FLAGS.  With
// ALIAS_THIS and an assignable this, the result is assigned to this.
// Errors are reported by the overload resolution (and named as a base's).
void expand_default_init(tree binfo, tree true_exp, tree exp, tree type, tree init, int alias_this, int flags) {
  tree parms;
  if (!init || (TREE_CODE(init) == TREE_LIST && !TREE_TYPE(init))) {
    parms = init;
    if (parms) init = TREE_VALUE(parms);
  } else if (TREE_CODE(init) == INDIRECT_REF && TREE_HAS_CONSTRUCTOR(init) &&
             TYPE_MAIN_VARIANT(TREE_TYPE(init)) == TYPE_MAIN_VARIANT(type)) {
    tree rval = convert_for_initialization(exp, type, init, 0, nullptr, NULL_TREE, 0);
    TREE_USED(rval) = 1;
    expand_expr_stmt(rval);
    return;
  } else {
    parms = build_tree_list(NULL_TREE, init);
  }
  bool single = parms && !TREE_CHAIN(parms) && init && TREE_CODE(init) != TREE_LIST && TREE_TYPE(init);
  if (single && TYPE_HAS_INIT_REF(type) && !TYPE_HAS_COMPLEX_INIT_REF(type) &&
      TYPE_MAIN_VARIANT(TREE_TYPE(init)) == TYPE_MAIN_VARIANT(type)) {
    // A trivial copy: the bits are copied.
    tree rval = build(INIT_EXPR, type, exp, init);
    TREE_SIDE_EFFECTS(rval) = 1;
    expand_expr_stmt(rval);
    return;
  }
  if (TYPE_USES_VIRTUAL_BASECLASSES(type)) {
    parms = tree_cons(NULL_TREE, true_exp == exp ? integer_one_node : integer_zero_node, parms);
    flags |= LK_IN_CHARGE_ADDED;
  }
  if (flags & LK_IMPLICIT) flags |= LK_NO_USER_CONV;
  tree rval = build_method_call(exp, constructor_name_full(type), parms, binfo, flags);
  if (rval == error_mark_node) {
    if ((flags & LK_REPORT) && binfo && binfo != TYPE_BINFO(type))
      cp_error("in base initialization for %sclass `%T'", TREE_VIA_VIRTUAL(binfo) ? "virtual base " : "", type);
    return;
  }
  if (!rval) my_friendly_abort(361);
  if (flag_this_is_variable > 0 && alias_this)
    expand_assignment(current_class_decl, build1(NOP_EXPR, TREE_TYPE(current_class_decl), rval), 0, 0);
  else
    expand_expr_stmt(rval);
}

void expand_recursive_init_1(tree binfo, tree true_exp, tree addr, tree init_list, int alias_this) {
  for (; init_list; init_list = TREE_CHAIN(init_list)) {
    tree purpose = TREE_PURPOSE(init_list);
    tree value = TREE_VALUE(init_list);
    if (purpose && TREE_CODE(purpose) == FIELD_DECL) {
      tree member = purpose;
      tree subexp = build_indirect_ref(convert_pointer_to(value, addr), nullptr);
      tree member_base = build(COMPONENT_REF, TREE_TYPE(member), subexp, member);
      tree mtype = TREE_TYPE(member);
      tree initial = own_initial_value(member);
      if (IS_AGGR_TYPE(mtype))
        expand_aggr_init(member_base, initial, 0, 0);
      else if (TREE_CODE(mtype) == ARRAY_TYPE && TYPE_NEEDS_CONSTRUCTING(mtype))
        expand_vec_init(member_base, member_base, array_type_nelts(mtype), initial, 0);
      else if (initial)
        expand_expr_stmt(build_modify_expr(member_base, INIT_EXPR, initial));
    } else if (purpose && TREE_CODE(purpose) == TREE_LIST) {
      expand_recursive_init_1(binfo, true_exp, addr, purpose, 0);
      expand_recursive_init_1(binfo, true_exp, addr, value, 0);
    } else if (purpose == error_mark_node) {
      expand_virtual_init(value, addr);
      if (BINFO_TYPE(value) == BINFO_TYPE(binfo) && TYPE_USES_VIRTUAL_BASECLASSES(BINFO_TYPE(binfo)))
        expand_indirect_vtbls_init(binfo, true_exp, addr, 1);
    } else if (purpose) {
      my_friendly_abort(49);
    } else if (value && TREE_CODE(value) == TREE_VEC) {
      tree subexp = build_indirect_ref(convert_pointer_to(value, addr), nullptr);
      expand_aggr_init_1(binfo, true_exp, subexp, *init_ptr, alias_this && BINFO_OFFSET_ZEROP(value), LK_REPORT);
      init_ptr = &init_null;
    } else {
      my_friendly_abort(50);
    }
  }
}

void expand_recursive_init(tree binfo, tree true_exp, tree exp, tree init, tree init_list, int alias_this) {
  tree *old_init_ptr = init_ptr;
  tree addr = build_unary_op(ADDR_EXPR, exp, 0);
  init_ptr = &init;
  if (true_exp == exp && TYPE_USES_VIRTUAL_BASECLASSES(BINFO_TYPE(binfo))) {
    expand_aggr_vbase_init(binfo, exp, addr, init_list);
    expand_indirect_vtbls_init(binfo, true_exp, addr, 1);
  }
  expand_recursive_init_1(binfo, true_exp, addr, init_list, alias_this);
  if (*init_ptr) {
    tree type = TREE_TYPE(exp);
    if (TREE_CODE(type) == REFERENCE_TYPE) type = TREE_TYPE(type);
    if (IS_AGGR_TYPE(type))
      cp_error("unexpected argument to constructor `%T'", type);
    else
      error("unexpected argument to constructor");
  }
  init_ptr = old_init_ptr;
}

}  // namespace

int member_init_ok_or_else(tree field, tree type, const char *member_name) {
  if (field == error_mark_node) return 0;
  if (!field) {
    cp_error("class `%T' does not have any field named `%s'", type, member_name);
    return 0;
  }
  tree context = DECL_FIELD_CONTEXT(field);
  if (context && context != type && TREE_CODE_CLASS(TREE_CODE(context)) == 't' && TYPE_NEEDS_CONSTRUCTING(context)) {
    if (current_function_decl && DECL_LANG_SPECIFIC(current_function_decl) &&
        DECL_CONSTRUCTOR_P(current_function_decl))
      cp_error("initialization of `%D' inside constructor for `%T'", field, type);
    else
      cp_error("member `%D' comes from base class needing constructor", field);
    return 0;
  }
  if (TREE_STATIC(field)) {
    cp_error("field `%#D' is static; only point of initialization is its declaration", field);
    return 0;
  }
  return 1;
}

// Records the initialiser INIT of the member or base NAME (null: the only
// direct base) given in a constructor's initialiser list for the object EXP:
// a base goes on current_base_init_list, a member on
// current_member_init_list, each checked for being a direct or virtual base
// or a field and for being named twice.  A member given empty parentheses
// (INIT null) is constructed at once.
void expand_member_init(tree exp, tree name, tree init) {
  if (!exp) return;
  tree type = TYPE_MAIN_VARIANT(TREE_TYPE(exp));
  tree basetype = NULL_TREE;
  if (!name && IS_AGGR_TYPE(type)) {
    switch (n_direct_bases(type)) {
      case 0:
        error("base class initializer specified, but no base class to initialize");
        return;
      case 1:
        basetype = BINFO_TYPE(BINFO_BASETYPE(TYPE_BINFO(type), 0));
        break;
      default:
        error("initializer for unnamed base class ambiguous");
        cp_error("(type `%T' uses multiple inheritance)", type);
        return;
    }
  }

  if (init) {
    if (init == void_type_node) init = NULL_TREE;
    bool member = false;
    if (!name || IDENTIFIER_HAS_TYPE_VALUE(name)) {
      if (name) basetype = IDENTIFIER_TYPE_VALUE(name);
      if (basetype != type && !direct_base_p(basetype, type) &&
          !binfo_member(basetype, CLASSTYPE_VBASECLASSES(type))) {
        if (name && IDENTIFIER_CLASS_VALUE(name)) {
          member = true;
        } else {
          const char *base_text = name ? IDENTIFIER_POINTER(name) : type_name_text(basetype);
          if (TYPE_USES_VIRTUAL_BASECLASSES(type))
            error("type `%s' is not an immediate or virtual basetype for `%s'", base_text, type_name_text(type));
          else
            error("type `%s' is not an immediate basetype for `%s'", base_text, type_name_text(type));
          return;
        }
      }
      if (!member) {
        for (tree x = current_base_init_list; x; x = TREE_CHAIN(x))
          if (TREE_PURPOSE(x) == name && TREE_TYPE(x) == basetype) {
            error("base class `%s' already initialized", name ? IDENTIFIER_POINTER(name) : type_name_text(basetype));
            return;
          }
        tree base_init = build_tree_list(name, init);
        TREE_TYPE(base_init) = basetype;
        current_base_init_list = chainon(current_base_init_list, base_init);
        return;
      }
    }
    tree field = lookup_field(type, name, 1, 0);
    if (!member_init_ok_or_else(field, type, IDENTIFIER_POINTER(name))) return;
    if (purpose_member(name, current_member_init_list)) {
      error("field `%s' already initialized", IDENTIFIER_POINTER(name));
      return;
    }
    tree member_init = build_tree_list(name, init);
    TREE_TYPE(member_init) = TREE_TYPE(field);
    current_member_init_list = chainon(current_member_init_list, member_init);
    return;
  }

  // Empty parentheses reaching here: the member is built at once.
  if (!name) {
    compiler_error("expand_member_init: name == NULL_TREE");
    return;
  }
  tree field = lookup_field(type, name, 0, 0);
  if (!member_init_ok_or_else(field, type, IDENTIFIER_POINTER(name))) return;
  tree ftype = TREE_TYPE(field);
  tree member = build_component_ref(exp, name, NULL_TREE, 0);
  if (member == error_mark_node) return;
  if (class_type_p(ftype) && TYPE_HAS_CONSTRUCTOR(ftype)) {
    if (TREE_CODE(exp) == VAR_DECL || TREE_CODE(exp) == PARM_DECL) {
      TREE_USED(exp) = 1;
      DECL_INITIAL(exp) = error_mark_node;
    }
    tree call = build_method_call(member, constructor_name(ftype), NULL_TREE, NULL_TREE, LK_NORMAL);
    if (call && call != error_mark_node) expand_expr_stmt(call);
  } else if (TYPE_NEEDS_CONSTRUCTING(ftype)) {
    expand_aggr_init(member, NULL_TREE, 0, 0);
  }
}

void do_member_init(tree s_id, tree name, tree init) {
  if (!current_class_type || !is_aggr_typedef(s_id, 0)) return;
  tree base = get_binfo(IDENTIFIER_TYPE_VALUE(s_id), current_class_type, 1);
  if (base == error_mark_node) return;
  if (!base) {
    error_not_base_type(IDENTIFIER_TYPE_VALUE(s_id), current_class_type);
    return;
  }
  tree ptr = convert_pointer_to(base, current_class_decl);
  expand_member_init(build_indirect_ref(ptr, nullptr), name, init);
}

void expand_aggr_vbase_init(tree binfo, tree exp, tree addr, tree init_list, tree in_charge) {
  tree type = BINFO_TYPE(binfo);
  if (!TYPE_USES_VIRTUAL_BASECLASSES(type)) return;
  tree result = init_vbase_pointers(type, addr);
  if (result) expand_expr_stmt(build_compound_expr(result));
  for (tree vbase = CLASSTYPE_VBASECLASSES(type); vbase; vbase = TREE_CHAIN(vbase)) {
    tree assignment = purpose_member(vbase, result);
    if (!assignment) continue;
    expand_aggr_vbase_init_1(vbase, exp, TREE_OPERAND(TREE_VALUE(assignment), 0), init_list);
    if (in_charge && TYPE_NEEDS_DESTRUCTOR(BINFO_TYPE(vbase)) && doing_eh(0)) {
      // The region starts where only the constructor given the in-charge
      // flag comes, but it covers the rest of the constructor whatever the
      // flag: the destruction asks the flag again.
      tree cleanup;
      {
        outside_momentary lasting;
        tree destroy = build_partial_cleanup_for(vbase);
        cleanup = destroy == error_mark_node
                      ? destroy
                      : build(COND_EXPR, void_type_node,
                              build(NE_EXPR, boolean_type_node, in_charge, integer_zero_node), destroy,
                              void_zero_node);
      }
      if (cleanup != error_mark_node) {
        start_protect();
        protect_list = tree_cons(NULL_TREE, cleanup, protect_list);
      }
    }
  }
}

void expand_virtual_init(tree binfo, tree decl) {
  tree type = BINFO_TYPE(binfo);
  tree vfield = TYPE_VFIELD(type);
  if (!vfield) return;
  tree vtype = DECL_FIELD_CONTEXT(vfield);
  tree owner = binfo_value(vtype, binfo);
  if (!owner) return;
  tree vtbl = BINFO_VTABLE(owner);
  if (!vtbl) return;
  assemble_external(vtbl);
  TREE_USED(vtbl) = 1;
  vtbl = build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(vtbl)), vtbl);
  tree vtype_binfo = get_binfo(vtype, binfo, 0);
  if (vtype_binfo && vtype_binfo != error_mark_node) decl = convert_pointer_to_real(vtype_binfo, decl);
  tree vtbl_ptr = build_vfield_ref(build_indirect_ref(decl, nullptr), vtype);
  if (vtbl_ptr == error_mark_node) return;
  vtbl = convert_force(TREE_TYPE(vtbl_ptr), vtbl, 0);
  expand_expr_stmt(build_modify_expr(vtbl_ptr, NOP_EXPR, vtbl));
}

void expand_direct_vtbls_init(tree real_binfo, tree binfo, int init_self, int can_elide, tree addr) {
  tree type = BINFO_TYPE(binfo);
  int n = BINFO_N_BASETYPES(binfo);
  int vfield_parent = TYPE_LANG_SPECIFIC(type) ? CLASSTYPE_VFIELD_PARENT(type) : -1;
  for (int i = 0; i < n; i++) {
    tree base_binfo = BINFO_BASETYPE(binfo, i);
    tree real_base_binfo = BINFO_N_BASETYPES(real_binfo) > i ? BINFO_BASETYPE(real_binfo, i) : base_binfo;
    if (!TREE_VIA_VIRTUAL(real_base_binfo))
      expand_direct_vtbls_init(real_base_binfo, base_binfo, i != vfield_parent, can_elide, addr);
  }
  if (init_self && TYPE_LANG_SPECIFIC(type) && CLASSTYPE_VFIELDS(type)) {
    tree base_ptr = convert_pointer_to_real(binfo, addr);
    expand_virtual_init(real_binfo, base_ptr);
  }
}

void check_base_init(tree t) {
  for (tree member = TYPE_FIELDS(t); member; member = TREE_CHAIN(member))
    if (named_field_p(member) && TREE_USED(member))
      cp_error("field `%D' used before initialized (after assignment to `this')", member);
}

namespace {

// immediate_size_expand as it was before a constructor's initialiser list,
// or -1 outside one.
int size_expand_outside_list = -1;

}  // namespace

void start_member_init_list() {
  size_expand_outside_list = immediate_size_expand;
  immediate_size_expand = 0;
}

void end_member_init_list() {
  if (size_expand_outside_list < 0) return;
  immediate_size_expand = size_expand_outside_list;
  size_expand_outside_list = -1;
}

void emit_base_init(tree t, int immediately) {
  tree xval = NULL_TREE;
  if (!immediately) {
    do_pending_stack_adjust();
    my_friendly_assert(base_init_expr == NULL_TREE, 207);
    int old_momentary = suspend_momentary();
    xval = make_node(RTL_EXPR);
    resume_momentary(old_momentary);
    start_sequence_for_rtl_expr(xval);
  }
  if (write_symbols != NO_DEBUG && current_function_decl)
    emit_line_note(DECL_SOURCE_FILE(current_function_decl), DECL_SOURCE_LINE(current_function_decl));
  else
    emit_note(nullptr, NOTE_INSN_DELETED);
  // The sizes of the variable-size types of the initialiser list, first.
  for (tree size = nreverse(get_pending_sizes()); size; size = TREE_CHAIN(size))
    expand_expr(TREE_VALUE(size), const0_rtx, VOIDmode, 0);

  tree mem_init_list = sort_member_init(t);
  current_member_init_list = NULL_TREE;
  tree rbase_init_list, vbase_init_list;
  sort_base_init(t, &rbase_init_list, &vbase_init_list);
  current_base_init_list = NULL_TREE;
  my_friendly_assert(protect_list == NULL_TREE, 999);

  tree t_binfo = TYPE_BINFO(t);
  if (TYPE_USES_VIRTUAL_BASECLASSES(t)) {
    tree in_charge = TREE_CHAIN(DECL_ARGUMENTS(current_function_decl));
    expand_start_cond(in_charge, 0);
    expand_aggr_vbase_init(t_binfo, C_C_D, current_class_decl, vbase_init_list, in_charge);
    expand_end_cond();
  }

  tree entry = rbase_init_list;
  for (int i = 0; i < BINFO_N_BASETYPES(t_binfo); i++) {
    tree base_binfo = BINFO_BASETYPE(t_binfo, i);
    if (TREE_VIA_VIRTUAL(base_binfo)) continue;
    tree this_entry = entry;
    if (entry) entry = TREE_CHAIN(entry);
    tree init = NULL_TREE;
    if (this_entry && TREE_PURPOSE(this_entry))
      init = TREE_VALUE(this_entry);
    else if (!TYPE_NEEDS_CONSTRUCTING(BINFO_TYPE(base_binfo)))
      continue;
    BINFO_INHERITANCE_CHAIN(base_binfo) = t_binfo;
    tree decl = build_indirect_ref(convert_pointer_to_real(base_binfo, current_class_decl), nullptr);
    expand_aggr_init_1(base_binfo, C_C_D, decl, init, BINFO_OFFSET_ZEROP(base_binfo), LK_NORMAL);
    expand_cleanups_to(NULL_TREE);
    if (TYPE_NEEDS_DESTRUCTOR(BINFO_TYPE(base_binfo)) && doing_eh(0)) {
      start_protect();
      protect_list = tree_cons(NULL_TREE, build_partial_cleanup_for(base_binfo), protect_list);
    }
  }

  if (TYPE_USES_VIRTUAL_BASECLASSES(t)) expand_indirect_vtbls_init(t_binfo, C_C_D, current_class_decl, 0);
  expand_direct_vtbls_init(t_binfo, t_binfo, 1, 1, current_class_decl);

  for (tree member = TYPE_FIELDS(t); member; member = TREE_CHAIN(member)) {
    if (!named_field_p(member)) continue;
    tree sorted = mem_init_list;
    if (mem_init_list) mem_init_list = TREE_CHAIN(mem_init_list);
    if (sorted && TREE_PURPOSE(sorted)) {
      tree name = TREE_PURPOSE(sorted);
      if (TREE_CODE(name) == COMPONENT_REF) my_friendly_abort(349);
      perform_member_init(member, name, TREE_VALUE(sorted), 1, &protect_list);
    } else {
      perform_member_init(member, DECL_NAME(member), own_initial_value(member), 0, &protect_list);
    }
  }
  for (; mem_init_list; mem_init_list = TREE_CHAIN(mem_init_list)) {
    tree name = TREE_PURPOSE(mem_init_list);
    if (!name) continue;
    tree field = IDENTIFIER_CLASS_VALUE(name);
    if (field && TREE_CODE(field) == TREE_LIST) {
      field = TREE_VALUE(field);
      if (DECL_FIELD_CONTEXT(field) != current_class_type) cp_error("field `%D' not in immediate context", field);
    }
    if (!field || TREE_CODE(field) != FIELD_DECL) continue;
    perform_member_init(field, name, TREE_VALUE(mem_init_list), 1, &protect_list);
  }

  if (!immediately) {
    do_pending_stack_adjust();
    TREE_TYPE(xval) = void_type_node;
    RTL_EXPR_RTL(xval) = const0_rtx;
    TREE_SIDE_EFFECTS(xval) = 1;
    RTL_EXPR_SEQUENCE(xval) = get_insns();
    rtl_expr_chain = tree_cons(NULL_TREE, xval, rtl_expr_chain);
    end_sequence();
    base_init_expr = xval;
  }
}

// Builds the object EXP of an aggregate class from its digested brace list
// INIT, one member after another in the order of declaration: a member
// that needs constructing is built from its value (a list of its own, an
// object of its class or what converts to one) or, left out of the list,
// by its default constructor; an object of a class without constructors
// given by a call is built in place, as the elements of an array of them
// are; other members are stored, those left out are zero.  With exceptions
// on, a constructor that throws destroys the members already built, the
// last built first.  The temporaries of the values live to the end of the
// statement, past the object's completion, so each member's cleanup is
// queued with them in order for the regions to nest; a counter of the
// members built tells the cleanups which to run, and is reset once the
// object is whole so that none runs then.
void expand_aggregate_list_init(tree exp, tree init) {
  tree type = TREE_TYPE(exp);
  // How each member is made: by a constructor or the initialisation of a
  // class object, by the construction of an array's class elements one by
  // one, by storing its value, or not at all when the list leaves it out
  // (or it is unnamed) and it needs no constructing.
  enum class way { construct, elements, store, none };
  auto way_of = [](tree field, tree value) {
    tree ftype = TREE_TYPE(field);
    if (!DECL_NAME(field)) return way::none;
    if (TYPE_NEEDS_CONSTRUCTING(ftype)) return way::construct;
    if (!value) return way::none;
    bool list = TREE_CODE(value) == CONSTRUCTOR;
    if (IS_AGGR_TYPE(ftype) && (!list || TYPE_NEEDS_DESTRUCTOR(ftype))) return way::construct;
    if (TREE_CODE(ftype) == ARRAY_TYPE && list && class_type_p(TREE_TYPE(ftype))) return way::elements;
    return way::store;
  };
  // The list's value for FIELD, taken off the front of ELTS, or none when
  // the list leaves the field out.
  auto list_value = [](tree field, tree &elts) -> tree {
    if (!elts || TREE_PURPOSE(elts) != field) return NULL_TREE;
    tree value = TREE_VALUE(elts);
    elts = TREE_CHAIN(elts);
    return value;
  };
  // Members that nothing stores into, members left out that are zero
  // before their constructors run, and the elements an array's list leaves
  // out, are zero.
  bool clear = false;
  tree elts = CONSTRUCTOR_ELTS(init);
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field)) {
    if (TREE_CODE(field) != FIELD_DECL) continue;
    tree value = list_value(field, elts);
    way how = way_of(field, value);
    if (how == way::none || how == way::elements || (!value && zeroed_when_left_out(TREE_TYPE(field)))) clear = true;
  }
  if (clear) expand_assignment(exp, build(CONSTRUCTOR, type, NULL_TREE, NULL_TREE), 0, 0);

  bool protect = TYPE_NEEDS_DESTRUCTOR(type) && doing_eh(0);
  tree built = protect ? get_temp_regvar(integer_type_node, integer_zero_node) : NULL_TREE;
  int count = 0;
  elts = CONSTRUCTOR_ELTS(init);
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field)) {
    if (TREE_CODE(field) != FIELD_DECL) continue;
    tree value = list_value(field, elts);
    tree ftype = TREE_TYPE(field);
    tree member = build(COMPONENT_REF, ftype, exp, field);
    switch (way_of(field, value)) {
      case way::construct:
        expand_aggr_init(member, value, 0, 0);
        break;
      case way::elements:
        expand_vec_init(member, member, array_type_nelts(ftype), value, 0);
        break;
      case way::store:
        expand_expr_stmt(build_modify_expr(member, INIT_EXPR, value));
        break;
      case way::none:
        break;
    }
    if (!protect || !TYPE_NEEDS_DESTRUCTOR(ftype)) continue;
    tree number = build_int_2_wide(++count, 0);
    TREE_TYPE(number) = integer_type_node;
    expand_assignment(built, number, 0, 0);
    // The member's address is kept in a variable of its own: the cleanup
    // is expanded on the normal path and again in the handler, where
    // nothing the normal path computed may be relied on.
    tree address = build_unary_op(ADDR_EXPR, member, 0);
    address = get_temp_regvar(TREE_TYPE(address), address);
    tree cleanup;
    {
      outside_momentary lasting;
      tree made_count = fold(build(GE_EXPR, integer_type_node, built, number));
      cleanup = build_array_eh_cleanup(address, made_count, ftype);
    }
    queue_cleanup(cleanup);
  }
  if (built) expand_assignment(built, integer_zero_node, 0, 0);
}

void expand_aggr_init_1(tree binfo, tree true_exp, tree exp, tree init, int alias_this, int flags) {
  tree type = TREE_TYPE(exp);
  my_friendly_assert(init != error_mark_node && type != error_mark_node, 211);
  tree init_list = NULL_TREE;
  if (init && TREE_CODE(init) == TREE_LIST && !TREE_CHAIN(init)) {
    init_list = init;
    init = TREE_VALUE(init);
  }
  if (init && TREE_CODE(init) == CONSTRUCTOR && TREE_TYPE(init) && class_type_p(type) &&
      (TYPE_NEEDS_CONSTRUCTING(type) || TYPE_NEEDS_DESTRUCTOR(type)) && !CLASSTYPE_NON_AGGREGATE(type) &&
      TYPE_MAIN_VARIANT(TREE_TYPE(init)) == TYPE_MAIN_VARIANT(type)) {
    expand_aggregate_list_init(exp, init);
    return;
  }
  if (init && TREE_CODE(init) != TREE_LIST) {
    tree init_type = TREE_TYPE(init);
    if (!init_type || init_type == error_mark_node) return;
    // A value of the class itself is built in the object, unless the
    // object is a base part with virtual bases: those lie elsewhere than in
    // a whole object, so the part is copied from a temporary by its copy
    // constructor, which leaves the virtual bases alone.
    bool whole = exp == true_exp || !TYPE_USES_VIRTUAL_BASECLASSES(type);
    bool same_class = TYPE_MAIN_VARIANT(init_type) == TYPE_MAIN_VARIANT(type);
    if (TREE_CODE(init) == TARGET_EXPR && !(same_class && !whole)) {
      if (same_class) {
        tree slot = TREE_OPERAND(init, 0);
        if (TREE_CODE(exp) == VAR_DECL || TREE_CODE(exp) == RESULT_DECL) {
          if (!DECL_RTL(exp)) expand_decl(exp);
          DECL_RTL(slot) = DECL_RTL(exp);
        } else {
          DECL_RTL(slot) = expand_expr(exp, nullptr, VOIDmode, 0);
        }
        expand_expr_stmt(init);
        return;
      }
      tree call = TREE_OPERAND(init, 1);
      init = build(CALL_EXPR, init_type, TREE_OPERAND(call, 0), TREE_OPERAND(call, 1), NULL_TREE);
      TREE_SIDE_EFFECTS(init) = 1;
      if (init_list) TREE_VALUE(init_list) = init;
    }
    if (same_class && TREE_CODE(init) == CALL_EXPR && whole) {
      // The call builds its result in the object.
      if (current_function_decl && exp == DECL_RESULT(current_function_decl)) {
        if (DECL_INITIAL(exp) && DECL_INITIAL(exp) != error_mark_node) my_friendly_abort(212);
        DECL_INITIAL(exp) = init;
      }
      expand_initialization(exp, init, 0);
      return;
    }
    if (same_class && TREE_CODE(init) == COND_EXPR && whole) {
      // Each arm initialises the object itself, so neither arm's value is
      // built in a temporary and copied.
      bool is_result = current_function_decl && exp == DECL_RESULT(current_function_decl);
      TREE_OPERAND(init, 1) = build_modify_expr(exp, INIT_EXPR, TREE_OPERAND(init, 1));
      if (is_result) DECL_INITIAL(exp) = NULL_TREE;
      TREE_OPERAND(init, 2) = build_modify_expr(exp, INIT_EXPR, TREE_OPERAND(init, 2));
      if (is_result) DECL_INITIAL(exp) = init;
      TREE_SIDE_EFFECTS(init) = 1;
      expand_expr(init, const0_rtx, VOIDmode, 0);
      free_temp_slots();
      return;
    }
  }

  // A constant brace list of the object's own class is stored as it is; a
  // compound literal of another class is an argument of a constructor.
  if (TREE_CODE(exp) == VAR_DECL && init && TREE_CODE(init) == CONSTRUCTOR && TREE_STATIC(init) &&
      (!TREE_TYPE(init) || TYPE_MAIN_VARIANT(TREE_TYPE(init)) == TYPE_MAIN_VARIANT(type))) {
    tree t = store_init_value(exp, init);
    if (!t) {
      expand_decl_init(exp);
      return;
    }
    t = build(INIT_EXPR, type, exp, init);
    TREE_SIDE_EFFECTS(t) = 1;
    expand_expr_stmt(t);
    return;
  }

  if (!TYPE_NEEDS_CONSTRUCTING(type) && !IS_AGGR_TYPE(type)) {
    if (init && TREE_CODE(init) == TREE_LIST) {
      warning("initializer list being treated as compound expression");
      init = convert(type, build_compound_expr(init));
      if (init == error_mark_node) return;
    }
    if (init) expand_assignment(exp, init, 0, 0);
    return;
  }

  if (init && TREE_CODE(init) != TREE_LIST) {
    tree itype = TREE_TYPE(init);
    if (TREE_CODE(itype) == REFERENCE_TYPE) itype = TREE_TYPE(itype);
    if (class_type_p(itype) && TYPE_MAIN_VARIANT(itype) != TYPE_MAIN_VARIANT(type) && TYPE_HAS_CONVERSION_OP(itype)) {
      tree rval = object_of_conversion_result(type, build_type_conversion(CONVERT_EXPR, type, init, 0));
      if (rval && rval != error_mark_node) {
        if (class_type_p(type) && TYPE_HAS_CONSTRUCTOR(type) &&
            build_method_call(exp, constructor_name_full(type), build_tree_list(NULL_TREE, init), TYPE_BINFO(type),
                              LK_SPECULATIVE | LK_NO_USER_CONV))
          cp_error("ambiguity between conversion to `%T' and constructor", type);
        else if (exp == true_exp || !TYPE_USES_VIRTUAL_BASECLASSES(type))
          expand_initialization(exp, rval, 0);
        else
          expand_default_init(binfo, true_exp, exp, type, rval, alias_this, flags);
        return;
      }
    }
  }

  bool copy_of_same_type = IS_AGGR_TYPE(type) && init && TREE_CODE(init) != TREE_LIST &&
                           TYPE_MAIN_VARIANT(TREE_TYPE(init)) == TYPE_MAIN_VARIANT(type);
  if (copy_of_same_type || (class_type_p(type) && TYPE_HAS_CONSTRUCTOR(type))) {
    expand_default_init(binfo, true_exp, exp, type, init_list ? init_list : init, alias_this, flags);
    return;
  }
  if (TREE_CODE(type) == ARRAY_TYPE) {
    if (TYPE_NEEDS_CONSTRUCTING(TREE_TYPE(type)))
      expand_vec_init(exp, exp, array_type_nelts(type), init, 0);
    else if (TYPE_VIRTUAL_P(TREE_TYPE(type)))
      sorry("arrays of objects with virtual functions but no constructors");
    return;
  }
  if (class_type_p(type))
    expand_recursive_init(binfo, true_exp, exp, init, CLASSTYPE_BASE_INIT_LIST(type), alias_this);
}

void expand_aggr_init(tree exp, tree init, int alias_this, int flags) {
  if (init == error_mark_node) return;
  tree type = TREE_TYPE(exp);
  int was_const = TREE_READONLY(exp);
  int was_volatile = TREE_THIS_VOLATILE(exp);
  TREE_READONLY(exp) = 0;
  TREE_THIS_VOLATILE(exp) = 0;
  if (init && TREE_CODE(init) != TREE_LIST) flags |= LK_IMPLICIT;
  if (TREE_CODE(type) == ARRAY_TYPE) {
    tree itype = init ? TREE_TYPE(init) : NULL_TREE;
    tree elt = TREE_TYPE(type);
    bool qualified = TREE_READONLY(elt) || TREE_THIS_VOLATILE(elt);
    if (qualified) {
      TREE_TYPE(exp) = TYPE_MAIN_VARIANT(type);
      if (itype) TREE_TYPE(init) = TYPE_MAIN_VARIANT(itype);
    }
    if (init && !TREE_TYPE(init)) {
      error("bad array initializer");
    } else {
      int from_array = init && comptypes(TREE_TYPE(init), TREE_TYPE(exp), 1) ? 1 : 0;
      expand_vec_init(exp, exp, array_type_nelts(type), init, from_array);
    }
    TREE_READONLY(exp) = was_const;
    TREE_THIS_VOLATILE(exp) = was_volatile;
    TREE_TYPE(exp) = type;
    if (init && itype) TREE_TYPE(init) = itype;
    return;
  }
  if (TREE_CODE(exp) == VAR_DECL || TREE_CODE(exp) == PARM_DECL) TREE_USED(exp) = 1;
  TREE_TYPE(exp) = TYPE_MAIN_VARIANT(type);
  tree binfo = TYPE_BINFO(TREE_TYPE(exp));
  expand_aggr_init_1(binfo, exp, exp, init, alias_this, LK_NORMAL | flags);
  TREE_TYPE(exp) = type;
  TREE_READONLY(exp) = was_const;
  TREE_THIS_VOLATILE(exp) = was_volatile;
}

}  // namespace compiler
