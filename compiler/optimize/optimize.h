// The RTL optimizer's passes as the pass driver runs them: the jump pass and
// jump threading, common-subexpression elimination, the loop optimizer, the
// instruction combiner, scheduling and the saving and output of inline
// functions.
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"

namespace compiler {

void jump_optimize(rtx insns, int cross_jump, int noop_moves, int after_regscan);
// Set by jump_optimize: whether control can reach the end of the function.
extern int can_reach_end;
void thread_jumps(rtx insns, int max_reg, int flag_before_loop);

int cse_main(rtx insns, int nregs, int after_loop, FILE *file);
void delete_dead_from_cse(rtx insns, int nregs);

void loop_optimize(rtx insns, FILE *file);

void combine_instructions(rtx insns, int nregs);
void dump_combine_stats(FILE *file);
void dump_combine_total_stats(FILE *file);

void schedule_insns(FILE *file);

const char *function_cannot_inline_p(tree fndecl);
void save_for_inline_nocopy(tree fndecl);
void save_for_inline_copying(tree fndecl);
void output_inline_function(tree fndecl);
void set_decl_abstract_flags(tree decl, int setting);

}  // namespace compiler
