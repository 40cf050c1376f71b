// Conditions turned into conditional jumps, comparisons of RTL values,
// comparison results as 0/1 values, and the bounds check and indexed jump
// of a jump table.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"

namespace compiler {

void jumpifnot(tree exp, rtx label) { do_jump(exp, label, nullptr); }
void jumpif(tree exp, rtx label) { do_jump(exp, nullptr, label); }

namespace {

// The mode of an operand's type (expr_local.h's tree_mode takes the type).
machine_mode operand_mode(tree t) { return static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(t))); }

// Whether the machine cannot compare integers of MODE in one insn.
bool needs_parts(machine_mode mode) { return GET_MODE_CLASS(mode) == MCLASS_INT && !can_compare_p(mode); }

}  // namespace

namespace {

// One condition being turned into jumps: where it goes when false and when
// true (a missing label falls through), the label made for falling through
// and the comparison that is left to jump on.
struct jump_job {
  rtx if_false_label;
  rtx if_true_label;
  rtx drop_through_label = nullptr;
  rtx comparison = nullptr;
};

void jump_on(tree exp, const jump_job &j) { do_jump(exp, j.if_false_label, j.if_true_label); }

// Conversions, negations and rotations keep the operand's truth; a
// conversion that narrows, or a no-op one of a field or element, does not
// and is tested as a value.
bool jump_through_operand(tree exp, jump_job &j) {
  tree_code code = TREE_CODE(exp);
  tree inner = TREE_OPERAND(exp, 0);
  if (code == NOP_EXPR &&
      (TREE_CODE(inner) == COMPONENT_REF || TREE_CODE(inner) == BIT_FIELD_REF || TREE_CODE(inner) == ARRAY_REF))
    return false;
  if ((code == NOP_EXPR || code == CONVERT_EXPR) && TYPE_PRECISION(TREE_TYPE(exp)) < TYPE_PRECISION(TREE_TYPE(inner)))
    return false;
  jump_on(inner, j);
  return true;
}

// A mask of low bits is a test of a narrower value when the machine can
// compare that mode.
bool jump_on_low_bits(tree exp, jump_job &j) {
  tree op1 = TREE_OPERAND(exp, 1);
  int i;
  if (TYPE_PRECISION(TREE_TYPE(exp)) <= 32 && TREE_CODE(op1) == INTEGER_CST &&
      (i = floor_log2_wide(TREE_INT_CST_LOW(op1))) >= 0) {
    machine_mode mode = mode_for_size(i + 1, MCLASS_INT, 0);
    tree type = mode != BLKmode ? type_for_mode(mode, 1) : nullptr;
    if (type != nullptr && TYPE_PRECISION(type) < TYPE_PRECISION(TREE_TYPE(exp)) && can_compare_p(mode)) {
      jump_on(convert(type, exp), j);
      return true;
    }
  }
  return false;
}

// && and ||: the first operand's jumps, then the second's; cleanups made
// by the second operand run only when it was evaluated.
void jump_on_short_circuit(tree exp, jump_job &j) {
  bool is_and = TREE_CODE(exp) == TRUTH_ANDIF_EXPR;
  if (is_and && j.if_false_label == nullptr) j.if_false_label = j.drop_through_label = gen_label_rtx();
  if (!is_and && j.if_true_label == nullptr) j.if_true_label = j.drop_through_label = gen_label_rtx();
  start_sequence();
  if (is_and)
    do_jump(TREE_OPERAND(exp, 0), j.if_false_label, nullptr);
  else
    do_jump(TREE_OPERAND(exp, 0), nullptr, j.if_true_label);
  rtx seq1 = get_insns();
  end_sequence();
  tree old_cleanups = cleanups_this_call;
  start_sequence();
  jump_on(TREE_OPERAND(exp, 1), j);
  rtx seq2 = get_insns();
  end_sequence();
  tree new_cleanups = defer_cleanups_to(old_cleanups);
  if (new_cleanups == nullptr) {
    emit_insns(seq1);
    emit_insns(seq2);
    return;
  }
  rtx flag = gen_reg_rtx(SImode);
  emit_move_insn(flag, const0_rtx);
  emit_insns(seq1);
  emit_move_insn(flag, const1_rtx);
  emit_insns(seq2);
  // The conditional cleanup also waits among the closed exception regions
  // until the function's handler code is placed, so it is made on the
  // function's storage rather than the statement's, freed before then.
  outside_momentary lasting;
  tree flag_tree = make_tree(integer_type_node, flag);
  flag_tree = save_expr(flag_tree);
  cleanups_this_call = tree_cons(nullptr,
                                 fold(build(COND_EXPR, void_type_node, build(NE_EXPR, integer_type_node, flag_tree, integer_zero_node),
                                            new_cleanups, integer_zero_node)),
                                 cleanups_this_call);
  if (interim_eh_hook != nullptr) interim_eh_hook(nullptr);
}

// A field or element narrower than its expression's type is tested in
// its own width when the machine can compare that mode.
bool jump_on_narrow_reference(tree exp, jump_job &j) {
  int bitsize, bitpos, unsignedp, volatilep = 0;
  machine_mode mode;
  tree offset;
  get_inner_reference(exp, &bitsize, &bitpos, &offset, &mode, &unsignedp, &volatilep);
  tree type = type_for_size(bitsize, unsignedp);
  if (type != nullptr && bitsize >= 0 && TYPE_PRECISION(type) < TYPE_PRECISION(TREE_TYPE(exp)) &&
      can_compare_p(static_cast<machine_mode>(TYPE_MODE(type)))) {
    jump_on(convert(type, exp), j);
    return true;
  }
  return false;
}

// c ? 1 : 0 and c ? 0 : 1 are tests of c; any other conditional jumps on
// whichever arm was chosen.
void jump_on_conditional(tree exp, jump_job &j) {
  if (integer_onep(TREE_OPERAND(exp, 1)) && integer_zerop(TREE_OPERAND(exp, 2))) {
    jump_on(TREE_OPERAND(exp, 0), j);
    return;
  }
  if (integer_zerop(TREE_OPERAND(exp, 1)) && integer_onep(TREE_OPERAND(exp, 2))) {
    do_jump(TREE_OPERAND(exp, 0), j.if_true_label, j.if_false_label);
    return;
  }
  rtx label1 = gen_label_rtx();
  j.drop_through_label = gen_label_rtx();
  do_jump(TREE_OPERAND(exp, 0), label1, nullptr);
  rtx f = j.if_false_label != nullptr ? j.if_false_label : j.drop_through_label;
  rtx t = j.if_true_label != nullptr ? j.if_true_label : j.drop_through_label;
  do_jump(TREE_OPERAND(exp, 1), f, t);
  do_pending_stack_adjust();
  emit_label(label1);
  do_jump(TREE_OPERAND(exp, 2), f, t);
}

// == and !=: a test against zero is a test of the operand; complex values
// and integers the machine cannot compare whole go by parts.
void jump_on_equality(tree exp, jump_job &j) {
  tree_code code = TREE_CODE(exp);
  bool eq = code == EQ_EXPR;
  tree op0 = TREE_OPERAND(exp, 0), op1 = TREE_OPERAND(exp, 1);
  machine_mode mode = operand_mode(op0);
  bool complex = GET_MODE_CLASS(mode) == MCLASS_COMPLEX_FLOAT || GET_MODE_CLASS(mode) == MCLASS_COMPLEX_INT;
  // A complex value has no zero of its mode to be compared with: its
  // test against a complex zero goes by parts like any other.
  if (integer_zerop(op1) && !complex) {
    if (eq)
      do_jump(op0, j.if_true_label, j.if_false_label);
    else
      jump_on(op0, j);
  } else if (complex) {
    tree inner_type = TREE_TYPE(TREE_TYPE(op0));
    tree s0 = save_expr(op0), s1 = save_expr(op1);
    tree parts = fold(build(eq ? TRUTH_ANDIF_EXPR : TRUTH_ORIF_EXPR, TREE_TYPE(exp),
                            fold(build(code, TREE_TYPE(exp), fold(build1(REALPART_EXPR, inner_type, s0)),
                                       fold(build1(REALPART_EXPR, inner_type, s1)))),
                            fold(build(code, TREE_TYPE(exp), fold(build1(IMAGPART_EXPR, inner_type, s0)),
                                       fold(build1(IMAGPART_EXPR, inner_type, s1))))));
    jump_on(parts, j);
  } else if (needs_parts(mode)) {
    if (eq)
      do_jump_by_parts_equality(exp, j.if_false_label, j.if_true_label);
    else
      do_jump_by_parts_equality(exp, j.if_true_label, j.if_false_label);
  } else {
    j.comparison = compare(exp, eq ? EQ : NE, eq ? EQ : NE);
  }
}

// <, <=, > and >=: one comparison, or by parts for integers the machine
// cannot compare whole.
void jump_on_ordering(tree exp, jump_job &j) {
  tree_code code = TREE_CODE(exp);
  machine_mode mode = operand_mode(TREE_OPERAND(exp, 0));
  if (needs_parts(mode)) {
    if (code == LT_EXPR) do_jump_by_parts_greater(exp, 1, j.if_false_label, j.if_true_label);
    else if (code == LE_EXPR) do_jump_by_parts_greater(exp, 0, j.if_true_label, j.if_false_label);
    else if (code == GT_EXPR) do_jump_by_parts_greater(exp, 0, j.if_false_label, j.if_true_label);
    else do_jump_by_parts_greater(exp, 1, j.if_true_label, j.if_false_label);
  } else if (code == LT_EXPR) {
    j.comparison = compare(exp, LT, LTU);
  } else if (code == LE_EXPR) {
    j.comparison = compare(exp, LE, LEU);
  } else if (code == GT_EXPR) {
    j.comparison = compare(exp, GT, GTU);
  } else {
    j.comparison = compare(exp, GE, GEU);
  }
}

// The jumps that the kind of condition allows; false when the condition
// is to be computed as a value and tested.
bool jump_by_code(tree exp, jump_job &j) {
  switch (TREE_CODE(exp)) {
    case ERROR_MARK:
      return true;

    case INTEGER_CST: {
      rtx target = integer_zerop(exp) ? j.if_false_label : j.if_true_label;
      if (target != nullptr) emit_jump(target);
      return true;
    }

    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
    case REFERENCE_EXPR:
    case ABS_EXPR:
    case NEGATE_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR:
      return jump_through_operand(exp, j);

    case MINUS_EXPR:
      j.comparison = compare(exp, NE, NE);
      return true;

    case BIT_AND_EXPR:
      return jump_on_low_bits(exp, j);

    case TRUTH_NOT_EXPR:
      do_jump(TREE_OPERAND(exp, 0), j.if_true_label, j.if_false_label);
      return true;

    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
      jump_on_short_circuit(exp, j);
      return true;

    case COMPOUND_EXPR:
      push_temp_slots();
      expand_expr(TREE_OPERAND(exp, 0), const0_rtx, VOIDmode, 0);
      free_temp_slots();
      pop_temp_slots();
      emit_queue();
      do_pending_stack_adjust();
      jump_on(TREE_OPERAND(exp, 1), j);
      return true;

    case COMPONENT_REF:
    case BIT_FIELD_REF:
    case ARRAY_REF:
      return jump_on_narrow_reference(exp, j);

    case COND_EXPR:
      jump_on_conditional(exp, j);
      return true;

    case EQ_EXPR:
    case NE_EXPR:
      jump_on_equality(exp, j);
      return true;

    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
      jump_on_ordering(exp, j);
      return true;

    default:
      return false;
  }
}

// The condition computed as a value: a constant decides at once, anything
// else is compared with zero.
void jump_on_value(tree exp, jump_job &j) {
  rtx temp = expand_expr(exp, nullptr, VOIDmode, 0);
  do_pending_stack_adjust();
  if (GET_CODE(temp) == CONST_INT) {
    j.comparison = temp == const0_rtx ? const0_rtx : const_true_rtx;
  } else if (GET_CODE(temp) == CONST_DOUBLE && GET_MODE(temp) == VOIDmode) {
    // A double-word integer constant.
    j.comparison = (CONST_DOUBLE_LOW(temp) | CONST_DOUBLE_HIGH(temp)) == 0 ? const0_rtx : const_true_rtx;
  } else if (GET_CODE(temp) == LABEL_REF) {
    j.comparison = const_true_rtx;
  } else if (needs_parts(GET_MODE(temp))) {
    do_jump_by_parts_equality_rtx(temp, j.if_true_label, j.if_false_label);
  } else if (GET_MODE(temp) != VOIDmode) {
    j.comparison = compare_from_rtx(temp, const_tiny_rtx[0][GET_MODE(temp)], NE, TREE_UNSIGNED(TREE_TYPE(exp)),
                                    GET_MODE(temp), nullptr, 0);
  } else {
    fatal_insn("condition value without a mode:", temp);
  }
}

// The jumps on the comparison that is left: none, one unconditional jump
// for a known outcome, or a conditional jump.
void jump_on_comparison(const jump_job &j) {
  if (j.comparison == const_true_rtx) {
    if (j.if_true_label != nullptr) emit_jump(j.if_true_label);
  } else if (j.comparison == const0_rtx) {
    if (j.if_false_label != nullptr) emit_jump(j.if_false_label);
  } else if (j.comparison != nullptr) {
    do_jump_for_compare(j.comparison, j.if_false_label, j.if_true_label);
  }
}

}  // namespace

void do_jump(tree exp, rtx if_false_label, rtx if_true_label) {
  jump_job j{if_false_label, if_true_label};
  emit_queue();
  if (!jump_by_code(exp, j)) jump_on_value(exp, j);
  emit_queue();
  jump_on_comparison(j);
  if (j.drop_through_label != nullptr) {
    do_pending_stack_adjust();
    emit_label(j.drop_through_label);
  }
}

void do_jump_by_parts_greater(tree exp, int swap, rtx if_false_label, rtx if_true_label) {
  rtx op0 = expand_expr(TREE_OPERAND(exp, swap), nullptr, VOIDmode, 0);
  rtx op1 = expand_expr(TREE_OPERAND(exp, !swap), nullptr, VOIDmode, 0);
  machine_mode mode = operand_mode(TREE_OPERAND(exp, 0));
  int unsignedp = TREE_UNSIGNED(TREE_TYPE(TREE_OPERAND(exp, 0)));
  do_jump_by_parts_greater_rtx(mode, unsignedp, op0, op1, if_false_label, if_true_label);
}

void do_jump_by_parts_greater_rtx(machine_mode mode, int unsignedp, rtx op0, rtx op1, rtx if_false_label,
                                  rtx if_true_label) {
  int nwords = GET_MODE_SIZE(mode) / 4;
  rtx drop_through_label = nullptr;
  if (if_true_label == nullptr || if_false_label == nullptr) drop_through_label = gen_label_rtx();
  if (if_true_label == nullptr) if_true_label = drop_through_label;
  if (if_false_label == nullptr) if_false_label = drop_through_label;

  // The most significant words first.
  for (int i = 0; i < nwords; i++) {
    rtx op0_word = operand_subword_force(op0, nwords - 1 - i, mode);
    rtx op1_word = operand_subword_force(op1, nwords - 1 - i, mode);
    rtx comp = compare_from_rtx(op0_word, op1_word, (unsignedp || i > 0) ? GTU : GT, unsignedp, SImode, nullptr, 0);
    if (comp == const_true_rtx)
      emit_jump(if_true_label);
    else if (comp != const0_rtx)
      do_jump_for_compare(comp, nullptr, if_true_label);

    comp = compare_from_rtx(op0_word, op1_word, NE, unsignedp, SImode, nullptr, 0);
    if (comp == const_true_rtx)
      emit_jump(if_false_label);
    else if (comp != const0_rtx)
      do_jump_for_compare(comp, nullptr, if_false_label);
  }
  emit_jump(if_false_label);
  if (drop_through_label != nullptr) emit_label(drop_through_label);
}

namespace {

void parts_equality(rtx op0, rtx op1, machine_mode mode, int unsignedp, rtx if_false_label, rtx if_true_label) {
  int nwords = GET_MODE_SIZE(mode) / 4;
  rtx drop_through_label = nullptr;
  if (if_false_label == nullptr) if_false_label = drop_through_label = gen_label_rtx();
  for (int i = 0; i < nwords; i++) {
    rtx comp = compare_from_rtx(operand_subword_force(op0, i, mode),
                                op1 != nullptr ? operand_subword_force(op1, i, mode) : const0_rtx, EQ, unsignedp,
                                SImode, nullptr, 0);
    if (comp == const_true_rtx) continue;
    if (comp == const0_rtx)
      emit_jump(if_false_label);
    else
      do_jump_for_compare(comp, if_false_label, nullptr);
  }
  if (if_true_label != nullptr) emit_jump(if_true_label);
  if (drop_through_label != nullptr) emit_label(drop_through_label);
}

}  // namespace

void do_jump_by_parts_equality(tree exp, rtx if_false_label, rtx if_true_label) {
  rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, 0);
  rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, 0);
  parts_equality(op0, op1, operand_mode(TREE_OPERAND(exp, 0)), TREE_UNSIGNED(TREE_TYPE(exp)), if_false_label,
                 if_true_label);
}

void do_jump_by_parts_equality_rtx(rtx op0, rtx if_false_label, rtx if_true_label) {
  parts_equality(op0, nullptr, GET_MODE(op0), 1, if_false_label, if_true_label);
}

void do_jump_for_compare(rtx comparison, rtx if_false_label, rtx if_true_label) {
  rtx_code code = GET_CODE(comparison);
  if (if_true_label != nullptr) {
    if (bcc_gen_fctn[code] == nullptr) fatal_insn("no branch for the comparison:", comparison);
    emit_jump_insn(bcc_gen_fctn[code](if_true_label));
    if (if_false_label != nullptr) emit_jump(if_false_label);
  } else if (if_false_label != nullptr) {
    if (bcc_gen_fctn[code] == nullptr) fatal_insn("no branch for the comparison:", comparison);
    rtx prev = get_last_insn();
    emit_jump_insn(bcc_gen_fctn[code](if_false_label));
    rtx branch = nullptr;
    for (rtx insn = prev != nullptr ? NEXT_INSN(prev) : get_insns(); insn != nullptr; insn = NEXT_INSN(insn)) {
      if (GET_CODE(insn) != JUMP_INSN) continue;
      if (branch != nullptr) fatal_insn("a branch expanded into more than one jump:", insn);
      branch = insn;
    }
    if (branch == nullptr || branch != get_last_insn()) fatal_insn("a branch without its jump:", comparison);
    JUMP_LABEL(branch) = if_false_label;
    LABEL_NUSES(if_false_label)++;
    if (!invert_jump(branch, if_false_label)) {
      rtx label = gen_label_rtx();
      redirect_jump(branch, label);
      emit_jump(if_false_label);
      emit_label(label);
    }
  }
}

rtx compare(tree exp, rtx_code signed_code, rtx_code unsigned_code) {
  rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, 0);
  rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, 0);
  tree type = TREE_TYPE(TREE_OPERAND(exp, 0));
  machine_mode mode = static_cast<machine_mode>(TYPE_MODE(type));
  int unsignedp = TREE_UNSIGNED(type);
  rtx_code code = unsignedp ? unsigned_code : signed_code;
  return compare_from_rtx(op0, op1, code, unsignedp, mode,
                          mode == BLKmode ? expr_size(TREE_OPERAND(exp, 0)) : nullptr,
                          TYPE_ALIGN(TREE_TYPE(exp)) / 8);
}

// Compares OP0 with OP1 by CODE in MODE (SIZE and ALIGN for a block
// compare, UNSIGNEDP its signedness): a constant goes second (the
// condition swapped to match); two integer constants give const_true_rtx
// or const0_rtx at once, compared as values of MODE; otherwise the compare
// insn is emitted and the result is (CODE cc0 0) for a jump to test.
rtx compare_from_rtx(rtx op0, rtx op1, rtx_code code, int unsignedp, machine_mode mode, rtx size, int align) {
  if ((CONSTANT_P(op0) && !CONSTANT_P(op1)) || (GET_CODE(op0) == CONST_INT && GET_CODE(op1) != CONST_INT)) {
    rtx tem = op0;
    op0 = op1;
    op1 = tem;
    code = swap_condition(code);
  }
  if (flag_force_mem) {
    op0 = force_not_mem(op0);
    op1 = force_not_mem(op1);
  }
  do_pending_stack_adjust();

  if (GET_CODE(op0) == CONST_INT && GET_CODE(op1) == CONST_INT) {
    int a = INTVAL(op0), b = INTVAL(op1);
    // Constants of a mode narrower than the word are compared as values of
    // that mode: its bits only, extended as the comparison's signedness says
    // (an assignment's value may come back as -128 for a byte compared
    // unsigned against 128).
    int bits = mode == VOIDmode ? 0 : static_cast<int>(GET_MODE_BITSIZE(mode));
    if (bits > 0 && bits < 32) {
      bool uns_code = code == LTU || code == LEU || code == GTU || code == GEU;
      a = low_bits_value(static_cast<unsigned>(a), bits, uns_code);
      b = low_bits_value(static_cast<unsigned>(b), bits, uns_code);
    }
    auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    int known;
    switch (code) {
      case EQ: known = a == b; break;
      case NE: known = a != b; break;
      case LT: known = a < b; break;
      case LE: known = a <= b; break;
      case GT: known = a > b; break;
      case GE: known = a >= b; break;
      case LTU: known = ua < ub; break;
      case LEU: known = ua <= ub; break;
      case GTU: known = ua > ub; break;
      case GEU: known = ua >= ub; break;
      default: known = -1; break;
    }
    if (known >= 0) return known ? const_true_rtx : const0_rtx;
  }

  emit_cmp_insn(op0, op1, code, size, mode, unsignedp, align);
  return gen_rtx(code, VOIDmode, cc0_rtx, const0_rtx);
}

// Computes the comparison EXP (a TRUTH_NOT_EXPR of one inverts it) as 0 or 1
// in MODE, into TARGET when that is a fitting register, without a branch
// where it can: a test of one bit shifts the bit down, otherwise a
// store-flag insn (a comparison against 1 or -1 is turned into one against
// 0 first).  With ONLY_CHEAP, only a store-flag insn giving MODE directly or
// a sign test is used.  Returns the result's rtx, or null when nothing cheap enough exists
// (a block-mode operand, a mode that cannot be compared), so that the
// caller jumps instead; the last resort is a move, a branch and a move.
rtx do_store_flag(tree exp, rtx target, machine_mode mode, int only_cheap) {
  int invert = 0;
  if (TREE_CODE(exp) == TRUTH_NOT_EXPR) {
    invert = 1;
    exp = TREE_OPERAND(exp, 0);
  }
  tree arg0 = TREE_OPERAND(exp, 0);
  tree arg1 = TREE_OPERAND(exp, 1);
  tree type = TREE_TYPE(arg0);
  auto operand_mode = static_cast<machine_mode>(TYPE_MODE(type));
  int unsignedp = TREE_UNSIGNED(type);
  if (operand_mode == BLKmode) return nullptr;

  STRIP_NOPS(arg0);
  STRIP_NOPS(arg1);

  rtx_code code;
  switch (TREE_CODE(exp)) {
    case EQ_EXPR: code = EQ; break;
    case NE_EXPR: code = NE; break;
    case LT_EXPR:
      if (integer_onep(arg1)) {
        arg1 = integer_zero_node;
        code = unsignedp ? LEU : LE;
      } else {
        code = unsignedp ? LTU : LT;
      }
      break;
    case LE_EXPR:
      if (!unsignedp && integer_all_onesp(arg1)) {
        arg1 = integer_zero_node;
        code = LT;
      } else {
        code = unsignedp ? LEU : LE;
      }
      break;
    case GT_EXPR:
      if (!unsignedp && integer_all_onesp(arg1)) {
        arg1 = integer_zero_node;
        code = GE;
      } else {
        code = unsignedp ? GTU : GT;
      }
      break;
    case GE_EXPR:
      if (integer_onep(arg1)) {
        arg1 = integer_zero_node;
        code = unsignedp ? GTU : GT;
      } else {
        code = unsignedp ? GEU : GE;
      }
      break;
    default:
      fatal_insn("a store-flag value of an unknown comparison", nullptr);
  }

  if (TREE_CODE(arg0) == REAL_CST || TREE_CODE(arg0) == INTEGER_CST) {
    tree tem = arg0;
    arg0 = arg1;
    arg1 = tem;
    code = swap_condition(code);
  }

  // A single-bit test needs no store-flag insn: shift the bit down.
  if ((code == NE || code == EQ) && TREE_CODE(arg0) == BIT_AND_EXPR && integer_zerop(arg1) &&
      integer_pow2p(TREE_OPERAND(arg0, 1)) && TYPE_PRECISION(type) <= 32) {
    tree inner = TREE_OPERAND(arg0, 0);
    int bitnum = floor_log2_wide(TREE_INT_CST_LOW(TREE_OPERAND(arg0, 1)));
    int ops_unsignedp;
    if (TREE_CODE(inner) == ARSHIFT_EXPR && TREE_CODE(TREE_OPERAND(inner, 1)) == INTEGER_CST &&
        TREE_INT_CST_HIGH(TREE_OPERAND(inner, 1)) == 0 &&
        bitnum + TREE_INT_CST_LOW(TREE_OPERAND(inner, 1)) < static_cast<unsigned>(TYPE_PRECISION(type))) {
      bitnum += TREE_INT_CST_LOW(TREE_OPERAND(inner, 1));
      inner = TREE_OPERAND(inner, 0);
    }
    ops_unsignedp = 1;
    machine_mode inner_mode = operand_mode;
    if (target == nullptr || GET_CODE(target) != REG || GET_MODE(target) != inner_mode ||
        !safe_from_p(target, inner))
      target = nullptr;
    rtx op0 = expand_expr(inner, target, VOIDmode, 0);
    // A constant value (an assignment of a folded constant) has no mode
    // of its own to shift and mask in.
    if (GET_MODE(op0) == VOIDmode) op0 = force_reg(inner_mode, op0);
    if (bitnum != 0) op0 = expand_shift(ARSHIFT_EXPR, GET_MODE(op0), op0, size_int(bitnum), target, ops_unsignedp);
    if (GET_MODE(op0) != mode) op0 = convert_to_mode(mode, op0, ops_unsignedp);
    if ((code == EQ && !invert) || (code == NE && invert))
      op0 = expand_binop(mode, xor_optab, op0, const1_rtx, target, ops_unsignedp, EXPAND_LIBCALL_WIDEN);
    if (bitnum != TYPE_PRECISION(type) - 1) op0 = expand_and(op0, const1_rtx, target);
    return op0;
  }

  if (!can_compare_p(operand_mode)) return nullptr;
  int icode = setcc_gen_code[code];
  if (icode == NO_INSN_CODE || (only_cheap && insn_operand_mode[icode][0] != mode)) {
    bool integer_type = TREE_CODE(type) != REAL_TYPE;
    if ((code == LT && integer_zerop(arg1)) || (!only_cheap && code == GE && integer_zerop(arg1))) {
    } else if (!only_cheap && (code == NE || code == EQ) && integer_type &&
               ((abs_optab->handlers[operand_mode].insn_code != NO_INSN_CODE) ||
                (ffs_optab->handlers[operand_mode].insn_code != NO_INSN_CODE))) {
    } else {
      return nullptr;
    }
  }

  preexpand_calls(exp);
  rtx subtarget = target;
  if (subtarget == nullptr || GET_CODE(subtarget) != REG || GET_MODE(subtarget) != operand_mode ||
      !safe_from_p(subtarget, arg1))
    subtarget = nullptr;
  rtx op0 = expand_expr(arg0, subtarget, VOIDmode, 0);
  rtx op1 = expand_expr(arg1, nullptr, VOIDmode, 0);
  if (target == nullptr) target = gen_reg_rtx(mode);

  rtx result = emit_store_flag(target, code, queued_subexp_p(op0) ? copy_rtx(op0) : op0,
                               queued_subexp_p(op1) ? copy_rtx(op1) : op1, operand_mode, unsignedp, 1);
  if (result != nullptr) {
    if (invert) result = expand_binop(mode, xor_optab, result, const1_rtx, result, 0, EXPAND_LIBCALL_WIDEN);
    return result;
  }

  if (GET_CODE(target) != REG || reg_mentioned_p(target, op0) || reg_mentioned_p(target, op1))
    target = gen_reg_rtx(GET_MODE(target));
  emit_move_insn(target, invert ? const0_rtx : const1_rtx);
  result = compare_from_rtx(op0, op1, code, unsignedp, operand_mode, nullptr, 0);
  if (GET_CODE(result) == CONST_INT) return (result == const0_rtx) != (invert != 0) ? const0_rtx : const1_rtx;

  rtx label = gen_label_rtx();
  if (bcc_gen_fctn[code] == nullptr) fatal_insn("no branch for the comparison:", result);
  emit_jump_insn(bcc_gen_fctn[code](label));
  emit_move_insn(target, invert ? const1_rtx : const0_rtx);
  emit_label(label);
  return target;
}

void do_tablejump(rtx index, machine_mode mode, rtx range, rtx table_label, rtx default_label) {
  emit_cmp_insn(range, index, LTU, nullptr, mode, 1, 0);
  emit_jump_insn(bcc_gen_fctn[LTU](default_label));
  if (mode != SImode) index = convert_to_mode(SImode, index, 1);

  index = memory_address_noforce(
      SImode, gen_rtx(PLUS, SImode, gen_rtx(MULT, SImode, index, gen_rtx(CONST_INT, VOIDmode, 4)),
                      gen_rtx(LABEL_REF, SImode, table_label)));
  rtx temp = gen_reg_rtx(SImode);
  rtx vector = gen_rtx(MEM, SImode, index);
  set_rtx_flag(vector, RTX_U_FLAG, true);
  convert_move(temp, vector, 0);
  emit_jump_insn(gen_tablejump(temp, table_label));
  if (!flag_pic) emit_barrier();
}

}  // namespace compiler
