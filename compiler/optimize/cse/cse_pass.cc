// The common-subexpression pass over a function: extended basic blocks and
// the branch paths through them, equivalences carried around a loop's back
// edge, skipped blocks, and the removal of insns left dead afterwards.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/flow.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/cse/cse.h"
#include "compiler/optimize/cse/cse_internal.h"
#include "compiler/core/jump_utils.h"

namespace compiler {

using namespace cse;

namespace {

enum branch_status { branch_taken = 0, branch_not_taken = 1, branch_around = 2 };

struct path_step {
  rtx jump;
  branch_status status;
};

struct block_extent {
  int min_cuid, max_cuid;
  int set_count;
  rtx last_insn;
  int path_length;
  path_step path[10];
};

memory_writes skipped_writes_memory;
rtx cse_check_loop_start_value;

// The QImode mark on an insn: the block after it was scanned on a path.
bool marked(rtx insn) { return GET_MODE(insn) == QImode; }
void set_mark(rtx insn, bool on) { PUT_MODE(insn, on ? QImode : VOIDmode); }

int cuid_of(rtx insn) { return INSN_UID(insn) <= max_uid ? INSN_CUID(insn) : 0; }

// Finds the extent of the next stretch CSE scans from INSN: up to a label (or
// a loop end before the loop pass has run, or a setjmp note), following, as
// allowed by FOLLOW_JUMPS and SKIP_BLOCKS, conditional jumps to labels used
// once, either taken or around a skipped block, up to 9 deep. DATA's path
// is first advanced to its next untried alternative. Writes the path, the
// cuid range, the number of sets and the last insn into DATA, and marks
// (QImode) the insns after followed labels so they are not scanned again.
void cse_end_of_basic_block(rtx insn, block_extent *data, int follow_jumps, int loop_pass_done,
                            int skip_blocks) {
  rtx p = insn;
  int nsets = 0;
  int low_cuid = cuid_of(insn), high_cuid = cuid_of(insn);
  rtx next = INSN_P(insn) ? insn : next_real_insn(insn);
  int path_size = data->path_length;

  // Advance the path to its next alternative.
  while (path_size > 0) {
    if (data->path[path_size - 1].status != branch_not_taken) {
      data->path[path_size - 1].status = branch_not_taken;
      break;
    }
    path_size--;
  }
  int path_entry = 0;

  while (p != nullptr && GET_CODE(p) != CODE_LABEL) {
    if (GET_CODE(p) == NOTE && NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_END && !loop_pass_done)
      break;
    if (GET_CODE(p) == NOTE && NOTE_LINE_NUMBER(p) == NOTE_INSN_SETJMP) break;

    if (real_insn_p(p)) {
      if (GET_CODE(PATTERN(p)) == PARALLEL)
        nsets += XVECLEN(PATTERN(p), 0);
      else
        nsets += 1;
    } else if (GET_CODE(p) != NOTE && INSN_P(p)) {
      nsets += 1;
    }
    if (INSN_UID(p) <= max_uid) {
      int c = INSN_CUID(p);
      if (c > high_cuid) high_cuid = c;
      if (c < low_cuid) low_cuid = c;
    }

    if (path_entry < path_size && data->path[path_entry].jump == p && GET_CODE(p) != JUMP_INSN) {
      // An earlier alternative found this jump never taken and deleted it:
      // no alternative goes through it any more.
      path_size = path_entry;
    } else if (path_entry < path_size && data->path[path_entry].jump == p) {
      if (data->path[path_entry].status != branch_not_taken) p = JUMP_LABEL(p);
      path_entry++;
    } else if ((follow_jumps || skip_blocks) && path_size < 9 && GET_CODE(p) == JUMP_INSN &&
               GET_CODE(PATTERN(p)) == SET && GET_CODE(SET_SRC(PATTERN(p))) == IF_THEN_ELSE &&
               JUMP_LABEL(p) != nullptr && LABEL_NUSES(JUMP_LABEL(p)) == 1 &&
               NEXT_INSN(JUMP_LABEL(p)) != nullptr) {
      rtx q;
      for (q = PREV_INSN(JUMP_LABEL(p)); q != nullptr; q = PREV_INSN(q))
        if ((GET_CODE(q) != NOTE || NOTE_LINE_NUMBER(q) == NOTE_INSN_LOOP_END ||
             NOTE_LINE_NUMBER(q) == NOTE_INSN_SETJMP) &&
            (GET_CODE(q) != CODE_LABEL || LABEL_NUSES(q) != 0))
          break;
      auto already_in_path = [&]() {
        for (int i = 0; i < path_entry; i++)
          if (data->path[i].jump == p) return true;
        return false;
      };
      if (follow_jumps && q != nullptr && GET_CODE(q) == BARRIER) {
        if (next_real_insn(q) == next) {
          p = NEXT_INSN(p);
          continue;
        }
        if (already_in_path()) break;
        data->path[path_entry].status = branch_taken;
        data->path[path_entry++].jump = p;
        path_size = path_entry;
        p = JUMP_LABEL(p);
        set_mark(NEXT_INSN(p), true);
      } else if (skip_blocks && q != nullptr && GET_CODE(q) != CODE_LABEL) {
        if (next_real_insn(q) == next) {
          p = NEXT_INSN(p);
          continue;
        }
        if (already_in_path()) break;
        rtx tmp;
        for (tmp = NEXT_INSN(p); tmp != nullptr && tmp != q; tmp = NEXT_INSN(tmp))
          if (GET_CODE(tmp) == CODE_LABEL) break;
        if (tmp == q) {
          data->path[path_entry].status = branch_around;
          data->path[path_entry++].jump = p;
          path_size = path_entry;
          p = JUMP_LABEL(p);
          set_mark(NEXT_INSN(p), true);
        }
      }
    }
    p = NEXT_INSN(p);
  }

  data->min_cuid = low_cuid;
  data->max_cuid = high_cuid;
  data->set_count = nsets;
  data->last_insn = p;
  int i = 0;
  while (i < path_size && data->path[i].status == branch_not_taken) i++;
  data->path_length = i == path_size ? 0 : path_size;
  data->path[data->path_length < 10 ? data->path_length : 9].jump = nullptr;
  if (data->path_length == 0) data->path[0].jump = nullptr;
}

void invalidate_skipped_set(rtx dest, rtx set) {
  if (GET_CODE(set) == CLOBBER || dest == cc0_rtx || dest == pc_rtx) return;
  if (GET_CODE(dest) == MEM) {
    note_mem_written(dest, &skipped_writes_memory);
    if (skipped_writes_memory.varying_aggregate) skipped_writes_memory.all_memory = 1;
  }
  if (GET_CODE(dest) == REG || GET_CODE(dest) == SUBREG)
    invalidate(dest, VOIDmode);
  else if (GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTRACT)
    invalidate(XEXP(dest, 0), GET_MODE(dest));
  else if (GET_CODE(dest) == MEM && !skipped_writes_memory.all_memory &&
           !cse_rtx_addr_varies_p(dest))
    invalidate(dest, VOIDmode);
}

void invalidate_skipped_block(rtx start) {
  for (rtx insn = start; insn != nullptr && GET_CODE(insn) != CODE_LABEL; insn = NEXT_INSN(insn)) {
    if (!real_insn_p(insn)) continue;
    skipped_writes_memory = no_writes();
    if (GET_CODE(insn) == CALL_INSN) {
      invalidate_for_call();
      skipped_writes_memory = all_writes();
    }
    note_stores(PATTERN(insn), invalidate_skipped_set);
    invalidate_from_clobbers(&skipped_writes_memory, PATTERN(insn));
  }
}

void cse_check_loop_start(rtx x, rtx) {
  if (cse_check_loop_start_value == nullptr || x == cc0_rtx || x == pc_rtx) return;
  if ((GET_CODE(x) == MEM && GET_CODE(cse_check_loop_start_value) == MEM) ||
      reg_overlap_mentioned_p(x, cse_check_loop_start_value))
    cse_check_loop_start_value = nullptr;
}

// For the store X of INSN met while cse scans back to LOOP_START: when its
// source is equivalent to a cheaper register used for the loop's test
// (REG_LOOP_TEST_P), and the same source was set into a register of that
// mode just before the loop and survives to it, the source is replaced by
// that register and the register copied there after the earlier set. Then
// X's destination (and the memory it may alias) is invalidated in the
// table.
void cse_set_around_loop(rtx x, rtx insn, rtx loop_start) {
  if (GET_CODE(x) == SET && SET_DEST(x) != pc_rtx && SET_DEST(x) != cc0_rtx &&
      GET_CODE(SET_SRC(x)) != REG) {
    machine_mode dmode = GET_MODE(SET_DEST(x));
    table_element *src_elt = lookup(SET_SRC(x), safe_hash(SET_SRC(x), dmode) % num_buckets, dmode);
    if (src_elt != nullptr) {
      for (src_elt = src_elt->class_first; src_elt != nullptr; src_elt = src_elt->class_next) {
        rtx m = src_elt->expr;
        if (GET_CODE(m) != REG || !REG_LOOP_TEST_P(m) || cse_cost(m) >= cse_cost(SET_SRC(x)))
          continue;
        for (rtx p = prev_nonnote_insn(loop_start);
             p != nullptr && GET_CODE(p) != CALL_INSN && GET_CODE(p) != CODE_LABEL;
             p = prev_nonnote_insn(p)) {
          rtx ps = INSN_P(p) ? single_set(p) : nullptr;
          if (ps == nullptr || GET_CODE(SET_DEST(ps)) != REG ||
              GET_MODE(SET_DEST(ps)) != src_elt->mode || !rtx_equal_p(SET_SRC(x), SET_SRC(ps)))
            continue;
          cse_check_loop_start_value = SET_SRC(x);
          for (rtx q = p; q != loop_start; q = NEXT_INSN(q))
            if (real_insn_p(q)) note_stores(PATTERN(q), cse_check_loop_start);
          if (cse_check_loop_start_value != nullptr &&
              validate_change(insn, &SET_SRC(x), m, 0))
            emit_insn_after(gen_move_insn(m, SET_DEST(ps)), p);
          break;
        }
      }
    }
  }
  rtx dest = SET_DEST(x);
  memory_writes writes = no_writes();
  if (GET_CODE(dest) == MEM) {
    note_mem_written(dest, &writes);
    if (writes.some_memory) invalidate_memory(writes);
  }
  if (GET_CODE(dest) == REG || GET_CODE(dest) == SUBREG ||
      (GET_CODE(dest) == MEM && !writes.all_memory && !cse_rtx_addr_varies_p(dest)))
    invalidate(dest, VOIDmode);
  else if (GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTRACT)
    invalidate(XEXP(dest, 0), GET_MODE(dest));
}

void cse_around_loop(rtx loop_start) {
  rtx insn = PREV_INSN(loop_start);
  while (insn != nullptr && GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) >= 0)
    insn = PREV_INSN(insn);
  if (insn == nullptr || GET_CODE(insn) != NOTE || NOTE_LINE_NUMBER(insn) != NOTE_INSN_LOOP_BEG)
    return;
  if (last_jump_equiv_class != nullptr && last_jump_equiv_class->class_first != nullptr) {
    std::vector<rtx> members;
    for (table_element *p = last_jump_equiv_class->class_first; p != nullptr; p = p->class_next)
      members.push_back(p->expr);
    for (rtx e : members) {
      if (GET_CODE(e) == REG || GET_CODE(e) == MEM ||
          (GET_CODE(e) == SUBREG && GET_CODE(SUBREG_REG(e)) == REG))
        invalidate(e, VOIDmode);
      else if (GET_CODE(e) == STRICT_LOW_PART || GET_CODE(e) == ZERO_EXTRACT)
        invalidate(XEXP(e, 0), GET_MODE(e));
    }
  }
  for (insn = NEXT_INSN(loop_start);
       insn != nullptr && GET_CODE(insn) != CALL_INSN && GET_CODE(insn) != CODE_LABEL &&
       !(GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_END);
       insn = NEXT_INSN(insn)) {
    if (!real_insn_p(insn)) continue;
    rtx pat = PATTERN(insn);
    if (GET_CODE(pat) == SET || GET_CODE(pat) == CLOBBER) {
      cse_set_around_loop(pat, insn, loop_start);
    } else if (GET_CODE(pat) == PARALLEL) {
      for (int i = XVECLEN(pat, 0) - 1; i >= 0; i--) {
        rtx e = XVECEXP(pat, 0, i);
        if (GET_CODE(e) == SET || GET_CODE(e) == CLOBBER) cse_set_around_loop(e, insn, loop_start);
      }
    }
  }
}

// The quantity arrays, kept from block to block. A block starts with every
// entry zero; only the quantities it made (below next_qty) were written, so
// only those are cleared after it, not the whole arrays at every path.
struct quantity_arrays {
  std::vector<int> first_reg, last_reg, cmp_qty;
  std::vector<machine_mode> modes;
  std::vector<rtx> consts, const_insns, cmp_consts;
  std::vector<rtx_code> cmp_codes;

  void attach(size_t nq) {
    if (first_reg.size() < nq) {
      first_reg.resize(nq);
      last_reg.resize(nq);
      cmp_qty.resize(nq);
      modes.resize(nq);
      consts.resize(nq);
      const_insns.resize(nq);
      cmp_consts.resize(nq);
      cmp_codes.resize(nq);
    }
    qty_first_reg = first_reg.data() - max_reg;
    qty_last_reg = last_reg.data() - max_reg;
    qty_mode = modes.data() - max_reg;
    qty_const = consts.data() - max_reg;
    qty_const_insn = const_insns.data() - max_reg;
    qty_comparison_code = cmp_codes.data() - max_reg;
    qty_comparison_qty = cmp_qty.data() - max_reg;
    qty_comparison_const = cmp_consts.data() - max_reg;
  }

  void clear_used(size_t used) {
    std::fill_n(first_reg.begin(), used, 0);
    std::fill_n(last_reg.begin(), used, 0);
    std::fill_n(cmp_qty.begin(), used, 0);
    std::fill_n(modes.begin(), used, machine_mode{});
    std::fill_n(consts.begin(), used, nullptr);
    std::fill_n(const_insns.begin(), used, nullptr);
    std::fill_n(cmp_consts.begin(), used, nullptr);
    std::fill_n(cmp_codes.begin(), used, rtx_code{});
  }
};

quantity_arrays block_quantities;

// Clears the quantities a block made when the block's scan ends.
struct quantities_in_use {
  ~quantities_in_use() {
    if (next_qty > max_reg) block_quantities.clear_used(static_cast<size_t>(next_qty - max_reg));
  }
};

// Runs CSE over the insns FROM up to TO along PATH: records the equivalences
// of taken jumps, invalidates what skipped blocks set, and calls cse_insn
// on every insn (notes processed first). When the stretch ends at a label
// nothing else reaches, scanning goes on past it while the quantity table
// has room. With CARRY_INTO_LOOP, what is known at a loop's end is carried
// around to its start (cse_around_loop). Returns the insn to continue with,
// null at the end of the function.
rtx cse_basic_block(rtx from, rtx to, path_step *path, int carry_into_loop) {
  block_quantities.attach(static_cast<size_t>(max_qty - max_reg));
  new_basic_block();
  quantities_in_use in_use;

  if (to != nullptr && GET_CODE(to) == CODE_LABEL) ++LABEL_NUSES(to);
  int to_usage = 0;
  int in_libcall = 0;
  int path_entry = 0;
  rtx insn;
  for (insn = from; insn != to; insn = NEXT_INSN(insn)) {
    if (path[path_entry].jump != nullptr && insn == path[path_entry].jump) {
      branch_status status = path[path_entry++].status;
      if (status != branch_not_taken) {
        if (status == branch_taken)
          record_jump_equiv(insn, 1);
        else
          invalidate_skipped_block(NEXT_INSN(insn));
        prev_insn_cc0 = nullptr;
        prev_insn = insn;
        insn = JUMP_LABEL(insn);
        continue;
      }
    }
    rtx_code code = GET_CODE(insn);
    if (marked(insn)) set_mark(insn, false);
    if (code == INSN || code == JUMP_INSN || code == CALL_INSN) {
      if (REG_NOTES(insn) != nullptr) REG_NOTES(insn) = cse_process_notes(REG_NOTES(insn), nullptr);
      if (find_reg_note(insn, REG_LIBCALL, nullptr)) in_libcall = 1;
      else if (find_reg_note(insn, REG_RETVAL, nullptr)) in_libcall = 0;
      cse_insn(insn, in_libcall);
      // cse_insn may have replaced a jump by a new one before it.
      if (INSN_DELETED_P(insn) && prev_insn != nullptr && prev_insn != insn) insn = prev_insn;
    }

    if (GET_CODE(insn) == JUMP_INSN && simplejump_p(insn)) {
      if (to == nullptr) return nullptr;
      if (JUMP_LABEL(insn) == to) to_usage = 1;
      if (INSN_DELETED_P(to)) break;
      insn = PREV_INSN(to);
    }

    rtx next = NEXT_INSN(insn);
    if (next == to && to != nullptr && GET_CODE(to) == CODE_LABEL &&
        --LABEL_NUSES(to) == to_usage) {
      block_extent val{};
      rtx prev;
      if (to_usage == 0) {
        rtx after = NEXT_INSN(to);
        to = delete_insn(to);
        (void)after;
        next = to;
      }
      if (to == nullptr) return nullptr;
      if (GET_CODE(to) == CODE_LABEL && !INSN_DELETED_P(to)) {
        // The label stays: look past it.
      }
      prev = prev_nonnote_insn(to);
      if (prev != nullptr && GET_CODE(prev) == BARRIER) return GET_CODE(to) == CODE_LABEL ? NEXT_INSN(to) : to;
      val.path_length = 0;
      val.path[0].jump = nullptr;
      cse_end_of_basic_block(to, &val, 0, 0, 0);
      if (val.set_count * 2 + next_qty > max_qty) break;
      cse_basic_block_start = val.min_cuid;
      cse_basic_block_end = val.max_cuid;
      rtx old_to = to;
      to = val.last_insn;
      if (to != nullptr && GET_CODE(to) == CODE_LABEL) ++LABEL_NUSES(to);
      to_usage = 0;
      insn = PREV_INSN(old_to);
    }
  }

  if (next_qty > max_qty) std::abort();

  if ((!cse_jumps_altered || !(flag_cse_follow_jumps || flag_cse_skip_blocks)) &&
      carry_into_loop && to != nullptr && GET_CODE(to) == NOTE &&
      NOTE_LINE_NUMBER(to) == NOTE_INSN_LOOP_END && PREV_INSN(to) != nullptr &&
      GET_CODE(PREV_INSN(to)) == JUMP_INSN && JUMP_LABEL(PREV_INSN(to)) != nullptr &&
      LABEL_NUSES(JUMP_LABEL(PREV_INSN(to))) == 1)
    cse_around_loop(JUMP_LABEL(PREV_INSN(to)));

  qty_const = nullptr;
  return to != nullptr ? NEXT_INSN(to) : nullptr;
}

}  // namespace

// The CSE pass over the insns F with NREGS registers: numbers the insns,
// decides which hard registers calls invalidate, and runs cse_basic_block
// on each extent cse_end_of_basic_block finds (rescanning a stretch
// whose jumps changed when following jumps), writing a line per block to
// FILE when given. LOOP_PASS_DONE is set on the run after loop optimization.
// Returns nonzero when jumps were altered or a label reference recorded,
// so jump optimization should run again.
int cse_main(rtx f, int nregs, int loop_pass_done, FILE *file) {
  check_flow_results("cse_main");
  cse_jumps_altered = 0;
  recorded_label_ref = 0;
  constant_pool_entries_cost = 0;
  block_extent val{};
  val.path_length = 0;
  val.path[0].jump = nullptr;
  init_recog();

  max_reg = nregs;
  std::vector<int> next_eqv(nregs), prev_eqv(nregs), qty(nregs), in_table(nregs), tick(nregs);
  reg_next_eqv = next_eqv.data();
  reg_prev_eqv = prev_eqv.data();
  reg_qty = qty.data();
  reg_in_table = in_table.data();
  reg_tick = tick.data();
  reset_reg_tables();
  for (int i = 0; i < num_buckets; i++) table[i] = nullptr;
  free_element_chain = nullptr;
  n_elements_made = 0;

  max_uid = get_max_uid();
  std::vector<int> cuids(static_cast<size_t>(max_uid) + 1, 0);
  uid_cuid = cuids.data();
  int i = 0;
  for (rtx insn = f; insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != NOTE || NOTE_LINE_NUMBER(insn) < 0) i++;
    if (INSN_UID(insn) <= max_uid) uid_cuid[INSN_UID(insn)] = i;
  }

  regs_invalidated_by_call = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (global_regs[r] ||
        (call_used_regs[r] && r != 6 && r != 7 && !(r == 16 && fixed_regs[16]) &&
         !(r == 3 && flag_pic)))
      regs_invalidated_by_call |= 1u << r;

  qty_const = nullptr;
  rtx insn = f;
  while (insn != nullptr) {
    cse_end_of_basic_block(insn, &val, flag_cse_follow_jumps, loop_pass_done,
                           flag_cse_skip_blocks);
    if (val.set_count == 0 || marked(insn)) {
      set_mark(insn, false);
      insn = val.last_insn != nullptr ? NEXT_INSN(val.last_insn) : nullptr;
      val.path_length = 0;
      val.path[0].jump = nullptr;
      continue;
    }
    cse_basic_block_start = val.min_cuid;
    cse_basic_block_end = val.max_cuid;
    max_qty = val.set_count * 2;
    if (max_qty < 500) max_qty = 500;
    max_qty += max_reg;
    if (file != nullptr)
      std::fprintf(file, ";; Processing block from %d to %d, %d sets.\n", INSN_UID(insn),
                   val.last_insn != nullptr ? INSN_UID(val.last_insn) : 0, val.set_count);
    if (val.path_length > 0) {
      cse_basic_block(insn, val.last_insn, val.path, 0);
    } else {
      int old_altered = cse_jumps_altered;
      cse_jumps_altered = 0;
      rtx next = cse_basic_block(insn, val.last_insn, val.path, !loop_pass_done);
      if (cse_jumps_altered == 0 || !(flag_cse_follow_jumps || flag_cse_skip_blocks))
        insn = next;
      cse_jumps_altered |= old_altered;
    }
  }

  qty_const = nullptr;
  if (max_elements_made < n_elements_made) max_elements_made = n_elements_made;
  uid_cuid = nullptr;
  reg_qty = nullptr;
  return cse_jumps_altered || recorded_label_ref;
}

namespace {

// Adds INCR to COUNTS for every register X uses, not counting DEST (the
// register a side-effect-free SET stores into, so a register used only to
// set itself counts as unused). Registers in a SET's non-register
// destination, in clobbered memory addresses, in REG_EQUAL notes and in a
// call's usage list count as uses.
void count_reg_usage(rtx x, int *counts, rtx dest, int incr) {
  if (x == nullptr) return;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG:
      if (x != dest) counts[REGNO(x)] += incr;
      return;
    case PC:
    case CC0:
    case CONST:
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF: return;
    case CLOBBER:
      // A clobbered memory slot still needs its address: the registers in
      // it are used (an integrated function's frame block, for one).
      if (GET_CODE(XEXP(x, 0)) == MEM) count_reg_usage(XEXP(XEXP(x, 0), 0), counts, nullptr, incr);
      return;
    case SET:
      if (GET_CODE(SET_DEST(x)) != REG) count_reg_usage(SET_DEST(x), counts, nullptr, incr);
      count_reg_usage(SET_SRC(x), counts, side_effects_p(SET_SRC(x)) ? nullptr : SET_DEST(x),
                      incr);
      return;
    case CALL_INSN:
      count_reg_usage(CALL_INSN_FUNCTION_USAGE(x), counts, nullptr, incr);
      [[fallthrough]];
    case INSN:
    case JUMP_INSN:
      count_reg_usage(PATTERN(x), counts, nullptr, incr);
      if (REG_NOTES(x) != nullptr) count_reg_usage(REG_NOTES(x), counts, nullptr, incr);
      return;
    case EXPR_LIST:
    case INSN_LIST:
      if (REG_NOTE_KIND(x) == REG_EQUAL ||
          (XEXP(x, 0) != nullptr && GET_CODE(XEXP(x, 0)) == USE))
        count_reg_usage(XEXP(x, 0), counts, nullptr, incr);
      count_reg_usage(XEXP(x, 1), counts, nullptr, incr);
      return;
    default: break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e')
      count_reg_usage(XEXP(x, i), counts, dest, incr);
    else if (fmt[i] == 'E' && XVEC(x, i) != nullptr)
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        count_reg_usage(XVECEXP(x, i, j), counts, dest, incr);
  }
}

bool dead_set_p(rtx set, rtx insn, const int *counts) {
  rtx dest = SET_DEST(set), src = SET_SRC(set);
  if (GET_CODE(src) == REG && GET_CODE(dest) == REG && REGNO(src) == REGNO(dest)) return true;
  if (dest == cc0_rtx && !side_effects_p(src)) {
    rtx next = next_nonnote_insn(insn);
    return next == nullptr || !INSN_P(next) || GET_CODE(next) == NOTE ||
           !reg_referenced_p(cc0_rtx, PATTERN(next));
  }
  return GET_CODE(dest) == REG && REGNO(dest) >= FIRST_PSEUDO_REGISTER && counts[REGNO(dest)] == 0 &&
         !side_effects_p(src);
}

}  // namespace

// Deletes, from the end of INSNS backwards, insns whose every set is dead:
// a pseudo no one else uses (by count_reg_usage over NREGS registers,
// updated as insns go), a register copied to itself, or a cc0 value the next
// insn does not read, with no side effects. Library-call sequences are kept
// whole.
void delete_dead_from_cse(rtx insns, int nregs) {
  std::vector<int> counts(static_cast<size_t>(nregs), 0);
  for (rtx insn = insns; insn != nullptr; insn = NEXT_INSN(insn))
    if (real_insn_p(insn)) count_reg_usage(insn, counts.data(), nullptr, 1);

  rtx last = insns;
  while (last != nullptr && NEXT_INSN(last) != nullptr) last = NEXT_INSN(last);
  int in_libcall = 0;
  rtx prev;
  for (rtx insn = last; insn != nullptr; insn = prev) {
    prev = PREV_INSN(insn);
    if (!real_insn_p(insn)) continue;
    if (find_reg_note(insn, REG_RETVAL, nullptr)) in_libcall = 1;
    bool live;
    if (in_libcall) {
      live = true;
    } else {
      rtx pat = PATTERN(insn);
      if (GET_CODE(pat) == SET) {
        live = !dead_set_p(pat, insn, counts.data());
      } else if (GET_CODE(pat) == PARALLEL) {
        live = false;
        for (int i = XVECLEN(pat, 0) - 1; i >= 0 && !live; i--) {
          rtx e = XVECEXP(pat, 0, i);
          if (GET_CODE(e) == SET) {
            if (!dead_set_p(e, insn, counts.data())) live = true;
          } else if (GET_CODE(e) != CLOBBER && GET_CODE(e) != USE) {
            live = true;
          }
        }
      } else {
        live = true;
      }
    }
    if (!live) {
      count_reg_usage(insn, counts.data(), nullptr, -1);
      delete_insn(insn);
    }
    if (find_reg_note(insn, REG_LIBCALL, nullptr)) in_libcall = 0;
  }
}

}  // namespace compiler
