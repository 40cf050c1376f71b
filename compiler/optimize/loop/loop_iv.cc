// Induction variables: the first phase of strength reduction finds the
// basic induction variables of a loop (registers stepped by an invariant),
// their values at loop entry, and the general induction variables computed
// from them (registers and addresses of the form biv * invariant +
// invariant). Also the reader of a loop's exit test.
#include <deque>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/target/i386.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/loop/loop_internal.h"
#include "compiler/optimize/simplify.h"

namespace compiler::loop {

int *reg_iv_type;
induction_var **reg_iv_info;
biv_class **reg_biv_class;
biv_class *loop_iv_list;
rtx addr_placeholder;
iv_storage *iv_records;

namespace {

rtx note_insn;

// Prints "%d" for an integer constant, else the expression.
void dump_value(rtx x) {
  if (GET_CODE(x) == CONST_INT)
    std::fprintf(loop_dump_stream, "%d", INTVAL(x));
  else
    print_rtl(loop_dump_stream, x);
}

// The next insn of the loop walk: after the end note the walk goes on at the
// top of a loop entered at its bottom; null when it is over.
rtx next_in_loop(rtx p, rtx scan_start, rtx end, rtx loop_top) {
  p = NEXT_INSN(p);
  if (!p || p == scan_start) return nullptr;
  if (p == end) {
    if (!loop_top) return nullptr;
    p = loop_top;
    if (p == scan_start) return nullptr;
  }
  return p;
}

// A walk over the loop's insns: whether the insn reached may be skipped on
// some iteration (not_every_iteration), the depth of the loops nested in
// it, and whether a jump back to the loop's top other than its final one
// was passed: it starts the next iteration, so that the insns after the
// last label of the loop do not run on the iterations it ends (the arm of
// a conditional that ends by jumping back skips them).
struct iteration_walk {
  rtx loop_top, loop_end, top_label;
  int not_every_iteration = 0, depth = 0;
  bool latch_passed = false;

  iteration_walk(rtx loop_start, rtx loop_top, rtx loop_end) : loop_top(loop_top), loop_end(loop_end) {
    top_label = loop_top;
    if (!top_label) {
      rtx first = NEXT_INSN(loop_start);
      while (first && GET_CODE(first) == NOTE) first = NEXT_INSN(first);
      top_label = first && GET_CODE(first) == CODE_LABEL ? first : nullptr;
    }
  }
  void step(rtx p);
};

// Updates the walk for insn P.
void iteration_walk::step(rtx p) {
  bool final_jump = GET_CODE(p) == JUMP_INSN && JUMP_LABEL(p) == loop_top &&
                    ((NEXT_INSN(NEXT_INSN(p)) == loop_end && simplejump_p(p)) ||
                     (NEXT_INSN(p) == loop_end && condjump_p(p)));
  if (GET_CODE(p) == CODE_LABEL || (GET_CODE(p) == JUMP_INSN && !final_jump))
    not_every_iteration = 1;
  else if (GET_CODE(p) == NOTE) {
    if (NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_VTOP && depth == 0)
      not_every_iteration = 0;
    else if (NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_BEG)
      depth++;
    else if (NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_END)
      depth--;
  }
  if (GET_CODE(p) == JUMP_INSN && !final_jump && top_label && JUMP_LABEL(p) == top_label && depth == 0)
    latch_passed = true;
  if (not_every_iteration && !latch_passed && GET_CODE(p) == CODE_LABEL && no_labels_between_p(p, loop_end))
    not_every_iteration = 0;
}

// The insn before P, skipping notes other than a loop's begin note.
rtx prev_for_biv(rtx p) {
  rtx insn = PREV_INSN(p);
  while (insn && GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) != NOTE_INSN_LOOP_BEG) insn = PREV_INSN(insn);
  return insn;
}

bool promoted_subreg_of(rtx x, rtx reg) {
  return GET_CODE(x) == SUBREG && SUBREG_PROMOTED_VAR_P(x) && SUBREG_REG(x) == reg;
}

// Whether X, the value insn P stores into DEST_REG, makes DEST_REG a basic
// induction variable: DEST_REG plus a loop invariant (*MULT_VAL 1, the
// increment in *INC_VAL), or, in an innermost loop only, an invariant value
// (*MULT_VAL 0, the value in *INC_VAL). Looks through promoted SUBREGs,
// sign extensions, shift pairs and the insns just before P that compute X.
// Returns 1 with both set, 0 otherwise.
int basic_induction_var(rtx x, machine_mode mode, rtx dest_reg, rtx p, rtx *inc_val, rtx *mult_val) {
  switch (GET_CODE(x)) {
    case PLUS: {
      rtx arg;
      if (XEXP(x, 0) == dest_reg || promoted_subreg_of(XEXP(x, 0), dest_reg))
        arg = XEXP(x, 1);
      else if (XEXP(x, 1) == dest_reg || promoted_subreg_of(XEXP(x, 1), dest_reg))
        arg = XEXP(x, 0);
      else
        return 0;
      if (invariant_p(arg) != 1) return 0;
      *inc_val = convert_modes(GET_MODE(dest_reg), GET_MODE(x), arg, 0);
      *mult_val = const1_rtx;
      return 1;
    }
    case SUBREG:
      if (SUBREG_PROMOTED_VAR_P(x))
        return basic_induction_var(SUBREG_REG(x), GET_MODE(SUBREG_REG(x)), dest_reg, p, inc_val, mult_val);
      [[fallthrough]];
    case REG: {
      rtx insn = prev_for_biv(p);
      rtx set = insn ? single_set(insn) : nullptr;
      if (set && (SET_DEST(set) == x || (GET_CODE(SET_DEST(set)) == SUBREG &&
                                         GET_MODE_SIZE(GET_MODE(SET_DEST(set))) <= UNITS_PER_WORD &&
                                         SUBREG_REG(SET_DEST(set)) == x)))
        return basic_induction_var(SET_SRC(set),
                                   GET_MODE(SET_SRC(set)) == VOIDmode ? GET_MODE(x) : GET_MODE(SET_SRC(set)),
                                   dest_reg, insn, inc_val, mult_val);
      [[fallthrough]];
    }
    case MEM:
      if (invariant_p(x) != 1) return 0;
      [[fallthrough]];
    case CONST_INT: case SYMBOL_REF: case CONST:
      // A biv set to a value is only taken in an innermost loop: a biv of
      // an inner loop would otherwise count for the outer one.
      if (loops_enclosed != 1) return 0;
      *inc_val = convert_modes(GET_MODE(dest_reg), mode, x, 0);
      *mult_val = const0_rtx;
      return 1;
    case SIGN_EXTEND:
      return basic_induction_var(XEXP(x, 0), GET_MODE(XEXP(x, 0)), dest_reg, p, inc_val, mult_val);
    case ASHIFTRT: {
      rtx insn = prev_for_biv(p);
      rtx set = insn ? single_set(insn) : nullptr;
      if (set && SET_DEST(set) == XEXP(x, 0) && GET_CODE(XEXP(x, 1)) == CONST_INT && INTVAL(XEXP(x, 1)) >= 0 &&
          GET_CODE(SET_SRC(set)) == ASHIFT && XEXP(x, 1) == XEXP(SET_SRC(set), 1))
        return basic_induction_var(XEXP(SET_SRC(set), 0), GET_MODE(XEXP(x, 0)), dest_reg, insn, inc_val, mult_val);
      return 0;
    }
    default:
      return 0;
  }
}

void record_biv(induction_var *v, rtx insn, rtx dest_reg, rtx inc_val, rtx mult_val, int not_every_iteration,
                int maybe_multiple) {
  v->insn = insn;
  v->src_reg = dest_reg;
  v->dest_reg = dest_reg;
  v->mult_val = mult_val;
  v->add_val = inc_val;
  v->mode = GET_MODE(dest_reg);
  v->always_computable = !not_every_iteration;
  v->maybe_multiple = maybe_multiple ? 1 : 0;

  biv_class *bl = reg_biv_class[REGNO(dest_reg)];
  if (!bl) {
    iv_records->classes.emplace_back();
    bl = &iv_records->classes.back();
    bl->regno = REGNO(dest_reg);
    bl->initial_value = dest_reg;
    bl->next = loop_iv_list;
    loop_iv_list = bl;
    reg_biv_class[REGNO(dest_reg)] = bl;
  }
  v->next_iv = bl->biv;
  bl->biv = v;
  bl->biv_count++;
  if (mult_val == const1_rtx) bl->incremented = 1;

  if (loop_dump_stream) {
    std::fprintf(loop_dump_stream, "Insn %d: possible biv, reg %d,", INSN_UID(insn), REGNO(dest_reg));
    std::fputs(" const = ", loop_dump_stream);
    dump_value(inc_val);
    std::fputs("\n", loop_dump_stream);
  }
}

bool valid_initial_value_p(rtx x, rtx insn, int, rtx loop_start) {
  if (CONSTANT_P(x)) return true;
  if (GET_CODE(x) != REG || REGNO(x) < FIRST_PSEUDO_REGISTER || REGNO(x) >= max_reg_before_loop) return false;
  return !reg_set_between_p(x, insn, loop_start);
}

void record_initial(rtx dest, rtx set) {
  if (GET_CODE(dest) != REG || REGNO(dest) >= max_reg_before_loop || REG_IV_TYPE(REGNO(dest)) != IV_BASIC) return;
  biv_class *bl = reg_biv_class[REGNO(dest)];
  if (!bl || bl->init_insn) return;
  bl->init_insn = note_insn;
  // A clobber leaves no value: its "source" is the clobber itself, which
  // is never taken as an initial value.
  bl->init_set = GET_CODE(set) == SET ? set : gen_rtx(SET, VOIDmode, dest, set);
}

int last_use_this_basic_block(rtx reg, rtx insn) {
  for (rtx n = insn; n && GET_CODE(n) != CODE_LABEL && GET_CODE(n) != JUMP_INSN; n = NEXT_INSN(n))
    if (regno_last_uid[REGNO(reg)] == INSN_UID(n)) return 1;
  return 0;
}

}  // namespace

// Rewrites X into the canonical form of a general induction variable: a
// basic induction variable times an invariant plus an invariant, where
// invariants that are not integer constants are wrapped in USE. A register
// that is already a general induction variable is expanded through its
// record, adding its benefit to *BENEFIT. Returns null when X is not linear
// in one basic induction variable (or is wider than a word); an operand of
// a form the rules never build is fatal.
rtx simplify_giv_expr(rtx x, int *benefit) {
  machine_mode mode = GET_MODE(x);
  if (mode != VOIDmode && (GET_MODE_CLASS(mode) != MCLASS_INT || GET_MODE_BITSIZE(mode) > 32)) return nullptr;

  auto is_invariant_form = [](rtx e) { return GET_CODE(e) == USE || GET_CODE(e) == CONST_INT; };
  switch (GET_CODE(x)) {
    case PLUS: {
      rtx arg0 = simplify_giv_expr(XEXP(x, 0), benefit);
      rtx arg1 = simplify_giv_expr(XEXP(x, 1), benefit);
      if (!arg0 || !arg1) return nullptr;
      if (is_invariant_form(arg0) && GET_CODE(arg1) != CONST_INT) std::swap(arg0, arg1);
      if (arg1 == const0_rtx) return arg0;
      if (is_invariant_form(arg1)) {
        switch (GET_CODE(arg0)) {
          case CONST_INT: case USE: {
            if (GET_CODE(arg0) == USE) arg0 = XEXP(arg0, 0);
            if (!(CONSTANT_P(arg0) && GET_CODE(arg1) == CONST_INT)) return nullptr;
            rtx tem = plus_constant_wide(arg0, INTVAL(arg1));
            return GET_CODE(tem) == CONST_INT ? tem : gen_rtx(USE, mode, tem);
          }
          case REG: case MULT:
            return gen_rtx(PLUS, mode, arg0, arg1);
          case PLUS:
            return simplify_giv_expr(
                gen_rtx(PLUS, mode, XEXP(arg0, 0), gen_rtx(PLUS, mode, XEXP(arg0, 1), arg1)), benefit);
          default:
            fatal_insn("an induction expression of unexpected form:", arg0);
        }
      }
      if (GET_CODE(arg0) == REG) arg0 = gen_rtx(MULT, mode, arg0, const1_rtx);
      if (GET_CODE(arg1) == REG) arg1 = gen_rtx(MULT, mode, arg1, const1_rtx);
      if (GET_CODE(arg1) == MULT) std::swap(arg0, arg1);
      if (GET_CODE(arg1) == PLUS)
        return simplify_giv_expr(gen_rtx(PLUS, mode, gen_rtx(PLUS, mode, arg0, XEXP(arg1, 0)), XEXP(arg1, 1)),
                                 benefit);
      if (GET_CODE(arg0) != MULT || GET_CODE(arg1) != MULT)
        fatal_insn("an induction expression of unexpected form:", x);
      if (XEXP(arg0, 0) != XEXP(arg1, 0)) return nullptr;
      return simplify_giv_expr(gen_rtx(MULT, mode, XEXP(arg0, 0), gen_rtx(PLUS, mode, XEXP(arg0, 1), XEXP(arg1, 1))),
                               benefit);
    }
    case MINUS:
      return simplify_giv_expr(gen_rtx(PLUS, mode, XEXP(x, 0), gen_rtx(MULT, mode, XEXP(x, 1), constm1_rtx)),
                               benefit);
    case MULT: {
      rtx arg0 = simplify_giv_expr(XEXP(x, 0), benefit);
      rtx arg1 = simplify_giv_expr(XEXP(x, 1), benefit);
      if (!arg0 || !arg1) return nullptr;
      if (is_invariant_form(arg0) && GET_CODE(arg1) != CONST_INT) std::swap(arg0, arg1);
      if (!is_invariant_form(arg1)) return nullptr;
      if (arg1 == const0_rtx) return const0_rtx;
      if (arg1 == const1_rtx) return arg0;
      switch (GET_CODE(arg0)) {
        case REG:
          return gen_rtx(MULT, mode, arg0, arg1);
        case CONST_INT:
          // The product wraps in 32 bits, as the target's does.
          return gen_int(static_cast<unsigned>(INTVAL(arg0)) * static_cast<unsigned>(INTVAL(arg1)));
        case USE:
          return nullptr;
        case MULT:
          return simplify_giv_expr(
              gen_rtx(MULT, mode, XEXP(arg0, 0), gen_rtx(MULT, mode, XEXP(arg0, 1), arg1)), benefit);
        case PLUS:
          return simplify_giv_expr(gen_rtx(PLUS, mode, gen_rtx(MULT, mode, XEXP(arg0, 0), arg1),
                                           gen_rtx(MULT, mode, XEXP(arg0, 1), arg1)),
                                   benefit);
        default:
          fatal_insn("an induction expression of unexpected form:", arg0);
      }
    }
    case ASHIFT:
      // Shifts by 32 or more, or by a negative count, are no multiplication.
      if (GET_CODE(XEXP(x, 1)) != CONST_INT || INTVAL(XEXP(x, 1)) < 0 || INTVAL(XEXP(x, 1)) > 31) return nullptr;
      return simplify_giv_expr(gen_rtx(MULT, mode, XEXP(x, 0), gen_int(1u << INTVAL(XEXP(x, 1)))), benefit);
    case NEG:
      return simplify_giv_expr(gen_rtx(MULT, mode, XEXP(x, 0), constm1_rtx), benefit);
    case NOT:
      return simplify_giv_expr(gen_rtx(MINUS, mode, gen_rtx(NEG, mode, XEXP(x, 0)), const1_rtx), benefit);
    case USE:
      return x;
    case REG:
      if (REGNO(x) >= max_reg_before_loop) return nullptr;
      if (REG_IV_TYPE(REGNO(x)) == IV_BASIC) return x;
      if (REG_IV_TYPE(REGNO(x)) == IV_GENERAL) {
        induction_var *v = reg_iv_info[REGNO(x)];
        *benefit += v->benefit;
        if (v->cant_derive) return nullptr;
        rtx tem = gen_rtx(PLUS, mode, gen_rtx(MULT, mode, v->src_reg, v->mult_val), v->add_val);
        if (v->derive_adjustment) tem = gen_rtx(MINUS, mode, tem, v->derive_adjustment);
        return simplify_giv_expr(tem, benefit);
      }
      break;
    default:
      break;
  }
  if (invariant_p(x) == 1) return GET_CODE(x) == CONST_INT ? x : gen_rtx(USE, mode, x);
  return nullptr;
}

// Whether the value X, not loop invariant itself, is a general induction
// variable: SRC_REG (a basic induction variable) times *MULT_VAL plus
// *ADD_VAL, which are written on success. Returns the benefit of reducing
// it (at least 1), or 0 when it is none. Storage of a failed attempt is
// freed.
int general_induction_var(rtx x, rtx *src_reg, rtx *add_val, rtx *mult_val) {
  if (invariant_p(x) == 1) return 0;
  int benefit = 0;
  char *storage = oballoc(0);
  rtx orig_x = x;
  x = simplify_giv_expr(x, &benefit);
  if (!x) {
    obfree(storage);
    return 0;
  }
  switch (GET_CODE(x)) {
    case USE: case CONST_INT:
      *src_reg = loop_iv_list->biv->dest_reg;
      *mult_val = const0_rtx;
      *add_val = x;
      break;
    case REG:
      *src_reg = x;
      *mult_val = const1_rtx;
      *add_val = const0_rtx;
      break;
    case PLUS:
      if (GET_CODE(XEXP(x, 0)) == MULT) {
        *src_reg = XEXP(XEXP(x, 0), 0);
        *mult_val = XEXP(XEXP(x, 0), 1);
      } else {
        *src_reg = XEXP(x, 0);
        *mult_val = const1_rtx;
      }
      *add_val = XEXP(x, 1);
      break;
    case MULT:
      *src_reg = XEXP(x, 0);
      *mult_val = XEXP(x, 1);
      *add_val = const0_rtx;
      break;
    default:
      fatal_insn("an induction expression of unexpected form:", x);
  }
  if (GET_CODE(*add_val) == USE) *add_val = XEXP(*add_val, 0);
  if (GET_CODE(*mult_val) == USE) *mult_val = XEXP(*mult_val, 0);
  benefit += rtx_cost(orig_x, SET);
  return benefit == 0 ? 1 : benefit;
}

namespace {

// Whether DEST_REG, set by P and then by the insns after it
// (n_times_set[DEST_REG] sets in a row, constant loads of other registers
// allowed in between), is still one general induction variable of SRC_REG
// after each set: writes the final *ADD_VAL and *MULT_VAL and returns the
// last set's benefit, or 0 (marking the register IV_UNKNOWN) when not.
int consec_sets_giv(int first_benefit, rtx p, rtx src_reg, rtx dest_reg, rtx *add_val, rtx *mult_val) {
  induction_var v;
  v.src_reg = src_reg;
  v.mult_val = *mult_val;
  v.add_val = *add_val;
  v.benefit = first_benefit;
  int regno = REGNO(dest_reg);
  reg_iv_type[regno] = IV_GENERAL;
  reg_iv_info[regno] = &v;

  int count = n_times_set[regno] - 1;
  while (count > 0) {
    p = NEXT_INSN(p);
    if (!p) break;
    rtx_code code = GET_CODE(p);
    if (code == INSN)
      if (rtx temp = find_reg_note(p, REG_LIBCALL, nullptr)) p = XEXP(temp, 0);
    rtx set;
    int benefit = 0;
    rtx this_src = src_reg;
    if (code == INSN && (set = single_set(p)) && GET_CODE(SET_DEST(set)) == REG && SET_DEST(set) == dest_reg) {
      benefit = general_induction_var(SET_SRC(set), &this_src, add_val, mult_val);
      if (!benefit)
        if (rtx temp = find_reg_note(p, REG_EQUAL, nullptr))
          benefit = general_induction_var(XEXP(temp, 0), &this_src, add_val, mult_val);
    }
    if (benefit && this_src == v.src_reg) {
      if (find_reg_note(p, REG_RETVAL, nullptr)) benefit += libcall_benefit(p);
      count--;
      v.mult_val = *mult_val;
      v.add_val = *add_val;
      v.benefit = benefit;
    } else if (code != NOTE) {
      if (code == INSN && (set = single_set(p)) && SET_DEST(set) != dest_reg && CONSTANT_P(SET_SRC(set)))
        continue;
      reg_iv_type[regno] = IV_UNKNOWN;
      reg_iv_info[regno] = nullptr;
      return 0;
    }
  }
  reg_iv_info[regno] = nullptr;
  if (count > 0) {
    reg_iv_type[regno] = IV_UNKNOWN;
    return 0;
  }
  return v.benefit;
}

// Fills V for the general induction variable set by INSN (or, for
// GIV_ADDRESS, the address at LOCATION) as SRC_REG times MULT_VAL plus
// ADD_VAL, and chains it on SRC_REG's biv class, adding to its benefit and
// count. A register giv is replaceable when INSN is its first use, it is
// not used after the loop, it is computed on every path that uses it, and
// no increment of the biv lies within its life or has a back branch in the
// loop after it (back_branch_in_range_p). Writes reg_iv_type,
// reg_iv_info and a dump line. Fatal when SRC_REG has no biv class.
void record_giv(induction_var *v, rtx insn, rtx src_reg, rtx dest_reg, rtx mult_val, rtx add_val, int benefit,
                giv_kind type, int not_every_iteration, rtx *location, rtx loop_start, rtx loop_end) {
  v->insn = insn;
  v->src_reg = src_reg;
  v->giv_type = type;
  v->dest_reg = dest_reg;
  v->mult_val = mult_val;
  v->add_val = add_val;
  v->benefit = benefit;
  v->location = location;
  v->always_computable = type == GIV_ADDRESS ? 1 : !not_every_iteration;

  if (type == GIV_ADDRESS) {
    v->mode = GET_MODE(*location);
    v->lifetime = 1;
    v->times_used = 1;
  } else {
    int regno = REGNO(dest_reg);
    v->mode = GET_MODE(SET_DEST(single_set(insn)));
    v->lifetime = REGNO_LAST_LUID(regno) - REGNO_FIRST_LUID(regno);
    v->times_used = n_times_used[regno];
    if (v->lifetime == 0) v->ignore = 1;
    reg_iv_type[regno] = IV_GENERAL;
    reg_iv_info[regno] = v;
  }

  biv_class *bl = reg_biv_class[REGNO(src_reg)];
  if (!bl) fatal_insn("an induction variable without its basic induction variable:", insn);
  v->next_iv = bl->giv;
  bl->giv = v;
  if (type == GIV_REGISTER) bl->giv_count++;
  bl->total_benefit += benefit;

  if (type == GIV_ADDRESS) {
    v->replaceable = 1;
  } else {
    int regno = REGNO(dest_reg);
    if (regno_first_uid[regno] == INSN_UID(insn) && REGNO_LAST_LUID(regno) < INSN_LUID(loop_end) &&
        (!not_every_iteration || last_use_this_basic_block(dest_reg, insn))) {
      v->replaceable = 1;
      for (induction_var *b = bl->biv; b; b = b->next_iv)
        if (made_by_loop_p(b->insn) ||
            (uid_luid[INSN_UID(b->insn)] >= REGNO_FIRST_LUID(regno) &&
             uid_luid[INSN_UID(b->insn)] <= REGNO_LAST_LUID(regno))) {
          v->replaceable = 0;
          v->not_replaceable = 1;
          break;
        }
      if (v->replaceable)
        for (induction_var *b = bl->biv; b; b = b->next_iv)
          if (back_branch_in_range_p(b->insn, loop_start, loop_end)) {
            v->replaceable = 0;
            v->not_replaceable = 1;
            break;
          }
    }
  }

  if (loop_dump_stream) {
    if (type == GIV_REGISTER)
      std::fprintf(loop_dump_stream, "Insn %d: giv reg %d", INSN_UID(insn), REGNO(dest_reg));
    else
      std::fprintf(loop_dump_stream, "Insn %d: dest address", INSN_UID(insn));
    std::fprintf(loop_dump_stream, " src reg %d benefit %d", REGNO(src_reg), v->benefit);
    std::fprintf(loop_dump_stream, " used %d lifetime %d", v->times_used, v->lifetime);
    if (v->replaceable) std::fputs(" replaceable", loop_dump_stream);
    std::fputs(" mult ", loop_dump_stream);
    dump_value(mult_val);
    std::fputs(" add ", loop_dump_stream);
    dump_value(add_val);
    std::fputs("\n", loop_dump_stream);
  }
}

void find_mem_givs(rtx x, rtx insn, int not_every_iteration, rtx loop_start, rtx loop_end) {
  if (!x) return;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG: case CONST_INT: case CONST: case CONST_DOUBLE: case SYMBOL_REF: case LABEL_REF: case PC: case CC0:
    case ADDR_VEC: case ADDR_DIFF_VEC: case USE: case CLOBBER:
      return;
    case MEM: {
      rtx src_reg, add_val, mult_val;
      int benefit = general_induction_var(XEXP(x, 0), &src_reg, &add_val, &mult_val);
      if (benefit > 0 && (mult_val != const1_rtx || add_val != const0_rtx)) {
        iv_records->ivs.emplace_back();
        induction_var *v = &iv_records->ivs.back();
        record_giv(v, insn, src_reg, addr_placeholder, mult_val, add_val, benefit, GIV_ADDRESS, not_every_iteration,
                   &XEXP(x, 0), loop_start, loop_end);
        v->mem_mode = GET_MODE(x);
      }
      return;
    }
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      find_mem_givs(XEXP(x, i), insn, not_every_iteration, loop_start, loop_end);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++)
        find_mem_givs(XVECEXP(x, i, j), insn, not_every_iteration, loop_start, loop_end);
    }
  }
}

void update_giv_derive(rtx p) {
  for (biv_class *bl = loop_iv_list; bl; bl = bl->next)
    for (induction_var *biv = bl->biv; biv; biv = biv->next_iv) {
      if (!(GET_CODE(p) == CODE_LABEL || GET_CODE(p) == JUMP_INSN || biv->insn == p)) continue;
      for (induction_var *giv = bl->giv; giv; giv = giv->next_iv) {
        if (giv->cant_derive) continue;
        if (GET_CODE(p) == CODE_LABEL && !giv->always_computable) {
          giv->cant_derive = 1;
        } else if (giv->mult_val == const0_rtx || giv->replaceable) {
          continue;
        } else if (biv->insn == p) {
          rtx tem = nullptr;
          int dummy = 0;
          if (biv->mult_val == const1_rtx)
            tem = simplify_giv_expr(gen_rtx(MULT, giv->mode, biv->add_val, giv->mult_val), &dummy);
          if (tem && giv->derive_adjustment)
            tem = simplify_giv_expr(gen_rtx(PLUS, giv->mode, tem, giv->derive_adjustment), &dummy);
          if (tem)
            giv->derive_adjustment = tem;
          else
            giv->cant_derive = 1;
        } else if ((GET_CODE(p) == CODE_LABEL && !biv->always_computable) ||
                   (GET_CODE(p) == JUMP_INSN && biv->maybe_multiple)) {
          giv->cant_derive = 1;
        }
      }
    }
}

// Whether the jump INSN may bring the walk of the loop back to a label
// before it: a jump that is no conditional forward jump (or that the pass
// made). A jump to the loop's top starts the next iteration and does not
// count. A biv set after a label may run more than once per iteration when
// such a jump follows the label in the walk.
bool jump_may_repeat(rtx insn, rtx scan_start) {
  if (GET_CODE(insn) != JUMP_INSN || GET_CODE(PATTERN(insn)) == RETURN) return false;
  if (!condjump_p(insn)) return true;
  rtx target = JUMP_LABEL(insn);
  return target && target != scan_start &&
         (made_by_loop_p(target) || made_by_loop_p(insn) || INSN_LUID(target) < INSN_LUID(insn));
}

}  // namespace

// Decides whether the register giv V can be replaced even though it is used
// after the loop: when its value at the loop's exit is computable
// (final_giv_value) and no use of it follows the biv's increment and no
// jump out of its life's range lies within it, V becomes replaceable with
// final_value set; otherwise it is marked not replaceable. Writes a dump
// line when replaceable.
void check_final_value(induction_var *v, rtx loop_start, rtx loop_end) {
  rtx final_value = final_giv_value(v, loop_start, loop_end);
  if (final_value && (v->always_computable || last_use_this_basic_block(v->dest_reg, v->insn))) {
    int biv_increment_seen = 0;
    rtx last_giv_use = v->insn;
    v->replaceable = 1;
    for (rtx p = NEXT_INSN(v->insn);; p = NEXT_INSN(p)) {
      if (!p) break;
      if (p == loop_end) p = NEXT_INSN(loop_start);
      if (p == v->insn) break;
      if (!real_insn_p(p)) continue;
      if (biv_increment_seen) {
        if (reg_mentioned_p(v->dest_reg, PATTERN(p))) {
          v->replaceable = 0;
          v->not_replaceable = 1;
          break;
        }
      } else if (GET_CODE(PATTERN(p)) == SET && SET_DEST(PATTERN(p)) == v->src_reg) {
        biv_increment_seen = 1;
      } else if (reg_mentioned_p(v->dest_reg, PATTERN(p))) {
        last_giv_use = p;
      }
    }
    if (v->replaceable)
      for (rtx p = NEXT_INSN(v->insn); p; p = NEXT_INSN(p)) {
        if (p == loop_end) p = NEXT_INSN(loop_start);
        if (p == last_giv_use) break;
        if (GET_CODE(p) != JUMP_INSN || !JUMP_LABEL(p) || !LABEL_NAME(JUMP_LABEL(p))) continue;
        rtx label = JUMP_LABEL(p);
        bool outside = made_by_loop_p(label) || made_by_loop_p(v->insn) || made_by_loop_p(last_giv_use) ||
                       (INSN_LUID(label) < INSN_LUID(v->insn) && INSN_LUID(label) > INSN_LUID(loop_start)) ||
                       (INSN_LUID(label) > INSN_LUID(last_giv_use) && INSN_LUID(label) < INSN_LUID(loop_end));
        if (outside) {
          v->replaceable = 0;
          v->not_replaceable = 1;
          if (loop_dump_stream) std::fputs("Found branch outside giv lifetime.\n", loop_dump_stream);
          break;
        }
      }
    if (v->replaceable) v->final_value = final_value;
  }
  if (loop_dump_stream && v->replaceable)
    std::fprintf(loop_dump_stream, "Insn %d: giv reg %d final_value replaceable\n", INSN_UID(v->insn),
                 REGNO(v->dest_reg));
}

// The condition under which the conditional JUMP goes to its label, as a
// comparison of the values really compared: followed back through cc0
// setters, COMPAREs and stored comparison results, the constant put second,
// and LE/GE/LEU/GEU turned into strict comparisons when the constant allows.
// *EARLIEST, when given, receives the earliest insn the condition was read
// from. Returns null for a jump that is not a simple conditional one, a
// condition-code mode comparison, or a reversed floating comparison that
// fast math does not allow.
rtx get_condition(rtx jump, rtx *earliest) {
  if (GET_CODE(jump) != JUMP_INSN || !condjump_p(jump) || simplejump_p(jump)) return nullptr;
  rtx src = SET_SRC(PATTERN(jump));
  if (GET_CODE(src) != IF_THEN_ELSE) return nullptr;
  rtx cond = XEXP(src, 0);
  rtx_code code = GET_CODE(cond);
  rtx op0 = XEXP(cond, 0);
  rtx op1 = XEXP(cond, 1);
  int did_reverse = 0;
  rtx prev = jump;
  if (earliest) *earliest = jump;

  if (GET_CODE(XEXP(src, 2)) == LABEL_REF && XEXP(XEXP(src, 2), 0) == JUMP_LABEL(jump)) {
    code = reverse_condition(code);
    did_reverse ^= 1;
  }

  auto zero_of = [](machine_mode m) {
    rtx z = const_tiny_rtx[0][m];
    return z ? z : const0_rtx;
  };
  while (GET_RTX_CLASS(code) == '<' && op1 == zero_of(GET_MODE(op0))) {
    rtx x = nullptr;
    bool reverse_code = false;
    if (op0 == cc0_rtx) {
      rtx set;
      if (!(prev = prev_nonnote_insn(prev)) || GET_CODE(prev) != INSN || !(set = single_set(prev)) ||
          SET_DEST(set) != cc0_rtx)
        return nullptr;
      op0 = SET_SRC(set);
      op1 = zero_of(GET_MODE(op0));
      if (earliest) *earliest = prev;
    }
    if (GET_CODE(op0) == COMPARE) {
      op1 = XEXP(op0, 1);
      op0 = XEXP(op0, 0);
      continue;
    }
    if (GET_CODE(op0) != REG) break;
    rtx set;
    if (!(prev = prev_nonnote_insn(prev)) || GET_CODE(prev) != INSN || !(set = single_set(prev))) break;
    if (rtx_equal_p(SET_DEST(set), op0)) {
      machine_mode inner_mode = GET_MODE(SET_SRC(set));
      bool one_bit = GET_MODE_CLASS(inner_mode) == MCLASS_INT && GET_MODE_BITSIZE(inner_mode) == 1;
      bool comparison = GET_RTX_CLASS(GET_CODE(SET_SRC(set))) == '<';
      if (GET_CODE(SET_SRC(set)) == COMPARE || ((code == NE || (code == LT && one_bit)) && comparison)) {
        x = SET_SRC(set);
      } else if ((code == EQ || (code == GE && one_bit)) && comparison) {
        reverse_code = true;
        x = SET_SRC(set);
      } else {
        break;
      }
    } else if (reg_set_p(op0, prev)) {
      break;
    }
    if (x) {
      if (GET_RTX_CLASS(GET_CODE(x)) == '<') code = GET_CODE(x);
      if (reverse_code) code = reverse_condition(code);
      op0 = XEXP(x, 0);
      op1 = XEXP(x, 1);
      if (earliest) *earliest = prev;
    }
  }

  if (CONSTANT_P(op0)) {
    code = swap_condition(code);
    std::swap(op0, op1);
  }
  if (GET_MODE_CLASS(GET_MODE(op0)) == MCLASS_CC) return nullptr;

  if (GET_CODE(op1) == CONST_INT && GET_MODE(op0) != VOIDmode && GET_MODE_BITSIZE(GET_MODE(op0)) <= 32) {
    int bits = GET_MODE_BITSIZE(GET_MODE(op0));
    unsigned max_val = bits >= 32 ? ~0u : (1u << bits) - 1;
    unsigned value = static_cast<unsigned>(INTVAL(op1)) & max_val;
    unsigned c = static_cast<unsigned>(INTVAL(op1));
    switch (code) {
      case LE:
        if (value != max_val >> 1) code = LT, op1 = gen_int(c + 1);
        break;
      case GE:
        if (value != 1u << (bits - 1)) code = GT, op1 = gen_int(c - 1);
        break;
      case LEU:
        if (value != max_val) code = LTU, op1 = gen_int(c + 1);
        break;
      case GEU:
        if (value != 0) code = GTU, op1 = gen_int(c - 1);
        break;
      default:
        break;
    }
  }

  if (did_reverse && code != NE && code != EQ && !flag_fast_math && float_mode_p(GET_MODE(op0))) return nullptr;
  if (op0 == cc0_rtx) return nullptr;
  return gen_rtx(code, VOIDmode, op0, op1);
}

rtx get_condition_for_loop(rtx x) {
  rtx comparison = get_condition(x, nullptr);
  if (!comparison || !invariant_p(XEXP(comparison, 0)) || invariant_p(XEXP(comparison, 1))) return comparison;
  return gen_rtx(swap_condition(GET_CODE(comparison)), VOIDmode, XEXP(comparison, 1), XEXP(comparison, 0));
}

// Finds the induction variables of the loop between LOOP_START and
// LOOP_END (its body scanned from SCAN_START to END; LOOP_TOP is the
// label jumped to from the exit test when the loop was entered at the
// bottom, INSN_COUNT the number of insns scan_loop counted): the basic ones
// (registers changed only by adding an invariant) and the general ones
// (linear functions of a basic one), then replaces the general ones that
// pay by new registers stepped along with their basic one, and eliminates
// a basic one that only the exit test still uses. Reads the loop tables of
// scan_loop (uid_luid, n_times_set, loop_has_call, the loop's notes) and
// the register scan; writes the insn chain and the induction-variable
// records (reg_iv_type, reg_iv_info, reg_biv_class, loop_iv_list), which
// unroll_loop, called from here under -funroll-loops, reads. A loop whose
// shape it does not know is left as it is.
void strength_reduce(rtx scan_start, rtx end, rtx loop_top, int insn_count, rtx loop_start, rtx loop_end) {
  int threshold = (3 + n_non_fixed_regs) * (loop_has_call ? 1 : 2);
  size_t nregs = static_cast<size_t>(max_reg_before_loop);
  std::vector<int> iv_type(nregs, IV_UNKNOWN);
  std::vector<induction_var *> iv_info(nregs, nullptr);
  std::vector<biv_class *> biv_classes(nregs, nullptr);
  iv_storage storage;
  reg_iv_type = iv_type.data();
  reg_iv_info = iv_info.data();
  reg_biv_class = biv_classes.data();
  iv_records = &storage;
  loop_iv_list = nullptr;
  addr_placeholder = gen_reg_rtx(SImode);

  rtx end_insert_before = NEXT_INSN(loop_end);
  if (!end_insert_before) end_insert_before = emit_note_after(NOTE_INSN_DELETED, loop_end);

  // Basic induction variables.
  iteration_walk walk(loop_start, loop_top, loop_end);
  int maybe_multiple = 0;
  // The place in the walk of the last jump that may repeat what is before
  // it: the labels before it are the ones after which sets may repeat.
  int last_repeating = -1, place = 0;
  for (rtx p = next_in_loop(scan_start, scan_start, end, loop_top); p;
       p = next_in_loop(p, scan_start, end, loop_top), place++)
    if (jump_may_repeat(p, scan_start)) last_repeating = place;
  place = 0;
  for (rtx p = next_in_loop(scan_start, scan_start, end, loop_top); p;
       p = next_in_loop(p, scan_start, end, loop_top), place++) {
    rtx set;
    if (GET_CODE(p) == INSN && (set = single_set(p)) && GET_CODE(SET_DEST(set)) == REG) {
      rtx dest_reg = SET_DEST(set);
      int regno = REGNO(dest_reg);
      if (regno >= FIRST_PSEUDO_REGISTER && regno < max_reg_before_loop && reg_iv_type[regno] != IV_NOT_BASIC) {
        rtx inc_val, mult_val;
        if (basic_induction_var(SET_SRC(set), GET_MODE(SET_SRC(set)), dest_reg, p, &inc_val, &mult_val)) {
          storage.ivs.emplace_back();
          record_biv(&storage.ivs.back(), p, dest_reg, inc_val, mult_val, walk.not_every_iteration, maybe_multiple);
          reg_iv_type[regno] = IV_BASIC;
        } else {
          reg_iv_type[regno] = IV_NOT_BASIC;
        }
      }
    }
    if (GET_CODE(p) == CODE_LABEL) maybe_multiple = place < last_repeating;
    walk.step(p);
  }

  // Keep the classes whose every set in the loop is a step.
  for (biv_class **backbl = &loop_iv_list; *backbl;) {
    biv_class *bl = *backbl;
    const char *reason = nullptr;
    if (reg_iv_type[bl->regno] != IV_BASIC)
      reason = "not induction variable";
    else if (n_times_set[bl->regno] != bl->biv_count)
      reason = "count error";
    else if (!bl->incremented)
      reason = "never incremented";
    if (reason) {
      if (loop_dump_stream) std::fprintf(loop_dump_stream, "Reg %d: biv discarded, %s\n", bl->regno, reason);
      reg_iv_type[bl->regno] = IV_NOT_BASIC;
      reg_biv_class[bl->regno] = nullptr;
      *backbl = bl->next;
    } else {
      if (loop_dump_stream) std::fprintf(loop_dump_stream, "Reg %d: biv verified\n", bl->regno);
      backbl = &bl->next;
    }
  }

  if (!loop_iv_list) {
    if (flag_unroll_loops) unroll_loop(loop_end, insn_count, loop_start, end_insert_before, 0);
    iv_records = nullptr;
    return;
  }

  // Values at loop entry, from the insns before the loop back to a label.
  int call_seen = 0;
  for (rtx p = loop_start; p && GET_CODE(p) != CODE_LABEL; p = PREV_INSN(p)) {
    note_insn = p;
    if (GET_CODE(p) == CALL_INSN) call_seen = 1;
    if (real_insn_p(p)) note_stores(PATTERN(p), record_initial);
    rtx test;
    biv_class *bl;
    if (GET_CODE(p) == JUMP_INSN && JUMP_LABEL(p) && next_real_insn(JUMP_LABEL(p)) == next_real_insn(loop_end) &&
        (test = get_condition_for_loop(p)) && GET_CODE(XEXP(test, 0)) == REG &&
        REGNO(XEXP(test, 0)) < max_reg_before_loop && (bl = reg_biv_class[REGNO(XEXP(test, 0))]) &&
        valid_initial_value_p(XEXP(test, 1), p, call_seen, loop_start) && !bl->init_insn) {
      if (GET_CODE(test) == NE) {
        bl->init_insn = p;
        bl->init_set = gen_rtx(SET, VOIDmode, XEXP(test, 0), XEXP(test, 1));
      } else {
        bl->initial_test = test;
      }
    }
  }

  for (biv_class *bl = loop_iv_list; bl; bl = bl->next) {
    if (!bl->init_insn) continue;
    rtx src = SET_SRC(bl->init_set);
    if (loop_dump_stream)
      std::fprintf(loop_dump_stream, "Biv %d initialized at insn %d: initial value ", bl->regno,
                   INSN_UID(bl->init_insn));
    if ((GET_MODE(src) == GET_MODE(regno_reg_rtx[bl->regno]) || GET_MODE(src) == VOIDmode) &&
        valid_initial_value_p(src, bl->init_insn, call_seen, loop_start)) {
      bl->initial_value = src;
      if (loop_dump_stream) {
        dump_value(src);
        std::fputs("\n", loop_dump_stream);
      }
    } else if (loop_dump_stream) {
      std::fputs("is complex\n", loop_dump_stream);
    }
  }

  // General induction variables.
  iteration_walk giv_walk(loop_start, loop_top, loop_end);
  for (rtx p = next_in_loop(scan_start, scan_start, end, loop_top); p; p = next_in_loop(p, scan_start, end, loop_top)) {
    rtx set;
    if (GET_CODE(p) == INSN && (set = single_set(p)) && GET_CODE(SET_DEST(set)) == REG &&
        REGNO(SET_DEST(set)) < n_regs_in_tables && !may_not_optimize[REGNO(SET_DEST(set))]) {
      rtx dest_reg = SET_DEST(set);
      int regno = REGNO(dest_reg);
      if (regno < FIRST_PSEUDO_REGISTER) continue;
      rtx src_reg = nullptr, add_val = nullptr, mult_val = nullptr;
      int benefit = general_induction_var(SET_SRC(set), &src_reg, &add_val, &mult_val);
      if (!benefit)
        if (rtx note = find_reg_note(p, REG_EQUAL, nullptr))
          benefit = general_induction_var(XEXP(note, 0), &src_reg, &add_val, &mult_val);
      if (benefit && regno < max_reg_before_loop && dest_reg != src_reg &&
          (n_times_set[regno] == 1 || (benefit = consec_sets_giv(benefit, p, src_reg, dest_reg, &add_val, &mult_val)))) {
        if (find_reg_note(p, REG_RETVAL, nullptr)) benefit += libcall_benefit(p);
        for (int count = n_times_set[regno] - 1; count > 0 && p; count--) {
          if (GET_CODE(p) != NOTE)
            if (rtx temp = find_reg_note(p, REG_LIBCALL, nullptr)) p = XEXP(temp, 0);
          do p = NEXT_INSN(p);
          while (p && GET_CODE(p) == NOTE);
        }
        if (!p) break;
        storage.ivs.emplace_back();
        record_giv(&storage.ivs.back(), p, src_reg, dest_reg, mult_val, add_val, benefit, GIV_REGISTER,
                   giv_walk.not_every_iteration, nullptr, loop_start, loop_end);
      }
    }
    if (GET_CODE(p) == INSN) find_mem_givs(PATTERN(p), p, giv_walk.not_every_iteration, loop_start, loop_end);
    if (GET_CODE(p) == INSN || GET_CODE(p) == JUMP_INSN || GET_CODE(p) == CODE_LABEL) update_giv_derive(p);
    giv_walk.step(p);
  }

  reduce_induction_vars(end, insn_count, loop_start, loop_end, end_insert_before, threshold);
  iv_records = nullptr;
}

}  // namespace compiler::loop
