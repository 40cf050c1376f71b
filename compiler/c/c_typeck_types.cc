// Relations between C types: completeness, compatibility (0 incompatible,
// 1 compatible, 2 compatible but worth a pedantic warning), composite and
// common types, signed and unsigned variants, and sizeof / __alignof.
#include "compiler/c/c_flags.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/double_int.h"
#include "compiler/core/flags.h"
#include "compiler/target/i386.h"

namespace compiler {

namespace {

// Strips const and volatile, so that a type can be compared by node identity with the global type
// nodes whatever its qualifiers.
tree main_variant(tree t) { return TYPE_MAIN_VARIANT(t); }

// char, signed char, unsigned char, short and unsigned short.
bool promoting_integer_type_p(tree type) {
  // Enumerations have a code of their own and are refused here, so callers treat them as types
  // that the default promotions leave alone.
  if (TREE_CODE(type) != INTEGER_TYPE) return false;
  tree mv = main_variant(type);
  return mv == char_type_node || mv == signed_char_type_node || mv == unsigned_char_type_node ||
         mv == short_integer_type_node || mv == short_unsigned_type_node;
}

const char *tag_name(tree type) {
  // TYPE_NAME holds either a tag's identifier or the TYPE_DECL of a typedef. An unnamed type gives
  // "", which can go straight into a %s.
  tree name = TYPE_NAME(type);
  if (!name) return "";
  if (TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name ? IDENTIFIER_POINTER(name) : "";
}

// The size in bytes of a complete type, rounded up.
tree size_in_chars(tree type) {
  // TYPE_SIZE counts bits: with 8-bit chars, 33 bits give 5 bytes. The caller must have ruled out
  // a null TYPE_SIZE first.
  return size_binop(CEIL_DIV_EXPR, TYPE_SIZE(type), size_int(TYPE_PRECISION(char_type_node)));
}

// The type whose field has a type compatible with other, if one does.
bool union_has_compatible_field(tree uniontype, tree other) {
  for (tree f = TYPE_FIELDS(uniontype); f; f = TREE_CHAIN(f))
    if (comptypes(TREE_TYPE(f), other)) return true;
  return false;
}

// Lets a union parameter match an argument type of one of its members, provided both have the same
// constant size. A 32-bit union of int and float matches int; add a double and the union has 64
// bits and no longer does. The test is one-sided, so type_lists_compatible_p calls it in both
// directions.
bool transparent_union_matches(tree u, tree other) {
  if (TREE_CODE(u) != UNION_TYPE) return false;
  // An unnamed union qualifies without the transparent flag; a named one must carry it.
  if (TYPE_NAME(u) && !TYPE_TRANSPARENT_UNION(u)) return false;
  if (!TYPE_SIZE(u) || TREE_CODE(TYPE_SIZE(u)) != INTEGER_CST) return false;
  if (!TYPE_SIZE(other) || !tree_int_cst_equal(TYPE_SIZE(u), TYPE_SIZE(other))) return false;
  return union_has_compatible_field(u, other);
}

// Returns one of the two lists unchanged when it already covers the other, and conses new cells
// only when each has something the other lacks.
tree merge_attributes(tree t1, tree t2) {
  tree a1 = TYPE_ATTRIBUTES(t1), a2 = TYPE_ATTRIBUTES(t2);
  if (!a1) return a2;
  if (!a2 || attribute_list_contained(a1, a2)) return a1;
  if (attribute_list_contained(a2, a1)) return a2;
  tree longer = a1, other = a2;
  if (list_length(a2) > list_length(a1)) {
    longer = a2;
    other = a1;
  }
  // New cells go in front of the longer list, so neither input is altered. The lookup is by name:
  // where both lists have an attribute of the same name, the longer list's arguments stay.
  for (tree a = other; a; a = TREE_CHAIN(a))
    if (!lookup_attribute(IDENTIFIER_POINTER(TREE_PURPOSE(a)), longer))
      longer = tree_cons(TREE_PURPOSE(a), TREE_VALUE(a), longer);
  return longer;
}

// The common type of T1 and T2 for the usual arithmetic conversions and for
// composite types: a complex type of the parts' common type, the wider (or
// the floating, or the unsigned) of two arithmetic types, a pointer to the
// composite of the targets with both targets' qualifiers, an array of the
// composite element with the known bounds, and a function type whose
// parameter types are merged one by one (a union parameter against one of
// its members' types is a pedantic warning).  Otherwise T1.  Builds new
// type nodes where neither type already is the answer.
tree common_type_1(tree t1, tree t2) {
  tree_code code1 = TREE_CODE(t1), code2 = TREE_CODE(t2);
  // Must come before the switch, since just one side may be complex. For complex float and double
  // the parts' common type is double, so a complex double is built; for complex double and int, t1
  // itself is returned.
  if (code1 == COMPLEX_TYPE || code2 == COMPLEX_TYPE) {
    tree sub1 = code1 == COMPLEX_TYPE ? TREE_TYPE(t1) : t1;
    tree sub2 = code2 == COMPLEX_TYPE ? TREE_TYPE(t2) : t2;
    tree subtype = common_type(sub1, sub2);
    if (code1 == COMPLEX_TYPE && TREE_TYPE(t1) == subtype) return t1;
    if (code2 == COMPLEX_TYPE && TREE_TYPE(t2) == subtype) return t2;
    return build_complex_type(subtype);
  }
  switch (code1) {
    case INTEGER_TYPE:
    case REAL_TYPE:
      // A floating type wins over an integer type whatever their widths: a 64-bit long long with a
      // 32-bit float gives float.
      if (code1 == REAL_TYPE && code2 != REAL_TYPE) return t1;
      if (code2 == REAL_TYPE && code1 != REAL_TYPE) return t2;
      if (TYPE_PRECISION(t1) > TYPE_PRECISION(t2)) return t1;
      if (TYPE_PRECISION(t2) > TYPE_PRECISION(t1)) return t2;
      // At equal width, identity decides. Where int and long both have 32 bits, unsigned int with
      // long reaches the next test and gives unsigned long, since long cannot hold all the
      // unsigned values.
      if (main_variant(t1) == long_unsigned_type_node ||
          main_variant(t2) == long_unsigned_type_node)
        return long_unsigned_type_node;
      if (main_variant(t1) == long_integer_type_node ||
          main_variant(t2) == long_integer_type_node)
        return TREE_UNSIGNED(t1) || TREE_UNSIGNED(t2) ? long_unsigned_type_node
                                                      : long_integer_type_node;
      return TREE_UNSIGNED(t1) ? t1 : t2;
    case POINTER_TYPE: {
      // The targets are merged without qualifiers, then the qualifiers of both are put back:
      // `const char *' and `volatile char *' give `const volatile char *'.
      tree pointed1 = TREE_TYPE(t1), pointed2 = TREE_TYPE(t2);
      tree target = common_type(main_variant(pointed1), main_variant(pointed2));
      target = c_build_type_variant(target, TYPE_READONLY_P(pointed1) || TYPE_READONLY_P(pointed2),
                                    TYPE_VOLATILE_P(pointed1) || TYPE_VOLATILE_P(pointed2));
      return build_pointer_type(target);
    }
    case ARRAY_TYPE: {
      tree elt = common_type(TREE_TYPE(t1), TREE_TYPE(t2));
      // An input is reused when it has both the composite element and a bound: `int[]' with
      // `int[5]' returns the second type.
      if (elt == TREE_TYPE(t1) && TYPE_DOMAIN(t1)) return t1;
      if (elt == TREE_TYPE(t2) && TYPE_DOMAIN(t2)) return t2;
      return build_array_type(elt, TYPE_DOMAIN(t1) ? TYPE_DOMAIN(t1) : TYPE_DOMAIN(t2));
    }
    case FUNCTION_TYPE: {
      tree valtype = common_type(TREE_TYPE(t1), TREE_TYPE(t2));
      tree p1 = TYPE_ARG_TYPES(t1), p2 = TYPE_ARG_TYPES(t2);
      // A null parameter list means no prototype. The side that has one supplies the parameters,
      // so `int ()' with `int (char *)' gives the latter.
      if (valtype == TREE_TYPE(t1) && !p2) return t1;
      if (valtype == TREE_TYPE(t2) && !p1) return t2;
      if (!p1) return build_function_type(valtype, p2);
      if (!p2) return build_function_type(valtype, p1);
      tree newargs = nullptr;
      for (; p1 && p2; p1 = TREE_CHAIN(p1), p2 = TREE_CHAIN(p2)) {
        tree a1 = TREE_VALUE(p1), a2 = TREE_VALUE(p2), merged;
        // A null entry says nothing about its parameter's type, so the other list's entry is
        // taken.
        if (!a1) {
          merged = a2;
        } else if (!a2) {
          merged = a1;
        } else if (TREE_CODE(a1) == UNION_TYPE && a1 != a2 && union_has_compatible_field(a1, a2)) {
          merged = a2;
          if (pedantic) pedwarn("function types not truly compatible in ANSI C");
        } else if (TREE_CODE(a2) == UNION_TYPE && a2 != a1 &&
                   union_has_compatible_field(a2, a1)) {
          merged = a1;
          if (pedantic) pedwarn("function types not truly compatible in ANSI C");
        } else {
          merged = common_type(a1, a2);
        }
        newargs = tree_cons(nullptr, merged, newargs);
      }
      // tree_cons built the list back to front, so it is reversed before use.
      return build_function_type(valtype, nreverse(newargs));
    }
    default:
      return t1;
  }
}

}  // namespace

tree require_complete_type(tree value) {
  tree type = TREE_TYPE(value);
  // void is tested by itself because having a size is not enough to make it usable as a value.
  if (TYPE_SIZE(type) && type != void_type_node) return value;
  incomplete_type_error(value, type);
  return error_mark_node;
}

// VALUE may be null; if it is a variable or parameter, the message names it instead of the type.
// TYPE must be an error mark, void, a struct, union, enum or array, since any other code aborts
// below.
void incomplete_type_error(tree value, tree type) {
  if (TREE_CODE(type) == ERROR_MARK) return;
  if (value && (TREE_CODE(value) == VAR_DECL || TREE_CODE(value) == PARM_DECL)) {
    error("`%s' has an incomplete type", IDENTIFIER_POINTER(DECL_NAME(value)));
    return;
  }
  for (;;) {
    const char *format;
    switch (TREE_CODE(type)) {
      case VOID_TYPE:
        error("invalid use of void expression");
        return;
      case RECORD_TYPE:
        format = "invalid use of undefined type `struct %s'";
        break;
      case UNION_TYPE:
        format = "invalid use of undefined type `union %s'";
        break;
      case ENUMERAL_TYPE:
        format = "invalid use of undefined type `enum %s'";
        break;
      case ARRAY_TYPE:
        // An array with a bound is incomplete because of its element, so the loop moves inward:
        // for `struct s a[3]' the type reported is `struct s'.
        if (TYPE_DOMAIN(type)) {
          type = TREE_TYPE(type);
          continue;
        }
        error("invalid use of array with unspecified bounds");
        return;
      default:
        do_abort();
    }
    // An identifier is a tag and fits the chosen format. A TYPE_DECL or a missing name takes the
    // typedef message through tag_name.
    if (TYPE_NAME(type) && TREE_CODE(TYPE_NAME(type)) == IDENTIFIER_NODE)
      error(format, IDENTIFIER_POINTER(TYPE_NAME(type)));
    else
      error("invalid use of incomplete typedef `%s'", tag_name(type));
    return;
  }
}

// Adds LIKE's const and volatile to those TYPE already has; none are removed.
tree qualify_type(tree type, tree like) {
  return c_build_type_variant(type, TYPE_READONLY_P(type) || TYPE_READONLY_P(like),
                              TYPE_VOLATILE_P(type) || TYPE_VOLATILE_P(like));
}

tree common_type(tree t1, tree t2) {
  if (t1 == t2) return t1;
  if (TREE_CODE(t1) == ERROR_MARK) return t2;
  if (TREE_CODE(t2) == ERROR_MARK) return t1;
  // Has to precede the enumeration step, which overwrites t1 and t2 and would lose the attributes
  // of the original types.
  tree attributes = merge_attributes(t1, t2);
  // An enumeration counts as unsigned here whatever its own sign, unlike in comptypes. A 32-bit
  // enum with int therefore gives unsigned int.
  if (TREE_CODE(t1) == ENUMERAL_TYPE) t1 = type_for_size(TYPE_PRECISION(t1), 1);
  if (TREE_CODE(t2) == ENUMERAL_TYPE) t2 = type_for_size(TYPE_PRECISION(t2), 1);
  return build_type_attribute_variant(common_type_1(t1, t2), attributes);
}

// Whether TYPE1 and TYPE2 are compatible: the same type (an error mark
// matches anything, an enumeration its integer type), or of one code and
// the same qualifiers with compatible targets, compatible function types,
// compatible elements and equal constant bounds.  Returns 1 when they are,
// 0 when not (2, "compatible with a warning", is never given on this
// target).
int comptypes(tree type1, tree type2) {
  tree t1 = type1, t2 = type2;
  if (t1 == t2 || TREE_CODE(t1) == ERROR_MARK || TREE_CODE(t2) == ERROR_MARK) return 1;
  // The enumeration's own signedness is kept here. Two different enumerations of equal width and
  // sign become the same integer type and so pass the identity test below.
  if (TREE_CODE(t1) == ENUMERAL_TYPE) t1 = type_for_size(TYPE_PRECISION(t1), TREE_UNSIGNED(t1));
  if (TREE_CODE(t2) == ENUMERAL_TYPE) t2 = type_for_size(TYPE_PRECISION(t2), TREE_UNSIGNED(t2));
  if (t1 == t2) return 1;
  if (TREE_CODE(t1) != TREE_CODE(t2)) return 0;
  // Qualifiers must agree exactly. Callers that want to ignore them pass main variants, as
  // comp_target_types does.
  if (TYPE_READONLY_P(t1) != TYPE_READONLY_P(t2) || TYPE_VOLATILE_P(t1) != TYPE_VOLATILE_P(t2))
    return 0;
  if (main_variant(t1) == main_variant(t2)) return 1;
  // The target compares no type attributes: every pair passes with 1.
  int attrval = 1;
  // Codes the switch does not list keep 0, so int and long are incompatible even when they have
  // the same width.
  int val = 0;
  switch (TREE_CODE(t1)) {
    case POINTER_TYPE:
      val = TREE_TYPE(t1) == TREE_TYPE(t2) ? 1 : comptypes(TREE_TYPE(t1), TREE_TYPE(t2));
      break;
    case FUNCTION_TYPE:
      val = function_types_compatible_p(t1, t2);
      break;
    case ARRAY_TYPE: {
      tree d1 = TYPE_DOMAIN(t1), d2 = TYPE_DOMAIN(t2);
      if (TREE_TYPE(t1) != TREE_TYPE(t2) && !(val = comptypes(TREE_TYPE(t1), TREE_TYPE(t2))))
        return 0;
      if (TREE_TYPE(t1) == TREE_TYPE(t2)) val = 1;
      // A missing bound matches any bound, so `int[]' is compatible with `int[5]'.
      if (!d1 || !d2 || d1 == d2) break;
      tree min1 = TYPE_MIN_VALUE(d1), min2 = TYPE_MIN_VALUE(d2);
      tree max1 = TYPE_MAX_VALUE(d1), max2 = TYPE_MAX_VALUE(d2);
      // Bounds that are not constants cannot be compared here, and the element types alone decide.
      if (!min1 || !min2 || !max1 || !max2 || TREE_CODE(min1) != INTEGER_CST ||
          TREE_CODE(min2) != INTEGER_CST || TREE_CODE(max1) != INTEGER_CST ||
          TREE_CODE(max2) != INTEGER_CST)
        break;
      // The domain stores the highest index: `int[3]' and `int[4]' have maxima 2 and 3 and are
      // refused.
      if (!tree_int_cst_equal(min1, min2) || !tree_int_cst_equal(max1, max2)) return 0;
      break;
    }
    case RECORD_TYPE:
      if (maybe_objc_comptypes(t1, t2, 0) == 1) val = 1;
      break;
    default:
      break;
  }
  // With attrval at 1, val goes out as it stands, including a 2 handed up by
  // function_types_compatible_p.
  return attrval == 2 && val == 1 ? 2 : val;
}

// Takes two pointer types and ignores qualifiers on their immediate targets only: `char *' matches
// `const char *', but `char **' does not match `const char **', because comptypes still compares
// the inner qualifiers.
int comp_target_types(tree ttl, tree ttr) {
  int val = comptypes(main_variant(TREE_TYPE(ttl)), main_variant(TREE_TYPE(ttr)));
  if (val == 2 && pedantic) pedwarn("types are not quite compatible");
  return val;
}

int function_types_compatible_p(tree f1, tree f2) {
  int val = 1;
  if (TREE_TYPE(f1) != TREE_TYPE(f2)) {
    val = comptypes(TREE_TYPE(f1), TREE_TYPE(f2));
    if (!val) return 0;
  }
  tree args1 = TYPE_ARG_TYPES(f1), args2 = TYPE_ARG_TYPES(f2);
  // Without a prototype on one side, the other's parameters must survive the default promotions:
  // `int ()' matches `int (int)' but not `int (char)' or `int (int, ...)'.
  if (!args1) {
    if (!self_promoting_args_p(args2)) return 0;
    // The recorded actual parameter types are a second check. A mismatch there lowers the answer
    // to 2, not 0.
    if (TYPE_ACTUAL_ARG_TYPES(f1) && type_lists_compatible_p(args2, TYPE_ACTUAL_ARG_TYPES(f1)) != 1)
      val = 2;
    return val;
  }
  if (!args2) {
    if (!self_promoting_args_p(args1)) return 0;
    if (TYPE_ACTUAL_ARG_TYPES(f2) && type_lists_compatible_p(args1, TYPE_ACTUAL_ARG_TYPES(f2)) != 1)
      val = 2;
    return val;
  }
  int r = type_lists_compatible_p(args1, args2);
  // A 0 or 2 from the parameters overrides the return type's result; with 1, a 2 from the return
  // type still gets through.
  return r != 1 ? r : val;
}

int type_lists_compatible_p(tree args1, tree args2) {
  int val = 1;
  for (;;) {
    if (!args1 && !args2) return val;
    // A fixed list ends in a void entry and a variadic one does not, so `(int)' and `(int, ...)'
    // differ in length and fail here.
    if (!args1 || !args2) return 0;
    tree a1 = TREE_VALUE(args1), a2 = TREE_VALUE(args2);
    int r = 1;
    if (!a1) {
      if (!self_promoting_type_p(a2)) return 0;
    } else if (!a2) {
      if (!self_promoting_type_p(a1)) return 0;
    } else if (!(r = comptypes(a1, a2))) {
      if (!transparent_union_matches(a1, a2) && !transparent_union_matches(a2, a1)) return 0;
      r = 1;
    }
    // The highest result is kept, so one pair that gives 2 marks the whole list.
    if (r > val) val = r;
    args1 = TREE_CHAIN(args1);
    args2 = TREE_CHAIN(args2);
  }
}

int self_promoting_args_p(tree parms) {
  for (tree t = parms; t; t = TREE_CHAIN(t)) {
    tree type = TREE_VALUE(t);
    if (!type) return 0;
    // A last entry other than void means the function is variadic, which cannot match an
    // unprototyped one. An empty list never enters the loop and is accepted.
    if (!TREE_CHAIN(t) && type != void_type_node) return 0;
    if (!self_promoting_type_p(type)) return 0;
  }
  return 1;
}

// False for the types that default promotion changes: float becomes double, and the char and short
// types become int or unsigned int.
int self_promoting_type_p(tree type) {
  if (main_variant(type) == float_type_node) return 0;
  return promoting_integer_type_p(type) ? 0 : 1;
}

tree unsigned_type(tree type) {
  // Matching on the main variant means a mapped result comes back unqualified, while a type with
  // no counterpart is returned as given, qualifiers included.
  tree mv = main_variant(type);
  if (mv == signed_char_type_node || mv == char_type_node) return unsigned_char_type_node;
  if (mv == integer_type_node) return unsigned_type_node;
  if (mv == short_integer_type_node) return short_unsigned_type_node;
  if (mv == long_integer_type_node) return long_unsigned_type_node;
  if (mv == long_long_integer_type_node) return long_long_unsigned_type_node;
  if (mv == intDI_type_node) return unsigned_intDI_type_node;
  if (mv == intSI_type_node) return unsigned_intSI_type_node;
  if (mv == intHI_type_node) return unsigned_intHI_type_node;
  if (mv == intQI_type_node) return unsigned_intQI_type_node;
  return type;
}

tree signed_type(tree type) {
  tree mv = main_variant(type);
  // Plain char is a third type beside signed and unsigned char, so unsigned_type followed by
  // signed_type turns char into signed char, not back into char.
  if (mv == unsigned_char_type_node || mv == char_type_node) return signed_char_type_node;
  if (mv == unsigned_type_node) return integer_type_node;
  if (mv == short_unsigned_type_node) return short_integer_type_node;
  if (mv == long_unsigned_type_node) return long_integer_type_node;
  if (mv == long_long_unsigned_type_node) return long_long_integer_type_node;
  if (mv == unsigned_intDI_type_node) return intDI_type_node;
  if (mv == unsigned_intSI_type_node) return intSI_type_node;
  if (mv == unsigned_intHI_type_node) return intHI_type_node;
  if (mv == unsigned_intQI_type_node) return intQI_type_node;
  return type;
}


tree c_sizeof(tree type) {
  tree_code code = TREE_CODE(type);
  if (code == FUNCTION_TYPE) {
    if (pedantic || warn_pointer_arith) pedwarn("sizeof applied to a function type");
    return size_int(1);
  }
  if (code == VOID_TYPE) {
    if (pedantic || warn_pointer_arith) pedwarn("sizeof applied to a void type");
    return size_int(1);
  }
  // An error mark stands for a type already in error, so it gets a harmless size and no further
  // message.
  if (code == ERROR_MARK) return size_int(1);
  if (!TYPE_SIZE(type)) {
    error("sizeof applied to an incomplete type");
    return size_int(0);
  }
  tree t = size_in_chars(type);
  // Fits a constant size to its type and marks it as overflowed if it did not fit. A size that is
  // not constant, as for a variable-length array, is left alone.
  if (TREE_CODE(t) == INTEGER_CST && force_fit_type(t, 0))
    TREE_CONSTANT_OVERFLOW(t) = TREE_OVERFLOW(t) = 1;
  return t;
}

// The same values as c_sizeof with no diagnostics, even for an incomplete type, and without
// setting the overflow marks.
tree c_sizeof_nowarn(tree type) {
  tree_code code = TREE_CODE(type);
  if (code == FUNCTION_TYPE || code == VOID_TYPE || code == ERROR_MARK) return size_int(1);
  if (!TYPE_SIZE(type)) return size_int(0);
  tree t = size_in_chars(type);
  if (TREE_CODE(t) == INTEGER_CST) force_fit_type(t, 0);
  return t;
}

// Gives the step for pointer arithmetic, so void and functions count as one byte. An incomplete
// target gives 1 after the error, where c_sizeof gives 0, and build_increment can go on with it.
tree c_size_in_bytes(tree type) {
  tree_code code = TREE_CODE(type);
  if (code == FUNCTION_TYPE || code == VOID_TYPE || code == ERROR_MARK) return size_int(1);
  if (!TYPE_SIZE(type)) {
    error("arithmetic on pointer to an incomplete type");
    return size_int(1);
  }
  tree t = size_in_chars(type);
  if (TREE_CODE(t) == INTEGER_CST) force_fit_type(t, 0);
  return t;
}

tree c_alignof(tree type) {
  tree_code code = TREE_CODE(type);
  // i386_align_funcs is a power of two's exponent: 4 would give 16 bytes.
  if (code == FUNCTION_TYPE) return size_int(1u << i386_align_funcs);
  if (code == VOID_TYPE || code == ERROR_MARK) return size_int(1);
  // TYPE_ALIGN is in bits, so 32 becomes 4.
  return size_int(TYPE_ALIGN(type) / 8);
}

tree c_alignof_expr(tree expr) {
  // A variable or field may be aligned differently from its type, so the declaration's own
  // alignment is used.
  if (TREE_CODE(expr) == VAR_DECL) return size_int(DECL_ALIGN(expr) / 8);
  if (TREE_CODE(expr) == COMPONENT_REF) {
    tree field = TREE_OPERAND(expr, 1);
    if (TREE_CODE(field) == FIELD_DECL && declared_bit_field_p(field)) {
      error("`__alignof' applied to a bit-field");
      return size_int(1);
    }
    if (TREE_CODE(field) == FIELD_DECL) return size_int(DECL_ALIGN(field) / 8);
  }
  if (TREE_CODE(expr) == INDIRECT_REF) {
    tree t = TREE_OPERAND(expr, 0);
    tree best = t;
    unsigned bestalign = TYPE_ALIGN(TREE_TYPE(TREE_TYPE(t)));
    // Looks through pointer casts for the strictest target alignment. For `*(char *) p' with p an
    // `int *', the cast gives 8 bits and p gives 32, so the answer is 4 bytes. On a tie the outer
    // pointer stays, and a cast from a non-pointer ends the walk.
    while (TREE_CODE(t) == NOP_EXPR && TREE_CODE(TREE_TYPE(TREE_OPERAND(t, 0))) == POINTER_TYPE) {
      t = TREE_OPERAND(t, 0);
      unsigned thisalign = TYPE_ALIGN(TREE_TYPE(TREE_TYPE(t)));
      if (thisalign > bestalign) {
        best = t;
        bestalign = thisalign;
      }
    }
    return c_alignof(TREE_TYPE(TREE_TYPE(best)));
  }
  return c_alignof(TREE_TYPE(expr));
}

}  // namespace compiler
