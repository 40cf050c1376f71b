// Shifts and rotates with a tree-valued count, negation, in-place
// increments, a folding bitwise and, and RTL turned back into trees.
#include <cstdlib>

#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"

namespace compiler {

rtx expand_shift(tree_code code, machine_mode mode, rtx shifted, tree amount, rtx target, int unsignedp) {
  bool rotate = code == LROTATE_EXPR || code == RROTATE_EXPR;
  bool left = code == ALSHIFT_EXPR || code == LROTATE_EXPR;
  // A constant count is its value; anything else is expanded.
  rtx op1;
  if (TREE_CODE(amount) == INTEGER_CST) {
    int low = static_cast<int>(TREE_INT_CST_LOW(amount));
    int high = TREE_INT_CST_HIGH(amount);
    op1 = high == (low < 0 ? -1 : 0) ? gen_int(low) : immed_double_const(low, high, VOIDmode);
  } else {
    op1 = expand_expr(amount, nullptr, VOIDmode, 0);
  }
  if (op1 == const0_rtx) return shifted;

  rtx temp = nullptr;
  const expansion_method passes[3] = {EXPAND_DIRECT, EXPAND_WIDEN, EXPAND_LIBCALL_WIDEN};
  for (expansion_method methods : passes) {
    if (temp) break;
    if (rotate) {
      if (methods == EXPAND_WIDEN) continue;
      if (methods == EXPAND_LIBCALL_WIDEN) {
        // A rotate from two shifts and an inclusive or.
        tree type = TREE_TYPE(amount);
        tree bits = build_int_2_wide(static_cast<unsigned>(GET_MODE_BITSIZE(mode)), 0);
        TREE_TYPE(bits) = type;
        tree other_amount = fold(build(MINUS_EXPR, type, bits, amount));
        shifted = force_reg(mode, shifted);
        rtx a = expand_shift(left ? ALSHIFT_EXPR : ARSHIFT_EXPR, mode, shifted, make_tree(type, op1),
                             target == shifted ? nullptr : target, 1);
        rtx b = expand_shift(left ? ARSHIFT_EXPR : ALSHIFT_EXPR, mode, shifted, other_amount, nullptr, 1);
        return expand_binop(mode, ior_optab, a, b, target, unsignedp, methods);
      }
      temp = expand_binop(mode, left ? rotl_optab : rotr_optab, shifted, op1, target, unsignedp, methods);
      if (temp == nullptr && GET_CODE(op1) == CONST_INT && INTVAL(op1) > 0 &&
          INTVAL(op1) < GET_MODE_BITSIZE(mode))
        temp = expand_binop(mode, left ? rotr_optab : rotl_optab, shifted,
                            gen_int(GET_MODE_BITSIZE(mode) - INTVAL(op1)), target, unsignedp, methods);
    } else if (unsignedp) {
      temp = expand_binop(mode, left ? ashl_optab : lshr_optab, shifted, op1, target, unsignedp, methods);
    }

    // An arithmetic shift; for an unsigned right shift only an arithmetic
    // shift in a wider mode will do.
    if (temp == nullptr && !rotate && (!unsignedp || (!left && methods == EXPAND_WIDEN)))
      temp = expand_binop(mode, left ? ashl_optab : ashr_optab, shifted, op1, target, unsignedp,
                          unsignedp ? EXPAND_MUST_WIDEN : methods);
  }
  if (temp == nullptr) expansion_failure(__func__);
  return temp;
}

rtx negate_rtx(machine_mode mode, rtx x) {
  if (GET_CODE(x) == CONST_INT) {
    unsigned val = 0u - static_cast<unsigned>(INTVAL(x));
    int width = GET_MODE_BITSIZE(mode);
    if (width > 0 && width < 32) {
      unsigned sign = 1u << (width - 1);
      unsigned mask = (1u << width) - 1;
      val &= mask;
      if (val & sign) val |= ~mask;
    }
    // In a mode wider than 32 bits the negation of -2^31 is 2^31, whose
    // high word is 0: a const_int would sign-extend it.
    if (width > 32 && val == 0x80000000u) return immed_double_const(static_cast<int>(val), 0, mode);
    return gen_int(static_cast<int>(val));
  }
  return expand_unop(GET_MODE(x), neg_optab, x, nullptr, 0);
}

void expand_inc(rtx target, rtx inc) {
  rtx value = expand_binop(GET_MODE(target), add_optab, target, inc, target, 0, EXPAND_LIBCALL_WIDEN);
  if (value != target) emit_move_insn(target, value);
}

void expand_dec(rtx target, rtx dec) {
  rtx value = expand_binop(GET_MODE(target), sub_optab, target, dec, target, 0, EXPAND_LIBCALL_WIDEN);
  if (value != target) emit_move_insn(target, value);
}

rtx expand_and(rtx op0, rtx op1, rtx target) {
  machine_mode mode = GET_MODE(op0) != VOIDmode ? GET_MODE(op0) : GET_MODE(op1);
  rtx tem;
  if (mode != VOIDmode) {
    tem = expand_binop(mode, and_optab, op0, op1, target, 0, EXPAND_LIBCALL_WIDEN);
  } else if (GET_CODE(op0) == CONST_INT && GET_CODE(op1) == CONST_INT) {
    tem = gen_int(INTVAL(op0) & INTVAL(op1));
  } else {
    expansion_failure(__func__);
  }
  if (target == nullptr) return tem;
  if (tem != target) emit_move_insn(target, tem);
  return target;
}

namespace {

// A shift or division built in a variant of the type and converted back.
tree in_variant(tree type, tree variant, tree_code code, rtx x) {
  tree t = build(code, variant, make_tree(variant, XEXP(x, 0)), make_tree(type, XEXP(x, 1)));
  return fold(convert(type, t));
}

}  // namespace

// A tree of TYPE for the rtx X: constants become constant nodes, sums,
// differences, products, negations, shifts and divisions become the folded
// tree operations on their converted operands, and anything else becomes an
// RTL_EXPR that holds X.  Builds tree nodes only.
tree make_tree(tree type, rtx x) {
  switch (GET_CODE(x)) {
    case CONST_INT: {
      int high = (TREE_UNSIGNED(type) || INTVAL(x) >= 0) ? 0 : -1;
      tree t = build_int_2_wide(static_cast<unsigned>(INTVAL(x)), high);
      TREE_TYPE(t) = type;
      return t;
    }
    case CONST_DOUBLE: {
      if (GET_MODE(x) == VOIDmode) {
        tree t = build_int_2_wide(static_cast<unsigned>(CONST_DOUBLE_LOW(x)), CONST_DOUBLE_HIGH(x));
        TREE_TYPE(t) = type;
        return t;
      }
      return build_real(type, CONST_DOUBLE_REAL(x));
    }
    case PLUS:
      return fold(build(PLUS_EXPR, type, make_tree(type, XEXP(x, 0)), make_tree(type, XEXP(x, 1))));
    case MINUS:
      return fold(build(MINUS_EXPR, type, make_tree(type, XEXP(x, 0)), make_tree(type, XEXP(x, 1))));
    case MULT:
      return fold(build(MULT_EXPR, type, make_tree(type, XEXP(x, 0)), make_tree(type, XEXP(x, 1))));
    case NEG:
      return fold(build1(NEGATE_EXPR, type, make_tree(type, XEXP(x, 0))));
    case ASHIFT:
      return fold(build(ALSHIFT_EXPR, type, make_tree(type, XEXP(x, 0)), make_tree(type, XEXP(x, 1))));
    case LSHIFTRT:
      return in_variant(type, unsigned_type(type), ARSHIFT_EXPR, x);
    case ASHIFTRT:
      return in_variant(type, signed_type(type), ARSHIFT_EXPR, x);
    case DIV: {
      tree t = TREE_CODE(type) == REAL_TYPE ? type : signed_type(type);
      return fold(convert(type, build(TRUNC_DIV_EXPR, t, make_tree(t, XEXP(x, 0)), make_tree(t, XEXP(x, 1)))));
    }
    case UDIV: {
      tree t = unsigned_type(type);
      return fold(convert(type, build(TRUNC_DIV_EXPR, t, make_tree(t, XEXP(x, 0)), make_tree(t, XEXP(x, 1)))));
    }
    default: {
      tree t = make_node(RTL_EXPR);
      TREE_TYPE(t) = type;
      RTL_EXPR_RTL(t) = x;
      RTL_EXPR_SEQUENCE(t) = nullptr;
      return t;
    }
  }
}

}  // namespace compiler
