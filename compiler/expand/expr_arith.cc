// The expression expander's cases of arithmetic, bitwise, shift,
// comparison, logical and conditional codes.
#include <utility>

#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

// The operation of two already-expanded operands through a table.
rtx finish_binop(expand_call_state &s, optab this_optab, rtx op0, rtx op1) {
  rtx temp = expand_binop(s.mode, this_optab, op0, op1, s.target, s.unsignedp, EXPAND_LIBCALL_WIDEN);
  if (temp == nullptr) expand_internal_error("a binary operation could not be expanded:", op0);
  return temp;
}

rtx binop(expand_call_state &s, optab this_optab) {
  tree exp = s.exp;
  preexpand_calls(exp);
  rtx subtarget = s.subtarget;
  if (!safe_from_p(subtarget, TREE_OPERAND(exp, 1))) subtarget = nullptr;
  rtx op0 = expand_expr(TREE_OPERAND(exp, 0), subtarget, VOIDmode, 0);
  rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, 0);
  return finish_binop(s, this_optab, op0, op1);
}

bool sum_intent(int modifier) { return modifier == INTENT_SUM || modifier == INTENT_INITIALIZER; }

// Address forming: the two summands combined into a sum rtx without
// forcing it into a register.
rtx sum_of(expand_call_state &s, rtx op0, rtx op1) {
  machine_mode mode = s.mode;
  if (GET_CODE(op0) == PLUS && CONSTANT_P(XEXP(op0, 1))) std::swap(op0, op1);
  if (GET_CODE(op1) == PLUS && CONSTANT_P(XEXP(op1, 1))) {
    rtx constant_term = const0_rtx;
    rtx temp = simplify_binary_operation(PLUS, mode, XEXP(op1, 0), op0);
    if (temp != nullptr)
      op0 = temp;
    else if (GET_CODE(XEXP(op1, 0)) == MULT)
      op0 = gen_rtx(PLUS, mode, XEXP(op1, 0), op0);
    else
      op0 = gen_rtx(PLUS, mode, op0, XEXP(op1, 0));
    op0 = eliminate_constant_term(op0, &constant_term);
    temp = simplify_binary_operation(PLUS, mode, constant_term, XEXP(op1, 1));
    op1 = temp != nullptr ? temp : gen_rtx(PLUS, mode, constant_term, XEXP(op1, 1));
  }
  if (CONSTANT_P(op0) || GET_CODE(op1) == MULT) std::swap(op0, op1);
  rtx temp = simplify_binary_operation(PLUS, mode, op0, op1);
  return temp != nullptr ? temp : gen_rtx(PLUS, mode, op0, op1);
}

bool pointer_reg_rtl_expr(tree t) {
  if (TREE_CODE(t) != RTL_EXPR) return false;
  rtx r = RTL_EXPR_RTL(t);
  return r == frame_pointer_rtx || r == stack_pointer_rtx || r == arg_pointer_rtx;
}

// Expands the PLUS_EXPR s.exp.  When a sum will do (an INTENT_SUM caller) or
// the mode is the pointer mode, a constant term is folded into the other
// operand with plus_constant, forced into an operand unless a sum was asked
// for; with INTENT_SUM the two operands' sum is returned as a PLUS rtx.
// Otherwise the add goes through the add optab into s.target.  A sum
// (A + constant) + pointer-register is first rearranged in the tree so that
// the register joins the constant.
rtx expand_plus(expand_call_state &s) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  rtx subtarget = s.subtarget;

  if (TREE_CODE(TREE_OPERAND(exp, 0)) == PLUS_EXPR &&
      TREE_CODE(TREE_OPERAND(TREE_OPERAND(exp, 0), 1)) == INTEGER_CST && pointer_reg_rtl_expr(TREE_OPERAND(exp, 1))) {
    tree t = TREE_OPERAND(exp, 1);
    TREE_OPERAND(exp, 1) = TREE_OPERAND(TREE_OPERAND(exp, 0), 0);
    TREE_OPERAND(TREE_OPERAND(exp, 0), 0) = t;
  }

  if (sum_intent(s.modifier) || mode == ptr_mode) {
    tree a = TREE_OPERAND(exp, 0), b = TREE_OPERAND(exp, 1);
    if (TREE_CODE(a) == INTEGER_CST && GET_MODE_BITSIZE(mode) <= 32 && TREE_CONSTANT(b)) {
      rtx op1 = expand_expr(b, subtarget, VOIDmode, INTENT_SUM);
      op1 = plus_constant(op1, static_cast<int>(TREE_INT_CST_LOW(a)));
      if (!sum_intent(s.modifier)) op1 = force_operand(op1, s.target);
      return op1;
    }
    if (TREE_CODE(b) == INTEGER_CST && GET_MODE_BITSIZE(mode) <= 32 && TREE_CONSTANT(a)) {
      rtx op0 = expand_expr(a, subtarget, VOIDmode, INTENT_SUM);
      if (!CONSTANT_P(op0)) {
        rtx op1 = expand_expr(b, nullptr, VOIDmode, s.modifier);
        if (sum_intent(s.modifier)) return sum_of(s, op0, op1);
        return finish_binop(s, add_optab, op0, op1);
      }
      op0 = plus_constant(op0, static_cast<int>(TREE_INT_CST_LOW(b)));
      if (!sum_intent(s.modifier)) op0 = force_operand(op0, s.target);
      return op0;
    }
  }

  if (!sum_intent(s.modifier) || mode != ptr_mode) return binop(s, add_optab);

  preexpand_calls(exp);
  if (!safe_from_p(subtarget, TREE_OPERAND(exp, 1))) subtarget = nullptr;
  rtx op0 = expand_expr(TREE_OPERAND(exp, 0), subtarget, VOIDmode, s.modifier);
  rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, s.modifier);
  return sum_of(s, op0, op1);
}

rtx expand_minus(expand_call_state &s) {
  tree exp = s.exp;
  if (sum_intent(s.modifier) && really_constant_p(TREE_OPERAND(exp, 0)) && really_constant_p(TREE_OPERAND(exp, 1))) {
    rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, s.modifier);
    rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, s.modifier);
    if (GET_CODE(op1) == CONST_INT) return plus_constant(op0, static_cast<int>(0u - static_cast<unsigned>(INTVAL(op1))));
    return gen_rtx(MINUS, s.mode, op0, op1);
  }
  if (TREE_CODE(TREE_OPERAND(exp, 1)) == INTEGER_CST) {
    tree negated = fold(build1(NEGATE_EXPR, s.type, TREE_OPERAND(exp, 1)));
    if (TREE_UNSIGNED(s.type) || TREE_OVERFLOW(negated)) {
      // Redo the negation in the signed type of the same precision.
      tree newtype = signed_type(s.type);
      tree newop1 = convert(newtype, TREE_OPERAND(exp, 1));
      tree newneg = fold(build1(NEGATE_EXPR, newtype, newop1));
      if (!TREE_OVERFLOW(newneg))
        return expand_expr(
            convert(s.type, build(PLUS_EXPR, newtype, convert(newtype, TREE_OPERAND(exp, 0)), newneg)),
            s.target, s.tmode, s.modifier);
      return binop(s, sub_optab);
    }
    tree sum = build(PLUS_EXPR, s.type, TREE_OPERAND(exp, 0), negated);
    expand_call_state plus_state = s;
    plus_state.exp = sum;
    plus_state.code = PLUS_EXPR;
    return expand_plus(plus_state);
  }
  return binop(s, sub_optab);
}

// Expands the MULT_EXPR s.exp (a constant operand is moved to the second
// place in the tree).  For an INTENT_SUM caller in the pointer mode a
// product by a constant is returned as a MULT rtx (of a register, or of a
// sum's register part with the constant multiplied through) for an address
// to use; a product of two narrower operands extended to this mode uses a
// widening multiply when the target has one; anything else goes to
// expand_mult.  Returns the product's rtx, in s.target where it could.
rtx expand_mult_expr(expand_call_state &s) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  preexpand_calls(exp);
  if (TREE_CODE(TREE_OPERAND(exp, 0)) == INTEGER_CST) {
    tree t = TREE_OPERAND(exp, 1);
    TREE_OPERAND(exp, 1) = TREE_OPERAND(exp, 0);
    TREE_OPERAND(exp, 0) = t;
  }

  if (s.modifier == INTENT_SUM && mode == ptr_mode && TREE_CODE(TREE_OPERAND(exp, 1)) == INTEGER_CST &&
      GET_MODE_BITSIZE(mode) <= 32) {
    rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, INTENT_SUM);
    int k = static_cast<int>(TREE_INT_CST_LOW(TREE_OPERAND(exp, 1)));
    if (GET_CODE(op0) == PLUS && GET_CODE(XEXP(op0, 1)) == CONST_INT)
      return gen_rtx(PLUS, mode, gen_rtx(MULT, mode, XEXP(op0, 0), gen_int(k)),
                     gen_int(static_cast<int>(static_cast<unsigned>(k) * static_cast<unsigned>(INTVAL(XEXP(op0, 1))))));
    if (GET_CODE(op0) != REG) op0 = force_operand(op0, nullptr);
    if (GET_CODE(op0) != REG) op0 = copy_to_mode_reg(mode, op0);
    return gen_rtx(MULT, mode, op0, gen_int(k));
  }

  rtx subtarget = s.subtarget;
  if (!safe_from_p(subtarget, TREE_OPERAND(exp, 1))) subtarget = nullptr;

  tree op0t = TREE_OPERAND(exp, 0), op1t = TREE_OPERAND(exp, 1);
  if (TREE_CODE(op0t) == NOP_EXPR && TREE_CODE(s.type) == INTEGER_TYPE &&
      TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(op0t, 0))) < TYPE_PRECISION(TREE_TYPE(op0t))) {
    tree inner0 = TREE_TYPE(TREE_OPERAND(op0t, 0));
    bool fits =
        (TREE_CODE(op1t) == INTEGER_CST && int_fits_type_p(op1t, inner0) &&
         (!integer_pow2p(op1t) || GET_MODE_BITSIZE(tree_mode(TREE_TYPE(op1t))) > 32)) ||
        (TREE_CODE(op1t) == NOP_EXPR &&
         TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(op1t, 0))) == TYPE_PRECISION(inner0) &&
         TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(op1t, 0))) == TREE_UNSIGNED(inner0));
    if (fits) {
      machine_mode innermode = tree_mode(inner0);
      optab this_optab = TREE_UNSIGNED(inner0) ? umul_widen_optab : smul_widen_optab;
      if (mode == GET_MODE_WIDER_MODE(innermode) && this_optab->handlers[mode].insn_code != NO_INSN_CODE) {
        rtx op0 = expand_expr(TREE_OPERAND(op0t, 0), nullptr, VOIDmode, 0);
        rtx op1 = TREE_CODE(op1t) == INTEGER_CST ? expand_expr(op1t, nullptr, VOIDmode, 0)
                                                 : expand_expr(TREE_OPERAND(op1t, 0), nullptr, VOIDmode, 0);
        return finish_binop(s, this_optab, op0, op1);
      }
    }
  }
  rtx op0 = expand_expr(op0t, subtarget, VOIDmode, 0);
  rtx op1 = expand_expr(op1t, nullptr, VOIDmode, 0);
  return expand_mult(mode, op0, op1, s.target, s.unsignedp);
}

// Expands the MIN_EXPR or MAX_EXPR s.exp into a register of s.mode (the
// original target when it is a safe register or memory of that mode): by
// the min/max optab when the target has one, else by a move of the first
// operand, a comparison (by parts for a mode that cannot be compared
// whole) and a conditional move of the second.  Returns the result's rtx.
rtx expand_min_max(expand_call_state &s) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  rtx target = s.original_target;
  if (target == nullptr || !safe_from_p(target, TREE_OPERAND(exp, 1)) ||
      (GET_CODE(target) == MEM && MEM_VOLATILE_P(target)) || GET_MODE(target) != mode || hard_reg_p(target))
    target = gen_reg_rtx(mode);
  rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, 0);
  rtx op0 = expand_expr(TREE_OPERAND(exp, 0), target, VOIDmode, 0);

  bool max = s.code == MAX_EXPR;
  optab this_optab = s.unsignedp ? (max ? umax_optab : umin_optab) : (max ? smax_optab : smin_optab);
  rtx temp = expand_binop(mode, this_optab, op0, op1, target, s.unsignedp, EXPAND_WIDEN);
  if (temp != nullptr) return temp;

  if (GET_CODE(target) == MEM) target = gen_reg_rtx(mode);
  if (target != op0) emit_move_insn(target, op0);
  rtx label = gen_label_rtx();
  int op1_unsigned = TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(exp, 1)));

  if (GET_MODE_CLASS(mode) == MCLASS_INT && !can_compare_p(mode)) {
    if (max)
      do_jump_by_parts_greater_rtx(mode, s.unsignedp, target, op1, nullptr, label);
    else
      do_jump_by_parts_greater_rtx(mode, s.unsignedp, op1, target, nullptr, label);
    emit_move_insn(target, op1);
  } else {
    rtx_code comparison = max ? (op1_unsigned ? GEU : GE) : (op1_unsigned ? LEU : LE);
    temp = compare_from_rtx(target, op1, comparison, op1_unsigned, mode, nullptr, 0);
    if (temp == const0_rtx) {
      emit_move_insn(target, op1);
    } else if (temp != const_true_rtx) {
      rtx_code code = GET_CODE(temp);
      if (bcc_gen_fctn[code] == nullptr) expand_internal_error("no branch for a comparison:", temp);
      emit_jump_insn((*bcc_gen_fctn[code])(label));
      emit_move_insn(target, op1);
    }
  }
  emit_label(label);
  return target;
}

rtx expand_truth_value(expand_call_state &s) {
  tree exp = s.exp;
  rtx target = s.target;
  machine_mode mode = s.tmode != VOIDmode ? s.tmode : s.mode;
  if (!s.ignore && (target == nullptr || !safe_from_p(target, exp) || (!optimize && hard_reg_p(target))))
    target = gen_reg_rtx(mode);
  if (target != nullptr) emit_clr_insn(target);
  rtx label = gen_label_rtx();
  jumpifnot(exp, label);
  if (target != nullptr) emit_0_to_1_insn(target);
  emit_label(label);
  return s.ignore ? const0_rtx : target;
}

rtx expand_comparison(expand_call_state &s) {
  tree exp = s.exp;
  preexpand_calls(exp);
  rtx temp = do_store_flag(exp, s.target, s.tmode != VOIDmode ? s.tmode : s.mode, 0);
  if (temp != nullptr) return temp;

  // x != 0 into a register of x's mode: load x, test, and load 1 when set.
  tree op0t = TREE_OPERAND(exp, 0);
  rtx original_target = s.original_target;
  if (s.code == NE_EXPR && integer_zerop(TREE_OPERAND(exp, 1)) && original_target != nullptr &&
      GET_CODE(original_target) == REG && GET_MODE(original_target) == tree_mode(TREE_TYPE(op0t))) {
    temp = expand_expr(op0t, original_target, VOIDmode, 0);
    // x may come back as a constant of no mode (an element of a read-only
    // array known when optimizing): the register has the target's mode.
    if (temp != original_target)
      temp = GET_MODE(temp) == VOIDmode ? copy_to_mode_reg(GET_MODE(original_target), temp) : copy_to_reg(temp);
    rtx op1 = gen_label_rtx();
    emit_cmp_insn(temp, const0_rtx, EQ, nullptr, GET_MODE(temp), s.unsignedp, 0);
    emit_jump_insn((*bcc_gen_fctn[EQ])(op1));
    emit_move_insn(temp, const1_rtx);
    emit_label(op1);
    return temp;
  }
  return expand_truth_value(s);
}

// One conditional expression being expanded: its condition and arms, the
// register or memory that receives the value (none when the value is
// ignored), the arm shared with an operation in the other arm (the
// singleton), the label jumped to on the condition, the last insns of both
// paths and the cleanups each arm made.
struct cond_job {
  expand_call_state &s;
  tree cond, then_arm, else_arm;
  rtx temp = nullptr;
  tree singleton = nullptr, binary_op = nullptr, unary_op = nullptr;
  rtx op0 = nullptr;
  rtx left_point = nullptr, right_point = nullptr;
  tree left_cleanups = nullptr, right_cleanups = nullptr;
  tree old_cleanups = nullptr;
  rtx join_label = nullptr;
};

// A ? 1 : 0 for a comparison A is the comparison's value.
rtx comparison_value(expand_call_state &s, tree cond) {
  machine_mode mode = s.mode;
  if (s.ignore) {
    expand_expr(cond, const0_rtx, VOIDmode, s.modifier);
    return const0_rtx;
  }
  rtx op0 = expand_expr(cond, s.target, mode, s.modifier);
  if (GET_MODE(op0) == mode) return op0;
  rtx target = s.target;
  if (target == nullptr) target = gen_reg_rtx(mode);
  convert_move(target, op0, s.unsignedp);
  return target;
}

// Where the value goes: the original target when the condition does not
// read it, a stack temporary for a block, else a new register.
void choose_cond_target(cond_job &c) {
  expand_call_state &s = c.s;
  machine_mode mode = s.mode;
  rtx original_target = s.original_target;
  if (s.ignore) return;
  if (original_target != nullptr && safe_from_p(original_target, c.cond) && GET_MODE(original_target) == mode &&
      !(GET_CODE(original_target) == MEM && MEM_VOLATILE_P(original_target))) {
    c.temp = original_target;
  } else if (mode == BLKmode) {
    if (TYPE_SIZE(s.type) == nullptr || TREE_CODE(TYPE_SIZE(s.type)) != INTEGER_CST)
      expand_internal_error("a block-mode conditional of variable size");
    c.temp = assign_stack_temp(mode, int_size_in_bytes(s.type), 0);
    set_rtx_flag(c.temp, RTX_S_FLAG, AGGREGATE_TYPE_P(s.type));
  } else {
    c.temp = gen_reg_rtx(mode);
  }
}

// X ? A op B : A and the like: the shared operand is the singleton.
void find_singleton(cond_job &c) {
  tree then_arm = c.then_arm, else_arm = c.else_arm;
  char then_cls = TREE_CODE_CLASS(TREE_CODE(then_arm));
  char else_cls = TREE_CODE_CLASS(TREE_CODE(else_arm));
  if (then_cls == '2' && operand_equal_p(TREE_OPERAND(then_arm, 0), else_arm, 0))
    c.singleton = else_arm, c.binary_op = then_arm;
  else if (else_cls == '2' && operand_equal_p(TREE_OPERAND(else_arm, 0), then_arm, 0))
    c.singleton = then_arm, c.binary_op = else_arm;
  else if (then_cls == '1' && operand_equal_p(TREE_OPERAND(then_arm, 0), else_arm, 0))
    c.singleton = else_arm, c.unary_op = then_arm;
  else if (else_cls == '1' && operand_equal_p(TREE_OPERAND(else_arm, 0), then_arm, 0))
    c.singleton = then_arm, c.unary_op = else_arm;
}

// The store-flag value of the condition added to (subtracted from, or-ed
// or xor-ed with) the singleton, without a jump, into *RESULT; false when
// the shape does not allow it or there is no store-flag insn for it.
bool singleton_by_store_flag(cond_job &c, rtx *result) {
  expand_call_state &s = c.s;
  tree exp = s.exp, binary_op = c.binary_op, singleton = c.singleton;
  if (!(c.temp != nullptr && singleton != nullptr && binary_op != nullptr && !TREE_SIDE_EFFECTS(c.cond) &&
        (TREE_CODE(binary_op) == PLUS_EXPR || TREE_CODE(binary_op) == MINUS_EXPR ||
         TREE_CODE(binary_op) == BIT_IOR_EXPR || TREE_CODE(binary_op) == BIT_XOR_EXPR) &&
        integer_onep(TREE_OPERAND(binary_op, 1)) && TREE_CODE_CLASS(TREE_CODE(c.cond)) == '<'))
    return false;
  optab boptab = TREE_CODE(binary_op) == PLUS_EXPR      ? add_optab
                 : TREE_CODE(binary_op) == MINUS_EXPR   ? sub_optab
                 : TREE_CODE(binary_op) == BIT_IOR_EXPR ? ior_optab
                                                        : xor_optab;
  if (singleton == c.then_arm) TREE_OPERAND(exp, 0) = invert_truthvalue(c.cond);
  rtx flag = do_store_flag(TREE_OPERAND(exp, 0), safe_from_p(c.temp, singleton) ? c.temp : nullptr, s.mode, 1);
  if (flag != nullptr) {
    rtx op1 = expand_expr(singleton, nullptr, VOIDmode, 0);
    *result = expand_binop(s.mode, boptab, op1, flag, c.temp, s.unsignedp, EXPAND_LIBCALL_WIDEN);
    return true;
  }
  if (singleton == c.then_arm) TREE_OPERAND(exp, 0) = invert_truthvalue(TREE_OPERAND(exp, 0));
  c.cond = TREE_OPERAND(exp, 0);
  return false;
}

// The singleton is computed first; the jump on the condition skips the
// operation of the other arm, which is applied to it in place.
void arms_around_singleton(cond_job &c) {
  expand_call_state &s = c.s;
  tree binary_op = c.binary_op;
  if (c.temp != nullptr) {
    if ((binary_op != nullptr && !safe_from_p(c.temp, TREE_OPERAND(binary_op, 1))) || hard_reg_p(c.temp))
      c.temp = gen_reg_rtx(s.mode);
    store_expr(c.singleton, c.temp, 0);
  } else {
    expand_expr(c.singleton, s.ignore ? const0_rtx : nullptr, VOIDmode, 0);
  }
  c.left_point = get_last_insn();
  if (c.singleton == c.then_arm)
    jumpif(c.cond, c.op0);
  else
    jumpifnot(c.cond, c.op0);
  c.old_cleanups = cleanups_this_call;
  if (binary_op != nullptr && c.temp == nullptr)
    expand_expr(TREE_OPERAND(binary_op, 1), s.ignore ? const0_rtx : nullptr, VOIDmode, 0);
  else if (binary_op != nullptr)
    store_expr(build(TREE_CODE(binary_op), s.type, make_tree(s.type, c.temp), TREE_OPERAND(binary_op, 1)), c.temp,
               0);
  else
    store_expr(build1(TREE_CODE(c.unary_op), s.type, make_tree(s.type, c.temp)), c.temp, 0);
  c.join_label = c.op0;
}

// A test of a value against zero whose arm is that value: the value is
// stored first and the jump skips the store of the other arm. TESTED_THEN
// says which arm is the tested value.
bool value_tested_in_arm_p(const cond_job &c, bool *tested_then) {
  tree cond = c.cond;
  if (!(c.temp != nullptr && TREE_CODE_CLASS(TREE_CODE(cond)) == '<' && integer_zerop(TREE_OPERAND(cond, 1)) &&
        !TREE_SIDE_EFFECTS(cond) &&
        ((operand_equal_p(TREE_OPERAND(cond, 0), c.then_arm, 0) && safe_from_p(c.temp, c.else_arm)) ||
         (operand_equal_p(TREE_OPERAND(cond, 0), c.else_arm, 0) && safe_from_p(c.temp, c.then_arm)))))
    return false;
  *tested_then = operand_equal_p(TREE_OPERAND(cond, 0), c.then_arm, 0) && safe_from_p(c.temp, c.else_arm);
  return true;
}

void arms_around_tested_value(cond_job &c, bool then_is_a) {
  if (hard_reg_p(c.temp)) c.temp = gen_reg_rtx(c.s.mode);
  store_expr(then_is_a ? c.then_arm : c.else_arm, c.temp, 0);
  c.left_point = get_last_insn();
  if (then_is_a)
    jumpif(c.cond, c.op0);
  else
    jumpifnot(c.cond, c.op0);
  c.old_cleanups = cleanups_this_call;
  store_expr(then_is_a ? c.else_arm : c.then_arm, c.temp, 0);
  c.join_label = c.op0;
}

// Both arms in turn, with a jump over the second.
void both_arms(cond_job &c) {
  expand_call_state &s = c.s;
  rtx op1 = gen_label_rtx();
  jumpifnot(c.cond, c.op0);
  c.old_cleanups = cleanups_this_call;
  if (c.temp != nullptr)
    store_expr(c.then_arm, c.temp, 0);
  else
    expand_expr(c.then_arm, s.ignore ? const0_rtx : nullptr, VOIDmode, 0);
  c.left_point = get_last_insn();
  c.left_cleanups = defer_cleanups_to(c.old_cleanups);
  emit_queue();
  emit_jump_insn(gen_jump(op1));
  emit_barrier();
  emit_label(c.op0);
  if (c.temp != nullptr)
    store_expr(c.else_arm, c.temp, 0);
  else
    expand_expr(c.else_arm, s.ignore ? const0_rtx : nullptr, VOIDmode, 0);
  c.join_label = op1;
}

// Cleanups made in the arms run only for the arm taken, by a flag set on
// each path.
void cleanups_of_taken_arm(const cond_job &c, rtx flag) {
  rtx set_one = emit_move_insn(flag, const1_rtx);
  reorder_insns(set_one, set_one, c.left_point);
  rtx set_zero = emit_move_insn(flag, const0_rtx);
  reorder_insns(set_zero, set_zero, c.right_point);
  // Made on the function's storage, as the conditional cleanup of a
  // short-circuit operand is: it waits for the function's handler code.
  outside_momentary lasting;
  tree flag_expr = make_node(RTL_EXPR);
  TREE_TYPE(flag_expr) = integer_type_node;
  RTL_EXPR_RTL(flag_expr) = flag;
  RTL_EXPR_SEQUENCE(flag_expr) = nullptr;
  tree saved = save_expr(flag_expr);
  tree cleanup = fold(build(COND_EXPR, void_type_node, truthvalue_conversion(saved),
                            c.left_cleanups != nullptr ? c.left_cleanups : integer_zero_node,
                            c.right_cleanups != nullptr ? c.right_cleanups : integer_zero_node));
  queue_cleanup(cleanup);
}

// The conditional expression.
rtx expand_cond_expr(expand_call_state &s) {
  tree exp = s.exp;
  cond_job c{s, TREE_OPERAND(exp, 0), TREE_OPERAND(exp, 1), TREE_OPERAND(exp, 2)};
  // A store-flag value has no complex mode: a complex (A ? 1 : 0) stores
  // its arms, a real part of 0 or 1 and a zero imaginary part.
  if (integer_onep(c.then_arm) && integer_zerop(c.else_arm) && TREE_CODE_CLASS(TREE_CODE(c.cond)) == '<' &&
      !complex_mode_p(s.mode))
    return comparison_value(s, c.cond);

  choose_cond_target(c);
  find_singleton(c);
  rtx result;
  if (singleton_by_store_flag(c, &result)) return result;

  do_pending_stack_adjust();
  inhibit_defer_pop++;
  c.op0 = gen_label_rtx();
  rtx flag = gen_reg_rtx(word_mode);
  bool then_is_a;
  if (c.singleton != nullptr && !TREE_SIDE_EFFECTS(c.cond))
    arms_around_singleton(c);
  else if (value_tested_in_arm_p(c, &then_is_a))
    arms_around_tested_value(c, then_is_a);
  else
    both_arms(c);

  c.right_point = get_last_insn();
  c.right_cleanups = defer_cleanups_to(c.old_cleanups);
  emit_queue();
  emit_label(c.join_label);
  inhibit_defer_pop--;
  if (c.left_cleanups != nullptr || c.right_cleanups != nullptr) cleanups_of_taken_arm(c, flag);
  return c.temp;
}

}  // namespace

// The arithmetic, bitwise, shift, comparison, logical and conditional cases
// of expand_expr: expands s.exp (whose code is s.code) into s.target when it
// can and stores the value's rtx in *RESULT.  Returns false, leaving
// *RESULT alone, when s.code is none of these; a rounding conversion other
// than truncation, or a unary operation that cannot be expanded, is an
// internal error.
bool expand_arith_case(expand_call_state &s, rtx *result) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  switch (s.code) {
    case PLUS_EXPR:
      *result = expand_plus(s);
      return true;
    case MINUS_EXPR:
      *result = expand_minus(s);
      return true;
    case MULT_EXPR:
      *result = expand_mult_expr(s);
      return true;

    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case CEIL_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case ROUND_MOD_EXPR: {
      preexpand_calls(exp);
      rtx subtarget = s.subtarget;
      if (!safe_from_p(subtarget, TREE_OPERAND(exp, 1))) subtarget = nullptr;
      rtx op0 = expand_expr(TREE_OPERAND(exp, 0), subtarget, VOIDmode, 0);
      rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, 0);
      bool rem = s.code == TRUNC_MOD_EXPR || s.code == CEIL_MOD_EXPR || s.code == FLOOR_MOD_EXPR ||
                 s.code == ROUND_MOD_EXPR;
      *result = expand_divmod(rem ? 1 : 0, s.code, mode, op0, op1, s.target, s.unsignedp);
      return true;
    }

    case RDIV_EXPR:
      *result = binop(s, flodiv_optab);
      return true;

    case FIX_TRUNC_EXPR: {
      rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, 0);
      rtx target = s.target;
      if (target == nullptr) target = gen_reg_rtx(mode);
      expand_fix(target, op0, s.unsignedp);
      *result = target;
      return true;
    }
    case FIX_CEIL_EXPR:
    case FIX_FLOOR_EXPR:
    case FIX_ROUND_EXPR:
      expand_internal_error("a rounding conversion to integer cannot be expanded");

    case FLOAT_EXPR: {
      rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, 0);
      rtx target = s.target;
      if (target == nullptr) target = gen_reg_rtx(mode);
      tree op_type = TREE_TYPE(TREE_OPERAND(exp, 0));
      if (GET_MODE(op0) == VOIDmode) op0 = copy_to_mode_reg(tree_mode(op_type), op0);
      expand_float(target, op0, TREE_UNSIGNED(op_type));
      *result = target;
      return true;
    }

    case NEGATE_EXPR:
    case BIT_NOT_EXPR:
    case FFS_EXPR: {
      rtx op0 = expand_expr(TREE_OPERAND(exp, 0), s.subtarget, VOIDmode, 0);
      optab table = s.code == NEGATE_EXPR ? neg_optab : s.code == BIT_NOT_EXPR ? one_cmpl_optab : ffs_optab;
      rtx temp = expand_unop(mode, table, op0, s.target, s.code == NEGATE_EXPR ? 0 : 1);
      if (temp == nullptr) expand_internal_error("a unary operation could not be expanded:", op0);
      *result = temp;
      return true;
    }

    case ABS_EXPR: {
      rtx op0 = expand_expr(TREE_OPERAND(exp, 0), s.subtarget, VOIDmode, 0);
      machine_mode_class c = GET_MODE_CLASS(mode);
      if (c == MCLASS_COMPLEX_INT || c == MCLASS_COMPLEX_FLOAT)
        *result = expand_complex_abs(mode, op0, s.target, s.unsignedp);
      else if (TREE_UNSIGNED(s.type))
        *result = op0;
      else
        *result = expand_abs(mode, op0, s.target, s.unsignedp, safe_from_p(s.target, TREE_OPERAND(exp, 0)));
      return true;
    }

    case MIN_EXPR:
    case MAX_EXPR:
      *result = expand_min_max(s);
      return true;

    case BIT_AND_EXPR:
    case TRUTH_AND_EXPR:
      *result = binop(s, and_optab);
      return true;
    case BIT_IOR_EXPR:
    case TRUTH_OR_EXPR:
      *result = binop(s, ior_optab);
      return true;
    case BIT_XOR_EXPR:
    case TRUTH_XOR_EXPR:
      *result = binop(s, xor_optab);
      return true;

    case ALSHIFT_EXPR:
    case ARSHIFT_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR: {
      preexpand_calls(exp);
      rtx subtarget = s.subtarget;
      if (!safe_from_p(subtarget, TREE_OPERAND(exp, 1))) subtarget = nullptr;
      rtx op0 = expand_expr(TREE_OPERAND(exp, 0), subtarget, VOIDmode, 0);
      *result = expand_shift(s.code, mode, op0, TREE_OPERAND(exp, 1), s.target, s.unsignedp);
      return true;
    }

    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
    case EQ_EXPR:
    case NE_EXPR:
      *result = expand_comparison(s);
      return true;

    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
      *result = expand_truth_value(s);
      return true;

    case TRUTH_NOT_EXPR: {
      rtx op0 = expand_expr(TREE_OPERAND(exp, 0), s.target, VOIDmode, 0);
      rtx temp = expand_binop(mode, xor_optab, op0, const1_rtx, s.target, 1, EXPAND_LIBCALL_WIDEN);
      if (temp == nullptr) expand_internal_error("a truth negation could not be expanded:", op0);
      *result = temp;
      return true;
    }

    case COND_EXPR:
      *result = expand_cond_expr(s);
      return true;

    default:
      return false;
  }
}

}  // namespace compiler
