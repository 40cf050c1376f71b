// Binary operations through the operation tables: a pattern of the mode, a
// widening multiply, a pattern of a wider mode, word-by-word code for
// multiword values, open-coded complex arithmetic, or a support routine.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

bool is_shift_code(rtx_code code) {
  return code == ASHIFT || code == ASHIFTRT || code == LSHIFTRT || code == ROTATE || code == ROTATERT;
}

// The method of the inner calls on word-sized pieces.
expansion_method next_method(expansion_method methods) {
  return (methods == EXPAND_LIBCALL || methods == EXPAND_LIBCALL_WIDEN) ? EXPAND_WIDEN : methods;
}

// Splits a memory address into a base and a constant offset.
rtx address_base(rtx addr, long long *offset) {
  *offset = 0;
  if (GET_CODE(addr) == CONST) addr = XEXP(addr, 0);
  if (GET_CODE(addr) == PLUS && GET_CODE(XEXP(addr, 1)) == CONST_INT) {
    *offset = INTVAL(XEXP(addr, 1));
    addr = XEXP(addr, 0);
  }
  return addr;
}

// A base that names storage of its own: a symbol, or the frame or
// argument area of the function.
bool is_fixed_base(rtx base) {
  return GET_CODE(base) == SYMBOL_REF || base == virtual_stack_vars_rtx || base == virtual_incoming_args_rtx ||
         base == frame_pointer_rtx || base == arg_pointer_rtx;
}

// Whether the memory references A and B may share a byte. Answers no only
// when the addresses show it: one base with separate ranges, two different
// symbols, or a symbol and the frame.
bool mems_may_overlap(rtx a, rtx b) {
  long long offset_a, offset_b;
  rtx base_a = address_base(XEXP(a, 0), &offset_a);
  rtx base_b = address_base(XEXP(b, 0), &offset_b);
  if (rtx_equal_p(base_a, base_b))
    return offset_a < offset_b + GET_MODE_SIZE(GET_MODE(b)) && offset_b < offset_a + GET_MODE_SIZE(GET_MODE(a));
  if (!is_fixed_base(base_a) || !is_fixed_base(base_b)) return true;
  if (GET_CODE(base_a) == SYMBOL_REF && GET_CODE(base_b) == SYMBOL_REF) return XSTR(base_a, 0) == XSTR(base_b, 0);
  return GET_CODE(base_a) != SYMBOL_REF && GET_CODE(base_b) != SYMBOL_REF;
}

// Whether writing TARGET may change the value of the operand OP.
bool target_may_change(rtx target, rtx op) {
  if (op == nullptr) return false;
  if (target == op) return true;
  if (GET_CODE(target) != MEM) return reg_overlap_mentioned_p(target, op);
  if (GET_CODE(op) == MEM) return mems_may_overlap(target, op);
  return GET_CODE(op) == SUBREG && GET_CODE(SUBREG_REG(op)) == MEM && mems_may_overlap(target, SUBREG_REG(op));
}

// A multiword target: a new pseudo when there is none or writing it may
// change an operand (the words of the target are written one after the
// other, and a later word may still read an operand word the earlier one
// replaced: two references of one slot are the same place).
rtx multiword_target(rtx target, rtx op0, rtx op1, machine_mode mode) {
  if (target == nullptr || GET_MODE(target) != mode || target_may_change(target, op0) ||
      target_may_change(target, op1))
    return gen_reg_rtx(mode);
  return target;
}

// Does one word operation into target_piece; copies a result that landed
// elsewhere. False on failure.
bool word_op(optab table, rtx a, rtx b, rtx target_piece, int unsignedp, expansion_method methods) {
  rtx x = expand_binop(word_mode, table, a, b, target_piece, unsignedp, methods);
  if (x == nullptr) return false;
  if (target_piece != x) emit_move_insn(target_piece, x);
  return true;
}

rtx binop_complex(machine_mode mode, optab binoptab, rtx op0, rtx op1, rtx target, int unsignedp,
                  expansion_method methods);
rtx binop_libcall(machine_mode mode, optab binoptab, rtx op0, rtx op1, bool shift_op, int unsignedp);

// Tries the operation in each wider mode that USABLE accepts, by METHOD,
// with the operands widened (the low part alone where the low bits of the
// result do not depend on the high ones); answers the result in MODE, or
// null with the insns since LAST deleted.
template <typename Usable>
rtx binop_in_wider_mode(machine_mode mode, optab binoptab, rtx op0, rtx op1, rtx target, int unsignedp,
                        expansion_method method, rtx last, Usable usable) {
  machine_mode_class mclass = GET_MODE_CLASS(mode);
  for (machine_mode wider = GET_MODE_WIDER_MODE(mode); wider != VOIDmode; wider = GET_MODE_WIDER_MODE(wider)) {
    if (!usable(wider)) continue;
    bool no_extend = mclass == MCLASS_INT &&
                     (binoptab == ior_optab || binoptab == and_optab || binoptab == xor_optab ||
                      binoptab == add_optab || binoptab == sub_optab || binoptab == smul_optab ||
                      binoptab == ashl_optab);
    rtx xop0 = widen_operand(op0, wider, mode, unsignedp, no_extend);
    rtx xop1 = widen_operand(op1, wider, mode, unsignedp, no_extend && binoptab != ashl_optab);
    rtx temp = expand_binop(wider, binoptab, xop0, xop1, nullptr, unsignedp, method);
    if (temp) {
      if (mclass != MCLASS_INT) {
        if (target == nullptr) target = gen_reg_rtx(mode);
        convert_move(target, temp, 0);
        return target;
      }
      return gen_lowpart(mode, temp);
    }
    delete_insns_since(last);
  }
  return nullptr;
}

}  // namespace

rtx widen_operand(rtx op, machine_mode mode, machine_mode oldmode, int unsignedp, int no_extend) {
  // A promoted variable's subreg (in-structure flag) is already extended
  // as its signedness says.
  if (!no_extend || GET_MODE(op) == VOIDmode ||
      (GET_CODE(op) == SUBREG && rtx_flag(op, RTX_S_FLAG)))
    return convert_modes(mode, oldmode, op, unsignedp);

  if (GET_MODE_SIZE(mode) <= UNITS_PER_WORD)
    return gen_rtx(SUBREG, mode, force_reg(GET_MODE(op), op), 0);

  rtx result = gen_reg_rtx(mode);
  emit_insn(gen_rtx(CLOBBER, VOIDmode, result));
  emit_move_insn(gen_lowpart(GET_MODE(op), result), op);
  return result;
}

int add_equal_note(rtx seq, rtx target, rtx_code code, rtx op0, rtx op1) {
  char cls = GET_RTX_CLASS(code);
  if ((cls != '1' && cls != '2' && cls != 'c' && cls != '<') || GET_CODE(seq) != SEQUENCE) return 1;
  int len = XVECLEN(seq, 0);
  rtx last = XVECEXP(seq, 0, len - 1);
  rtx set = single_set(last);
  if (set == nullptr || GET_CODE(target) == ZERO_EXTRACT) return 1;
  rtx dest = SET_DEST(set);
  if (dest != target &&
      !(GET_CODE(dest) == STRICT_LOW_PART && GET_CODE(XEXP(dest, 0)) == SUBREG &&
        SUBREG_REG(XEXP(dest, 0)) == target))
    return 1;

  // The note would be wrong when an earlier insn of the sequence already
  // changed an input.
  if (reg_overlap_mentioned_p(target, op0) || (op1 && reg_overlap_mentioned_p(target, op1)))
    for (int i = len - 2; i >= 0; i--)
      if (reg_set_p(target, XVECEXP(seq, 0, i))) return 0;

  rtx note = cls == '1' ? gen_rtx(code, GET_MODE(target), copy_rtx(op0))
                        : gen_rtx(code, GET_MODE(target), copy_rtx(op0), copy_rtx(op1));
  add_reg_note(last, REG_EQUAL, note);
  return 1;
}

namespace {

// One call of expand_binop as its ways of expanding see it.
struct binop_call {
  machine_mode mode;
  optab binoptab;
  rtx op0;
  rtx op1;
  rtx target;
  int unsignedp;
  expansion_method methods;
  machine_mode_class mclass;
  rtx entry_last;  // the last insn before the call
  rtx last;        // the last insn once the operands are prepared
  bool shift_op;
  bool commutative;
  optab widen_mult;         // the widening multiply of the signedness
  expansion_method inner;  // the method of the word-sized operations
  int nwords;
};

// Takes the operands out of the queue, turns the subtraction of a constant
// into an addition, puts expensive constants into registers and puts the
// operands of a commutative operation in the better order.
void prepare_binop_operands(binop_call &c) {
  c.op0 = protect_from_queue(c.op0, 0);
  c.op1 = protect_from_queue(c.op1, 0);
  if (c.target) c.target = protect_from_queue(c.target, 1);

  if (flag_force_mem) {
    c.op0 = force_not_mem(c.op0);
    c.op1 = force_not_mem(c.op1);
  }

  c.shift_op = is_shift_code(c.binoptab->code);

  // Subtracting a constant is adding its negation.
  if (c.binoptab == sub_optab && GET_CODE(c.op1) == CONST_INT) {
    c.op1 = negate_rtx(c.mode, c.op1);
    c.binoptab = add_optab;
  }

  // Constants that are expensive to compute go into registers while loop
  // invariants are kept.
  if (CONSTANT_P(c.op0) && preserve_subexpressions_p() && rtx_cost(c.op0, c.binoptab->code) > 2)
    c.op0 = force_reg(c.mode, c.op0);
  if (CONSTANT_P(c.op1) && !c.shift_op && preserve_subexpressions_p() &&
      rtx_cost(c.op1, c.binoptab->code) > 2)
    c.op1 = force_reg(c.mode, c.op1);

  c.last = get_last_insn();

  c.commutative = GET_RTX_CLASS(c.binoptab->code) == 'c' || c.binoptab == smul_widen_optab ||
                  c.binoptab == umul_widen_optab || c.binoptab == smul_highpart_optab ||
                  c.binoptab == umul_highpart_optab;
  if (c.commutative &&
      (GET_CODE(c.op0) == CONST_INT ||
       ((c.target == nullptr || GET_CODE(c.target) == REG)
            ? ((GET_CODE(c.op1) == REG && GET_CODE(c.op0) != REG) || c.target == c.op1)
            : rtx_equal_p(c.op1, c.target)))) {
    rtx tem = c.op1;
    c.op1 = c.op0;
    c.op0 = tem;
  }
}

// A pattern of exactly this mode. Answers true when the answer is final:
// the result, or that of expanding again without a target when the
// pattern's sequence cannot carry the value's note.
bool binop_by_pattern(binop_call &c, rtx *result) {
  if (c.methods == EXPAND_MUST_WIDEN || !has_pattern(c.binoptab, c.mode)) return false;
  int icode = c.binoptab->handlers[c.mode].insn_code;
  machine_mode mode0 = insn_operand_mode[icode][1];
  machine_mode mode1 = insn_operand_mode[icode][2];
  rtx xop0 = c.op0, xop1 = c.op1;
  rtx temp = c.target ? c.target : gen_reg_rtx(c.mode);

  if (c.commutative && !operand_accepts(icode, 1, xop0) && !operand_accepts(icode, 2, xop1) &&
      operand_accepts(icode, 1, xop1) && operand_accepts(icode, 2, xop0)) {
    rtx tem = xop0;
    xop0 = xop1;
    xop1 = tem;
  }

  if (GET_MODE(xop0) != VOIDmode && mode0 != VOIDmode && GET_MODE(xop0) != mode0)
    xop0 = convert_to_mode(mode0, xop0, c.unsignedp);
  if (GET_MODE(xop1) != VOIDmode && mode1 != VOIDmode && GET_MODE(xop1) != mode1)
    xop1 = convert_to_mode(mode1, xop1, c.unsignedp);

  if (!operand_accepts(icode, 1, xop0)) xop0 = copy_to_mode_reg(mode0, xop0);
  if (!operand_accepts(icode, 2, xop1)) xop1 = copy_to_mode_reg(mode1, xop1);
  if (!operand_accepts(icode, 0, temp)) temp = gen_reg_rtx(c.mode);

  rtx pat = gen_insn(icode, temp, xop0, xop1);
  if (pat) {
    if (GET_CODE(pat) == SEQUENCE && !add_equal_note(pat, temp, c.binoptab->code, xop0, xop1)) {
      delete_insns_since(c.last);
      *result = expand_binop(c.mode, c.binoptab, c.op0, c.op1, nullptr, c.unsignedp, c.methods);
      return true;
    }
    emit_insn(pat);
    *result = temp;
    return true;
  }
  delete_insns_since(c.last);
  return false;
}

// A widening multiply into the next wider mode.
rtx binop_by_widening_multiply(binop_call &c) {
  machine_mode wider = GET_MODE_WIDER_MODE(c.mode);
  if (c.binoptab != smul_optab || wider == VOIDmode || !has_pattern(c.widen_mult, wider)) return nullptr;
  rtx temp = expand_binop(wider, c.widen_mult, c.op0, c.op1, nullptr, c.unsignedp, EXPAND_DIRECT);
  if (!temp) return nullptr;
  if (c.mclass == MCLASS_INT) return gen_lowpart(c.mode, temp);
  return convert_to_mode(c.mode, temp, c.unsignedp);
}

// Logical operations word by word. Answers the result, or null when the way does not apply
// or does not work out.
rtx binop_logical_by_words(binop_call &c) {
  bool logical = c.binoptab == and_optab || c.binoptab == ior_optab || c.binoptab == xor_optab;
  if (!logical || c.mclass != MCLASS_INT || GET_MODE_SIZE(c.mode) <= UNITS_PER_WORD ||
      !has_pattern(c.binoptab, word_mode))
    return nullptr;
  c.target = multiword_target(c.target, c.op0, c.op1, c.mode);
  start_sequence();
  bool ok = true;
  for (int i = 0; ok && i < c.nwords; i++) {
    rtx target_piece = operand_subword(c.target, i, 1, c.mode);
    rtx op0_piece = operand_subword_force(c.op0, i, c.mode);
    rtx op1_piece = operand_subword_force(c.op1, i, c.mode);
    ok = word_op(c.binoptab, op0_piece, op1_piece, target_piece, c.unsignedp, c.inner);
  }
  rtx insns = get_insns();
  end_sequence();
  if (ok) {
    rtx equiv =
        c.binoptab->code != UNKNOWN ? gen_rtx(c.binoptab->code, c.mode, copy_rtx(c.op0), copy_rtx(c.op1)) : nullptr;
    emit_no_conflict_block(insns, c.target, c.op0, c.op1, equiv);
    return c.target;
  }
  return nullptr;
}

// The words of a double-word shift or rotate: the target (made a multiword
// target first) and the input, each split into the word the bits move out of
// and the word they move into (for a left shift the low word is the one
// they leave).
struct double_word_halves {
  rtx outof_target, into_target, outof_input, into_input;
};

double_word_halves split_double_word(binop_call &c, bool left) {
  c.target = multiword_target(c.target, c.op0, c.op1, c.mode);
  int outof_word = left ? 0 : 1;
  int into_word = left ? 1 : 0;
  return {operand_subword(c.target, outof_word, 1, c.mode), operand_subword(c.target, into_word, 1, c.mode),
          operand_subword_force(c.op0, outof_word, c.mode), operand_subword_force(c.op0, into_word, c.mode)};
}

// Double-word shifts by a constant. Answers the result, or null when the way does not apply
// or does not work out.
rtx binop_shift_double_word(binop_call &c) {
  bool shift = c.binoptab == lshr_optab || c.binoptab == ashl_optab || c.binoptab == ashr_optab;
  if (!shift || c.mclass != MCLASS_INT || GET_CODE(c.op1) != CONST_INT ||
      GET_MODE_SIZE(c.mode) != 2 * UNITS_PER_WORD || !has_pattern(c.binoptab, word_mode) ||
      !has_pattern(ashl_optab, word_mode) || !has_pattern(lshr_optab, word_mode))
    return nullptr;
  bool left = c.binoptab == ashl_optab;
  int shift_count = INTVAL(c.op1);
  auto [outof_target, into_target, outof_input, into_input] = split_double_word(c, left);
  start_sequence();
  bool ok;
  if (shift_count >= BITS_PER_WORD) {
    ok = word_op(c.binoptab, outof_input, gen_int(shift_count - BITS_PER_WORD), into_target, c.unsignedp, c.inner);
    if (ok) {
      if (c.binoptab == ashr_optab)
        ok = word_op(c.binoptab, outof_input, gen_int(BITS_PER_WORD - 1), outof_target, c.unsignedp, c.inner);
      else
        emit_move_insn(outof_target, const0_rtx);
    }
  } else {
    optab reverse = left ? lshr_optab : ashl_optab;
    rtx carries = expand_binop(word_mode, reverse, outof_input, gen_int(BITS_PER_WORD - shift_count), nullptr,
                               c.unsignedp, c.inner);
    rtx into_temp = carries ? expand_binop(word_mode, left ? ashl_optab : lshr_optab, into_input,
                                           gen_int(shift_count), nullptr, c.unsignedp, c.inner)
                            : nullptr;
    ok = into_temp != nullptr && word_op(ior_optab, carries, into_temp, into_target, c.unsignedp, c.inner) &&
         word_op(c.binoptab, outof_input, c.op1, outof_target, c.unsignedp, c.inner);
  }
  rtx insns = get_insns();
  end_sequence();
  if (ok) {
    emit_no_conflict_block(insns, c.target, c.op0, c.op1, gen_rtx(c.binoptab->code, c.mode, c.op0, c.op1));
    return c.target;
  }
  return nullptr;
}

// Double-word rotates by a constant. Answers the result, or null when the way does not apply
// or does not work out.
rtx binop_rotate_double_word(binop_call &c) {
  bool rotate = c.binoptab == rotl_optab || c.binoptab == rotr_optab;
  if (!rotate || c.mclass != MCLASS_INT || GET_CODE(c.op1) != CONST_INT ||
      GET_MODE_SIZE(c.mode) != 2 * UNITS_PER_WORD || !has_pattern(ashl_optab, word_mode) ||
      !has_pattern(lshr_optab, word_mode))
    return nullptr;
  bool left = c.binoptab == rotl_optab;
  int shift_count = INTVAL(c.op1);
  auto [outof_target, into_target, outof_input, into_input] = split_double_word(c, left);
  start_sequence();
  bool ok = true;
  if (shift_count == BITS_PER_WORD) {
    emit_move_insn(outof_target, into_input);
    emit_move_insn(into_target, outof_input);
  } else {
    int first_shift_count, second_shift_count;
    optab reverse_unsigned_shift, unsigned_shift;
    bool towards_left = left != (shift_count < BITS_PER_WORD);
    reverse_unsigned_shift = towards_left ? lshr_optab : ashl_optab;
    unsigned_shift = towards_left ? ashl_optab : lshr_optab;
    if (shift_count > BITS_PER_WORD) {
      first_shift_count = shift_count - BITS_PER_WORD;
      second_shift_count = 2 * BITS_PER_WORD - shift_count;
    } else {
      first_shift_count = BITS_PER_WORD - shift_count;
      second_shift_count = shift_count;
    }
    rtx x1 = expand_binop(word_mode, unsigned_shift, outof_input, gen_int(first_shift_count), nullptr,
                         c.unsignedp, c.inner);
    rtx x2 = x1 ? expand_binop(word_mode, reverse_unsigned_shift, into_input, gen_int(second_shift_count),
                             nullptr, c.unsignedp, c.inner)
              : nullptr;
    ok = x2 != nullptr && word_op(ior_optab, x1, x2, into_target, c.unsignedp, c.inner);
    if (ok) {
      rtx x3 = expand_binop(word_mode, unsigned_shift, into_input, gen_int(first_shift_count), nullptr,
                           c.unsignedp, c.inner);
      rtx x4 = x3 ? expand_binop(word_mode, reverse_unsigned_shift, outof_input, gen_int(second_shift_count),
                               nullptr, c.unsignedp, c.inner)
                : nullptr;
      ok = x4 != nullptr && word_op(ior_optab, x3, x4, outof_target, c.unsignedp, c.inner);
    }
  }
  rtx insns = get_insns();
  end_sequence();
  if (ok) {
    if (shift_count == BITS_PER_WORD)
      emit_insns(insns);
    else
      emit_no_conflict_block(insns, c.target, c.op0, c.op1, gen_rtx(c.binoptab->code, c.mode, c.op0, c.op1));
    return c.target;
  }
  return nullptr;
}

// Multiword addition and subtraction with carries. Answers the result, or null when the way does not apply
// or does not work out.
rtx binop_add_with_carries(binop_call &c) {
  bool additive = c.binoptab == add_optab || c.binoptab == sub_optab;
  if (!additive || c.mclass != MCLASS_INT || GET_MODE_SIZE(c.mode) < 2 * UNITS_PER_WORD ||
      !has_pattern(c.binoptab, word_mode))
    return nullptr;
  rtx_code carry_code = c.binoptab == add_optab ? LTU : GTU;
  rtx xop0 = force_reg(c.mode, c.op0);
  rtx xop1 = force_reg(c.mode, c.op1);
  if (c.target == nullptr || GET_CODE(c.target) != REG || GET_MODE(c.target) != c.mode || c.target == xop0 ||
      c.target == xop1)
    c.target = gen_reg_rtx(c.mode);
  emit_insn(gen_rtx(CLOBBER, VOIDmode, c.target));
  rtx carry_tmp = gen_reg_rtx(word_mode);
  rtx carry_in = nullptr, carry_out = nullptr;
  int i;
  for (i = 0; i < c.nwords; i++) {
    rtx target_piece = operand_subword(c.target, i, 1, c.mode);
    rtx op0_piece = operand_subword_force(xop0, i, c.mode);
    rtx op1_piece = operand_subword_force(xop1, i, c.mode);
    rtx x = expand_binop(word_mode, c.binoptab, op0_piece, op1_piece, target_piece, c.unsignedp, c.inner);
    if (x == nullptr) break;
    if (target_piece != x) emit_move_insn(target_piece, x);
    if (i + 1 < c.nwords) {
      carry_out = gen_reg_rtx(word_mode);
      carry_out = emit_store_flag(carry_out, carry_code, x, op0_piece, word_mode, 1, 1);
      if (carry_out == nullptr) break;
    }
    if (i > 0) {
      x = expand_binop(word_mode, c.binoptab, x, carry_in, target_piece, 1, c.inner);
      if (x == nullptr) break;
      if (target_piece != x) emit_move_insn(target_piece, x);
      if (i + 1 < c.nwords) {
        rtx temp = emit_store_flag(carry_tmp, carry_code, x, carry_in, word_mode, 1, 1);
        if (temp == nullptr) break;
        carry_out = expand_binop(word_mode, ior_optab, carry_out, temp, carry_out, 0, c.inner);
        if (carry_out == nullptr) break;
      }
    }
    carry_in = carry_out;
  }
  if (i == c.nwords) {
    rtx temp = emit_move_insn(c.target, c.target);
    add_reg_note(temp, REG_EQUAL, gen_rtx(c.binoptab->code, c.mode, copy_rtx(xop0), copy_rtx(xop1)));
    return c.target;
  }
  delete_insns_since(c.last);
  return nullptr;
}

// Double-word multiply from word multiplies. Answers the result, or null when the way does not apply
// or does not work out.
rtx binop_multiply_double_word(binop_call &c) {
  if (c.binoptab != smul_optab || c.mclass != MCLASS_INT || GET_MODE_SIZE(c.mode) != 2 * UNITS_PER_WORD ||
      !has_pattern(smul_optab, word_mode) || !has_pattern(add_optab, word_mode) ||
      !(has_pattern(umul_widen_optab, c.mode) || has_pattern(smul_widen_optab, c.mode)))
    return nullptr;
  rtx product = nullptr;
  if (c.target != nullptr && GET_CODE(c.target) == REG && GET_MODE(c.target) == c.mode && c.target != c.op0 &&
      c.target != c.op1)
    product = c.target;
  rtx op0_low = operand_subword_force(c.op0, 0, c.mode);
  rtx op1_low = operand_subword_force(c.op1, 0, c.mode);
  rtx op0_high = operand_subword_force(c.op0, 1, c.mode);
  rtx op1_high = operand_subword_force(c.op1, 1, c.mode);
  rtx op0_xhigh = nullptr, op1_xhigh = nullptr;
  rtx result = nullptr;

  if (has_pattern(umul_widen_optab, c.mode)) {
    result = expand_binop(c.mode, umul_widen_optab, op0_low, op1_low, product, 1, EXPAND_DIRECT);
    op0_xhigh = op0_high;
    op1_xhigh = op1_high;
    if (result == nullptr) delete_insns_since(c.last);
  }
  if (result == nullptr && has_pattern(smul_widen_optab, c.mode)) {
    result = expand_binop(c.mode, smul_widen_optab, op0_low, op1_low, product, 0, EXPAND_DIRECT);
    rtx wordm1 = gen_int(BITS_PER_WORD - 1);
    auto adjusted_high = [&](rtx low, rtx high) -> rtx {
      rtx t = expand_binop(word_mode, lshr_optab, low, wordm1, nullptr, 1, c.inner);
      if (t) return expand_binop(word_mode, add_optab, high, t, nullptr, 0, c.inner);
      t = expand_binop(word_mode, ashr_optab, low, wordm1, nullptr, 0, c.inner);
      return t ? expand_binop(word_mode, sub_optab, high, t, nullptr, 0, c.inner) : nullptr;
    };
    if (result) {
      op0_xhigh = adjusted_high(op0_low, op0_high);
      op1_xhigh = op0_xhigh ? adjusted_high(op1_low, op1_high) : nullptr;
    }
  }
  if (result && op0_xhigh && op1_xhigh) {
    rtx product_high = operand_subword(result, 1, 1, c.mode);
    rtx t1 = expand_binop(word_mode, smul_optab, op0_low, op1_xhigh, nullptr, 0, EXPAND_DIRECT);
    rtx s1 = t1 ? expand_binop(word_mode, add_optab, product_high, t1, product_high, 0, EXPAND_DIRECT) : nullptr;
    if (s1 && s1 != product_high) emit_move_insn(product_high, s1);
    rtx t2 = s1 ? expand_binop(word_mode, smul_optab, op1_low, op0_xhigh, nullptr, 0, EXPAND_DIRECT) : nullptr;
    rtx s2 = t2 ? expand_binop(word_mode, add_optab, product_high, t2, product_high, 0, EXPAND_DIRECT) : nullptr;
    if (s2) {
      if (s2 != product_high) emit_move_insn(product_high, s2);
      rtx temp = emit_move_insn(result, result);
      add_reg_note(temp, REG_EQUAL, gen_rtx(MULT, c.mode, copy_rtx(c.op0), copy_rtx(c.op1)));
      return result;
    }
  }
  delete_insns_since(c.last);
  return nullptr;
}

}  // namespace

// The ways are tried in order: a pattern of the mode, a widening multiply,
// a pattern of a wider mode, word-by-word logic, double-word shifts and
// rotates, multiword addition with carries, double-word multiply, complex
// arithmetic on the parts, a support routine, and last widening with the
// routines of wider modes when the method allows.
rtx expand_binop(machine_mode mode, optab binoptab, rtx op0, rtx op1, rtx target, int unsignedp,
                 expansion_method methods) {
  binop_call c{};
  c.mode = mode;
  c.binoptab = binoptab;
  c.op0 = op0;
  c.op1 = op1;
  c.target = target;
  c.unsignedp = unsignedp;
  c.methods = methods;
  c.mclass = GET_MODE_CLASS(mode);
  c.entry_last = get_last_insn();
  prepare_binop_operands(c);
  c.widen_mult = unsignedp ? umul_widen_optab : smul_widen_optab;
  c.inner = next_method(methods);
  c.nwords = GET_MODE_SIZE(mode) / UNITS_PER_WORD;

  rtx result;
  if (binop_by_pattern(c, &result)) return result;
  if ((result = binop_by_widening_multiply(c))) return result;
  if (widenable_class(mode) && methods != EXPAND_DIRECT && methods != EXPAND_LIBCALL) {
    result = binop_in_wider_mode(mode, c.binoptab, c.op0, c.op1, c.target, unsignedp, EXPAND_DIRECT, c.last,
                                 [&](machine_mode wider) {
                                   machine_mode wider2 = GET_MODE_WIDER_MODE(wider);
                                   return has_pattern(c.binoptab, wider) ||
                                          (c.binoptab == smul_optab && wider2 != VOIDmode &&
                                           has_pattern(c.widen_mult, wider2));
                                 });
    if (result) return result;
  }
  if ((result = binop_logical_by_words(c))) return result;
  if ((result = binop_shift_double_word(c))) return result;
  if ((result = binop_rotate_double_word(c))) return result;
  if ((result = binop_add_with_carries(c))) return result;
  if ((result = binop_multiply_double_word(c))) return result;
  if (c.mclass == MCLASS_COMPLEX_INT || c.mclass == MCLASS_COMPLEX_FLOAT) {
    result = binop_complex(mode, c.binoptab, c.op0, c.op1, c.target, unsignedp, methods);
    if (result) return result;
  }
  if (c.binoptab->handlers[mode].libfunc && (methods == EXPAND_LIBCALL || methods == EXPAND_LIBCALL_WIDEN))
    return binop_libcall(mode, c.binoptab, c.op0, c.op1, c.shift_op, unsignedp);

  delete_insns_since(c.last);

  // Widening, with routines of wider modes when the method allows.
  if (!(methods == EXPAND_WIDEN || methods == EXPAND_LIBCALL_WIDEN || methods == EXPAND_MUST_WIDEN)) {
    delete_insns_since(c.entry_last);
    return nullptr;
  }
  expansion_method wide_method = methods == EXPAND_LIBCALL_WIDEN ? EXPAND_LIBCALL : EXPAND_DIRECT;
  if (widenable_class(mode)) {
    result = binop_in_wider_mode(mode, c.binoptab, c.op0, c.op1, c.target, unsignedp, wide_method, c.last,
                                 [&](machine_mode wider) {
                                   return has_pattern(c.binoptab, wider) ||
                                          (wide_method == EXPAND_LIBCALL && c.binoptab->handlers[wider].libfunc);
                                 });
    if (result) return result;
  }

  delete_insns_since(c.entry_last);
  return nullptr;
}

namespace {

rtx binop_libcall(machine_mode mode, optab binoptab, rtx op0, rtx op1, bool shift_op, int unsignedp) {
  machine_mode op1_mode = mode;
  rtx op1x = op1;
  start_sequence();
  if (shift_op) {
    op1_mode = word_mode;
    op1x = convert_to_mode(word_mode, op1, 1);
  }
  if (GET_MODE(op0) != VOIDmode && GET_MODE(op0) != mode) op0 = convert_to_mode(mode, op0, unsignedp);
  rtx value = emit_library_call_value(binoptab->handlers[mode].libfunc, nullptr, 1, mode, 2, op0, mode, op1x,
                                      op1_mode);
  rtx insns = get_insns();
  end_sequence();
  rtx target = gen_reg_rtx(mode);
  emit_libcall_block(insns, target, value, gen_rtx(binoptab->code, mode, op0, op1));
  return target;
}

// Real and imaginary parts of a complex operand; an operand of another
// mode is a real part only.
void complex_parts(rtx op, machine_mode mode, machine_mode submode, rtx *real, rtx *imag) {
  if (GET_MODE(op) == mode) {
    *real = gen_realpart(submode, op);
    *imag = gen_imagpart(submode, op);
  } else {
    *real = op;
    *imag = nullptr;
  }
}

// Divides one part by the divisor: by the table for complex floating
// values, truncating for complex integers.
rtx divide_part(machine_mode mode, machine_mode submode, optab binoptab, rtx num, rtx divisor, rtx target,
                int unsignedp, expansion_method methods) {
  if (GET_MODE_CLASS(mode) == MCLASS_COMPLEX_FLOAT)
    return expand_binop(submode, binoptab, num, divisor, target, unsignedp, methods);
  return expand_divmod(0, TRUNC_DIV_EXPR, submode, num, divisor, target, unsignedp);
}

bool store_part(rtx res, rtx place) {
  if (res == nullptr) return false;
  if (res != place) emit_move_insn(place, res);
  return true;
}

// Expands the complex addition, subtraction, multiplication or division
// BINOPTAB of OP0 and OP1 in MODE part by part in the parts' mode (either
// operand may lack an imaginary part), into TARGET or a new register, using
// METHODS for each part.  The insns go in one no-conflict block with the
// whole operation as its equivalent.  Returns TARGET, or null (with every
// insn emitted here deleted) when a part could not be expanded.
rtx binop_complex(machine_mode mode, optab binoptab, rtx op0, rtx op1, rtx target, int unsignedp,
                  expansion_method methods) {
  machine_mode submode = complex_part_mode(mode);
  if (target == nullptr) target = gen_reg_rtx(mode);
  rtx last = get_last_insn();
  start_sequence();
  rtx realr = gen_realpart(submode, target);
  rtx imagr = gen_imagpart(submode, target);
  rtx real0, imag0, real1, imag1;
  complex_parts(op0, mode, submode, &real0, &imag0);
  complex_parts(op1, mode, submode, &real1, &imag1);
  if (real0 == nullptr || real1 == nullptr || (imag0 == nullptr && imag1 == nullptr)) expansion_failure(__func__);

  bool ok = false;
  switch (binoptab->code) {
    case PLUS:
    case MINUS: {
      ok = store_part(expand_binop(submode, binoptab, real0, real1, realr, unsignedp, methods), realr);
      if (!ok) break;
      rtx res;
      if (imag0 && imag1)
        res = expand_binop(submode, binoptab, imag0, imag1, imagr, unsignedp, methods);
      else if (imag0)
        res = imag0;
      else if (binoptab->code == MINUS)
        res = expand_unop(submode, neg_optab, imag1, imagr, unsignedp);
      else
        res = imag1;
      ok = store_part(res, imagr);
      break;
    }
    case MULT:
      if (imag0 && imag1) {
        real0 = force_reg(submode, real0);
        real1 = force_reg(submode, real1);
        imag0 = force_reg(submode, imag0);
        imag1 = force_reg(submode, imag1);
        rtx t1 = expand_binop(submode, binoptab, real0, real1, nullptr, unsignedp, methods);
        rtx t2 = t1 ? expand_binop(submode, binoptab, imag0, imag1, nullptr, unsignedp, methods) : nullptr;
        ok = t2 && store_part(expand_binop(submode, sub_optab, t1, t2, realr, unsignedp, methods), realr);
        if (!ok) break;
        t1 = expand_binop(submode, binoptab, real0, imag1, nullptr, unsignedp, methods);
        t2 = t1 ? expand_binop(submode, binoptab, real1, imag0, nullptr, unsignedp, methods) : nullptr;
        ok = t2 && store_part(expand_binop(submode, add_optab, t1, t2, imagr, unsignedp, methods), imagr);
      } else {
        real0 = force_reg(submode, real0);
        real1 = force_reg(submode, real1);
        ok = store_part(expand_binop(submode, binoptab, real0, real1, realr, unsignedp, methods), realr);
        if (!ok) break;
        rtx res = imag0 ? expand_binop(submode, binoptab, real1, imag0, imagr, unsignedp, methods)
                        : expand_binop(submode, binoptab, real0, imag1, imagr, unsignedp, methods);
        ok = store_part(res, imagr);
      }
      break;
    case DIV:
      if (imag1 == nullptr) {
        real1 = force_reg(submode, real1);
        ok = store_part(divide_part(mode, submode, binoptab, real0, real1, realr, unsignedp, methods), realr);
        if (ok)
          ok = store_part(divide_part(mode, submode, binoptab, imag0, real1, imagr, unsignedp, methods), imagr);
      } else {
        real0 = force_reg(submode, real0);
        real1 = force_reg(submode, real1);
        if (imag0) imag0 = force_reg(submode, imag0);
        imag1 = force_reg(submode, imag1);
        rtx t1 = expand_binop(submode, smul_optab, real1, real1, nullptr, unsignedp, methods);
        rtx t2 = t1 ? expand_binop(submode, smul_optab, imag1, imag1, nullptr, unsignedp, methods) : nullptr;
        rtx divisor = t2 ? expand_binop(submode, add_optab, t1, t2, nullptr, unsignedp, methods) : nullptr;
        if (divisor == nullptr) break;
        rtx real_t, imag_t;
        if (imag0 == nullptr) {
          real_t = expand_binop(submode, smul_optab, real0, real1, nullptr, unsignedp, methods);
          rtx t = real_t ? expand_binop(submode, smul_optab, real0, imag1, nullptr, unsignedp, methods) : nullptr;
          imag_t = t ? expand_unop(submode, neg_optab, t, nullptr, unsignedp) : nullptr;
        } else {
          rtx a = expand_binop(submode, smul_optab, real0, real1, nullptr, unsignedp, methods);
          rtx b = a ? expand_binop(submode, smul_optab, imag0, imag1, nullptr, unsignedp, methods) : nullptr;
          real_t = b ? expand_binop(submode, add_optab, a, b, nullptr, unsignedp, methods) : nullptr;
          rtx c = real_t ? expand_binop(submode, smul_optab, imag0, real1, nullptr, unsignedp, methods) : nullptr;
          rtx d = c ? expand_binop(submode, smul_optab, real0, imag1, nullptr, unsignedp, methods) : nullptr;
          imag_t = d ? expand_binop(submode, sub_optab, c, d, nullptr, unsignedp, methods) : nullptr;
        }
        if (real_t == nullptr || imag_t == nullptr) break;
        ok = store_part(divide_part(mode, submode, binoptab, real_t, divisor, realr, unsignedp, methods), realr);
        if (ok)
          ok = store_part(divide_part(mode, submode, binoptab, imag_t, divisor, imagr, unsignedp, methods), imagr);
      }
      break;
    default:
      expansion_failure(__func__);
  }
  rtx seq = get_insns();
  end_sequence();
  if (!ok) {
    delete_insns_since(last);
    return nullptr;
  }
  rtx equiv = gen_rtx(binoptab->code, mode, copy_rtx(op0), copy_rtx(op1));
  emit_no_conflict_block(seq, target, op0, op1, equiv);
  return target;
}

}  // namespace

rtx sign_expand_binop(machine_mode mode, optab uoptab, optab soptab, rtx op0, rtx op1, rtx target, int unsignedp,
                      expansion_method methods) {
  optab direct_optab = unsignedp ? uoptab : soptab;

  rtx temp = expand_binop(mode, direct_optab, op0, op1, target, unsignedp, EXPAND_DIRECT);
  if (temp || methods == EXPAND_DIRECT) return temp;

  // The signed table without its entry for this mode: only wider modes.
  optab_def wide_soptab = *soptab;
  wide_soptab.handlers[mode].insn_code = NO_INSN_CODE;
  wide_soptab.handlers[mode].libfunc = nullptr;
  temp = expand_binop(mode, &wide_soptab, op0, op1, target, unsignedp, EXPAND_WIDEN);
  if (temp == nullptr && unsignedp) temp = expand_binop(mode, uoptab, op0, op1, target, unsignedp, EXPAND_WIDEN);
  if (temp || methods == EXPAND_WIDEN) return temp;

  temp = expand_binop(mode, direct_optab, op0, op1, target, unsignedp, EXPAND_LIBCALL);
  if (temp || methods == EXPAND_LIBCALL) return temp;

  temp = expand_binop(mode, &wide_soptab, op0, op1, target, unsignedp, methods);
  if (temp) return temp;
  if (unsignedp) return expand_binop(mode, uoptab, op0, op1, target, unsignedp, methods);
  return nullptr;
}

// Expands BINOPTAB, an operation with two results (a quotient and its
// remainder), of OP0 and OP1 into TARG0 and TARG1 (either may be null: a new
// register is used), by the mode's pattern or by that of a wider mode with
// the results converted back.  Returns 1 when done, 0 (every insn emitted
// here deleted) when no pattern exists.
int expand_twoval_binop(optab binoptab, rtx op0, rtx op1, rtx targ0, rtx targ1, int unsignedp) {
  machine_mode mode = GET_MODE(targ0 ? targ0 : targ1);
  rtx entry_last = get_last_insn();

  op0 = protect_from_queue(op0, 0);
  op1 = protect_from_queue(op1, 0);
  if (flag_force_mem) {
    op0 = force_not_mem(op0);
    op1 = force_not_mem(op1);
  }
  if (CONSTANT_P(op0) && preserve_subexpressions_p() && rtx_cost(op0, binoptab->code) > 2)
    op0 = force_reg(mode, op0);
  if (CONSTANT_P(op1) && preserve_subexpressions_p() && rtx_cost(op1, binoptab->code) > 2)
    op1 = force_reg(mode, op1);

  if (targ0)
    targ0 = protect_from_queue(targ0, 1);
  else
    targ0 = gen_reg_rtx(mode);
  if (targ1)
    targ1 = protect_from_queue(targ1, 1);
  else
    targ1 = gen_reg_rtx(mode);

  rtx last = get_last_insn();

  if (has_pattern(binoptab, mode)) {
    int icode = binoptab->handlers[mode].insn_code;
    machine_mode mode0 = insn_operand_mode[icode][1];
    machine_mode mode1 = insn_operand_mode[icode][2];
    rtx xop0 = op0, xop1 = op1;
    if (GET_MODE(xop0) != VOIDmode && mode0 != VOIDmode && GET_MODE(xop0) != mode0)
      xop0 = convert_to_mode(mode0, xop0, unsignedp);
    if (GET_MODE(xop1) != VOIDmode && mode1 != VOIDmode && GET_MODE(xop1) != mode1)
      xop1 = convert_to_mode(mode1, xop1, unsignedp);
    if (!operand_accepts(icode, 1, xop0)) xop0 = copy_to_mode_reg(mode0, xop0);
    if (!operand_accepts(icode, 2, xop1)) xop1 = copy_to_mode_reg(mode1, xop1);
    if (!operand_accepts(icode, 0, targ0) || !operand_accepts(icode, 3, targ1)) expansion_failure(__func__);
    rtx pat = gen_insn(icode, targ0, xop0, xop1, targ1);
    if (pat) {
      emit_insn(pat);
      return 1;
    }
    delete_insns_since(last);
  }

  if (widenable_class(mode)) {
    for (machine_mode wider = GET_MODE_WIDER_MODE(mode); wider != VOIDmode; wider = GET_MODE_WIDER_MODE(wider)) {
      if (!has_pattern(binoptab, wider)) continue;
      rtx t0 = gen_reg_rtx(wider);
      rtx t1 = gen_reg_rtx(wider);
      if (expand_twoval_binop(binoptab, convert_modes(wider, mode, op0, unsignedp),
                              convert_modes(wider, mode, op1, unsignedp), t0, t1, unsignedp)) {
        convert_move(targ0, t0, unsignedp);
        convert_move(targ1, t1, unsignedp);
        return 1;
      }
      delete_insns_since(last);
    }
  }

  delete_insns_since(entry_last);
  return 0;
}

}  // namespace compiler
