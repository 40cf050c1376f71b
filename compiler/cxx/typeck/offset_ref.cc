// Qualified member names written without an object (X::m, X::f(args), the
// operand of & that forms a pointer to member): kept as member offset
// references on the current object or a placeholder for it, and resolved
// into a member access, a member function address or a static member as
// soon as the expression is used. Also the tests that a name denotes a
// class, and the constant value a read-only variable stands for.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/typeck/typeck_local.h"
#include "compiler/output/output.h"

namespace compiler {

using namespace typeck_local;

namespace {

// The type a class name stands for: the type value of an identifier, the
// type of a type declaration, or the type itself.
tree named_type(tree name) {
  if (!name || name == error_mark_node) return nullptr;
  if (TREE_CODE(name) == IDENTIFIER_NODE) return IDENTIFIER_HAS_TYPE_VALUE(name) ? IDENTIFIER_TYPE_VALUE(name) : nullptr;
  if (TREE_CODE(name) == TYPE_DECL) return TREE_TYPE(name);
  if (TREE_CODE_CLASS(TREE_CODE(name)) == 't') return name;
  return nullptr;
}

bool aggregate_type_p(tree type) { return IS_AGGR_TYPE(type) || TREE_CODE(type) == TEMPLATE_TYPE_PARM; }

tree member_class(tree decl) {
  if (TREE_CODE(decl) == FUNCTION_DECL && DECL_LANG_SPECIFIC(decl) && DECL_CLASS_CONTEXT(decl))
    return DECL_CLASS_CONTEXT(decl);
  return DECL_CONTEXT(decl);
}

// The namespace a qualifier names, or null.
tree qualifier_namespace(tree cname) {
  if (TREE_CODE(cname) != IDENTIFIER_NODE || get_aggr_from_typedef(cname, 0)) return nullptr;
  tree ns = lookup_name(cname, 0);
  return ns && TREE_CODE(ns) == NAMESPACE_DECL ? ns : nullptr;
}

// The object of a qualified member of TYPE used without one, and the base
// path to search from. An unusable object is a placeholder for one.
struct member_object {
  tree object;
  tree path;
  bool usable;
};

member_object choose_object(tree type, bool pointer_placeholder) {
  member_object m{nullptr, nullptr, true};
  tree path = nullptr;
  tree placeholder_type = pointer_placeholder ? build_pointer_type(type) : type;
  if (!current_class_type || get_base_distance(type, current_class_type, 0, &path) == -1) {
    m.path = TYPE_BINFO(type);
    m.object = build1(NOP_EXPR, placeholder_type, error_mark_node);
    m.usable = false;
    return m;
  }
  m.path = path ? path : TYPE_BINFO(type);
  if (!current_class_decl) {
    m.object = build1(NOP_EXPR, placeholder_type, error_mark_node);
    m.usable = false;
    return m;
  }
  if (!pointer_placeholder) {
    m.object = C_C_D;
    return m;
  }
  tree oldtype = TREE_TYPE(TREE_TYPE(current_class_decl));
  if (oldtype != type) {
    tree newtype = cp_build_type_variant(type, TREE_READONLY(oldtype), TREE_THIS_VOLATILE(oldtype));
    m.object = convert_force(build_pointer_type(newtype), current_class_decl, 0);
  } else {
    m.object = current_class_decl;
  }
  return m;
}

}  // namespace

int is_aggr_typedef(tree name, int or_else) {
  if (name == error_mark_node) return 0;
  tree type = named_type(name);
  if (!type) {
    if (or_else) cp_error("`%T' is not an aggregate typedef", name);
    return 0;
  }
  if (aggregate_type_p(type)) return 1;
  if (or_else) cp_error("`%T' is not an aggregate type", type);
  return 0;
}

tree get_aggr_from_typedef(tree name, int or_else) {
  if (name == error_mark_node) return nullptr;
  tree type = named_type(name);
  if (!type) {
    if (or_else) cp_error("`%T' fails to be an aggregate typedef", name);
    return nullptr;
  }
  if (aggregate_type_p(type)) return type;
  if (or_else) cp_error("type `%T' is of non-aggregate type", type);
  return nullptr;
}

tree get_type_value(tree name) {
  if (name == error_mark_node || TREE_CODE(name) != IDENTIFIER_NODE) return nullptr;
  return IDENTIFIER_HAS_TYPE_VALUE(name) ? IDENTIFIER_TYPE_VALUE(name) : nullptr;
}

// Builds the call CNAME::NAME(PARMLIST) written without an object: a function
// of a namespace, a constructor (as a functional cast), a member function
// called on this (or on a placeholder object for a static one) without
// virtual dispatch, or a data member or static variable called through
// its value.  Reports a destructor called without an object, a non-static
// field without an object and a name that is no member.  Returns the call,
// or error_mark_node.
tree build_member_call(tree cname, tree name, tree parmlist) {
  if (cname == error_mark_node || name == error_mark_node) return error_mark_node;
  tree method_name = name;
  bool dtor = false;
  if (TREE_CODE(method_name) == BIT_NOT_EXPR) {
    method_name = TREE_OPERAND(method_name, 0);
    dtor = true;
  }
  if (TREE_CODE(cname) == SCOPE_REF) cname = resolve_scope_to_name(NULL_TREE, cname);
  if (cname && cname != error_mark_node && qualifier_namespace(cname))
    return build_x_function_call(build_offset_ref(cname, name), parmlist, current_class_decl);

  tree type = cname && cname != error_mark_node ? get_aggr_from_typedef(cname, 1) : nullptr;
  if (!type || !name) return error_mark_node;
  if (dtor) {
    cp_error("cannot call destructor `%T::~%T' without object", type, method_name);
    return error_mark_node;
  }

  member_object m = choose_object(type, true);
  tree decl = m.usable ? build_indirect_ref(m.object, nullptr) : build1(INDIRECT_REF, type, m.object);
  if (decl == error_mark_node) return decl;

  if (method_name == constructor_name(type) || method_name == constructor_name_full(type))
    return build_functional_cast(type, parmlist);
  if (lookup_fnfields(m.path, method_name, 0))
    return build_method_call(decl, method_name, parmlist, m.path, LK_NORMAL | LK_DIRECT);

  if (TREE_CODE(name) == IDENTIFIER_NODE) {
    if (tree t = lookup_field(TYPE_BINFO(type), name, 1, 0)) {
      if (t == error_mark_node) return error_mark_node;
      tree callee;
      if (TREE_CODE(t) == FIELD_DECL) {
        if (!m.usable) {
          cp_error("invalid use of non-static field `%D'", t);
          return error_mark_node;
        }
        callee = build(COMPONENT_REF, TREE_TYPE(t), decl, t);
      } else if (TREE_CODE(t) == VAR_DECL) {
        callee = t;
      } else {
        cp_error("invalid use of member `%D'", t);
        return error_mark_node;
      }
      tree ctype = TREE_TYPE(callee);
      if (plain_class_type_p(ctype) && TYPE_LANG_SPECIFIC(ctype) && TYPE_OVERLOADS_CALL_EXPR(ctype))
        return build_opfncall(CALL_EXPR, LK_NORMAL, callee, parmlist, NULL_TREE);
      return build_function_call(callee, parmlist);
    }
  }
  cp_error("no method `%T::%D'", type, name);
  return error_mark_node;
}

// The tree for the qualified name CNAME::NAME: a namespace's member, a
// static member, type or enumerator of the class (marked used), the set
// of overloaded member functions as an offset-typed list for later
// resolution, one member function or a data member as a CP_OFFSET_REF of
// the chosen object, checked for access.  Reports a member of an
// incomplete class, an ambiguity between a field and a function, a
// pointer to a bit-field and a name that is no member.  Returns it, or
// error_mark_node.
tree build_offset_ref(tree cname, tree name) {
  if (cname == error_mark_node || name == error_mark_node) return error_mark_node;
  if (TREE_CODE(cname) == SCOPE_REF) cname = resolve_scope_to_name(NULL_TREE, cname);
  if (cname && cname != error_mark_node) {
    if (tree ns = qualifier_namespace(cname)) {
      tree t = lookup_namespace_name(ns, name);
      if (!t) {
        cp_error("namespace `%D' has no member named `%D'", ns, name);
        return error_mark_node;
      }
      return t;
    }
  }
  if (!cname || cname == error_mark_node || !is_aggr_typedef(cname, 1)) return error_mark_node;
  tree type = named_type(cname);
  bool dtor = false;
  if (TREE_CODE(name) == BIT_NOT_EXPR) {
    dtor = true;
    name = TREE_OPERAND(name, 0);
  }

  if (!TYPE_SIZE(type)) {
    tree t = TREE_CODE(name) == IDENTIFIER_NODE ? IDENTIFIER_CLASS_VALUE(name) : nullptr;
    if (!t) {
      cp_error("incomplete type `%T' does not have member `%D'", type, name);
      return error_mark_node;
    }
    switch (TREE_CODE(t)) {
      case TYPE_DECL:
      case VAR_DECL:
      case CONST_DECL:
        TREE_USED(t) = 1;
        return t;
      case FIELD_DECL:
        sorry("use of member in incomplete aggregate type");
        return error_mark_node;
      case FUNCTION_DECL:
        sorry("use of member function in incomplete aggregate type");
        return error_mark_node;
      default:
        my_friendly_abort(52);
    }
  }

  member_object m = choose_object(type, false);
  tree decl = m.object;
  tree basetype_path = m.path;
  tree fnfields = lookup_fnfields(basetype_path, name, 1);
  tree fields = lookup_field(basetype_path, name, 0, 0);
  if (fields == error_mark_node || fnfields == error_mark_node) return error_mark_node;

  bool take_field = !fnfields;
  if (fnfields) {
    basetype_path = TREE_PURPOSE(fnfields);
    tree t = TREE_VALUE(fnfields);
    if (fields) {
      tree field_class = DECL_CONTEXT(fields), fn_class = member_class(t);
      if (field_class == fn_class) {
        error("ambiguous member reference: member `%s' defined as both field and function",
              IDENTIFIER_POINTER(name));
        return error_mark_node;
      }
      if (base_of_p(field_class, fn_class)) {
        // The function hides the field of its base.
      } else if (base_of_p(fn_class, field_class)) {
        take_field = true;
      } else {
        error("ambiguous member reference: member `%s' derives from distinct classes in multiple inheritance lattice",
              IDENTIFIER_POINTER(name));
        return error_mark_node;
      }
    }
    if (!take_field) {
      if (next_overload(t) && !dtor) {
        tree second = next_overload(t);
        if (name == constructor_name(type) && TYPE_HAS_DESTRUCTOR(type) && !next_overload(second)) {
          // The constructor chain holds the destructor first.
          t = second;
        } else {
          if (!TREE_PERMANENT(fnfields) &&
              ((flag_save_memoized_contexts && global_bindings_p()) || !allocation_temporary_p()))
            fnfields = copy_list(fnfields);
          for (tree fn = TREE_VALUE(fnfields); fn; fn = next_overload(fn)) assemble_external(fn);
          tree set = build_tree_list(error_mark_node, fnfields);
          TREE_TYPE(set) = build_offset_type(type, unknown_type_node);
          return set;
        }
      }
      int access = compute_access(basetype_path, t);
      if (access == 2 || access == 3) {
        cp_error_at(access == 2 ? "member function `%#D' is protected" : "member function `%#D' is private", t);
        error("in this context");
        return error_mark_node;
      }
      assemble_external(t);
      return build(CP_OFFSET_REF, TREE_TYPE(t), decl, t);
    }
  }

  tree t = lookup_field(basetype_path, name, 1, 0);
  if (t == error_mark_node) return error_mark_node;
  if (!t) {
    cp_error("`%D' is not a member of type `%T'", name, type);
    return error_mark_node;
  }
  if (TREE_CODE(t) == TYPE_DECL) {
    TREE_USED(t) = 1;
    return t;
  }
  if (TREE_CODE(t) == VAR_DECL || TREE_CODE(t) == CONST_DECL) {
    assemble_external(t);
    TREE_USED(t) = 1;
    return t;
  }
  if (TREE_CODE(t) == FIELD_DECL && DECL_BIT_FIELD(t)) {
    cp_error("illegal pointer to bit field `%D'", t);
    return error_mark_node;
  }
  if (TREE_CODE(t) == FUNCTION_DECL && TREE_CODE(TREE_TYPE(t)) == FUNCTION_TYPE) my_friendly_abort(53);
  return build(CP_OFFSET_REF, build_offset_type(type, TREE_TYPE(t)), decl, t);
}

// Turns the offset reference EXP (a CP_OFFSET_REF, or a member of the current
// class) into the value it designates: a static member or function itself,
// a field of this (after the access check), the member function or data
// member that a pointer to member selects in its object.  An overload set
// gives its address.  Reports a missing object and a non-static member
// used as static.  Returns the expression, or error_mark_node.
tree qualified_as_object(tree member_type, tree object) {
  tree object_type = TREE_TYPE(object);
  if (TREE_CODE(object_type) == REFERENCE_TYPE) object_type = TREE_TYPE(object_type);
  // An object reached through a pointer carries its qualifiers on the
  // expression, its type being the main variant.
  int constp = TYPE_READONLY(member_type) | TYPE_READONLY(object_type) | TREE_READONLY(object);
  int volatilep = TYPE_VOLATILE(member_type) | TYPE_VOLATILE(object_type) | TREE_THIS_VOLATILE(object);
  if (constp == TYPE_READONLY(member_type) && volatilep == TYPE_VOLATILE(member_type)) return member_type;
  return cp_build_type_variant(member_type, constp, volatilep);
}

// The object or function an offset reference EXP stands for, made
// addressable: a static member or function is itself; a field or member
// function of the current object (or of the object given with `.*' or
// `->*') is reached through that object, converted to the member's class
// with access checked (a private or protected member is an error), a
// pointer-to-member value through its offset or function. An overload
// list gives its address; a non-static member used without an object is an
// error.
tree resolve_offset_ref(tree exp) {
  if (exp == error_mark_node) return exp;
  if (TREE_CODE(exp) == TREE_LIST) return build_unary_op(ADDR_EXPR, exp, 0);

  tree type = TREE_TYPE(exp), member, base;
  if (TREE_CODE(exp) == CP_OFFSET_REF) {
    member = TREE_OPERAND(exp, 1);
    base = TREE_OPERAND(exp, 0);
  } else {
    my_friendly_assert(TREE_CODE(type) == OFFSET_TYPE, 214);
    if (TYPE_OFFSET_BASETYPE(type) != current_class_type) {
      error("object missing in use of pointer-to-member construct");
      return error_mark_node;
    }
    member = exp;
    type = TREE_TYPE(type);
    base = C_C_D;
  }
  if (member == error_mark_node) return member;

  if ((TREE_CODE(member) == VAR_DECL && !TYPE_PTRMEMFUNC_P(TREE_TYPE(member))) ||
      TREE_CODE(TREE_TYPE(member)) == FUNCTION_TYPE) {
    if (!mark_addressable(member)) return error_mark_node;
    return member;
  }

  // Without `this' (outside a member function, or where an earlier error
  // left the object of one), a field is named as a static member.
  if (TREE_CODE(member) == FIELD_DECL && (!C_C_D || !current_class_decl)) {
    if (!TREE_ADDRESSABLE(member)) {
      cp_error_at("member `%D' is non-static but referenced as a static member", member);
      error("at this point in file");
      TREE_ADDRESSABLE(member) = 1;
    }
    return error_mark_node;
  }

  bool placeholder = base && TREE_CODE(base) == NOP_EXPR && TREE_OPERAND(base, 0) == error_mark_node;
  if (TREE_CODE(member) == FIELD_DECL && (base == C_C_D || placeholder)) {
    tree basetype = TREE_CODE(exp) == CP_OFFSET_REF && TREE_CODE(type) == OFFSET_TYPE ? TYPE_OFFSET_BASETYPE(type)
                                                                                      : DECL_CONTEXT(member);
    tree this_class = TREE_TYPE(TREE_TYPE(current_class_decl));
    tree basetype_path = nullptr;
    if (get_base_distance(basetype, this_class, 0, &basetype_path) < 0) {
      error_not_base_type(basetype, this_class);
      return error_mark_node;
    }
    tree addr = convert_pointer_to(basetype, current_class_decl);
    // The field itself may lie in a second or virtual base of the class
    // the qualifier named.
    tree field_class = DECL_FIELD_CONTEXT(member);
    if (addr != error_mark_node && field_class && TYPE_MAIN_VARIANT(field_class) != TYPE_MAIN_VARIANT(basetype))
      addr = convert_pointer_to(field_class, addr);
    if (addr == error_mark_node) return error_mark_node;
    int access = compute_access(basetype_path ? basetype_path : TYPE_BINFO(basetype), member);
    if (access == 1) return build(COMPONENT_REF, TREE_TYPE(member), build_indirect_ref(addr, nullptr), member);
    if (access == 2 || access == 3) {
      cp_error_at(access == 2 ? "member `%D' is protected" : "member `%D' is private", member);
      error("in this context");
      return error_mark_node;
    }
    my_friendly_abort(55);
  }

  if (!base || placeholder) {
    error("object missing in use of pointer-to-member construct");
    return error_mark_node;
  }
  tree addr = build_unary_op(ADDR_EXPR, base, 0);
  if (addr == error_mark_node) return addr;
  tree mtype = TREE_TYPE(member);
  if (TREE_CODE(mtype) == METHOD_TYPE) {
    addr = convert_pointer_to(DECL_CLASS_CONTEXT(member), addr);
    return build_unary_op(ADDR_EXPR, get_member_function(&addr, build_indirect_ref(addr, nullptr), member), 0);
  }
  if (TREE_CODE(mtype) == OFFSET_TYPE) {
    addr = convert_pointer_to(TYPE_OFFSET_BASETYPE(mtype), addr);
    tree target = qualified_as_object(TREE_TYPE(mtype), base);
    tree offset = convert(ptrdiff_type_node, build_unary_op(ADDR_EXPR, member, 0));
    return build1(INDIRECT_REF, target, build(PLUS_EXPR, build_pointer_type(target), addr, offset));
  }
  if (TYPE_PTRMEMFUNC_P(mtype)) return get_member_function_from_ptrfunc(&addr, member);
  my_friendly_abort(56);
}

tree get_member_function(tree *exp_addr_ptr, tree exp, tree function) {
  tree fn = save_expr(TREE_CODE(TREE_TYPE(function)) == POINTER_TYPE ? function : build_unary_op(ADDR_EXPR, function, 0));
  tree otype = TREE_TYPE(exp);
  if (IS_AGGR_TYPE(otype) && TYPE_LANG_SPECIFIC(otype) &&
      (TYPE_VIRTUAL_P(otype) || (flag_all_virtual == 1 && TYPE_OVERLOADS_METHOD_CALL_EXPR(otype)))) {
    tree exp_addr = save_expr(*exp_addr_ptr);
    // A positive address is a function; anything else a table index.
    tree e0 = build1(NOP_EXPR, integer_type_node, fn);
    tree e1 = build(GT_EXPR, boolean_type_node, e0, integer_zero_node);
    e1 = save_expr(build_compound_expr(tree_cons(NULL_TREE, exp_addr, build_tree_list(NULL_TREE, e1))));
    if (TREE_SIDE_EFFECTS(*exp_addr_ptr)) {
      exp = build_indirect_ref(exp_addr, nullptr);
      *exp_addr_ptr = exp_addr;
    }
    tree e3 = build_vfn_ref(exp_addr_ptr, exp, e0);
    my_friendly_assert(e3 != error_mark_node, 213);
    TREE_TYPE(e3) = TREE_TYPE(fn);
    *exp_addr_ptr = build_conditional_expr(e1, exp_addr, *exp_addr_ptr);
    fn = build_conditional_expr(e1, fn, e3);
  }
  return build_indirect_ref(fn, nullptr);
}

tree decl_constant_value(tree decl) {
  if ((TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == CONST_DECL) && !TREE_THIS_VOLATILE(decl) &&
      DECL_INITIAL(decl) && DECL_INITIAL(decl) != error_mark_node && TREE_CONSTANT(DECL_INITIAL(decl)) &&
      TREE_CODE(DECL_INITIAL(decl)) != CONSTRUCTOR)
    return DECL_INITIAL(decl);
  return decl;
}

}  // namespace compiler
