// The C checks of three statements before the statement expander takes
// them: asm statements with operands, return statements and the
// controlling expression of a switch.
#include <vector>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_tree.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {

bool conversion_p(tree t) {
  return TREE_CODE(t) == NOP_EXPR || TREE_CODE(t) == NON_LVALUE_EXPR ||
         TREE_CODE(t) == CONVERT_EXPR;
}

// Warns when a returned value is, after conversions, sums and differences
// with a non-pointer, the address of an automatic variable of this
// function.
void warn_if_address_of_local(tree inner) {
  for (;;) {
    switch (TREE_CODE(inner)) {
      case NOP_EXPR:
      case NON_LVALUE_EXPR:
      case CONVERT_EXPR:
      case PLUS_EXPR:
        inner = TREE_OPERAND(inner, 0);
        continue;
      case MINUS_EXPR: {
        // p - q with a pointer q may well be valid.
        tree op1 = TREE_OPERAND(inner, 1);
        while (!POINTER_TYPE_P(TREE_TYPE(op1)) && conversion_p(op1))
          op1 = TREE_OPERAND(op1, 0);
        if (POINTER_TYPE_P(TREE_TYPE(op1))) return;
        inner = TREE_OPERAND(inner, 0);
        continue;
      }
      case ADDR_EXPR:
        inner = TREE_OPERAND(inner, 0);
        while (TREE_CODE_CLASS(TREE_CODE(inner)) == 'r') inner = TREE_OPERAND(inner, 0);
        if (TREE_CODE(inner) == VAR_DECL && !DECL_EXTERNAL(inner) && !TREE_STATIC(inner) &&
            DECL_CONTEXT(inner) == current_function_decl)
          warning("function returns address of local variable");
        return;
      default:
        return;
    }
  }
}

}  // namespace

// Expands an asm statement with operands: checks that STRING is a string
// constant, lets arrays and functions among the INPUTS decay, expands it
// (expand_asm_operands), and then stores each output the expander gave a
// temporary into the lvalue written, warning about a read-only one.
void c_expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int vol,
                           const char *filename, int line) {
  if (TREE_CODE(string) == ADDR_EXPR) string = TREE_OPERAND(string, 0);
  if (TREE_CODE(string) != STRING_CST) {
    error("asm template is not a string constant");
    return;
  }

  // The outputs as written, before the expander replaces any of them.
  std::vector<tree> written;
  for (tree tail = outputs; tail; tail = TREE_CHAIN(tail)) written.push_back(TREE_VALUE(tail));

  // Arrays and functions decay; other inputs stay as they are, since an
  // operand may be wanted in memory.
  for (tree tail = inputs; tail; tail = TREE_CHAIN(tail)) {
    tree_code code = TREE_CODE(TREE_TYPE(TREE_VALUE(tail)));
    if (code == ARRAY_TYPE || code == FUNCTION_TYPE)
      TREE_VALUE(tail) = default_conversion(TREE_VALUE(tail));
  }

  expand_asm_operands(string, outputs, inputs, clobbers, vol, filename, line);

  size_t i = 0;
  for (tree tail = outputs; tail; tail = TREE_CHAIN(tail), i++) {
    tree o = written[i];
    if (o != TREE_VALUE(tail)) {
      // The value went to a temporary: store it where it was asked for.
      expand_expr(build_modify_expr(o, NOP_EXPR, TREE_VALUE(tail)), nullptr, VOIDmode, 0);
      free_temp_slots();
    } else {
      tree type = TREE_TYPE(o);
      if (TREE_READONLY(o) || TREE_READONLY(type) ||
          ((TREE_CODE(type) == RECORD_TYPE || TREE_CODE(type) == UNION_TYPE) &&
           C_TYPE_FIELDS_READONLY(type)))
        readonly_warning(o, "modification by `asm'");
    }
  }
  // The stores may have queued increments.
  emit_queue();
}

void c_expand_return(tree retval) {
  tree valtype = TREE_TYPE(TREE_TYPE(current_function_decl));

  if (TREE_THIS_VOLATILE(current_function_decl))
    warning("function declared `noreturn' has a `return' statement");

  if (!retval) {
    current_function_returns_null = 1;
    if (warn_return_type && valtype && TREE_CODE(valtype) != VOID_TYPE)
      warning("`return' with no value, in function returning non-void");
    expand_null_return();
  } else if (!valtype || TREE_CODE(valtype) == VOID_TYPE) {
    current_function_returns_null = 1;
    if (pedantic || TREE_CODE(TREE_TYPE(retval)) != VOID_TYPE)
      pedwarn("`return' with a value, in function returning void");
    expand_return(retval);
  } else {
    tree t = convert_for_assignment(valtype, retval, "return", nullptr, nullptr, 0);
    if (t == error_mark_node) return;
    tree res = DECL_RESULT(current_function_decl);
    t = convert(TREE_TYPE(res), t);
    warn_if_address_of_local(t);
    t = build(MODIFY_EXPR, TREE_TYPE(res), res, t);
    TREE_SIDE_EFFECTS(t) = 1;
    expand_return(t);
    current_function_returns_value = 1;
  }
}

tree c_expand_start_case(tree exp) {
  tree type = TREE_TYPE(exp);
  tree_code code = TREE_CODE(type);
  if (code != INTEGER_TYPE && code != ENUMERAL_TYPE && code != ERROR_MARK) {
    error("switch quantity not an integer");
    exp = error_mark_node;
  } else if (code != ERROR_MARK) {
    tree main = TYPE_MAIN_VARIANT(type);
    if (warn_traditional && (main == long_integer_type_node || main == long_unsigned_type_node))
      pedwarn("`long' switch expression not converted to `int' in ANSI C");
    exp = default_conversion(exp);
    type = TREE_TYPE(exp);
    // The switch is done on the narrower value, unless that would hide a
    // change of signedness, which the range checks of the case values
    // need to see.
    tree index = get_unwidened(exp, nullptr);
    if (TREE_UNSIGNED(TREE_TYPE(exp)) == TREE_UNSIGNED(TREE_TYPE(index))) exp = index;
  }
  expand_start_case(1, exp, type, "switch statement");
  return exp;
}

}  // namespace compiler
