// Strength reduction and induction-variable elimination: the givs worth it
// get registers of their own, set before the loop and stepped beside every
// biv step; the loop's exit test is rewritten in terms of a reduced giv so
// that the biv is no longer needed; a counting loop may be reversed to count
// down to zero. Then the loop goes to the unroller.
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/optabs.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/loop/loop_internal.h"
#include "compiler/optimize/simplify.h"

namespace compiler::loop {

namespace {

rtx express_from(induction_var *g1, induction_var *g2) {
  if (GET_CODE(g1->mult_val) != CONST_INT || GET_CODE(g2->mult_val) != CONST_INT ||
      GET_CODE(g1->add_val) != CONST_INT || g1->mult_val == const0_rtx)
    return nullptr;
  long long m1 = INTVAL(g1->mult_val), m2 = INTVAL(g2->mult_val);
  if (m2 % m1 != 0) return nullptr;
  long long quotient = m2 / m1;
  if (quotient < -2147483648LL || quotient > 2147483647LL) return nullptr;
  rtx mult = gen_int(static_cast<unsigned>(quotient));
  unsigned offset = 0u - static_cast<unsigned>(INTVAL(g1->add_val)) * static_cast<unsigned>(quotient);
  rtx add = plus_const(g2->add_val, static_cast<int>(offset));
  if (mult == const0_rtx) return add;
  rtx r = mult == const1_rtx ? g1->dest_reg : gen_rtx(MULT, g2->mode, g1->dest_reg, mult);
  return add == const0_rtx ? r : gen_rtx(PLUS, g2->mode, r, add);
}

int combine_givs_p(induction_var *g1, induction_var *g2) {
  if (rtx_equal_p(g1->mult_val, g2->mult_val) && rtx_equal_p(g1->add_val, g2->add_val)) {
    g2->new_reg = g1->dest_reg;
    return 1;
  }
  if (g2->giv_type != GIV_ADDRESS) return 0;
  rtx tem = express_from(g1, g2);
  if (tem && memory_address_p(g2->mem_mode, tem) && address_cost(tem) <= address_cost(*g2->location)) {
    g2->new_reg = tem;
    return 1;
  }
  return 0;
}

void combine_givs(biv_class *bl) {
  for (induction_var *g1 = bl->giv; g1; g1 = g1->next_iv)
    for (int pass = 0; pass <= 1; pass++)
      for (induction_var *g2 = bl->giv; g2; g2 = g2->next_iv) {
        if (g1 == g2 || !(g1->replaceable || pass == 1)) continue;
        if (g1->ignore || g2->ignore || g1->same || g2->same || g2->combined_with) continue;
        if (!combine_givs_p(g1, g2)) continue;
        g2->same = g1;
        g1->combined_with = 1;
        g1->benefit += g2->benefit;
        if (!g2->replaceable && REG_USERVAR_P(g2->dest_reg)) g1->benefit -= copy_cost;
        g1->lifetime += g2->lifetime;
        g1->times_used += g2->times_used;
        if (loop_dump_stream)
          std::fprintf(loop_dump_stream, "giv at %d combined with giv at %d\n", INSN_UID(g2->insn), INSN_UID(g1->insn));
      }
}

// Whether a * b needs no multiply insn: the product is expanded on the trial
// obstack and looked at.
int product_cheap_p(rtx a, rtx b) {
  if (GET_CODE(a) == CONST_INT) std::swap(a, b);
  if (GET_CODE(a) == CONST_INT) return 1;
  if (GET_CODE(b) != CONST_INT) return 0;

  obstack *old_rtl_obstack = rtl_obstack;
  char *storage = static_cast<char *>(obstack_alloc(&temp_obstack, 0));
  // Registers and insns made by the trial are thrown away with it.
  int saved_reg_rtx_no = reg_rtx_no;
  int saved_uid = cur_insn_uid;
  rtl_obstack = &temp_obstack;
  start_sequence();
  expand_mult(GET_MODE(a), a, b, nullptr, 0);
  rtx tmp = gen_sequence();
  end_sequence();

  auto is_mult_set = [](rtx pat) {
    if (GET_CODE(pat) == SET) return GET_CODE(SET_SRC(pat)) == MULT;
    if (GET_CODE(pat) == PARALLEL && GET_CODE(XVECEXP(pat, 0, 0)) == SET)
      return GET_CODE(SET_SRC(XVECEXP(pat, 0, 0))) == MULT;
    return false;
  };
  int win = 1;
  if (GET_CODE(tmp) == SEQUENCE) {
    if (XVEC(tmp, 0) && XVECLEN(tmp, 0) > 3) {
      win = 0;
    } else if (XVEC(tmp, 0)) {
      for (int i = 0; i < XVECLEN(tmp, 0) && win; i++) {
        rtx insn = XVECEXP(tmp, 0, i);
        if (GET_CODE(insn) != INSN || is_mult_set(PATTERN(insn))) win = 0;
      }
    }
  } else if (GET_CODE(tmp) == INSN) {
    if (is_mult_set(PATTERN(tmp))) win = 0;
  } else if (is_mult_set(tmp)) {
    win = 0;
  }

  obstack_free(&temp_obstack, storage);
  rtl_obstack = old_rtl_obstack;
  reg_rtx_no = saved_reg_rtx_no;
  cur_insn_uid = saved_uid;
  return win;
}

int count_nonfixed_reads(rtx x) {
  if (!x) return 0;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case PC: case CC0: case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF: case LABEL_REF: case CONST: case REG:
      return 0;
    case MEM:
      return (invariant_p(XEXP(x, 0)) != 1) + count_nonfixed_reads(XEXP(x, 0));
    default:
      break;
  }
  int value = 0;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      value += count_nonfixed_reads(XEXP(x, i));
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) value += count_nonfixed_reads(XVECEXP(x, i, j));
    }
  }
  return value;
}

void add_nonneg_note(rtx jump) { push_reg_note(jump, REG_NONNEG, nullptr); }

// Prepares the loop ending at LOOP_END for a decrement-and-branch: a loop
// already counting a biv down to zero (from a positive multiple of the step,
// or entered under a check that it is not negative) gets a REG_NONNEG note
// on its jump; a loop counting a biv up from 0 to a positive multiple of
// the step, whose biv has no other use (or whose body is nothing but
// induction variables, moved invariants and one store) and whose body can
// run in reverse order (at most one non-fixed read and one reversible
// store, no calls or volatiles), is rewritten to count down to zero, the
// final value stored after the loop when needed. Sets the biv class's
// nonneg and reversed flags. Returns 1 when either was done, 0 otherwise.
int check_dbra_loop(rtx loop_end, int insn_count, rtx loop_start) {
  rtx jump = PREV_INSN(loop_end);
  rtx comparison = get_condition_for_loop(jump);
  if (!comparison) return 0;

  biv_class *bl = loop_iv_list;
  for (; bl; bl = bl->next)
    if (bl->biv_count == 1 && bl->biv->dest_reg == XEXP(comparison, 0) &&
        !reg_used_between_p(regno_reg_rtx[bl->regno], bl->biv->insn, PREV_INSN(PREV_INSN(loop_end))))
      break;
  if (!bl) return 0;

  rtx step = bl->biv->add_val;
  if (((GET_CODE(comparison) == GT && GET_CODE(XEXP(comparison, 1)) == CONST_INT && INTVAL(XEXP(comparison, 1)) == -1) ||
       (GET_CODE(comparison) == NE && XEXP(comparison, 1) == const0_rtx)) &&
      GET_CODE(step) == CONST_INT && INTVAL(step) < 0) {
    long long dec = -static_cast<long long>(INTVAL(step));
    if (GET_CODE(bl->initial_value) == CONST_INT && INTVAL(bl->initial_value) > 0 && INTVAL(bl->initial_value) % dec == 0) {
      add_nonneg_note(jump);
      bl->nonneg = 1;
      return 1;
    }
    for (rtx p = loop_start; p && GET_CODE(p) != CODE_LABEL; p = PREV_INSN(p)) {
      if (GET_CODE(p) != JUMP_INSN) continue;
      rtx before = get_condition_for_loop(p);
      if (before && XEXP(before, 0) == bl->biv->dest_reg && GET_CODE(before) == LT && XEXP(before, 1) == const0_rtx &&
          !reg_set_between_p(bl->biv->dest_reg, p, loop_start) && INTVAL(step) == -1) {
        add_nonneg_note(jump);
        bl->nonneg = 1;
        return 1;
      }
    }
    return 0;
  }
  if (num_mem_sets > 1) return 0;

  int num_nonfixed_reads = 0;
  for (rtx p = loop_start; p && p != loop_end; p = NEXT_INSN(p))
    if (real_insn_p(p)) num_nonfixed_reads += count_nonfixed_reads(PATTERN(p));

  int no_use_except_counting = 0;
  if (bl->giv_count == 0 && !loop_exit_count(loop_start)) {
    rtx bivreg = regno_reg_rtx[bl->regno];
    no_use_except_counting = 1;
    rtx test_jump = prev_nonnote_insn(loop_end);
    rtx test_compare = test_jump ? prev_nonnote_insn(test_jump) : nullptr;
    for (rtx p = loop_start; p && p != loop_end; p = NEXT_INSN(p)) {
      if (!real_insn_p(p)) continue;
      rtx set = single_set(p);
      if (set && GET_CODE(SET_DEST(set)) == REG && REGNO(SET_DEST(set)) == bl->regno) continue;
      if (p == test_jump || p == test_compare) continue;
      if (reg_mentioned_p(bivreg, PATTERN(p))) {
        no_use_except_counting = 0;
        break;
      }
    }
  }

  int reversible_mem_store = 1;
  if (num_mem_sets == 1)
    reversible_mem_store = !unknown_address_altered && loop_store_mems_idx > 0 &&
                           !invariant_p(XEXP(loop_store_mems[0], 0));

  if (!(num_nonfixed_reads <= 1 && !loop_has_call && !loop_has_volatile && reversible_mem_store &&
        (no_use_except_counting ||
         (bl->giv_count + bl->biv_count + num_mem_sets + num_movables + 2 == insn_count && bl == loop_iv_list &&
          !bl->next))))
    return 0;
  if (loop_dump_stream) std::fputs("Can reverse loop\n", loop_dump_stream);

  // The reversal rewrites the compare before the jump: it must be one. The
  // body runs at least once, so the count down from C - I to 0 takes the
  // place of the count up from 0 only when C is at least I: a smaller bound
  // runs the body once with the biv at 0, which the reversed loop would run
  // with the biv at C - I, below 0.
  rtx compare_insn = PREV_INSN(jump);
  rtx compare_set = compare_insn && GET_CODE(compare_insn) == INSN ? single_set(compare_insn) : nullptr;
  if (!(bl->initial_value == const0_rtx && GET_CODE(comparison) == LT && GET_CODE(XEXP(comparison, 1)) == CONST_INT &&
        GET_CODE(step) == CONST_INT && INTVAL(step) > 0 && INTVAL(XEXP(comparison, 1)) % INTVAL(step) == 0 &&
        INTVAL(XEXP(comparison, 1)) >= INTVAL(step) &&
        compare_set && SET_DEST(compare_set) == cc0_rtx && GET_CODE(bl->biv->insn) == INSN))
    return 0;

  rtx reg = bl->biv->dest_reg;
  rtx src = SET_SRC(PATTERN(jump));
  rtx jump_label = XEXP(src, 1) == pc_rtx ? XEXP(src, 2) : XEXP(src, 1);
  rtx new_add_val = gen_int(0u - static_cast<unsigned>(INTVAL(step)));
  rtx final_value = XEXP(comparison, 1);
  rtx start_value = gen_int(static_cast<unsigned>(INTVAL(final_value)) - static_cast<unsigned>(INTVAL(step)));

  emit_insn_before(gen_move_insn(reg, start_value), loop_start);
  rtx p = emit_insn_before(gen_add2_insn(reg, new_add_val), bl->biv->insn);
  delete_insn(bl->biv->insn);
  bl->biv->insn = p;
  bl->initial_value = start_value;
  bl->biv->add_val = new_add_val;
  LABEL_NUSES(XEXP(jump_label, 0))++;

  if (regno_last_uid[bl->regno] != INSN_UID(PREV_INSN(PREV_INSN(loop_end))) || !bl->init_insn ||
      regno_first_uid[bl->regno] != INSN_UID(bl->init_insn))
    emit_insn_after(gen_move_insn(reg, final_value), loop_end);

  delete_insn(PREV_INSN(loop_end));
  delete_insn(PREV_INSN(loop_end));

  start_sequence();
  emit_cmp_insn(reg, const0_rtx, GE, nullptr, GET_MODE(reg), 0, 0);
  emit_jump_insn(gen_bge(XEXP(jump_label, 0)));
  rtx seq = gen_sequence();
  end_sequence();
  emit_jump_insn_before(seq, loop_end);
  rtx tem = PREV_INSN(loop_end);
  while (tem && GET_CODE(tem) != JUMP_INSN) tem = PREV_INSN(tem);
  if (tem) {
    JUMP_LABEL(tem) = XEXP(jump_label, 0);
    add_nonneg_note(tem);
  }
  bl->nonneg = 1;
  bl->reversed = 1;
  if (loop_dump_stream) std::fputs("Reversed loop and added reg_nonneg\n", loop_dump_stream);
  return 1;
}

// A giv that can stand for the biv in a rewritten test.
bool usable_giv_p(induction_var *v, machine_mode mode) {
  return !v->ignore && !v->maybe_dead && v->always_computable && v->mode == mode && v->new_reg;
}

// The giv's addend is a symbol, a label, a constant expression or a register
// known to hold a pointer.
bool pointer_addend_p(rtx add) {
  rtx_code c = GET_CODE(add);
  if (c == SYMBOL_REF || c == LABEL_REF || c == CONST) return true;
  return c == REG && REGNO(add) < regno_pointer_flag_length && regno_pointer_flag[REGNO(add)];
}

// Whether every use of BL's biv in X (part of INSN) could be done without
// the biv: sets of the biv or its givs, addresses that are givs, and tests of
// the biv against a constant or cc0, which can be rewritten as tests of a
// reduced giv with a pointer-like addend. With ELIMINATE_P the tests are
// rewritten (new values computed before WHERE); otherwise nothing changes.
// Returns 1 when all uses can go, 0 at the first that cannot.
int maybe_eliminate_biv_1(rtx x, rtx insn, biv_class *bl, int eliminate_p, rtx where) {
  if (!x) return 1;
  rtx_code code = GET_CODE(x);
  rtx reg = bl->biv->dest_reg;
  machine_mode mode = GET_MODE(reg);
  switch (code) {
    case REG:
      return x == reg ? 0 : 1;
    case SET: {
      if (SET_DEST(x) == reg) return 1;
      for (induction_var *v = bl->giv; v; v = v->next_iv)
        if (v->giv_type == GIV_REGISTER && SET_DEST(x) == v->dest_reg) return 1;
      if (SET_DEST(x) == cc0_rtx && SET_SRC(x) == reg) {
        for (induction_var *v = bl->giv; v; v = v->next_iv) {
          if (GET_CODE(v->mult_val) != CONST_INT || v->mult_val == const0_rtx || !usable_giv_p(v, mode) ||
              !pointer_addend_p(v->add_val))
            continue;
          if (!eliminate_p) return 1;
          rtx addend = copy_rtx(v->add_val);
          update_reg_last_use(addend, insn);
          rtx test = INTVAL(v->mult_val) < 0 ? gen_rtx(COMPARE, VOIDmode, addend, v->new_reg)
                                             : gen_rtx(COMPARE, VOIDmode, v->new_reg, addend);
          if (validate_change(insn, &SET_SRC(x), test, 0)) return 1;
          rtx tem = gen_reg_rtx(GET_MODE(v->new_reg));
          emit_insn_before(gen_move_insn(tem, copy_rtx(v->add_val)), where);
          test = INTVAL(v->mult_val) < 0 ? gen_rtx(COMPARE, VOIDmode, tem, v->new_reg)
                                         : gen_rtx(COMPARE, VOIDmode, v->new_reg, tem);
          if (validate_change(insn, &SET_SRC(x), test, 0)) return 1;
        }
      }
      break;
    }
    case COMPARE: case EQ: case NE: case GT: case GE: case GTU: case GEU: case LT: case LE: case LTU: case LEU: {
      rtx arg;
      int arg_operand;
      if (XEXP(x, 0) == reg) {
        arg = XEXP(x, 1);
        arg_operand = 1;
      } else if (XEXP(x, 1) == reg) {
        arg = XEXP(x, 0);
        arg_operand = 0;
      } else {
        break;
      }
      if (!CONSTANT_P(arg)) return 0;
      for (induction_var *v = bl->giv; v; v = v->next_iv) {
        if (GET_CODE(v->mult_val) != CONST_INT || INTVAL(v->mult_val) <= 0 || !usable_giv_p(v, mode) ||
            !pointer_addend_p(v->add_val))
          continue;
        if (!eliminate_p) return 1;
        XEXP(x, 1 - arg_operand) = v->new_reg;
        if (GET_CODE(arg) == CONST_INT && GET_CODE(v->add_val) == CONST_INT) {
          unsigned value = static_cast<unsigned>(INTVAL(arg)) * static_cast<unsigned>(INTVAL(v->mult_val)) +
                           static_cast<unsigned>(INTVAL(v->add_val));
          if (validate_change(insn, &XEXP(x, arg_operand), gen_int(value), 0)) return 1;
        }
        rtx tem = gen_reg_rtx(mode);
        emit_iv_add_mult(arg, v->mult_val, v->add_val, tem, where);
        if (validate_change(insn, &XEXP(x, arg_operand), tem, 0)) return 1;
        XEXP(x, 1 - arg_operand) = reg;
      }
      return 0;
    }
    case MEM:
      for (induction_var *v = bl->giv; v; v = v->next_iv)
        if (v->giv_type == GIV_ADDRESS && v->location == &XEXP(x, 0)) return 1;
      break;
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (!maybe_eliminate_biv_1(XEXP(x, i), insn, bl, eliminate_p, where)) return 0;
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        if (!maybe_eliminate_biv_1(XVECEXP(x, i, j), insn, bl, eliminate_p, where)) return 0;
    }
  }
  return 1;
}

int maybe_eliminate_biv(biv_class *bl, rtx loop_start, rtx end, int eliminate_p, int threshold, int insn_count) {
  rtx reg = bl->biv->dest_reg;
  for (rtx p = loop_start; p && p != end; p = NEXT_INSN(p)) {
    rtx where = threshold >= insn_count ? loop_start : p;
    if (real_insn_p(p) && reg_mentioned_p(reg, PATTERN(p)) &&
        !maybe_eliminate_biv_1(PATTERN(p), p, bl, eliminate_p, where)) {
      if (loop_dump_stream)
        std::fprintf(loop_dump_stream, "Cannot eliminate biv %d: biv used in insn %d.\n", bl->regno, INSN_UID(p));
      return 0;
    }
  }
  if (loop_dump_stream)
    std::fprintf(loop_dump_stream, "biv %d %s eliminated.\n", bl->regno, eliminate_p ? "was" : "can be");
  return 1;
}

}  // namespace

// Strength reduction of the loop from LOOP_START to LOOP_END (body up to
// END, INSN_COUNT insns): for each biv class, decides whether the biv can be
// eliminated, drops givs not worth it (lifetime, THRESHOLD and benefit
// against the loop's size) or needing a multiply, gives the others new
// registers stepped beside the biv increments and initialized before the
// loop, replaces them (or copies from them), stores final values after the
// loop (before END_INSERT_BEFORE), and eliminates the biv when every giv was
// reduced. Also sets loop_n_iterations, tries check_dbra_loop and unrolls
// when asked.
void reduce_induction_vars(rtx end, int insn_count, rtx loop_start, rtx loop_end, rtx end_insert_before,
                           int threshold) {
  reused_reg_table<rtx> &reg_map = reduced_reg_map;
  rtx *map = reg_map.take(max_reg_before_loop);

  loop_n_iterations = loop_iterations(loop_start, loop_end);
  for (biv_class *bl = loop_iv_list; bl; bl = bl->next)
    for (induction_var *v = bl->giv; v; v = v->next_iv)
      if (!v->replaceable && !v->not_replaceable) check_final_value(v, loop_start, loop_end);
  check_dbra_loop(loop_end, insn_count, loop_start);

  for (biv_class *bl = loop_iv_list; bl; bl = bl->next) {
    rtx final_value = nullptr;
    bool candidate =
        REGNO_LAST_LUID(bl->regno) < INSN_LUID(loop_end) && bl->init_insn && !made_by_loop_p(bl->init_insn) &&
        REGNO_FIRST_LUID(bl->regno) >= INSN_LUID(bl->init_insn) && !bl->nonneg &&
        !reg_mentioned_p(bl->biv->dest_reg, SET_SRC(bl->init_set));
    if (!candidate) {
      final_value = final_biv_value(bl, loop_start, loop_end);
      candidate = final_value && !bl->nonneg;
    }
    if (candidate) {
      bl->eliminable = maybe_eliminate_biv(bl, loop_start, end, 0, threshold, insn_count);
    } else if (loop_dump_stream) {
      std::fprintf(loop_dump_stream, "Cannot eliminate biv %d.\n", bl->regno);
      std::fprintf(loop_dump_stream, "First use: insn %d, last use: insn %d.\n", regno_first_uid[bl->regno],
                   regno_last_uid[bl->regno]);
    }

    combine_givs(bl);

    int all_reduced = 1;
    for (induction_var *v = bl->giv; v; v = v->next_iv) {
      if (v->ignore || v->same) continue;
      long long benefit = v->benefit;
      if (!v->replaceable && !bl->eliminable && REG_USERVAR_P(v->dest_reg)) benefit -= copy_cost;
      benefit -= static_cast<long long>(add_cost) * bl->biv_count;
      long long product = static_cast<long long>(v->lifetime) * threshold * benefit;
      if (product < insn_count && !bl->reversed) {
        if (loop_dump_stream)
          std::fprintf(loop_dump_stream, "giv of insn %d not worth while, %lld vs %d.\n", INSN_UID(v->insn), product,
                       insn_count);
        v->ignore = 1;
        all_reduced = 0;
        continue;
      }
      for (induction_var *tv = bl->biv; tv; tv = tv->next_iv)
        if (tv->mult_val == const1_rtx && !product_cheap_p(tv->add_val, v->mult_val)) {
          if (loop_dump_stream)
            std::fprintf(loop_dump_stream, "giv of insn %d: would need a multiply.\n", INSN_UID(v->insn));
          v->ignore = 1;
          all_reduced = 0;
          break;
        }
    }

    for (induction_var *v = bl->giv; v; v = v->next_iv) {
      if (v->ignore || v->same) continue;
      v->new_reg = gen_reg_rtx(v->mode);
      for (induction_var *tv = bl->biv; tv; tv = tv->next_iv) {
        if (tv->mult_val == const1_rtx)
          emit_iv_add_mult(tv->add_val, v->mult_val, v->new_reg, v->new_reg, tv->insn);
        else
          emit_iv_add_mult(tv->add_val, v->mult_val, v->add_val, v->new_reg, tv->insn);
      }
      emit_iv_add_mult(bl->initial_value, v->mult_val, v->add_val, v->new_reg, loop_start);
    }

    for (induction_var *v = bl->giv; v; v = v->next_iv) {
      if (v->same && v->same->ignore) v->ignore = 1;
      if (v->ignore) continue;
      if (v->giv_type == GIV_REGISTER && regno_first_uid[REGNO(v->dest_reg)] == INSN_UID(v->insn))
        for (induction_var *v1 = bl->giv; v1; v1 = v1->next_iv)
          if (regno_last_uid[REGNO(v->dest_reg)] == INSN_UID(v1->insn)) v->maybe_dead = 1;
      if (v->same) v->new_reg = replace_rtx(v->new_reg, v->same->dest_reg, v->same->new_reg);

      if (v->giv_type == GIV_ADDRESS)
        validate_change(v->insn, v->location, v->new_reg, 0);
      else if (v->replaceable)
        reg_map.set(REGNO(v->dest_reg), v->new_reg);
      else
        emit_insn_after(gen_move_insn(v->dest_reg, v->new_reg), v->insn);

      if (bl->reversed && !v->replaceable) {
        if (v->giv_type == GIV_REGISTER)
          emit_iv_add_mult(bl->initial_value, v->mult_val, v->add_val, v->dest_reg, end_insert_before);
      } else if (v->final_value) {
        rtx insert_before = loop_exit_count(loop_start) ? loop_start : end_insert_before;
        emit_insn_before(gen_move_insn(v->dest_reg, v->final_value), insert_before);
      }
      if (loop_dump_stream) {
        std::fprintf(loop_dump_stream, "giv at %d reduced to ", INSN_UID(v->insn));
        print_rtl(loop_dump_stream, v->new_reg);
        std::fputs("\n", loop_dump_stream);
      }
    }

    for (induction_var *v = bl->giv; v; v = v->next_iv)
      if (!v->maybe_dead && v->same) v->same->maybe_dead = 0;

    if (all_reduced && bl->eliminable && maybe_eliminate_biv(bl, loop_start, end, 1, threshold, insn_count)) {
      if (final_value && !bl->reversed)
        emit_insn_before(gen_move_insn(bl->biv->dest_reg, final_value), end_insert_before);
      if (loop_dump_stream) std::fprintf(loop_dump_stream, "Reg %d: biv eliminated\n", bl->regno);
    }
  }

  for (rtx p = loop_start; p && p != end; p = NEXT_INSN(p))
    if (real_insn_p(p)) {
      replace_regs(PATTERN(p), map, max_reg_before_loop, 0);
      replace_regs(REG_NOTES(p), map, max_reg_before_loop, 0);
      INSN_CODE(p) = -1;
    }
  reg_map.release();

  if (flag_unroll_loops) unroll_loop(loop_end, insn_count, loop_start, end_insert_before, 1);
  if (loop_dump_stream) std::fputs("\n", loop_dump_stream);
}

}  // namespace compiler::loop
