// The statements whose operands need C++ conversions before the statement
// expander takes them: return (constructors, destructors, references, class
// values in memory or in a register), the controlling expression of switch,
// and asm with output operands.
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"

namespace compiler {

tree current_function_return_value;

namespace {

bool block_mode_p(tree type) { return TYPE_MODE(type) == BLKmode; }

// A named variable of the function's own block scopes.
bool local_variable_p(tree decl) {
  return TREE_CODE(decl) == VAR_DECL && DECL_NAME(decl) && !TREE_STATIC(decl) &&
         IDENTIFIER_LOCAL_VALUE(DECL_NAME(decl));
}

// The warnings about a reference return bound to something that dies with
// the function.
void check_returned_reference(tree value) {
  tree whats_returned = value;
  if (TREE_CODE(whats_returned) == COMPOUND_EXPR) {
    whats_returned = TREE_OPERAND(whats_returned, 1);
    if (TREE_CODE(whats_returned) == ADDR_EXPR) whats_returned = TREE_OPERAND(whats_returned, 0);
  }
  if (TREE_CODE(whats_returned) == ADDR_EXPR) {
    whats_returned = TREE_OPERAND(whats_returned, 0);
    while (TREE_CODE(whats_returned) == NW_EXPR || TREE_CODE(whats_returned) == TARGET_EXPR ||
           TREE_CODE(whats_returned) == WITH_CLEANUP_EXPR) {
      warning("returning reference to temporary");
      whats_returned = TREE_OPERAND(whats_returned, 0);
    }
  }
  if (TREE_CODE(whats_returned) != VAR_DECL || !DECL_NAME(whats_returned)) return;
  if (std::strncmp(IDENTIFIER_POINTER(DECL_NAME(whats_returned)), "_.tmp_", 6) == 0)
    warning("reference to non-lvalue returned");
  else if (local_variable_p(whats_returned))
    cp_warning_at("reference to local variable `%D' returned", whats_returned);
}

// The end of a return through a named return value that has a register of
// its own: the register is marked used and the function leaves.
void leave_through_named_value(tree result) {
  use_variable(DECL_RTL(result));
  if (ctor_label && TREE_CODE(ctor_label) != ERROR_MARK)
    expand_goto(ctor_label);
  else
    expand_null_return();
}

// A const object, or one of a class with read-only members.
bool readonly_object_p(tree object) {
  tree type = TREE_TYPE(object);
  // A const object's qualifier may be on the object (a declaration, a
  // dereference of a pointer to const) rather than on its type.
  if (TREE_READONLY(type) || TREE_READONLY(object)) return true;
  return (TREE_CODE(type) == RECORD_TYPE || TREE_CODE(type) == UNION_TYPE) && TYPE_LANG_SPECIFIC(type) &&
         CLASSTYPE_READONLY_FIELDS_NEED_INIT(type);
}

}  // namespace

void c_expand_return(tree retval) {
  tree result = DECL_RESULT(current_function_decl);
  tree valtype = TREE_TYPE(result);
  int returns_value = 1;

  if (TREE_THIS_VOLATILE(current_function_decl)) warning("function declared `noreturn' has a `return' statement");

  if (retval == error_mark_node) {
    current_function_returns_null = 1;
    return;
  }

  if (retval == NULL_TREE) {
    if (dtor_label) {
      expand_goto(dtor_label);
      return;
    }
    if (DECL_CONSTRUCTOR_P(current_function_decl)) {
      retval = current_class_decl;
    } else if (DECL_NAME(result) && TREE_CODE(valtype) != VOID_TYPE) {
      retval = result;
    } else {
      current_function_returns_null = 1;
      if (valtype && TREE_CODE(valtype) != VOID_TYPE && !DECL_NAME(result)) {
        pedwarn("`return' with no value, in function returning non-void");
        // This statement does not count as a return without a value when
        // the end of the function decides whether control reaches it.
        current_function_returns_null = 0;
      }
      expand_null_return();
      return;
    }
  } else if (DECL_CONSTRUCTOR_P(current_function_decl) && retval != current_class_decl) {
    error("return from a constructor: use `this = ...' instead");
    retval = current_class_decl;
  }

  if (valtype == NULL_TREE || TREE_CODE(valtype) == VOID_TYPE) {
    current_function_returns_null = 1;
    if (retval && (pedantic || TREE_CODE(TREE_TYPE(retval)) != VOID_TYPE))
      pedwarn("`return' with a value, in function returning void");
    // The value is evaluated for its effects: an erroneous one has none.
    if (retval && TREE_TYPE(retval) == error_mark_node)
      expand_null_return();
    else
      expand_return(retval);
    returns_value = 0;
  } else {
    if (TREE_CODE(valtype) == REFERENCE_TYPE) {
      tree target = block_mode_p(TREE_TYPE(result)) ? result : NULL_TREE;
      retval = convert_for_initialization(target, valtype, retval, LK_NORMAL, "return", NULL_TREE, 0);
      if (retval == error_mark_node) return;
      check_returned_reference(retval);
    } else if (TREE_CODE(retval) == ADDR_EXPR && local_variable_p(TREE_OPERAND(retval, 0))) {
      cp_warning_at("address of local variable `%D' returned", TREE_OPERAND(retval, 0));
    }

    if (TREE_CODE(retval) == TARGET_EXPR && TYPE_MAIN_VARIANT(TREE_TYPE(retval)) == TYPE_MAIN_VARIANT(valtype) &&
        !current_function_returns_struct)
      retval = expand_target_expr(retval);

    // The value is brought into the result.
    if (retval == result || DECL_CONSTRUCTOR_P(current_function_decl)) {
      if (TYPE_SIZE(valtype) == NULL_TREE) return;
      if (!block_mode_p(valtype) && any_pending_cleanups(1)) retval = get_temp_regvar(valtype, retval);
    } else if (IS_AGGR_TYPE(valtype) && current_function_returns_struct) {
      expand_aggr_init(result, retval, 0, LK_IMPLICIT);
      expand_cleanups_to(NULL_TREE);
      DECL_INITIAL(result) = NULL_TREE;
      retval = NULL_TREE;
    } else {
      if (TYPE_MODE(valtype) == VOIDmode) {
        expand_expr_stmt(retval);
        retval = NULL_TREE;
        result = NULL_TREE;
      } else if (!block_mode_p(valtype) && any_pending_cleanups(1)) {
        retval = get_temp_regvar(valtype, retval);
        expand_cleanups_to(NULL_TREE);
        result = NULL_TREE;
      } else {
        retval = convert_for_initialization(result, valtype, retval, LK_NORMAL, "return", NULL_TREE, 0);
        DECL_INITIAL(result) = NULL_TREE;
      }
      if (retval == error_mark_node) return;
    }

    emit_queue();
    if (retval && TREE_CODE_CLASS(TREE_CODE(retval)) == 'd' && !preserve_subexpressions_p())
      current_function_return_value = retval;

    if (result) {
      if (original_result_rtx) {
        // The named value goes to the function-value register.
        store_expr(result, original_result_rtx, 0);
        expand_cleanups_to(NULL_TREE);
        leave_through_named_value(result);
      } else if (retval && retval != result) {
        if (TREE_TYPE(result) == error_mark_node) DECL_CONTEXT(result) = NULL_TREE;
        retval = fold(build(INIT_EXPR, TREE_TYPE(result), result, build1(CLEANUP_POINT_EXPR, TREE_TYPE(retval), retval)));
        TREE_SIDE_EFFECTS(retval) = 1;
        expand_return(retval);
      } else {
        expand_return(result);
      }
    } else {
      result = DECL_RESULT(current_function_decl);
      if (original_result_rtx) {
        if (retval)
          expand_assignment(result, retval, 0, 0);
        else
          store_expr(result, original_result_rtx, 0);
        leave_through_named_value(result);
      } else if (ctor_label && TREE_CODE(ctor_label) != ERROR_MARK) {
        expand_goto(ctor_label);
      } else if (retval) {
        retval = build(INIT_EXPR, TREE_TYPE(result), result, retval);
        TREE_SIDE_EFFECTS(retval) = 1;
        expand_return(retval);
      } else if (TYPE_MODE(TREE_TYPE(result)) != VOIDmode) {
        expand_return(result);
      }
    }
  }

  current_function_returns_value = returns_value;
  expand_cleanups_to(NULL_TREE);
}

tree c_expand_start_case(tree exp) {
  tree value = default_conversion(exp);
  if (value != error_mark_node) {
    tree_code code = TREE_CODE(TREE_TYPE(value));
    if (code == RECORD_TYPE || code == UNION_TYPE || code == UNINSTANTIATED_P_TYPE) {
      tree converted = build_type_conversion(CONVERT_EXPR, integer_type_node, value, 1);
      if (converted == NULL_TREE) {
        error("switch quantity not an integer");
        value = error_mark_node;
      } else {
        value = converted;
      }
    }
  }
  if (value != error_mark_node) {
    tree_code code = TREE_CODE(TREE_TYPE(value));
    if (code != INTEGER_TYPE && code != ENUMERAL_TYPE && code != ERROR_MARK) {
      error("switch quantity not an integer");
      value = error_mark_node;
    }
  }
  if (value != error_mark_node) {
    value = default_conversion(value);
    tree type = TREE_TYPE(value);
    // A narrower operand under a widening that keeps the signedness is
    // switched on directly; the promoted type still checks the cases.
    tree narrow = get_unwidened(value, NULL_TREE);
    if (TREE_UNSIGNED(TREE_TYPE(value)) == TREE_UNSIGNED(TREE_TYPE(narrow))) value = narrow;
    expand_start_case(1, fold(build1(CLEANUP_POINT_EXPR, TREE_TYPE(value), value)), type, "switch statement");
  } else {
    expand_start_case(1, value, error_mark_node, "switch statement");
  }
  return value;
}

void c_expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int vol, const char *filename,
                           int line) {
  int noutputs = list_length(outputs);
  std::vector<tree> objects(static_cast<size_t>(noutputs));
  tree tail = outputs;
  for (int i = 0; i < noutputs; i++, tail = TREE_CHAIN(tail)) objects[static_cast<size_t>(i)] = TREE_VALUE(tail);

  // Arrays and functions decay to their addresses, as in any other
  // expression; other inputs stay as they are, since an operand may be
  // wanted in memory. Expanded undecayed, an array would be loaded whole.
  for (tree input = inputs; input; input = TREE_CHAIN(input)) {
    tree_code code = TREE_CODE(TREE_TYPE(TREE_VALUE(input)));
    if (code == ARRAY_TYPE || code == FUNCTION_TYPE) TREE_VALUE(input) = default_conversion(TREE_VALUE(input));
  }

  expand_asm_operands(string, outputs, inputs, clobbers, vol, filename, line);

  // Outputs the expander replaced by temporaries are copied back.
  tail = outputs;
  for (int i = 0; i < noutputs; i++, tail = TREE_CHAIN(tail)) {
    tree object = objects[static_cast<size_t>(i)];
    if (TREE_VALUE(tail) != object) {
      expand_expr(build_modify_expr(object, NOP_EXPR, TREE_VALUE(tail)), const0_rtx, VOIDmode, 0);
      free_temp_slots();
    } else if (readonly_object_p(object)) {
      readonly_error(object, "modification by `asm'", 1);
    }
  }
  emit_queue();
}

}  // namespace compiler
