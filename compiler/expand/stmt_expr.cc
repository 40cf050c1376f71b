// Expression statements, the warnings about values thrown away, and
// statement expressions.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/expand/stmt_nesting.h"

namespace compiler {

namespace {

// The static flag of an expression marks one that is not to be warned
// about when its value is unused.
bool no_unused_warning_p(tree exp) { return TREE_STATIC(exp); }

}  // namespace

void expand_expr_stmt(tree exp) {
  if (expr_stmts_for_value == 0 && exp != error_mark_node) {
    if (!TREE_SIDE_EFFECTS(exp) && (extra_warnings || warn_unused) &&
        !(TREE_CODE(exp) == CONVERT_EXPR && TREE_TYPE(exp) == void_type_node))
      warning_with_file_and_line(emit_filename, emit_lineno, "statement with no effect");
    else if (warn_unused)
      warn_if_unused_value(exp);
  }
  if (expr_stmts_for_value != 0 && TREE_CODE(TREE_TYPE(exp)) == FUNCTION_TYPE)
    exp = build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(exp)), exp);

  last_expr_type = TREE_TYPE(exp);
  if (!flag_syntax_only)
    last_expr_value = expand_expr(exp, expr_stmts_for_value ? nullptr : const0_rtx, VOIDmode, 0);

  // A volatile value is read even when nobody uses it.
  if (last_expr_value != nullptr && GET_CODE(last_expr_value) == MEM && TREE_THIS_VOLATILE(exp)) {
    auto mode = static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(exp)));
    if (mode == VOIDmode) {
    } else if (mode != BLKmode) {
      copy_to_reg(last_expr_value);
    } else {
      rtx lab = gen_label_rtx();
      emit_cmp_insn(last_expr_value, last_expr_value, EQ, expand_expr(size_in_bytes(last_expr_type), nullptr, VOIDmode, 0),
                    BLKmode, 0, TYPE_ALIGN(last_expr_type) / 8);
      emit_jump_insn(bcc_gen_fctn[EQ](lab));
      emit_label(lab);
    }
  }

  preserve_temp_slots(last_expr_value);
  free_temp_slots();
  emit_queue();
}

// Warns "value computed is not used" at the current line for the
// expression statement EXP when it has no effect: assignments, calls,
// increments, conditionals, volatile references and conversions of those
// (or to void) never warn; compound and short-circuit expressions are
// judged by their parts.  Returns 1 when it warned, else 0.
int warn_if_unused_value(tree exp) {
  if (TREE_USED(exp)) return 0;

  switch (TREE_CODE(exp)) {
    case PREINCREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTDECREMENT_EXPR:
    case MODIFY_EXPR:
    case INIT_EXPR:
    case TARGET_EXPR:
    case CALL_EXPR:
    case METHOD_CALL_EXPR:
    case RTL_EXPR:
    case WITH_CLEANUP_EXPR:
    case EXIT_EXPR:
    case COND_EXPR:
      return 0;

    case BIND_EXPR:
    case SAVE_EXPR:
      return warn_if_unused_value(TREE_OPERAND(exp, 1));

    case TRUTH_ORIF_EXPR:
    case TRUTH_ANDIF_EXPR:
      // A short-circuit operation warns when its second operand does nothing.
      if (!TREE_SIDE_EFFECTS(TREE_OPERAND(exp, 1))) break;
      return warn_if_unused_value(TREE_OPERAND(exp, 1));

    case COMPOUND_EXPR:
      if (no_unused_warning_p(exp)) return 0;
      if (warn_if_unused_value(TREE_OPERAND(exp, 0))) return 1;
      if (TREE_CONSTANT(TREE_OPERAND(exp, 1))) return 0;
      return warn_if_unused_value(TREE_OPERAND(exp, 1));

    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR: {
      if (TREE_TYPE(exp) == void_type_node || no_unused_warning_p(exp)) return 0;
      tree tem = TREE_OPERAND(exp, 0);
      while (TREE_CODE(tem) == CONVERT_EXPR || TREE_CODE(tem) == NOP_EXPR) tem = TREE_OPERAND(tem, 0);
      if (TREE_CODE(tem) == MODIFY_EXPR || TREE_CODE(tem) == INIT_EXPR || TREE_CODE(tem) == CALL_EXPR) return 0;
      break;
    }

    case INDIRECT_REF:
      if (TREE_CODE(TREE_TYPE(TREE_OPERAND(exp, 0))) == REFERENCE_TYPE)
        return warn_if_unused_value(TREE_OPERAND(exp, 0));
      [[fallthrough]];

    default:
      if ((TREE_CODE_CLASS(TREE_CODE(exp)) == 'd' || TREE_CODE_CLASS(TREE_CODE(exp)) == 'r') &&
          TREE_THIS_VOLATILE(exp))
        return 0;
      break;
  }
  warning_with_file_and_line(emit_filename, emit_lineno, "value computed is not used");
  return 1;
}

void clear_last_expr() { last_expr_type = nullptr; }

tree expand_start_stmt_expr() {
  int momentary = suspend_momentary();
  tree t = make_node(RTL_EXPR);
  resume_momentary(momentary);
  do_pending_stack_adjust();
  start_sequence_for_rtl_expr(t);
  inhibit_defer_pop++;
  expr_stmts_for_value++;
  return t;
}

tree expand_end_stmt_expr(tree t) {
  inhibit_defer_pop--;
  if (last_expr_type == nullptr) {
    last_expr_type = void_type_node;
    last_expr_value = const0_rtx;
  } else if (last_expr_value == nullptr) {
    last_expr_value = const0_rtx;
  } else if (GET_CODE(last_expr_value) != REG && !CONSTANT_P(last_expr_value)) {
    last_expr_value = protect_from_queue(last_expr_value, 0);
  }
  emit_queue();

  TREE_TYPE(t) = last_expr_type;
  RTL_EXPR_RTL(t) = last_expr_value;
  RTL_EXPR_SEQUENCE(t) = get_insns();
  rtl_expr_chain = tree_cons(nullptr, t, rtl_expr_chain);
  end_sequence();

  TREE_SIDE_EFFECTS(t) = 1;
  TREE_THIS_VOLATILE(t) = volatile_refs_p(last_expr_value);
  last_expr_type = nullptr;
  expr_stmts_for_value--;
  return t;
}

}  // namespace compiler
