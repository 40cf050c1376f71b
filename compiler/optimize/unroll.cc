// Loop unrolling: how many copies of a loop body to make and of which kind
// (complete, by a factor of the iteration count, or naive with every exit
// test kept), the preconditioning code that runs the odd iterations first,
// and the assembly of the copies in place of the old body.
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/i386/md_generators.h"
#include "compiler/optimize/jump.h"
#include "compiler/optimize/unroll_internal.h"

namespace compiler::loop {

// Unrolling is driven by unroll_loop, which rejects unsuitable loops, settles the number of
// copies, and fixes both the range to copy and the place where the copies go. It then maps labels
// and registers, calls copy_loop_body once per copy, and deletes the old insns. When the trip
// count is unknown but computable, precondition_loop_p supplies the bounds for a remainder test
// and extra copies ahead of the loop, after which one exit test per group is enough. The
// splittable pointers below refer to vectors local to unroll_loop, so they can be used only while
// it runs.
rtx *splittable_regs;
int *splittable_regs_updates;
induction_var **addr_combined_regs;
int splittable_regs_size;

namespace {

// Loops whose unrolled body would reach this many insns are not unrolled
// that far.
constexpr unsigned MAX_UNROLLED_INSNS = 100;

// A prime factor and how often it still divides the iteration count without having been used.
struct factor_count {
  int factor;
  int count;
};
// Kept in ascending order, because the factor search walks from index 3 down and so tries the
// largest prime first.
factor_count factors[] = {{2, 0}, {3, 0}, {5, 0}, {7, 0}};

void dump(const char *text) {
  if (loop_dump_stream) std::fputs(text, loop_dump_stream);
}

rtx int_rtx(unsigned value) { return gen_rtx(CONST_INT, VOIDmode, static_cast<int>(value)); }

// The first code label or jump after INSN.
rtx first_label_or_jump(rtx insn) {
  insn = NEXT_INSN(insn);
  while (insn && GET_CODE(insn) != CODE_LABEL && GET_CODE(insn) != JUMP_INSN) insn = NEXT_INSN(insn);
  return insn;
}

// Returns 1 with all three outputs set, or 0 with none of them touched. A known iteration count is
// presented as a loop from 0 to that count by 1, whatever the real induction variable is.
int precondition_loop_p(rtx *initial_value, rtx *final_value, rtx *increment, rtx loop_start, rtx) {
  if (loop_n_iterations > 0) {
    *initial_value = const0_rtx;
    *increment = const1_rtx;
    *final_value = int_rtx(loop_n_iterations);
    if (loop_dump_stream)
      std::fprintf(loop_dump_stream, "Preconditioning: Success, number of iterations known, %d.\n",
                   static_cast<int>(loop_n_iterations));
    return 1;
  }
  if (!loop_initial_value) {
    dump("Preconditioning: Could not find initial value.\n");
    return 0;
  }
  if (!loop_increment) {
    dump("Preconditioning: Could not find increment value.\n");
    return 0;
  }
  if (GET_CODE(loop_increment) != CONST_INT) {
    dump("Preconditioning: Increment not a constant.\n");
    return 0;
  }
  unsigned inc = static_cast<unsigned>(INTVAL(loop_increment));
  // The remainder is later taken with an AND mask, which needs the copies times the step to be a
  // power of two. Negating in unsigned arithmetic lets a step of -4 pass as 4.
  if (exact_log2_wide(inc) < 0 && exact_log2_wide(0u - inc) < 0) {
    dump("Preconditioning: Increment not a constant power of 2.\n");
    return 0;
  }
  if (!loop_final_value) {
    dump("Preconditioning: EQ comparison loop.\n");
    return 0;
  }
  rtx fv = loop_final_value;
  // The final value is read ahead of loop_start. A register numbered from max_reg_before_loop up,
  // alone or as the base of a sum, is refused, as is a value that changes inside the loop.
  if ((GET_CODE(fv) == REG && REGNO(fv) >= max_reg_before_loop) ||
      (GET_CODE(fv) == PLUS && GET_CODE(XEXP(fv, 0)) == REG && REGNO(XEXP(fv, 0)) >= max_reg_before_loop) ||
      !invariant_p(fv)) {
    dump("Preconditioning: Final value not invariant.\n");
    return 0;
  }
  // The remainder code is an integer subtraction and a bit mask, which have no meaning for
  // floating values.
  if (GET_MODE_CLASS(GET_MODE(fv)) == MCLASS_FLOAT || GET_MODE_CLASS(GET_MODE(loop_initial_value)) == MCLASS_FLOAT) {
    dump("Preconditioning: Floating point final or initial value.\n");
    return 0;
  }
  // The preconditioning code reads this register before loop_start, so its first appearance must
  // not come later than that.
  if (REGNO_FIRST_LUID(REGNO(loop_iteration_var)) > INSN_LUID(loop_start)) {
    dump("Preconditioning: Iteration var not live before loop start.\n");
    return 0;
  }
  *initial_value = loop_iteration_var;
  *increment = loop_increment;
  *final_value = loop_final_value;
  dump("Preconditioning: Successful.\n");
  return 1;
}

// A register whose first use in the copied range sets it, before any jump
// or with no label between it and the register's last use, takes a fresh
// register in every copy: no copy reads the value another copy left.
bool set_dominates_use(int regno, rtx copy_start, rtx copy_end) {
  int first_uid = regno_first_uid[regno], last_uid = regno_last_uid[regno];
  bool passed_jump = false;
  rtx p = NEXT_INSN(copy_start);
  // Finds the first insn that mentions the register, noting whether a jump on the way could skip
  // it. Reaching copy_end first means the mention lies outside the range.
  while (p && INSN_UID(p) != first_uid) {
    if (GET_CODE(p) == JUMP_INSN) passed_jump = true;
    if (p == copy_end) return false;
    p = NEXT_INSN(p);
  }
  if (!p || GET_CODE(p) != INSN) return false;
  rtx set = single_set(p);
  // The set must write the whole register without reading it: r = r + 1 would need the value the
  // previous copy left.
  if (!set || GET_CODE(SET_DEST(set)) != REG || REGNO(SET_DEST(set)) != regno ||
      reg_mentioned_p(SET_DEST(set), SET_SRC(set)))
    return false;
  if (!passed_jump) return true;
  // Once a jump has been passed, a label before the last use could be reached from that jump with
  // the set skipped, so the register can't be treated as local.
  for (; p && INSN_UID(p) != last_uid; p = NEXT_INSN(p)) {
    if (GET_CODE(p) == CODE_LABEL) return false;
    if (p == copy_end) return true;
  }
  return true;
}

// Every label a pattern or note of the range refers to maps to itself
// unless it is local: labels outside the loop stay as they are.
void map_labels_to_themselves(rtx x, rtx *label_map, int max_labelno) {
  if (!x) return;
  rtx_code code = GET_CODE(x);
  if (code == LABEL_REF || (code == CODE_LABEL)) {
    rtx label = code == LABEL_REF ? XEXP(x, 0) : x;
    if (GET_CODE(label) == CODE_LABEL) {
      int n = CODE_LABEL_NUMBER(label);
      // Only empty slots are filled, and labels numbered past the array are ignored. Slots of
      // local labels are overwritten later by fresh_names.
      if (n >= 0 && n < max_labelno && !label_map[n]) label_map[n] = label;
    }
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  // In the format string 'e' marks a subexpression and 'E' a vector of them; other operand kinds
  // aren't searched.
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      map_labels_to_themselves(XEXP(x, i), label_map, max_labelno);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) map_labels_to_themselves(XVECEXP(x, i, j), label_map, max_labelno);
    }
  }
}

// Compares DIFF with VALUE and jumps to LABEL. Only EQ and GE are told apart, with any other code
// emitted as LE, so callers pass one of these three. The jump's label and the label's use count
// are recorded by hand here.
void emit_branch(rtx diff, int value, rtx_code code, machine_mode mode, rtx label) {
  emit_cmp_insn(diff, int_rtx(static_cast<unsigned>(value)), code, nullptr, mode, 0, 0);
  emit_jump_insn(code == EQ ? gen_beq(label) : code == GE ? gen_bge(label) : gen_ble(label));
  JUMP_LABEL(get_last_insn()) = label;
  LABEL_NUSES(label)++;
}

}  // namespace

// Registers above the virtual ones start out mapped to themselves. Hard and virtual registers
// start out null, except the stack variable and incoming argument pointers. The lower loop writes
// its slots unconditionally, so the map must hold more than LAST_VIRTUAL_REGISTER entries.
void init_reg_map(insn_copy_map *map, int maxregnum) {
  for (int i = maxregnum - 1; i > LAST_VIRTUAL_REGISTER; i--) map->reg_map[i] = regno_reg_rtx[i];
  for (int i = LAST_VIRTUAL_REGISTER; i >= 0; i--) map->reg_map[i] = nullptr;
  map->reg_map[VIRTUAL_STACK_VARS_REGNUM] = regno_reg_rtx[VIRTUAL_STACK_VARS_REGNUM];
  map->reg_map[VIRTUAL_INCOMING_ARGS_REGNUM] = regno_reg_rtx[VIRTUAL_INCOMING_ARGS_REGNUM];
}

// Every return that reports a failure comes before the first change to the insn chain, so a
// refused loop is left as it was. New checks that can refuse a loop belong before the
// preconditioning code is emitted.
void unroll_loop(rtx loop_end, int insn_count, rtx loop_start, rtx end_insert_before, int strength_reduce_p) {
  // With 51 insns even two copies would make 102, over the limit of 100.
  if (insn_count > static_cast<int>(MAX_UNROLLED_INSNS / 2)) {
    dump("Unrolling failure: Loop too big.\n");
    return;
  }
  if (write_symbols != NO_DEBUG) {
    int begins = 0, ends = 0;
    for (rtx insn = loop_start; insn && insn != loop_end; insn = NEXT_INSN(insn))
      if (GET_CODE(insn) == NOTE) {
        if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_BEG) begins++;
        if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END) ends++;
      }
    // Copying a range with an unmatched block note would repeat the mismatch in each copy.
    if (begins != ends) {
      dump("Unrolling failure: Unbalanced block notes.\n");
      return;
    }
  }

  // Without strength reduction the iteration count isn't relied on, and zero stands for unknown
  // from here on.
  if (!strength_reduce_p) loop_n_iterations = 0;
  if (loop_dump_stream && loop_n_iterations > 0)
    std::fprintf(loop_dump_stream, "Loop unrolling: %d iterations.\n", static_cast<int>(loop_n_iterations));
  rtx last = prev_nonnote_insn(loop_end);

  if (loop_n_iterations == 1) {
    // The test and the branch back are never taken: they go.
    if (GET_CODE(last) == BARRIER) {
      delete_insn(PREV_INSN(last));
    } else if (GET_CODE(last) == JUMP_INSN) {
      // The compare is fetched before the jump goes. It is deleted as well if it sets cc0, since a
      // cc0 setter has no purpose without the insn that uses it.
      rtx compare = PREV_INSN(last);
      delete_insn(last);
      if (compare && GET_CODE(compare) == INSN && sets_cc0_p(PATTERN(compare))) delete_insn(compare);
    }
    return;
  }

  // The products are taken in 64 bits: a count near the top of the
  // unsigned range times the insn count must not wrap below the limit.
  unsigned long long count = loop_n_iterations;
  unsigned long long size = static_cast<unsigned long long>(insn_count);
  int unroll_number = 1;
  unroll_kind kind = UNROLL_NAIVE;
  // Nine iterations of 11 insns make 99 and are unrolled completely; ten of 10 make 100 and are
  // not.
  if (count > 0 && count * size < MAX_UNROLLED_INSNS) {
    unroll_number = static_cast<int>(count);
    kind = UNROLL_COMPLETE;
  } else if (count > 0) {
    // The table outlives the call, and the selection below can stop with counts left over, so they
    // are cleared first.
    for (factor_count &f : factors) f.count = 0;
    unsigned temp = loop_n_iterations;
    // This ends only because the count is nonzero: zero is divisible by every factor. Whatever
    // remains after dividing out 7, 5, 3 and 2 is ignored.
    for (int i = 3; i >= 0; i--)
      while (temp % static_cast<unsigned>(factors[i].factor) == 0) {
        factors[i].count++;
        temp /= static_cast<unsigned>(factors[i].factor);
      }
    unsigned long long unrolled = size;
    // The break leaves only the inner loop, so smaller primes are still tried. For 60 iterations
    // of 8 insns, 5 gives 40, 3 would give 120 and is passed over, one 2 gives 80 and the next
    // would give 160: ten copies.
    for (int i = 3; i >= 0; i--)
      for (; factors[i].count > 0; factors[i].count--) {
        if (unrolled * static_cast<unsigned>(factors[i].factor) >= MAX_UNROLLED_INSNS) break;
        unroll_number *= factors[i].factor;
        unrolled *= static_cast<unsigned>(factors[i].factor);
      }
    if (unroll_number > 1)
      kind = UNROLL_BY_FACTOR;
    else
      dump("Loop unrolling: No factors found.\n");
  }
  // Bodies of up to 12 insns get 8 copies, up to 24 get 4, and larger ones 2.
  if (unroll_number == 1) {
    if (8 * size < MAX_UNROLLED_INSNS)
      unroll_number = 8;
    else if (4 * size < MAX_UNROLLED_INSNS)
      unroll_number = 4;
    else
      unroll_number = 2;
    kind = UNROLL_NAIVE;
  }
  if (loop_dump_stream) std::fprintf(loop_dump_stream, "Unrolling loop %d times.\n", unroll_number);

  // Counted kinds copy from the top of the loop, so a label must come before any jump.
  if (kind == UNROLL_COMPLETE || kind == UNROLL_BY_FACTOR) {
    rtx first = first_label_or_jump(loop_start);
    if (!first || GET_CODE(first) == JUMP_INSN) fatal_insn("a counted loop to unroll begins with a jump:", first);
  }

  rtx copy_start = loop_start, copy_end = nullptr, insert_before = nullptr, exit_label = nullptr;
  bool splitting_not_safe = false;
  if (GET_CODE(last) != BARRIER && GET_CODE(last) != JUMP_INSN) {
    dump("Unrolling failure: loop does not end with a JUMP_INSN.\n");
    return;
  }
  // For a complete unroll the copies go behind the closing jump, and the range stops before the
  // compare and jump, as neither is needed in any copy.
  if (kind == UNROLL_COMPLETE) {
    insert_before = NEXT_INSN(last);
    // By a factor, the copies go in front of the compare, which stays with its jump as the single
    // test for the whole group.
    copy_end = PREV_INSN(PREV_INSN(last));
  } else if (kind == UNROLL_BY_FACTOR) {
    insert_before = PREV_INSN(last);
    copy_end = PREV_INSN(insert_before);
  } else {
    // A barrier means the loop closes with an unconditional jump, which stays behind the copies as
    // the way back. A conditional closing jump is part of the range instead, so each copy tests
    // for exit.
    if (GET_CODE(last) == BARRIER) {
      insert_before = PREV_INSN(last);
      copy_end = PREV_INSN(insert_before);
    } else {
      insert_before = NEXT_INSN(last);
      copy_end = last;
    }
    exit_label = gen_label_rtx();
    rtx first = first_label_or_jump(loop_start);
    // The loop is entered by a jump into its body, so copying starts behind that jump. The first
    // pass may then skip the top of the body, which rules out splitting registers.
    if (first && GET_CODE(first) == JUMP_INSN) {
      copy_start = NEXT_INSN(first);
      splitting_not_safe = true;
      dump("Splitting not safe, because loop not entered at top.\n");
    }
  }

  rtx start_label = NEXT_INSN(copy_start);
  while (start_label && GET_CODE(start_label) == NOTE) start_label = NEXT_INSN(start_label);
  if (!start_label || GET_CODE(start_label) != CODE_LABEL) {
    dump("Unrolling failure: unknown insns between BEG note and loop label.\n");
    return;
  }
  if (LABEL_NAME(start_label)) {
    dump("Unrolling failure: loop start label is gone\n");
    return;
  }
  // The final jump doesn't go back to the start label, so it can't serve as the one closing jump;
  // it is copied together with its barrier.
  if (kind == UNROLL_NAIVE && GET_CODE(last) == BARRIER && start_label != JUMP_LABEL(PREV_INSN(last))) {
    insert_before = NEXT_INSN(last);
    copy_end = last;
  }

  // Labels and insns made after this point have numbers beyond the maps, hence the bounds checks
  // on label numbers.
  int max_labelno = max_label_num();
  int max_insnno = get_max_uid();
  insn_copy_map map;
  map.integrating = 0;
  map.max_uid = max_insnno;
  std::vector<rtx> label_map(static_cast<size_t>(std::max(max_labelno, 1)), nullptr);
  std::vector<char> local_label(static_cast<size_t>(std::max(max_labelno, 1)), 0);
  map.label_map = max_labelno > 0 ? label_map.data() : nullptr;
  // Each label referred to first maps to itself, while labels defined in the range are marked
  // local. Branches within the body thus get new targets per copy, and branches out of it keep
  // theirs.
  for (rtx insn = copy_start; insn && insn != loop_end; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CODE_LABEL) {
      if (CODE_LABEL_NUMBER(insn) < max_labelno) local_label[static_cast<size_t>(CODE_LABEL_NUMBER(insn))] = 1;
    } else if (GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == INSN || GET_CODE(insn) == CALL_INSN) {
      if (GET_CODE(insn) == JUMP_INSN && JUMP_LABEL(insn) && CODE_LABEL_NUMBER(JUMP_LABEL(insn)) < max_labelno)
        label_map[static_cast<size_t>(CODE_LABEL_NUMBER(JUMP_LABEL(insn)))] = JUMP_LABEL(insn);
      map_labels_to_themselves(PATTERN(insn), label_map.data(), max_labelno);
      map_labels_to_themselves(REG_NOTES(insn), label_map.data(), max_labelno);
    }
  }
  std::vector<rtx> insn_map(static_cast<size_t>(max_insnno), nullptr);
  map.insn_map = insn_map.data();

  int maxregnum = max_reg_num();
  std::vector<rtx> split_regs(static_cast<size_t>(maxregnum), nullptr);
  std::vector<int> split_updates(static_cast<size_t>(maxregnum), 0);
  std::vector<induction_var *> addr_combined(static_cast<size_t>(maxregnum), nullptr);
  // From here the globals point into local vectors, so each return below must reset them to null.
  splittable_regs = split_regs.data();
  splittable_regs_updates = split_updates.data();
  addr_combined_regs = addr_combined.data();
  splittable_regs_size = maxregnum;
  std::vector<char> local_regno(static_cast<size_t>(max_reg_before_loop), 0);

  // The search for local registers orders insns by luid, so it is skipped when copy_end was made
  // by the loop passes.
  if (!made_by_loop_p(copy_end)) {
    int start_luid = INSN_LUID(copy_start);
    int end_luid = INSN_LUID(copy_end);
    if (GET_CODE(copy_end) == JUMP_INSN) end_luid--;
    if (copy_start == loop_start) start_luid++;
    for (int j = FIRST_PSEUDO_REGISTER; j < max_reg_before_loop; j++) {
      int first = regno_first_uid[j], lastu = regno_last_uid[j];
      // Both the first and last mention must lie inside the range, or a value could be needed
      // outside the copy. The uid bounds keep the luid lookup within its table.
      if (first > 0 && first < max_uid_for_loop && uid_luid[first] >= start_luid && lastu > 0 &&
          lastu < max_uid_for_loop && uid_luid[lastu] <= end_luid && set_dominates_use(j, copy_start, copy_end))
        local_regno[static_cast<size_t>(j)] = 1;
    }
  }

  // Gives the next copy its own labels and local registers. It writes through map.reg_map, so
  // set_maps must have run before.
  auto fresh_names = [&] {
    for (int j = 0; j < max_labelno; j++)
      if (local_label[static_cast<size_t>(j)]) label_map[static_cast<size_t>(j)] = gen_label_rtx();
    for (int j = FIRST_PSEUDO_REGISTER; j < max_reg_before_loop; j++)
      if (local_regno[static_cast<size_t>(j)]) map.reg_map[j] = gen_reg_rtx(GET_MODE(regno_reg_rtx[j]));
  };

  std::vector<rtx> reg_map_storage, equiv_storage;
  std::vector<unsigned> age_storage;
  // Called once for the preconditioning copies and again for the main ones, as the register count
  // may have grown between. The global equivalence map shares this storage.
  auto set_maps = [&](int regs, int equivs) {
    reg_map_storage.assign(static_cast<size_t>(regs), nullptr);
    equiv_storage.assign(static_cast<size_t>(equivs), nullptr);
    age_storage.assign(static_cast<size_t>(equivs), 0);
    map.reg_map = reg_map_storage.data();
    map.const_equiv_map = equiv_storage.data();
    map.equiv_age_map = age_storage.data();
    map.const_equiv_map_size = equivs;
    global_const_equiv_map = map.const_equiv_map;
    global_const_equiv_map_size = equivs;
    init_reg_map(&map, regs);
  };
  // Insn mappings and known constants hold for one copy only. The register map is left alone, so
  // its other entries carry over from one copy to the next.
  auto clear_copy_state = [&] {
    std::fill(insn_map.begin(), insn_map.end(), nullptr);
    std::fill(equiv_storage.begin(), equiv_storage.end(), nullptr);
    std::fill(age_storage.begin(), age_storage.end(), 0);
    map.equiv_age = 0;
  };

  rtx initial_value, final_value, increment;
  if (kind == UNROLL_NAIVE && !splitting_not_safe && strength_reduce_p &&
      precondition_loop_p(&initial_value, &final_value, &increment, loop_start, loop_end)) {
    set_maps(maxregnum, maxregnum);
    // Two or four copies keep the group size a power of two, as the mask below requires.
    if (unroll_number > 4) unroll_number = 4;
    int inc = INTVAL(increment);
    bool neg_inc = inc < 0;
    int abs_inc = neg_inc ? -inc : inc;

    start_sequence();
    machine_mode mode = GET_MODE(final_value);
    // Constants have no mode, so the other bound supplies it, or word_mode if both are constant.
    // Otherwise the wider of the two modes is used.
    if (mode == VOIDmode) {
      mode = GET_MODE(initial_value);
      if (mode == VOIDmode) mode = word_mode;
    } else if (GET_MODE(initial_value) != VOIDmode && GET_MODE_SIZE(mode) < GET_MODE_SIZE(GET_MODE(initial_value))) {
      mode = GET_MODE(initial_value);
    }
    rtx diff = expand_binop(mode, sub_optab, copy_rtx(final_value), copy_rtx(initial_value), nullptr, 0,
                            EXPAND_LIBCALL_WIDEN);
    // Leaves the distance modulo one group of copies. From 0 to 10 by 1 with four copies, 10 & 3
    // is 2, so two iterations run first. Counting down, the difference is negative: from 11 to 0
    // it is -11 & 3, or 1, which stands for three iterations.
    diff = expand_binop(GET_MODE(diff), and_optab, diff, int_rtx(static_cast<unsigned>(unroll_number * abs_inc - 1)),
                        nullptr, 0, EXPAND_LIBCALL_WIDEN);
    std::vector<rtx> labels(static_cast<size_t>(unroll_number));
    for (rtx &l : labels) l = gen_label_rtx();

    // If the start is already at or past the end, the body still runs once because its test is at
    // the bottom. The jump enters at labels[1], ahead of exactly one copy.
    emit_cmp_insn(initial_value, final_value, neg_inc ? LE : GE, nullptr, mode, 0, 0);
    emit_jump_insn(neg_inc ? gen_ble(labels[1]) : gen_bge(labels[1]));
    JUMP_LABEL(get_last_insn()) = labels[1];
    LABEL_NUSES(labels[1])++;
    // labels[i] is the entry with i odd iterations still to run. The largest number has no branch
    // here: it falls through to the first copy.
    for (int i = 0; i < unroll_number - 1; i++) {
      if (i == 0)
        emit_branch(diff, 0, EQ, mode, labels[0]);
      else if (neg_inc)
        emit_branch(diff, abs_inc * (unroll_number - i), GE, mode, labels[static_cast<size_t>(i)]);
      else
        emit_branch(diff, abs_inc * i, LE, mode, labels[static_cast<size_t>(i)]);
    }
    // The distance needn't be a multiple of the step. Stepping up by 4 with four copies, a
    // remainder of 13 to 15 rounds up to four iterations, a full group, so no odd ones run.
    // Counting down, the same case shows as 1 to 3.
    if (abs_inc != 1) {
      if (neg_inc)
        emit_branch(diff, abs_inc - 1, LE, mode, labels[0]);
      else
        emit_branch(diff, abs_inc * (unroll_number - 1) + 1, GE, mode, labels[0]);
    }
    rtx sequence = gen_sequence();
    end_sequence();
    emit_insn_before(sequence, loop_start);

    copy_end = PREV_INSN(PREV_INSN(last));
    for (int i = 1; i < unroll_number; i++) {
      // Each label and copy lands directly before loop_start, behind the earlier ones, so control
      // falls from one copy into the next.
      emit_label_after(labels[static_cast<size_t>(unroll_number - i)], PREV_INSN(loop_start));
      clear_copy_state();
      fresh_names();
      // The last odd copy takes the exit test along, since the iterations may already be used up
      // and the unrolled loop must then not be entered.
      if (i == unroll_number - 1) copy_end = GET_CODE(last) == BARRIER ? PREV_INSN(PREV_INSN(last)) : last;
      copy_loop_body(copy_start, copy_end, &map, exit_label, 0, UNROLL_NAIVE, start_label, loop_end, loop_start,
                     copy_end);
    }
    emit_label_after(labels[0], PREV_INSN(loop_start));
    insert_before = PREV_INSN(last);
    copy_end = PREV_INSN(insert_before);
    // The iterations that remain are now a multiple of the group size, so the main loop needs only
    // its closing test.
    kind = UNROLL_BY_FACTOR;
  }

  if (kind == UNROLL_NAIVE && !flag_unroll_all_loops) {
    dump("Unrolling failure: Naive unrolling not being done.\n");
    splittable_regs = nullptr;
    splittable_regs_updates = nullptr;
    addr_combined_regs = nullptr;
    return;
  }

  int split = splitting_not_safe ? 0 : find_splittable_regs(kind, loop_start, loop_end, end_insert_before, unroll_number);
  // Read again because finding splittable registers may have created new ones. The equivalence map
  // gets extra room: three split registers and four copies add 24 slots.
  maxregnum = max_reg_num();
  int new_maxregnum = maxregnum + split * unroll_number * 2;
  set_maps(maxregnum, new_maxregnum);

  // Must follow set_maps, which resets these entries.
  for (biv_class *bl = loop_iv_list; bl; bl = bl->next)
    if (static_cast<int>(REGNO(bl->biv->src_reg)) != bl->regno) map.reg_map[bl->regno] = bl->biv->src_reg;

  if (kind == UNROLL_BY_FACTOR) {
    // The retained compare never goes through copy_loop_body, so its split induction variables are
    // replaced here.
    rtx insn = NEXT_INSN(copy_end);
    if (GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN) PATTERN(insn) = remap_split_bivs(PATTERN(insn));
  }

  for (int i = 0; i < unroll_number; i++) {
    clear_copy_state();
    fresh_names();
    // The jump that enters the loop in its middle must lead into the first copy, because its old
    // target is deleted below. fresh_names has already made the new label.
    if (i == 0 && loop_start != copy_start) {
      rtx jump = PREV_INSN(copy_start);
      if (GET_CODE(jump) == BARRIER) jump = PREV_INSN(jump);
      rtx pattern = PATTERN(jump);
      rtx target = map.label_map[CODE_LABEL_NUMBER(XEXP(SET_SRC(pattern), 0))];
      SET_SRC(pattern) = gen_rtx(LABEL_REF, VOIDmode, target);
      JUMP_LABEL(jump) = target;
      LABEL_NUSES(target)++;
    }
    copy_loop_body(copy_start, copy_end, &map, exit_label, i == unroll_number - 1, kind, start_label, loop_end,
                   insert_before, insert_before);
  }

  // The end of the old body needs a marker of its own, as copy_end is itself deleted. The copies
  // lie behind the marker, and start_label is kept. For a complete unroll the marker follows the
  // closing jump, so the test goes too.
  rtx safety_label = gen_label_rtx();
  emit_label_after(safety_label, kind == UNROLL_COMPLETE ? last : copy_end);
  for (rtx insn = NEXT_INSN(copy_start); insn && insn != safety_label;) {
    if (insn != start_label)
      insn = delete_insn(insn);
    else
      insn = NEXT_INSN(insn);
  }
  // Without the marker the deletion would have run on into the new copies.
  if (INSN_DELETED_P(safety_label)) fatal_insn("the unroller deleted its own end label:", safety_label);
  delete_insn(safety_label);
  if (exit_label) emit_label_after(exit_label, loop_end);

  splittable_regs = nullptr;
  splittable_regs_updates = nullptr;
  addr_combined_regs = nullptr;
}

}  // namespace compiler::loop
