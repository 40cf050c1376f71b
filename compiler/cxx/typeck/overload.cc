// Overload resolution: the harshness of converting each argument of a call
// to the parameter types of one candidate, the cost of a candidate, and the
// choice of the single best candidate of a set. Nothing here builds code;
// the winner's arguments are converted later by the ordinary argument
// conversion.
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

// Rates a candidate function against the arguments of a call and picks a winner among rated
// candidates. convert_harshness judges one pair of types and is re-entered by its reference and
// function type helpers. compute_conversion_costs gathers those ratings in a candidate, then
// retries the failed arguments as user-defined conversions. That retry can reach convert_to_aggr,
// which rates constructors through compute_conversion_costs again, so the global
// dont_convert_types is set meanwhile to stop the nesting at one level. ideal_candidate expects
// candidates already rated; it sorts them worst first and compares the last two.
int dont_convert_types;

namespace {

// A lower rating is better. A code of 0 is exact; distance refines HARSH_STANDARD, and penalty
// counts qualifiers added by a reference binding.
constexpr harshness exact_match{0, 0, 0};
constexpr harshness no_match{HARSH_NO_MATCH, 0, 0};

harshness with_code(unsigned code, int distance = 0) {
  return harshness{static_cast<unsigned short>(code), static_cast<short>(distance), 0};
}

// The derivation distance from BASE down to DERIVED, or from DERIVED down
// to BASE negated; false when the classes are unrelated.
bool class_distance(tree base, tree derived, int &distance) {
  // A negative answer means BASE is not usable as a base of DERIVED, so the opposite direction is
  // tried. For a class two levels below its base the result is 2 one way and -2 the other;
  // bad_rating later refuses the negative one. DISTANCE is left untouched when false is returned.
  int d = get_base_distance(base, derived, 0, nullptr);
  if (d >= 0) {
    distance = d;
    return true;
  }
  d = get_base_distance(derived, base, 0, nullptr);
  if (d >= 0) {
    distance = -d;
    return true;
  }
  return false;
}

// Whether a class conversion of the return types between two function
// types keeps the object where it is (the base lies at offset zero).
bool return_base_at_offset_zero(tree ttl, tree ttr, int distance) {
  // Only pointers and references to classes qualify. A class returned by value yields NULL_TREE
  // here, and the whole test then answers false.
  auto class_target = [](tree t) -> tree {
    if (TREE_CODE(t) != POINTER_TYPE && TREE_CODE(t) != REFERENCE_TYPE) return NULL_TREE;
    tree c = TYPE_MAIN_VARIANT(TREE_TYPE(t));
    return class_type_p(c) ? c : NULL_TREE;
  };
  tree l = class_target(ttl), r = class_target(ttr);
  if (!l || !r) return false;
  // The sign tells which class contains the other: positive means R derives from L, so L is looked
  // up inside R, and otherwise R inside L.
  tree binfo = distance > 0 ? get_binfo(l, r, 0) : get_binfo(r, l, 0);
  return binfo && binfo != error_mark_node && TREE_CODE(binfo) == TREE_VEC && integer_zerop(BINFO_OFFSET(binfo));
}

// Two function types compared part by part, parameter types converting
// the other way.
harshness compare_function_types(tree ttl, tree ttr) {
  harshness h = convert_harshness(TREE_TYPE(ttl), TREE_TYPE(ttr), NULL_TREE);
  if (h.code & HARSH_NO_MATCH) return h;
  // A call through a function pointer has no place to adjust the returned pointer, so a class
  // conversion of the return type is accepted only when it leaves the address unchanged.
  if (h.distance != 0 && !return_base_at_offset_zero(TREE_TYPE(ttl), TREE_TYPE(ttr), h.distance)) return no_match;
  harshness running = with_code(HARSH_TRIVIAL | h.code, h.distance);
  tree p1 = TYPE_ARG_TYPES(ttl), p2 = TYPE_ARG_TYPES(ttr);
  auto at_end = [](tree p) { return p && TREE_VALUE(p) == void_type_node; };
  while (p1 && p2 && !at_end(p1) && !at_end(p2)) {
    harshness part = convert_harshness(TREE_VALUE(p1), TREE_VALUE(p2), NULL_TREE);
    if (part.code & HARSH_NO_MATCH) return part;
    if (part.distance != 0) {
      tree_code c = TREE_CODE(TREE_VALUE(p1));
      if (c != POINTER_TYPE && c != REFERENCE_TYPE) return no_match;
      // The caller passes the target's parameter type and the function receives it as its own, so
      // the conversion runs from P1 to P2 while the rating was made from P2 to P1. Flipping the
      // sign corrects this: a rating of -1 becomes a derived-to-base step of 1.
      part.distance = static_cast<short>(-part.distance);
    }
    running.code = static_cast<unsigned short>(running.code | part.code);
    // Codes are merged by OR but distances by maximum, so the result carries the worst class step
    // of the return type and parameters.
    if (part.distance > running.distance) running.distance = part.distance;
    p1 = TREE_CHAIN(p1);
    p2 = TREE_CHAIN(p2);
  }
  // A list closed by void is fixed, and one that ends in null is open. The lists agree when both
  // end the same way. If only the argument's list is open and runs out, the next target parameter
  // needs a default; if the target's list is the open one, the match is rated as an ellipsis. The
  // other combinations fail.
  if ((!p1 && !p2) || (at_end(p1) && at_end(p2))) return running;
  if (!p2 && p1 && !at_end(p1)) {
    if (!TREE_PURPOSE(p1)) running.code = static_cast<unsigned short>(running.code | HARSH_NO_MATCH);
    return running;
  }
  if (!p1) {
    running.code = static_cast<unsigned short>(running.code | HARSH_ELLIPSIS);
    return running;
  }
  return no_match;
}

// A pointer parameter and a function (or pointer to function) argument.
harshness function_pointer_harshness(tree type, tree parmtype) {
  tree ttl = TREE_TYPE(type);
  tree ttr = TREE_CODE(parmtype) == POINTER_TYPE ? TREE_TYPE(parmtype) : parmtype;
  if (TREE_CODE(ttl) != TREE_CODE(ttr)) return no_match;
  harshness h = exact_match;
  // For member functions the classes are compared the opposite way from objects: a member of a
  // base fits a pointer to member of a derived class, so the argument's class is passed as BASE.
  if (ttl != ttr && TREE_CODE(ttl) == METHOD_TYPE) {
    int distance = 0;
    if (!class_distance(TYPE_METHOD_BASETYPE(ttr), TYPE_METHOD_BASETYPE(ttl), distance)) return no_match;
    h = with_code(HARSH_STANDARD, distance);
    // The leading object parameter is dropped from both types because the class distance has
    // already accounted for it; left in, it would make the types differ again.
    ttl = build_function_type(TREE_TYPE(ttl), TREE_CHAIN(TYPE_ARG_TYPES(ttl)));
    ttr = build_function_type(TREE_TYPE(ttr), TREE_CHAIN(TYPE_ARG_TYPES(ttr)));
  }
  if (comptypes(ttl, ttr, 1)) return h;
  // With pedantic set, only function types that comptypes accepts match; the part by part
  // comparison is a looser extension.
  if (pedantic) return no_match;
  harshness parts = compare_function_types(ttl, ttr);
  if (parts.code & HARSH_NO_MATCH) return parts;
  parts.code = static_cast<unsigned short>(parts.code | h.code);
  if (h.distance > parts.distance) parts.distance = h.distance;
  return parts;
}

// Takes a pointer parameter once function arguments have been handled and arrays have decayed. A
// constant zero of integer type is a standard conversion; another non-pointer argument fails.
harshness pointer_harshness(tree type, tree parmtype, tree parm) {
  tree_code form = TREE_CODE(parmtype);
  if (form == INTEGER_TYPE && zero_constant_p(parm)) return with_code(HARSH_STANDARD);
  if (form != POINTER_TYPE) return no_match;
  tree to = TREE_TYPE(type), from = TREE_TYPE(parmtype);
  tree ttl = TYPE_MAIN_VARIANT(to), ttr = TYPE_MAIN_VARIANT(from);
  bool differ = ttl != ttr;
  bool qualifiers_differ = TREE_READONLY(to) != TREE_READONLY(from) || TREE_THIS_VOLATILE(to) != TREE_THIS_VOLATILE(from);
  // Two function targets are settled here by comptypes and never reach the object pointer rules
  // below.
  if (function_or_method(ttl) && TREE_CODE(ttr) == TREE_CODE(ttl)) {
    if (!comptypes(ttl, ttr, -1)) return no_match;
    return differ ? with_code(HARSH_STANDARD) : exact_match;
  }
  bool sign_mark = false;
  // The targets need not be compatible when converting to a void pointer, or when the argument is
  // a zero constant of void pointer type.
  if (TREE_CODE(ttl) != VOID_TYPE && !(TREE_CODE(ttr) == VOID_TYPE && zero_constant_p(parm))) {
    tree l = type, r = parmtype;
    if (TREE_UNSIGNED(ttl) != TREE_UNSIGNED(ttr)) {
      // Targets that differ only in signedness are compared unsigned.
      l = build_pointer_type(cp_build_type_variant(unsigned_type(ttl), TREE_READONLY(to), TREE_THIS_VOLATILE(to)));
      r = build_pointer_type(
          cp_build_type_variant(unsigned_type(ttr), TREE_READONLY(from), TREE_THIS_VOLATILE(from)));
      sign_mark = true;
    }
    if (comp_target_types(l, r, 1) <= 0) return no_match;
  }
  // Same target with other qualifiers, such as int* to const int*, costs HARSH_QUALIFY. A
  // signedness change, such as int* to unsigned*, costs HARSH_PROMOTION and stays below the
  // standard conversions that follow.
  if (sign_mark || !differ) {
    unsigned code = sign_mark ? HARSH_PROMOTION : 0;
    if (!differ && qualifiers_differ) code |= HARSH_QUALIFY;
    return with_code(code);
  }
  if (TREE_CODE(ttl) == RECORD_TYPE && TREE_CODE(ttr) == RECORD_TYPE) {
    int distance = 0;
    if (!class_distance(ttl, ttr, distance)) return no_match;
    return with_code(HARSH_STANDARD, distance);
  }
  // The distance is one more than the deepest base of the class, so a conversion to a base pointer
  // beats one to void*. With a maximum depth of 2, a base is at most 2 away and void* is 3.
  if (TREE_CODE(ttl) == VOID_TYPE && class_type_p(ttr))
    return with_code(HARSH_STANDARD, CLASSTYPE_MAX_DEPTH(ttr) + 1);
  return with_code(HARSH_STANDARD | (qualifiers_differ ? HARSH_QUALIFY : 0));
}

// A reference parameter: binding, then the referred types.
harshness reference_harshness(tree type, tree parmtype, tree parm, bool lvalue) {
  tree ttl = TREE_TYPE(type);
  // A reference to const binds a converted temporary: the argument itself
  // then counts (a null pointer constant for a reference to a pointer).
  tree converted = TREE_READONLY(ttl) ? parm : NULL_TREE;
  // The expression's own qualifiers take precedence over those of its type when the expression is
  // known.
  int constp = parm ? TREE_READONLY(parm) : TREE_READONLY(parmtype);
  int volatilep = parm ? TREE_THIS_VOLATILE(parm) : TREE_THIS_VOLATILE(parmtype);
  // An argument that is not an lvalue binds only to a reference to const, and only when the
  // expression itself was passed in.
  if (!lvalue && !(parm && TREE_READONLY(ttl))) return no_match;
  // Binding may add const or volatile but may not drop them.
  if ((constp && !TREE_READONLY(ttl)) || (volatilep && !TREE_THIS_VOLATILE(ttl))) return no_match;
  // Counts the qualifiers the binding adds: a plain int gives 1 for const int& and 2 for const
  // volatile int&. The count is recorded below only if the referred types otherwise match exactly,
  // so it never hides a harsher code.
  int penalty = (TREE_READONLY(ttl) && !constp) + (TREE_THIS_VOLATILE(ttl) && !volatilep);
  ttl = TYPE_MAIN_VARIANT(ttl);
  tree ttr = TYPE_MAIN_VARIANT(parmtype);
  if (TREE_CODE(ttr) == OFFSET_TYPE) ttr = TYPE_MAIN_VARIANT(TREE_TYPE(ttr));
  // Arrays bind to a reference whole, without decaying to pointers, so their types must agree.
  if (TREE_CODE(ttl) == ARRAY_TYPE && TREE_CODE(ttr) == ARRAY_TYPE)
    return comptypes(ttl, ttr, 1) ? exact_match : no_match;
  harshness h = convert_harshness(ttl, ttr, converted);
  if (penalty && h.code == 0) {
    h.code = HARSH_QUALIFY;
    h.penalty = static_cast<unsigned short>(penalty);
  }
  return h;
}

}  // namespace

// How hard it is to convert an argument of type PARMTYPE (the argument PARM,
// when known, decides lvalue questions) to the parameter type TYPE, for
// overload resolution: an exact match, a promotion, a standard conversion
// (with the distance between classes for a derived-to-base one), a trivial
// step for an overloaded function name, or no match.  References, pointers
// and function pointers are judged by their own helpers.  Reads only.
harshness convert_harshness(tree type, tree parmtype, tree parm) {
  bool lvalue;
  // An argument of reference type is an lvalue even when no expression is given; its referred type
  // is what gets rated.
  if (TREE_CODE(parmtype) == REFERENCE_TYPE) {
    if (parm) parm = convert_from_reference(parm);
    parmtype = TREE_TYPE(parmtype);
    lvalue = true;
  } else {
    lvalue = parm && lvalue_p(parm);
  }
  // Pointers to member functions are replaced by their function pointer type, so that they take
  // the function pointer path and not the class path near the end.
  if (TYPE_PTRMEMFUNC_P(type)) type = TYPE_PTRMEMFUNC_FN_TYPE(type);
  if (TYPE_PTRMEMFUNC_P(parmtype)) parmtype = TYPE_PTRMEMFUNC_FN_TYPE(parmtype);

  // Qualifiers at the top level are ignored: passing a const int to an int parameter is exact.
  if (TYPE_MAIN_VARIANT(parmtype) == TYPE_MAIN_VARIANT(type)) return exact_match;
  if (TREE_CODE(parmtype) == ERROR_MARK) return no_match;

  tree_code codel = TREE_CODE(type);
  if (codel == REFERENCE_TYPE) return reference_harshness(type, parmtype, parm, lvalue);
  if (codel == POINTER_TYPE && fntype_p(parmtype)) return function_pointer_harshness(type, parmtype);
  if (codel == POINTER_TYPE && TREE_CODE(parmtype) == OFFSET_TYPE) {
    // A pointer parameter never takes a member of a class: the checks of
    // the classes only decide how it fails.
    return no_match;
  }
  // An overloaded name not yet resolved fits a function type, or a pointer or pointer to member
  // with a function target, at trivial cost; which overload is meant is not decided here.
  if (parmtype == unknown_type_node) {
    bool fn_target = function_or_method(type) || (codel == POINTER_TYPE && function_or_method(TREE_TYPE(type)));
    return fn_target ? with_code(HARSH_TRIVIAL) : no_match;
  }
  tree_code form = TREE_CODE(parmtype);
  if (form == VOID_TYPE) return no_match;

  if (codel == BOOLEAN_TYPE) {
    if (form == INTEGER_TYPE || form == ENUMERAL_TYPE || form == BOOLEAN_TYPE || form == REAL_TYPE)
      return with_code(HARSH_STANDARD);
    // The largest short value serves as the distance, so that a pointer to bool conversion loses
    // to other standard conversions of the same argument, for example one to a base pointer with
    // distance 1.
    if (form == POINTER_TYPE || form == OFFSET_TYPE) return with_code(HARSH_STANDARD, 0x7fff);
    return no_match;
  }
  if (codel == INTEGER_TYPE || codel == ENUMERAL_TYPE) {
    // An enumeration accepts only its own type, already matched above, unless
    // flag_int_enum_equivalence relaxes this.
    if (codel == ENUMERAL_TYPE && TYPE_MAIN_VARIANT(type) != TYPE_MAIN_VARIANT(parmtype) &&
        !flag_int_enum_equivalence)
      return no_match;
    if (form == INTEGER_TYPE || form == ENUMERAL_TYPE || form == BOOLEAN_TYPE) {
      // Only the exact type that the argument promotes to counts as a promotion: short to int is
      // one, short to long is a standard conversion.
      bool promotes = TYPE_MAIN_VARIANT(type_promotes_to(parmtype)) == TYPE_MAIN_VARIANT(type);
      return with_code(promotes ? HARSH_PROMOTION : HARSH_STANDARD);
    }
    if (form == REAL_TYPE) return with_code(HARSH_STANDARD);
  }
  if (codel == REAL_TYPE) {
    if (form == REAL_TYPE) {
      bool promotes = TYPE_MAIN_VARIANT(type_promotes_to(parmtype)) == TYPE_MAIN_VARIANT(type);
      return with_code(promotes ? HARSH_PROMOTION : HARSH_STANDARD);
    }
    if (form == INTEGER_TYPE || form == ENUMERAL_TYPE || form == BOOLEAN_TYPE) return with_code(HARSH_STANDARD);
  }
  // Arrays decay before the pointer and class rules. A known expression is decayed too, so that
  // PARM and PARMTYPE stay in step.
  if (form == ARRAY_TYPE) {
    if (parm) {
      parm = decay_conversion(parm);
      parmtype = TREE_TYPE(parm);
    } else {
      parmtype = build_pointer_type(TREE_TYPE(parmtype));
    }
  }
  if (codel == POINTER_TYPE) return pointer_harshness(type, parmtype, parm);
  if (codel == RECORD_TYPE) {
    form = TREE_CODE(parmtype);
    if (form == POINTER_TYPE && TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE_POINTER(type) &&
        class_type_p(TREE_TYPE(parmtype)) && IS_SIGNATURE(TREE_TYPE(parmtype)))
      return exact_match;
    if (form == RECORD_TYPE) {
      int distance = 0;
      // Unrelated classes fail outright, but a base passed for a derived class comes back as
      // HARSH_STANDARD with a negative distance. Callers must therefore check the distance as well
      // as the code.
      if (!class_distance(TYPE_MAIN_VARIANT(type), TYPE_MAIN_VARIANT(parmtype), distance)) return no_match;
      return with_code(HARSH_STANDARD, distance);
    }
  }
  return no_match;
}

// Looks for a conversion operator of class PARMTYPE that leads to TYPE. The result is 0 for an
// operator to exactly that type, -1 for none, HARSH_NO_MATCH when two different operators would
// do, and otherwise the code of the step that follows the only usable operator. PARMTYPE must be a
// class, since its binfo is searched.
int user_harshness(tree type, tree parmtype) {
  if (lookup_fnfields(TYPE_BINFO(parmtype), build_typename_overload(type), 0)) return 0;
  int index = -1;
  tree chosen = NULL_TREE;
  for (tree conv = lookup_conversions(parmtype); conv; conv = TREE_CHAIN(conv)) {
    tree name = TREE_PURPOSE(conv);
    // Entries with the chosen name are the same conversion seen again and must not count as an
    // ambiguity.
    if (chosen && name == chosen) continue;
    harshness h = convert_harshness(type, TREE_VALUE(conv), NULL_TREE);
    if (!usable_harshness(h)) continue;
    if (chosen) return HARSH_NO_MATCH;
    chosen = name;
    index = h.code;
  }
  return index;
}

// Without the expression, a non-reference argument is rated as no lvalue, so even a const
// reference to a different type refuses it; can_convert_arg can accept the same pair.
int can_convert(tree to, tree from) { return usable_harshness(convert_harshness(to, from, NULL_TREE)) ? 1 : 0; }

int can_convert_arg(tree to, tree from, tree arg) {
  return usable_harshness(convert_harshness(to, from, arg)) ? 1 : 0;
}

namespace {

// A negative distance with HARSH_STANDARD is a base to derived conversion, which is not implicit.
bool bad_rating(harshness h) { return (h.code & HARSH_NO_MATCH) || ((h.code & HARSH_STANDARD) && h.distance < 0); }

// The number of user-defined ways an argument of type ACTUAL (expression
// ARG) converts to FORMAL; *extra gets the code of a conversion operator.
int user_conversion_ways(tree formal, tree actual, tree arg, int *extra) {
  *extra = 0;
  // References and qualifiers are stripped from both sides because constructors and conversion
  // operators are looked up on the bare class.
  if (TREE_CODE(formal) == REFERENCE_TYPE) formal = TREE_TYPE(formal);
  if (TREE_CODE(actual) == REFERENCE_TYPE) actual = TREE_TYPE(actual);
  if (formal == error_mark_node || actual == error_mark_node) return 0;
  formal = TYPE_MAIN_VARIANT(formal);
  actual = TYPE_MAIN_VARIANT(actual);
  int ways = 0;
  if (class_type_p(formal) && TYPE_HAS_CONSTRUCTOR(formal) &&
      convert_to_aggr(formal, arg, nullptr, 1) != error_mark_node)
    ways++;
  if (class_type_p(actual) && TYPE_HAS_CONVERSION_OP(actual)) {
    // An ambiguous operator adds 2, which keeps the total from being 1, the only count the caller
    // accepts. One constructor route plus one operator route also makes 2 and is refused as
    // ambiguous.
    int code = user_harshness(formal, actual);
    if (code == static_cast<int>(HARSH_NO_MATCH))
      ways += 2;
    else if (code >= 0) {
      ways++;
      *extra = code;
    }
  }
  return ways;
}

}  // namespace

// The caller must set arg_count and point costs at arg_count + 1 entries beforehand. On failure
// total.code contains HARSH_NO_MATCH, and bad_arg is the index of the offending argument, -1 for
// too many arguments or -2 for too few; report_type_mismatch turns these into messages. The total
// gathers codes only, while distances and penalties stay with each argument.
void compute_conversion_costs(tree function, tree tta_in, candidate *cp, int arglen) {
  tree ttf_in = TYPE_ARG_TYPES(TREE_TYPE(function));
  int evil_strikes = 0, ellipsis_strikes = 0, user_strikes = 0;
  // An outermost rating must lower this again before it returns, so a new early exit needs the
  // same reset.
  cp_silent = 1;
  cp->function = function;
  cp->first_arg = tta_in ? TREE_VALUE(tta_in) : NULL_TREE;
  cp->bad_arg = 0;
  cp->total = exact_match;
  for (int i = 0; i <= cp->arg_count; i++) cp->costs[i] = exact_match;

  auto at_void = [](tree p) { return p && TREE_VALUE(p) == void_type_node; };
  tree ttf = ttf_in, tta = tta_in;
  int i = 0;
  for (; ttf && !at_void(ttf) && tta; ttf = TREE_CHAIN(ttf), tta = TREE_CHAIN(tta), i++) {
    tree arg = TREE_VALUE(tta);
    harshness h;
    if (type_unknown_p(arg)) {
      // Trying to resolve an overloaded name against this parameter is only a test, so its
      // warnings are held back and the previous setting is restored afterwards.
      int saved = inhibit_warnings;
      inhibit_warnings = 1;
      TREE_TYPE(tta) = unknown_type_node;
      tree resolved = instantiate_type(TREE_VALUE(ttf), arg, 0);
      inhibit_warnings = saved;
      h = TREE_CODE(resolved) == ERROR_MARK ? no_match
                                             : convert_harshness(TREE_VALUE(ttf), TREE_TYPE(resolved), resolved);
    } else {
      h = convert_harshness(TREE_VALUE(ttf), TREE_TYPE(arg), arg);
    }
    if (i < arglen + 1) cp->costs[i] = h;
    if (bad_rating(h)) {
      // A bad rating is counted but kept out of the total, because a user-defined conversion may
      // still rescue the argument. For now bad_arg holds the last bad index.
      cp->bad_arg = i;
      evil_strikes++;
    } else if (h.code & HARSH_ELLIPSIS) {
      ellipsis_strikes++;
    } else {
      cp->total.code = static_cast<unsigned short>(cp->total.code | h.code);
    }
  }

  if (tta) {
    // Parameters stopped at the closing void while arguments remain, so there are too many. If the
    // list simply ran out it is open, and each remaining argument is an ellipsis match.
    if (ttf) {
      cp->total.code = HARSH_NO_MATCH;
      cp->bad_arg = -1;
      cp_silent = 0;
      return;
    }
    for (; tta; tta = TREE_CHAIN(tta), i++) {
      if (i < arglen + 1) cp->costs[i] = with_code(HARSH_ELLIPSIS);
      ellipsis_strikes++;
    }
  } else if (ttf && !at_void(ttf) && !TREE_PURPOSE(ttf)) {
    // The next parameter has no default value, so the call has too few arguments.
    cp->total.code = HARSH_NO_MATCH;
    cp->bad_arg = -2;
    cp_silent = 0;
    return;
  }

  bool strike_stands = false;
  if (evil_strikes) {
    if (dont_convert_types) {
      // A rating nested inside the user-conversion test of an outer one,
      // which keeps the diagnostics silenced.
      cp->total.code = HARSH_NO_MATCH;
      return;
    }
    ttf = ttf_in;
    tta = tta_in;
    for (i = 0; ttf && !at_void(ttf) && tta; ttf = TREE_CHAIN(ttf), tta = TREE_CHAIN(tta), i++) {
      if (!bad_rating(cp->costs[i])) continue;
      // Testing constructors rates them with this same function. The flag makes that inner rating
      // give up on a bad argument instead of seeking another user conversion, which prevents
      // chains of conversions and endless recursion.
      dont_convert_types = 1;
      int extra = 0;
      int ways = user_conversion_ways(TREE_VALUE(ttf), TREE_TYPE(TREE_VALUE(tta)), TREE_VALUE(tta), &extra);
      dont_convert_types = 0;
      if (ways == 1) {
        user_strikes++;
        // EXTRA is nonzero when the conversion operator's result needs a further step, which makes
        // this way harsher than a direct one.
        cp->costs[i].code = static_cast<unsigned short>(extra ? HARSH_USER | HARSH_STANDARD : HARSH_USER);
      } else {
        // The index moves back to the first argument that cannot be rescued. With arguments 1 and
        // 3 bad it starts as 3, and becomes 1 if argument 1 has no single conversion.
        if (i < cp->bad_arg) cp->bad_arg = i;
        strike_stands = true;
        break;
      }
    }
  }

  if (TREE_CODE(TREE_TYPE(function)) == METHOD_TYPE && ttf_in) {
    tree this_type = TREE_VALUE(ttf_in);
    tree object_type = NULL_TREE;
    if (TREE_CODE(this_type) == POINTER_TYPE || TREE_CODE(this_type) == REFERENCE_TYPE)
      object_type = TREE_TYPE(this_type);
    else if (TREE_CODE(this_type) == RECORD_TYPE && TYPE_FIELDS(this_type))
      object_type = TREE_TYPE(TREE_TYPE(TYPE_FIELDS(this_type)));
    // These marks decide between const and non-const overloads. For a const object, the non-const
    // method gets HARSH_CONST_THIS and rank_for_overload places it first, as the worse one. For a
    // plain object, only the const method is marked, with HARSH_TRIVIAL, so the non-const one is
    // cheaper. They go into costs[0] alone and leave the total unchanged.
    if (object_type && TREE_READONLY(object_type)) {
      cp->costs[0].code = static_cast<unsigned short>(cp->costs[0].code | HARSH_TRIVIAL);
    } else if (tta_in) {
      tree first_type = TREE_TYPE(TREE_VALUE(tta_in));
      if (first_type && TREE_CODE(first_type) == POINTER_TYPE && TREE_READONLY(TREE_TYPE(first_type)))
        cp->costs[0].code = static_cast<unsigned short>(cp->costs[0].code | HARSH_CONST_THIS);
    }
  }

  // This assignment must come before the two below, which add their bits to it; placed later it
  // would erase them.
  if (strike_stands) cp->total.code = HARSH_NO_MATCH;
  if (ellipsis_strikes) cp->total.code = static_cast<unsigned short>(cp->total.code | HARSH_ELLIPSIS);
  if (user_strikes) cp->total.code = static_cast<unsigned short>(cp->total.code | HARSH_USER);
  cp_silent = 0;
}

// Reports that the highest set bits differ, not which side is lower; ideal_candidate gets the
// direction from its sort. The codes 4 and 6 share their top bit and give 0, while 3 and 4 give 1.
int strictly_better(unsigned short x, unsigned short y) {
  if (x == y) return 0;
  auto highest = [](unsigned v) {
    int bit = -1;
    for (; v; v >>= 1) bit++;
    return bit;
  };
  return highest(x) != highest(y) ? 1 : 0;
}

// A positive result puts X after Y, so worse candidates come first. Failed, ellipsis and
// user-converted candidates are separated before the const object mark and the standard
// conversions are looked at.
int rank_for_overload(const candidate *x, const candidate *y) {
  constexpr unsigned bad = HARSH_NO_MATCH | HARSH_ELLIPSIS | HARSH_USER;
  if (y->total.code & bad) return static_cast<int>(y->total.code) - static_cast<int>(x->total.code);
  if (x->total.code & bad) return -1;
  if ((x->costs[0].code ^ y->costs[0].code) & HARSH_CONST_THIS)
    return static_cast<int>(y->costs[0].code) - static_cast<int>(x->costs[0].code);
  if (y->total.code & HARSH_STANDARD) {
    if (x->total.code & HARSH_STANDARD) return y->total.distance - x->total.distance;
    return 1;
  }
  if (x->total.code & HARSH_STANDARD) return -1;
  return static_cast<int>(y->total.code) - static_cast<int>(x->total.code);
}

// Orders candidates by the first argument on which they differ, again with the worse one first.
int rank_for_ideal(const candidate *x, const candidate *y) {
  // Candidates of one call rate the same arguments.
  if (x->arg_count != y->arg_count) my_friendly_abort(186);
  for (int i = 0; i < x->arg_count; i++) {
    const harshness &xi = x->costs[i], &yi = y->costs[i];
    if (yi.code != xi.code) return static_cast<int>(yi.code) - static_cast<int>(xi.code);
    if ((yi.code & HARSH_STANDARD) && yi.distance != xi.distance) return yi.distance - xi.distance;
    if ((y->costs[0].code & HARSH_PROMOTION) && yi.penalty != xi.penalty)
      return static_cast<int>(yi.penalty) - static_cast<int>(xi.penalty);
  }
  return 0;
}

namespace {

// An insertion sort: safe whatever the comparison says, and the sets are
// small.
void sort_candidates(candidate *v, int n, int (*compare)(const candidate *, const candidate *)) {
  for (int i = 1; i < n; i++) {
    candidate c = v[i];
    int j = i;
    // Only a strictly positive comparison moves an element, so candidates that compare equal keep
    // their order.
    for (; j > 0 && compare(&v[j - 1], &c) > 0; j--) v[j] = v[j - 1];
    v[j] = c;
  }
}

}  // namespace

// Needs at least two candidates, since the last is compared with the one before it, and reorders
// the array in place. Returns a pointer into that array, or nullptr when the call is ambiguous.
candidate *ideal_candidate(tree, candidate *candidates, int n_candidates, tree, int) {
  sort_candidates(candidates, n_candidates, rank_for_overload);
  candidate *best = candidates + n_candidates - 1;
  if (strictly_better(best->total.code, best[-1].total.code)) return best;
  // Skips the candidates whose top bit differs from that of the best. The last two are known to
  // share theirs, so at least two remain for the finer sort.
  int k = 0;
  while (k < n_candidates - 1 && strictly_better(candidates[k].total.code, best->total.code)) k++;
  sort_candidates(candidates + k, n_candidates - k, rank_for_ideal);
  best = candidates + n_candidates - 1;
  const candidate *second = best - 1;
  bool better = false, worse = false;
  for (int i = 0; i < best->arg_count; i++) {
    const harshness &b = best->costs[i], &s = second->costs[i];
    if (b.code < s.code)
      better = true;
    else if (b.code > s.code)
      worse = true;
    else if (b.code & HARSH_STANDARD) {
      if (b.distance < s.distance)
        better = true;
      else if (b.distance > s.distance)
        worse = true;
    } else if (b.code & HARSH_PROMOTION) {
      if (b.penalty < s.penalty)
        better = true;
      else if (b.penalty > s.penalty)
        worse = true;
    }
  }
  // The winner must be cheaper than the runner-up on some argument and dearer on none. Costs of
  // (0, 2) against (1, 1) are better on one and worse on the other, so neither wins.
  return better && !worse ? best : nullptr;
}

void print_candidates(tree candidates) {
  const char *format = "candidates are: %D";
  for (; candidates; candidates = TREE_CHAIN(candidates)) {
    cp_error_at(format, TREE_VALUE(candidates));
    format = "                %D";
  }
}

void print_n_candidates(candidate *candidates, int n) {
  const char *format = "candidates are: %D";
  for (int i = 0; i < n; i++) {
    cp_error_at(format, candidates[i].function);
    format = "                %D";
  }
}

// Only tests whether a constructor of TYPE accepts EXPR: NULL_TREE means yes, error_mark_node
// means no, and no conversion is built.
tree convert_to_aggr(tree type, tree expr, const char **, int) {
  if (!class_type_p(type) || !TYPE_HAS_CONSTRUCTOR(type) || !CLASSTYPE_METHOD_VEC(type))
    return error_mark_node;
  tree ctors = TREE_VEC_ELT(CLASSTYPE_METHOD_VEC(type), 0);
  // The first entry is passed over when its assembler name has a dot and an underscore as second
  // and third characters. The checks run left to right, so a shorter name is not read past its
  // end.
  if (ctors && DECL_ASSEMBLER_NAME(ctors)) {
    const char *asm_name = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(ctors));
    if (asm_name[0] && asm_name[1] == '.' && asm_name[2] == '_') ctors = next_overload(ctors);
  }
  // The arguments rated: the (absent) object, the in-charge flag of a
  // class with virtual bases, the expression.
  tree parms = build_tree_list(NULL_TREE, expr);
  // Each tree_cons adds at the front, so the flag has to go in before the object to end up behind
  // it.
  if (TYPE_USES_VIRTUAL_BASECLASSES(type)) parms = tree_cons(NULL_TREE, integer_one_node, parms);
  parms = tree_cons(NULL_TREE, build1(NOP_EXPR, build_pointer_type(type), integer_zero_node), parms);
  int arg_count = list_length(parms);

  int n = 0;
  for (tree fn = ctors; fn; fn = next_overload(fn)) n++;
  if (n == 0) return error_mark_node;
  std::vector<candidate> usable;
  // One block holds a row of arg_count + 1 ratings per constructor: with 3 constructors and 2
  // arguments it has 9 entries, and slot 1 starts at 3. It must not be resized, since candidates
  // keep pointers into it.
  std::vector<harshness> storage(static_cast<size_t>(n) * static_cast<size_t>(arg_count + 1));
  usable.reserve(static_cast<size_t>(n));
  int slot = 0;
  for (tree fn = ctors; fn; fn = next_overload(fn), slot++) {
    candidate c{};
    c.arg_count = arg_count;
    c.costs = &storage[static_cast<size_t>(slot) * static_cast<size_t>(arg_count + 1)];
    compute_conversion_costs(fn, parms, &c, arg_count);
    // A constructor that would itself need a user conversion is not usable, nor is one matched
    // only through an ellipsis.
    if (c.total.code & (HARSH_NO_MATCH | HARSH_ELLIPSIS | HARSH_USER)) continue;
    if (TREE_PRIVATE(fn)) {
      bool allowed = current_class_type == type || is_friend(type, current_function_decl ? current_function_decl
                                                                                      : current_class_type);
      for (tree a = DECL_ACCESS(fn); a && !allowed; a = TREE_CHAIN(a))
        if (TREE_PURPOSE(a) == type) allowed = true;
      if (!allowed) continue;
    } else if (TREE_PROTECTED(fn)) {
      // The type's name may be a declaration or a bare identifier, and the access test needs the
      // identifier.
      tree name = TREE_CODE(TYPE_NAME(type)) == TYPE_DECL ? DECL_NAME(TYPE_NAME(type)) : TYPE_NAME(type);
      bool allowed = (name && IDENTIFIER_CLASS_VALUE(name)) || current_class_name == name;
      for (tree a = DECL_ACCESS(fn); a && !allowed; a = TREE_CHAIN(a))
        if (TREE_PURPOSE(a) == type) allowed = true;
      if (!allowed) continue;
    }
    if ((c.total.code & ~HARSH_TRIVIAL) == 0) return NULL_TREE;
    usable.push_back(c);
  }
  // However many constructors are usable, the answer is the same, so user_conversion_ways counts
  // them as one way.
  if (usable.empty()) return error_mark_node;
  return NULL_TREE;
}

}  // namespace compiler
