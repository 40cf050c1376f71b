// Explicit conversions (the C-style cast, which functional casts use too,
// static_cast, reinterpret_cast and const_cast) and the value
// representation of pointers to member functions: their construction from
// a member function, a null constant or a related pointer to member, and
// the call through one, which finds the function and the adjusted object
// pointer. The record's layout {__delta, __index, {__pfn | __delta2}} is
// what generated code stores and loads, so it is fixed across units.
#include <initializer_list>
#include <utility>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/typeck/typeck_local.h"

namespace compiler {

using namespace typeck_local;

namespace {

// The class of which the method pointed to by pointer type PTYPE is a
// member.
tree method_class(tree ptype) { return TYPE_METHOD_BASETYPE(TREE_TYPE(ptype)); }

tree delta_minus_one() {
  tree t = build_int_2_wide(~0u, -1);
  TREE_TYPE(t) = delta_type_node;
  return t;
}

// A constructor of the record or union type TYPE whose elements are the
// (field, value) pairs given, each value converted to its field's type.
tree build_record_value(tree type, std::initializer_list<std::pair<tree, tree>> elements) {
  tree elts = NULL_TREE;
  bool constant = true;
  for (auto [field, value] : elements) {
    if (value == error_mark_node) return error_mark_node;
    if (TREE_TYPE(value) != TREE_TYPE(field)) value = convert(TREE_TYPE(field), value);
    if (value == error_mark_node) return error_mark_node;
    constant = constant && TREE_CONSTANT(value);
    elts = tree_cons(field, value, elts);
  }
  tree result = build(CONSTRUCTOR, type, NULL_TREE, nreverse(elts));
  TREE_CONSTANT(result) = constant;
  TREE_STATIC(result) = constant;
  return result;
}

// {delta, index, {member: value}} of pointer-to-member-function record R.
tree build_pmf_value(tree r, tree delta, tree index, tree member_name, tree value) {
  tree delta_field = record_field(r, delta_identifier);
  tree index_field = record_field(r, index_identifier);
  tree union_field = record_field(r, pfn_or_delta2_identifier);
  if (!delta_field || !index_field || !union_field) return error_mark_node;
  tree member = record_field(TREE_TYPE(union_field), member_name);
  if (!member) return error_mark_node;
  tree u = build_record_value(TREE_TYPE(union_field), {{member, value}});
  return build_record_value(r, {{delta_field, delta}, {index_field, index}, {union_field, u}});
}

tree nop_keeping_constancy(tree type, tree value) {
  tree nop = build1(NOP_EXPR, type, value);
  TREE_CONSTANT(nop) = TREE_CONSTANT(value);
  return nop;
}

tree delta_sum(tree difference, tree delta) {
  return build_binary_op(PLUS_EXPR, convert(ptrdiff_type_node, difference), convert(ptrdiff_type_node, delta), 1);
}

// A pointer-to-member-function value converted to the record of TYPE.
tree convert_pmf_value(tree type, tree r, tree pfn, int force) {
  tree old_type = TYPE_PTRMEMFUNC_FN_TYPE(TREE_TYPE(pfn));
  if (comptypes(old_type, type, 1)) return pfn;
  tree difference = get_delta_difference(method_class(old_type), method_class(type), force);
  if (TREE_CODE(pfn) != CONSTRUCTOR) {
    pfn = save_expr(pfn);
    tree idx = record_component(pfn, index_identifier);
    tree delta = delta_sum(difference, record_component(pfn, delta_identifier));
    // The table pointer's place counts from the object seen as the new
    // class, as the delta does.
    tree nd2 = delta_sum(difference, pmf_delta2(pfn));
    tree virtual_value = build_pmf_value(r, delta, idx, delta2_identifier, nd2);
    tree plain_value = build_pmf_value(r, delta, idx, pfn_identifier, nop_keeping_constancy(type, pmf_pfn(pfn)));
    return build_conditional_expr(build_binary_op(GT_EXPR, idx, integer_zero_node, 1), virtual_value, plain_value);
  }
  tree idx = constructor_element(pfn, index_identifier);
  tree old_delta = constructor_element(pfn, delta_identifier);
  tree u = constructor_element(pfn, pfn_or_delta2_identifier);
  if (!idx || !old_delta || !u || TREE_CODE(idx) != INTEGER_CST) return error_mark_node;
  if (integer_zerop(idx)) return build_pmf_value(r, integer_zero_node, integer_zero_node, pfn_identifier, integer_zero_node);
  if (TREE_INT_CST_LOW(idx) == ~0u && TREE_INT_CST_HIGH(idx) == -1) {
    tree old_fn = TREE_CODE(u) == CONSTRUCTOR ? constructor_element(u, pfn_identifier) : nullptr;
    if (!old_fn) return error_mark_node;
    return build_pmf_value(r, delta_sum(difference, old_delta), delta_minus_one(), pfn_identifier,
                           nop_keeping_constancy(type, old_fn));
  }
  sorry("value casting of variable nonnull pointer to member functions not supported");
  return error_mark_node;
}

}  // namespace

// Builds the cast (TYPE) EXPR: refuses function, method and signature types
// (an array type casting a pointer becomes a pointer type, pedantically
// warned about), resolves offset references and overloaded names, binds a
// reference cast, and converts by convert_force otherwise
// (ALLOW_NONCONVERTING admits constructors declared as not converting);
// warns with -Wcast-qual about dropped qualifiers and keeps a constant's
// own overflow marks.  The result is not an lvalue.  Returns it, or
// error_mark_node.
tree build_c_cast(tree type, tree expr, int allow_nonconverting) {
  if (type == error_mark_node || expr == error_mark_node || TREE_TYPE(expr) == error_mark_node)
    return error_mark_node;
  tree value = expr;
  if (TREE_CODE(type) != REFERENCE_TYPE && lvalue_hiding_nop_p(value)) value = TREE_OPERAND(value, 0);
  tree stripped = value;
  if (TREE_TYPE(value) && TREE_CODE(TREE_TYPE(value)) == OFFSET_TYPE && TREE_CODE(type) != OFFSET_TYPE) {
    value = resolve_offset_ref(value);
    if (value == error_mark_node) return value;
  }
  if (TREE_CODE(type) == ARRAY_TYPE) {
    if (TREE_TYPE(value) && TREE_CODE(TREE_TYPE(value)) == POINTER_TYPE) {
      if (pedantic) pedwarn("ANSI C++ forbids casting to an array type");
      type = build_pointer_type(TREE_TYPE(type));
    } else {
      error("ANSI C++ forbids casting to an array type");
      return error_mark_node;
    }
  }
  if (TREE_CODE(type) == FUNCTION_TYPE || TREE_CODE(type) == METHOD_TYPE) {
    cp_error("casting to function type `%T'", type);
    return error_mark_node;
  }
  if (IS_AGGR_TYPE_CODE(TREE_CODE(type)) && TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE(type)) {
    error("cast specifies signature type");
    return error_mark_node;
  }
  if (TREE_CODE(value) == TREE_LIST && !TREE_CHAIN(value) && TREE_VALUE(value) &&
      TREE_CODE(TREE_VALUE(value)) == FUNCTION_DECL)
    value = TREE_VALUE(value);

  if (TREE_CODE(type) == VOID_TYPE) {
    value = build1(CONVERT_EXPR, type, value);
  } else if (!TREE_TYPE(value) || TREE_TYPE(value) == unknown_type_node) {
    value = instantiate_type(type, value, 1);
    if (value == error_mark_node) return value;
  } else {
    tree_code vc = TREE_CODE(TREE_TYPE(value));
    if (vc == FUNCTION_TYPE || vc == METHOD_TYPE || vc == ARRAY_TYPE || vc == REFERENCE_TYPE)
      value = default_conversion(value);
    if (value == error_mark_node) return value;
    tree otype = TREE_TYPE(value);
    if (warn_cast_qual && TREE_CODE(type) == POINTER_TYPE && TREE_CODE(otype) == POINTER_TYPE) {
      if (TREE_THIS_VOLATILE(TREE_TYPE(otype)) && !TREE_THIS_VOLATILE(TREE_TYPE(type)))
        warning("cast discards `volatile' from pointer target type");
      if (TREE_READONLY(TREE_TYPE(otype)) && !TREE_READONLY(TREE_TYPE(type)))
        warning("cast discards `const' from pointer target type");
    }
    if (TREE_CODE(type) == REFERENCE_TYPE) {
      value = convert_to_reference(type, value, CV_CONVERT | (allow_nonconverting ? CV_NONCONVERTING : 0),
                                   LK_REPORT, NULL_TREE);
      if (value == error_mark_node) return value;
      return convert_from_reference(value);
    }
    if (TREE_READONLY_DECL_P(value)) value = decl_constant_value(value);
    tree ovalue = value;
    value = convert_force(type, value, allow_nonconverting ? CV_NONCONVERTING : 0);
    if (value == error_mark_node) return value;
    // Overflow caused by the cast itself is not reported.
    if (TREE_CODE(value) == INTEGER_CST) {
      bool overflow = TREE_CODE(ovalue) == INTEGER_CST || TREE_CODE(ovalue) == REAL_CST ? TREE_OVERFLOW(ovalue) : 0;
      bool constant_overflow =
          TREE_CODE(ovalue) == INTEGER_CST || TREE_CODE(ovalue) == REAL_CST ? TREE_CONSTANT_OVERFLOW(ovalue) : 0;
      if (TREE_OVERFLOW(value) != overflow || TREE_CONSTANT_OVERFLOW(value) != constant_overflow) {
        value = copy_node(value);
        TREE_OVERFLOW(value) = overflow;
        TREE_CONSTANT_OVERFLOW(value) = constant_overflow;
      }
    }
  }

  if (value == expr || value == stripped) return non_lvalue(value);
  // A cast of the value of a store (into a bit-field, say) is no longer the
  // lvalue stored into, whatever the conversion looks like.
  if ((TREE_CODE(value) == NOP_EXPR || TREE_CODE(value) == CONVERT_EXPR) && lvalue_store_p(TREE_OPERAND(value, 0)))
    return non_lvalue(value);
  if (pedantic && TREE_CODE(value) == INTEGER_CST && TREE_CODE(expr) == INTEGER_CST &&
      TREE_CODE(TREE_TYPE(expr)) != INTEGER_TYPE)
    return non_lvalue(value);
  return value;
}

tree build_static_cast(tree type, tree expr) { return build_c_cast(type, expr, 0); }

tree build_reinterpret_cast(tree type, tree expr) {
  if (type == error_mark_node || expr == error_mark_node || TREE_TYPE(expr) == error_mark_node)
    return error_mark_node;
  tree intype = TREE_TYPE(expr);
  if (!intype) return build_c_cast(type, expr, 0);
  // An array or function operand stands for its address.
  if (TREE_CODE(intype) == ARRAY_TYPE || TREE_CODE(intype) == FUNCTION_TYPE) {
    expr = default_conversion(expr);
    if (expr == error_mark_node) return expr;
    intype = TREE_TYPE(expr);
  }
  type = pmf_as_pointer(type);
  intype = pmf_as_pointer(intype);
  if (integral_code_p(TREE_CODE(type)) && TREE_CODE(intype) != POINTER_TYPE) {
    cp_error("reinterpret_cast cannot convert non-pointer type `%T' to `%T'", intype, type);
    return error_mark_node;
  }
  if (integral_code_p(TREE_CODE(intype)) && TREE_CODE(type) != POINTER_TYPE) {
    cp_error("reinterpret_cast cannot convert `%T' to non-pointer type `%T'", intype, type);
    return error_mark_node;
  }
  if (TREE_CODE(type) == POINTER_TYPE && TREE_CODE(intype) == POINTER_TYPE) {
    // Through `void *', so that no base-class adjustment is made.
    expr = build1(NOP_EXPR, ptr_type_node, expr);
  }
  return build_c_cast(type, expr, 0);
}

// Builds const_cast<TYPE>(EXPR): TYPE must be a pointer (or pointer to
// member) or reference type whose target differs from EXPR's only in its
// qualifiers, at every level of pointers; a reference needs an lvalue.
// Reports each case that is not allowed.  Returns the cast, or
// error_mark_node.
tree build_const_cast(tree type, tree expr) {
  if (type == error_mark_node || expr == error_mark_node || !TREE_TYPE(expr) || TREE_TYPE(expr) == error_mark_node)
    return error_mark_node;
  tree to = pmf_as_pointer(type);
  tree from = pmf_as_pointer(TREE_TYPE(expr));
  if (TREE_CODE(to) != POINTER_TYPE && TREE_CODE(to) != REFERENCE_TYPE) {
    cp_error("const_cast cannot convert to non-pointer type `%T'", type);
    return error_mark_node;
  }
  if (TREE_CODE(to) == REFERENCE_TYPE) {
    if (!real_lvalue_p(expr)) {
      cp_error("const_cast cannot convert rvalue to type `%T'", type);
      return error_mark_node;
    }
    to = TREE_TYPE(to);
  } else {
    if (TREE_CODE(from) != POINTER_TYPE) {
      cp_error("const_cast cannot convert non-pointer type `%T' to type `%T'", from, type);
      return error_mark_node;
    }
    while (TREE_CODE(to) == POINTER_TYPE && TREE_CODE(from) == POINTER_TYPE) {
      to = TREE_TYPE(to);
      from = TREE_TYPE(from);
    }
  }
  if (TREE_CODE(to) == OFFSET_TYPE && TREE_CODE(from) == OFFSET_TYPE) {
    if (TYPE_OFFSET_BASETYPE(to) != TYPE_OFFSET_BASETYPE(from)) {
      cp_error("const_cast cannot convert between pointers to members of different types `%T' and `%T'",
               TYPE_OFFSET_BASETYPE(from), TYPE_OFFSET_BASETYPE(to));
      return error_mark_node;
    }
    to = TREE_TYPE(to);
    from = TREE_TYPE(from);
  }
  if (TYPE_MAIN_VARIANT(to) != TYPE_MAIN_VARIANT(from)) {
    cp_error("const_cast cannot convert unrelated type `%T' to `%T'", from, to);
    return error_mark_node;
  }
  return build_c_cast(type, expr, 0);
}

tree get_delta_difference(tree from, tree to, int force) {
  if (TYPE_MAIN_VARIANT(from) == TYPE_MAIN_VARIANT(to)) return integer_zero_node;
  const char *continuation = "   in pointer to member function conversion";
  tree binfo = get_binfo(from, to, 1);
  if (binfo == error_mark_node) {
    error("%s", continuation);
    return integer_zero_node;
  }
  if (binfo) {
    if (TREE_VIA_VIRTUAL(binfo))
      warning("pointer to member conversion from virtual base class will only work if you are very careful");
    return BINFO_OFFSET(binfo);
  }
  if (!force) {
    error_not_base_type(from, to);
    error("%s", continuation);
    return integer_zero_node;
  }
  binfo = get_binfo(to, from, 1);
  if (binfo == error_mark_node) {
    error("%s", continuation);
    return integer_zero_node;
  }
  if (!binfo) {
    cp_error("cannot convert pointer to member of type %T to unrelated pointer to member of type %T", from, to);
    return integer_zero_node;
  }
  if (TREE_VIA_VIRTUAL(binfo))
    warning("pointer to member conversion to virtual base class will only work if you are very careful");
  return fold(build(MINUS_EXPR, ptrdiff_type_node, integer_zero_node, convert(ptrdiff_type_node, BINFO_OFFSET(binfo))));
}

tree build_ptrmemfunc(tree type, tree pfn, int force) {
  tree r = build_ptrmemfunc_type(type);
  if (r == error_mark_node || pfn == error_mark_node) return error_mark_node;

  if (TREE_TYPE(pfn) && TYPE_PTRMEMFUNC_P(TREE_TYPE(pfn))) return convert_pmf_value(type, r, pfn, force);
  if (TREE_CODE(pfn) == INTEGER_CST && integer_zerop(pfn))
    return build_pmf_value(r, integer_zero_node, integer_zero_node, pfn_identifier, integer_zero_node);

  if (TREE_CODE(pfn) == TREE_LIST || (TREE_CODE(pfn) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(pfn, 0)) == TREE_LIST)) {
    pfn = instantiate_type(type, pfn, 1);
    if (pfn == error_mark_node) return error_mark_node;
    if (TREE_CODE(pfn) != ADDR_EXPR) pfn = build_unary_op(ADDR_EXPR, pfn, 0);
    if (pfn == error_mark_node) return error_mark_node;
  }

  tree fn_ptr_type = TREE_TYPE(pfn);
  if (TREE_CODE(fn_ptr_type) != POINTER_TYPE || TREE_CODE(TREE_TYPE(fn_ptr_type)) != METHOD_TYPE) {
    cp_error("cannot convert `%E' from type `%T' to type `%T'", pfn, fn_ptr_type, r);
    return error_mark_node;
  }
  tree delta = get_delta_difference(method_class(fn_ptr_type), method_class(type), force);
  tree delta2 = delta;
  tree fn = TREE_CODE(pfn) == ADDR_EXPR ? TREE_OPERAND(pfn, 0) : nullptr;
  if (!fn || TREE_CODE(fn) != FUNCTION_DECL) warning("assuming pointer to member function is non-virtual");

  if (fn && TREE_CODE(fn) == FUNCTION_DECL && DECL_VINDEX(fn) && TREE_CODE(DECL_VINDEX(fn)) == INTEGER_CST) {
    tree binfo = get_binfo(DECL_CONTEXT(fn), DECL_CLASS_CONTEXT(fn), 0);
    if (binfo && binfo != error_mark_node && binfo_within_virtual_base_p(binfo)) {
      // The slot is in the table of a virtual base, whose place in the
      // object is no constant: the value names, as a non-virtual function,
      // a thunk that calls the function through the table.
      tree thunk = make_virtual_call_thunk(fn);
      tree addr = build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(thunk)), thunk);
      TREE_CONSTANT(addr) = 1;
      return build_pmf_value(r, delta, delta_minus_one(), pfn_identifier, nop_keeping_constancy(type, addr));
    }
    if (binfo && binfo != error_mark_node) {
      delta2 = build_binary_op(PLUS_EXPR, convert(ptrdiff_type_node, delta2),
                               convert(ptrdiff_type_node, get_vfield_offset(binfo)), 1);
      // The slot is in the table of the base that holds it, and the
      // entry's adjustment counts from that base: the object pointer is
      // moved to it first.
      delta = delta_sum(BINFO_OFFSET(binfo), delta);
    }
    tree index = fold(build(PLUS_EXPR, integer_type_node, DECL_VINDEX(fn), integer_one_node));
    return build_pmf_value(r, delta, index, delta2_identifier, delta2);
  }
  return build_pmf_value(r, delta, delta_minus_one(), pfn_identifier, nop_keeping_constancy(type, pfn));
}

tree get_member_function_from_ptrfunc(tree *instance_ptrptr, tree function) {
  if (TREE_CODE(function) == CP_OFFSET_REF) function = TREE_OPERAND(function, 1);
  if (!TYPE_PTRMEMFUNC_P(TREE_TYPE(function))) return function;

  tree fntype = TYPE_PTRMEMFUNC_FN_TYPE(TREE_TYPE(function));
  tree instance = *instance_ptrptr;
  bool instance_saved = false;
  if (TREE_SIDE_EFFECTS(instance)) {
    instance = save_expr(instance);
    instance_saved = true;
  }
  if (TREE_SIDE_EFFECTS(function)) function = save_expr(function);

  tree index = save_expr(record_component(function, index_identifier));
  tree e1 = build(GT_EXPR, boolean_type_node, index, convert(delta_type_node, integer_zero_node));
  tree delta = convert(ptrdiff_type_node, record_component(function, delta_identifier));
  tree delta2 = pmf_delta2(function);

  // The object's virtual table: its pointer lies delta2 bytes into the
  // object seen as the method's class.
  tree object = convert_pointer_to_real(method_class(fntype), instance);
  if (object == error_mark_node) return error_mark_node;
  object = build1(NOP_EXPR, ptr_type_node, object);
  tree table_ptr_type = build_pointer_type(build_pointer_type(vtable_entry_type));
  tree vtbl_addr = build(PLUS_EXPR, table_ptr_type, object, convert(ptrdiff_type_node, delta2));
  tree vtbl = build_indirect_ref(vtbl_addr, nullptr);
  tree entry = build_array_ref(vtbl, build_binary_op(MINUS_EXPR, index, integer_one_node, 1));
  if (entry == error_mark_node) return error_mark_node;

  if (!flag_vtable_thunks) {
    entry = save_expr(entry);
    tree entry_delta = convert(ptrdiff_type_node, record_component(entry, delta_identifier));
    delta = build_binary_op(PLUS_EXPR, build_conditional_expr(e1, entry_delta, integer_zero_node), delta, 1);
  }
  // The deltas, of the value and of the table's entry, count from the
  // object seen as the method's class; through a virtual base that is not
  // a fixed distance from the object passed.
  tree method_object = convert_pointer_to_real(method_class(fntype), instance);
  *instance_ptrptr = build(PLUS_EXPR, TREE_TYPE(method_object), method_object, delta);

  tree virtual_fn = flag_vtable_thunks ? entry : record_component(entry, pfn_identifier);
  virtual_fn = build1(NOP_EXPR, fntype, virtual_fn);
  tree result = build_conditional_expr(e1, virtual_fn, pmf_pfn(function));
  if (instance_saved) result = build(COMPOUND_EXPR, TREE_TYPE(result), instance, result);
  return result;
}

}  // namespace compiler
