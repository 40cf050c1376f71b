// Loop unrolling: how many copies of a loop body to make and of which kind
// (complete, by a factor of the iteration count, or naive with every exit
// test kept), the preconditioning code that runs the odd iterations first,
// and the assembly of the copies in place of the old body.
#include <algorithm>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/utils.h"
#include "compiler/expand/optabs.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/loop/unroll_internal.h"

namespace compiler::loop {

split_table<rtx> splittable_regs;
split_table<int> splittable_regs_updates;
split_table<induction_var *> addr_combined_regs;
int splittable_regs_size;

namespace {

// Loops whose unrolled body would reach this many insns are not unrolled
// that far.
constexpr unsigned MAX_UNROLLED_INSNS = 100;

struct factor_count {
  int factor;
  int count;
};
factor_count factors[] = {{2, 0}, {3, 0}, {5, 0}, {7, 0}};

// The first code label or jump after INSN.
rtx first_label_or_jump(rtx insn) {
  insn = NEXT_INSN(insn);
  while (insn && GET_CODE(insn) != CODE_LABEL && GET_CODE(insn) != JUMP_INSN) insn = NEXT_INSN(insn);
  return insn;
}

// Whether the loop starting at LOOP_START can be preconditioned, that is,
// preceded by code running the iterations left over from a whole number of
// unrolled copies: so when the iteration count is known (as 0 to
// loop_n_iterations), or when the loop_iterations records give an
// iteration variable live before the loop, a power-of-2 constant step, a
// non-floating invariant final value and a test in the step's direction.
// Writes the initial value, final value, step and test on success and
// returns 1; returns 0 with the reason in the loop dump.
int precondition_loop_p(rtx *initial_value, rtx *final_value, rtx *increment, rtx_code *test, rtx loop_start,
                        rtx) {
  if (loop_n_iterations > 0) {
    *test = LT;
    *initial_value = const0_rtx;
    *increment = const1_rtx;
    *final_value = gen_int(loop_n_iterations);
    if (loop_dump_stream)
      std::fprintf(loop_dump_stream, "Preconditioning: Success, number of iterations known, %d.\n",
                   static_cast<int>(loop_n_iterations));
    return 1;
  }
  if (!loop_initial_value) {
    loop_dump("Preconditioning: Could not find initial value.\n");
    return 0;
  }
  if (!loop_increment) {
    loop_dump("Preconditioning: Could not find increment value.\n");
    return 0;
  }
  if (GET_CODE(loop_increment) != CONST_INT) {
    loop_dump("Preconditioning: Increment not a constant.\n");
    return 0;
  }
  unsigned inc = static_cast<unsigned>(INTVAL(loop_increment));
  if (exact_log2_wide(inc) < 0 && exact_log2_wide(0u - inc) < 0) {
    loop_dump("Preconditioning: Increment not a constant power of 2.\n");
    return 0;
  }
  if (!loop_final_value) {
    loop_dump("Preconditioning: EQ comparison loop.\n");
    return 0;
  }
  rtx fv = loop_final_value;
  if ((GET_CODE(fv) == REG && REGNO(fv) >= max_reg_before_loop) ||
      (GET_CODE(fv) == PLUS && GET_CODE(XEXP(fv, 0)) == REG && REGNO(XEXP(fv, 0)) >= max_reg_before_loop) ||
      !invariant_p(fv)) {
    loop_dump("Preconditioning: Final value not invariant.\n");
    return 0;
  }
  if (GET_MODE_CLASS(GET_MODE(fv)) == MCLASS_FLOAT || GET_MODE_CLASS(GET_MODE(loop_initial_value)) == MCLASS_FLOAT) {
    loop_dump("Preconditioning: Floating point final or initial value.\n");
    return 0;
  }
  if (REGNO_FIRST_LUID(REGNO(loop_iteration_var)) > INSN_LUID(loop_start)) {
    loop_dump("Preconditioning: Iteration var not live before loop start.\n");
    return 0;
  }
  // A test that bounds the variable on the side it moves away from ends the
  // loop only when the variable wraps round, which the count of the copies
  // to run first cannot foresee.
  rtx_code code = loop_comparison_code;
  int test_dir = code == LT || code == LE || code == LTU || code == LEU   ? 1
                 : code == GT || code == GE || code == GTU || code == GEU ? -1
                                                                          : 0;
  if (test_dir != 0 && test_dir != (INTVAL(loop_increment) < 0 ? -1 : 1)) {
    loop_dump("Preconditioning: Loop test against the increment's direction.\n");
    return 0;
  }
  *test = code;
  *initial_value = loop_iteration_var;
  *increment = loop_increment;
  *final_value = loop_final_value;
  loop_dump("Preconditioning: Successful.\n");
  return 1;
}

// A register whose first use in the copied range sets it, before any jump
// or with no label between it and the register's last use, takes a fresh
// register in every copy: no copy reads the value another copy left.
bool set_dominates_use(int regno, rtx copy_start, rtx copy_end) {
  int first_uid = regno_first_uid[regno], last_uid = regno_last_uid[regno];
  bool passed_jump = false;
  rtx p = NEXT_INSN(copy_start);
  while (p && INSN_UID(p) != first_uid) {
    if (GET_CODE(p) == JUMP_INSN) passed_jump = true;
    if (p == copy_end) return false;
    p = NEXT_INSN(p);
  }
  if (!p || GET_CODE(p) != INSN) return false;
  rtx set = single_set(p);
  if (!set || GET_CODE(SET_DEST(set)) != REG || REGNO(SET_DEST(set)) != regno ||
      reg_mentioned_p(SET_DEST(set), SET_SRC(set)))
    return false;
  if (!passed_jump) return true;
  for (; p && INSN_UID(p) != last_uid; p = NEXT_INSN(p)) {
    if (GET_CODE(p) == CODE_LABEL) return false;
    if (p == copy_end) return true;
  }
  return true;
}

// Every label a pattern or note of the range refers to maps to itself
// unless it is local: labels outside the loop stay as they are.
void map_labels_to_themselves(rtx x, copy_table<rtx> &label_map, int max_labelno) {
  if (!x) return;
  rtx_code code = GET_CODE(x);
  if (code == LABEL_REF || (code == CODE_LABEL)) {
    rtx label = code == LABEL_REF ? XEXP(x, 0) : x;
    if (GET_CODE(label) == CODE_LABEL) {
      int n = CODE_LABEL_NUMBER(label);
      if (n >= 0 && n < max_labelno && !label_map[n]) label_map.set(n, label);
    }
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      map_labels_to_themselves(XEXP(x, i), label_map, max_labelno);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) map_labels_to_themselves(XVECEXP(x, i, j), label_map, max_labelno);
    }
  }
}

void emit_branch(rtx diff, int value, rtx_code code, machine_mode mode, rtx label) {
  emit_cmp_insn(diff, gen_int(static_cast<unsigned>(value)), code, nullptr, mode, 0, 0);
  emit_jump_insn(code == EQ ? gen_beq(label) : code == GE ? gen_bge(label) : gen_ble(label));
  JUMP_LABEL(get_last_insn()) = label;
  LABEL_NUSES(label)++;
}

}  // namespace

// Every pseudo register below maxregnum stands for itself, the hard and
// virtual registers have no entry but the two virtual frame registers,
// which stand for themselves too.
void init_reg_map(insn_copy_map *map, int maxregnum) {
  map->reg_map.clear();
  map->reg_map.stay_below = maxregnum;
  map->reg_map.set(VIRTUAL_STACK_VARS_REGNUM, regno_reg_rtx[VIRTUAL_STACK_VARS_REGNUM]);
  map->reg_map.set(VIRTUAL_INCOMING_ARGS_REGNUM, regno_reg_rtx[VIRTUAL_INCOMING_ARGS_REGNUM]);
}

namespace {

// One loop being unrolled: its bounds and the insn before its end, how
// many copies of which kind, the part of the body that is copied and
// where the copies go, the copying map, the labels and registers local to
// the body (renamed in each copy, in increasing number) and the number of
// registers when the splittable registers were looked for.
struct unrolling {
  rtx loop_start, loop_end, end_insert_before;
  int insn_count;
  int strength_reduce_p;
  rtx last = nullptr;
  int unroll_number = 1;
  unroll_kind kind = UNROLL_NAIVE;
  rtx copy_start = nullptr, copy_end = nullptr, insert_before = nullptr, exit_label = nullptr;
  bool splitting_not_safe = false;
  rtx start_label = nullptr;
  int max_labelno = 0;
  insn_copy_map map{};
  std::vector<int> local_labels{}, local_regnos{};
  int maxregnum = 0;
};

// A loop too big, or one whose block notes do not pair up (with debugging
// output), is not unrolled.
bool unrolling_possible(const unrolling &u) {
  if (u.insn_count > static_cast<int>(MAX_UNROLLED_INSNS / 2)) {
    loop_dump("Unrolling failure: Loop too big.\n");
    return false;
  }
  if (write_symbols != NO_DEBUG) {
    int begins = 0, ends = 0;
    for (rtx insn = u.loop_start; insn && insn != u.loop_end; insn = NEXT_INSN(insn))
      if (GET_CODE(insn) == NOTE) {
        if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_BEG) begins++;
        if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END) ends++;
      }
    if (begins != ends) {
      loop_dump("Unrolling failure: Unbalanced block notes.\n");
      return false;
    }
  }
  return true;
}

// A loop run once: the test and the branch back are never taken and go.
void delete_loop_back_test(rtx last) {
  if (GET_CODE(last) == BARRIER) {
    delete_insn(PREV_INSN(last));
  } else if (GET_CODE(last) == JUMP_INSN) {
    rtx compare = PREV_INSN(last);
    delete_insn(last);
    if (compare && GET_CODE(compare) == INSN && sets_cc0_p(PATTERN(compare))) delete_insn(compare);
  }
}

// The number of copies and their kind: complete when the whole count fits,
// by the largest product of small factors of the count that fits, else
// naive by 8, 4 or 2.
void choose_unroll_number(unrolling &u) {
  // The products are taken in 64 bits: a count near the top of the
  // unsigned range times the insn count must not wrap below the limit.
  unsigned long long count = loop_n_iterations;
  unsigned long long size = static_cast<unsigned long long>(u.insn_count);
  if (count > 0 && count * size < MAX_UNROLLED_INSNS) {
    u.unroll_number = static_cast<int>(count);
    u.kind = UNROLL_COMPLETE;
  } else if (count > 0) {
    for (factor_count &f : factors) f.count = 0;
    unsigned temp = loop_n_iterations;
    for (int i = 3; i >= 0; i--)
      while (temp % static_cast<unsigned>(factors[i].factor) == 0) {
        factors[i].count++;
        temp /= static_cast<unsigned>(factors[i].factor);
      }
    unsigned long long unrolled = size;
    for (int i = 3; i >= 0; i--)
      for (; factors[i].count > 0; factors[i].count--) {
        if (unrolled * static_cast<unsigned>(factors[i].factor) >= MAX_UNROLLED_INSNS) break;
        u.unroll_number *= factors[i].factor;
        unrolled *= static_cast<unsigned>(factors[i].factor);
      }
    if (u.unroll_number > 1)
      u.kind = UNROLL_BY_FACTOR;
    else
      loop_dump("Loop unrolling: No factors found.\n");
  }
  if (u.unroll_number == 1) {
    if (8 * size < MAX_UNROLLED_INSNS)
      u.unroll_number = 8;
    else if (4 * size < MAX_UNROLLED_INSNS)
      u.unroll_number = 4;
    else
      u.unroll_number = 2;
    u.kind = UNROLL_NAIVE;
  }
  if (loop_dump_stream) std::fprintf(loop_dump_stream, "Unrolling loop %d times.\n", u.unroll_number);

  if (u.kind == UNROLL_COMPLETE || u.kind == UNROLL_BY_FACTOR) {
    rtx first = first_label_or_jump(u.loop_start);
    if (!first || GET_CODE(first) == JUMP_INSN) fatal_insn("a counted loop to unroll begins with a jump:", first);
  }
}

// The part of the body that is copied and where the copies go: a naive
// copy keeps the exit test and gets an exit label; a loop entered below
// its top is copied from its entry. False when the loop does not end with
// a jump or its start label is not where it should be.
bool choose_copy_bounds(unrolling &u) {
  rtx last = u.last;
  u.copy_start = u.loop_start;
  if (GET_CODE(last) != BARRIER && GET_CODE(last) != JUMP_INSN) {
    loop_dump("Unrolling failure: loop does not end with a JUMP_INSN.\n");
    return false;
  }
  if (u.kind == UNROLL_COMPLETE) {
    u.insert_before = NEXT_INSN(last);
    u.copy_end = PREV_INSN(PREV_INSN(last));
  } else if (u.kind == UNROLL_BY_FACTOR) {
    u.insert_before = PREV_INSN(last);
    u.copy_end = PREV_INSN(u.insert_before);
  } else {
    if (GET_CODE(last) == BARRIER) {
      u.insert_before = PREV_INSN(last);
      u.copy_end = PREV_INSN(u.insert_before);
    } else {
      u.insert_before = NEXT_INSN(last);
      u.copy_end = last;
    }
    u.exit_label = gen_label_rtx();
    rtx first = first_label_or_jump(u.loop_start);
    if (first && GET_CODE(first) == JUMP_INSN) {
      u.copy_start = NEXT_INSN(first);
      u.splitting_not_safe = true;
      loop_dump("Splitting not safe, because loop not entered at top.\n");
    }
  }

  rtx start_label = NEXT_INSN(u.copy_start);
  while (start_label && GET_CODE(start_label) == NOTE) start_label = NEXT_INSN(start_label);
  if (!start_label || GET_CODE(start_label) != CODE_LABEL) {
    loop_dump("Unrolling failure: unknown insns between BEG note and loop label.\n");
    return false;
  }
  if (LABEL_NAME(start_label)) {
    loop_dump("Unrolling failure: loop start label is gone\n");
    return false;
  }
  u.start_label = start_label;
  if (u.kind == UNROLL_NAIVE && GET_CODE(last) == BARRIER && start_label != JUMP_LABEL(PREV_INSN(last))) {
    u.insert_before = NEXT_INSN(last);
    u.copy_end = last;
  }
  return true;
}

// The labels of the body: those defined in it get new ones in each copy,
// those it only refers to map to themselves.
void map_body_labels(unrolling &u) {
  int max_labelno = max_label_num();
  int max_insnno = get_max_uid();
  u.max_labelno = max_labelno;
  u.map.integrating = 0;
  u.map.max_uid = max_insnno;
  u.map.label_map.clear();
  u.local_labels.clear();
  for (rtx insn = u.copy_start; insn && insn != u.loop_end; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CODE_LABEL) {
      if (CODE_LABEL_NUMBER(insn) < max_labelno) u.local_labels.push_back(CODE_LABEL_NUMBER(insn));
    } else if (GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == INSN || GET_CODE(insn) == CALL_INSN) {
      if (GET_CODE(insn) == JUMP_INSN && JUMP_LABEL(insn) && CODE_LABEL_NUMBER(JUMP_LABEL(insn)) < max_labelno)
        u.map.label_map.set(CODE_LABEL_NUMBER(JUMP_LABEL(insn)), JUMP_LABEL(insn));
      map_labels_to_themselves(PATTERN(insn), u.map.label_map, max_labelno);
      map_labels_to_themselves(REG_NOTES(insn), u.map.label_map, max_labelno);
    }
  }
  // Fresh labels are made in increasing label number, as a walk over every
  // number would make them.
  std::sort(u.local_labels.begin(), u.local_labels.end());
  u.local_labels.erase(std::unique(u.local_labels.begin(), u.local_labels.end()), u.local_labels.end());
  u.map.insn_map.clear();
}

// Whether pseudo register j lives only in the copied part: its first and
// last uses lie there and its first use sets it before any use.
bool local_register_p(const unrolling &u, int j, int start_luid, int end_luid) {
  int first = regno_first_uid[j], lastu = regno_last_uid[j];
  return first > 0 && first < max_uid_for_loop && uid_luid[first] >= start_luid && lastu > 0 &&
         lastu < max_uid_for_loop && uid_luid[lastu] <= end_luid && set_dominates_use(j, u.copy_start, u.copy_end);
}

// The tables of splittable registers, and the pseudos that live only in
// the copied part (set before every use), which get new ones in each copy.
void find_local_registers(unrolling &u) {
  u.maxregnum = max_reg_num();
  splittable_regs.clear();
  splittable_regs_updates.clear();
  addr_combined_regs.clear();
  splittable_regs_size = u.maxregnum;
  u.local_regnos.clear();

  if (made_by_loop_p(u.copy_end)) return;
  int start_luid = INSN_LUID(u.copy_start);
  int end_luid = INSN_LUID(u.copy_end);
  if (GET_CODE(u.copy_end) == JUMP_INSN) end_luid--;
  if (u.copy_start == u.loop_start) start_luid++;
  // A local register's first use is an insn of the copied part that sets
  // it: only the destinations of those insns need the full test.
  for (rtx p = NEXT_INSN(u.copy_start); p; p = NEXT_INSN(p)) {
    rtx set = GET_CODE(p) == INSN ? single_set(p) : nullptr;
    if (set && GET_CODE(SET_DEST(set)) == REG) {
      int j = REGNO(SET_DEST(set));
      if (j >= FIRST_PSEUDO_REGISTER && j < max_reg_before_loop && regno_first_uid[j] == INSN_UID(p) &&
          local_register_p(u, j, start_luid, end_luid))
        u.local_regnos.push_back(j);
    }
    if (p == u.copy_end) break;
  }
  // Fresh registers are made in increasing register number.
  std::sort(u.local_regnos.begin(), u.local_regnos.end());
  u.local_regnos.erase(std::unique(u.local_regnos.begin(), u.local_regnos.end()), u.local_regnos.end());
}

// New labels and registers for what is local to the body, before a copy.
void fresh_names(unrolling &u) {
  for (int j : u.local_labels) u.map.label_map.set(j, gen_label_rtx());
  for (int j : u.local_regnos) u.map.reg_map.set(j, gen_reg_rtx(GET_MODE(regno_reg_rtx[j])));
}

// A fresh register map for REGS registers, and empty equivalence maps for
// registers below EQUIVS.
void set_maps(unrolling &u, int regs, int equivs) {
  insn_copy_map &map = u.map;
  map.const_equiv_map.clear();
  map.equiv_age_map.clear();
  map.const_equiv_map_size = equivs;
  global_const_equiv_map = &map.const_equiv_map;
  global_const_equiv_map_size = equivs;
  init_reg_map(&map, regs);
}

// What one copy learnt is forgotten before the next.
void clear_copy_state(unrolling &u) { u.map.forget_copy(); }

// A naive unrolling whose iteration count can be computed at run time:
// code before the loop jumps into one of the first copies so that the
// odd iterations run first, and the loop itself is then unrolled by the
// factor (at most 4).
void precondition_loop(unrolling &u, rtx initial_value, rtx final_value, rtx increment, rtx_code test) {
  rtx last = u.last, loop_start = u.loop_start;
  set_maps(u, u.maxregnum, u.maxregnum);
  if (u.unroll_number > 4) u.unroll_number = 4;
  int unroll_number = u.unroll_number;
  int inc = INTVAL(increment);
  bool neg_inc = inc < 0;
  int abs_inc = neg_inc ? -inc : inc;

  start_sequence();
  machine_mode mode = GET_MODE(final_value);
  if (mode == VOIDmode) {
    mode = GET_MODE(initial_value);
    if (mode == VOIDmode) mode = word_mode;
  } else if (GET_MODE(initial_value) != VOIDmode && GET_MODE_SIZE(mode) < GET_MODE_SIZE(GET_MODE(initial_value))) {
    mode = GET_MODE(initial_value);
  }
  rtx diff = expand_binop(mode, sub_optab, copy_rtx(final_value), copy_rtx(initial_value), nullptr, 0,
                          EXPAND_LIBCALL_WIDEN);
  diff = expand_binop(GET_MODE(diff), and_optab, diff, gen_int(static_cast<unsigned>(unroll_number * abs_inc - 1)),
                      nullptr, 0, EXPAND_LIBCALL_WIDEN);
  std::vector<rtx> labels(static_cast<size_t>(unroll_number));
  for (rtx &l : labels) l = gen_label_rtx();

  // A start at or past the bound runs the body once. Start and bound are
  // compared as the loop's test compares them; an inequality test has no
  // such case, as its variable may wrap round to reach the bound. The bound
  // may be the loop's own exit-test operand (a memory reference through a
  // register): it is copied, as reload rewrites an operand's address in
  // place and a shared one would carry the reload register of this test
  // into the loop's.
  if (test != NE) {
    bool unsigned_test = test == LTU || test == LEU || test == GTU || test == GEU;
    emit_cmp_insn(copy_rtx(initial_value), copy_rtx(final_value), neg_inc ? LE : GE, nullptr, mode, unsigned_test, 0);
    rtx jump = neg_inc ? (unsigned_test ? gen_bleu(labels[1]) : gen_ble(labels[1]))
                       : (unsigned_test ? gen_bgeu(labels[1]) : gen_bge(labels[1]));
    emit_jump_insn(jump);
    JUMP_LABEL(get_last_insn()) = labels[1];
    LABEL_NUSES(labels[1])++;
  }
  for (int i = 0; i < unroll_number - 1; i++) {
    if (i == 0)
      emit_branch(diff, 0, EQ, mode, labels[0]);
    else if (neg_inc)
      emit_branch(diff, abs_inc * (unroll_number - i), GE, mode, labels[static_cast<size_t>(i)]);
    else
      emit_branch(diff, abs_inc * i, LE, mode, labels[static_cast<size_t>(i)]);
  }
  if (abs_inc != 1) {
    if (neg_inc)
      emit_branch(diff, abs_inc - 1, LE, mode, labels[0]);
    else
      emit_branch(diff, abs_inc * (unroll_number - 1) + 1, GE, mode, labels[0]);
  }
  rtx sequence = gen_sequence();
  end_sequence();
  emit_insn_before(sequence, loop_start);

  u.copy_end = PREV_INSN(PREV_INSN(last));
  for (int i = 1; i < unroll_number; i++) {
    emit_label_after(labels[static_cast<size_t>(unroll_number - i)], PREV_INSN(loop_start));
    clear_copy_state(u);
    fresh_names(u);
    if (i == unroll_number - 1) u.copy_end = GET_CODE(last) == BARRIER ? PREV_INSN(PREV_INSN(last)) : last;
    copy_loop_body(u.copy_start, u.copy_end, &u.map, u.exit_label, 0, UNROLL_NAIVE, u.start_label, u.loop_end,
                   loop_start, u.copy_end);
  }
  emit_label_after(labels[0], PREV_INSN(loop_start));
  u.insert_before = PREV_INSN(last);
  u.copy_end = PREV_INSN(u.insert_before);
  u.kind = UNROLL_BY_FACTOR;
}

// The copies: the registers to split are found, the maps sized for them,
// and each copy made after new local names; a loop entered below its top
// is entered at the first copy's entry.
void copy_iterations(unrolling &u) {
  int split = u.splitting_not_safe
                  ? 0
                  : find_splittable_regs(u.kind, u.loop_start, u.loop_end, u.end_insert_before, u.unroll_number);
  u.maxregnum = max_reg_num();
  int new_maxregnum = u.maxregnum + split * u.unroll_number * 2;
  set_maps(u, u.maxregnum, new_maxregnum);
  insn_copy_map &map = u.map;

  for (biv_class *bl = loop_iv_list; bl; bl = bl->next)
    if (static_cast<int>(REGNO(bl->biv->src_reg)) != bl->regno) map.reg_map.set(bl->regno, bl->biv->src_reg);

  if (u.kind == UNROLL_BY_FACTOR) {
    rtx insn = NEXT_INSN(u.copy_end);
    if (GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN) PATTERN(insn) = remap_split_bivs(PATTERN(insn));
  }

  for (int i = 0; i < u.unroll_number; i++) {
    clear_copy_state(u);
    fresh_names(u);
    if (i == 0 && u.loop_start != u.copy_start) {
      rtx jump = PREV_INSN(u.copy_start);
      if (GET_CODE(jump) == BARRIER) jump = PREV_INSN(jump);
      rtx pattern = PATTERN(jump);
      rtx target = map.label_map[CODE_LABEL_NUMBER(XEXP(SET_SRC(pattern), 0))];
      SET_SRC(pattern) = gen_rtx(LABEL_REF, VOIDmode, target);
      JUMP_LABEL(jump) = target;
      LABEL_NUSES(target)++;
    }
    copy_loop_body(u.copy_start, u.copy_end, &map, u.exit_label, i == u.unroll_number - 1, u.kind, u.start_label,
                   u.loop_end, u.insert_before, u.insert_before);
  }
}

// The original body goes (all but its start label), up to a label placed
// after it.
void delete_original_body(const unrolling &u) {
  rtx safety_label = gen_label_rtx();
  emit_label_after(safety_label, u.kind == UNROLL_COMPLETE ? u.last : u.copy_end);
  for (rtx insn = NEXT_INSN(u.copy_start); insn && insn != safety_label;) {
    if (insn != u.start_label)
      insn = delete_insn(insn);
    else
      insn = NEXT_INSN(insn);
  }
  if (INSN_DELETED_P(safety_label)) fatal_insn("the unroller deleted its own end label:", safety_label);
  delete_insn(safety_label);
  // Deleting the safety label deletes the copies too when the loop cannot
  // be entered (a barrier before it); the exit label then lost its last
  // jump and was marked deleted before it was ever placed. Placing it would
  // leave a deleted label in the chain that later passes could still make
  // jumps refer to, and no jump would see it defined.
  if (u.exit_label && !INSN_DELETED_P(u.exit_label)) emit_label_after(u.exit_label, u.loop_end);
}

void forget_split_tables() {
  splittable_regs.clear();
  splittable_regs_updates.clear();
  addr_combined_regs.clear();
}

}  // namespace

void unroll_loop(rtx loop_end, int insn_count, rtx loop_start, rtx end_insert_before, int strength_reduce_p) {
  unrolling u{loop_start, loop_end, end_insert_before, insn_count, strength_reduce_p};
  if (!unrolling_possible(u)) return;

  if (!strength_reduce_p) loop_n_iterations = 0;
  if (loop_dump_stream && loop_n_iterations > 0)
    std::fprintf(loop_dump_stream, "Loop unrolling: %d iterations.\n", static_cast<int>(loop_n_iterations));
  u.last = prev_nonnote_insn(loop_end);
  if (loop_n_iterations == 1) {
    delete_loop_back_test(u.last);
    return;
  }

  choose_unroll_number(u);
  if (!choose_copy_bounds(u)) return;
  map_body_labels(u);
  find_local_registers(u);

  rtx initial_value, final_value, increment;
  rtx_code test;
  if (u.kind == UNROLL_NAIVE && !u.splitting_not_safe && strength_reduce_p &&
      precondition_loop_p(&initial_value, &final_value, &increment, &test, loop_start, loop_end))
    precondition_loop(u, initial_value, final_value, increment, test);

  if (u.kind == UNROLL_NAIVE && !flag_unroll_all_loops) {
    loop_dump("Unrolling failure: Naive unrolling not being done.\n");
    forget_split_tables();
    return;
  }

  copy_iterations(u);
  delete_original_body(u);
  forget_split_tables();
}

}  // namespace compiler::loop
