// Template argument deduction: the template arguments of a function
// template found by matching each of its parameter types against the type
// of the corresponding call argument (or against a declared type). Every
// template parameter met on the way takes the part of the argument type
// that stands in its place.
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

bool is_type(tree t) { return TREE_CODE_CLASS(TREE_CODE(t)) == 't'; }

// An overloaded name whose first function is a function template, passed
// where a parameter of type PARM is expected: the template's own
// parameters are deduced from PARM alone.
int unify_overloaded_template(tree tmpl, tree parm, int *nsubsts) {
  tree tparms = DECL_TEMPLATE_PARMS(tmpl);
  std::vector<tree> targs(static_cast<size_t>(TREE_VEC_LENGTH(tparms)));
  return type_unification(tparms, targs.data(), TYPE_ARG_TYPES(TREE_TYPE(tmpl)), build_tree_list(NULL_TREE, parm),
                          nsubsts, 0);
}

// Types that hold no template parameter and have no parts to match: they
// fit when they are the same type, not less qualified than the argument.
int unify_same_type(tree parm, tree arg) {
  if (TYPE_MAIN_VARIANT(parm) != TYPE_MAIN_VARIANT(arg)) return 1;
  if (TREE_READONLY(parm) < TREE_READONLY(arg) || TREE_THIS_VOLATILE(parm) < TREE_THIS_VOLATILE(arg)) return 1;
  return 0;
}

}  // namespace

int type_unification(tree parms, tree *targs, tree types, tree args, int *nsubsts, int subr) {
  my_friendly_assert(TREE_CODE(parms) == TREE_VEC, 289);
  // A template whose parameter list was lost to errors matches nothing.
  if (!types) return 1;
  my_friendly_assert(TREE_CODE(types) == TREE_LIST, 290);
  my_friendly_assert(!args || TREE_CODE(args) == TREE_LIST, 291);
  int ntparms = TREE_VEC_LENGTH(parms);
  my_friendly_assert(ntparms > 0, 292);
  if (!subr) std::memset(targs, 0, sizeof(tree) * static_cast<size_t>(ntparms));

  bool cut_short = false;
  while (types && types != void_list_node && args && args != void_list_node) {
    tree parm = TREE_VALUE(types);
    tree arg = TREE_VALUE(args);
    types = TREE_CHAIN(types);
    args = TREE_CHAIN(args);
    if (arg == error_mark_node || arg == unknown_type_node) return 1;
    if (!uses_template_parms(parm) && !is_type(arg)) {
      if (can_convert_arg(parm, TREE_TYPE(arg), arg)) continue;
      return 1;
    }
    if (!is_type(arg)) {
      my_friendly_assert(TREE_TYPE(arg) != NULL_TREE, 293);
      if (TREE_CODE(arg) == TREE_LIST && TREE_TYPE(arg) == unknown_type_node &&
          TREE_CODE(TREE_VALUE(arg)) == TEMPLATE_DECL) {
        int r = unify_overloaded_template(TREE_VALUE(arg), parm, nsubsts);
        if (r) return r;
        // The rest of the lists is not examined; a parameter of this
        // template that nothing deduced is still reported below.
        cut_short = true;
        break;
      }
      arg = TREE_TYPE(arg);
    }
    if (TREE_CODE(arg) == REFERENCE_TYPE) arg = TREE_TYPE(arg);
    if (TREE_CODE(parm) != REFERENCE_TYPE) {
      if (TREE_CODE(arg) == FUNCTION_TYPE || TREE_CODE(arg) == METHOD_TYPE)
        arg = build_pointer_type(arg);
      else if (TREE_CODE(arg) == ARRAY_TYPE)
        arg = build_pointer_type(TREE_TYPE(arg));
      else
        arg = TYPE_MAIN_VARIANT(arg);
    }
    if (unify(parms, targs, ntparms, parm, arg, nsubsts) == 1) return 1;
  }
  if (!cut_short) {
    if (args && args != void_list_node && types == void_list_node) return 1;
    if (types && types != void_list_node && !TREE_PURPOSE(types)) return 1;
  }
  if (!subr)
    for (int i = 0; i < ntparms; i++)
      if (!targs[i]) {
        error("incomplete type unification");
        return 2;
      }
  return 0;
}

// Matches the parameter type or value PARM of a template whose parameter
// list is PARMS against the argument ARG, writing each template argument it
// deduces into TARGS (NTPARMS of them) and counting the parameters met in
// *NSUBSTS: type and value parameters take the argument (or must equal the
// one already deduced), compound types are matched part by part, a class
// template's instance by its arguments.  Returns 0 when they match, 1 when
// they do not.
int unify(tree parms, tree *targs, int ntparms, tree parm, tree arg, int *nsubsts) {
  while (parm && TREE_CODE(parm) == NOP_EXPR) parm = TREE_OPERAND(parm, 0);
  if (arg == error_mark_node || arg == unknown_type_node) return 1;
  if (arg == parm) return 0;
  // One side without a part (an array of unknown bound) fits only another
  // without one.
  if (!parm || !arg) return 1;

  switch (TREE_CODE(parm)) {
    case TEMPLATE_TYPE_PARM: {
      (*nsubsts)++;
      // A parameter of another template's list comes only from a
      // declaration a parse error left in a template it does not belong to:
      // no match then.
      if (TEMPLATE_TYPE_TPARMLIST(parm) != parms) {
        if (errorcount > 0) return 1;
        error("mixed template headers?!");
        my_friendly_abort(86);
      }
      int idx = TEMPLATE_TYPE_IDX(parm);
      if (!is_type(arg)) return 1;
      // The qualifiers the parameter itself carries are matched; the rest
      // belong to the deduced type.
      tree a = cp_build_type_variant(TYPE_MAIN_VARIANT(arg), TREE_READONLY(arg) && !TREE_READONLY(parm),
                                     TREE_THIS_VOLATILE(arg) && !TREE_THIS_VOLATILE(parm));
      if (targs[idx] == a) return 0;
      if (targs[idx]) return 1;
      if (TREE_CODE(TEMPLATE_PARM_DECL(parms, idx)) != TYPE_DECL) return 1;
      targs[idx] = a;
      return 0;
    }
    case TEMPLATE_CONST_PARM: {
      (*nsubsts)++;
      // A value parameter of another parameter list would index past the
      // deduced arguments: the same inconsistency as for a type parameter.
      if (TEMPLATE_CONST_TPARMLIST(parm) != parms) {
        if (errorcount > 0) return 1;
        error("mixed template headers?!");
        my_friendly_abort(86);
      }
      int idx = TEMPLATE_CONST_IDX(parm);
      if (is_type(arg)) return 1;
      tree t = targs[idx];
      if (t == arg) return 0;
      if (t) {
        if (TREE_CODE(t) == INTEGER_CST && TREE_CODE(arg) == INTEGER_CST) return tree_int_cst_equal(t, arg) ? 0 : 1;
        if (TREE_CODE(t) == REAL_CST && TREE_CODE(arg) == REAL_CST)
          return ereal_cmp(TREE_REAL_CST(t), TREE_REAL_CST(arg)) == 0 ? 0 : 1;
        return 1;
      }
      targs[idx] = copy_to_permanent(arg);
      return 0;
    }
    case POINTER_TYPE:
      if (TREE_CODE(arg) != POINTER_TYPE) return 1;
      return unify(parms, targs, ntparms, TREE_TYPE(parm), TREE_TYPE(arg), nsubsts);
    case REFERENCE_TYPE:
      if (TREE_CODE(arg) == REFERENCE_TYPE) arg = TREE_TYPE(arg);
      return unify(parms, targs, ntparms, TREE_TYPE(parm), arg, nsubsts);
    case ARRAY_TYPE:
      if (TREE_CODE(arg) != ARRAY_TYPE) return 1;
      if (unify(parms, targs, ntparms, TYPE_DOMAIN(parm), TYPE_DOMAIN(arg), nsubsts) != 0) return 1;
      return unify(parms, targs, ntparms, TREE_TYPE(parm), TREE_TYPE(arg), nsubsts);
    case REAL_TYPE:
    case INTEGER_TYPE:
      if (TREE_CODE(arg) != TREE_CODE(parm)) return 1;
      if (TREE_CODE(parm) == INTEGER_TYPE) {
        if (TYPE_MIN_VALUE(parm) && TYPE_MIN_VALUE(arg) &&
            unify(parms, targs, ntparms, TYPE_MIN_VALUE(parm), TYPE_MIN_VALUE(arg), nsubsts) != 0)
          return 1;
        if (TYPE_MAX_VALUE(parm) && TYPE_MAX_VALUE(arg) &&
            unify(parms, targs, ntparms, TYPE_MAX_VALUE(parm), TYPE_MAX_VALUE(arg), nsubsts) != 0)
          return 1;
      }
      // Whether the two really are the same type is left to the later
      // conversion checks.
      return 0;
    case INTEGER_CST:
      if (TREE_CODE(arg) != INTEGER_CST) return 1;
      return tree_int_cst_equal(parm, arg) ? 0 : 1;
    case MINUS_EXPR: {
      // An array bound written as an expression minus a constant.
      tree t = fold(build(PLUS_EXPR, integer_type_node, arg, TREE_OPERAND(parm, 1)));
      return unify(parms, targs, ntparms, TREE_OPERAND(parm, 0), t, nsubsts);
    }
    case TREE_VEC: {
      if (TREE_CODE(arg) != TREE_VEC) return 1;
      if (TREE_VEC_LENGTH(parm) != TREE_VEC_LENGTH(arg)) return 1;
      for (int i = TREE_VEC_LENGTH(parm) - 1; i >= 0; i--)
        if (unify(parms, targs, ntparms, TREE_VEC_ELT(parm, i), TREE_VEC_ELT(arg, i), nsubsts) != 0) return 1;
      return 0;
    }
    case UNINSTANTIATED_P_TYPE: {
      if (!record_or_union_p(arg)) return 1;
      tree name = TYPE_NAME(arg);
      if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
      // An instance of the same template; its bases are not tried.
      if (name && TREE_CODE(name) == IDENTIFIER_NODE && IDENTIFIER_TEMPLATE(name) &&
          IDENTIFIER_TEMPLATE_DECL(name) == UPT_TEMPLATE(parm))
        return unify(parms, targs, ntparms, UPT_PARMS(parm), IDENTIFIER_TEMPLATE_ARGS(name), nsubsts);
      return 1;
    }
    case RECORD_TYPE:
      if (TYPE_PTRMEMFUNC_P(parm)) {
        // A pointer to member function is matched by its function pointer,
        // on the argument's side too.
        if (TREE_CODE(arg) == RECORD_TYPE && TYPE_PTRMEMFUNC_P(arg)) arg = TYPE_PTRMEMFUNC_FN_TYPE(arg);
        return unify(parms, targs, ntparms, TYPE_PTRMEMFUNC_FN_TYPE(parm), arg, nsubsts);
      }
      return unify_same_type(parm, arg);
    case METHOD_TYPE:
    case FUNCTION_TYPE:
      if (TREE_CODE(arg) != TREE_CODE(parm)) return 1;
      if (unify(parms, targs, ntparms, TREE_TYPE(parm), TREE_TYPE(arg), nsubsts) != 0) return 1;
      return type_unification(parms, targs, TYPE_ARG_TYPES(parm), TYPE_ARG_TYPES(arg), nsubsts, 1);
    case OFFSET_TYPE:
      if (TREE_CODE(arg) != OFFSET_TYPE) return 1;
      if (unify(parms, targs, ntparms, TYPE_OFFSET_BASETYPE(parm), TYPE_OFFSET_BASETYPE(arg), nsubsts) != 0) return 1;
      return unify(parms, targs, ntparms, TREE_TYPE(parm), TREE_TYPE(arg), nsubsts);
    case VOID_TYPE:
    case BOOLEAN_TYPE:
    case ENUMERAL_TYPE:
    case UNION_TYPE:
      // An ordinary mismatch, such as void * against char * inside a
      // function type, fails the match instead of stopping the unit.
      if (!is_type(arg)) return 1;
      return unify_same_type(parm, arg);
    default:
      sorry("use of `%s' in template type unification", tree_code_name[TREE_CODE(parm)]);
      return 1;
  }
}

}  // namespace compiler
