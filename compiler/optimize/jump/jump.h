// The jump module of the RTL optimizer: classification of jumps, labels and
// their use counts, redirection, inversion and deletion of jumps and insns,
// comparison after register allocation, the condition-code mappings, and
// the passes built on them (jump optimisation, threading, cross jumping).
#pragma once

#include <cstdio>

#include "compiler/core/rtl.h"
#include "compiler/core/upcalls.h"
#include "compiler/i386/desc/i386.h"

namespace compiler {

// Flags of labels, label references, symbols and registers that the jump
// module reads.
inline bool LABEL_PRESERVE_P(const rtx_def *x) { return rtx_flag(x, RTX_S_FLAG); }
inline void SET_LABEL_PRESERVE_P(rtx x, bool on) { set_rtx_flag(x, RTX_S_FLAG, on); }
inline bool LABEL_REF_NONLOCAL_P(const rtx_def *x) { return rtx_flag(x, RTX_V_FLAG); }
inline bool CONSTANT_POOL_ADDRESS_P(const rtx_def *x) { return rtx_flag(x, RTX_U_FLAG); }
inline bool REG_LOOP_TEST_P(const rtx_def *x) { return rtx_flag(x, RTX_S_FLAG); }
inline void SET_REG_LOOP_TEST_P(rtx x, bool on) { set_rtx_flag(x, RTX_S_FLAG, on); }

// ---------------------------------------------------------------------------
// Condition codes.

rtx_code reverse_condition(rtx_code code);
rtx_code swap_condition(rtx_code code);
rtx_code unsigned_condition(rtx_code code);
rtx_code signed_condition(rtx_code code);
int comparison_dominates_p(rtx_code code1, rtx_code code2);
int can_reverse_comparison_p(rtx comparison, rtx insn);

// ---------------------------------------------------------------------------
// Jump, label and insn utilities.

// While the jump optimizer runs: by uid, the first simple jump to a label
// (at the label's uid) and the next simple jump to the same label (at each
// jump's uid); entry 0 heads the list of return jumps.  Null otherwise.
extern rtx *jump_chain;
extern int max_jump_chain;
// Clears the record of where each jump stands in jump_chain's lists; called
// when jump_chain is made.
void start_jump_chain();
// Gives back the chain's link tables once the pass is done.
void finish_jump_chain();
// Puts jump at the head of the list at entry index of jump_chain (nothing
// when either is outside it).
void push_on_jump_chain(rtx jump, int index);

int condjump_p(rtx insn);
int condjump_in_parallel_p(rtx insn);

rtx get_label_before(rtx insn);
rtx get_label_after(rtx insn);
rtx follow_jumps(rtx label);
rtx squeeze_notes(rtx start, rtx end);
void mark_jump_label(rtx x, rtx insn, int cross_jump);

void delete_jump(rtx insn);
void delete_computation(rtx insn);
rtx next_nondeleted_insn(rtx insn);
void delete_for_peephole(rtx from, rtx to);

int redirect_jump(rtx jump, rtx nlabel);
int redirect_exp(rtx *loc, rtx olabel, rtx nlabel, rtx insn);
int invert_jump(rtx jump, rtx nlabel);
int invert_exp(rtx x, rtx insn);
void delete_from_jump_chain(rtx jump);

int true_regnum(rtx x);
int rtx_renumbered_equal_p(rtx x, rtx y);

// ---------------------------------------------------------------------------
// The jump optimizer.

extern int cross_jump_death_matters;

int duplicate_loop_exit_test(rtx loop_start);
int tension_vector_labels(rtx table, int idx);
void redirect_tablejump(rtx jump, rtx nlabel);
int delete_labelref_insn(rtx insn, rtx label, int delete_this);

// Cross jumping.
void find_cross_jump(rtx e1, rtx e2, int minimum, rtx *f1, rtx *f2);
void do_cross_jump(rtx insn, rtx newjpos, rtx newlpos);
int jump_back_p(rtx insn, rtx target);

// Jump threading.
int rtx_equal_for_thread_p(rtx x, rtx y, rtx yinsn);
void mark_modified_reg(rtx dest, rtx setter);

// ---------------------------------------------------------------------------
// Services of the other subsystems that the jump module calls.

// The recogniser and its change groups, the jump pattern and the return
// pattern's condition come from compiler/i386/desc/md.h and
// compiler/i386/md_generators.h, the register tables from
// compiler/regalloc/regalloc.h.
// Reload's find_equiv_reg comes from compiler/regalloc/reload.h.

// Combiner: removes the death note of a register from an insn.
rtx remove_death(int regno, rtx insn);

}  // namespace compiler
