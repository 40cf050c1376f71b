// The two conversions through which every value reaches an object: for
// assignment (with the C++ warnings and errors for pointers, pointers to
// members and arithmetic values) and for initialisation (adding references
// and class objects). Messages take one of two forms: during argument
// passing they name the argument and the function, otherwise they begin
// with the context word ("assignment", "return", "initialization" ...).
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/signature/signature.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {


bool arithmetic_code(tree_code c) { return c == INTEGER_TYPE || c == REAL_TYPE || c == BOOLEAN_TYPE; }

// A pedantic warning in the argument form (with FNDECL) or the context
// form; SUFFIX completes both ("discards const", "lacks a cast" ...).
void warn_qualified_conversion(tree type, tree rhstype, const char *errtype, tree fndecl, int parmnum, const char *suffix,
                     bool argument_word_to = false) {
  std::string arg_form = argument_word_to ? "passing `%T' to argument %P of `%D' " : "passing `%T' as argument %P of `%D' ";
  std::string ctx_form = "%s to `%T' from `%T' ";
  arg_form += suffix;
  ctx_form += suffix;
  if (fndecl)
    cp_pedwarn(arg_form.c_str(), rhstype, parmnum, fndecl);
  else
    cp_pedwarn(ctx_form.c_str(), errtype, type, rhstype);
}

void report_mismatch(tree type, tree rhstype, const char *errtype, tree fndecl, int parmnum) {
  if (fndecl)
    cp_error("passing `%T' as argument %P of `%D'", rhstype, parmnum, fndecl);
  else
    cp_error("%s to `%T' from `%T'", errtype, type, rhstype);
}

// A pointer value for a pointer target: RHS converted to the pointer TYPE as
// an assignment or argument PARMNUM of FNDECL does it (ERRTYPE names it):
// between class pointers through a base (an error when it is no base or
// ambiguous), to and from void pointers (the latter a pedantic warning),
// between pointers whose targets match at every level; dropped or added
// qualifiers and changed signedness are warned about.  Returns the
// converted tree, or error_mark_node after an error (pointer and member
// pointer mixed, unrelated types).
tree convert_pointer_for_assignment(tree type, tree rhs, const char *errtype, tree fndecl, int parmnum) {
  tree rhstype = TREE_TYPE(rhs);
  tree ttl = TREE_TYPE(type), ttr = TREE_TYPE(rhstype);
  if (class_type_p(ttl) && class_type_p(ttr)) {
    if (TYPE_MAIN_VARIANT(ttl) != TYPE_MAIN_VARIANT(ttr) && type != class_star_type_node &&
        rhstype != class_star_type_node) {
      tree binfo = get_binfo(ttl, ttr, 1);
      if (binfo == error_mark_node) return error_mark_node;
      if (!binfo) return error_not_base_type(ttl, ttr);
    }
    if (TREE_READONLY(ttr) && !TREE_READONLY(ttl)) warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "discards const");
    if (TREE_THIS_VOLATILE(ttr) && !TREE_THIS_VOLATILE(ttl))
      warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "discards volatile");
    return convert(type, rhs);
  }
  int cmp = comp_target_types(type, rhstype, 1);
  if (TYPE_MAIN_VARIANT(ttl) == void_type_node || TYPE_MAIN_VARIANT(ttr) == void_type_node || cmp ||
      unsigned_type(TYPE_MAIN_VARIANT(ttl)) == unsigned_type(TYPE_MAIN_VARIANT(ttr))) {
    if (TYPE_MAIN_VARIANT(ttl) == void_type_node && TREE_CODE(ttr) == OFFSET_TYPE) {
      cp_error("no standard conversion from `%T' to `void *'", ttr);
      return error_mark_node;
    }
    if (cmp < 0) cp_pedwarn("converting `%T' to `%T' is a contravariance violation", rhstype, type);
    if (TYPE_MAIN_VARIANT(ttl) != void_type_node && TYPE_MAIN_VARIANT(ttr) == void_type_node &&
        rhs != null_pointer_node) {
      if (TYPE_LANG_SPECIFIC(rhstype) && IS_SIGNATURE_POINTER(rhstype))
        cp_pedwarn("implicit conversion of signature pointer to type `%T'", type);
      else
        pedwarn("ANSI C++ forbids implicit conversion from `void *' in %s", errtype);
      return convert(type, rhs);
    }
    if (TREE_CODE(ttl) != FUNCTION_TYPE && TREE_CODE(ttl) != METHOD_TYPE && TREE_CODE(ttr) != FUNCTION_TYPE &&
        TREE_CODE(ttr) != METHOD_TYPE) {
      if (TREE_CODE(ttl) == OFFSET_TYPE &&
          binfo_member(TYPE_OFFSET_BASETYPE(ttr), CLASSTYPE_VBASECLASSES(TYPE_OFFSET_BASETYPE(ttl)))) {
        sorry("%s between pointer to members converting across virtual baseclasses", errtype);
        return error_mark_node;
      }
      if (TREE_READONLY(ttr) && !TREE_READONLY(ttl))
        warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "discards const");
      else if (TREE_THIS_VOLATILE(ttr) && !TREE_THIS_VOLATILE(ttl))
        warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "discards volatile");
      else if (TREE_CODE(ttl) == TREE_CODE(ttr) && !comp_target_types(type, rhstype, 1))
        warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "changes signedness");
    }
    return convert(type, rhs);
  }
  if (TREE_CODE(ttr) == OFFSET_TYPE && TREE_CODE(ttl) != OFFSET_TYPE) {
    if (current_class_decl && TREE_CODE(rhs) == INTEGER_CST) {
      tree moved = build(PLUS_EXPR, build_pointer_type(TREE_TYPE(ttr)), current_class_decl, rhs);
      return convert_for_assignment(type, moved, errtype, fndecl, parmnum);
    }
    if (TREE_CODE(ttl) == METHOD_TYPE)
      error("%s between pointer-to-method and pointer-to-member types", errtype);
    else
      error("%s between pointer and pointer-to-member types", errtype);
    return error_mark_node;
  }
  // Walk both pointer types level by level.
  bool add_quals = false, const_parity = false, volatile_parity = false;
  bool left_const = true;
  int levels = 0;
  tree l = type, r = rhstype;
  while (TREE_CODE(l) == POINTER_TYPE && TREE_CODE(r) == POINTER_TYPE) {
    l = TREE_TYPE(l);
    r = TREE_TYPE(r);
    levels++;
    if (TREE_READONLY(r) && !TREE_READONLY(l)) const_parity = true;
    if (TREE_THIS_VOLATILE(r) && !TREE_THIS_VOLATILE(l)) volatile_parity = true;
    if (!left_const && ((TREE_READONLY(l) && !TREE_READONLY(r)) || (TREE_THIS_VOLATILE(l) && !TREE_THIS_VOLATILE(r))))
      add_quals = true;
    left_const = left_const && TREE_READONLY(l);
  }
  tree inner_l = l, inner_r = r;
  bool unsigned_to_signed = false, signed_to_unsigned = false;
  if (TREE_CODE(l) == INTEGER_TYPE && TREE_CODE(r) == INTEGER_TYPE && TREE_UNSIGNED(l) != TREE_UNSIGNED(r)) {
    if (TREE_UNSIGNED(l)) signed_to_unsigned = true;
    else unsigned_to_signed = true;
    inner_l = unsigned_type(l);
    inner_r = unsigned_type(r);
  }
  if (comp_target_types(inner_l, inner_r, -levels) > 0) {
    if (add_quals) warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "adds cv-quals without intervening `const'");
    if (const_parity) warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "discards const");
    if (volatile_parity) warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "discards volatile");
    if (signed_to_unsigned) warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "changes signed to unsigned");
    if (unsigned_to_signed) warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "changes unsigned to signed");
    if ((TREE_CODE(inner_l) == FUNCTION_TYPE || TREE_CODE(inner_l) == METHOD_TYPE) &&
        !comp_target_types(inner_l, inner_r, 0)) {
      warning("conflicting function types in %s:", errtype);
      cp_warning("\t`%T' != `%T'", type, rhstype);
    }
    return convert(type, rhs);
  }
  // A pointer to a member (data or function) of another type is a mismatch
  // like any other.
  report_mismatch(type, rhstype, errtype, fndecl, parmnum);
  return error_mark_node;
}

}  // namespace

tree convert_for_assignment(tree type, tree rhs, const char *errtype, tree fndecl, int parmnum) {
  if (TREE_CODE(TREE_TYPE(rhs)) == LANG_TYPE) rhs = instantiate_type(type, rhs, 1);
  if (TREE_TYPE(rhs) == error_mark_node) return error_mark_node;
  if (TREE_CODE(type) == OFFSET_TYPE) type = TREE_TYPE(type);
  if (TREE_CODE(rhs) == NON_LVALUE_EXPR) rhs = TREE_OPERAND(rhs, 0);
  // An expression of an erroneous operand is an error (only expressions
  // have operands: a list or a vector is read no further).
  if (rhs == error_mark_node || (operator_node_p(rhs) && tree_code_length[TREE_CODE(rhs)] > 0 &&
                                 TREE_OPERAND(rhs, 0) == error_mark_node))
    return error_mark_node;
  if (TREE_CODE(TREE_TYPE(rhs)) == OFFSET_TYPE) {
    rhs = resolve_offset_ref(rhs);
    if (rhs == error_mark_node) return error_mark_node;
  }
  tree_code rc = TREE_CODE(TREE_TYPE(rhs));
  if (rc == ARRAY_TYPE || rc == FUNCTION_TYPE || rc == METHOD_TYPE) rhs = default_conversion(rhs);
  else if (rc == REFERENCE_TYPE) rhs = convert_from_reference(rhs);
  if (TREE_CODE(rhs) == CONST_DECL) rhs = DECL_INITIAL(rhs);
  else if (TREE_READONLY_DECL_P(rhs)) rhs = decl_constant_value(rhs);
  if (rhs == error_mark_node) return error_mark_node;

  tree rhstype = TREE_TYPE(rhs);
  tree_code coder = TREE_CODE(rhstype), codel = TREE_CODE(type);
  if (rhstype == type) {
    overflow_warning(rhs);
    return rhs;
  }
  if (coder == VOID_TYPE) {
    error("%s", "void value not ignored as it ought to be");
    return error_mark_node;
  }
  if (arithmetic_code(codel) && arithmetic_code(coder)) {
    if (coder == REAL_TYPE && codel == INTEGER_TYPE) {
      if (fndecl)
        cp_warning("`%T' used for argument %P of `%D'", rhstype, parmnum, fndecl);
      else
        cp_warning("%s to `%T' from `%T'", errtype, type, rhstype);
    } else if (TREE_UNSIGNED(type) && codel != BOOLEAN_TYPE && TREE_CODE(rhs) == INTEGER_CST &&
               TREE_NEGATED_INT(rhs)) {
      if (fndecl)
        cp_warning("negative value `%E' passed as argument %P of `%D'", rhs, parmnum, fndecl);
      else
        cp_warning("%s of negative value `%E' to `%T'", errtype, rhs, type);
    }
    overflow_warning(rhs);
    if (TREE_CONSTANT(rhs)) rhs = fold(rhs);
    return convert_and_check(type, rhs);
  }
  if ((codel == ENUMERAL_TYPE && (arithmetic_code(coder) || coder == ENUMERAL_TYPE)) ||
      (coder == ENUMERAL_TYPE && (arithmetic_code(codel) || codel == ENUMERAL_TYPE)))
    return cp_convert(type, rhs, CV_IMPLICIT, LK_NORMAL);

  bool sig_source = TYPE_LANG_SPECIFIC(rhstype) && (IS_SIGNATURE_POINTER(rhstype) || IS_SIGNATURE_REFERENCE(rhstype));
  if (codel == POINTER_TYPE && (coder == POINTER_TYPE || sig_source)) {
    if (sig_source) {
      rhs = build_optr_ref(rhs);
      if (rhs == error_mark_node) return error_mark_node;
    }
    return convert_pointer_for_assignment(type, rhs, errtype, fndecl, parmnum);
  }
  if (codel == POINTER_TYPE && coder == INTEGER_TYPE) {
    if (TREE_CODE(rhs) == INTEGER_CST && integer_zerop(rhs)) return null_pointer_node;
    warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "lacks a cast", true);
    return convert(type, rhs);
  }
  bool pointer_like = coder == POINTER_TYPE || sig_source || TYPE_PTRMEMFUNC_P(rhstype);
  if (codel == INTEGER_TYPE && pointer_like) {
    warn_qualified_conversion(type, rhstype, errtype, fndecl, parmnum, "lacks a cast", true);
    return convert(type, rhs);
  }
  if (codel == BOOLEAN_TYPE && pointer_like) return convert(type, rhs);
  if (TYPE_PTRMEMFUNC_P(type) &&
      ((coder == POINTER_TYPE && TREE_CODE(TREE_TYPE(rhstype)) == METHOD_TYPE) ||
       (TREE_CODE(rhs) == INTEGER_CST && integer_zerop(rhs)) || TYPE_PTRMEMFUNC_P(rhstype))) {
    tree ttl = TYPE_PTRMEMFUNC_FN_TYPE(type);
    // A record source is compared by its method-pointer type, as a pointer
    // to a method is: the records of two classes never compare equal, and
    // a pointer to a member of a base converts to one of a derived class.
    int cmp = TYPE_PTRMEMFUNC_P(rhstype) ? comp_target_types(ttl, TYPE_PTRMEMFUNC_FN_TYPE(rhstype), 1)
              : coder == POINTER_TYPE    ? comp_target_types(ttl, rhstype, 1)
                                         : 1;
    if (cmp < 0) {
      cp_pedwarn("converting `%T' to `%T' is a contravariance violation", rhstype, type);
    } else if (cmp == 0) {
      cp_error("%s to `%T' from `%T'", errtype, type, rhstype);
      return error_mark_node;
    }
    return build_ptrmemfunc(ttl, rhs, 0);
  }
  if (codel == ERROR_MARK || coder == ERROR_MARK) return error_mark_node;
  if (codel == REFERENCE_TYPE) my_friendly_abort(317);
  if (TYPE_MAIN_VARIANT(type) == TYPE_MAIN_VARIANT(rhstype)) {
    tree nop = build1(NOP_EXPR, type, rhs);
    if (TREE_CONSTANT(rhs)) TREE_CONSTANT(nop) = 1;
    return nop;
  }
  if ((class_type_p(type) && TYPE_LANG_SPECIFIC(type) && TYPE_HAS_CONSTRUCTOR(type)) || class_type_p(rhstype))
    return convert(type, rhs);
  cp_error("%s to `%T' from `%T'", errtype, type, rhstype);
  return error_mark_node;
}

// RHS converted to TYPE to initialise EXP (null: a temporary or an argument;
// FLAGS for the look-ups; ERRTYPE, FNDECL and PARMNUM name the context in
// messages): a reference is bound by convert_to_reference, a signature
// pointer built, a class object made by its copy constructor (or an
// existing construction redirected into EXP, or copied bitwise, warning
// when the class defines operator=), and anything else converted as an
// assignment.  Resolves offset references and overloaded names first.
// Returns the converted tree, or error_mark_node.
tree convert_for_initialization(tree exp, tree type, tree rhs, int flags, const char *errtype, tree fndecl,
                                int parmnum) {
  tree_code codel = TREE_CODE(type);
  if (codel != REFERENCE_TYPE && TREE_CODE(rhs) == NOP_EXPR &&
      TREE_TYPE(rhs) == TREE_TYPE(TREE_OPERAND(rhs, 0)) && lvalue_p(TREE_OPERAND(rhs, 0)))
    rhs = TREE_OPERAND(rhs, 0);
  if (rhs == error_mark_node || (TREE_CODE(rhs) == TREE_LIST && TREE_VALUE(rhs) == error_mark_node))
    return error_mark_node;
  if (TREE_TYPE(rhs) && TREE_CODE(TREE_TYPE(rhs)) == OFFSET_TYPE) {
    rhs = resolve_offset_ref(rhs);
    if (rhs == error_mark_node) return error_mark_node;
  }
  if (TREE_TYPE(rhs) && TREE_CODE(TREE_TYPE(rhs)) == REFERENCE_TYPE) rhs = convert_from_reference(rhs);
  if (TREE_TYPE(rhs)) {
    tree_code coder = TREE_CODE(TREE_TYPE(rhs));
    bool array_target = codel == ARRAY_TYPE || (codel == REFERENCE_TYPE && TREE_CODE(TREE_TYPE(type)) == ARRAY_TYPE);
    if (coder == FUNCTION_TYPE || coder == METHOD_TYPE || (coder == ARRAY_TYPE && !array_target))
      rhs = default_conversion(rhs);
    if (TREE_TYPE(rhs) && TREE_CODE(TREE_TYPE(rhs)) == LANG_TYPE) rhs = instantiate_type(type, rhs, 1);
  }
  if (rhs == error_mark_node || !TREE_TYPE(rhs) || TREE_TYPE(rhs) == error_mark_node) return error_mark_node;
  tree rhstype = TREE_TYPE(rhs);

  if (codel == REFERENCE_TYPE) {
    int errors = errorcount, warnings = warningcount;
    tree result = convert_to_reference(type, rhs, CV_IMPLICIT, flags, exp ? exp : error_mark_node);
    if (fndecl) {
      if (warningcount > warnings)
        cp_warning_at("in passing argument %P of `%+D'", parmnum, fndecl);
      else if (errorcount > errors)
        cp_error_at("in passing argument %P of `%+D'", parmnum, fndecl);
    }
    return result;
  }
  rhs = require_complete_type(rhs);
  if (rhs == error_mark_node) return error_mark_node;
  if (exp && require_complete_type(exp) == error_mark_node) return error_mark_node;
  if (TYPE_LANG_SPECIFIC(type) && (IS_SIGNATURE_POINTER(type) || IS_SIGNATURE_REFERENCE(type)))
    return build_signature_pointer_constructor(type, rhs);

  if (class_type_p(type) && (TYPE_NEEDS_CONSTRUCTING(type) || TREE_HAS_CONSTRUCTOR(rhs))) {
    if (TYPE_MAIN_VARIANT(type) == TYPE_MAIN_VARIANT(rhstype)) {
      if (TREE_CODE(rhs) == CALL_EXPR) return build_cplus_new(type, rhs, 0);
      if (TREE_CODE(rhs) == TARGET_EXPR) return rhs;
      if (TREE_CODE(rhs) == INDIRECT_REF && TREE_HAS_CONSTRUCTOR(rhs)) {
        tree call = TREE_OPERAND(rhs, 0);
        my_friendly_assert(TREE_CODE(call) == CALL_EXPR, 318);
        if (exp) {
          tree args = TREE_OPERAND(call, 1);
          my_friendly_assert(args && TREE_VALUE(args) == integer_zero_node, 316);
          TREE_VALUE(args) = build_unary_op(ADDR_EXPR, exp, 0);
          return call;
        }
        return build_cplus_new(type, call, 0);
      }
      if (TYPE_LANG_SPECIFIC(type) && !TYPE_HAS_COMPLEX_INIT_REF(type)) return rhs;
    }
    if (TYPE_MAIN_VARIANT(type) == TYPE_MAIN_VARIANT(rhstype) ||
        (class_type_p(rhstype) && get_base_distance(type, rhstype, 0, nullptr) >= 0)) {
      if (TYPE_LANG_SPECIFIC(type) && TYPE_HAS_INIT_REF(type)) {
        tree init = build_method_call(exp, constructor_name_full(type), build_tree_list(nullptr, rhs),
                                      TYPE_BINFO(type), LK_NORMAL);
        if (init == error_mark_node) return error_mark_node;
        if (!exp) return build_cplus_new(type, init, 0);
        return build(COMPOUND_EXPR, type, init, exp);
      }
      if (TYPE_LANG_SPECIFIC(type) && TYPE_HAS_ASSIGNMENT(type))
        cp_warning("bitwise copy: `%T' defines operator=", type);
      if (TREE_CODE(rhstype) == REFERENCE_TYPE) rhs = convert_from_reference(rhs);
      if (type != rhstype) {
        tree nrhs = build1(NOP_EXPR, type, rhs);
        TREE_CONSTANT(nrhs) = TREE_CONSTANT(rhs);
        rhs = nrhs;
      }
      return rhs;
    }
    return cp_convert(type, rhs, CV_CONVERT, flags);
  }
  if (type == TREE_TYPE(rhs)) {
    if (TREE_READONLY_DECL_P(rhs)) rhs = decl_constant_value(rhs);
    return rhs;
  }
  return convert_for_assignment(type, rhs, errtype, fndecl, parmnum);
}

}  // namespace compiler
