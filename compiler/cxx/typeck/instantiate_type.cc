// Resolving an overloaded function name (or the address of one, or a member
// access that names an overloaded member) against the type its context
// gives it: the type of the variable it initialises, the parameter it is
// passed to, the type it is cast to.
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// Returns the error node whether or not it reports, so a caller can return the result directly.
// The text goes through `%s` and is never read as a format.
tree fail(int complain, const char *msg) {
  if (complain) error("%s", msg);
  return error_mark_node;
}

// The member functions of a class that stand for an overloaded member
// name: the base links of the current class, or the one list given.
tree resolve_member_set(tree lhstype, tree rhs, int complain) {
  tree elem;
  tree baselinks;
  // RHS may be replaced by its inner list below, while the flag that tells a base link chain from
  // a single list is on the node passed in, so that node is kept.
  tree set = rhs;
  // With the flag set, the list holds only the name, and the functions are looked up afresh in the
  // current class. Otherwise the list itself carries them and must be the only one.
  if (TREE_NONLOCAL_FLAG(rhs)) {
    baselinks = lookup_fnfields(TYPE_BINFO(current_class_type), TREE_PURPOSE(rhs), 0);
    if (!baselinks || baselinks == error_mark_node) return fail(complain, "no compatible member functions");
    elem = TREE_VALUE(baselinks);
  } else {
    my_friendly_assert(TREE_CHAIN(rhs) == NULL_TREE, 181);
    if (TREE_CODE(TREE_VALUE(rhs)) == TREE_LIST) rhs = TREE_VALUE(rhs);
    elem = TREE_VALUE(rhs);
    my_friendly_assert(TREE_CODE(elem) == FUNCTION_DECL, 182);
    baselinks = rhs;
  }
  // Kept for the final message, which needs a declaration to name after the searches have run off
  // the end.
  tree first = elem;
  bool nonlocal = TREE_NONLOCAL_FLAG(set);
  // A list given directly counts as one link, so the loops below run once for it.
  auto advance = [nonlocal](tree link) { return nonlocal ? next_baselink(link) : NULL_TREE; };
  // The first function of exactly the target type, anywhere.
  for (tree link = baselinks; link; link = advance(link))
    for (tree fn = TREE_VALUE(link); fn; fn = next_overload(fn))
      if (comptypes(lhstype, TREE_TYPE(fn), 1)) return fn;
  // Otherwise, per base link, the first compatible one.
  for (tree link = baselinks; link; link = advance(link)) {
    // Links are tried in order and the first with a compatible function decides. A rival is looked
    // for in that link alone, so a compatible function further along the chain causes no
    // ambiguity.
    tree fn = TREE_VALUE(link);
    while (fn && comp_target_types(lhstype, TREE_TYPE(fn), 1) <= 0) fn = next_overload(fn);
    if (!fn) continue;
    for (tree other = next_overload(fn); other; other = next_overload(other))
      if (comp_target_types(lhstype, TREE_TYPE(other), 0) > 0)
        return fail(complain, "ambiguous overload for overloaded method requested");
    return fn;
  }
  if (complain) cp_error("no compatible member functions named `%D'", DECL_NAME(first));
  return error_mark_node;
}

// The function of the overload set RHS (named by its purpose) that the
// function type LHSTYPE selects: one of exactly that type, else the
// instance of the one function template whose parameters LHSTYPE's deduce
// (with the same return type), else the only function whose type is
// compatible.  Returns it, or error_mark_node when none or more than one
// fits (reported when COMPLAIN, except an ambiguous template, always).
tree resolve_global_set(tree lhstype, tree rhs, int complain) {
  tree name = TREE_PURPOSE(rhs);
  tree first = TREE_VALUE(rhs);
  // Both kinds of function type carry the parameter and return types read below. Pointers were
  // already removed by resolve_overload_set, so what fails here was no function type at all.
  if (TREE_CODE(lhstype) != FUNCTION_TYPE && TREE_CODE(lhstype) != METHOD_TYPE) {
    if (complain) cp_error("cannot resolve overloaded function `%D' based on non-function type", name);
    return error_mark_node;
  }
  // The exact pass covers the whole set before templates or compatible types are tried, so the
  // order of declaration cannot let a weaker match win.
  for (tree fn = first; fn; fn = next_overload(fn))
    if (TREE_CODE(fn) == FUNCTION_DECL && comptypes(lhstype, TREE_TYPE(fn), 1)) return fn;
  // A function template whose parameters the target's parameter types
  // deduce gives the instance, kept when its return type is the target's;
  // a second such template makes the conversion ambiguous, complaining or
  // not.
  tree instance = NULL_TREE;
  for (tree fn = first; fn; fn = next_overload(fn)) {
    if (TREE_CODE(fn) != TEMPLATE_DECL) continue;
    tree tparms = DECL_TEMPLATE_PARMS(fn);
    // One slot for each template parameter; type_unification fills them and instantiate_template
    // reads them.
    std::vector<tree> targs(static_cast<size_t>(TREE_VEC_LENGTH(tparms)));
    int nsubsts = 0;
    // Zero means that deduction succeeded. The target's parameter types stand where the argument
    // types of a call would.
    if (type_unification(tparms, targs.data(), TYPE_ARG_TYPES(TREE_TYPE(fn)), TYPE_ARG_TYPES(lhstype), &nsubsts, 0) != 0)
      continue;
    if (instance) {
      cp_error("ambiguous template instantiation converting to `%#T'", lhstype);
      return error_mark_node;
    }
    instance = instantiate_template(fn, targs.data());
    if (instance == error_mark_node) return error_mark_node;
    // Deduction looks at parameters only, so the return type is compared here. An instance that
    // fails is forgotten, and a later template can still be chosen.
    if (!comptypes(TREE_TYPE(lhstype), TREE_TYPE(TREE_TYPE(instance)), 1)) instance = NULL_TREE;
  }
  if (instance) return instance;
  for (tree fn = first; fn; fn = next_overload(fn)) {
    if (TREE_CODE(fn) != FUNCTION_DECL || comp_target_types(lhstype, TREE_TYPE(fn), 1) <= 0) continue;
    // Only later functions need checking for a rival, because the outer loop has already rejected
    // those before this one.
    for (tree other = next_overload(fn); other; other = next_overload(other)) {
      if (TREE_CODE(other) == FUNCTION_DECL && comp_target_types(lhstype, TREE_TYPE(other), 0) > 0) {
        if (complain) {
          cp_error("cannot resolve overload to target type `%#T'", lhstype);
          cp_error_at("  ambiguity between `%#D'", fn);
          cp_error_at("  and `%#D', at least", other);
        }
        return error_mark_node;
      }
    }
    return fn;
  }
  if (complain) {
    cp_error("cannot resolve overload to target type `%#T'", lhstype);
    cp_error("  because no suitable overload of function `%D' exists", name);
  }
  return error_mark_node;
}

// Reduces the target to a bare function type before choosing: a pointer to member function gives
// its function pointer type, and a pointer then gives what it points to. A target that is no
// pointer passes unchanged, which is what resolve_address relies on when it passes the pointee.
tree resolve_overload_set(tree lhstype, tree rhs, int complain) {
  if (TYPE_PTRMEMFUNC_P(lhstype)) lhstype = TYPE_PTRMEMFUNC_FN_TYPE(lhstype);
  if (TREE_CODE(lhstype) == POINTER_TYPE) {
    if (!function_or_method(TREE_TYPE(lhstype))) return fail(complain, "invalid type combination for overload");
    lhstype = TREE_TYPE(lhstype);
  }
  if (overloaded_globals_p(rhs) > 0) return resolve_global_set(lhstype, rhs, complain);
  return resolve_member_set(lhstype, rhs, complain);
}

// Resolves `object.name` in two forms: a list as the second operand names member functions and
// yields a function or a table reference, while a field declaration heads a chain of overloaded
// fields and yields the same node with the field replaced.
tree resolve_component(tree lhstype, tree rhs, int complain) {
  tree field = TREE_OPERAND(rhs, 1);
  if (TREE_CODE(field) == TREE_LIST) {
    tree fn = instantiate_type(lhstype, field, complain);
    if (fn == error_mark_node) return error_mark_node;
    my_friendly_assert(TREE_CODE(fn) == FUNCTION_DECL, 185);
    // A virtual function has to be fetched through the object's table, so the object's address is
    // first converted to the class recorded as the function's context.
    if (DECL_VINDEX(fn)) {
      tree object = TREE_OPERAND(rhs, 0);
      tree addr = convert_pointer_to(DECL_CONTEXT(fn), build_unary_op(ADDR_EXPR, object, 0));
      if (addr == error_mark_node) return error_mark_node;
      return build_vfn_ref(&addr, object, DECL_VINDEX(fn));
    }
    return fn;
  }
  my_friendly_assert(TREE_CODE(field) == FIELD_DECL, 178);
  my_friendly_assert(!function_or_method(TREE_TYPE(field)), 179);
  TREE_TYPE(rhs) = lhstype;
  tree chosen = NULL_TREE;
  // The first pass wants the identical type node and stops at the first hit. Only if there is none
  // does the second accept an equivalent type, and then two matches are ambiguous. The overload
  // link is read only where a declaration has its language part; without one the chain ends.
  for (tree f = field; f; f = DECL_LANG_SPECIFIC(f) ? DECL_NEXT_OVERLOAD(f) : NULL_TREE)
    if (TREE_TYPE(f) == lhstype) {
      chosen = f;
      break;
    }
  if (!chosen) {
    for (tree f = field; f; f = DECL_LANG_SPECIFIC(f) ? DECL_NEXT_OVERLOAD(f) : NULL_TREE) {
      if (!comptypes(lhstype, TREE_TYPE(f), 0)) continue;
      if (chosen) return fail(complain, "ambiguous overload for COMPONENT_REF requested");
      chosen = f;
    }
  }
  if (!chosen) return fail(complain, "no appropriate overload exists for COMPONENT_REF");
  TREE_OPERAND(rhs, 1) = chosen;
  return rhs;
}

tree resolve_address(tree lhstype, tree rhs, int complain) {
  // From here on LHSTYPE is the plain function pointer type, and that is also the type the address
  // node receives.
  if (TYPE_PTRMEMFUNC_P(lhstype)) lhstype = TYPE_PTRMEMFUNC_FN_TYPE(lhstype);
  if (TREE_CODE(lhstype) != POINTER_TYPE)
    return fail(complain, "type for resolving address of overloaded function must be pointer type");
  TREE_TYPE(rhs) = lhstype;
  // The operand is a function, not a pointer, so it is resolved against the type pointed to.
  tree fn = instantiate_type(TREE_TYPE(lhstype), TREE_OPERAND(rhs, 0), complain);
  if (fn == error_mark_node) return error_mark_node;
  TREE_OPERAND(rhs, 0) = fn;
  // Needs the function that was chosen, so it follows the resolution; whether the address is
  // constant also depends on that function.
  mark_addressable(fn);
  TREE_CONSTANT(rhs) = staticp(fn) ? 1 : 0;
  return rhs;
}

}  // namespace

// Recurses through the expression, pushing the wanted type down to the overloaded name. Most nodes
// are updated in place, but a name is replaced by its function and a NOP_EXPR by its resolved
// operand, so callers must use the returned tree and store it back. After an error node the
// expression may be partly updated and should be dropped.
tree instantiate_type(tree lhstype, tree rhs, int complain) {
  if (lhstype == unknown_type_node) return fail(complain, "not enough type information");
  // An expression that already has a type is returned untouched and is not compared with LHSTYPE;
  // checking or converting it is left to the caller. This also lets the cases below recurse into
  // operands that need no resolving.
  if (TREE_TYPE(rhs) != NULL_TREE && !type_unknown_p(rhs)) return rhs;

  switch (TREE_CODE(rhs)) {
    case ERROR_MARK:
      return error_mark_node;
    case INDIRECT_REF:
    case ARRAY_REF: {
      TREE_TYPE(rhs) = lhstype;
      // The operand is dereferenced, so it must have type pointer to LHSTYPE: for a wanted type T
      // the recursion looks for a T *.
      tree operand = instantiate_type(build_pointer_type(lhstype), TREE_OPERAND(rhs, 0), complain);
      if (operand == error_mark_node) return error_mark_node;
      TREE_OPERAND(rhs, 0) = operand;
      return rhs;
    }
    case NOP_EXPR: {
      // The conversion is dropped and its operand resolved again. Marking the operand as unknown
      // gets it past the early return above, and doing so on a copy leaves the original node's
      // type alone.
      tree copy = copy_node(TREE_OPERAND(rhs, 0));
      TREE_TYPE(copy) = unknown_type_node;
      return instantiate_type(lhstype, copy, complain);
    }
    case COMPONENT_REF:
      return resolve_component(lhstype, rhs, complain);
    case TREE_LIST:
      return resolve_overload_set(lhstype, rhs, complain);
    case PLUS_EXPR:
    case MINUS_EXPR:
    case COMPOUND_EXPR:
      // Both operands get the same target type. One that already has a type comes straight back,
      // so in practice only the unresolved side changes.
      for (int i = 0; i < 2; i++) {
        tree operand = instantiate_type(lhstype, TREE_OPERAND(rhs, i), complain);
        if (operand == error_mark_node) return error_mark_node;
        TREE_OPERAND(rhs, i) = operand;
      }
      TREE_TYPE(rhs) = lhstype;
      return rhs;
    case MODIFY_EXPR: {
      // Only the assigned value is resolved; the left operand stays as it is.
      tree operand = instantiate_type(lhstype, TREE_OPERAND(rhs, 1), complain);
      if (operand == error_mark_node) return error_mark_node;
      TREE_OPERAND(rhs, 1) = operand;
      TREE_TYPE(rhs) = lhstype;
      return rhs;
    }
    case COND_EXPR: {
      // The condition does not have the type of the result, so LHSTYPE cannot help to resolve it.
      // Just the two branches, operands 1 and 2, receive the target type.
      if (type_unknown_p(TREE_OPERAND(rhs, 0))) return fail(complain, "not enough type information");
      for (int i = 1; i < 3; i++) {
        tree operand = instantiate_type(lhstype, TREE_OPERAND(rhs, i), complain);
        if (operand == error_mark_node) return error_mark_node;
        TREE_OPERAND(rhs, i) = operand;
      }
      TREE_TYPE(rhs) = lhstype;
      return rhs;
    }
    case ADDR_EXPR:
      return resolve_address(lhstype, rhs, complain);
    // The wanted type cannot select an overload through these operators, so they are refused with
    // a message of their own.
    case MULT_EXPR:
    case TRUNC_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case RDIV_EXPR:
    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case CEIL_MOD_EXPR:
    case ROUND_MOD_EXPR:
    case FIX_ROUND_EXPR:
    case FIX_FLOOR_EXPR:
    case FIX_CEIL_EXPR:
    case FIX_TRUNC_EXPR:
    case FLOAT_EXPR:
    case NEGATE_EXPR:
    case ABS_EXPR:
    case MAX_EXPR:
    case MIN_EXPR:
    case FFS_EXPR:
    case BIT_AND_EXPR:
    case BIT_IOR_EXPR:
    case BIT_XOR_EXPR:
    case ALSHIFT_EXPR:
    case ARSHIFT_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR:
    case PREINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
      return fail(complain, "invalid operation on uninstantiated type");
    // The result is a truth value whatever the operands are, so the wanted type says nothing about
    // which function they mean.
    case TRUTH_AND_EXPR:
    case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR:
    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
    case EQ_EXPR:
    case NE_EXPR:
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case TRUTH_NOT_EXPR:
      return fail(complain, "not enough type information");
    // From here on the codes are not expected with an unresolved type. Each group stops with its
    // own number, and the cases depend on my_friendly_abort not returning, as there is no break
    // between them.
    case CALL_EXPR:
      my_friendly_abort(183);
    case BUFFER_REF:
    case CONSTRUCTOR:
    case CONVERT_EXPR:
    case SAVE_EXPR:
    case TYPE_EXPR:
      my_friendly_abort(177);
    case ENTRY_VALUE_EXPR:
      my_friendly_abort(184);
    default:
      my_friendly_abort(185);
  }
}

}  // namespace compiler
