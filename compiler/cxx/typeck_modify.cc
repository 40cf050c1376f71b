// Assignments: plain `=', the compound assignments and the initialisation
// of an object by an init_expr, with the C++ lvalue rules for the left side
// (comma, conditional, assignment and cast expressions), class objects
// assigned through operator= or constructed through their constructors,
// and arrays copied element by element.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/typeck_local.h"
#include "compiler/cxx/xref.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"

namespace compiler {

using namespace typeck_local;

namespace {

// An expression whose value need not be reported as unused.
#define TREE_NO_UNUSED_WARNING(NODE) TREE_LANG_FLAG_0(NODE)

bool conversion_code_p(tree_code c) {
  return c == NOP_EXPR || c == CONVERT_EXPR || c == FLOAT_EXPR || c == FIX_TRUNC_EXPR || c == FIX_FLOOR_EXPR ||
         c == FIX_ROUND_EXPR || c == FIX_CEIL_EXPR;
}

// When this holds and both sides share a main variant, build_modify_expr skips the constructor
// call and lets a plain INIT_EXPR node copy the object. trivial_assign_ref_p plays the same part
// for operator= and MODIFY_EXPR.
bool trivial_init_ref_p(tree type) {
  return TYPE_LANG_SPECIFIC(type) && TYPE_HAS_INIT_REF(type) && !TYPE_HAS_COMPLEX_INIT_REF(type);
}

bool trivial_assign_ref_p(tree type) {
  return TYPE_LANG_SPECIFIC(type) && TYPE_HAS_ASSIGN_REF(type) && !TYPE_HAS_COMPLEX_ASSIGN_REF(type);
}

// A class or union whose fields include a read-only one.
bool readonly_fields_p(tree type) {
  if (!IS_AGGR_TYPE_CODE(TREE_CODE(type))) return false;
  for (tree f = TYPE_FIELDS(type); f; f = TREE_CHAIN(f))
    if (TREE_CODE(f) == FIELD_DECL && (TREE_READONLY(f) || TREE_READONLY(TREE_TYPE(f)))) return true;
  return false;
}

// The copy of one array into another, expanded at once.
tree array_copy(tree lhs, tree lhstype, tree newrhs, int from_array) {
  tree result = make_node(RTL_EXPR);
  TREE_TYPE(result) = void_type_node;
  // Stack adjustments still pending belong to the code before this expression, so they are flushed
  // before the sequence opens. Those the copy itself leaves are flushed inside it, before
  // get_insns collects the instructions.
  do_pending_stack_adjust();
  start_sequence_for_rtl_expr(result);
  emit_note(nullptr, -1);
  expand_vec_init(lhs, lhs, array_type_nelts(lhstype), newrhs, from_array);
  do_pending_stack_adjust();
  TREE_SIDE_EFFECTS(result) = 1;
  RTL_EXPR_SEQUENCE(result) = get_insns();
  end_sequence();
  return result;
}

// The assignment of a value with a clean-up: compute it into its
// temporary, copy the temporary, run the clean-up and yield the lhs.
tree assign_with_cleanup(tree lhs, tree lhstype, tree newrhs) {
  tree cleanup = TREE_OPERAND(newrhs, 2);
  tree value = TREE_OPERAND(newrhs, 0);
  tree slot;
  if (TREE_CODE(value) == TARGET_EXPR) {
    slot = TREE_OPERAND(value, 0);
  } else if (TREE_CODE(value) == ADDR_EXPR) {
    warning("address taken of temporary object");
    slot = TREE_OPERAND(value, 0);
    if (TREE_CODE(slot) == TARGET_EXPR) slot = TREE_OPERAND(slot, 0);
  } else {
    my_friendly_abort(118);
  }
  // tree_cons puts each entry in front, so the list is built backwards and evaluates as value, lhs
  // = slot, clean-up, lhs. The copy must precede the clean-up, which may destroy the temporary,
  // and the lhs stands last because a compound expression yields its last operand.
  tree exprlist = tree_cons(NULL_TREE, cleanup, build_tree_list(NULL_TREE, lhs));
  exprlist = tree_cons(NULL_TREE, build(MODIFY_EXPR, TREE_TYPE(lhs), lhs, slot), exprlist);
  exprlist = tree_cons(NULL_TREE, value, exprlist);
  return convert(lhstype, build_compound_expr(exprlist));
}

}  // namespace

// Expands T at once into an instruction sequence held by an RTL_EXPR, flushing stack adjustments
// in the same order as array_copy. Here the node also has a value: the rtx from expand_expr goes
// into RTL_EXPR_RTL, and the type is that of T.
tree expand_target_expr(tree t) {
  tree xval = make_node(RTL_EXPR);
  do_pending_stack_adjust();
  start_sequence_for_rtl_expr(xval);
  emit_note(nullptr, -1);
  rtx value = expand_expr(t, nullptr, VOIDmode, 0);
  do_pending_stack_adjust();
  TREE_SIDE_EFFECTS(xval) = 1;
  RTL_EXPR_SEQUENCE(xval) = get_insns();
  end_sequence();
  RTL_EXPR_RTL(xval) = value;
  TREE_TYPE(xval) = TREE_TYPE(t);
  return xval;
}

// MODIFYCODE is NOP_EXPR for plain `=', INIT_EXPR for an initialisation, and otherwise the binary
// operator of a compound assignment. Compound left sides are first rewritten by recursion on their
// operands. Then class objects go to their member functions, a compound operator is folded into
// the new value, and that value is converted and stored. Errors found here yield error_mark_node.
tree build_modify_expr(tree lhs, tree_code modifycode, tree rhs) {
  if (TREE_CODE(lhs) == ERROR_MARK || TREE_CODE(rhs) == ERROR_MARK) return error_mark_node;
  if (!TREE_TYPE(lhs) || TREE_TYPE(lhs) == error_mark_node) return error_mark_node;
  lhs = require_complete_type(lhs);
  if (lhs == error_mark_node) return error_mark_node;
  if (flag_gc && TREE_TYPE(rhs) && type_needs_gc_entry(TREE_TYPE(rhs)) && !value_safe_from_gc(lhs, rhs))
    rhs = protect_value_from_gc(lhs, rhs);
  tree newrhs = rhs;
  tree lhstype = TREE_TYPE(lhs);

  if (IS_AGGR_TYPE_CODE(TREE_CODE(lhstype)) && TYPE_LANG_SPECIFIC(lhstype) &&
      (IS_SIGNATURE_POINTER(lhstype) || IS_SIGNATURE_REFERENCE(lhstype)))
    return build_signature_pointer_constructor(lhs, rhs);

  switch (TREE_CODE(lhs)) {
    case PREDECREMENT_EXPR:
    case PREINCREMENT_EXPR: {
      // `++x = 5' becomes `(++x, x = 5)'. The operand then occurs twice, so side effects inside
      // it, as in `++a[f()] = 5', are stabilised to happen once.
      if (TREE_SIDE_EFFECTS(TREE_OPERAND(lhs, 0)))
        lhs = build(TREE_CODE(lhs), TREE_TYPE(lhs), stabilize_reference(TREE_OPERAND(lhs, 0)), TREE_OPERAND(lhs, 1));
      tree assign = build_modify_expr(TREE_OPERAND(lhs, 0), modifycode, rhs);
      if (assign == error_mark_node) return assign;
      return build(COMPOUND_EXPR, lhstype, lhs, assign);
    }
    case COMPOUND_EXPR: {
      newrhs = build_modify_expr(TREE_OPERAND(lhs, 1), modifycode, rhs);
      if (newrhs == error_mark_node) return error_mark_node;
      return build(COMPOUND_EXPR, lhstype, TREE_OPERAND(lhs, 0), newrhs);
    }
    case MODIFY_EXPR: {
      // `(a = b) = c' becomes `(a = b, a = c)', so both stores take place.
      newrhs = build_modify_expr(TREE_OPERAND(lhs, 0), modifycode, rhs);
      if (newrhs == error_mark_node) return error_mark_node;
      return build(COMPOUND_EXPR, lhstype, lhs, newrhs);
    }
    case COND_EXPR: {
      // `(p ? a : b) = c' becomes `(c, p ? (a = c) : (b = c))'. save_expr makes all uses of the
      // right side share one evaluation, and naming it ahead of the condition has it computed
      // before the branch, where either arm can use it.
      rhs = save_expr(rhs);
      tree cond = build_conditional_expr(
          TREE_OPERAND(lhs, 0), build_modify_expr(convert(TREE_TYPE(lhs), TREE_OPERAND(lhs, 1)), modifycode, rhs),
          build_modify_expr(convert(TREE_TYPE(lhs), TREE_OPERAND(lhs, 2)), modifycode, rhs));
      if (cond == error_mark_node) return cond;
      return build(COMPOUND_EXPR, TREE_TYPE(lhs), convert(void_type_node, rhs), cond);
    }
    default:
      break;
  }

  if (TREE_CODE(lhs) == CP_OFFSET_REF) {
    // No object operand means a static member, which is an ordinary variable and simply replaces
    // the reference.
    if (!TREE_OPERAND(lhs, 0)) {
      if (TREE_CODE(TREE_OPERAND(lhs, 1)) != VAR_DECL) {
        compiler_error("invalid static class member");
        return error_mark_node;
      }
      lhs = TREE_OPERAND(lhs, 1);
    } else {
      lhs = resolve_offset_ref(lhs);
    }
    if (lhs == error_mark_node) return lhs;
  }
  // An initialisation keeps the reference itself, since it binds it; an assignment goes through to
  // the object referred to.
  if (modifycode != INIT_EXPR && TREE_CODE(TREE_TYPE(lhs)) == REFERENCE_TYPE) lhs = convert_from_reference(lhs);
  // For a bit-field, lhstype may later narrow to the type that is really stored. olhstype keeps
  // the type the finished expression is converted back to.
  tree olhstype = lhstype = TREE_TYPE(lhs);

  if (modifycode == INIT_EXPR) {
    if (class_type_p(lhstype)) {
      if (!TYPE_HAS_CONSTRUCTOR(lhstype)) {
        cp_error("`%T' has no constructors", lhstype);
        return error_mark_node;
      }
      // A copy from the same class, qualifiers aside, with a trivial copy constructor drops
      // through to the plain INIT_EXPR below. Any other initialiser of a class object becomes a
      // constructor call, and that call is the whole result.
      if (!(trivial_init_ref_p(lhstype) && TREE_TYPE(newrhs) &&
            TYPE_MAIN_VARIANT(lhstype) == TYPE_MAIN_VARIANT(TREE_TYPE(newrhs)))) {
        tree result = build_method_call(lhs, constructor_name_full(lhstype), build_tree_list(NULL_TREE, rhs),
                                        NULL_TREE, LK_NORMAL);
        return result ? result : error_mark_node;
      }
    }
  } else if (modifycode == NOP_EXPR) {
    if (class_type_p(lhstype)) {
      if (!TYPE_LANG_SPECIFIC(lhstype) || !TYPE_HAS_ASSIGNMENT(lhstype)) {
        cp_error("`%T' does not define operator=", lhstype);
        return error_mark_node;
      }
      if (trivial_assign_ref_p(lhstype) && TREE_TYPE(newrhs) &&
          TYPE_MAIN_VARIANT(lhstype) == TYPE_MAIN_VARIANT(TREE_TYPE(newrhs))) {
        // The result is discarded: this lookup runs just for warn_synth, and the copy is still
        // done by a plain node.
        if (warn_synth) build_opfncall(MODIFY_EXPR, LK_SPECULATIVE, lhs, rhs, make_node(NOP_EXPR));
      } else {
        tree result = build_opfncall(MODIFY_EXPR, LK_NORMAL, lhs, rhs, make_node(NOP_EXPR));
        return result ? result : error_mark_node;
      }
    }
  } else if (class_operand_p(lhs)) {
    tree lhs_tmp = lhs, rhs_tmp = rhs;
    if (!build_default_binary_type_conversion(modifycode, &lhs_tmp, &rhs_tmp)) {
      cp_error("no match for `%O(%#T, %#T)'", static_cast<int>(modifycode), TREE_TYPE(lhs), TREE_TYPE(rhs));
      return error_mark_node;
    }
    lhs = stabilize_reference(lhs_tmp);
    lhstype = TREE_TYPE(lhs);
    newrhs = build_binary_op(modifycode, lhs, rhs_tmp, 1);
    if (newrhs == error_mark_node) return error_mark_node;
  } else {
    // The left side is both read and stored into, so it must be evaluated once: `a[i++] += 2'
    // stores a[i] + 2 into a[i] with a single increment.
    lhs = stabilize_reference(lhs);
    newrhs = build_binary_op(modifycode, lhs, rhs, 1);
    if (newrhs == error_mark_node) return error_mark_node;
  }

  if (conversion_code_p(TREE_CODE(lhs))) {
    // A cast used as an lvalue: assign to the cast's operand.
    tree_code rc = TREE_CODE(TREE_TYPE(newrhs));
    if (rc == ARRAY_TYPE || rc == FUNCTION_TYPE || rc == METHOD_TYPE || rc == OFFSET_TYPE)
      newrhs = default_conversion(newrhs);
    // The value is converted to the cast's type first and then to the operand's own type. With an
    // 8-bit signed char and an int i, `(char) i = 300' stores 44 in i and yields 44 as a char.
    // NOP_EXPR is passed because a compound operator has already been applied; passing modifycode
    // would apply it twice.
    tree inner = TREE_OPERAND(lhs, 0);
    if (pedantic && !lvalue_p(lhs)) pedwarn("cast to non-reference type used as lvalue");
    tree result = build_modify_expr(inner, NOP_EXPR, convert(TREE_TYPE(inner), convert(lhstype, newrhs)));
    if (result == error_mark_node) return result;
    return convert(TREE_TYPE(lhs), result);
  }

  if (!lvalue_or_else(lhs, "assignment")) return error_mark_node;
  Orv_xref_assign(lhs);

  bool signature_field = TREE_CODE(lhs) == COMPONENT_REF && TREE_TYPE(TREE_OPERAND(lhs, 0)) &&
                         TYPE_LANG_SPECIFIC(TREE_TYPE(TREE_OPERAND(lhs, 0))) &&
                         IS_AGGR_TYPE_CODE(TREE_CODE(TREE_TYPE(TREE_OPERAND(lhs, 0)))) &&
                         (IS_SIGNATURE_POINTER(TREE_TYPE(TREE_OPERAND(lhs, 0))) ||
                          IS_SIGNATURE_REFERENCE(TREE_TYPE(TREE_OPERAND(lhs, 0))));
  // Initialisation is exempt, since a const object has to receive its value somehow. The error
  // does not end the work: the assignment is still built and checked further.
  if (modifycode != INIT_EXPR && !signature_field &&
      (TREE_READONLY(lhs) || TYPE_READONLY(lhstype) || readonly_fields_p(lhstype) ||
       (TREE_CODE(lhstype) == REFERENCE_TYPE && TYPE_READONLY(TREE_TYPE(lhstype)))))
    readonly_error(lhs, "assignment", 0);

  if (TREE_CODE(lhs) == COMPONENT_REF &&
      (TREE_CODE(lhstype) == INTEGER_TYPE || TREE_CODE(lhstype) == REAL_TYPE || TREE_CODE(lhstype) == ENUMERAL_TYPE))
    lhstype = TREE_TYPE(get_unwidened(lhs, nullptr));

  if (current_class_decl && lhs == current_class_decl) {
    // Only a positive flag_this_is_variable asks for the warning; init_vbase_pointers makes it
    // negative while it builds its assignments.
    if (flag_this_is_variable > 0 && current_function_decl && DECL_NAME(current_function_decl) &&
        !(DECL_LANG_SPECIFIC(current_function_decl) && DECL_CONSTRUCTOR_P(current_function_decl) &&
          DECL_CLASS_CONTEXT(current_function_decl) == current_class_type))
      warning("assignment to `this' not in constructor or destructor");
    current_function_just_assigned_this = 1;
  }

  // The name of an overloaded function has no definite type until the type of the left side picks
  // an instance. This must precede the code below that inspects the type of newrhs.
  if (type_unknown_p(newrhs)) {
    newrhs = require_instantiated_type(lhstype, newrhs, error_mark_node);
    if (newrhs == error_mark_node) return error_mark_node;
  }

  if (modifycode != INIT_EXPR) {
    // A compound operator is already part of newrhs, so from here on modifycode is either
    // INIT_EXPR or NOP_EXPR.
    modifycode = NOP_EXPR;
    if (TREE_CODE(lhstype) == REFERENCE_TYPE) {
      lhs = convert_from_reference(lhs);
      lhstype = TREE_TYPE(lhs);
    }
    if (TREE_TYPE(newrhs) && TREE_CODE(TREE_TYPE(newrhs)) == REFERENCE_TYPE) newrhs = convert_from_reference(newrhs);
    if (!TYPE_SIZE(lhstype)) {
      incomplete_type_error(lhs, lhstype);
      return error_mark_node;
    }
    // The lhs may be used more than once below, for instance when it is repeated to give the value
    // of an enumeration assignment.
    if (TREE_SIDE_EFFECTS(lhs)) lhs = stabilize_reference(lhs);
    if (TREE_SIDE_EFFECTS(newrhs)) newrhs = stabilize_reference(newrhs);
  }

  if (TREE_CODE(lhstype) == ARRAY_TYPE) {
    if (!TREE_TYPE(newrhs) || !comptypes(lhstype, TREE_TYPE(newrhs), 0)) {
      cp_error("incompatible types in assignment of `%T' to `%T'", TREE_TYPE(rhs), lhstype);
      return error_mark_node;
    }
    if (pedantic && current_function_decl && !DECL_ARTIFICIAL(current_function_decl))
      pedwarn("ANSI C++ forbids assignment of arrays");
    int from_array = TREE_CODE(TREE_TYPE(newrhs)) != ARRAY_TYPE ? 0 : modifycode == INIT_EXPR ? 1 : 2;
    return array_copy(lhs, lhstype, newrhs, from_array);
  }

  if (modifycode == INIT_EXPR) {
    newrhs = convert_for_initialization(lhs, lhstype, newrhs, LK_NORMAL, "assignment", NULL_TREE, 0);
    // DECL_INITIAL of the result declaration records that the return value has been set, which is
    // how a second initialisation is noticed.
    if (current_function_decl && lhs == DECL_RESULT(current_function_decl)) {
      if (DECL_INITIAL(lhs)) warning("return value from function receives multiple initializations");
      DECL_INITIAL(lhs) = newrhs;
    }
  } else if (TREE_CODE(olhstype) == ENUMERAL_TYPE && TREE_CODE(lhstype) == INTEGER_TYPE) {
    // An enumeration bit-field stored as an integer.
    newrhs = convert_for_assignment(olhstype, newrhs, "assignment", NULL_TREE, 0);
    // The check above runs against the enumeration, so its conversion rules apply to the value;
    // the forced conversion then just changes the type to the one stored.
    if (newrhs != error_mark_node) newrhs = convert_force(lhstype, newrhs, 0);
  } else {
    newrhs = convert_for_assignment(lhstype, newrhs, "assignment", NULL_TREE, 0);
  }
  if (newrhs == error_mark_node || TREE_CODE(newrhs) == ERROR_MARK) return error_mark_node;
  if (TREE_CODE(newrhs) == CALL_EXPR && TYPE_NEEDS_CONSTRUCTING(lhstype)) newrhs = build_cplus_new(lhstype, newrhs, 0);
  if (TREE_CODE(newrhs) == TARGET_EXPR) newrhs = expand_target_expr(newrhs);

  tree_code node_code = modifycode == NOP_EXPR ? MODIFY_EXPR : INIT_EXPR;
  tree result;
  if (TREE_CODE(newrhs) == COND_EXPR) {
    // If the lhs contains calls, the two arms cannot share one tree, because a call expanded for
    // the first arm would be missing from the second; lhs1 is the copy for the second arm. When
    // break_out_calls returns the lhs unchanged, the conditional is stored like any other value.
    tree lhs1 = break_out_calls(lhs);
    if (lhs1 == lhs) {
      result = build(node_code, lhstype, lhs, newrhs);
    } else {
      tree cond = TREE_OPERAND(newrhs, 0);
      // Evaluating the lhs ahead of the condition makes its side effects happen before the branch,
      // whichever arm is taken.
      if (TREE_SIDE_EFFECTS(lhs))
        cond = build_compound_expr(tree_cons(NULL_TREE, lhs, build_tree_list(NULL_TREE, cond)));
      result = build(COND_EXPR, lhstype, cond,
                     build_modify_expr(lhs, modifycode, convert(lhstype, TREE_OPERAND(newrhs, 1))),
                     build_modify_expr(lhs1, modifycode, convert(lhstype, TREE_OPERAND(newrhs, 2))));
    }
  } else if (modifycode != INIT_EXPR && TREE_CODE(newrhs) == WITH_CLEANUP_EXPR) {
    result = assign_with_cleanup(lhs, lhstype, newrhs);
  } else {
    result = build(node_code, lhstype, lhs, newrhs);
  }
  if (result == error_mark_node) return result;
  TREE_SIDE_EFFECTS(result) = 1;

  if (olhstype == TREE_TYPE(result)) return result;
  if (TREE_CODE(olhstype) == ENUMERAL_TYPE && TREE_CODE(TREE_TYPE(result)) == INTEGER_TYPE) {
    // The value of an enumeration assignment is the lhs itself.
    result = build(COMPOUND_EXPR, olhstype, result, lhs);
    // The trailing lhs only supplies a value, so a statement such as `e = v;' that ignores it
    // deserves no warning.
    TREE_NO_UNUSED_WARNING(result) = 1;
    return result;
  }
  return convert_for_assignment(olhstype, result, "assignment", NULL_TREE, 0);
}

}  // namespace compiler
