// The register-stack pass: it rewrites the 80387 registers, which the
// allocator and reload treat as the flat hard registers 8 to 15, into
// stack-relative form (8 is the current top st(0), 9 is st(1) ...), with
// the exchanges and pops that keep the real stack as each insn expects.
// The pass entry point reg_to_stack is in compiler/regalloc/regalloc.h.
//
// The second half of this header is shared by the two files of the pass
// (the model and life analysis, the substitution) and by its tests.
#pragma once

#include <cstdio>

#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"

namespace compiler {

// 1 when x contains a REG numbered 8 to 15 anywhere.
int stack_regs_mentioned_p(rtx x);

// ---------------------------------------------------------------------------
// The model of the pass.

constexpr int REG_STACK_SIZE = LAST_STACK_REG - FIRST_STACK_REG + 1;

inline bool STACK_REG_P(const rtx_def *x) {
  return x->code == REG && REGNO(const_cast<rtx>(x)) >= FIRST_STACK_REG &&
         REGNO(const_cast<rtx>(x)) <= LAST_STACK_REG;
}

// The stack at one point: reg[0] is the bottom, reg[top] the top (st(0));
// top is -1 for an empty stack and -2 in a block entry state whose order
// is not chosen yet.  reg_set holds the live virtual stack registers.
struct reg_stack_state {
  int top;
  HARD_REG_SET reg_set;
  unsigned char reg[REG_STACK_SIZE];
};

// Per-function tables, valid while reg_to_stack runs.
extern int blocks;
extern rtx *block_begin;
extern rtx *block_end;
extern char *block_drops_in;
extern reg_stack_state *block_stack_in;
extern HARD_REG_SET *block_out_reg_set;
extern int *block_number;
extern int max_uid;

// The REG of stack register r (8 to 15) in mode m.
rtx fp_mode_reg(int regno, machine_mode mode);

// Internal errors of the pass: the message and the insn, then the end.
[[noreturn]] void stack_internal_error(const char *what, rtx insn);

// Model and life analysis (reg_stack.cc).
void record_label_references(rtx insn, rtx x);
rtx stack_result(tree decl);
void get_asm_operand_lengths(rtx body, int n_operands, int *n_inputs, int *n_outputs);
int constrain_asm_operands(int n_operands, rtx *operands, const char **constraints, int *matches,
                           reg_class *classes);
void dump_stack_info(FILE *file);

// Substitution (reg_stack_subst.cc).
using emit_fn = rtx (*)(rtx pattern, rtx insn);
void convert_regs();
void subst_stack_regs(rtx insn, reg_stack_state *state);
void change_stack(rtx insn, reg_stack_state *old, reg_stack_state *new_, emit_fn when);
void straighten_stack(rtx insn, reg_stack_state *state);
int get_hard_regnum(const reg_stack_state *state, rtx reg);
rtx emit_pop_insn(rtx insn, reg_stack_state *state, rtx reg, emit_fn when);
void emit_swap_insn(rtx insn, reg_stack_state *state, rtx reg);

}  // namespace compiler
