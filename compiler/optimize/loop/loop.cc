// The loop optimizer's driver and the loop-wide facts: loop numbers, linear
// insn positions, exits and validity of every loop, the moving of exit blocks
// out of loops, the per-loop prescan and the invariance tests that invariant
// motion, induction variables and unrolling share.
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/flow.h"
#include "compiler/core/function_state.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/alias.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/loop/loop_internal.h"

namespace compiler {

rtx regs_may_share;

namespace loop {

FILE *loop_dump_stream;
int max_loop_num;
int max_uid_for_loop;
int max_luid;
int max_reg_before_loop;
int *uid_luid;
int *uid_loop_num;
rtx *loop_number_loop_starts;
rtx *loop_number_loop_ends;
int *loop_outer_loop;
char *loop_invalid;
rtx *loop_number_exit_labels;
int *loop_number_exit_count;
char *moved_once;
bool calls_reach_handlers;

int loop_has_call;
int loop_has_volatile;
rtx loop_continue;
int unknown_address_altered;
rtx loop_store_mems[NUM_STORES];
int loop_store_mems_idx;
int num_mem_sets;
int loops_enclosed;

short *n_times_set;
short *n_times_used;
char *may_not_optimize;
int num_movables;
int n_regs_in_tables;
reused_reg_table<rtx> last_set_table, moved_reg_map, reduced_reg_map;
reused_reg_table<char> already_moved_table;

int INSN_LUID(rtx insn) {
  if (INSN_UID(insn) >= max_uid_for_loop) fatal_insn("linear position asked for an insn the loop pass made:", insn);
  return uid_luid[INSN_UID(insn)];
}

namespace {

// Loop LOOP_NUM lies inside loop OUTER (or is it).
bool loop_within_p(int loop_num, int outer) {
  for (int l = loop_num; l != -1; l = loop_outer_loop[l])
    if (l == outer) return true;
  return false;
}

void invalidate_loop_and_outer(int loop_num) {
  for (int l = loop_num; l != -1; l = loop_outer_loop[l]) loop_invalid[l] = 1;
}

// Raises the exit counts of FROM and the loops around it, up to and not
// including UNTIL (-1: all of them).
void count_exit(int from, int until, int delta) {
  for (int l = from; l != -1 && l != until; l = loop_outer_loop[l]) loop_number_exit_count[l] += delta;
}

int label_loop(rtx label) {
  int uid = INSN_UID(label);
  if (uid >= max_uid_for_loop) fatal_insn("loop number asked for a label the loop pass made:", label);
  return uid_loop_num[uid];
}

}  // namespace

// Records the jumps in X, a jump of loop LOOP_NUM (-1 outside any loop):
// a label outside the loop is an exit (LABEL_OUTSIDE_LOOP_P, chained on
// loop_number_exit_labels and counted), and a jump into a loop from outside
// makes that loop and every loop around it not holding the jump invalid
// (multiple entries). A jump to an unknown place (a symbol) is an exit.
void mark_loop_jump(rtx x, int loop_num) {
  switch (GET_CODE(x)) {
    case PC: case USE: case CLOBBER: case REG: case MEM: case CONST_INT: case CONST_DOUBLE: case RETURN:
      return;
    case CONST: case SIGN_EXTEND: case ZERO_EXTEND:
      mark_loop_jump(XEXP(x, 0), loop_num);
      return;
    case PLUS: case MINUS: case MULT:
      mark_loop_jump(XEXP(x, 0), loop_num);
      mark_loop_jump(XEXP(x, 1), loop_num);
      return;
    case SET:
      if (SET_DEST(x) == pc_rtx) mark_loop_jump(SET_SRC(x), loop_num);
      return;
    case IF_THEN_ELSE:
      mark_loop_jump(XEXP(x, 1), loop_num);
      mark_loop_jump(XEXP(x, 2), loop_num);
      return;
    case PARALLEL: case ADDR_VEC:
      for (int i = 0; i < XVECLEN(x, 0); i++) mark_loop_jump(XVECEXP(x, 0, i), loop_num);
      return;
    case ADDR_DIFF_VEC:
      for (int i = 0; i < XVECLEN(x, 1); i++) mark_loop_jump(XVECEXP(x, 1, i), loop_num);
      return;
    case LABEL_REF: {
      int dest_loop = label_loop(XEXP(x, 0));
      if (loop_num != -1 && !(dest_loop != -1 && loop_within_p(dest_loop, loop_num))) {
        SET_LABEL_OUTSIDE_LOOP_P(x, true);
        LABEL_NEXTREF(x) = loop_number_exit_labels[loop_num];
        loop_number_exit_labels[loop_num] = x;
        count_exit(loop_num, dest_loop, 1);
      }
      if (dest_loop == -1) return;
      // Every loop around the target that does not also hold the jump has
      // a second entry.
      for (; dest_loop != -1; dest_loop = loop_outer_loop[dest_loop]) {
        if (loop_num != -1 && loop_within_p(loop_num, dest_loop)) return;
        if (!loop_invalid[dest_loop])
          loop_dump("\nLoop at %d ignored due to multiple entry points.\n",
               INSN_UID(loop_number_loop_starts[dest_loop]));
        loop_invalid[dest_loop] = 1;
      }
      return;
    }
    default:
      // Anything else (a symbol) leaves this loop and enters none.
      if (loop_num != -1) {
        loop_number_exit_labels[loop_num] = x;
        count_exit(loop_num, -1, 1);
      }
      return;
  }
}

namespace {

// The block that ends with the exiting jump INSN of loop LOOP_NUM, skipped by
// a conditional branch P, moves after a barrier of the target's loop; the
// branch is inverted to jump to it. Returns the insn the walk resumes after.
rtx move_exit_block(rtx insn, int this_loop_num) {
  rtx our_next = next_real_insn(insn);
  rtx p = PREV_INSN(insn);
  while (GET_CODE(p) != CODE_LABEL && !(GET_CODE(p) == NOTE && NOTE_LINE_NUMBER(p) == NOTE_INSN_LOOP_BEG) &&
         GET_CODE(p) != JUMP_INSN)
    p = PREV_INSN(p);

  if (JUMP_LABEL(insn)) {
    int dest_loop = label_loop(JUMP_LABEL(insn));
    if (dest_loop != -1 && loop_within_p(dest_loop, this_loop_num)) return insn;
  }
  if (GET_CODE(p) == JUMP_INSN && JUMP_LABEL(p) && label_loop(JUMP_LABEL(p)) != this_loop_num) return insn;
  if (!(GET_CODE(p) == JUMP_INSN && JUMP_LABEL(p) && INSN_UID(JUMP_LABEL(p)) != 0 && condjump_p(p) &&
        !simplejump_p(p) && next_real_insn(JUMP_LABEL(p)) == our_next))
    return insn;

  rtx target = JUMP_LABEL(insn) ? JUMP_LABEL(insn) : get_last_insn();
  int target_loop_num = uid_loop_num[INSN_UID(target)];
  rtx loc = nullptr;
  for (rtx q = target; q; q = PREV_INSN(q))
    if (GET_CODE(q) == BARRIER && uid_loop_num[INSN_UID(q)] == target_loop_num) {
      loc = q;
      break;
    }
  if (!loc)
    for (rtx q = target; q; q = NEXT_INSN(q))
      if (GET_CODE(q) == BARRIER && uid_loop_num[INSN_UID(q)] == target_loop_num) {
        loc = q;
        break;
      }
  if (!loc) return insn;

  rtx cond_label = JUMP_LABEL(p);
  int fresh_uid = get_max_uid();
  rtx new_label = get_label_after(p);
  // A fresh label sits in the loop of the branch before it until it moves.
  if (INSN_UID(new_label) >= fresh_uid) uid_loop_num[INSN_UID(new_label)] = this_loop_num;
  LABEL_NUSES(cond_label)++;

  if (invert_jump(p, new_label)) {
    new_label = squeeze_notes(new_label, NEXT_INSN(insn));
    reorder_insns(new_label, NEXT_INSN(insn), loc);
    for (rtx q = new_label; q != NEXT_INSN(NEXT_INSN(insn)); q = NEXT_INSN(q))
      uid_loop_num[INSN_UID(q)] = target_loop_num;

    if (JUMP_LABEL(insn)) {
      rtx prev = nullptr;
      rtx r = loop_number_exit_labels[this_loop_num];
      for (; r && GET_CODE(r) == LABEL_REF; prev = r, r = LABEL_NEXTREF(r))
        if (XEXP(r, 0) == JUMP_LABEL(insn)) {
          SET_LABEL_OUTSIDE_LOOP_P(r, false);
          if (prev)
            LABEL_NEXTREF(prev) = LABEL_NEXTREF(r);
          else
            loop_number_exit_labels[this_loop_num] = LABEL_NEXTREF(r);
          break;
        }
      if (!r || GET_CODE(r) != LABEL_REF) fatal_insn("loop exit missing from its loop's exit chain:", insn);
      count_exit(this_loop_num, target_loop_num, -1);
    }
    mark_loop_jump(PATTERN(p), this_loop_num);
    if (JUMP_LABEL(insn) && next_real_insn(JUMP_LABEL(insn)) == next_real_insn(insn)) delete_insn(insn);
  }

  rtx resume = NEXT_INSN(cond_label);
  if (--LABEL_NUSES(cond_label) == 0) delete_insn(cond_label);
  return resume ? PREV_INSN(resume) : get_last_insn();
}

}  // namespace

// Numbers the loops of F from their notes (start, end, enclosing loop in
// loop_outer_loop) and the loop of every insn (uid_loop_num), then marks
// invalid the loops holding a setjmp, a label used in an initializer or a
// REG_LABEL, or with more than one entry, and records every loop's exits
// (mark_loop_jump; in a function with handlers each call counts as one). A block ending in a return or a jump out of its loop
// may be moved out of the loop (move_exit_block). Fatal for a loop end
// without a start.
void find_and_verify_loops(rtx f) {
  int current_loop = -1;
  int next_loop = -1;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == NOTE) switch (NOTE_LINE_NUMBER(insn)) {
        case NOTE_INSN_LOOP_BEG:
          next_loop++;
          loop_number_loop_starts[next_loop] = insn;
          loop_number_loop_ends[next_loop] = nullptr;
          loop_outer_loop[next_loop] = current_loop;
          loop_invalid[next_loop] = 0;
          loop_number_exit_labels[next_loop] = nullptr;
          loop_number_exit_count[next_loop] = 0;
          current_loop = next_loop;
          break;
        case NOTE_INSN_SETJMP:
          for (int l = current_loop; l != -1; l = loop_outer_loop[l]) {
            loop_invalid[l] = 1;
            loop_dump("\nLoop at %d ignored due to setjmp.\n", INSN_UID(loop_number_loop_starts[l]));
          }
          break;
        case NOTE_INSN_LOOP_END:
          if (current_loop == -1) fatal_insn("loop end without a loop:", insn);
          loop_number_loop_ends[current_loop] = insn;
          current_loop = loop_outer_loop[current_loop];
          break;
        default:
          break;
      }
    uid_loop_num[INSN_UID(insn)] = current_loop;
  }

  for (rtx label = forced_labels; label; label = XEXP(label, 1)) {
    int l = label_loop(XEXP(label, 0));
    if (l != -1) invalidate_loop_and_outer(l);
  }

  // A call that may throw to a handler of the function (or go to one of
  // its nonlocal labels) may leave every loop around it, an exit to a place
  // the loop does not know: values read after the loop must then be right
  // at each call, not only when the loop ends.
  calls_reach_handlers = function_has_call_targets();
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    rtx_code code = GET_CODE(insn);
    if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
    int this_loop_num = uid_loop_num[INSN_UID(insn)];
    if (code == CALL_INSN && this_loop_num != -1 && calls_reach_handlers) count_exit(this_loop_num, -1, 1);
    if (code == INSN || code == CALL_INSN)
      for (rtx note = REG_NOTES(insn); note; note = XEXP(note, 1))
        if (REG_NOTE_KIND(note) == REG_LABEL &&
            (GET_CODE(XEXP(note, 0)) == CODE_LABEL || GET_CODE(XEXP(note, 0)) == NOTE)) {
          int l = label_loop(XEXP(note, 0));
          if (l != -1) invalidate_loop_and_outer(l);
        }
    if (code != JUMP_INSN) continue;
    mark_loop_jump(PATTERN(insn), this_loop_num);
    // The next insn takes the uid get_max_uid gives now: the tables must
    // still have room for it.
    if (this_loop_num != -1 &&
        (GET_CODE(PATTERN(insn)) == RETURN ||
         (simplejump_p(insn) && label_loop(JUMP_LABEL(insn)) != this_loop_num)) &&
        get_max_uid() < max_uid_for_loop)
      insn = move_exit_block(insn, this_loop_num);
  }
}

void prescan_loop(rtx start, rtx end) {
  int level = 1;
  loop_has_call = 0;
  loop_has_volatile = 0;
  loop_store_mems_idx = 0;
  num_mem_sets = 0;
  loops_enclosed = 1;
  loop_continue = nullptr;
  unknown_address_altered = 0;
  for (rtx insn = NEXT_INSN(start); insn != NEXT_INSN(end); insn = NEXT_INSN(insn)) {
    rtx_code code = GET_CODE(insn);
    if (code == NOTE) {
      int kind = NOTE_LINE_NUMBER(insn);
      if (kind == NOTE_INSN_LOOP_BEG) {
        level++;
        loops_enclosed++;
      } else if (kind == NOTE_INSN_LOOP_END) {
        if (--level == 0) break;
      } else if (kind == NOTE_INSN_LOOP_CONT && level == 1) {
        loop_continue = insn;
      }
    } else if (code == CALL_INSN) {
      loop_has_call = 1;
      unknown_address_altered = 1;
    } else if (code == INSN || code == JUMP_INSN) {
      if (volatile_refs_p(PATTERN(insn))) loop_has_volatile = 1;
      note_stores(PATTERN(insn), note_addr_stored);
    }
  }
}

void note_addr_stored(rtx x, rtx) {
  if (!x || GET_CODE(x) != MEM) return;
  num_mem_sets++;
  if (GET_MODE(x) == BLKmode) unknown_address_altered = 1;
  if (unknown_address_altered) return;
  for (int i = 0; i < loop_store_mems_idx; i++)
    if (rtx_equal_p(XEXP(loop_store_mems[i], 0), XEXP(x, 0)) &&
        MEM_IN_STRUCT_P(x) == MEM_IN_STRUCT_P(loop_store_mems[i])) {
      if (GET_MODE_SIZE(GET_MODE(x)) > GET_MODE_SIZE(GET_MODE(loop_store_mems[i]))) loop_store_mems[i] = x;
      return;
    }
  if (loop_store_mems_idx == NUM_STORES) {
    unknown_address_altered = 1;
    return;
  }
  loop_store_mems[loop_store_mems_idx++] = x;
}

// Whether X has the same value on every iteration of the loop being
// scanned: 1 yes, 2 only if the registers set a known number of times by
// invariant insns (times_set < 0) are moved out too, 0 no. Registers set in
// the loop, call-clobbered registers in a loop with calls, volatile or
// possibly stored memory, and labels when unrolling are not invariant.
// Reads the tables prescan_loop and scan_loop filled.
int invariant_p(rtx x) {
  if (!x) return 1;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF: case CONST:
      return 1;
    case LABEL_REF:
      // Each unrolled copy of a loop gets labels of its own.
      return flag_unroll_loops ? 0 : 1;
    case PC: case CC0: case UNSPEC_VOLATILE:
      return 0;
    case REG:
      if (x == frame_pointer_rtx || x == hard_frame_pointer_rtx || x == arg_pointer_rtx ||
          REGNO(x) == FRAME_POINTER_REGNUM || REGNO(x) == ARG_POINTER_REGNUM)
        return 1;
      if (loop_has_call && REGNO(x) < FIRST_PSEUDO_REGISTER && call_used_regs[REGNO(x)]) return 0;
      if (times_set(REGNO(x)) < 0) return 2;
      return times_set(REGNO(x)) == 0 ? 1 : 0;
    case MEM:
      if (MEM_VOLATILE_P(x)) return 0;
      if (!RTX_UNCHANGING_P(x)) {
        if (unknown_address_altered) return 0;
        for (int i = loop_store_mems_idx - 1; i >= 0; i--)
          if (true_dependence(loop_store_mems[i], x)) return 0;
      }
      break;
    case ASM_OPERANDS:
      if (MEM_VOLATILE_P(x)) return 0;
      break;
    default:
      break;
  }

  bool conditional = false;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      int tem = invariant_p(XEXP(x, i));
      if (tem == 0) return 0;
      if (tem == 2) conditional = true;
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) {
        int tem = invariant_p(XVECEXP(x, i, j));
        if (tem == 0) return 0;
        if (tem == 2) conditional = true;
      }
    }
  }
  return conditional ? 2 : 1;
}

int consec_sets_invariant_p(rtx reg, int n_sets, rtx insn) {
  int regno = REGNO(reg);
  if (n_sets == SET_COUNT_LIMIT || regno >= n_regs_in_tables) return 0;
  short old = n_times_set[regno];
  n_times_set[regno] = 0;
  int value = 0;
  int count = n_sets - 1;
  rtx p = insn;
  while (count > 0) {
    p = NEXT_INSN(p);
    if (!p) break;
    rtx_code code = GET_CODE(p);
    if (code == INSN)
      if (rtx temp = find_reg_note(p, REG_LIBCALL, nullptr)) p = XEXP(temp, 0);
    int this_one = 0;
    rtx set;
    if (code == INSN && (set = single_set(p)) && GET_CODE(SET_DEST(set)) == REG &&
        REGNO(SET_DEST(set)) == regno) {
      this_one = invariant_p(SET_SRC(set));
      if (this_one != 0) {
        value |= this_one;
      } else if (rtx temp = find_reg_note(p, REG_EQUAL, nullptr)) {
        this_one = CONSTANT_P(XEXP(temp, 0)) ||
                   (find_reg_note(p, REG_RETVAL, nullptr) && invariant_p(XEXP(temp, 0)));
        if (this_one != 0) value |= this_one;
      }
    }
    if (this_one != 0) {
      count--;
    } else if (code != NOTE) {
      n_times_set[regno] = old;
      return 0;
    }
  }
  n_times_set[regno] = old;
  if (count > 0) return 0;
  return 1 + (value & 2);
}

}  // namespace loop

using namespace loop;

// The loop pass over F: finds and checks the loops, numbers the insns by
// position (uid_luid) and runs scan_loop on every valid loop, innermost
// first, moving invariants out, reducing induction variables and unrolling
// as the flags ask; dumps to DUMPFILE when given. Allocates its per-insn
// and per-loop tables for the call only. Fatal when its own insns outgrow
// the tables.
void loop_optimize(rtx f, FILE *dumpfile) {
  check_flow_results("loop_optimize");
  loop_dump_stream = dumpfile;
  init_recog_no_volatile();
  init_alias_analysis();

  max_reg_before_loop = max_reg_num();
  std::vector<char> moved_once_table(static_cast<size_t>(max_reg_before_loop), 0);
  moved_once = moved_once_table.data();
  regs_may_share = nullptr;

  max_loop_num = 0;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_BEG) max_loop_num++;
  if (max_loop_num == 0) return;

  max_uid_for_loop = get_max_uid() + 32 * max_loop_num;
  size_t nuid = static_cast<size_t>(max_uid_for_loop);
  std::vector<int> luid_table(nuid, 0), loop_num_table(nuid, 0);
  uid_luid = luid_table.data();
  uid_loop_num = loop_num_table.data();

  size_t nloops = static_cast<size_t>(max_loop_num);
  std::vector<rtx> starts(nloops), ends(nloops), exit_labels(nloops);
  std::vector<int> outer(nloops), exit_count(nloops);
  std::vector<char> invalid(nloops);
  loop_number_loop_starts = starts.data();
  loop_number_loop_ends = ends.data();
  loop_outer_loop = outer.data();
  loop_invalid = invalid.data();
  loop_number_exit_labels = exit_labels.data();
  loop_number_exit_count = exit_count.data();

  find_and_verify_loops(f);
  // A jump to a label never emitted counts as leaving every loop.
  uid_loop_num[0] = -1;

  reg_scan(f, max_reg_num(), 1);

  if (get_max_uid() > max_uid_for_loop) fatal_insn("the loop pass made more insns than its tables hold:", f);

  // A line-number note shares the position of the insn before it.
  int luid = 0;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) > 0 && luid > 0)
      uid_luid[INSN_UID(insn)] = luid;
    else
      uid_luid[INSN_UID(insn)] = ++luid;
  }
  max_luid = luid + 1;
  for (int uid = 1; uid < max_uid_for_loop; uid++)
    if (uid_luid[uid]) {
      uid_luid[0] = uid_luid[uid];
      break;
    }
  for (int uid = 1; uid < max_uid_for_loop; uid++)
    if (uid_luid[uid] == 0) uid_luid[uid] = uid_luid[uid - 1];

  bool block_trees = flag_unroll_loops && write_symbols != NO_DEBUG;
  if (block_trees) find_loop_tree_blocks();

  for (int l = max_loop_num - 1; l >= 0; l--)
    if (!loop_invalid[l] && loop_number_loop_ends[l])
      scan_loop(loop_number_loop_starts[l], loop_number_loop_ends[l], max_reg_num());

  if (block_trees) unroll_block_trees();

  free_loop_reg_counts();
  last_set_table.free_storage();
  moved_reg_map.free_storage();
  reduced_reg_map.free_storage();
  already_moved_table.free_storage();
  uid_luid = nullptr;
  uid_loop_num = nullptr;
  moved_once = nullptr;
}

}  // namespace compiler
