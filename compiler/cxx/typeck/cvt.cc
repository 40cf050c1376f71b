// Conversions of C++ expressions to a given type: the general conversion
// (and `convert', the hook the back end calls), pointer and
// pointer-to-member conversions, reference binding with the temporaries it
// needs, user-defined conversions through conversion operators, pointers
// between base and derived classes, and the integral and floating
// promotions.
#include <initializer_list>
#include <utility>

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/signature/signature.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/function.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

// Pointers are 32 bits wide on this target.

tree nop(tree type, tree expr) { return fold(build1(NOP_EXPR, type, expr)); }

// The failure value of a conversion: null when only trying.
tree failure(int flags) { return (flags & LK_SPECULATIVE) ? nullptr : error_mark_node; }


// A pointer to data member converted between classes of one lattice: its
// value is the member's offset in its class, which moves by the distance
// from one class to the other.
tree convert_member_offset(tree type, tree expr) {
  // A data member's offset is counted from the start of the class that the pointer type names, so
  // changing that class shifts the number. With D deriving from A and B, and B lying 4 bytes into
  // D, a member at offset 0 of B is at offset 4 of D.
  tree to = TYPE_OFFSET_BASETYPE(TREE_TYPE(type)), from = TYPE_OFFSET_BASETYPE(TREE_TYPE(TREE_TYPE(expr)));
  // Base lookups run both ways because either class may be the derived one. An error_mark_node
  // from either ends the conversion; null from both means the classes are unrelated, and the value
  // then merely changes type in the final nop, as it also does when the difference is zero.
  tree up = get_binfo(to, from, 1);
  if (up == error_mark_node) return error_mark_node;
  tree down = get_binfo(from, to, 1);
  if (down == error_mark_node) return error_mark_node;
  if (up || down) {
    tree difference = get_delta_difference(from, to, 1);
    if (!integer_zerop(difference))
      return fold(build(PLUS_EXPR, type, nop(type, expr), convert(ptrdiff_type_node, difference)));
  }
  return nop(type, expr);
}

}  // namespace

// Runs the full C++ conversion, so class sources and targets go through conversion operators and
// constructors here too. Callers test the result against error_mark_node, not null.
tree convert(tree type, tree expr) { return cp_convert(type, expr, CV_CONVERT, LK_NORMAL); }

// Turns a value of reference type into the object it refers to by wrapping it in an INDIRECT_REF.
// A value of another type comes back unchanged, so callers need not test first. For an OFFSET_TYPE
// the member's own type decides.
tree convert_from_reference(tree value) {
  tree type = TREE_TYPE(value);
  if (TREE_CODE(type) == OFFSET_TYPE) type = TREE_TYPE(type);
  if (TREE_CODE(type) != REFERENCE_TYPE) return value;
  tree target = TREE_TYPE(type);
  tree ref = build1(INDIRECT_REF, target, value);
  // The new node needs its flags set by hand from the referenced type. A volatile target counts as
  // a side effect even when computing the reference has none, so that the read is not dropped as
  // unused.
  TREE_READONLY(ref) = TREE_READONLY(target);
  TREE_THIS_VOLATILE(ref) = TREE_THIS_VOLATILE(target);
  TREE_SIDE_EFFECTS(ref) = TREE_SIDE_EFFECTS(value) || TREE_THIS_VOLATILE(target);
  return ref;
}

// Gives the type that a value of the given type takes under the integral and floating promotions.
// Qualifiers are read before the main variant is taken, because that variant has none, and are put
// back on the result at the end. Types that do not promote are returned as they came, and
// error_mark_node passes through.
tree type_promotes_to(tree type) {
  if (type == error_mark_node) return error_mark_node;
  int constp = TREE_READONLY(type), volatilep = TREE_THIS_VOLATILE(type);
  tree main = TYPE_MAIN_VARIANT(type);
  tree result = main;
  if (TREE_CODE(main) == BOOLEAN_TYPE) {
    result = integer_type_node;
  } else if (TREE_CODE(main) == ENUMERAL_TYPE || main == wchar_type_node) {
    // The candidate is a signed type at least as wide as int. It gives way to the unsigned type of
    // the same width just when the source is unsigned and its largest value does not fit. With a
    // 32-bit int, an unsigned enumeration with maximum 3 promotes to int, and one with maximum
    // 4294967295 to unsigned int.
    unsigned precision = TYPE_PRECISION(main) > TYPE_PRECISION(integer_type_node) ? TYPE_PRECISION(main)
                                                                                    : TYPE_PRECISION(integer_type_node);
    tree totype = type_for_size(precision, 0);
    if (TREE_UNSIGNED(main) && TYPE_MAX_VALUE(main) && !int_fits_type_p(TYPE_MAX_VALUE(main), totype))
      totype = type_for_size(precision, 1);
    result = totype;
  } else if (main == char_type_node || main == signed_char_type_node || main == unsigned_char_type_node ||
             main == short_integer_type_node || main == short_unsigned_type_node) {
    // Promotion normally keeps the value, so a 16-bit unsigned short becomes a 32-bit int, which
    // holds 65535. The result is unsigned when the source is as wide as int, since its upper half
    // would not fit, or when flag_traditional asks for signedness to be kept.
    if (TREE_UNSIGNED(main) &&
        (flag_traditional || TYPE_PRECISION(main) == TYPE_PRECISION(integer_type_node)))
      result = unsigned_type_node;
    else
      result = integer_type_node;
  } else if (main == float_type_node) {
    result = double_type_node;
  } else {
    return type;
  }
  return cp_build_type_variant(result, constp, volatilep);
}

// Calls the conversion operator already chosen by the caller and brings its result to xtype. With
// for_sure zero a failed call yields null, so that the caller can go on to try something else;
// otherwise it yields error_mark_node.
tree build_type_conversion_1(tree xtype, tree, tree expr, tree typename_id, int for_sure) {
  int flags = LK_IMPLICIT | (for_sure ? LK_NORMAL : LK_ACCESS);
  tree rval = build_method_call(expr, typename_id, nullptr, nullptr, flags);
  if (rval == error_mark_node) return for_sure ? error_mark_node : nullptr;
  // A class result is handed back as the operator returned it, which may be an object of a class
  // derived from xtype; cp_convert passes it to object_of_conversion_result for that reason. Other
  // results get a further built-in conversion: for xtype double and an operator returning int, the
  // int is converted to double here.
  if (!class_type_p(TREE_TYPE(rval))) {
    if (warn_cast_qual && TREE_TYPE(xtype) && TREE_CODE(TREE_TYPE(rval)) == POINTER_TYPE &&
        TREE_CODE(xtype) == POINTER_TYPE && TREE_READONLY(TREE_TYPE(TREE_TYPE(rval))) &&
        !TREE_READONLY(TREE_TYPE(xtype)))
      warning("%s", "user-defined conversion casting away `const'");
    rval = convert(xtype, rval);
  }
  return rval;
}

// Reduces the result of a conversion operator to an object of exactly the wanted class when the
// operator returned a derived one. Null, error_mark_node, non-class types, equal types and
// unrelated classes pass through unchanged, so the caller can hand over whatever it got.
tree object_of_conversion_result(tree type, tree rval) {
  if (!rval || rval == error_mark_node) return rval;
  tree rtype = TREE_TYPE(rval);
  if (!class_type_p(type) || !class_type_p(rtype) || TYPE_MAIN_VARIANT(rtype) == TYPE_MAIN_VARIANT(type) ||
      !base_of_p(TYPE_MAIN_VARIANT(type), TYPE_MAIN_VARIANT(rtype)))
    return rval;
  // With a constructor, the base object is a new temporary built from rval. LK_NO_USER_CONV keeps
  // this step from applying a second user-defined conversion on top of the one that produced rval.
  if (TYPE_LANG_SPECIFIC(type) && TYPE_HAS_CONSTRUCTOR(type)) {
    tree ctor = build_method_call(nullptr, constructor_name_full(type), build_tree_list(nullptr, rval),
                                  TYPE_BINFO(type), LK_NORMAL | LK_IMPLICIT | LK_NO_USER_CONV);
    if (ctor == error_mark_node) return error_mark_node;
    return build_cplus_new(type, ctor, 0);
  }
  // Without a constructor no new object is built: the address of rval is moved along the base path
  // and dereferenced, which names the base part inside the derived object.
  tree addr = build_unary_op(ADDR_EXPR, rval, 0);
  if (addr == error_mark_node) return error_mark_node;
  return build_indirect_ref(convert_pointer_to_real(TYPE_MAIN_VARIANT(type), addr), nullptr);
}

// Finds the conversion operator of expr's class that leads to xtype and calls it. An operator for
// exactly xtype wins outright; failing that, exactly one of the others must be convertible to
// xtype. Null means that there is no operator to use, which covers both no match and several
// matches; error_mark_node comes from a bad operand or a failed call.
tree build_type_conversion(tree_code, tree xtype, tree expr, int for_sure) {
  if (expr == error_mark_node) return error_mark_node;
  tree basetype = TREE_TYPE(expr);
  if (TREE_CODE(basetype) == REFERENCE_TYPE) basetype = TREE_TYPE(basetype);
  basetype = TYPE_MAIN_VARIANT(basetype);
  if (!class_type_p(basetype) || !TYPE_LANG_SPECIFIC(basetype) || !TYPE_HAS_CONVERSION_OP(basetype))
    return nullptr;
  tree typename_id = build_typename_overload(xtype);
  tree chosen = nullptr, chosen_type = nullptr;
  // The exact name is looked up first so that near matches cannot make it ambiguous. A class with
  // operators to int and to long converts to int through the first alone, while a conversion to
  // double finds both usable and is ambiguous.
  if (lookup_fnfields(TYPE_BINFO(basetype), typename_id, 0)) {
    chosen = typename_id;
    chosen_type = xtype;
  } else {
    for (tree conv = lookup_conversions(basetype); conv; conv = TREE_CHAIN(conv)) {
      tree name = TREE_PURPOSE(conv);
      // The list may name the same operator more than once; a repeat of the one already chosen is
      // not a rival candidate.
      if (name == chosen) continue;
      tree result_type = TREE_VALUE(conv);
      if (!can_convert(xtype, result_type)) continue;
      if (chosen) {
        if (for_sure) {
          cp_error("ambiguous conversion from `%T' to `%T'", basetype, xtype);
          cp_error("  candidate conversions include `%T' and `%T'", chosen_type, result_type);
        }
        return nullptr;
      }
      chosen = name;
      chosen_type = result_type;
    }
  }
  if (!chosen) return nullptr;
  return build_type_conversion_1(xtype, basetype, expr, chosen, for_sure);
}

// Brings expr to one of the kinds of built-in type in the mask desires, without a particular
// target type. A non-class value is accepted or refused by its own kind. A class value needs
// exactly one conversion operator yielding a wanted kind: none gives null and two give
// error_mark_node, so callers can tell the cases apart.
tree build_expr_type_conversion(int desires, tree expr, int complain) {
  if (TREE_CODE(expr) == CP_OFFSET_REF) expr = resolve_offset_ref(expr);
  expr = convert_from_reference(expr);
  tree basetype = TREE_TYPE(expr);
  if (!class_type_p(basetype)) {
    switch (TREE_CODE(basetype)) {
      case INTEGER_TYPE:
        // A literal zero is accepted under DESIRE_NULL even if integers are not wanted. This lets
        // it stand opposite a pointer in a comparison, where the mask is DESIRE_POINTER |
        // DESIRE_NULL; an integer 5 under the same mask gives null.
        if ((desires & DESIRE_NULL) && zero_constant_p(expr)) return expr;
        [[fallthrough]];
      case BOOLEAN_TYPE:
        return (desires & DESIRE_INT) ? expr : nullptr;
      case ENUMERAL_TYPE:
        return (desires & DESIRE_ENUM) ? expr : nullptr;
      case REAL_TYPE:
        return (desires & DESIRE_FLOAT) ? expr : nullptr;
      case POINTER_TYPE:
        return (desires & DESIRE_POINTER) ? expr : nullptr;
      // Functions and arrays count as pointers because default_conversion turns them into one; the
      // converted expression is returned, not the original.
      case FUNCTION_TYPE:
      case ARRAY_TYPE:
        return (desires & DESIRE_POINTER) ? default_conversion(expr) : nullptr;
      default:
        return nullptr;
    }
  }
  if (!TYPE_LANG_SPECIFIC(basetype) || !TYPE_HAS_CONVERSION_OP(basetype)) return nullptr;
  tree chosen = nullptr, chosen_type = nullptr;
  for (tree conv = lookup_conversions(basetype); conv; conv = TREE_CHAIN(conv)) {
    tree name = TREE_PURPOSE(conv);
    if (name == chosen) continue;
    tree candidate = TREE_VALUE(conv);
    // An operator returning a reference is classified by what it refers to, so one returning int&
    // counts as an integer, and int becomes the type its result is converted to.
    if (TREE_CODE(candidate) == REFERENCE_TYPE) candidate = TREE_TYPE(candidate);
    int win = 0;
    switch (TREE_CODE(candidate)) {
      case INTEGER_TYPE:
      case BOOLEAN_TYPE: win = desires & DESIRE_INT; break;
      case ENUMERAL_TYPE: win = desires & DESIRE_ENUM; break;
      case REAL_TYPE: win = desires & DESIRE_FLOAT; break;
      case POINTER_TYPE: win = desires & DESIRE_POINTER; break;
      default: break;
    }
    if (!win) continue;
    if (chosen) {
      if (complain) {
        cp_error("ambiguous default type conversion from `%T'", basetype);
        cp_error("  candidate conversions include `%T' and `%T'", chosen_type, candidate);
      }
      return error_mark_node;
    }
    chosen = name;
    chosen_type = candidate;
  }
  if (!chosen) return nullptr;
  return build_type_conversion_1(chosen_type, basetype, expr, chosen, 1);
}

// Replaces both operands of a built-in binary operator by values of types the operator accepts,
// using build_expr_type_conversion on each. Returns 1 when both operands end up non-null and 0
// when no suitable pair was found. Since error_mark_node is non-null, a return of 1 does not rule
// out an erroneous operand.
int build_default_binary_type_conversion(tree_code code, tree *arg1, tree *arg2) {
  auto pair = [&](int d1, int d2) {
    tree a = build_expr_type_conversion(d1, *arg1, 0);
    tree b = a ? build_expr_type_conversion(d2, *arg2, 0) : nullptr;
    return std::make_pair(a, b);
  };
  // Tries the listed pairs of kinds and counts those that fit both operands. The operands are
  // overwritten after the loop and not during it, because each pair must be tried on the original
  // expressions. The first fitting pair is the one stored; a second makes the operator ambiguous
  // and is reported.
  auto choose = [&](std::initializer_list<std::pair<int, int>> options, const char *ambiguity) {
    tree a = nullptr, b = nullptr;
    int found = 0;
    for (auto [d1, d2] : options) {
      auto [x, y] = pair(d1, d2);
      if (x && y) {
        if (!found) {
          a = x;
          b = y;
        }
        found++;
      }
    }
    if (found > 1) {
      if (ambiguity)
        error("%s", ambiguity);
      else
        cp_error("ambiguous default type conversion for `%O'", static_cast<int>(code));
    }
    *arg1 = a;
    *arg2 = b;
  };
  switch (code) {
    // For a pointer plus an integer, the first two pairs fail on the left operand, which is not
    // arithmetic, and the third fits, so the count is 1. A class that converts both to int and to
    // a pointer, added to an integer, fits the first and the third pair and is ambiguous.
    case PLUS_EXPR:
      choose({{DESIRE_ARITH, DESIRE_ARITH}, {DESIRE_ARITH, DESIRE_POINTER}, {DESIRE_POINTER, DESIRE_ARITH}},
             "ambiguous default type conversion for `operator +'");
      break;
    // Subtraction differs from addition in its pointer pairs: two pointers may be subtracted, but
    // an arithmetic left operand with a pointer on the right is not offered.
    case MINUS_EXPR:
      choose({{DESIRE_ARITH, DESIRE_ARITH}, {DESIRE_POINTER, DESIRE_POINTER}, {DESIRE_POINTER, DESIRE_ARITH}},
             "ambiguous default type conversion for `operator -'");
      break;
    // These operators accept a single kind for each side, so the operands are converted
    // independently and there are no pairs to weigh against one another. An operand that cannot be
    // converted becomes null, which makes the function return 0.
    case MULT_EXPR:
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
      *arg1 = build_expr_type_conversion(DESIRE_ARITH, *arg1, 0);
      *arg2 = build_expr_type_conversion(DESIRE_ARITH, *arg2, 0);
      break;
    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case ALSHIFT_EXPR:
    case ARSHIFT_EXPR:
    case BIT_AND_EXPR:
    case BIT_XOR_EXPR:
    case BIT_IOR_EXPR:
      *arg1 = build_expr_type_conversion(DESIRE_INTEGRAL, *arg1, 0);
      *arg2 = build_expr_type_conversion(DESIRE_INTEGRAL, *arg2, 0);
      break;
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
      *arg1 = convert(boolean_type_node, *arg1);
      *arg2 = convert(boolean_type_node, *arg2);
      break;
    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
    case EQ_EXPR:
    case NE_EXPR:
      choose({{DESIRE_ARITH, DESIRE_ARITH}, {DESIRE_POINTER | DESIRE_NULL, DESIRE_POINTER | DESIRE_NULL}}, nullptr);
      break;
    default:
      *arg1 = *arg2 = nullptr;
  }
  // The conversions above were asked not to complain, so an operand whose class has several
  // suitable operators shows up here as error_mark_node and is reported once for the whole
  // operator.
  if (*arg1 == error_mark_node || *arg2 == error_mark_node)
    cp_error("ambiguous default type conversion for `%O'", static_cast<int>(code));
  return *arg1 && *arg2 ? 1 : 0;
}

// A pointer to a method converted to another: the value is always the
// pointer-to-member-function record (delta, index, function or delta2),
// with or without -fvtable-thunks, since only the virtual-table entries
// change form with thunks. A bare address in place of the record would
// be read as a null or virtual-index value and called at address 0.
tree convert_fn_ptr(tree type, tree expr) { return build_ptrmemfunc(type, expr, 1); }

// EXPR converted to the pointer type TYPE (a pointer to member function as
// its pointer): between pointers to classes, along the base path in either
// direction when the offset or a virtual base requires it; between pointers
// to members and method pointers by their own conversions; a class object
// through its conversion operator; a null constant, or an integer of pointer
// size, as the pointer of that value. Anything else, a method pointer to or
// from another pointer included, is an error.
tree cp_convert_to_pointer(tree type, tree expr) {
  tree intype = TREE_TYPE(expr);
  type = pmf_as_pointer(type);
  intype = pmf_as_pointer(intype);
  tree_code form = TREE_CODE(intype);
  if (form == POINTER_TYPE || form == REFERENCE_TYPE) {
    tree to = TREE_TYPE(type), from = TREE_TYPE(intype);
    // Between different classes the address may have to move. The first lookup asks whether the
    // target is a base of the source, in which case the offset is added; if not, the reverse
    // lookup asks whether it is derived from it, and the offset is subtracted. Unrelated classes
    // leave binfo null and fall through to a plain change of type.
    if (TREE_CODE(to) == RECORD_TYPE && TREE_CODE(from) == RECORD_TYPE &&
        TYPE_MAIN_VARIANT(to) != TYPE_MAIN_VARIANT(from)) {
      tree_code code = PLUS_EXPR;
      tree binfo = get_binfo(to, from, 1);
      if (binfo == error_mark_node) return error_mark_node;
      if (!binfo) {
        binfo = get_binfo(from, to, 1);
        if (binfo == error_mark_node) return error_mark_node;
        code = MINUS_EXPR;
      }
      // Code for an adjustment is built just when the address can differ. If B lies 4 bytes into
      // D, converting D* to B* adds 4, while a first base at offset 0 without virtual bases needs
      // the nop alone. With virtual bases the recorded offset does not settle the question, so the
      // path is always followed.
      if (binfo && (TYPE_USES_VIRTUAL_BASECLASSES(to) || TYPE_USES_VIRTUAL_BASECLASSES(from) ||
                    (BINFO_OFFSET(binfo) && !integer_zerop(BINFO_OFFSET(binfo))))) {
        // get_base_distance takes the base first and the derived class second, so its arguments
        // swap with the direction. It fills in path, which build_vbase_path then follows.
        tree path;
        if (code == PLUS_EXPR)
          get_base_distance(to, from, 0, &path);
        else
          get_base_distance(from, to, 0, &path);
        return build_vbase_path(code, type, expr, path, 0);
      }
    }
    if (TREE_CODE(to) == METHOD_TYPE && TREE_CODE(from) == METHOD_TYPE) return convert_fn_ptr(type, expr);
    if (TREE_CODE(to) == OFFSET_TYPE && TREE_CODE(from) == OFFSET_TYPE) return convert_member_offset(type, expr);
    // Pairs of two method pointers have returned above, so this catches a method pointer on one
    // side and some other pointer on the other. Their representations differ, a record against a
    // plain address, so a change of type alone would misread the value.
    if ((TREE_CODE(to) == METHOD_TYPE) != (TREE_CODE(from) == METHOD_TYPE)) {
      cp_error("cannot convert `%E' from type `%T' to type `%T'", expr, intype, type);
      return error_mark_node;
    }
    return nop(type, expr);
  }
  my_friendly_assert(form != OFFSET_TYPE, 186);
  if (TYPE_LANG_SPECIFIC(intype) && (IS_SIGNATURE_POINTER(intype) || IS_SIGNATURE_REFERENCE(intype)))
    return convert_to_pointer(type, build_optr_ref(expr));
  if (class_type_p(intype)) {
    // A null result means the class offers no usable operator. Control then runs on past the null
    // constant and integer cases, neither of which takes a class, to the general error at the end.
    tree rval = build_type_conversion(CONVERT_EXPR, type, expr, 1);
    if (rval) {
      if (rval == error_mark_node)
        cp_error("conversion of `%E' from `%T' to `%T' is ambiguous", expr, intype, type);
      return rval;
    }
  }
  // The shared null_pointer_node serves only its own type. For another pointer type a new constant
  // is made, because setting TREE_TYPE on the shared node would change the type of every null
  // pointer already using it.
  if (zero_constant_p(expr)) {
    if (type == TREE_TYPE(null_pointer_node)) return null_pointer_node;
    tree zero = build_int_2_wide(0, 0);
    TREE_TYPE(zero) = type;
    return zero;
  }
  // An integer as wide as a pointer is converted directly. Other widths go through the integer
  // type of pointer size first, so with 32-bit pointers a char is widened to 32 bits before it
  // becomes an address. The size check in between stops the compiler if the target pointer type
  // itself has another size.
  if (form == INTEGER_TYPE || form == ENUMERAL_TYPE || form == BOOLEAN_TYPE) {
    if (TYPE_PRECISION(intype) == POINTER_SIZE) return build1(CONVERT_EXPR, type, expr);
    if (GET_MODE_SIZE(static_cast<machine_mode>(TYPE_MODE(type))) !=
        GET_MODE_SIZE(static_cast<machine_mode>(TYPE_MODE(type_for_size(POINTER_SIZE, 0)))))
      do_abort();
    expr = convert(type_for_size(POINTER_SIZE, 0), expr);
    return convert_to_pointer(type, expr);
  }
  cp_error("cannot convert `%E' from type `%T' to type `%T'", expr, intype, type);
  return error_mark_node;
}

// Converts as an explicit cast does. Class pointers move up or down the hierarchy along the base
// path, and pointers to unrelated types just change type. Sources that are neither null constants,
// signature pointers nor pointers are left to cp_convert_to_pointer.
tree convert_to_pointer_force(tree type, tree expr) {
  tree intype = TREE_TYPE(expr);
  if (zero_constant_p(expr)) {
    if (type == TREE_TYPE(null_pointer_node)) return null_pointer_node;
    tree zero = build_int_2_wide(0, 0);
    TREE_TYPE(zero) = type;
    return zero;
  }
  if (TYPE_LANG_SPECIFIC(intype) && (IS_SIGNATURE_POINTER(intype) || IS_SIGNATURE_REFERENCE(intype)))
    return convert_to_pointer(type, build_optr_ref(expr));
  if (TREE_CODE(intype) != POINTER_TYPE) return cp_convert_to_pointer(type, expr);
  tree to = TREE_TYPE(type), from = TREE_TYPE(intype);
  if (TREE_CODE(to) == OFFSET_TYPE && TREE_CODE(from) == OFFSET_TYPE) return convert_member_offset(type, expr);
  if (TREE_CODE(to) == RECORD_TYPE && TREE_CODE(from) == RECORD_TYPE &&
      TYPE_MAIN_VARIANT(to) != TYPE_MAIN_VARIANT(from)) {
    tree path;
    tree_code code = PLUS_EXPR;
    // The distance is -1 when the first class is not a base of the second and -2 when it is an
    // ambiguous one. The search is repeated with the classes swapped after -1; if that fails as
    // well, the classes are unrelated and the cast keeps the address. An ambiguous base is an
    // error even in a cast, since there is no single address to choose.
    int distance = get_base_distance(to, from, 0, &path);
    if (distance == -2) {
    ambiguous:
      cp_error("type `%T' is ambiguous baseclass of `%s'", to, type_name_text(from));
      return error_mark_node;
    }
    if (distance == -1) {
      distance = get_base_distance(from, to, 0, &path);
      if (distance == -2) goto ambiguous;
      if (distance < 0) return nop(type, expr);
      code = MINUS_EXPR;
    }
    return build_vbase_path(code, type, expr, path, 0);
  }
  return nop(type, expr);
}

// Converts a pointer to a pointer to the same class or to a base of it, never to a derived class.
// The target may be given as a binfo, a class or another type; for a type that is not a class
// binfo is cleared, and the conversion is a change of type.
tree convert_pointer_to_real(tree binfo, tree expr) {
  tree type;
  if (TREE_CODE(binfo) == TREE_VEC)
    type = BINFO_TYPE(binfo);
  else if (IS_AGGR_TYPE(binfo))
    type = binfo;
  else
    type = binfo, binfo = nullptr;
  tree ptr_type = build_pointer_type(type);
  if (ptr_type == TYPE_MAIN_VARIANT(TREE_TYPE(expr))) return expr;
  if (TREE_CODE(TREE_TYPE(expr)) == ERROR_MARK) return error_mark_node;
  // Null constants are ruled out before any adjustment: adding a base offset of 4 to a null
  // pointer would give the address 4, which no longer compares equal to null. One that already has
  // the wanted type has returned above.
  my_friendly_assert(!zero_constant_p(expr), 191);
  tree from = TREE_TYPE(TREE_TYPE(expr));
  if (TREE_CODE(type) == RECORD_TYPE && TREE_CODE(from) == RECORD_TYPE &&
      TYPE_MAIN_VARIANT(type) != TYPE_MAIN_VARIANT(from)) {
    tree path;
    // Just the upward direction is searched. A negative distance is therefore an error, and -2
    // adds the reason that the base occurs more than once.
    int distance = get_base_distance(binfo ? binfo : type, TYPE_MAIN_VARIANT(from), 0, &path);
    if (distance < 0) {
      cp_error("cannot convert a pointer of type `%T' to a pointer of type `%T'", from, type);
      if (distance == -2) cp_error("because `%T' is an ambiguous base class", type);
      return error_mark_node;
    }
    return build_vbase_path(PLUS_EXPR, ptr_type, expr, path, 1);
  }
  // An outer NOP_EXPR is dropped so that successive conversions do not pile up wrappers. Whether
  // the result is constant is still taken from the full expression.
  tree inner = TREE_CODE(expr) == NOP_EXPR ? TREE_OPERAND(expr, 0) : expr;
  tree result = build1(NOP_EXPR, ptr_type, inner);
  TREE_CONSTANT(result) = TREE_CONSTANT(expr);
  return result;
}

// Reduces a binfo to its class before converting, so the base is found again by type. Which
// occurrence the binfo stood for is lost, and a class that occurs twice among the bases is
// reported as ambiguous.
tree convert_pointer_to(tree binfo, tree expr) {
  tree type = TREE_CODE(binfo) == TREE_VEC ? BINFO_TYPE(binfo) : binfo;
  return convert_pointer_to_real(type, expr);
}

namespace {

// A temporary bound to a reference at file scope lives as long as the
// program: its slot becomes a static variable rather than a stack slot of
// the start-up code that initialises it, and it is destroyed at exit with
// the other static objects (an entry whose guard is always set, so that
// the start-up code leaves it to the reference's own initialisation).
void give_static_slot(tree target) {
  tree slot = TREE_OPERAND(target, 0);
  // Inside a function the slot stays automatic. A slot that already has a place is left alone, so
  // a repeated call neither moves it nor enters its destructor in static_aggregates a second time.
  if (current_function_decl || DECL_RTL(slot)) return;
  tree temp = get_temp_name(TREE_TYPE(slot), 1);
  make_decl_rtl(temp, nullptr, 1);
  DECL_RTL(slot) = DECL_RTL(temp);
  if (TYPE_NEEDS_DESTRUCTOR(TREE_TYPE(temp))) {
    static_aggregates = perm_tree_cons(integer_one_node, temp, static_aggregates);
    TREE_STATIC(static_aggregates) = 1;
  }
}

}  // namespace

// A reference of TYPE bound to ARG: the address of the object ARG names (a
// variable, member, array element, the result of an assignment, increment
// or comma, each arm of a conditional or min/max), converted to TYPE's
// target; with LK_ACCESS in FLAGS a class target must be a base of ARG's
// class. An object that has no address, a constant say, is first copied
// into a temporary whose cleanup ends the full expression. CHECKCONST is
// only handed on to the bindings of the parts.
tree build_up_reference(tree type, tree arg, int flags, int checkconst) {
  my_friendly_assert(TREE_CODE(type) == REFERENCE_TYPE, 187);
  // A member reached through a pointer to member (`.*', `->*') is bound
  // where it lies in its object, not copied into a temporary.
  if (TREE_CODE(arg) == CP_OFFSET_REF) {
    arg = resolve_offset_ref(arg);
    if (arg == error_mark_node) return error_mark_node;
  }
  tree target_type = TREE_TYPE(type);
  tree argtype = TREE_TYPE(arg);
  // The access check runs on the types before any address is built. A target that is not a base of
  // the argument's class is reported here, so the later pointer conversion has a path to follow.
  if ((flags & LK_ACCESS) && class_type_p(target_type) && class_type_p(argtype) &&
      TYPE_MAIN_VARIANT(target_type) != TYPE_MAIN_VARIANT(argtype)) {
    tree binfo = get_binfo(target_type, argtype, 1);
    if (binfo == error_mark_node) return error_mark_node;
    if (!binfo) return error_not_base_type(target_type, argtype);
  }
  if (TREE_READONLY(type) || TREE_THIS_VOLATILE(type))
    target_type = cp_build_type_variant(target_type, TREE_READONLY(type), TREE_THIS_VOLATILE(type));
  // The choice of case looks through a SAVE_EXPR and through conversions that change nothing but
  // qualifiers, so that a const view of a variable is still bound to the variable itself and not
  // to a copy. arg keeps the full expression for the cases that must evaluate it.
  tree targ = arg;
  if (TREE_CODE(targ) == SAVE_EXPR) targ = TREE_OPERAND(targ, 0);
  while (TREE_CODE(targ) == NOP_EXPR && TYPE_MAIN_VARIANT(TREE_TYPE(TREE_OPERAND(targ, 0))) == TYPE_MAIN_VARIANT(argtype))
    targ = TREE_OPERAND(targ, 0);

  tree rval;
  switch (TREE_CODE(targ)) {
    case VAR_DECL:
    case PARM_DECL:
    case CONST_DECL:
      // A register variable has no address, so it is forced into the stack before one is taken.
      // The warning is for variables the user declared that way and whose address has not been
      // needed before; artificial ones are moved silently.
      if (DECL_REGISTER(targ) && !TREE_ADDRESSABLE(targ) && !DECL_ARTIFICIAL(targ))
        cp_warning("address needed to build reference for `%D', which is declared `register'", targ);
      if (DECL_REGISTER(targ) || (DECL_RTL(targ) && TREE_CODE(targ) == VAR_DECL && DECL_ARTIFICIAL(targ))) {
        TREE_ADDRESSABLE(targ) = 1;
        put_var_into_stack(targ);
      }
      mark_addressable(targ);
      rval = build1(ADDR_EXPR, type, targ);
      TREE_CONSTANT(rval) = staticp(targ) ? 1 : 0;
      break;
    case COMPONENT_REF:
      rval = build_component_addr(targ, build_pointer_type(argtype),
                                  "attempt to make a reference to bit-field structure member `%s'");
      TREE_TYPE(rval) = type;
      break;
    case INDIRECT_REF:
      // An INDIRECT_REF marked this way stands for a constructor call and not for an existing
      // object. The call is wrapped in a temporary and bound by a second pass. Clearing the mark
      // keeps the same node from being taken for a construction again.
      if (TREE_HAS_CONSTRUCTOR(targ)) {
        tree wrapped = build_cplus_new(argtype, TREE_OPERAND(targ, 0), 1);
        TREE_HAS_CONSTRUCTOR(targ) = 0;
        return build_up_reference(type, wrapped, flags, 1);
      } else {
        tree pointer = TREE_OPERAND(targ, 0);
        if ((TREE_CODE(pointer) == NOP_EXPR || TREE_CODE(pointer) == NON_LVALUE_EXPR) &&
            TREE_CODE(TREE_TYPE(TREE_OPERAND(pointer, 0))) == POINTER_TYPE)
          pointer = TREE_OPERAND(pointer, 0);
        // The pointer under a dereference is itself the wanted address. Its read-only flag
        // describes the pointer variable and not the object, so it is cleared, on a copy because
        // the node may be shared with other expressions.
        if (TREE_READONLY(pointer)) {
          pointer = copy_node(pointer);
          TREE_READONLY(pointer) = 0;
        }
        rval = build1(CONVERT_EXPR, type, pointer);
        TREE_REFERENCE_EXPR(rval) = 1;
        TREE_CONSTANT(rval) = TREE_CONSTANT(pointer);
      }
      break;
    // The address of an element is built as array plus index. It is a constant just when the index
    // is constant and the array has static storage; a[i] with a variable i is computed at run
    // time.
    case ARRAY_REF:
      if (!mark_addressable(TREE_OPERAND(targ, 0))) return error_mark_node;
      rval = build_binary_op(PLUS_EXPR, TREE_OPERAND(targ, 0), TREE_OPERAND(targ, 1), 1);
      TREE_TYPE(rval) = type;
      if (TREE_CONSTANT(TREE_OPERAND(targ, 1)) && staticp(TREE_OPERAND(targ, 0))) TREE_CONSTANT(rval) = 1;
      break;
    case COMPOUND_EXPR:
      rval = build(COMPOUND_EXPR, type, TREE_OPERAND(targ, 0),
                   build_up_reference(type, TREE_OPERAND(targ, 1), LK_NORMAL, checkconst));
      break;
    // The value of these expressions is their left operand, so the whole expression is evaluated
    // first and the reference is then taken to that operand: binding to a = b gives the sequence
    // (a = b, &a).
    case MODIFY_EXPR:
    case INIT_EXPR:
    case PREINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
      rval = build(COMPOUND_EXPR, type, arg, build_up_reference(type, TREE_OPERAND(targ, 0), LK_NORMAL, checkconst));
      break;
    // Each arm is bound separately, since the two may be quite different kinds of object, and the
    // condition then selects between the two addresses. The arms come back already converted to
    // the target type, so the result returns here and skips the base adjustment below.
    case COND_EXPR:
      return build(COND_EXPR, type, TREE_OPERAND(targ, 0),
                   build_up_reference(type, TREE_OPERAND(targ, 1), LK_NORMAL, checkconst),
                   build_up_reference(type, TREE_OPERAND(targ, 2), LK_NORMAL, checkconst));
    // Minimum and maximum become a comparison choosing between the two addresses, so the reference
    // names the operand and not a copy. The comparison is strict: for a minimum of 3 and 3 the
    // test 3 < 3 is false and the second operand is bound.
    case MIN_EXPR:
    case MAX_EXPR:
      return build(COND_EXPR, type,
                   build_binary_op(TREE_CODE(targ) == MIN_EXPR ? LT_EXPR : GT_EXPR, TREE_OPERAND(targ, 0),
                                   TREE_OPERAND(targ, 1), 1),
                   build_up_reference(type, TREE_OPERAND(targ, 0), LK_NORMAL, checkconst),
                   build_up_reference(type, TREE_OPERAND(targ, 1), LK_NORMAL, checkconst));
    case WITH_CLEANUP_EXPR:
      return build(WITH_CLEANUP_EXPR, type, build_up_reference(type, TREE_OPERAND(targ, 0), LK_NORMAL, checkconst),
                   nullptr, TREE_OPERAND(targ, 2));
    case BIND_EXPR:
      if (!TREE_OPERAND(targ, 1)) {
        compiler_error("({ ... }) expression not expanded when needed for reference");
        return error_mark_node;
      }
      rval = build1(ADDR_EXPR, type, TREE_OPERAND(targ, 1));
      TREE_REFERENCE_EXPR(rval) = 1;
      return rval;
    default:
      if (TREE_CODE(targ) == SCOPE_REF) {
        tree member = TREE_OPERAND(targ, 1);
        if (TREE_CODE(member) != VAR_DECL) my_friendly_abort(188);
        rval = build1(ADDR_EXPR, type, member);
        TREE_CONSTANT(rval) = 1;
        return rval;
      }
      // A declaration or a temporary already made for a class value (with
      // its own clean-up at the end of the full expression) is bound where
      // it is; copying it would leave the copy undestroyed.
      if (TREE_ADDRESSABLE(targ) && (TREE_CODE_CLASS(TREE_CODE(targ)) == 'd' || TREE_CODE(targ) == TARGET_EXPR)) {
        if (TREE_CODE(targ) == TARGET_EXPR) give_static_slot(targ);
        mark_addressable(targ);
        rval = build1(ADDR_EXPR, type, targ);
        break;
      }
      // A class returned by a call is built straight into a temporary through build_cplus_new,
      // which avoids copying it once more. give_static_slot then moves the slot to static storage
      // when no function is being compiled.
      if (TREE_CODE(targ) == CALL_EXPR && class_type_p(argtype)) {
        tree made = build_cplus_new(argtype, targ, 1);
        give_static_slot(made);
        rval = build1(ADDR_EXPR, type, made);
        break;
      }
      {
        // A value without an address, such as the constant in a binding to 5, needs an object to
        // refer to. In a function the result is the sequence (temp = 5, &temp), so the store
        // happens each time the reference is bound. At file scope there is no code to hold the
        // store; the temporary is declared static with the value as its initialiser, and its
        // address is a constant.
        tree temp = get_temp_name(argtype, current_function_decl ? 0 : 1);
        if (current_function_decl) {
          tree init = build(INIT_EXPR, argtype, temp, arg);
          TREE_SIDE_EFFECTS(init) = 1;
          mark_addressable(temp);
          rval = build(COMPOUND_EXPR, type, init, build1(ADDR_EXPR, type, temp));
        } else {
          TREE_STATIC(temp) = 1;
          // Marked as initialised, as a declaration with an initialiser
          // is, so that the value is kept.
          DECL_INITIAL(temp) = error_mark_node;
          cp_finish_decl(temp, arg, nullptr, 0, LK_IMPLICIT);
          mark_addressable(temp);
          rval = build1(ADDR_EXPR, type, temp);
          TREE_CONSTANT(rval) = 1;
        }
      }
      break;
  }
  // Binding a D object to a reference to its base B needs the address of the B part, for example 4
  // bytes further on. The address is retyped as a pointer for this step because the conversion
  // functions work on pointers, and gets the reference type back afterwards. With LK_ACCESS the
  // conversion goes to a base only; without it a move to a derived class is allowed as well.
  if ((TYPE_LANG_SPECIFIC(argtype) && TYPE_USES_COMPLEX_INHERITANCE(argtype)) ||
      (TYPE_LANG_SPECIFIC(target_type) && TYPE_USES_COMPLEX_INHERITANCE(target_type))) {
    TREE_TYPE(rval) = build_pointer_type(argtype);
    rval = (flags & LK_ACCESS) ? convert_pointer_to(target_type, rval)
                               : convert_to_pointer_force(build_pointer_type(target_type), rval);
    TREE_TYPE(rval) = type;
  }
  // The conversion above may have produced a new node without the constant flag, so it is set
  // again for a declaration in static storage.
  if (TREE_CODE_CLASS(TREE_CODE(targ)) == 'd' && staticp(targ)) TREE_CONSTANT(rval) = 1;
  return rval;
}

// Binds a reference in stages: directly when the types match or are related, then by
// reinterpreting an lvalue if convtype allows it, and last through a temporary made by a
// conversion operator, a constructor or a built-in conversion. The last stage is for
// initialisation, signalled by a non-null decl. expr must not itself have reference type; callers
// remove that first.
tree convert_to_reference(tree reftype, tree expr, int convtype, int flags, tree decl) {
  if (TREE_CODE(expr) == CP_OFFSET_REF) {
    expr = resolve_offset_ref(expr);
    if (expr == error_mark_node) return error_mark_node;
  }
  tree type = TYPE_MAIN_VARIANT(TREE_TYPE(reftype));
  tree intype = TREE_TYPE(expr);
  if (TREE_CODE(intype) == REFERENCE_TYPE) my_friendly_abort(364);
  intype = TYPE_MAIN_VARIANT(intype);
  // A result of 1 allows direct binding, -1 means that the conversion runs against the usual
  // direction, as from base to derived, and 0 that the types do not match.
  int i = comp_target_types(type, intype, 0);
  tree rval = nullptr, rval_as_conversion = nullptr;
  if (i <= 0 && (convtype & CV_IMPLICIT) && class_type_p(intype) && !(flags & LK_NO_USER_CONV)) {
    tree conv = build_type_conversion(CONVERT_EXPR, type, expr, 1);
    // An operator that yields an lvalue gives a real object to bind to, so expr is replaced and
    // the direct binding below takes over. Any other result is kept until the constructors have
    // been examined, because both applying would be ambiguous.
    if (conv && conv != error_mark_node && real_lvalue_p(conv)) {
      expr = conv;
      intype = type;
      i = 1;
    } else {
      rval_as_conversion = conv;
    }
  }
  if (((convtype & CV_STATIC) && i == -1) || ((convtype & CV_IMPLICIT) && i == 1)) {
    if (flags & LK_REPORT) {
      tree ttr = cp_build_type_variant(TREE_TYPE(expr), TREE_READONLY(expr), TREE_THIS_VOLATILE(expr));
      // An rvalue may be bound silently just when a declaration is being initialised and the
      // reference is to a const type. In a cast, where decl is null, it is warned about regardless
      // of const. Dropped qualifiers are checked in the other branch and excused by CV_CONST.
      if (!real_lvalue_p(expr) && (!decl || !TREE_READONLY(TREE_TYPE(reftype)))) {
        if (decl)
          cp_pedwarn("initialization of non-const `%T' from rvalue `%T'", reftype, intype);
        else
          cp_pedwarn("conversion to `%T' from rvalue `%T'", reftype, intype);
      } else if (!(convtype & CV_CONST)) {
        if (TREE_READONLY(ttr) && !TREE_READONLY(TREE_TYPE(reftype)))
          cp_pedwarn("conversion from `%T' to `%T' discards const", ttr, reftype);
        else if (TREE_THIS_VOLATILE(ttr) && !TREE_THIS_VOLATILE(TREE_TYPE(reftype)))
          cp_pedwarn("conversion from `%T' to `%T' discards volatile", ttr, reftype);
      }
    }
    return build_up_reference(reftype, expr, flags, !(convtype & CV_CONST));
  }
  // Reinterpreting an lvalue as another type takes its address, casts the pointer and views the
  // result as a reference, so (T&)x acts as *(T*)&x and makes no copy. The warning covers a
  // pointer cast to a reference to its own target type, where the result names the pointer's
  // storage and not the object it points to.
  if ((convtype & CV_REINTERPRET) && lvalue_p(expr)) {
    if (TREE_CODE(intype) == POINTER_TYPE && comptypes(TREE_TYPE(intype), type, -1))
      cp_warning("casting `%T' to `%T' does not dereference pointer", intype, reftype);
    rval = build_unary_op(ADDR_EXPR, expr, 0);
    if (rval != error_mark_node) rval = convert_force(build_pointer_type(TREE_TYPE(reftype)), rval, 0);
    if (rval != error_mark_node) rval = build1(NOP_EXPR, reftype, rval);
    return rval;
  }
  if (decl) {
    tree rval_as_ctor = nullptr;
    if (rval_as_conversion) {
      if (rval_as_conversion == error_mark_node) {
        cp_error("conversion from `%T' to `%T' is ambiguous", intype, reftype);
        return error_mark_node;
      }
      rval_as_conversion = build_up_reference(reftype, rval_as_conversion, flags, 1);
    }
    // The constructor is first looked up speculatively, so that finding none is no error and
    // leaves the other routes open. The real call, which may report problems, is built once a
    // match is known. Abstract classes are left out because no temporary of such a class can
    // exist.
    if (TYPE_LANG_SPECIFIC(type) && TYPE_HAS_CONSTRUCTOR(type) && !CLASSTYPE_ABSTRACT_VIRTUALS(type) &&
        build_method_call(nullptr, constructor_name_full(type), build_tree_list(nullptr, expr), TYPE_BINFO(type),
                          LK_NO_USER_CONV | LK_IMPLICIT | LK_SPECULATIVE)) {
      if (current_function_decl) {
        tree init = build_method_call(nullptr, constructor_name_full(type), build_tree_list(nullptr, expr),
                                      TYPE_BINFO(type), LK_NORMAL | LK_IMPLICIT | LK_NO_USER_CONV);
        if (init == error_mark_node) return error_mark_node;
        rval_as_ctor = build_up_reference(reftype, build_cplus_new(type, init, 1), flags, 1);
      } else {
        // Inside a function the value is the object's of this moment: an
      // automatic temporary, not a static one initialised once.
      tree temp = get_temp_name(type, toplevel_bindings_p());
        tree init = build_method_call(temp, constructor_name_full(type), build_tree_list(nullptr, expr),
                                      TYPE_BINFO(type), LK_NORMAL | LK_IMPLICIT | LK_NO_USER_CONV);
        if (init == error_mark_node) return error_mark_node;
        make_decl_rtl(temp, nullptr, 1);
        // No function body is at hand to run the construction, so the temporary is entered in
        // static_aggregates together with expr, the value it is to be initialised from.
        static_aggregates = perm_tree_cons(expr, temp, static_aggregates);
        rval_as_ctor = build_unary_op(ADDR_EXPR, temp, 0);
        TREE_TYPE(rval_as_ctor) = reftype;
      }
    }
    if (rval_as_ctor && rval_as_conversion) {
      cp_error("ambiguous conversion from `%T' to `%T'; both user-defined conversion and constructor apply",
               intype, reftype);
      return error_mark_node;
    }
    rval = rval_as_ctor ? rval_as_ctor : rval_as_conversion;
    // For two non-class types the value is converted first and the converted value gets the
    // temporary. Binding a const double reference to the int 1 makes a double temporary holding
    // 1.0; the original int is not what the reference names.
    if (!rval && !class_type_p(type) && !class_type_p(intype)) {
      rval = convert(type, expr);
      if (rval != error_mark_node) rval = build_up_reference(reftype, rval, flags, 1);
    }
    if (rval && rval != error_mark_node && !TREE_READONLY(TREE_TYPE(reftype)))
      cp_pedwarn("initializing non-const `%T' with `%T' will use a temporary", reftype, intype);
    if (rval) return rval;
  }
  my_friendly_assert(TREE_CODE(intype) != OFFSET_TYPE, 189);
  if (flags & LK_REPORT) cp_error("cannot convert type `%T' to type `%T'", intype, reftype);
  return failure(flags);
}

// Dispatches on the target type after removing the cases that need no work, and turns offset
// references and constant declarations into plain values first. A class source tries its
// conversion operators; a class target weighs those against its own constructors. A failure gives
// null under LK_SPECULATIVE and error_mark_node otherwise, except that an erroneous operand or an
// ambiguous operator yields error_mark_node in either case.
tree cp_convert(tree type, tree expr, int convtype, int flags) {
  if (expr == error_mark_node || TREE_TYPE(expr) == error_mark_node) return error_mark_node;
  // An enumeration whose body was lost to errors has no underlying type.
  if (!type) return error_mark_node;
  tree e = expr;
  tree_code code = TREE_CODE(type);
  // Types that differ in qualifiers alone need a NOP_EXPR and nothing more. The exception is a
  // class target under CV_FORCE_TEMP, which must go on to the constructor so that a separate
  // object is made.
  if (!(IS_AGGR_TYPE_CODE(code) && (convtype & CV_FORCE_TEMP)) &&
      TYPE_MAIN_VARIANT(type) == TYPE_MAIN_VARIANT(TREE_TYPE(e)))
    return fold(build1(NOP_EXPR, type, e));
  if (code == VOID_TYPE && (convtype & CV_STATIC)) return build1(CONVERT_EXPR, type, e);
  if (code == OFFSET_TYPE) {
    type = TREE_TYPE(type);
    code = TREE_CODE(type);
  }
  if (TREE_CODE(e) == CP_OFFSET_REF) e = resolve_offset_ref(e);
  if (TREE_READONLY_DECL_P(e)) e = decl_constant_value(e);
  tree intype = TREE_TYPE(e);
  tree_code form = TREE_CODE(intype);

  if (code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE) {
    if (!flag_int_enum_equivalence && code == ENUMERAL_TYPE && !(convtype & CV_STATIC) &&
        (form == INTEGER_TYPE || form == ENUMERAL_TYPE || form == BOOLEAN_TYPE || form == CHAR_TYPE ||
         form == REAL_TYPE || (form == COMPLEX_TYPE && TREE_CODE(TREE_TYPE(intype)) == REAL_TYPE))) {
      cp_pedwarn("conversion from `%#T' to `%#T'", intype, type);
      if (flag_pedantic_errors) return error_mark_node;
    }
    if (class_type_p(intype)) {
      tree rval = build_type_conversion(CONVERT_EXPR, type, e, 1);
      if (rval) return rval;
      if (flags & LK_REPORT) cp_error("`%#T' used where a `%T' was expected", intype, type);
      return failure(flags);
    }
    // A conversion to bool tests the value against zero instead of cutting it to the width of the
    // type. 256 becomes true, whereas keeping its low 8 bits would give 0.
    if (code == BOOLEAN_TYPE) return fold(build1(NOP_EXPR, type, truthvalue_conversion(e)));
    return fold(convert_to_integer(type, e));
  }
  if (code == POINTER_TYPE || code == REFERENCE_TYPE || TYPE_PTRMEMFUNC_P(type))
    return fold(cp_convert_to_pointer(type, e));
  if (code == REAL_TYPE) {
    if (class_type_p(intype)) {
      tree rval = build_type_conversion(CONVERT_EXPR, type, e, 1);
      if (rval) return rval;
      if (flags & LK_REPORT) cp_error("`%#T' used where a floating point value was expected", intype);
    }
    return fold(convert_to_real(type, e));
  }
  if (IS_AGGR_TYPE_CODE(code) || code == UNINSTANTIATED_P_TYPE) {
    if (TYPE_LANG_SPECIFIC(type) && (IS_SIGNATURE_POINTER(type) || IS_SIGNATURE_REFERENCE(type))) {
      tree constructor = build_signature_pointer_constructor(type, e);
      tree sig = SIGNATURE_TYPE(type);
      // Inside a function the value is the object's of this moment: an
      // automatic temporary, not a static one initialised once.
      tree temp = get_temp_name(type, toplevel_bindings_p());
      TREE_READONLY(temp) = 1;
      // Marked as initialised, as a declaration with an initialiser is.
      DECL_INITIAL(temp) = error_mark_node;
      // The mark on the signature type is lifted just while cp_finish_decl processes the temporary
      // and must be set again straight afterwards, since the type node is shared by everything
      // else that uses this signature.
      IS_SIGNATURE(sig) = 0;
      cp_finish_decl(temp, constructor, nullptr, 0, 0);
      IS_SIGNATURE(sig) = 1;
      return temp;
    }
    tree conversion = nullptr, ctor = nullptr;
    // When the target is a base of the source class, conversion operators are not consulted: a
    // derived object already contains the base, and the constructor below can copy it from there.
    if (class_type_p(intype) && !(TREE_CODE(type) != UNINSTANTIATED_P_TYPE && base_of_p(type, intype)) &&
        TYPE_LANG_SPECIFIC(intype) && TYPE_HAS_CONVERSION_OP(intype)) {
      conversion = build_type_conversion(CONVERT_EXPR, type, e, 1);
      if (conversion == error_mark_node) {
        if (flags & LK_REPORT) error("%s", "ambiguous pointer conversion");
        return error_mark_node;
      }
    }
    if (TYPE_LANG_SPECIFIC(type) && TYPE_HAS_CONSTRUCTOR(type)) {
      int ctor_flags = (flags & LK_NORMAL) | LK_SPECULATIVE;
      if (!(convtype & CV_NONCONVERTING)) ctor_flags |= LK_IMPLICIT;
      // Once an operator has matched, the constructor must accept the expression without a
      // user-defined conversion. Otherwise, for a class S with an operator to T, the copy
      // constructor of T would match through that same operator, and the conversion would be
      // rejected below as ambiguous.
      if (conversion) ctor_flags |= LK_NO_USER_CONV;
      ctor = build_method_call(nullptr, constructor_name_full(type), build_tree_list(nullptr, e), TYPE_BINFO(type),
                               ctor_flags);
      if (ctor == error_mark_node) {
        if (flags & LK_REPORT) cp_error("in conversion to type `%T'", type);
        return failure(flags);
      }
    }
    // An operator of the source and a constructor of the target that both apply are equally good,
    // so neither is preferred. From here on at most one of the two is non-null.
    if (conversion && ctor) {
      if (flags & LK_REPORT) error("%s", "both constructor and type conversion operator apply");
      return failure(flags);
    }
    if (conversion) return object_of_conversion_result(type, conversion);
    if (ctor) return build_cplus_new(type, ctor, 0);
  }
  // An array can be converted just to an array with the same element type and an equal index
  // range, and then the expression itself is returned, since there is nothing to change.
  if (code == ARRAY_TYPE && TREE_TYPE(type) == TREE_TYPE(intype) && form == ARRAY_TYPE &&
      index_type_equal(TYPE_DOMAIN(type), TYPE_DOMAIN(intype)))
    return e;
  if (flags & LK_REPORT) cp_error("conversion from `%T' to non-scalar type `%T' requested", intype, type);
  return failure(flags);
}

// Performs an explicit cast. A reference target is handled before the source is dereferenced and
// is bound with a null decl, so convert_to_reference does not try constructors. Pointers take the
// forcing route, and what remains goes to cp_convert with CV_FORCE added to the caller's convtype.
tree convert_force(tree type, tree expr, int convtype) {
  tree_code code = TREE_CODE(type);
  if (code == REFERENCE_TYPE) return convert_to_reference(type, expr, CV_FORCE, LK_REPORT, nullptr);
  if (TREE_CODE(TREE_TYPE(expr)) == REFERENCE_TYPE) expr = convert_from_reference(expr);
  if (code == POINTER_TYPE) return convert_to_pointer_force(type, expr);
  if (TYPE_PTRMEMFUNC_P(type)) {
    tree e = expr;
    // The address of a method, a null constant and an existing method pointer record can be made
    // directly into the target's record. A source of another kind falls through to cp_convert,
    // which reports what it cannot convert.
    bool method_address = TREE_CODE(e) == ADDR_EXPR && TREE_CODE(TREE_TYPE(TREE_TYPE(e))) == METHOD_TYPE;
    if (method_address || zero_constant_p(e) || TYPE_PTRMEMFUNC_P(TREE_TYPE(e)))
      return build_ptrmemfunc(TYPE_PTRMEMFUNC_FN_TYPE(type), e, 1);
  }
  return cp_convert(type, expr, convtype | CV_FORCE, LK_NORMAL);
}

}  // namespace compiler
