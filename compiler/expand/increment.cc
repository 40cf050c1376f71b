// Increments and decrements, with post-increments put on the queue when
// the old value can be used in place; and the expansion of the calls in an
// expression before the expression's operands are computed.
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/frontend.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/optab_support.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

}  // namespace

rtx expand_increment(tree exp, int post) {
  tree incremented = TREE_OPERAND(exp, 0);
  optab this_optab = add_optab;
  machine_mode mode = tree_mode(TREE_TYPE(exp));
  bool bad_subreg = false;
  bool single_insn = false;

  if (!post || TREE_CODE(incremented) == BIT_FIELD_REF ||
      (TREE_CODE(incremented) == COMPONENT_REF &&
       (TREE_CODE(TREE_OPERAND(incremented, 0)) != INDIRECT_REF || DECL_BIT_FIELD(TREE_OPERAND(incremented, 1)))))
    incremented = stabilize_reference(incremented);
  if (TREE_CODE(incremented) == PREINCREMENT_EXPR || TREE_CODE(incremented) == PREDECREMENT_EXPR)
    incremented = save_expr(incremented);

  rtx temp = get_last_insn();
  rtx op0 = expand_expr(incremented, nullptr, VOIDmode, 0);

  if (GET_CODE(op0) == SUBREG && SUBREG_PROMOTED_VAR_P(op0)) {
    if (post)
      SUBREG_REG(op0) = copy_to_reg(SUBREG_REG(op0));
    else
      bad_subreg = true;
  } else if (GET_CODE(op0) == SUBREG && GET_MODE_BITSIZE(GET_MODE(op0)) < 32) {
    if (post)
      op0 = copy_to_reg(op0);
    else
      bad_subreg = true;
  }

  bool op0_is_copy = (GET_CODE(op0) == SUBREG || GET_CODE(op0) == REG) && temp != get_last_insn();
  rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, 0);

  bool decrement = TREE_CODE(exp) == POSTDECREMENT_EXPR || TREE_CODE(exp) == PREDECREMENT_EXPR;
  if (decrement) this_optab = sub_optab;
  if (this_optab == sub_optab && GET_CODE(op1) == CONST_INT) {
    op1 = gen_int(static_cast<int>(0u - static_cast<unsigned>(INTVAL(op1))));
    this_optab = add_optab;
  }

  int icode = this_optab->handlers[mode].insn_code;
  if (!post && icode != NO_INSN_CODE && operand_accepts(icode, 0, op0) && operand_accepts(icode, 1, op0) &&
      operand_accepts(icode, 2, op1))
    single_insn = true;

  if (op0_is_copy || (!post && !single_insn) || bad_subreg) {
    tree newexp = build(decrement ? MINUS_EXPR : PLUS_EXPR, TREE_TYPE(exp), incremented, TREE_OPERAND(exp, 1));
    while (TREE_CODE(incremented) == NOP_EXPR || TREE_CODE(incremented) == CONVERT_EXPR) {
      newexp = convert(TREE_TYPE(incremented), newexp);
      incremented = TREE_OPERAND(incremented, 0);
    }
    temp = expand_assignment(incremented, newexp, !post, 0);
    return post ? op0 : temp;
  }

  if (post) {
    if (icode != NO_INSN_CODE && operand_accepts(icode, 0, op0) && operand_accepts(icode, 1, op0)) {
      if (!operand_accepts(icode, 2, op1)) op1 = force_reg(mode, op1);
      return enqueue_insn(op0, insn_gen_function[icode](op0, op0, op1, nullptr, nullptr, nullptr, nullptr, nullptr));
    }
  }

  if (post)
    temp = copy_to_reg(op0);
  else
    temp = copy_rtx(op0);
  op0 = protect_from_queue(op0, 1);
  rtx value = expand_binop(mode, this_optab, op0, op1, op0, TREE_UNSIGNED(TREE_TYPE(exp)), EXPAND_LIBCALL_WIDEN);
  if (value != op0) emit_move_insn(op0, value);
  return temp;
}

// Expands ahead the calls in expression EXP that are not yet expanded (their
// rtl recorded in CALL_EXPR_RTL) so that the operands of EXP can be computed
// without a call in between; a built-in returning a fixed-size value is left
// for later.  Does not descend into conditional, compound, block or cleanup
// expressions (flushing the pending stack adjustment at the first three) nor
// into a SAVE_EXPR already expanded or a front end's own codes.
void preexpand_calls(tree exp) {
  tree_code code = TREE_CODE(exp);
  if (static_cast<int>(code) >= NUM_STANDARD_TREE_CODES) return;
  char cls = TREE_CODE_CLASS(code);
  if (cls != 'e' && cls != '<' && cls != '1' && cls != '2' && cls != 'r') return;

  switch (code) {
    case CALL_EXPR:
      if (CALL_EXPR_RTL(exp) != nullptr) return;
      if (TREE_CODE(TREE_OPERAND(exp, 0)) == ADDR_EXPR &&
          TREE_CODE(TREE_OPERAND(TREE_OPERAND(exp, 0), 0)) == FUNCTION_DECL &&
          DECL_BUILT_IN(TREE_OPERAND(TREE_OPERAND(exp, 0), 0)) && TYPE_SIZE(TREE_TYPE(exp)) != nullptr &&
          TREE_CODE(TYPE_SIZE(TREE_TYPE(exp))) == INTEGER_CST)
        return;
      CALL_EXPR_RTL(exp) = expand_call(exp, nullptr, 0);
      return;

    case COMPOUND_EXPR:
    case COND_EXPR:
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
      do_pending_stack_adjust();
      return;

    case BLOCK:
    case RTL_EXPR:
    case WITH_CLEANUP_EXPR:
    case CLEANUP_POINT_EXPR:
      return;

    case SAVE_EXPR:
      if (SAVE_EXPR_RTL(exp) != nullptr) return;
      break;

    default:
      break;
  }

  int nops = first_rtl_op(code);
  for (int i = 0; i < nops; i++) {
    tree op = TREE_OPERAND(exp, i);
    if (op == nullptr) continue;
    int opcode = TREE_CODE(op);
    if (opcode >= NUM_STANDARD_TREE_CODES) continue;
    char t = TREE_CODE_CLASS(opcode);
    if (t == 'e' || t == '<' || t == '1' || t == '2' || t == 'r') preexpand_calls(op);
  }
}

}  // namespace compiler
