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
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/typeck/typeck_local.h"
#include "compiler/cxx/xref.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"

namespace compiler {

using namespace typeck_local;

namespace {

// An expression whose value need not be reported as unused.
#define TREE_NO_UNUSED_WARNING(NODE) TREE_LANG_FLAG_0(NODE)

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
  tree exprlist = tree_cons(NULL_TREE, cleanup, build_tree_list(NULL_TREE, lhs));
  exprlist = tree_cons(NULL_TREE, build(MODIFY_EXPR, TREE_TYPE(lhs), lhs, slot), exprlist);
  exprlist = tree_cons(NULL_TREE, value, exprlist);
  return convert(lhstype, build_compound_expr(exprlist));
}

}  // namespace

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

namespace {

// One assignment being built: the operator, the left side as given and as
// resolved, the right side as given and as it becomes the stored value,
// the type assigned to and the type of the left side before a bit-field
// or reference was looked through.
struct modify_job {
  tree lhs;
  tree_code modifycode;
  tree rhs;
  tree newrhs = nullptr;
  tree lhstype = nullptr, olhstype = nullptr;
};

// Operands in error or of incomplete type stop the assignment; a value
// the collector must see is protected first.
bool check_operands(modify_job &m) {
  if (TREE_CODE(m.lhs) == ERROR_MARK || TREE_CODE(m.rhs) == ERROR_MARK) return false;
  if (!TREE_TYPE(m.lhs) || TREE_TYPE(m.lhs) == error_mark_node) return false;
  m.lhs = require_complete_type(m.lhs);
  if (m.lhs == error_mark_node) return false;
  if (flag_gc && TREE_TYPE(m.rhs) && type_needs_gc_entry(TREE_TYPE(m.rhs)) && !value_safe_from_gc(m.lhs, m.rhs))
    m.rhs = protect_value_from_gc(m.lhs, m.rhs);
  m.newrhs = m.rhs;
  m.lhstype = TREE_TYPE(m.lhs);
  return true;
}

// A left side that is itself an expression with a value: an increment,
// a comma, an assignment or a conditional is assigned through; null for
// any other left side.
tree assign_through_expression(modify_job &m) {
  tree lhs = m.lhs, rhs = m.rhs;
  switch (TREE_CODE(lhs)) {
    case PREDECREMENT_EXPR:
    case PREINCREMENT_EXPR: {
      if (TREE_SIDE_EFFECTS(TREE_OPERAND(lhs, 0)))
        lhs = build(TREE_CODE(lhs), TREE_TYPE(lhs), stabilize_reference(TREE_OPERAND(lhs, 0)), TREE_OPERAND(lhs, 1));
      tree assign = build_modify_expr(TREE_OPERAND(lhs, 0), m.modifycode, rhs);
      if (assign == error_mark_node) return assign;
      return build(COMPOUND_EXPR, m.lhstype, lhs, assign);
    }
    case COMPOUND_EXPR: {
      tree newrhs = build_modify_expr(TREE_OPERAND(lhs, 1), m.modifycode, rhs);
      if (newrhs == error_mark_node) return error_mark_node;
      return build(COMPOUND_EXPR, m.lhstype, TREE_OPERAND(lhs, 0), newrhs);
    }
    case MODIFY_EXPR: {
      tree newrhs = build_modify_expr(TREE_OPERAND(lhs, 0), m.modifycode, rhs);
      if (newrhs == error_mark_node) return error_mark_node;
      return build(COMPOUND_EXPR, m.lhstype, lhs, newrhs);
    }
    case COND_EXPR: {
      rhs = save_expr(rhs);
      tree cond = build_conditional_expr(
          TREE_OPERAND(lhs, 0), build_modify_expr(convert(TREE_TYPE(lhs), TREE_OPERAND(lhs, 1)), m.modifycode, rhs),
          build_modify_expr(convert(TREE_TYPE(lhs), TREE_OPERAND(lhs, 2)), m.modifycode, rhs));
      if (cond == error_mark_node) return cond;
      return build(COMPOUND_EXPR, TREE_TYPE(lhs), convert(void_type_node, rhs), cond);
    }
    default:
      return nullptr;
  }
}

// An offset reference on the left resolved to its member, a reference
// looked through unless it is being initialised; false on an error.
bool resolve_lhs(modify_job &m) {
  if (TREE_CODE(m.lhs) == CP_OFFSET_REF) {
    if (!TREE_OPERAND(m.lhs, 0)) {
      if (TREE_CODE(TREE_OPERAND(m.lhs, 1)) != VAR_DECL) {
        compiler_error("invalid static class member");
        return false;
      }
      m.lhs = TREE_OPERAND(m.lhs, 1);
    } else {
      m.lhs = resolve_offset_ref(m.lhs);
    }
    if (m.lhs == error_mark_node) return false;
  }
  if (m.modifycode != INIT_EXPR && TREE_CODE(TREE_TYPE(m.lhs)) == REFERENCE_TYPE) m.lhs = convert_from_reference(m.lhs);
  m.olhstype = m.lhstype = TREE_TYPE(m.lhs);
  return true;
}

// A class object initialised by its constructor or assigned by its
// operator=, the value of a compound assignment; the call is the result
// at once (error_mark_node when it fails), null when the assignment goes
// on with a right side in newrhs.
tree class_assignment_or_operation(modify_job &m) {
  tree lhstype = m.lhstype;
  if (m.modifycode == INIT_EXPR) {
    if (plain_class_type_p(lhstype)) {
      if (!TYPE_HAS_CONSTRUCTOR(lhstype)) {
        cp_error("`%T' has no constructors", lhstype);
        return error_mark_node;
      }
      if (!(trivial_init_ref_p(lhstype) && TREE_TYPE(m.newrhs) &&
            TYPE_MAIN_VARIANT(lhstype) == TYPE_MAIN_VARIANT(TREE_TYPE(m.newrhs)))) {
        // The object initialised is a whole one: a class with virtual
        // bases builds them too.
        tree parms = build_tree_list(NULL_TREE, m.rhs);
        int flags = LK_NORMAL;
        if (TYPE_USES_VIRTUAL_BASECLASSES(lhstype)) {
          parms = tree_cons(NULL_TREE, integer_one_node, parms);
          flags |= LK_IN_CHARGE_ADDED;
        }
        tree result = build_method_call(m.lhs, constructor_name_full(lhstype), parms, NULL_TREE, flags);
        return result ? result : error_mark_node;
      }
    }
  } else if (m.modifycode == NOP_EXPR) {
    if (plain_class_type_p(lhstype)) {
      if (!TYPE_LANG_SPECIFIC(lhstype) || !TYPE_HAS_ASSIGNMENT(lhstype)) {
        cp_error("`%T' does not define operator=", lhstype);
        return error_mark_node;
      }
      if (trivial_assign_ref_p(lhstype) && TREE_TYPE(m.newrhs) &&
          TYPE_MAIN_VARIANT(lhstype) == TYPE_MAIN_VARIANT(TREE_TYPE(m.newrhs))) {
        if (warn_synth) build_opfncall(MODIFY_EXPR, LK_SPECULATIVE, m.lhs, m.rhs, make_node(NOP_EXPR));
      } else {
        tree result = build_opfncall(MODIFY_EXPR, LK_NORMAL, m.lhs, m.rhs, make_node(NOP_EXPR));
        return result ? result : error_mark_node;
      }
    }
  } else if (class_operand_p(m.lhs)) {
    tree lhs_tmp = m.lhs, rhs_tmp = m.rhs;
    if (!build_default_binary_type_conversion(m.modifycode, &lhs_tmp, &rhs_tmp)) {
      cp_error("no match for `%O(%#T, %#T)'", static_cast<int>(m.modifycode), TREE_TYPE(m.lhs), TREE_TYPE(m.rhs));
      return error_mark_node;
    }
    m.lhs = stabilize_reference(lhs_tmp);
    m.lhstype = TREE_TYPE(m.lhs);
    m.newrhs = build_binary_op(m.modifycode, m.lhs, rhs_tmp, 1);
    if (m.newrhs == error_mark_node) return error_mark_node;
  } else {
    m.lhs = stabilize_reference(m.lhs);
    m.newrhs = build_binary_op(m.modifycode, m.lhs, m.rhs, 1);
    if (m.newrhs == error_mark_node) return error_mark_node;
  }
  return nullptr;
}

// A cast used as an lvalue: assign to the cast's operand.
tree assign_through_cast(modify_job &m) {
  tree_code rc = TREE_CODE(TREE_TYPE(m.newrhs));
  if (rc == ARRAY_TYPE || rc == FUNCTION_TYPE || rc == METHOD_TYPE || rc == OFFSET_TYPE)
    m.newrhs = default_conversion(m.newrhs);
  tree inner = TREE_OPERAND(m.lhs, 0);
  if (pedantic && !lvalue_p(m.lhs)) pedwarn("cast to non-reference type used as lvalue");
  tree result = build_modify_expr(inner, NOP_EXPR, convert(TREE_TYPE(inner), convert(m.lhstype, m.newrhs)));
  if (result == error_mark_node) return result;
  return convert(TREE_TYPE(m.lhs), result);
}

// The left side must be a modifiable lvalue (a read-only one is
// reported, not refused); the type stored into a bit-field is its own.
bool check_lvalue(modify_job &m) {
  if (!lvalue_or_else(m.lhs, "assignment")) return false;
  Orv_xref_assign(m.lhs);

  tree lhs = m.lhs, lhstype = m.lhstype;
  bool signature_field = TREE_CODE(lhs) == COMPONENT_REF && TREE_TYPE(TREE_OPERAND(lhs, 0)) &&
                         TYPE_LANG_SPECIFIC(TREE_TYPE(TREE_OPERAND(lhs, 0))) &&
                         IS_AGGR_TYPE_CODE(TREE_CODE(TREE_TYPE(TREE_OPERAND(lhs, 0)))) &&
                         (IS_SIGNATURE_POINTER(TREE_TYPE(TREE_OPERAND(lhs, 0))) ||
                          IS_SIGNATURE_REFERENCE(TREE_TYPE(TREE_OPERAND(lhs, 0))));
  if (m.modifycode != INIT_EXPR && !signature_field &&
      (TREE_READONLY(lhs) || TYPE_READONLY(lhstype) || readonly_fields_p(lhstype) ||
       (TREE_CODE(lhstype) == REFERENCE_TYPE && TYPE_READONLY(TREE_TYPE(lhstype)))))
    readonly_error(lhs, "assignment", 0);

  if (TREE_CODE(lhs) == COMPONENT_REF &&
      (TREE_CODE(lhstype) == INTEGER_TYPE || TREE_CODE(lhstype) == REAL_TYPE || TREE_CODE(lhstype) == ENUMERAL_TYPE))
    m.lhstype = TREE_TYPE(get_unwidened(lhs, nullptr));
  return true;
}

// An assignment to `this' marks the function as having set it.
void note_this_assignment(const modify_job &m) {
  if (current_class_decl && m.lhs == current_class_decl) {
    if (flag_this_is_variable > 0 && current_function_decl && DECL_NAME(current_function_decl) &&
        !(DECL_LANG_SPECIFIC(current_function_decl) && DECL_CONSTRUCTOR_P(current_function_decl) &&
          DECL_CLASS_CONTEXT(current_function_decl) == current_class_type))
      warning("assignment to `this' not in constructor or destructor");
    current_function_just_assigned_this = 1;
  }
}

// An overloaded function on the right takes the type of the left side;
// an assignment (not an initialisation) looks through references on both
// sides, needs a complete type and evaluates each side once. False on an
// error.
bool prepare_operands(modify_job &m) {
  if (type_unknown_p(m.newrhs)) {
    m.newrhs = require_instantiated_type(m.lhstype, m.newrhs, error_mark_node);
    if (m.newrhs == error_mark_node) return false;
  }

  if (m.modifycode != INIT_EXPR) {
    m.modifycode = NOP_EXPR;
    if (TREE_CODE(m.lhstype) == REFERENCE_TYPE) {
      m.lhs = convert_from_reference(m.lhs);
      m.lhstype = TREE_TYPE(m.lhs);
    }
    if (TREE_TYPE(m.newrhs) && TREE_CODE(TREE_TYPE(m.newrhs)) == REFERENCE_TYPE)
      m.newrhs = convert_from_reference(m.newrhs);
    if (!TYPE_SIZE(m.lhstype)) {
      incomplete_type_error(m.lhs, m.lhstype);
      return false;
    }
    if (TREE_SIDE_EFFECTS(m.lhs)) m.lhs = stabilize_reference(m.lhs);
    if (TREE_SIDE_EFFECTS(m.newrhs)) m.newrhs = stabilize_reference(m.newrhs);
  }
  return true;
}

// An array assigned or initialised from an array of the same type.
tree assign_array(modify_job &m) {
  if (!TREE_TYPE(m.newrhs) || !comptypes(m.lhstype, TREE_TYPE(m.newrhs), 0)) {
    cp_error("incompatible types in assignment of `%T' to `%T'", TREE_TYPE(m.rhs), m.lhstype);
    return error_mark_node;
  }
  if (pedantic && current_function_decl && !DECL_ARTIFICIAL(current_function_decl))
    pedwarn("ANSI C++ forbids assignment of arrays");
  int from_array = TREE_CODE(TREE_TYPE(m.newrhs)) != ARRAY_TYPE ? 0 : m.modifycode == INIT_EXPR ? 1 : 2;
  return array_copy(m.lhs, m.lhstype, m.newrhs, from_array);
}

// The right side converted for the initialisation or the assignment (a
// function's return value records its initialiser); a call building a
// class object gets its temporary. False on an error.
bool convert_rhs(modify_job &m) {
  if (m.modifycode == INIT_EXPR) {
    m.newrhs = convert_for_initialization(m.lhs, m.lhstype, m.newrhs, LK_NORMAL, "assignment", NULL_TREE, 0);
    if (current_function_decl && m.lhs == DECL_RESULT(current_function_decl)) {
      if (DECL_INITIAL(m.lhs)) warning("return value from function receives multiple initializations");
      DECL_INITIAL(m.lhs) = m.newrhs;
    }
  } else if (TREE_CODE(m.olhstype) == ENUMERAL_TYPE && TREE_CODE(m.lhstype) == INTEGER_TYPE) {
    // An enumeration bit-field stored as an integer.
    m.newrhs = convert_for_assignment(m.olhstype, m.newrhs, "assignment", NULL_TREE, 0);
    if (m.newrhs != error_mark_node) m.newrhs = convert_force(m.lhstype, m.newrhs, 0);
  } else {
    m.newrhs = convert_for_assignment(m.lhstype, m.newrhs, "assignment", NULL_TREE, 0);
  }
  if (m.newrhs == error_mark_node || TREE_CODE(m.newrhs) == ERROR_MARK) return false;
  if (TREE_CODE(m.newrhs) == CALL_EXPR && TYPE_NEEDS_CONSTRUCTING(m.lhstype))
    m.newrhs = build_cplus_new(m.lhstype, m.newrhs, 0);
  // A temporary is built apart and then copied, never in the left side
  // itself: the left side would be built twice, or from itself. It is
  // built where the assignment is expanded, so that its cleanup's region
  // opens there, inside the regions around the assignment.
  if (TREE_CODE(m.newrhs) == TARGET_EXPR)
    m.newrhs = build(COMPOUND_EXPR, TREE_TYPE(m.newrhs), m.newrhs, TREE_OPERAND(m.newrhs, 0));
  return true;
}

// The assignment node: a conditional right side whose left side holds
// calls is split into one assignment per arm, a value with a clean-up is
// assigned through its temporary.
tree build_assignment(modify_job &m) {
  tree lhs = m.lhs, newrhs = m.newrhs, lhstype = m.lhstype;
  // A member stored in a narrower type than it is declared with (a
  // bit-field of a char's or a short's width) is stored through a copy of
  // the reference in that type, so that the assignment's value has the
  // node's type; the reference as written stays for an enumeration's value.
  if (TREE_CODE(lhs) == COMPONENT_REF && TREE_TYPE(lhs) != lhstype) {
    lhs = copy_node(lhs);
    TREE_TYPE(lhs) = lhstype;
  }
  tree_code node_code = m.modifycode == NOP_EXPR ? MODIFY_EXPR : INIT_EXPR;
  tree result;
  if (TREE_CODE(newrhs) == COND_EXPR) {
    tree lhs1 = break_out_calls(lhs);
    if (lhs1 == lhs) {
      result = build(node_code, lhstype, lhs, newrhs);
    } else {
      tree cond = TREE_OPERAND(newrhs, 0);
      if (TREE_SIDE_EFFECTS(lhs))
        cond = build_compound_expr(tree_cons(NULL_TREE, lhs, build_tree_list(NULL_TREE, cond)));
      result = build(COND_EXPR, lhstype, cond,
                     build_modify_expr(lhs, m.modifycode, convert(lhstype, TREE_OPERAND(newrhs, 1))),
                     build_modify_expr(lhs1, m.modifycode, convert(lhstype, TREE_OPERAND(newrhs, 2))));
    }
  } else if (m.modifycode != INIT_EXPR && TREE_CODE(newrhs) == WITH_CLEANUP_EXPR) {
    result = assign_with_cleanup(lhs, lhstype, newrhs);
  } else {
    result = build(node_code, lhstype, lhs, newrhs);
  }
  return result;
}

// The value of the assignment in the type of the left side as written.
tree in_lhs_type(const modify_job &m, tree result) {
  if (m.olhstype == TREE_TYPE(result)) return result;
  if (TREE_CODE(m.olhstype) == ENUMERAL_TYPE && TREE_CODE(TREE_TYPE(result)) == INTEGER_TYPE) {
    // The value of an enumeration assignment is the lhs itself.
    result = build(COMPOUND_EXPR, m.olhstype, result, m.lhs);
    TREE_NO_UNUSED_WARNING(result) = 1;
    return result;
  }
  return convert_for_assignment(m.olhstype, result, "assignment", NULL_TREE, 0);
}

}  // namespace

tree build_modify_expr(tree lhs, tree_code modifycode, tree rhs) {
  modify_job m{lhs, modifycode, rhs};
  if (!check_operands(m)) return error_mark_node;
  if (IS_AGGR_TYPE_CODE(TREE_CODE(m.lhstype)) && TYPE_LANG_SPECIFIC(m.lhstype) &&
      (IS_SIGNATURE_POINTER(m.lhstype) || IS_SIGNATURE_REFERENCE(m.lhstype)))
    return build_signature_pointer_constructor(m.lhs, m.rhs);
  if (tree result = assign_through_expression(m)) return result;
  if (!resolve_lhs(m)) return error_mark_node;
  if (tree result = class_assignment_or_operation(m)) return result;
  if (conversion_code_p(TREE_CODE(m.lhs))) return assign_through_cast(m);
  if (!check_lvalue(m)) return error_mark_node;
  note_this_assignment(m);
  if (!prepare_operands(m)) return error_mark_node;
  if (TREE_CODE(m.lhstype) == ARRAY_TYPE) return assign_array(m);
  if (!convert_rhs(m)) return error_mark_node;
  tree result = build_assignment(m);
  if (result == error_mark_node) return result;
  TREE_SIDE_EFFECTS(result) = 1;
  return in_lhs_type(m, result);
}

}  // namespace compiler
