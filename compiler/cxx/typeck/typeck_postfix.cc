// The postfix expressions of C++: member references (obj.m, obj.X::m),
// indirection, subscripts and calls, with the conversion of a call's
// arguments against the callee's parameters, default arguments and the
// ellipsis. The build_x_ entries give a user-defined operator the first
// chance.
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/function_state.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/typeck/typeck_local.h"
#include "compiler/cxx/xref.h"
#include "compiler/output/output.h"

namespace compiler {

using namespace typeck_local;

namespace {

// The codes of the absolute-value built-ins.
constexpr int BUILT_IN_ABS_CODE = 2;
// The call builder tests the closed range from BUILT_IN_ABS_CODE to this code, so code 3 is turned
// into an ABS_EXPR as well. Both bounds have to agree with the numbers that DECL_FUNCTION_CODE
// gives.
constexpr int BUILT_IN_LABS_CODE = 4;

// An uninstantiated type parameter is let through too, so a member reference on it is not rejected
// as one on a non-aggregate.
bool aggregate_code_p(tree_code code) { return IS_AGGR_TYPE_CODE(code) || code == UNINSTANTIATED_P_TYPE; }

// A member access on DATUM of FIELD, readonly and volatile as either is,
// not readonly for a mutable field.
tree member_access(tree datum, tree field) {
  tree ref = build(COMPONENT_REF, TREE_TYPE(field), datum, field);
  if (TREE_READONLY(datum) || TREE_READONLY(field)) TREE_READONLY(ref) = 1;
  if (TREE_THIS_VOLATILE(datum) || TREE_THIS_VOLATILE(field)) TREE_THIS_VOLATILE(ref) = 1;
  // This test comes last because it undoes the readonly flag set above. For a const object with a
  // mutable field, the first test sets the flag to 1 and this one puts it back to 0, while a
  // volatile flag stays.
  if (DECL_LANG_SPECIFIC(field) && DECL_MUTABLE_P(field)) TREE_READONLY(ref) = 0;
  return ref;
}

// The object of a method call written without one inside a class: the
// dereference of a no-op pointer to the current class.
tree placeholder_object(tree type) {
  // The operand is error_mark_node because there is no real object. Only the type of the
  // expression carries meaning, which is enough for build_method_call to look the method up in the
  // class.
  tree ptr = build1(NOP_EXPR, build_pointer_type(type), error_mark_node);
  return build1(INDIRECT_REF, type, ptr);
}

// Arguments narrower than int are passed as int.
tree promote_narrow_argument(tree type, tree value) {
  // The test looks at the declared parameter type, not at the type the argument had before. With a
  // 16-bit short and a 32-bit int, 16 < 32 and the value is promoted; an int or long parameter
  // leaves it alone.
  if (integral_code_p(TREE_CODE(type)) && TYPE_PRECISION(type) < TYPE_PRECISION(integer_type_node))
    return default_conversion(value);
  return value;
}

// The argument of a call through an ellipsis.
tree ellipsis_argument(tree val) {
  // The reference goes first so that the tests below see the type of the object itself. A float
  // behind a reference is then still widened to double.
  if (TREE_CODE(TREE_TYPE(val)) == REFERENCE_TYPE) val = convert_from_reference(val);
  tree type = TREE_TYPE(val);
  if (TREE_CODE(type) == REAL_TYPE && TYPE_PRECISION(type) < TYPE_PRECISION(double_type_node))
    return convert(double_type_node, val);
  // This is only a warning: the object is passed on as it stands, without the default conversion,
  // and the call is still built.
  if (IS_AGGR_TYPE_CODE(TREE_CODE(type)) && TYPE_LANG_SPECIFIC(type) &&
      (!TYPE_HAS_INIT_REF(type) || TYPE_HAS_COMPLEX_INIT_REF(type))) {
    cp_warning("cannot pass objects of type `%T' through `...'", type);
    return val;
  }
  return default_conversion(val);
}

// Picks the noun for the argument count messages. A null declaration, as in a call through a
// pointer, gives "function"; a method with no name, or with a name that also names a type, counts
// as a constructor.
const char *called_thing(tree fndecl) {
  if (!fndecl || TREE_CODE(TREE_TYPE(fndecl)) != METHOD_TYPE) return "function";
  if (!DECL_NAME(fndecl) || IDENTIFIER_HAS_TYPE_VALUE(DECL_NAME(fndecl))) return "constructor";
  return "member function";
}

}  // namespace

// Handles obj.X::m by finding the path from the object's class to X and passing it on to
// build_component_ref as the place where lookup starts. With B derived from A and an m in both,
// b.A::m so finds the m of A. BASETYPE may be an identifier or a type.
tree build_object_ref(tree datum, tree basetype, tree field) {
  if (datum == error_mark_node) return error_mark_node;
  tree dtype = TREE_TYPE(datum);
  if (TREE_CODE(dtype) == REFERENCE_TYPE) dtype = TREE_TYPE(dtype);
  if (!aggregate_code_p(TREE_CODE(dtype))) {
    cp_error("request for member `%T::%D' in expression of non-aggregate type `%T'", basetype, field, dtype);
    return error_mark_node;
  }
  // An identifier is mapped to the type it names, and the result may be null. Every use of btype
  // up to the null check below therefore tests it first.
  tree btype = TREE_CODE(basetype) == IDENTIFIER_NODE ? IDENTIFIER_TYPE_VALUE(basetype) : basetype;
  if (btype && IS_AGGR_TYPE_CODE(TREE_CODE(btype)) && TYPE_LANG_SPECIFIC(btype) && IS_SIGNATURE(btype)) {
    warning("signature name in scope resolution ignored");
    return build_component_ref(datum, field, NULL_TREE, 1);
  }
  if (TREE_CODE(basetype) == IDENTIFIER_NODE && !is_aggr_typedef(basetype, 1)) return error_mark_node;
  if (!btype) return error_mark_node;
  // X must be the object's class or one of its bases; otherwise there is no path and the reference
  // is given up.
  tree binfo = binfo_or_else(btype, dtype);
  if (!binfo) return error_mark_node;
  return build_component_ref(build_scoped_ref(datum, basetype), field, binfo, 1);
}

// Resolves COMPONENT in the class of DATUM, trying data members before functions. The result is
// not always a COMPONENT_REF: a lone function, a virtual function reference, a static member's
// declaration or a list of overloads can come back, and callers have to cope with each. A null
// BASETYPE_PATH means lookup starts at the object's own class.
tree build_component_ref(tree datum, tree component, tree basetype_path, int protect) {
  if (datum == error_mark_node || component == error_mark_node) return error_mark_node;
  // (a, b).m is rewritten as (a, b.m), so the rest of the function sees only the object itself and
  // the left operand is still evaluated first.
  if (TREE_CODE(datum) == COMPOUND_EXPR) {
    tree value = build_component_ref(TREE_OPERAND(datum, 1), component, basetype_path, protect);
    if (value == error_mark_node) return value;
    return build(COMPOUND_EXPR, TREE_TYPE(value), TREE_OPERAND(datum, 0), value);
  }
  // (c ? x : y).m becomes c ? x.m : y.m. Each arm is resolved by its own recursive call, and the
  // conditional is rebuilt from the two results.
  if (TREE_CODE(datum) == COND_EXPR)
    return build_conditional_expr(TREE_OPERAND(datum, 0),
                                  build_component_ref(TREE_OPERAND(datum, 1), component, basetype_path, protect),
                                  build_component_ref(TREE_OPERAND(datum, 2), component, basetype_path, protect));
  if (TREE_CODE(TREE_TYPE(datum)) == REFERENCE_TYPE) datum = convert_from_reference(datum);

  // The component is already a set of functions, so no lookup is needed. The choice waits for the
  // arguments: build_x_function_call takes the set back out of operand 1. A list with a single
  // function that has no overloads is not expected here and trips the assertion.
  if (TREE_CODE(component) == TREE_LIST) {
    my_friendly_assert(TREE_CHAIN(component) || TREE_CODE(TREE_VALUE(component)) != FUNCTION_DECL ||
                           next_overload(TREE_VALUE(component)),
                       309);
    return build(COMPONENT_REF, TREE_TYPE(component), datum, component);
  }

  tree basetype = TREE_TYPE(datum);
  if (!aggregate_code_p(TREE_CODE(basetype))) {
    // An erroneous type gives no message here, which avoids a second complaint about the same
    // expression.
    if (TREE_CODE(basetype) != ERROR_MARK)
      cp_error("request for member `%D' in `%E', which is of non-aggregate type `%T'", component, datum, basetype);
    return error_mark_node;
  }
  // A class without a size is not yet complete, so its members cannot be looked up or laid out.
  if (!TYPE_SIZE(basetype)) {
    incomplete_type_error(NULL_TREE, basetype);
    return error_mark_node;
  }

  if (TREE_CODE(component) == BIT_NOT_EXPR) {
    tree name = TREE_OPERAND(component, 0);
    // The name after the tilde can be an identifier, a type declaration or a type. All three are
    // reduced to an identifier, so the check below is a plain pointer comparison.
    tree name_id = TREE_CODE(name) == IDENTIFIER_NODE ? name
                   : TREE_CODE(name) == TYPE_DECL   ? DECL_NAME(name)
                                                    : type_identifier(name);
    if (name_id != type_identifier(basetype)) {
      cp_error("destructor specifier `%T::~%T' must have matching names", basetype, name);
      return error_mark_node;
    }
    if (!TYPE_HAS_DESTRUCTOR(basetype) || !TYPE_LANG_SPECIFIC(basetype) || !CLASSTYPE_METHOD_VEC(basetype)) {
      cp_error("type `%T' has no destructor", basetype);
      return error_mark_node;
    }
    // The destructor is taken from slot 0 of the method vector; the checks above guarantee that
    // the vector exists before it is read.
    return TREE_VEC_ELT(CLASSTYPE_METHOD_VEC(basetype), 0);
  }

  tree field;
  tree vfield = TYPE_LANG_SPECIFIC(basetype) ? TYPE_VFIELD(basetype) : nullptr;
  // The class's own virtual table pointer field is recognised by name and used directly, with
  // neither lookup nor access check.
  if (vfield && DECL_NAME(vfield) == component) {
    field = vfield;
  } else {
    if (!basetype_path) basetype_path = TYPE_BINFO(basetype);
    // Names that begin with the six characters "_vptr." are looked up with protection turned off,
    // whatever PROTECT says, so references to table pointers in bases do not fail on access.
    bool vptr_name = TREE_CODE(component) == IDENTIFIER_NODE &&
                     !std::strncmp(IDENTIFIER_POINTER(component), "_vptr.", 6);
    field = lookup_field(basetype_path, component, protect && !vptr_name, 0);
    if (field == error_mark_node) return error_mark_node;
    if (!field) {
      // Functions are searched only after no field was found, so a null result here means that the
      // name is no member of either kind.
      tree fndecls = lookup_fnfields(basetype_path, component, 1);
      if (fndecls == error_mark_node) return error_mark_node;
      if (!fndecls) {
        cp_error("`%#T' has no member named `%D'", basetype, component);
        return error_mark_node;
      }
      tree fndecl = TREE_VALUE(fndecls);
      // With more than one candidate the choice depends on arguments not yet known. Every
      // candidate is therefore announced as external, and the set is returned with an offset type
      // over unknown_type_node to show that it is unresolved.
      if (TREE_CHAIN(fndecls) || next_overload(fndecl)) {
        for (tree set = fndecls; set; set = TREE_CHAIN(set))
          for (tree fn = TREE_VALUE(set); fn; fn = next_overload(fn)) assemble_external(fn);
        tree set = build_tree_list(error_mark_node, fndecls);
        TREE_TYPE(set) = build_offset_type(basetype, unknown_type_node);
        return set;
      }
      // Access is checked here only for a lone function, since for a set it is not yet known which
      // function will be used.
      int access = compute_access(TREE_PURPOSE(fndecls), fndecl);
      if (access == 2) {
        cp_error("member function `%D' is protected", fndecl);
        return error_mark_node;
      }
      if (access == 3) {
        cp_error("member function `%D' is private", fndecl);
        return error_mark_node;
      }
      // A virtual function goes through the table unless the object's exact type is known. The
      // address is first converted to the class that declares the function, because DECL_VINDEX is
      // applied to an object of that class. With a fixed type the function itself is returned and
      // the call is direct.
      if (DECL_VINDEX(fndecl) && !resolves_to_fixed_type_p(datum, nullptr)) {
        tree addr = build_unary_op(ADDR_EXPR, datum, 0);
        addr = convert_pointer_to(DECL_CONTEXT(fndecl), addr);
        datum = build_indirect_ref(addr, nullptr);
        my_friendly_assert(datum != error_mark_node, 310);
        fndecl = build_vfn_ref(&addr, datum, DECL_VINDEX(fndecl));
      }
      assemble_external(fndecl);
      return fndecl;
    }
    if (TREE_TYPE(field) == error_mark_node) return error_mark_node;
    // A member that is not a FIELD_DECL, such as a static data member, is no part of the object.
    // Its declaration is the result, with no COMPONENT_REF around it; a type name is an error.
    if (TREE_CODE(field) != FIELD_DECL) {
      if (TREE_CODE(field) == TYPE_DECL) {
        cp_error("invalid use of type decl `%#D' as expression", field);
        return error_mark_node;
      }
      if (DECL_RTL(field)) assemble_external(field);
      TREE_USED(field) = 1;
      return field;
    }
  }

  tree context = DECL_FIELD_CONTEXT(field);
  // In a class with complex inheritance, a field that comes from a base cannot be reached straight
  // from the derived object. The object is replaced by its base part: take the address, convert it
  // to the base and dereference. In simpler hierarchies the field is applied to DATUM directly.
  if (context && context != TYPE_MAIN_VARIANT(basetype) && TYPE_USES_COMPLEX_INHERITANCE(basetype)) {
    tree addr = build_unary_op(ADDR_EXPR, datum, 0);
    // The conversion to the base needs a real object, so an address that is constant zero, as in
    // ((D *)0)->m, is refused before it is tried.
    if (integer_zerop(addr)) {
      error("invalid reference to NULL ptr, use ptr-to-member instead");
      return error_mark_node;
    }
    addr = convert_pointer_to(context, addr);
    datum = build_indirect_ref(addr, nullptr);
    my_friendly_assert(datum != error_mark_node, 311);
  }
  return fold(member_access(break_out_cleanups(datum), field));
}

// The variant for a FIELD that is already a declaration: no name lookup, no overloads and no
// conversion to a base. Passing error_mark_node as the field is a caller's mistake and aborts,
// unlike in build_component_ref.
tree build_component_ref_1(tree datum, tree field) {
  if (TREE_CODE(TREE_TYPE(datum)) == REFERENCE_TYPE) datum = convert_from_reference(datum);
  tree basetype = TREE_TYPE(datum);
  if (!aggregate_code_p(TREE_CODE(basetype))) {
    if (TREE_CODE(basetype) != ERROR_MARK)
      cp_error("request for member `%D' in `%E', which is of non-aggregate type `%T'", field, datum, basetype);
    return error_mark_node;
  }
  if (!TYPE_SIZE(basetype)) {
    incomplete_type_error(NULL_TREE, basetype);
    return error_mark_node;
  }
  if (field == error_mark_node) my_friendly_abort(115);
  if (TREE_STATIC(field)) return field;
  // Access is checked only when the object is the current one, compared by node identity.
  // build_indirect_ref returns this same node for the current object, which makes the comparison
  // work.
  if (datum == C_C_D && current_class_type) {
    int access = compute_access(TYPE_BINFO(current_class_type), field);
    if (access == 3) {
      cp_error("field `%D' is private", field);
      return error_mark_node;
    }
    if (access == 2) {
      cp_error("field `%D' is protected", field);
      return error_mark_node;
    }
  }
  return member_access(datum, field);
}

tree build_x_indirect_ref(tree ptr, const char *errorstring) {
  // A null result from build_opfncall means that no operator applies, and the built-in meaning is
  // used. An error node is not null, so it is returned and no second attempt follows.
  if (class_operand_p(ptr)) {
    if (tree rval = build_opfncall(INDIRECT_REF, LK_NORMAL, ptr, NULL_TREE, NULL_TREE)) return rval;
  }
  return build_indirect_ref(ptr, errorstring);
}

// Builds *PTR for a pointer or a reference. ERRORSTRING names the operator for the messages and
// may be null. Qualifiers of the target go into flags on the node, while its type is the
// unqualified main variant.
tree build_indirect_ref(tree ptr, const char *errorstring) {
  if (ptr == error_mark_node || !TREE_TYPE(ptr)) return error_mark_node;
  tree pointer = TREE_CODE(TREE_TYPE(ptr)) == REFERENCE_TYPE ? ptr : default_conversion(ptr);
  if (pointer == error_mark_node) return error_mark_node;
  // Dereferencing the current class pointer gives the shared node for the current object and not a
  // new INDIRECT_REF. Code that compares against that node, such as build_component_ref_1, depends
  // on this.
  if (current_class_decl && ptr == current_class_decl && C_C_D) return C_C_D;
  // An object of class type may have a conversion to a pointer, which is applied here. If there is
  // none, the object is kept and falls through to the errors at the end.
  if (plain_class_type_p(TREE_TYPE(pointer))) {
    tree converted = build_expr_type_conversion(DESIRE_POINTER, pointer, 1);
    if (converted == error_mark_node) return error_mark_node;
    if (converted) pointer = converted;
  }
  tree type = TREE_TYPE(pointer);
  if (TREE_CODE(type) == POINTER_TYPE || TREE_CODE(type) == REFERENCE_TYPE) {
    tree t = TREE_TYPE(type);
    // *&x folds to x, but only when type and qualifiers agree. If &x was converted to const int *
    // for a plain int x, the readonly flags differ (0 against 1), and an INDIRECT_REF is built so
    // that the result stays const.
    if (TREE_CODE(pointer) == ADDR_EXPR) {
      tree object = TREE_OPERAND(pointer, 0);
      if (TYPE_MAIN_VARIANT(TREE_TYPE(object)) == TYPE_MAIN_VARIANT(t) &&
          TREE_READONLY(object) == TREE_READONLY(t) && TREE_THIS_VOLATILE(object) == TREE_THIS_VOLATILE(t))
        return object;
    }
    tree ref = build1(INDIRECT_REF, TYPE_MAIN_VARIANT(t), pointer);
    TREE_READONLY(ref) = TREE_READONLY(t);
    TREE_THIS_VOLATILE(ref) = TREE_THIS_VOLATILE(t);
    // Reading a volatile object counts as a side effect, so such a dereference must not be dropped
    // even if its value is unused.
    TREE_SIDE_EFFECTS(ref) = TREE_THIS_VOLATILE(t) || TREE_SIDE_EFFECTS(pointer);
    return ref;
  }
  if (TYPE_PTRMEMFUNC_P(type))
    error("invalid use of `%s' on pointer to member function", errorstring ? errorstring : "*");
  else if (IS_AGGR_TYPE_CODE(TREE_CODE(type)) && TYPE_LANG_SPECIFIC(type) &&
           (IS_SIGNATURE_POINTER(type) || IS_SIGNATURE_REFERENCE(type)))
    error("cannot dereference signature pointer/reference");
  else if (errorstring)
    error("invalid type argument of `%s'", errorstring);
  else
    error("invalid type argument");
  return error_mark_node;
}

// Builds ARRAY[IDX]: for an array object an ARRAY_REF (the array marked
// addressable when the index or the element size is not constant or the
// index is outside the bounds; warnings for a char subscript, a non-lvalue
// array and, with -W, a register array), otherwise *(ARRAY + IDX) with
// either operand as the pointer.  Returns the reference, or
// error_mark_node after a missing or non-integer subscript.
tree build_array_ref(tree array, tree idx) {
  if (!idx) {
    error("subscript missing in array reference");
    return error_mark_node;
  }
  if (array == error_mark_node || idx == error_mark_node || TREE_TYPE(array) == error_mark_node ||
      TREE_TYPE(idx) == error_mark_node)
    return error_mark_node;
  // An array reached through a pointer to member, (p.*pa)[i], is made the
  // member access it denotes first: the subscript then applies to the
  // member itself and not to the member's decayed address.
  if (TREE_CODE(array) == CP_OFFSET_REF) {
    array = resolve_offset_ref(array);
    if (array == error_mark_node) return error_mark_node;
  }

  tree atype = TREE_TYPE(array);
  // An array that is itself a dereference, as in (*p)[i], takes the pointer arithmetic path below;
  // only other array objects become an ARRAY_REF.
  if (TREE_CODE(atype) == ARRAY_TYPE && TREE_CODE(array) != INDIRECT_REF) {
    // This has to come before the default conversion, which would promote a char index to int and
    // hide it. Only plain char is matched, not signed or unsigned char.
    if (warn_char_subscripts && TYPE_MAIN_VARIANT(TREE_TYPE(idx)) == char_type_node)
      warning("array subscript has type `char'");
    idx = default_conversion(idx);
    if (TREE_CODE(TREE_TYPE(idx)) != INTEGER_TYPE) {
      error("array subscript is not an integer");
      return error_mark_node;
    }
    tree elt_type = TREE_TYPE(atype);
    tree domain = TYPE_DOMAIN(atype);
    // For int a[10], a[3] is constant and fits the domain 0 to 9, so the array need not have an
    // address. a[i] and a[12] do need one, and so does an array whose elements have no constant
    // size.
    if (TREE_CODE(idx) != INTEGER_CST || (TYPE_SIZE(elt_type) && TREE_CODE(TYPE_SIZE(elt_type)) != INTEGER_CST) ||
        (domain && !int_fits_type_p(idx, domain))) {
      if (!mark_addressable(array)) return error_mark_node;
    }
    if (pedantic && !lvalue_p(array)) pedwarn("ANSI C++ forbids subscripting non-lvalue array");
    if (extra_warnings) {
      // Walks out through member references to the object that holds the array: for s.a[i] the
      // register test applies to s.
      tree base = array;
      while (TREE_CODE(base) == COMPONENT_REF) base = TREE_OPERAND(base, 0);
      if (TREE_CODE(base) == VAR_DECL && DECL_REGISTER(base)) warning("subscripting array declared `register'");
    }
    tree rval = build(ARRAY_REF, TYPE_MAIN_VARIANT(elt_type), array, idx);
    // The flags are or-ed in and not assigned, so whatever build has already set on the node is
    // kept. Either a const element type or a const array makes the element readonly.
    TREE_READONLY(rval) |= TREE_READONLY(elt_type) | TREE_READONLY(array);
    TREE_SIDE_EFFECTS(rval) |= TREE_THIS_VOLATILE(elt_type) | TREE_SIDE_EFFECTS(array);
    TREE_THIS_VOLATILE(rval) |= TREE_THIS_VOLATILE(elt_type) | TREE_THIS_VOLATILE(array);
    return require_complete_type(fold(rval));
  }

  tree ar = default_conversion(array), ind = default_conversion(idx);
  if (ar == error_mark_node || ind == error_mark_node) return error_mark_node;
  // C++ allows 2[p] for p[2]. After the swap the pointer is in ar, which is the order that the
  // check and the addition below expect.
  if (TREE_CODE(TREE_TYPE(ar)) == INTEGER_TYPE) std::swap(ar, ind);
  if (!pointer_subscript_operands_ok(ar, ind)) return error_mark_node;
  // Both operands have had their default conversions, hence the nodefault form. The string is the
  // operator name build_indirect_ref puts in its message.
  return build_indirect_ref(build_binary_op_nodefault(PLUS_EXPR, ar, ind, PLUS_EXPR), "array indexing");
}

// Sorts a call by the form of FUNCTION: named methods go to build_method_call, overloaded sets to
// overload resolution, member pointers and class objects with operator() to their own paths, and
// what remains to build_function_call. DECL is the object of the call, or null if none was
// written.
tree build_x_function_call(tree function, tree params, tree decl) {
  if (function == error_mark_node) return error_mark_node;
  tree ftype = TREE_TYPE(function);
  // A list counts as a method set only if the current class binds its name to this very list. A
  // list of ordinary functions fails the test and is resolved further down.
  bool is_method =
      (TREE_CODE(function) == TREE_LIST && current_class_type && TREE_PURPOSE(function) &&
       TREE_CODE(TREE_PURPOSE(function)) == IDENTIFIER_NODE &&
       IDENTIFIER_CLASS_VALUE(TREE_PURPOSE(function)) == function) ||
      TREE_CODE(function) == IDENTIFIER_NODE || (ftype && TREE_CODE(ftype) == METHOD_TYPE) ||
      (ftype && TYPE_PTRMEMFUNC_P(ftype));

  bool offset_ref_call = false, pointer_call = false;
  if (is_method) {
    tree_code fc = TREE_CODE(function);
    if (fc == FUNCTION_DECL || fc == TREE_LIST || fc == IDENTIFIER_NODE) {
      tree name;
      if (fc == FUNCTION_DECL) {
        name = DECL_NAME(function);
        // A constructor may have no name of its own; the name of its class then stands in for the
        // lookup.
        if (!name && DECL_CLASS_CONTEXT(function)) name = type_identifier(DECL_CLASS_CONTEXT(function));
      } else if (fc == TREE_LIST) {
        my_friendly_assert(TREE_VALUE(function) && TREE_CODE(TREE_VALUE(function)) == FUNCTION_DECL, 312);
        name = TREE_PURPOSE(function);
      } else {
        name = function;
      }
      if (!decl) {
        if (!current_class_type) {
          error("object missing in call to method `%s'", name ? IDENTIFIER_POINTER(name) : "");
          return error_mark_node;
        }
        decl = placeholder_object(current_class_type);
      }
      return build_method_call(decl, name, params, NULL_TREE, LK_NORMAL);
    }
    // Identifiers and lists, which may lack a type, have returned by now, so ftype can be read
    // without a check. In obj.*pm the object inside the expression takes precedence over DECL.
    if (fc == CP_OFFSET_REF && TREE_OPERAND(function, 0)) decl = TREE_OPERAND(function, 0);
    if (!decl) {
      error("pointer to member function called, but not in class scope");
      return error_mark_node;
    }
    if (TREE_CODE(ftype) == POINTER_TYPE || TYPE_PTRMEMFUNC_P(ftype)) {
      pointer_call = true;
    } else {
      // The object given goes with the member expression.
      if (fc != CP_OFFSET_REF) function = build(CP_OFFSET_REF, ftype, decl, function);
      offset_ref_call = true;
    }
  }

  // This is the unresolved set that build_component_ref wraps for obj.f. The purpose of the list
  // may be a class path (a TREE_VEC) and not a name, in which case the name comes from the first
  // function.
  if (!is_method && TREE_CODE(function) == COMPONENT_REF && TREE_TYPE(function) == unknown_type_node) {
    tree set = TREE_OPERAND(function, 1);
    tree name = TREE_CODE(TREE_PURPOSE(set)) == TREE_VEC ? DECL_NAME(get_first_fn(TREE_VALUE(set)))
                                                         : TREE_PURPOSE(set);
    if (TREE_CODE(name) != IDENTIFIER_NODE) name = DECL_NAME(get_first_fn(TREE_VALUE(set)));
    return build_method_call(decl, name, params, NULL_TREE, LK_NORMAL);
  }

  if (!is_method && TREE_CODE(function) == TREE_LIST) {
    tree first = TREE_VALUE(function);
    if (!first) {
      cp_error("function `%D' declared overloaded, but no definitions appear with which to resolve it?!?",
               TREE_PURPOSE(function));
      return error_mark_node;
    }
    if (TREE_CODE(first) == TEMPLATE_DECL) return build_overload_call_maybe(function, params, LK_REPORT, nullptr);
    if (next_overload(first) || TREE_CHAIN(function))
      return build_overload_call(function, params, LK_REPORT, nullptr);
    // One function without overloads should not arrive wrapped in a list, so nothing is left to
    // resolve and the compiler stops.
    my_friendly_abort(360);
  }

  if (offset_ref_call || (!is_method && TREE_CODE(function) == CP_OFFSET_REF)) {
    tree object = TREE_OPERAND(function, 0) ? TREE_OPERAND(function, 0) : C_C_D;
    if (!object) {
      error("pointer to member function called, but not in class scope");
      return error_mark_node;
    }
    tree addr = build_unary_op(ADDR_EXPR, object, 0);
    if (addr == error_mark_node) return addr;
    // The address is passed by pointer, so the selection can adjust it to the class the function
    // expects. It must therefore be added to the arguments only after this call.
    function = get_member_function_from_ptrfunc(&addr, TREE_OPERAND(function, 1));
    if (function == error_mark_node) return function;
    return build_function_call(function, tree_cons(NULL_TREE, addr, params));
  }

  tree callee_type = TREE_TYPE(function);
  if (callee_type && TREE_CODE(callee_type) == REFERENCE_TYPE) callee_type = TREE_TYPE(callee_type);
  // The type is read through a reference, so an object bound to one can still be called by way of
  // its operator().
  if (callee_type && plain_class_type_p(callee_type) && TYPE_LANG_SPECIFIC(callee_type) &&
      TYPE_OVERLOADS_CALL_EXPR(callee_type))
    return build_opfncall(CALL_EXPR, LK_NORMAL, function, params, NULL_TREE);

  if (is_method || pointer_call) {
    tree ctypeptr;
    if (TYPE_PTRMEMFUNC_P(ftype)) {
      tree fntype = TYPE_PTRMEMFUNC_FN_TYPE(ftype);
      ctypeptr = build_pointer_type(TYPE_METHOD_BASETYPE(TREE_TYPE(fntype)));
    } else if (TREE_CODE(ftype) == METHOD_TYPE) {
      ctypeptr = build_pointer_type(TYPE_METHOD_BASETYPE(ftype));
    } else if (TREE_CODE(ftype) == POINTER_TYPE && TREE_CODE(TREE_TYPE(ftype)) == METHOD_TYPE) {
      ctypeptr = build_pointer_type(TYPE_METHOD_BASETYPE(TREE_TYPE(ftype)));
    } else {
      my_friendly_abort(116);
    }
    // Without an object there is nothing to pass as `this'. The message tells a static member
    // function, which has none, from code outside any class.
    if (!decl) {
      if (current_function_decl && DECL_LANG_SPECIFIC(current_function_decl) &&
          DECL_STATIC_FUNCTION_P(current_function_decl))
        error("invalid call to member function needing `this' in static member function scope");
      else
        error("pointer to member function called, but not in class scope");
      return error_mark_node;
    }
    tree dtype = TREE_TYPE(decl);
    // DECL may already be a pointer, which is cast to the class pointer, or an object, whose
    // address is taken and converted. Either way it becomes the first argument.
    if (TREE_CODE(dtype) == POINTER_TYPE || TYPE_PTRMEMFUNC_P(dtype))
      decl = build_c_cast(ctypeptr, decl, 0);
    else
      decl = convert_pointer_to(TREE_TYPE(ctypeptr), build_unary_op(ADDR_EXPR, decl, 0));
    if (decl == error_mark_node) return decl;
    params = tree_cons(NULL_TREE, decl, params);
  }
  return build_function_call(function, params);
}

tree build_function_call(tree function, tree params) { return build_function_call_real(function, params, 1, LK_NORMAL); }

// Brings the callee to pointer-to-function form, converts the arguments against its parameter
// types and builds the CALL_EXPR. If REQUIRE_COMPLETE is set, the result type has to be complete
// or void. If the arguments fail and FLAGS has LK_SPECULATIVE, the result is null and not
// error_mark_node.
tree build_function_call_real(tree function, tree params, int require_complete, int flags) {
  // A no-op wrapper of the same type is removed so that a plain function beneath it is still
  // recognised as a FUNCTION_DECL.
  if (TREE_CODE(function) == NOP_EXPR && TREE_TYPE(function) == TREE_TYPE(TREE_OPERAND(function, 0)))
    function = TREE_OPERAND(function, 0);

  // Both stay null in a call through a pointer. The format check is then skipped, and the count
  // messages speak only of a "function".
  tree fndecl = nullptr, name = nullptr;
  if (TREE_CODE(function) == FUNCTION_DECL) {
    fndecl = function;
    name = DECL_NAME(function);
    tree xref_name = name;
    if (!xref_name && DECL_CLASS_CONTEXT(function)) xref_name = type_identifier(DECL_CLASS_CONTEXT(function));
    Orv_xref_call(current_function_decl, xref_name ? IDENTIFIER_POINTER(xref_name) : "");
    assemble_external(function);
    if (pedantic && name && IDENTIFIER_LENGTH(name) == 4 && !std::strcmp(IDENTIFIER_POINTER(name), "main") &&
        !DECL_CONTEXT(function))
      pedwarn("ANSI C++ forbids calling `main' from within program");
    bool lang = DECL_LANG_SPECIFIC(function) != nullptr;
    if (pedantic && lang && DECL_THIS_INLINE(function) && !DECL_INITIAL(function) && !DECL_ARTIFICIAL(function) &&
        !DECL_PENDING_INLINE_INFO(function))
      cp_pedwarn("inline function `%#D' called before definition", function);
    if (DECL_INLINE(function)) {
      // A compiler-generated inline method gets its body on the first call that needs it; a null
      // DECL_INITIAL shows that it has none yet.
      if (DECL_ARTIFICIAL(function) && !flag_no_inline && !DECL_INITIAL(function) && current_function_decl)
        synthesize_method(function);
      // The const and volatile flags sit on the declaration, so they are copied into the function
      // type before the address is built. This branch makes the address itself and does not use
      // default_conversion.
      tree fntype = build_type_variant(TREE_TYPE(function), TREE_READONLY(function), TREE_THIS_VOLATILE(function));
      function = build1(ADDR_EXPR, build_pointer_type(fntype), function);
    } else {
      TREE_USED(function) = 1;
      function = default_conversion(function);
    }
  } else {
    if (function == error_mark_node) return error_mark_node;
    function = default_conversion(function);
  }
  if (function == error_mark_node) return error_mark_node;

  tree fntype = TREE_TYPE(function);
  if (TYPE_PTRMEMFUNC_P(fntype)) {
    if (!C_C_D) {
      error("pointer to member function called, but not in class scope");
      return error_mark_node;
    }
    tree instance_ptr = build_unary_op(ADDR_EXPR, C_C_D, 0);
    function = get_member_function_from_ptrfunc(&instance_ptr, function);
    if (function == error_mark_node) return function;
    fntype = TREE_TYPE(function);
  }
  // After the conversions every valid callee is a pointer to a function or method type, so
  // anything else, an int for example, is rejected here.
  if (TREE_CODE(fntype) != POINTER_TYPE ||
      (TREE_CODE(TREE_TYPE(fntype)) != FUNCTION_TYPE && TREE_CODE(TREE_TYPE(fntype)) != METHOD_TYPE)) {
    cp_error("`%E' cannot be used as a function", function);
    return error_mark_node;
  }
  fntype = TREE_TYPE(fntype);

  tree coerced = convert_arguments(NULL_TREE, TYPE_ARG_TYPES(fntype), params, fndecl,
                                   (flags & LK_REPORT) ? LK_NORMAL : 0);
  // A list cut short by too few arguments was reported; no call is built
  // on it.
  if (coerced == error_mark_node || coerced == error_mark_list)
    return (flags & LK_SPECULATIVE) ? nullptr : error_mark_node;

  if (warn_format && name && fndecl) check_function_format(name, DECL_ASSEMBLER_NAME(fndecl), coerced);

  if (TREE_CODE(function) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(function, 0)) == FUNCTION_DECL &&
      DECL_BUILT_IN(TREE_OPERAND(function, 0))) {
    int code = DECL_FUNCTION_CODE(TREE_OPERAND(function, 0));
    // The absolute-value built-ins become an ABS_EXPR on the first converted argument, with no
    // call. An empty argument list gives zero, so no null list is read.
    if (code >= BUILT_IN_ABS_CODE && code <= BUILT_IN_LABS_CODE)
      return coerced ? build_unary_op(ABS_EXPR, TREE_VALUE(coerced), 0) : integer_zero_node;
  }

  tree value_type = TREE_TYPE(fntype) ? TREE_TYPE(fntype) : void_type_node;
  tree result = build(CALL_EXPR, value_type, function, coerced, NULL_TREE);
  TREE_SIDE_EFFECTS(result) = 1;
  if (require_complete) {
    // void has to leave before the completeness check, because it is never a complete type.
    if (TREE_CODE(value_type) == VOID_TYPE) return result;
    result = require_complete_type(result);
    if (result == error_mark_node) return result;
  }
  // A function returning int & yields the object referred to, not the reference, so the result can
  // be used as an lvalue.
  return convert_from_reference(result);
}

namespace {

// With -fgc, an argument holding a collected object is protected while it
// is passed (except to the protection routine itself).
tree gc_protected_argument(tree fndecl, tree value) {
  // The null check on the type comes before type_needs_gc_entry, which receives that type. The
  // protection routine's own arguments are exempt, since protecting them would call it again
  // without end.
  if (!flag_gc || fndecl == gc_protect_fndecl || !TREE_TYPE(value) || !type_needs_gc_entry(TREE_TYPE(value)) ||
      value_safe_from_gc(NULL_TREE, value))
    return value;
  return protect_value_from_gc(NULL_TREE, value);
}

}  // namespace

// Walks VALUES and TYPELIST in step. A type list ending in void has a fixed length; one that
// simply runs out accepts further arguments as an ellipsis. For f(int, ...) called as f(1, 2.0f),
// the 1 is converted to int and the 2.0f, with no type left, becomes a double. Returns the
// converted list, error_mark_node on a failed argument or error_mark_list on too few.
tree convert_arguments(tree return_loc, tree typelist, tree values, tree fndecl, int flags) {
  if (!flag_elide_constructors) return_loc = NULL_TREE;
  const char *thing = called_thing(fndecl);
  tree typetail = typelist, result = NULL_TREE;
  int i = 0;
  for (tree valtail = values; valtail; valtail = TREE_CHAIN(valtail), i++) {
    tree type = typetail ? TREE_VALUE(typetail) : NULL_TREE;
    tree val = TREE_VALUE(valtail);
    if (val == error_mark_node) return error_mark_node;
    // The void entry is reached with an argument left over: for f(int) called as f(1, 2), this
    // happens at i = 1. The tail stays on that entry, so the check for missing arguments below
    // does not fire too.
    if (type == void_type_node) {
      if (fndecl) {
        std::string message = std::string("too many arguments to ") + thing + " `%s'";
        error_with_decl(fndecl, message.c_str());
        error("at this point in file");
      } else {
        error("too many arguments to function");
      }
      if (result) TREE_TYPE(result) = error_mark_node;
      break;
    }

    // The argument is an overloaded name with no type yet. A parameter type can select the
    // function; under an ellipsis nothing can, so only a set with a single candidate is accepted.
    if (TREE_TYPE(val) == unknown_type_node || !TREE_TYPE(val)) {
      if (type) {
        val = require_instantiated_type(type, val, integer_zero_node);
      } else {
        if (TREE_CODE(val) == ADDR_EXPR) val = TREE_OPERAND(val, 0);
        if (TREE_CODE(val) == TREE_LIST && !TREE_CHAIN(val) && TREE_VALUE(val) && TREE_TYPE(TREE_VALUE(val)) &&
            (TREE_TYPE(val) == unknown_type_node || !next_overload(TREE_VALUE(val)))) {
          val = TREE_VALUE(val);
        } else {
          error("insufficient type information in parameter list");
          val = integer_zero_node;
        }
      }
    } else if (TREE_CODE(val) == CP_OFFSET_REF) {
      val = TREE_CODE(TREE_TYPE(val)) == METHOD_TYPE ? build_unary_op(ADDR_EXPR, val, 0) : resolve_offset_ref(val);
    }
    if (val == error_mark_node) return error_mark_node;

    bool reference_parm = type && TREE_CODE(type) == REFERENCE_TYPE;
    // A reference parameter keeps the wrapper, since there it matters whether the argument is an
    // lvalue. For a parameter passed by value only the value counts, and the no-op is removed.
    if (!reference_parm && lvalue_hiding_nop_p(val)) val = TREE_OPERAND(val, 0);
    if (!reference_parm) {
      tree_code vc = TREE_CODE(TREE_TYPE(val));
      // Arrays and functions decay to pointers only when passed by value. For a reference
      // parameter the array stays whole, so int (&)[3] can bind to it.
      if (vc == ARRAY_TYPE || vc == FUNCTION_TYPE || vc == METHOD_TYPE) val = default_conversion(val);
      if (val != error_mark_node) val = require_complete_type(val);
    }
    if (val == error_mark_node) return error_mark_node;

    tree parmval;
    if (type) {
      if (!TYPE_SIZE(type)) {
        error("parameter type of called function is incomplete");
        parmval = val;
      } else {
        // The index i goes along for the messages. It counts from zero over the whole list, so in
        // a method call the object pointer is argument 0.
        parmval = convert_for_initialization(return_loc, type, val, flags, "argument passing", fndecl, i);
        if (parmval != error_mark_node) parmval = promote_narrow_argument(type, parmval);
      }
    } else {
      parmval = ellipsis_argument(val);
    }
    if (parmval == error_mark_node) return error_mark_node;
    parmval = gc_protected_argument(fndecl, parmval);
    result = tree_cons(NULL_TREE, parmval, result);
    // Once the types have run out the tail stays null, and each further argument takes the
    // ellipsis path.
    if (typetail) typetail = TREE_CHAIN(typetail);
  }

  // Parameters are left without arguments. A null tail means an ellipsis was reached, and a void
  // tail that the counts match; neither needs defaults.
  if (typetail && typetail != void_list_node && TREE_VALUE(typetail) != void_type_node) {
    if (!TREE_PURPOSE(typetail)) {
      if (fndecl) {
        std::string message = std::string("too few arguments to ") + thing + " `%#D'";
        cp_error_at(message.c_str(), fndecl);
        error("at this point in file");
      } else {
        error("too few arguments to function");
      }
      // A separate marker lets a caller tell a short list from a bad argument;
      // build_function_call_real treats both as failure.
      return error_mark_list;
    }
    // Default arguments are kept in the purpose slots of the type list. For f(int a, int b = 2,
    // int c = 3) called as f(1), the loop starts at b with i = 1 and adds 2 and then 3.
    for (; typetail && typetail != void_list_node && TREE_VALUE(typetail) != void_type_node;
         typetail = TREE_CHAIN(typetail), i++) {
      tree type = TREE_VALUE(typetail);
      tree val = TREE_PURPOSE(typetail) ? break_out_target_exprs(TREE_PURPOSE(typetail)) : NULL_TREE;
      if (!val) return error_mark_node;
      tree parmval;
      // A braced default has no type of its own until it is fitted to the parameter type, so that
      // is done before the ordinary conversion.
      if (TREE_CODE(val) == CONSTRUCTOR) {
        parmval = digest_init(type, val, nullptr);
        if (parmval != error_mark_node)
          parmval = convert_for_initialization(return_loc, type, parmval, flags, "default constructor", fndecl, i);
      } else {
        // The default expression belongs to the function type and serves every call, so the
        // conversion works on a copy of the node.
        if (TREE_HAS_CONSTRUCTOR(val)) val = copy_node(val);
        parmval = convert_for_initialization(return_loc, type, val, flags, "default argument", fndecl, i);
        if (parmval != error_mark_node) parmval = promote_narrow_argument(type, parmval);
      }
      if (parmval == error_mark_node) return error_mark_node;
      parmval = gc_protected_argument(fndecl, parmval);
      result = tree_cons(NULL_TREE, parmval, result);
    }
  }
  // tree_cons puts each argument in front, so a, b, c was collected as c, b, a. The list cells
  // were made here, which allows the reversal in place.
  return nreverse(result);
}

}  // namespace compiler
