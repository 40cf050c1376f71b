// The jump optimizer: jump optimisation, threading and cross jumping, built
// on the jump toolkit of compiler/core/jump_utils.h.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

// ---------------------------------------------------------------------------
// The jump optimizer.

int duplicate_loop_exit_test(rtx loop_start);
int tension_vector_labels(rtx table, int idx);
void redirect_tablejump(rtx jump, rtx nlabel);
int delete_labelref_insn(rtx insn, rtx label, int delete_this);

// Cross jumping.
void find_cross_jump(rtx e1, rtx e2, int minimum, rtx *f1, rtx *f2);
// Whether no jump on the list of E1's label can begin a cross jump with
// E1, shown without walking the list; list_jump_label notes a jump the scan
// has looked at, forget_label_users starts the record again.
bool cross_jump_hopeless(rtx e1);
void list_jump_label(rtx insn);
void forget_label_users();
// Finds, for the return INSN, the first other return on the list of
// returns for which find_cross_jump (INSN, T, 2) finds a run, and answers
// the run as find_cross_jump does (both null when none);
// find_label_cross_jump does the same for the simple jump INSN and the
// other jumps on the list of LABEL that still go there. What they keep of
// the lists holds until forget_jump_records.
void find_return_cross_jump(rtx insn, rtx *newjpos, rtx *newlpos);
void find_label_cross_jump(rtx insn, rtx label, rtx *newjpos, rtx *newlpos);
void forget_jump_records();
void do_cross_jump(rtx insn, rtx newjpos, rtx newlpos);
int jump_back_p(rtx insn, rtx target);

// Jump threading.
int rtx_equal_for_thread_p(rtx x, rtx y, rtx yinsn);
void mark_modified_reg(rtx dest, rtx setter);

}  // namespace compiler
