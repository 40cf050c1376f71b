// The type relations of the C++ front end: whether two types are the same
// or compatible at a strictness level, whether a pointer's target converts
// to another, whether parameter lists match, the common type of two types,
// sizeof and __alignof__, the decay of arrays and functions with the
// default promotions, and the requirement of a complete type.
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

// An enumeration type stands for the unsigned integer type of its
// precision.
tree enum_as_unsigned(tree t) {
  // An enumeration of 32-bit precision becomes the 32-bit unsigned integer type. Other types come
  // back as they are, so callers apply this to both sides without testing first.
  if (TREE_CODE(t) == ENUMERAL_TYPE) return type_for_size(TYPE_PRECISION(t), 1);
  return t;
}

// The class rule of the derived-to-base levels.
int class_rule(tree t1, tree t2, int strict) {
  // Level 0 has a direction: T1 must be T2 itself or a base of it. A negative level also takes T1
  // derived from T2, so there the order of the arguments does not matter.
  if (t1 == t2 || base_of_p(t1, t2)) return 1;
  if (strict < 0) return base_of_p(t2, t1) ? 1 : 0;
  return 0;
}

// Simple equality of two constants: only an answer of equality passes.
bool equal_constants(tree a, tree b) { return simple_cst_equal(a, b) == 1; }

}  // namespace

// The lists are compared by address, not entry by entry, so two separately built lists with equal
// contents count as different.
int compexcepttypes(tree t1, tree t2) { return TYPE_RAISES_EXCEPTIONS(t1) == TYPE_RAISES_EXCEPTIONS(t2); }

// COMPARE is comptypes or comp_target_types, and STRICT is handed on as its third argument. Its
// answer is tested against zero alone, so a 2 or -1 for the elements still gives 1 here.
int comp_array_types(int (*compare)(tree, tree, int), tree t1, tree t2, int strict) {
  tree d1 = TYPE_DOMAIN(t1), d2 = TYPE_DOMAIN(t2);
  if (TREE_TYPE(t1) != TREE_TYPE(t2) && !compare(TREE_TYPE(t1), TREE_TYPE(t2), strict)) return 0;
  // An array without a bound matches one with any bound, as int[] does int[5].
  if (!d1 || !d2 || d1 == d2) return 1;
  // Bounds that are not integer constants cannot be compared here, so such arrays count as
  // matching.
  if (!TYPE_MIN_VALUE(d1) || !TYPE_MIN_VALUE(d2) || !TYPE_MAX_VALUE(d1) || !TYPE_MAX_VALUE(d2) ||
      TREE_CODE(TYPE_MIN_VALUE(d1)) != INTEGER_CST || TREE_CODE(TYPE_MIN_VALUE(d2)) != INTEGER_CST ||
      TREE_CODE(TYPE_MAX_VALUE(d1)) != INTEGER_CST || TREE_CODE(TYPE_MAX_VALUE(d2)) != INTEGER_CST)
    return 1;
  // The domain holds the lowest and highest index: int[5] is 0 to 4 and int[6] is 0 to 5, so they
  // differ in the maximum.
  return tree_int_cst_equal(TYPE_MIN_VALUE(d1), TYPE_MIN_VALUE(d2)) &&
         tree_int_cst_equal(TYPE_MAX_VALUE(d1), TYPE_MAX_VALUE(d2));
}

// Level 1 asks for the same type. Level 0 also takes a base class for T1 where T2 has the derived
// one, and a negative level takes either direction and treats enumerations as unsigned integers.
// Level 2 is level 1, except that one outer reference may be missing on one side. The answer is 0,
// 1, or 2 when the types match but the attribute comparison gave 2.
int comptypes(tree t1, tree t2, int strict) {
  if (t1 == t2) return 1;
  // T1 must not be the error type unless T2 is too, which the identity test above has answered. An
  // erroneous T2 is simply no match.
  my_friendly_assert(t1 != error_mark_node, 307);
  if (t2 == error_mark_node) return 0;
  if (strict < 0) {
    // This has to come before the tree codes are compared, or an enumeration could not match the
    // unsigned integer type of its precision.
    t1 = enum_as_unsigned(t1);
    t2 = enum_as_unsigned(t2);
    if (t1 == t2) return 1;
  }
  if (TREE_CODE(t1) != TREE_CODE(t2)) {
    // With int& against int the reference is stripped and int is compared with int at level 1, so
    // a second reference difference further in is not forgiven.
    if (strict == 2 && (TREE_CODE(t1) == REFERENCE_TYPE) != (TREE_CODE(t2) == REFERENCE_TYPE)) {
      if (TREE_CODE(t1) == REFERENCE_TYPE) return comptypes(TREE_TYPE(t1), t2, 1);
      return comptypes(t1, TREE_TYPE(t2), 1);
    }
    return 0;
  }
  if (strict > 1) strict = 1;
  // Qualifiers come before the main variants: const int and int share a main variant and would
  // otherwise be taken as equal.
  if (TREE_READONLY(t1) != TREE_READONLY(t2) || TREE_THIS_VOLATILE(t1) != TREE_THIS_VOLATILE(t2)) return 0;
  if (TYPE_MAIN_VARIANT(t1) == TYPE_MAIN_VARIANT(t2)) return 1;
  // Zero ends the comparison at once. A 2 is kept until the end, where it replaces a result of 1
  // but never turns a mismatch into a match.
  int attributes = i386_comp_type_attributes(t1, t2);
  if (attributes == 0) return 0;
  int result = 0;
  switch (TREE_CODE(t1)) {
    case RECORD_TYPE:
    case UNION_TYPE:
      // At level 1 two classes with different main variants are different types, whatever their
      // derivation.
      result = strict == 1 ? 0 : class_rule(t1, t2, strict);
      break;
    case OFFSET_TYPE:
      // The classes are wrapped in pointers so that the pointer rule below decides: the same class
      // at level 1, a base class for T1 at level 0.
      result = comptypes(build_pointer_type(TYPE_OFFSET_BASETYPE(t1)), build_pointer_type(TYPE_OFFSET_BASETYPE(t2)),
                         strict) &&
               comptypes(TREE_TYPE(t1), TREE_TYPE(t2), strict);
      break;
    case METHOD_TYPE:
      if (!compexcepttypes(t1, t2)) return 0;
      result = comptypes(TREE_TYPE(t1), TREE_TYPE(t2), strict) &&
               compparms(TYPE_ARG_TYPES(t1), TYPE_ARG_TYPES(t2), strict);
      break;
    case POINTER_TYPE:
    case REFERENCE_TYPE: {
      tree a = TREE_TYPE(t1), b = TREE_TYPE(t2);
      if (a == b) {
        result = 1;
      } else if (strict == 1) {
        // Level 1 compares the targets in full. At the looser levels, targets that are not the
        // same node match just when both are RECORD_TYPE and related by class_rule, so pointers to
        // int and to const int do not match at level 0.
        result = comptypes(a, b, 1);
      } else if (TREE_CODE(a) == RECORD_TYPE && TREE_CODE(b) == RECORD_TYPE) {
        result = class_rule(a, b, strict);
      }
      break;
    }
    case FUNCTION_TYPE:
      if (!compexcepttypes(t1, t2)) return 0;
      result = (TREE_TYPE(t1) == TREE_TYPE(t2) || comptypes(TREE_TYPE(t1), TREE_TYPE(t2), strict)) &&
               compparms(TYPE_ARG_TYPES(t1), TYPE_ARG_TYPES(t2), strict);
      break;
    case ARRAY_TYPE:
      result = comp_array_types(comptypes, t1, t2, strict);
      break;
    default:
      if (TREE_CODE(t1) == TEMPLATE_TYPE_PARM) {
        // Two parameter nodes are the same when the first constants in their TYPE_VALUES are
        // equal, so separately built nodes can match. This returns directly, past the attribute
        // adjustment at the end.
        tree i1 = TYPE_VALUES(t1), i2 = TYPE_VALUES(t2);
        return i1 && i2 && tree_int_cst_equal(TREE_VALUE(i1), TREE_VALUE(i2));
      }
      if (TREE_CODE(t1) == UNINSTANTIATED_P_TYPE) {
        // Uses of a template match when they name the same template node and have equally many
        // arguments that agree one by one.
        if (!TYPE_VALUES(t1) || !TYPE_VALUES(t2) || UPT_TEMPLATE(t1) != UPT_TEMPLATE(t2)) return 0;
        tree a1 = UPT_PARMS(t1), a2 = UPT_PARMS(t2);
        if (!a1 || !a2 || TREE_CODE(a1) != TREE_VEC || TREE_CODE(a2) != TREE_VEC ||
            TREE_VEC_LENGTH(a1) != TREE_VEC_LENGTH(a2))
          return 0;
        for (int i = TREE_VEC_LENGTH(a1) - 1; i >= 0; i--) {
          tree x = TREE_VEC_ELT(a1, i), y = TREE_VEC_ELT(a2, i);
          // Type arguments must be the same at level 1, whatever STRICT is. A constant, or a type
          // paired with a constant, goes to the constant comparison, where an undecided answer
          // counts as different.
          if (TREE_CODE_CLASS(TREE_CODE(x)) == 't' && TREE_CODE_CLASS(TREE_CODE(y)) == 't') {
            if (!comptypes(x, y, 1)) return 0;
          } else if (!equal_constants(x, y)) {
            return 0;
          }
        }
        return 1;
      }
      result = 0;
  }
  return attributes == 2 && result == 1 ? 2 : result;
}

// Tells whether the default promotions leave the whole parameter list unchanged, which is what
// lets it match (...). (int, double) passes, (int, char) fails because char would arrive as int,
// and a null list passes because the loop never runs.
int self_promoting_args_p(tree parms) {
  for (tree t = parms; t; t = TREE_CHAIN(t)) {
    tree type = TREE_VALUE(t);
    // A list of fixed length ends in void. One whose last entry is something else goes on with an
    // ellipsis and fails.
    if (!TREE_CHAIN(t) && type != void_type_node) return 0;
    if (!type) return 0;
    if (TYPE_MAIN_VARIANT(type) == float_type_node) return 0;
    if (TREE_CODE(type) == INTEGER_TYPE) {
      tree m = TYPE_MAIN_VARIANT(type);
      if (m == char_type_node || m == signed_char_type_node || m == unsigned_char_type_node ||
          m == short_integer_type_node || m == short_unsigned_type_node)
        return 0;
    }
  }
  return 1;
}

// Compares two parameter lists, where a null list stands for (...). Level 1 wants equal lists,
// level 0 lets P1 have extra parameters with default arguments, and a negative level takes
// defaults on either side.
int compparms(tree p1, tree p2, int strict) {
  // The loop below would reject a null list against a non-null one at level 0, so the match of
  // (...) is settled first. The reverse case is tried for negative levels alone.
  if (strict <= 0 && !p1 && self_promoting_args_p(p2)) return 1;
  if (strict < 0 && !p2 && self_promoting_args_p(p1)) return 1;
  for (tree a = p1, b = p2;; a = TREE_CHAIN(a), b = TREE_CHAIN(b)) {
    if (!a && !b) return 1;
    // One list has run out. At level 0 that is accepted if P1 is the longer one and its next
    // parameter has a default argument, which TREE_PURPOSE holds.
    if (!a || !b) {
      if (strict > 0) return 0;
      if (strict < 0) return 1;
      return a && TREE_PURPOSE(a) ? 1 : 0;
    }
    // P2's type goes first, so at level 0 its parameter may point to a base of the class that P1's
    // points to, and not the other way round.
    if (!comptypes(TREE_VALUE(b), TREE_VALUE(a), strict)) {
      if (strict > 0) return 0;
      // Take (int, int = 3) against (int). The second step compares int with the closing void of
      // P2 and fails, but P2 is at void_list_node and P1's parameter has a default, so the answer
      // is 1.
      if (strict == 0) return b == void_list_node && TREE_PURPOSE(a) ? 1 : 0;
      return TREE_PURPOSE(a) || TREE_PURPOSE(b) ? 1 : 0;
    }
  }
}

// Checks a qualification conversion through several pointer levels, where TO and FROM are the
// types pointed to. Qualifiers may be added at a level when all the levels of TO outside it are
// const. For char ** to const char **, the middle pointer is not const, so the const added below
// it is refused; const char *const * is accepted.
int comp_ptr_ttypes(tree to, tree from) {
  bool constp = true;
  for (;; to = TREE_TYPE(to), from = TREE_TYPE(from)) {
    if (TREE_CODE(to) != TREE_CODE(from)) return 0;
    if (TREE_CODE(to) != FUNCTION_TYPE && TREE_CODE(to) != METHOD_TYPE) {
      // Dropping const or volatile is refused at every level the walk reaches.
      if ((TREE_READONLY(from) && !TREE_READONLY(to)) || (TREE_THIS_VOLATILE(from) && !TREE_THIS_VOLATILE(to)))
        return 0;
      if (!constp && ((TREE_READONLY(to) && !TREE_READONLY(from)) ||
                      (TREE_THIS_VOLATILE(to) && !TREE_THIS_VOLATILE(from))))
        return 0;
      // This is updated after the test, so the first level may add qualifiers freely and each
      // level answers for those inside it.
      constp = constp && TREE_READONLY(to);
    }
    // The qualifiers of this last level were checked above, so the main variants are compared, and
    // they must be the same type.
    if (TREE_CODE(to) != POINTER_TYPE) return comptypes(TYPE_MAIN_VARIANT(to), TYPE_MAIN_VARIANT(from), 1);
  }
}

// Compares parameter lists for a function pointer conversion. The answer is 0 for no match, 1 for
// a match and 2 for one that works just in the doubtful direction, which comp_target_types turns
// into -1.
int comp_target_parms(tree parms1, tree parms2, int strict) {
  // Converting a fixed list to (...) draws a pedantic warning, and even then is accepted just when
  // the promotions leave the parameters alone.
  if (!parms1 && parms2) {
    cp_pedwarn("ANSI C++ prohibits conversion from `(%#T)' to `(...)'", parms2);
    return self_promoting_args_p(parms2);
  }
  if (!parms2) return self_promoting_args_p(parms1);
  int warn = 0;
  for (tree t1 = parms1, t2 = parms2; t1 || t2; t1 = TREE_CHAIN(t1), t2 = TREE_CHAIN(t2)) {
    // Lists of different length fail at a positive level and pass at a negative one. At level 0
    // the first list may be longer if its next parameter has a default.
    if (!t1 || !t2) {
      if (strict > 0) return 0;
      if (strict < 0) return 1 + warn;
      return warn + (t1 && TREE_PURPOSE(t1) ? 1 : 0);
    }
    tree p1 = TREE_VALUE(t1), p2 = TREE_VALUE(t2);
    if (p1 == p2) continue;
    if ((TREE_CODE(p1) == POINTER_TYPE && TREE_CODE(p2) == POINTER_TYPE) ||
        (TREE_CODE(p1) == REFERENCE_TYPE && TREE_CODE(p2) == REFERENCE_TYPE)) {
      tree a = TREE_TYPE(p1), b = TREE_TYPE(p2);
      if (strict <= 0 && TYPE_MAIN_VARIANT(a) == TYPE_MAIN_VARIANT(b)) continue;
      // A void pointer in the first list takes any pointer from the second. The reverse is
      // accepted too, but marks the result as doubtful.
      if (TREE_CODE(a) == VOID_TYPE) continue;
      if (TREE_CODE(b) == VOID_TYPE) {
        warn = 1;
        continue;
      }
      if (IS_AGGR_TYPE(a)) {
        // The clean match is a class in the second list that is the first one's class or its base.
        // The opposite derivation is doubtful and unrelated classes fail. These paths go on to the
        // next parameter, past the default argument comparison below.
        if (comptypes(p2, p1, 0)) continue;
        if (comptypes(p1, p2, 0)) {
          warn = 1;
          continue;
        }
        return 0;
      }
    }
    if (!comp_target_types(p2, p1, 1)) {
      if (comp_target_types(p1, p2, 1)) {
        warn = 1;
        continue;
      }
      if (strict != 0) return 0;
    }
    if (TREE_CODE(p1) == FUNCTION_TYPE || TREE_CODE(p1) == METHOD_TYPE) {
      // A function parameter is judged by its own parameter list, and a doubtful answer there
      // makes this whole list doubtful.
      int r = comp_target_parms(TYPE_ARG_TYPES(p1), TYPE_ARG_TYPES(p2), strict);
      if (r == 0) return 0;
      if (r == 2) warn = 1;
    }
    // When both parameters have default arguments these must be equal. A default on one side alone
    // is not compared, and a comparison that cannot be decided is an internal error.
    if (TREE_PURPOSE(t1) && TREE_PURPOSE(t2)) {
      int cmp = simple_cst_equal(TREE_PURPOSE(t1), TREE_PURPOSE(t2));
      if (cmp == 0) return 0;
      if (cmp < 0) my_friendly_abort(114);
    }
  }
  return 1 + warn;
}

// Tells whether the target type TTR converts to TTL: 1 if so, -1 if just the opposite conversion
// works, 0 if neither does. NPTRS counts the pointer levels that may still use the void and base
// class conversions, and goes down by one at each pointer passed.
int comp_target_types(tree ttl, tree ttr, int nptrs) {
  ttl = TYPE_MAIN_VARIANT(ttl);
  ttr = TYPE_MAIN_VARIANT(ttr);
  if (ttl == ttr) return 1;
  if (TREE_CODE(ttr) != TREE_CODE(ttl)) return 0;
  switch (TREE_CODE(ttr)) {
    case POINTER_TYPE: {
      tree l = TREE_TYPE(ttl), r = TREE_TYPE(ttr);
      if (nptrs > 0) {
        // Functions, methods and member types are kept out of the void rule, so a pointer to a
        // function does not convert to void * here.
        auto not_code_like = [](tree t) {
          return TREE_CODE(t) != FUNCTION_TYPE && TREE_CODE(t) != METHOD_TYPE && TREE_CODE(t) != OFFSET_TYPE;
        };
        if (TREE_CODE(l) == VOID_TYPE && not_code_like(r)) return 1;
        if (TREE_CODE(r) == VOID_TYPE && not_code_like(l)) return -1;
        // Deeper pointers depend on constness at all outer levels, so comp_ptr_ttypes walks them
        // as a whole, first in the wanted direction and then in reverse.
        if (TREE_CODE(l) == POINTER_TYPE || TREE_CODE(l) == ARRAY_TYPE) {
          if (comp_ptr_ttypes(l, r)) return 1;
          if (comp_ptr_ttypes(r, l)) return -1;
          return 0;
        }
      }
      if (TREE_CODE(l) == FUNCTION_TYPE || TREE_CODE(l) == METHOD_TYPE) return comp_target_types(l, r, nptrs - 1);
      // Each difference is 1 when the left target has a qualifier that the right one lacks, and -1
      // in the opposite case. Const on one side and volatile on the other gives 1 and -1, which
      // works in neither direction.
      int c = static_cast<int>(TREE_READONLY(l)) - static_cast<int>(TREE_READONLY(r));
      int v = static_cast<int>(TREE_THIS_VOLATILE(l)) - static_cast<int>(TREE_THIS_VOLATILE(r));
      if ((c > 0 && v < 0) || (c < 0 && v > 0)) return 0;
      // For the same type underneath, int to const int gives c = 1 and the answer 1, while const
      // int to int gives c = -1 and the answer -1.
      if (TYPE_MAIN_VARIANT(l) == TYPE_MAIN_VARIANT(r)) return c + v < 0 ? -1 : 1;
      int t = comp_target_types(l, r, nptrs - 1);
      // The inner types and the qualifiers have to agree on a direction. If the inner types
      // convert forwards but the qualifiers backwards, there is no match either way.
      if (t == 1 && c + v >= 0) return 1;
      if (t == -1 && c + v <= 0) return -1;
      return 0;
    }
    case REFERENCE_TYPE:
      // A reference is not a pointer level, so NPTRS stays the same.
      return comp_target_types(TREE_TYPE(ttl), TREE_TYPE(ttr), nptrs);
    case ARRAY_TYPE:
      // Elements are compared with NPTRS at 0, which shuts out the void conversions and the walk
      // through deeper pointers.
      return comp_array_types(comp_target_types, ttl, ttr, 0);
    case FUNCTION_TYPE:
    case METHOD_TYPE:
      // The return type's answer is tested for zero alone, so the sign of the result comes from
      // the parameter lists.
      if (!comp_target_types(TREE_TYPE(ttl), TREE_TYPE(ttr), nptrs)) return 0;
      switch (comp_target_parms(TYPE_ARG_TYPES(ttl), TYPE_ARG_TYPES(ttr), 1)) {
        case 0: return 0;
        case 1: return 1;
        case 2: return -1;
        default: my_friendly_abort(112);
      }
    case OFFSET_TYPE:
      // Member types convert from base to derived, the opposite of object pointers: an int member
      // of a base is also a member of the derived class. So TTR's class is the one that must be
      // the base.
      if (comptypes(TYPE_OFFSET_BASETYPE(ttr), TYPE_OFFSET_BASETYPE(ttl), 0))
        return comp_target_types(TREE_TYPE(ttl), TREE_TYPE(ttr), nptrs);
      if (comptypes(TYPE_OFFSET_BASETYPE(ttl), TYPE_OFFSET_BASETYPE(ttr), 0) &&
          comp_target_types(TREE_TYPE(ttl), TREE_TYPE(ttr), nptrs))
        return -1;
      return 0;
    default:
      if (IS_AGGR_TYPE(ttl)) {
        // From NPTRS 1, a pointer to a derived class arrives here with 0 and may become a pointer
        // to its base. From NPTRS 0 it arrives with -1, and different classes do not match.
        if (nptrs < 0) return 0;
        if (comptypes(build_pointer_type(ttl), build_pointer_type(ttr), 0)) return 1;
        if (comptypes(build_pointer_type(ttr), build_pointer_type(ttl), 0)) return -1;
      }
      return 0;
  }
}

tree commonparms(tree p1, tree p2) {
  char *first = static_cast<char *>(savealloc(0));
  // It stays false while P2 brings neither a default argument of its own that differs nor another
  // type. In that case the answer is P1 itself and not the copy.
  bool changed = false;
  tree result = nullptr, *tail = &result;
  tree a = p1, b = p2;
  // P1 sets the length of the result. If P2 runs out first, the rest of P1's parameters are copied
  // with their own types and defaults.
  for (; a && a != void_list_node; a = TREE_CHAIN(a), b = b ? TREE_CHAIN(b) : nullptr) {
    tree purpose = TREE_PURPOSE(a);
    if (b && TREE_PURPOSE(b)) {
      if (!purpose || simple_cst_equal(purpose, TREE_PURPOSE(b)) != 1) changed = true;
      // When both parameters have a default argument, P2's is the one kept.
      purpose = TREE_PURPOSE(b);
    }
    tree type = TREE_VALUE(a);
    if (b && TREE_VALUE(b) != type) {
      type = common_type(type, TREE_VALUE(b));
      changed = true;
    }
    *tail = tree_cons(purpose, type, nullptr);
    tail = &TREE_CHAIN(*tail);
  }
  // The shared end node is linked in and not copied, because the end of a list is recognised by
  // its address, here and in compparms.
  if (a == void_list_node) *tail = void_list_node;
  if (!changed) {
    obstack_free(current_obstack, first);
    return p1;
  }
  return result;
}

namespace {

// The common type of two integer or real types.
tree common_arithmetic_type(tree t1, tree t2) {
  // A real type wins over an integer type whatever their widths, so float with a 64-bit integer
  // gives float.
  if (TREE_CODE(t1) == REAL_TYPE && TREE_CODE(t2) != REAL_TYPE) return t1;
  if (TREE_CODE(t2) == REAL_TYPE && TREE_CODE(t1) != REAL_TYPE) return t2;
  if (TYPE_PRECISION(t1) > TYPE_PRECISION(t2)) return t1;
  if (TYPE_PRECISION(t2) > TYPE_PRECISION(t1)) return t2;
  tree m1 = TYPE_MAIN_VARIANT(t1), m2 = TYPE_MAIN_VARIANT(t2);
  // From here on the widths are equal. Where int and long are both 32 bits, as on i386, int with
  // long gives long, and unsigned int with long gives unsigned long.
  if (m1 == long_unsigned_type_node || m2 == long_unsigned_type_node) return long_unsigned_type_node;
  if (m1 == long_integer_type_node || m2 == long_integer_type_node)
    return TREE_UNSIGNED(t1) || TREE_UNSIGNED(t2) ? long_unsigned_type_node : long_integer_type_node;
  if (m1 == long_double_type_node || m2 == long_double_type_node) return long_double_type_node;
  // With no long type left, an unsigned T1 wins. Otherwise T2 is the answer, and it is the
  // unsigned one if either is.
  return TREE_UNSIGNED(t1) ? t1 : t2;
}

// The merged attribute list of two types.
tree merged_attributes(tree t1, tree t2) {
  tree a1 = TYPE_ATTRIBUTES(t1), a2 = TYPE_ATTRIBUTES(t2);
  if (!a1) return a2;
  if (!a2) return a1;
  // An existing list is reused when it already holds the other, so a new one is built just when
  // each side has something the other lacks.
  if (attribute_list_contained(a1, a2)) return a1;
  if (attribute_list_contained(a2, a1)) return a2;
  tree longer = list_length(a1) >= list_length(a2) ? a1 : a2;
  tree shorter = longer == a1 ? a2 : a1;
  for (tree a = shorter; a; a = TREE_CHAIN(a)) {
    bool present = false;
    for (tree b = longer; b; b = TREE_CHAIN(b))
      if (TREE_PURPOSE(b) == TREE_PURPOSE(a)) present = true;
    // Entries are matched by name alone, so for a name in both lists the longer list's arguments
    // are kept. New entries go in front and leave the original nodes unchanged.
    if (!present) longer = tree_cons(TREE_PURPOSE(a), TREE_VALUE(a), longer);
  }
  return longer;
}

}  // namespace

// The composite (common) type of T1 and T2, with both types' attributes: the
// usual arithmetic conversions (an enumeration taken as its unsigned
// integer type), a pointer or reference to the targets' common type with
// both qualifiers (void when either target is void), the derived class of
// two member pointer, method or class types related by derivation, the
// composite array or function type (exception lists kept).  Unrelated
// member, method or class types are an internal error (T1 is returned).
tree common_type(tree t1, tree t2) {
  if (t1 == t2) return t1;
  // An erroneous type gives way to the other one, so that an earlier error does not cause more.
  if (t1 == error_mark_node) return t2;
  if (t2 == error_mark_node) return t1;
  // The attributes are collected before enumerations are replaced, because the unsigned type that
  // takes their place does not carry them.
  tree attributes = merged_attributes(t1, t2);
  t1 = enum_as_unsigned(t1);
  t2 = enum_as_unsigned(t2);
  tree result;
  switch (TREE_CODE(t1)) {
    case INTEGER_TYPE:
    case REAL_TYPE:
      result = common_arithmetic_type(t1, t2);
      break;
    case POINTER_TYPE:
    case REFERENCE_TYPE: {
      // The targets are merged without their qualifiers, which are added back below: const char *
      // with volatile char * gives const volatile char *.
      tree a = TYPE_MAIN_VARIANT(TREE_TYPE(t1)), b = TYPE_MAIN_VARIANT(TREE_TYPE(t2));
      tree target;
      if (a == b)
        target = a;
      else if (TREE_CODE(a) == VOID_TYPE || TREE_CODE(b) == VOID_TYPE)
        target = void_type_node;
      else
        target = common_type(a, b);
      target = cp_build_type_variant(target, TREE_READONLY(TREE_TYPE(t1)) || TREE_READONLY(TREE_TYPE(t2)),
                                     TREE_THIS_VOLATILE(TREE_TYPE(t1)) || TREE_THIS_VOLATILE(TREE_TYPE(t2)));
      result = TREE_CODE(t1) == POINTER_TYPE ? build_pointer_type(target) : build_reference_type(target);
      // This branch returns by itself, so it has to attach the attributes here, before a pointer
      // to a method is wrapped in its member function type.
      result = build_type_attribute_variant(result, attributes);
      if (TREE_CODE(target) == METHOD_TYPE) return build_ptrmemfunc_type(result);
      return result;
    }
    case OFFSET_TYPE:
      if (TREE_TYPE(t1) == TREE_TYPE(t2)) {
        tree b1 = TYPE_OFFSET_BASETYPE(t1), b2 = TYPE_OFFSET_BASETYPE(t2);
        // A base member can also be reached through the derived class, so the type that names the
        // derived class is the common one.
        if (base_of_p(b1, b2) && binfo_or_else(b1, b2)) {
          result = t2;
          break;
        }
        if (binfo_or_else(b2, b1)) {
          result = t1;
          break;
        }
      }
      compiler_error("common_type called with uncommon member types");
      result = t1;
      break;
    case METHOD_TYPE: {
      if (TREE_CODE(TREE_TYPE(t1)) != TREE_CODE(TREE_TYPE(t2))) {
        compiler_error("common_type called with uncommon method types");
        result = t1;
        break;
      }
      tree b1 = TYPE_METHOD_BASETYPE(t1), b2 = TYPE_METHOD_BASETYPE(t2);
      tree basetype;
      if (base_of_p(b1, b2) && binfo_or_else(b1, b2)) {
        // The class is taken from what the object parameter points to, and not from the method's
        // base type, so that the qualifiers of a const method are kept.
        basetype = TREE_TYPE(TREE_VALUE(TYPE_ARG_TYPES(t2)));
      } else if (binfo_or_else(b2, b1)) {
        basetype = TREE_TYPE(TREE_VALUE(TYPE_ARG_TYPES(t1)));
      } else {
        compiler_error("common_type called with uncommon method types");
        result = t1;
        break;
      }
      // The object parameters would differ between the two classes, so both are taken off, the
      // rest is merged as plain function types, and build_cplus_method_type adds the chosen class
      // again.
      tree f1 = build_function_type(TREE_TYPE(t1), TREE_CHAIN(TYPE_ARG_TYPES(t1)));
      tree f2 = build_function_type(TREE_TYPE(t2), TREE_CHAIN(TYPE_ARG_TYPES(t2)));
      tree common = common_type(f1, f2);
      result = build_exception_variant(
          build_cplus_method_type(basetype, TREE_TYPE(common), TYPE_ARG_TYPES(common)), TYPE_RAISES_EXCEPTIONS(t1));
      break;
    }
    case ARRAY_TYPE: {
      tree elt = common_type(TREE_TYPE(t1), TREE_TYPE(t2));
      // An operand is reused if it already has the common element type and a bound, so int[] with
      // int[5] gives the int[5] node. A new array is built when neither fits.
      if (elt == TREE_TYPE(t1) && TYPE_DOMAIN(t1)) {
        result = t1;
      } else if (elt == TREE_TYPE(t2) && TYPE_DOMAIN(t2)) {
        result = t2;
      } else {
        result = build_array_type(elt, TYPE_DOMAIN(t1) ? TYPE_DOMAIN(t1) : TYPE_DOMAIN(t2));
      }
      break;
    }
    case FUNCTION_TYPE: {
      tree value = common_type(TREE_TYPE(t1), TREE_TYPE(t2));
      tree p1 = TYPE_ARG_TYPES(t1), p2 = TYPE_ARG_TYPES(t2);
      // A null parameter list adds nothing, so the other operand is reused whole if its return
      // type is already the common one.
      if (value == TREE_TYPE(t1) && !p2) {
        result = t1;
      } else if (value == TREE_TYPE(t2) && !p1) {
        result = t2;
      } else if (!p1 || TREE_VALUE(p1) == void_type_node) {
        // The first list is null or just void, so the second list is used, along with the
        // exception list of the type it came from.
        result = build_exception_variant(build_function_type(value, p2), TYPE_RAISES_EXCEPTIONS(t2));
      } else if (!p2 || TREE_VALUE(p2) == void_type_node) {
        result = build_exception_variant(build_function_type(value, p1), TYPE_RAISES_EXCEPTIONS(t1));
      } else {
        result = build_exception_variant(build_function_type(value, commonparms(p1, p2)), TYPE_RAISES_EXCEPTIONS(t1));
      }
      break;
    }
    case RECORD_TYPE:
    case UNION_TYPE:
      // Callers must pass classes without qualifiers, as the pointer case above does by taking
      // main variants.
      my_friendly_assert(TYPE_MAIN_VARIANT(t1) == t1 && TYPE_MAIN_VARIANT(t2) == t2, 306);
      if (base_of_p(t1, t2) && binfo_or_else(t1, t2)) {
        result = t1;
      } else if (binfo_or_else(t2, t1)) {
        result = t2;
      } else {
        compiler_error("common_type called with uncommon aggregate types");
        result = t1;
      }
      break;
    default:
      result = t1;
  }
  return build_type_attribute_variant(result, attributes);
}

// Finds the one class that both types share as a base, searching the bases of each in turn. Null
// means there is none, and error_mark_node means that different ones were found. If A and B both
// derive from C, both searches arrive at C and the answer is C.
tree common_base_type(tree t1, tree t2) {
  if (base_of_p(t1, t2)) return t1;
  if (base_of_p(t2, t1)) return t2;
  tree found = nullptr;
  auto consider = [&](tree answer) -> bool {
    // True stops the search. An ambiguity found deeper down is passed up, and a second answer that
    // differs from the first is an ambiguity of its own.
    if (answer == error_mark_node) {
      found = error_mark_node;
      return true;
    }
    if (answer && found && answer != found) {
      found = error_mark_node;
      return true;
    }
    if (answer) found = answer;
    return false;
  };
  tree binfos = TYPE_BINFO(t1) ? BINFO_BASETYPES(TYPE_BINFO(t1)) : nullptr;
  for (int i = binfos ? TREE_VEC_LENGTH(binfos) - 1 : -1; i >= 0; i--)
    if (consider(common_base_type(TREE_TYPE(TREE_VEC_ELT(binfos, i)), t2))) return found;
  binfos = TYPE_BINFO(t2) ? BINFO_BASETYPES(TYPE_BINFO(t2)) : nullptr;
  for (int i = 0; binfos && i < TREE_VEC_LENGTH(binfos); i++)
    if (consider(common_base_type(t1, TREE_TYPE(TREE_VEC_ELT(binfos, i))))) return found;
  return found;
}

namespace {

tree size_in_bytes(tree type, bool mark_overflow) {
  // TYPE_SIZE counts bits, so the division rounds up: with 8-bit chars, 20 bits take 3 bytes.
  tree size = size_binop(CEIL_DIV_EXPR, TYPE_SIZE(type), size_int(TYPE_PRECISION(char_type_node)));
  // force_fit_type has to run for every constant size because it also adjusts the value. That is
  // why it stands before the test of mark_overflow.
  if (TREE_CODE(size) == INTEGER_CST && force_fit_type(size, 0) && mark_overflow)
    TREE_OVERFLOW(size) = TREE_CONSTANT_OVERFLOW(size) = 1;
  return size;
}

}  // namespace

// Gives the operand of sizeof as a size constant or expression. Functions, methods and void count
// as 1 byte, with a pedantic warning if asked for. Signatures and incomplete types are errors that
// give 0.
tree c_sizeof(tree type) {
  tree_code code = TREE_CODE(type);
  if (code == FUNCTION_TYPE || code == METHOD_TYPE || code == VOID_TYPE) {
    if (pedantic || warn_pointer_arith)
      pedwarn("%s", code == FUNCTION_TYPE ? "ANSI C++ forbids taking the sizeof a function type"
                    : code == METHOD_TYPE ? "ANSI C++ forbids taking the sizeof a method type"
                                          : "ANSI C++ forbids taking the sizeof a void type");
    return size_int(1);
  }
  if (code == ERROR_MARK) return size_int(1);
  // The size of a reference is that of the type it refers to, so sizeof (char &) is 1.
  if (code == REFERENCE_TYPE) type = TREE_TYPE(type);
  if (code == OFFSET_TYPE) type = TREE_TYPE(type);
  if (TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE(type)) {
    error("%s", "`sizeof' applied to a signature type");
    return size_int(0);
  }
  if (!TYPE_SIZE(type)) {
    error("%s", "`sizeof' applied to an incomplete type");
    return size_int(0);
  }
  return size_in_bytes(type, true);
}

// The quiet form of c_sizeof. An incomplete type gives 0 without a message, so a caller that needs
// a real size has to test for that itself.
tree c_sizeof_nowarn(tree type) {
  tree_code code = TREE_CODE(type);
  if (code == FUNCTION_TYPE || code == METHOD_TYPE || code == VOID_TYPE || code == ERROR_MARK) return size_int(1);
  if (code == REFERENCE_TYPE) type = TREE_TYPE(type);
  if (!TYPE_SIZE(type)) return size_int(0);
  tree size = size_binop(CEIL_DIV_EXPR, TYPE_SIZE(type), size_int(TYPE_PRECISION(char_type_node)));
  if (TREE_CODE(size) == INTEGER_CST) force_fit_type(size, 0);
  return size;
}

tree c_alignof(tree type) {
  tree_code code = TREE_CODE(type);
  // i386_align_funcs is a power of two exponent: 4 would give an alignment of 16 bytes.
  if (code == FUNCTION_TYPE || code == METHOD_TYPE) return size_int(1 << i386_align_funcs);
  if (code == VOID_TYPE || code == ERROR_MARK) return size_int(1);
  if (code == REFERENCE_TYPE) type = TREE_TYPE(type);
  if (TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE(type)) {
    error("%s", "`__alignof' applied to a signature type");
    return size_int(1);
  }
  // TYPE_ALIGN counts bits, so 32 becomes 4 bytes.
  tree t = size_int(TYPE_ALIGN(type) / 8);
  force_fit_type(t, 0);
  return t;
}

tree decay_conversion(tree exp) {
  tree type = TREE_TYPE(exp);
  // A reference to a member is resolved to the real expression and its new type is looked at
  // again. For other expressions just the member type is peeled off.
  while (type && TREE_CODE(type) == OFFSET_TYPE) {
    if (TREE_CODE(exp) == CP_OFFSET_REF) {
      exp = resolve_offset_ref(exp);
      type = TREE_TYPE(exp);
      continue;
    }
    type = TREE_TYPE(type);
  }
  if (!type || exp == error_mark_node) return exp;
  if (TREE_CODE(type) == REFERENCE_TYPE) {
    exp = convert_from_reference(exp);
    type = TREE_TYPE(exp);
  }
  if (TREE_CODE(exp) == CONST_DECL) {
    exp = DECL_INITIAL(exp);
  } else if (TREE_READONLY_DECL_P(exp)) {
    exp = decl_constant_value(exp);
    type = TREE_TYPE(exp);
  }
  tree_code code = TREE_CODE(type);
  if (code == VOID_TYPE) {
    error("%s", "void value not ignored as it ought to be");
    return error_mark_node;
  }
  if (code == FUNCTION_TYPE) return build_unary_op(ADDR_EXPR, exp, 0);
  if (code == METHOD_TYPE) {
    if (TREE_CODE(exp) == CP_OFFSET_REF) {
      my_friendly_assert(TREE_CODE(TREE_OPERAND(exp, 1)) == FUNCTION_DECL, 308);
      return build_unary_op(ADDR_EXPR, TREE_OPERAND(exp, 1), 0);
    }
    return build_unary_op(ADDR_EXPR, exp, 0);
  }
  // All that follows is for arrays, which turn into a pointer to their first element.
  if (code != ARRAY_TYPE) return exp;

  // The array is already reached through an address, so that operand is converted to an element
  // pointer instead of taking the address of the dereference.
  if (TREE_CODE(exp) == INDIRECT_REF) {
    tree inner = TREE_OPERAND(exp, 0);
    tree ptrtype = build_pointer_type(TREE_TYPE(type));
    if (TREE_CODE(TREE_TYPE(inner)) == REFERENCE_TYPE) {
      inner = build1(CONVERT_EXPR, ptrtype, inner);
      TREE_REFERENCE_EXPR(inner) = 1;
      return inner;
    }
    return convert(ptrtype, inner);
  }
  if (TREE_CODE(exp) == COMPOUND_EXPR) {
    // Just the second operand is the value, so (f(), arr) becomes a comma expression that still
    // calls f() first and then gives the pointer.
    tree op1 = decay_conversion(TREE_OPERAND(exp, 1));
    return build(COMPOUND_EXPR, TREE_TYPE(op1), TREE_OPERAND(exp, 0), op1);
  }
  if (TREE_CODE(exp) == CONSTRUCTOR && !TREE_STATIC(exp) && TREE_TYPE(exp) && current_function_decl &&
      !toplevel_bindings_p()) {
    // An array literal whose elements are computed lives in a temporary
    // of the function, which its address stands for.
    tree temp = get_temp_name(type, 0);
    tree init = build(INIT_EXPR, type, temp, exp);
    TREE_SIDE_EFFECTS(init) = 1;
    // The recursion goes through the comma case above: the store into the temporary stays in
    // front, and the temporary itself decays to the pointer.
    return decay_conversion(build(COMPOUND_EXPR, type, init, temp));
  }
  // An array without a place in memory has no address to give. Constructors with static storage do
  // have one and are let through.
  if (!lvalue_p(exp) && !(TREE_CODE(exp) == CONSTRUCTOR && TREE_STATIC(exp))) {
    error("%s", "invalid use of non-lvalue array");
    return error_mark_node;
  }
  // Constness of the array belongs to its elements once it is a pointer, so decaying a const
  // int[3] gives const int *. The flags of the expression itself are added for declarations and
  // references.
  bool constp = TREE_READONLY(type), volatilep = TREE_THIS_VOLATILE(type);
  if (TREE_CODE_CLASS(TREE_CODE(exp)) == 'r' || TREE_CODE_CLASS(TREE_CODE(exp)) == 'd') {
    constp = constp || TREE_READONLY(exp);
    volatilep = volatilep || TREE_THIS_VOLATILE(exp);
  }
  tree elt = TREE_TYPE(type);
  if (constp || volatilep) elt = cp_build_type_variant(elt, constp || TREE_READONLY(elt), volatilep || TREE_THIS_VOLATILE(elt));
  tree ptrtype = build_pointer_type(elt);
  if (TREE_CODE(exp) == VAR_DECL) {
    if (!mark_addressable(exp)) return error_mark_node;
    tree adr = build1(ADDR_EXPR, ptrtype, exp);
    // The address of a variable with static storage is known before the program runs, so it is
    // marked constant and can be used where a constant is required.
    TREE_CONSTANT(adr) = staticp(exp) ? 1 : 0;
    TREE_SIDE_EFFECTS(adr) = 0;
    return adr;
  }
  tree adr = build_unary_op(ADDR_EXPR, exp, 1);
  return convert(ptrtype, adr);
}

// The postfix forms are left out because they give the old value and not the lvalue stored into.
bool lvalue_store_p(tree exp) {
  tree_code code = TREE_CODE(exp);
  return code == PREINCREMENT_EXPR || code == PREDECREMENT_EXPR || code == MODIFY_EXPR;
}

namespace {

// The result of ++, -- or an assignment is the lvalue it stored into, so a
// bit-field stays one through them: through the conversion back to the
// field's declared type that an increment or an assignment to a field
// stored in a narrower type adds, and through the value such an assignment
// gives after the store (a comma expression whose value is the field
// stored into; any other value, such as the constant of a compare folded
// after its operand's increment, is a value of its own type).
tree stored_reference(tree exp) {
  tree inner = exp;
  if ((TREE_CODE(inner) == NOP_EXPR || TREE_CODE(inner) == CONVERT_EXPR) && lvalue_store_p(TREE_OPERAND(inner, 0)))
    inner = TREE_OPERAND(inner, 0);
  if (TREE_CODE(inner) == COMPOUND_EXPR && lvalue_store_p(TREE_OPERAND(inner, 0))) {
    // Nested stores such as (s.f = 1) = 2 are followed down their first operands to the place that
    // was written.
    tree place = TREE_OPERAND(inner, 0);
    while (lvalue_store_p(place)) place = TREE_OPERAND(place, 0);
    tree value = TREE_OPERAND(inner, 1);
    bool same_field = TREE_CODE(value) == COMPONENT_REF && TREE_CODE(place) == COMPONENT_REF &&
                      TREE_OPERAND(value, 1) == TREE_OPERAND(place, 1);
    if (value != place && !same_field) return exp;
    inner = TREE_OPERAND(inner, 0);
  }
  while (lvalue_store_p(inner)) inner = TREE_OPERAND(inner, 0);
  if (inner == exp) return exp;
  // Only the field's own type is looked through; any other conversion (a
  // cast to long long) makes a value of its type.
  if (TREE_CODE(inner) != COMPONENT_REF || TREE_CODE(TREE_OPERAND(inner, 1)) != FIELD_DECL) return exp;
  tree field = TREE_OPERAND(inner, 1);
  tree type = TYPE_MAIN_VARIANT(TREE_TYPE(exp));
  // A field may have two types: the one it is stored in and the one it was declared with. A result
  // of either type still counts as the field.
  bool own = type == TYPE_MAIN_VARIANT(TREE_TYPE(field)) ||
             (DECL_BIT_FIELD_TYPE(field) && type == TYPE_MAIN_VARIANT(DECL_BIT_FIELD_TYPE(field)));
  return own ? inner : exp;
}

// The type a reference EXP to a bit-field (also through ++, -- or an
// assignment to it) promotes to, or null when the field's own type does:
// int holds every value of a field narrower than int, and a field of int's
// width of a wider type is an int or unsigned int as its type's signedness
// says. The field size keeps the width of a bit-field that layout turned
// into an ordinary member.
tree bit_field_promotion(tree exp) {
  tree ref = stored_reference(exp);
  if (TREE_CODE(ref) != COMPONENT_REF || TREE_CODE(TREE_OPERAND(ref, 1)) != FIELD_DECL) return nullptr;
  int width = DECL_FIELD_SIZE(TREE_OPERAND(ref, 1));
  int int_width = static_cast<int>(TYPE_PRECISION(integer_type_node));
  tree type = TREE_TYPE(exp);
  // Null leaves the choice to type_promotes_to, for members without a usable bit width and for
  // fields wider than int.
  if (width <= 0 || width > int_width) return nullptr;
  if (width == int_width && static_cast<int>(TYPE_PRECISION(type)) <= int_width) return nullptr;
  // With a 32-bit int, a 5-bit unsigned field gives int, which holds 0 to 31. A 32-bit field of
  // type unsigned long long gives unsigned int. Traditional mode keeps the narrow field unsigned
  // too.
  bool keeps_unsigned = TREE_UNSIGNED(type) && (flag_traditional || width == int_width);
  return keeps_unsigned ? unsigned_type_node : integer_type_node;
}

}  // namespace

tree default_conversion(tree exp) {
  // Decay comes first because it can change both the expression and its type, and the promotions
  // below look at the result.
  exp = decay_conversion(exp);
  if (exp == error_mark_node) return exp;
  tree type = TREE_TYPE(exp);
  // A value without a type is what earlier errors left (a virtual function
  // whose return type conflicted).
  if (!type) return error_mark_node;
  tree_code code = TREE_CODE(type);
  if (code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE) {
    // The field's width has to be asked about before the type: a narrow unsigned field promotes to
    // int, although its declared type may be unsigned int.
    if (tree promoted = bit_field_promotion(exp)) return convert(promoted, exp);
    tree promoted = type_promotes_to(type);
    if (promoted != type) return convert(promoted, exp);
  }
  // In traditional mode a float is widened to double, as in C before prototypes.
  if (flag_traditional && TYPE_MAIN_VARIANT(type) == float_type_node) return convert(double_type_node, exp);
  return exp;
}

// Returns VALUE if its type is complete. The result can be a rewritten expression, so callers have
// to use it in place of what they passed.
tree require_complete_type(tree value) {
  for (;;) {
    tree type = TREE_TYPE(value);
    // Void is tested by name as an incomplete type, and a signature pointer or reference counts as
    // complete just when its signature type does.
    if (TYPE_SIZE(type) && type != void_type_node &&
        !(TYPE_LANG_SPECIFIC(type) && (IS_SIGNATURE_POINTER(type) || IS_SIGNATURE_REFERENCE(type)) &&
          !TYPE_SIZE(SIGNATURE_TYPE(type))))
      return value;
    if (TREE_CODE(value) == CP_OFFSET_REF && C_C_D && TREE_OPERAND(value, 0) == C_C_D) {
      tree member = TREE_OPERAND(value, 1);
      my_friendly_assert(TREE_CODE(member) == FIELD_DECL, 305);
      // The member reference is rebuilt as an access through current_class_decl, converted to the
      // class that holds the member. The loop then tests the new expression, and it ends there
      // because a COMPONENT_REF cannot enter this branch again.
      tree base = convert_pointer_to(TYPE_OFFSET_BASETYPE(TREE_TYPE(value)), current_class_decl);
      value = build(COMPONENT_REF, TREE_TYPE(member), build_indirect_ref(base, nullptr), member);
      continue;
    }
    incomplete_type_error(value, type);
    return error_mark_node;
  }
}

// Settles an argument whose type is still unknown, such as the name of an overloaded function, by
// fitting it to TYPE. ERRVAL is what the caller wants back on failure, and an expression with a
// known type comes back unchanged.
tree require_instantiated_type(tree type, tree exp, tree errval) {
  if (!TREE_TYPE(exp)) {
    error("%s", "argument list may not have an initializer list");
    return errval;
  }
  if (TREE_TYPE(exp) == unknown_type_node ||
      (TREE_CODE(TREE_TYPE(exp)) == OFFSET_TYPE && TREE_TYPE(TREE_TYPE(exp)) == unknown_type_node)) {
    exp = instantiate_type(type, exp, 1);
    if (TREE_TYPE(exp) == error_mark_node) return errval;
  }
  return exp;
}

int type_unknown_p(tree exp) {
  // The list test stands first so that the type of a list is never looked at. Anything else passed
  // in needs a type, because the last test reads its code.
  return TREE_CODE(exp) == TREE_LIST || TREE_TYPE(exp) == unknown_type_node ||
         (TREE_CODE(TREE_TYPE(exp)) == OFFSET_TYPE && TREE_TYPE(TREE_TYPE(exp)) == unknown_type_node);
}

int fntype_p(tree t) {
  // A single pointer level is looked through: a pointer to a function counts, but a pointer to
  // such a pointer or a reference to a function does not.
  return TREE_CODE(t) == FUNCTION_TYPE || TREE_CODE(t) == METHOD_TYPE ||
         (TREE_CODE(t) == POINTER_TYPE &&
          (TREE_CODE(TREE_TYPE(t)) == FUNCTION_TYPE || TREE_CODE(TREE_TYPE(t)) == METHOD_TYPE));
}

// Qualifiers are added and never removed: const int made like a volatile type becomes const
// volatile int.
tree qualify_type(tree type, tree like) {
  return cp_build_type_variant(type, TREE_READONLY(type) || TREE_READONLY(like),
                               TREE_THIS_VOLATILE(type) || TREE_THIS_VOLATILE(like));
}

tree target_type(tree type) {
  // A reference is removed just at the outside. A reference to an array of int * gives int, while
  // a pointer to a function returning int & gives int &, because the loop stops at the inner
  // reference.
  if (TREE_CODE(type) == REFERENCE_TYPE) type = TREE_TYPE(type);
  while (TREE_CODE(type) == POINTER_TYPE || TREE_CODE(type) == ARRAY_TYPE || TREE_CODE(type) == FUNCTION_TYPE ||
         TREE_CODE(type) == METHOD_TYPE || TREE_CODE(type) == OFFSET_TYPE)
    type = TREE_TYPE(type);
  return type;
}

}  // namespace compiler
