// Iteration counts and exit values of the loop being processed: how often
// the body runs, the value a biv or giv has when the loop is left, whether a
// register is dead after every exit, a biv's total step per iteration and
// backward branches around an insn.
#include "compiler/core/diagnostic.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/optimize/loop/loop_internal.h"
#include "compiler/optimize/simplify.h"

namespace compiler::loop {

rtx loop_iteration_var;
rtx loop_initial_value;
rtx loop_increment;
rtx loop_final_value;
rtx_code loop_comparison_code;
unsigned loop_n_iterations;

rtx plus_const(rtx x, int c) {
  if (GET_CODE(x) == CONST_INT)
    return gen_rtx(CONST_INT, VOIDmode, static_cast<int>(static_cast<unsigned>(INTVAL(x)) + static_cast<unsigned>(c)));
  return plus_constant_wide(x, c);
}

namespace {

// The value v of an integer mode of at most 32 bits as an int: its low bits
// zero-extended when unsigned_p, else sign-extended.
int in_mode(int v, machine_mode mode, bool unsigned_p) {
  int width = GET_MODE_BITSIZE(mode);
  if (width >= 32) return v;
  unsigned low = static_cast<unsigned>(v) & mode_mask(mode);
  if (unsigned_p) return static_cast<int>(low);
  unsigned sign = 1u << (width - 1);
  return static_cast<int>((low ^ sign) - sign);
}

// The loop number of the loop whose begin note is loop_start.
int loop_number(rtx loop_start) { return uid_loop_num[INSN_UID(loop_start)]; }

rtx approx_final_value(rtx_code code, rtx value, int *unsigned_p, int *compare_dir) {
  *unsigned_p = 0;
  switch (code) {
    case LEU:
      *unsigned_p = 1;
      [[fallthrough]];
    case LE:
      *compare_dir = 1;
      return plus_const(value, 1);
    case GEU:
      *unsigned_p = 1;
      [[fallthrough]];
    case GE:
      *compare_dir = -1;
      return plus_const(value, -1);
    case EQ:
      *compare_dir = 0;
      return nullptr;
    case LTU:
      *unsigned_p = 1;
      [[fallthrough]];
    case LT:
      *compare_dir = 1;
      return value;
    case GTU:
      *unsigned_p = 1;
      [[fallthrough]];
    case GT:
      *compare_dir = -1;
      return value;
    case NE:
      *compare_dir = 0;
      return value;
    default:
      fatal_insn("a loop test of unexpected code:", value);
  }
}

void iteration_info(rtx iteration_var, rtx *initial_value, rtx *increment, rtx loop_start, rtx loop_end) {
  *initial_value = nullptr;
  *increment = nullptr;
  int regno = REGNO(iteration_var);
  machine_mode mode = GET_MODE(iteration_var);
  if (regno >= max_reg_before_loop) {
    loop_dump("Loop unrolling: No reg_iv_type entry for iteration var.\n");
  } else if (GET_MODE_BITSIZE(mode) > 32) {
    loop_dump("Loop unrolling: Iteration var rejected because mode larger than host long.\n");
  } else if (GET_MODE_CLASS(mode) != MCLASS_INT) {
    loop_dump("Loop unrolling: Iteration var not an integer.\n");
  } else if (REG_IV_TYPE(regno) == IV_BASIC) {
    biv_class *bl = reg_biv_class[regno];
    *initial_value = bl->initial_value;
    *increment = biv_total_increment(bl, loop_start, loop_end);
  } else if (REG_IV_TYPE(regno) == IV_GENERAL) {
    loop_dump("Loop unrolling: Giv iterators are not handled.\n");
  } else {
    loop_dump("Loop unrolling: Not basic or general induction var.\n");
  }
}

}  // namespace

// How many times the loop from LOOP_START to LOOP_END runs, when that is a
// compile-time constant: the loop must end with a conditional branch on a
// basic induction variable compared with a value, with constant initial
// value, step and final value, be entered at the top, move towards the
// bound and not wrap in the variable's mode. Sets loop_iteration_var,
// loop_initial_value, loop_increment, loop_final_value and
// loop_comparison_code as far as found (for unrolling). Returns 0 when the
// count is unknown, with the reason in the loop dump.
unsigned loop_iterations(rtx loop_start, rtx loop_end) {
  loop_iteration_var = loop_initial_value = loop_increment = loop_final_value = nullptr;
  loop_comparison_code = UNKNOWN;

  rtx last = prev_nonnote_insn(loop_end);
  rtx comparison = last && GET_CODE(last) == JUMP_INSN ? get_condition_for_loop(last) : nullptr;
  if (!comparison) {
    loop_dump("Loop unrolling: No final conditional branch found.\n");
    return 0;
  }
  rtx_code code = GET_CODE(comparison);
  rtx var = XEXP(comparison, 0);
  rtx value = XEXP(comparison, 1);
  if (GET_CODE(var) != REG) {
    loop_dump("Loop unrolling: Comparison not against register.\n");
    return 0;
  }

  rtx initial, increment;
  iteration_info(var, &initial, &increment, loop_start, loop_end);
  if (!initial) return 0;

  if (GET_CODE(value) == REG && invariant_p(value)) {
    for (rtx insn = PREV_INSN(loop_start); insn && GET_CODE(insn) != CODE_LABEL; insn = PREV_INSN(insn)) {
      if (!(GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == CALL_INSN)) continue;
      if (!reg_set_p(value, insn)) continue;
      rtx set = single_set(insn);
      if (set && SET_DEST(set) == value) {
        rtx note = find_reg_note(insn, REG_EQUAL, nullptr);
        if (note && GET_CODE(XEXP(note, 0)) != EXPR_LIST && CONSTANT_P(XEXP(note, 0))) value = XEXP(note, 0);
      }
      break;
    }
  }

  int unsigned_compare = 0, compare_dir = 0;
  rtx final_value = approx_final_value(code, value, &unsigned_compare, &compare_dir);
  loop_iteration_var = var;
  loop_initial_value = initial;
  loop_increment = increment;
  loop_final_value = final_value;
  loop_comparison_code = code;

  if (!increment) {
    loop_dump("Loop unrolling: Increment value can't be calculated.\n");
    return 0;
  }
  if (GET_CODE(increment) != CONST_INT) {
    loop_dump("Loop unrolling: Increment value not constant.\n");
    return 0;
  }
  if (GET_CODE(initial) != CONST_INT) {
    loop_dump("Loop unrolling: Initial value not constant.\n");
    return 0;
  }
  if (!final_value) {
    loop_dump("Loop unrolling: EQ comparison loop.\n");
    return 0;
  }
  if (GET_CODE(final_value) != CONST_INT) {
    loop_dump("Loop unrolling: Final value not constant.\n");
    return 0;
  }

  // A loop entered at its bottom runs the test once more than the body:
  // the counts below are for loops entered at the top.
  rtx first = NEXT_INSN(loop_start);
  while (first && GET_CODE(first) != CODE_LABEL && GET_CODE(first) != JUMP_INSN) first = NEXT_INSN(first);
  if (first && GET_CODE(first) == JUMP_INSN) return 0;

  // The constants are values of the variable's mode, which a constant of a
  // narrow mode may hold as its low bits only (199 for the QImode -57), and
  // a final value one past the mode's range wraps as the variable does: each
  // is read in the mode, unsigned for an unsigned test, the step signed.
  machine_mode mode = GET_MODE(var);
  int f = in_mode(INTVAL(final_value), mode, unsigned_compare);
  int i0 = in_mode(INTVAL(initial), mode, unsigned_compare);
  int final_larger;
  if (unsigned_compare)
    final_larger = (static_cast<unsigned>(f) > static_cast<unsigned>(i0)) - (static_cast<unsigned>(f) < static_cast<unsigned>(i0));
  else
    final_larger = (f > i0) - (f < i0);
  int inc = in_mode(INTVAL(increment), mode, false);
  int increment_dir = (inc > 0) - (inc < 0);
  if (!(final_larger == increment_dir && final_larger != 0 && (final_larger == compare_dir || compare_dir == 0))) {
    loop_dump("Loop unrolling: Not normal loop.\n");
    return 0;
  }

  unsigned diff, step;
  if (inc > 0) {
    diff = static_cast<unsigned>(f) - static_cast<unsigned>(i0);
    step = static_cast<unsigned>(inc);
  } else {
    diff = static_cast<unsigned>(i0) - static_cast<unsigned>(f);
    step = 0u - static_cast<unsigned>(inc);
  }
  if (compare_dir == 0 && diff % step != 0) return 0;
  unsigned count = diff / step + (diff % step != 0 ? 1 : 0);
  // The value that fails the test must lie in the mode's range: a variable
  // stepping past the end of its range wraps round (an unsigned one, or a
  // char or short stored back) and may pass the test again.
  long long start = unsigned_compare ? static_cast<long long>(static_cast<unsigned>(i0)) : i0;
  long long past = start + static_cast<long long>(count) * inc;
  int width = GET_MODE_BITSIZE(mode);
  long long low = unsigned_compare ? 0 : -(1LL << (width - 1));
  long long high = unsigned_compare ? (1LL << width) - 1 : (1LL << (width - 1)) - 1;
  if (past < low || past > high) {
    loop_dump("Loop unrolling: Not normal loop.\n");
    return 0;
  }
  return count;
}

rtx fold_rtx_mult_add(rtx mult1, rtx mult2, rtx add1, machine_mode mode) {
  auto fits = [mode](rtx x) { return GET_MODE(x) == mode || GET_MODE(x) == VOIDmode; };
  if (!fits(mult1) || !fits(mult2) || !fits(add1)) fatal_insn("operands of different modes in a step product:", add1);
  if (GET_CODE(mult1) == CONST_INT) std::swap(mult1, mult2);
  rtx product = simplify_binary_operation(MULT, mode, mult1, mult2);
  if (!product) product = gen_rtx(MULT, mode, mult1, mult2);
  rtx result;
  if (GET_CODE(add1) == CONST_INT) {
    result = simplify_binary_operation(PLUS, mode, product, add1);
    if (!result) result = gen_rtx(PLUS, mode, product, add1);
  } else {
    result = simplify_binary_operation(PLUS, mode, add1, product);
    if (!result) result = gen_rtx(PLUS, mode, add1, product);
  }
  return result;
}

rtx biv_total_increment(biv_class *bl, rtx loop_start, rtx loop_end) {
  rtx result = const0_rtx;
  for (induction_var *v = bl->biv; v; v = v->next_iv) {
    if (!v->always_computable || v->mult_val != const1_rtx || back_branch_in_range_p(v->insn, loop_start, loop_end))
      return nullptr;
    result = fold_rtx_mult_add(result, const1_rtx, v->add_val, v->mode);
  }
  return result;
}

int back_branch_in_range_p(rtx insn, rtx loop_start, rtx loop_end) {
  rtx end = prev_nonnote_insn(loop_end);
  if (end && GET_CODE(end) == BARRIER) end = PREV_INSN(end);
  while (insn && INSN_DELETED_P(insn)) insn = NEXT_INSN(insn);
  if (!insn || insn == end) return 0;
  for (rtx p = NEXT_INSN(insn); p && p != end; p = NEXT_INSN(p)) {
    if (GET_CODE(p) != JUMP_INSN) continue;
    rtx target = JUMP_LABEL(p);
    for (rtx q = loop_start; q && q != insn; q = NEXT_INSN(q))
      if (q == target) return 1;
  }
  return 0;
}

int reg_dead_after_loop(rtx reg, rtx loop_start, rtx loop_end) {
  int this_loop = loop_number(loop_start);
  int label_count = 0;
  bool indirect_exit = false;
  for (rtx label = loop_number_exit_labels[this_loop]; label; label = LABEL_NEXTREF(label)) {
    label_count++;
    if (GET_CODE(label) != LABEL_REF) {
      indirect_exit = true;
      break;
    }
  }
  // An exit through a computed address cannot be followed.
  if (indirect_exit || label_count != loop_number_exit_count[this_loop]) return 0;

  int jump_count = 0;
  auto dead_from = [&](rtx start) {
    for (rtx insn = NEXT_INSN(start); insn; insn = NEXT_INSN(insn)) {
      rtx_code code = GET_CODE(insn);
      if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
      if (reg_referenced_p(reg, PATTERN(insn))) return false;
      // A call may throw to a handler of the function or go to one of its
      // nonlocal labels, which may read the register.
      if (code == CALL_INSN && calls_reach_handlers) return false;
      rtx set = single_set(insn);
      if (set && rtx_equal_p(SET_DEST(set), reg)) return true;
      if (code == JUMP_INSN) {
        if (GET_CODE(PATTERN(insn)) == RETURN) return true;
        if (!simplejump_p(insn) || jump_count++ > 20) return false;
        insn = JUMP_LABEL(insn);
      }
    }
    return true;
  };
  if (!dead_from(loop_end)) return 0;
  for (rtx label = loop_number_exit_labels[this_loop]; label; label = LABEL_NEXTREF(label))
    if (!dead_from(XEXP(label, 0))) return 0;
  return 1;
}

rtx final_biv_value(biv_class *bl, rtx loop_start, rtx loop_end) {
  if (GET_MODE_CLASS(bl->biv->mode) != MCLASS_INT) return nullptr;
  if (bl->reversed) {
    if (loop_dump_stream) std::fprintf(loop_dump_stream, "Final biv value for %d, reversed biv.\n", bl->regno);
    return const0_rtx;
  }
  if (loop_n_iterations != 0 && !loop_number_exit_count[loop_number(loop_start)] && invariant_p(bl->initial_value)) {
    rtx increment = biv_total_increment(bl, loop_start, loop_end);
    if (increment && invariant_p(increment)) {
      rtx tem = gen_reg_rtx(bl->biv->mode);
      if (!NEXT_INSN(loop_end)) emit_note_after(NOTE_INSN_DELETED, loop_end);
      emit_iv_add_mult(increment, gen_rtx(CONST_INT, VOIDmode, static_cast<int>(loop_n_iterations)),
                       bl->initial_value, tem, NEXT_INSN(loop_end));
      if (loop_dump_stream) std::fprintf(loop_dump_stream, "Final biv value for %d, calculated.\n", bl->regno);
      return tem;
    }
  }
  if (reg_dead_after_loop(bl->biv->src_reg, loop_start, loop_end)) {
    if (loop_dump_stream)
      std::fprintf(loop_dump_stream, "Final biv value for %d, biv dead after loop exit.\n", bl->regno);
    return const0_rtx;
  }
  return nullptr;
}

// The value the giv V has after the loop from LOOP_START to LOOP_END, so
// that its uses after the loop can be rewritten: with a known iteration
// count, an invariant initial biv value and increment and no early exit,
// a new register computed after the loop (the biv's final value less the
// increments after V's insn, times V's multiplier plus its addend);
// const0_rtx when the biv is reversed or V is dead after the loop; null
// when it is not known. A replaceable giv without a value is a fatal error.
rtx final_giv_value(induction_var *v, rtx loop_start, rtx loop_end) {
  biv_class *bl = reg_biv_class[REGNO(v->src_reg)];
  if (bl->reversed) {
    if (loop_dump_stream)
      std::fprintf(loop_dump_stream, "Final giv value for %d, depends on reversed biv\n", REGNO(v->dest_reg));
    return const0_rtx;
  }
  // The biv's value at entry must be known here: after the loop the biv
  // itself holds its final value.
  if (loop_n_iterations != 0 && !loop_number_exit_count[loop_number(loop_start)] && invariant_p(bl->initial_value)) {
    rtx increment = biv_total_increment(bl, loop_start, loop_end);
    if (increment && invariant_p(increment)) {
      if (!NEXT_INSN(loop_end)) emit_note_after(NOTE_INSN_DELETED, loop_end);
      rtx insert_before = NEXT_INSN(loop_end);
      rtx tem = gen_reg_rtx(bl->biv->mode);
      emit_iv_add_mult(increment, gen_rtx(CONST_INT, VOIDmode, static_cast<int>(loop_n_iterations)),
                       bl->initial_value, tem, insert_before);
      for (rtx insn = NEXT_INSN(v->insn); insn && insn != loop_end; insn = NEXT_INSN(insn))
        for (induction_var *biv = bl->biv; biv; biv = biv->next_iv)
          if (biv->insn == insn) {
            start_sequence();
            tem = expand_binop(GET_MODE(tem), sub_optab, tem, biv->add_val, nullptr, 0, EXPAND_LIBCALL_WIDEN);
            rtx seq = gen_sequence();
            end_sequence();
            emit_insn_before(seq, insert_before);
          }
      emit_iv_add_mult(tem, v->mult_val, v->add_val, tem, insert_before);
      if (loop_dump_stream)
        std::fprintf(loop_dump_stream, "Final giv value for %d, calc from biv's value.\n", REGNO(v->dest_reg));
      return tem;
    }
  }
  if (v->replaceable) fatal_insn("a replaceable giv without a final value:", v->insn);
  if (reg_dead_after_loop(v->dest_reg, loop_start, loop_end)) {
    if (loop_dump_stream)
      std::fprintf(loop_dump_stream, "Final giv value for %d, giv dead after loop exit.\n", REGNO(v->dest_reg));
    return const0_rtx;
  }
  return nullptr;
}

void update_reg_last_use(rtx x, rtx insn) {
  if (GET_CODE(x) == REG && REGNO(x) < max_reg_before_loop && !made_by_loop_p(insn) &&
      REGNO_LAST_LUID(REGNO(x)) < INSN_LUID(insn)) {
    regno_last_uid[REGNO(x)] = INSN_UID(insn);
    return;
  }
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      update_reg_last_use(XEXP(x, i), insn);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--) update_reg_last_use(XVECEXP(x, i, j), insn);
    }
  }
}

void emit_iv_add_mult(rtx b, rtx m, rtx a, rtx reg, rtx insert_before) {
  a = copy_rtx(a);
  b = copy_rtx(b);
  update_reg_last_use(a, insert_before);
  update_reg_last_use(b, insert_before);
  update_reg_last_use(m, insert_before);
  start_sequence();
  rtx result = expand_mult_add(b, reg, m, a, GET_MODE(reg), 0);
  if (reg != result) emit_move_insn(reg, result);
  rtx seq = gen_sequence();
  end_sequence();
  emit_insn_before(seq, insert_before);
}

}  // namespace compiler::loop
