// Conditionals, loops, break and continue.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/expand/stmt_nesting.h"
#include "compiler/core/lowering.h"
#include "compiler/target/i386.h"

namespace compiler {

// Turns conditionals and loops into labels, jumps and loop notes, and sends continue, break and
// other exits to the right label. Each construct pushes a nesting entry when it opens, keeps its
// unplaced labels there while the body is expanded, and places them and pops the entry when it
// closes, so opening and closing calls must pair up. Exits go through expand_goto_internal, which
// deals with the cleanups and stack levels of the contours they leave.
void expand_start_cond(tree cond, int exitflag) {
  nesting_entry *thiscond = push_nesting_entry(&cond_stack);
  thiscond->next_arm_label = gen_label_rtx();
  thiscond->exit_label = exitflag ? gen_label_rtx() : nullptr;
  // One label serves as both exit and endif. Without exitflag it stays null until an else arm
  // needs it, so a plain if places next_arm_label alone.
  thiscond->endif_label = thiscond->exit_label;
  do_jump(cond, thiscond->next_arm_label, nullptr);
}

void expand_start_elseif(tree cond) {
  if (cond_stack->endif_label == nullptr) cond_stack->endif_label = gen_label_rtx();
  emit_jump(cond_stack->endif_label);
  emit_label(cond_stack->next_arm_label);
  cond_stack->next_arm_label = gen_label_rtx();
  do_jump(cond, cond_stack->next_arm_label, nullptr);
}

void expand_start_else() {
  if (cond_stack->endif_label == nullptr) cond_stack->endif_label = gen_label_rtx();
  emit_jump(cond_stack->endif_label);
  emit_label(cond_stack->next_arm_label);
  cond_stack->next_arm_label = nullptr;
}

// Tests COND inside an else arm that expand_start_else has opened. It overwrites next_arm_label,
// so a label still waiting there would never be placed.
void expand_elseif(tree cond) {
  cond_stack->next_arm_label = gen_label_rtx();
  do_jump(cond, cond_stack->next_arm_label, nullptr);
}

void expand_end_cond() {
  nesting_entry *thiscond = cond_stack;
  do_pending_stack_adjust();
  // Without an exit label, a plain if has only next_arm_label to place, an if with else only the
  // endif label, and an else-if chain lacking a final else has both.
  if (thiscond->next_arm_label != nullptr) emit_label(thiscond->next_arm_label);
  if (thiscond->endif_label != nullptr) emit_label(thiscond->endif_label);
  pop_nesting_entry(thiscond);
  last_expr_type = nullptr;
}

void *expand_start_loop(int exit_flag) {
  nesting_entry *thisloop = push_nesting_entry(&loop_stack);
  thisloop->start_label = gen_label_rtx();
  thisloop->end_label = gen_label_rtx();
  thisloop->alt_end_label = nullptr;
  thisloop->continue_label = thisloop->start_label;
  thisloop->exit_label = exit_flag ? thisloop->end_label : nullptr;
  // Pending stack pops and queued side effects are emitted ahead of the start label, so they run
  // once on entry and not on every iteration.
  do_pending_stack_adjust();
  emit_queue();
  emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  emit_label(thisloop->start_label);
  return thisloop;
}

void *expand_start_loop_continue_elsewhere(int exit_flag) {
  auto *thisloop = static_cast<nesting_entry *>(expand_start_loop(exit_flag));
  loop_stack->continue_label = gen_label_rtx();
  return thisloop;
}

void expand_loop_continue_here() {
  do_pending_stack_adjust();
  emit_note(nullptr, NOTE_INSN_LOOP_CONT);
  emit_label(loop_stack->continue_label);
}

namespace {

bool conditional_jump_p(rtx insn) {
  return GET_CODE(insn) == JUMP_INSN && GET_CODE(PATTERN(insn)) == SET && SET_DEST(PATTERN(insn)) == pc_rtx &&
         GET_CODE(SET_SRC(PATTERN(insn))) == IF_THEN_ELSE;
}

bool refers_to_label(rtx arm, rtx label) {
  return label != nullptr && GET_CODE(arm) == LABEL_REF && XEXP(arm, 0) == label;
}

// When optimising, an exit test at the top of the loop moves to the
// bottom: the loop is entered by a jump to the test, which then joins the
// backward branch. Returns the loop's start label afterwards.
rtx move_exit_test(nesting_entry *loop, rtx start_label) {
  rtx last_test_insn = nullptr;
  int num_insns = 0;
  for (rtx insn = NEXT_INSN(start_label); insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CALL_INSN || GET_CODE(insn) == CODE_LABEL) break;
    if (GET_CODE(insn) == NOTE &&
        (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_BEG || NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END))
      break;
    if (GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == INSN) num_insns++;
    // Insns are counted from the top of the loop, but the limit applies only once a test is found:
    // after a test at insn 5, further tests up to insn 30 extend the stretch, while a first test
    // at insn 40 ends the search right after it.
    if (last_test_insn != nullptr && num_insns > 30) break;

    if (conditional_jump_p(insn)) {
      rtx src = SET_SRC(PATTERN(insn));
      for (int arm = 1; arm <= 2; arm++)
        if (refers_to_label(XEXP(src, arm), loop->end_label) ||
            refers_to_label(XEXP(src, arm), loop->alt_end_label))
          last_test_insn = insn;
    }
    if (last_test_insn == nullptr && GET_CODE(insn) == JUMP_INSN && GET_CODE(PATTERN(insn)) == SET &&
        SET_DEST(PATTERN(insn)) == pc_rtx &&
        (refers_to_label(SET_SRC(PATTERN(insn)), loop->end_label) ||
         refers_to_label(SET_SRC(PATTERN(insn)), loop->alt_end_label)))
      last_test_insn = NEXT_INSN(insn);  // the barrier after it
  }
  if (last_test_insn == nullptr || last_test_insn == get_last_insn()) return start_label;
  // After syntax errors a sequence the parser never ended (a statement
  // expression cut short) may be current while the loop's start is in the
  // chain around it: nothing is moved from one chain into another.
  if (errorcount) {
    rtx insn = last_test_insn;
    while (NEXT_INSN(insn) != nullptr) insn = NEXT_INSN(insn);
    if (insn != get_last_insn()) return start_label;
  }

  // The order start_label, test, body becomes: jump to start_label, barrier, newstart, body,
  // start_label, test. expand_end_loop then adds the jump to newstart. A LOOP_CONT note just
  // before start_label moves with it, so it still marks the test.
  rtx newstart = gen_label_rtx();
  rtx start_move = start_label;
  rtx before = PREV_INSN(start_label);
  if (before != nullptr && GET_CODE(before) == NOTE && NOTE_LINE_NUMBER(before) == NOTE_INSN_LOOP_CONT)
    start_move = before;
  emit_label_after(newstart, PREV_INSN(start_move));
  reorder_insns(start_move, last_test_insn, get_last_insn());
  emit_jump_insn_after(gen_jump(start_label), PREV_INSN(newstart));
  emit_barrier_after(PREV_INSN(newstart));
  return newstart;
}

}  // namespace

void expand_end_loop() {
  nesting_entry *thisloop = loop_stack;
  rtx start_label = thisloop->start_label;

  // This must come before move_exit_test, which looks for the note directly in front of the start
  // label.
  if (thisloop->continue_label == start_label) emit_note_before(NOTE_INSN_LOOP_CONT, start_label);
  do_pending_stack_adjust();

  rtx last = get_last_insn();
  if (optimize && !(last != nullptr && conditional_jump_p(last))) start_label = move_exit_test(thisloop, start_label);

  emit_jump(start_label);
  emit_note(nullptr, NOTE_INSN_LOOP_END);
  emit_label(thisloop->end_label);
  pop_nesting_entry(thisloop);
  last_expr_type = nullptr;
}

// A null WHICHLOOP means the innermost loop; with no loop open, nothing is emitted and the result
// is 0. The jump is backward if the continue label is the start label.
int expand_continue_loop(void *whichloop) {
  auto *loop = static_cast<nesting_entry *>(whichloop);
  last_expr_type = nullptr;
  if (loop == nullptr) loop = loop_stack;
  if (loop == nullptr) return 0;
  expand_goto_internal(nullptr, loop->continue_label, nullptr);
  return 1;
}

int expand_exit_loop(void *whichloop) {
  auto *loop = static_cast<nesting_entry *>(whichloop);
  last_expr_type = nullptr;
  if (loop == nullptr) loop = loop_stack;
  if (loop == nullptr) return 0;
  expand_goto_internal(nullptr, loop->end_label, nullptr);
  return 1;
}

int expand_exit_loop_if_false(void *whichloop, tree cond) {
  auto *loop = static_cast<nesting_entry *>(whichloop);
  last_expr_type = nullptr;
  if (loop == nullptr) loop = loop_stack;
  if (loop == nullptr) return 0;
  rtx label = gen_label_rtx();
  do_jump(cond, nullptr, label);
  rtx last_insn = get_last_insn();
  // A compound condition can leave a label of do_jump's own as the last insn, reached when COND is
  // false. The exit jump follows it, so jumps to that label are exits too, and move_exit_test
  // recognises them through alt_end_label.
  if (last_insn != nullptr && GET_CODE(last_insn) == CODE_LABEL) loop->alt_end_label = last_insn;
  expand_goto_internal(nullptr, loop->end_label, nullptr);
  emit_label(label);
  return 1;
}

// Searches entries of every kind from the innermost outwards; those opened without an exit flag
// have no exit label and are passed over.
int expand_exit_something() {
  last_expr_type = nullptr;
  for (nesting_entry *n = nesting_stack; n != nullptr; n = n->all)
    if (n->exit_label != nullptr) {
      expand_goto_internal(nullptr, n->exit_label, nullptr);
      return 1;
    }
  return 0;
}

int preserve_subexpressions_in_loop_p() {
  if (loop_stack == nullptr) return 0;
  rtx insn = get_last_insn_anywhere();
  // Insn numbers grow as insns are made, so the difference approximates the loop's size so far.
  // With 10 non-fixed registers, a difference of 29 passes and 30 does not.
  return insn != nullptr && INSN_UID(insn) - INSN_UID(loop_stack->start_label) < n_non_fixed_regs * 3;
}

int in_control_zone_p() { return cond_stack || loop_stack || case_stack; }

}  // namespace compiler
