// The jump toolkit, shared by the RTL passes beside the insn chain it works
// on: classification of jumps, labels and their use counts, redirection,
// inversion and deletion of jumps and insns, comparison after register
// allocation, and the condition-code mappings. The jump optimizer that is
// built on it is compiler/optimize/jump.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

// Flags of labels, label references, symbols and registers that the jump
// toolkit and the jump optimizer read.
inline bool LABEL_PRESERVE_P(const rtx_def *x) { return rtx_flag(x, RTX_S_FLAG); }
inline void SET_LABEL_PRESERVE_P(rtx x, bool on) { set_rtx_flag(x, RTX_S_FLAG, on); }
inline bool LABEL_REF_NONLOCAL_P(const rtx_def *x) { return rtx_flag(x, RTX_V_FLAG); }
inline bool CONSTANT_POOL_ADDRESS_P(const rtx_def *x) { return rtx_flag(x, RTX_U_FLAG); }
inline bool REG_LOOP_TEST_P(const rtx_def *x) { return rtx_flag(x, RTX_S_FLAG); }
inline void SET_REG_LOOP_TEST_P(rtx x, bool on) { set_rtx_flag(x, RTX_S_FLAG, on); }

// ---------------------------------------------------------------------------
// Condition codes.

// The comparison true exactly when CODE is false (integer sense), CODE with
// its operands exchanged, and CODE made unsigned or signed; each aborts on
// a code that is no comparison.
rtx_code reverse_condition(rtx_code code);
rtx_code swap_condition(rtx_code code);
rtx_code unsigned_condition(rtx_code code);
rtx_code signed_condition(rtx_code code);
// Whether CODE1 holding implies CODE2 holding for the same operands.
int comparison_dominates_p(rtx_code code1, rtx_code code2);
int can_reverse_comparison_p(rtx comparison, rtx insn);

// ---------------------------------------------------------------------------
// Jump, label and insn utilities.

// While the jump optimizer runs: by uid, the first simple jump to a label
// (at the label's uid) and the next simple jump to the same label (at each
// jump's uid); entry 0 heads the list of return jumps.  Null otherwise.
extern rtx *jump_chain;
extern int max_jump_chain;
// The last jump redirect_jump made a plain return and put on the list of
// returns, with insn_chain_edits before and after it did so.
extern rtx jump_made_return;
extern unsigned edits_before_made_return, edits_after_made_return;
// Clears the record of where each jump stands in jump_chain's lists; called
// when jump_chain is made.
void start_jump_chain();
// Gives back the chain's link tables once the pass is done.
void finish_jump_chain();
// Puts jump at the head of the list at entry index of jump_chain (nothing
// when either is outside it).
void push_on_jump_chain(rtx jump, int index);
// Set by the jump optimizer for its run after the register-stack
// conversion (cross_jump 2): the stack registers an insn's death notes name
// are then pops, which deleting the insn keeps and cross jumping compares.
extern int cross_jump_death_matters;

// Whether INSN's pattern (for the second, the first element of its PARALLEL)
// is a simple jump or a conditional jump to a label or return, the other arm
// pc.
int condjump_p(rtx insn);
int condjump_in_parallel_p(rtx insn);

// The label just before (after) INSN, notes skipped, made when there is
// none (a new one after INSN starts with no uses).
rtx get_label_before(rtx insn);
rtx get_label_after(rtx insn);
// The final destination of a chain of unconditional jumps starting at
// LABEL, up to 10 deep, not entering a loop before reload nor reaching a
// dispatch table; LABEL itself when the chain loops or is too long.
rtx follow_jumps(rtx label);
// Moves the block and loop notes between START and END to before START, so
// the range can be moved or deleted; returns the new start of the range.
rtx squeeze_notes(rtx start, rtx end);
void mark_jump_label(rtx x, rtx insn, int cross_jump);

rtx delete_insn(rtx insn);
void delete_jump(rtx insn);
void delete_computation(rtx insn);
rtx next_nondeleted_insn(rtx insn);
void delete_for_peephole(rtx from, rtx to);

// Makes JUMP go to NLABEL (null: return) instead of its JUMP_LABEL, keeping
// the label use counts and jump_chain up to date and deleting the old label
// when unused. Returns 0, changing nothing, when the new form is refused.
int redirect_jump(rtx jump, rtx nlabel);
// Replaces, in the expression at LOC of INSN, references to OLABEL (null:
// a return) by NLABEL (null: a return), the latter through validate_change;
// 0 when a change is refused.
int redirect_exp(rtx *loc, rtx olabel, rtx nlabel, rtx insn);
// Inverts the condition of JUMP and makes it go to NLABEL; 0, with JUMP
// unchanged, when either step is refused.
int invert_jump(rtx jump, rtx nlabel);
// Inverts every IF_THEN_ELSE in X (part of INSN): the comparison reversed
// when that is allowed and recognised, else the arms exchanged. 0 when a
// change is refused.
int invert_exp(rtx x, rtx insn);
void delete_from_jump_chain(rtx jump);

// The hard register X stands for (a pseudo's allocated register, a SUBREG's
// word offset added), a pseudo REG's own number when it has none, or -1 for
// a SUBREG of such a pseudo or anything that is not a register.
int true_regnum(rtx x);
// Whether X and Y are equal with pseudos replaced by their hard registers.
int rtx_renumbered_equal_p(rtx x, rtx y);

}  // namespace compiler
