// The RTL optimizer's passes as the pass driver runs them: the jump pass and
// jump threading, common-subexpression elimination, the loop optimizer, the
// instruction combiner, scheduling and the saving and output of inline
// functions.
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"

namespace compiler {

// The jump pass: deletes unreachable code and unused labels and, when
// optimizing, simplifies, threads and (with CROSS_JUMP; 2 after the stack
// conversion) cross-jumps jumps, deleting no-op moves with NOOP_MOVES and
// dead pseudo stores when AFTER_REGSCAN.
void jump_optimize(rtx insns, int cross_jump, int noop_moves, int after_regscan);
// Set by jump_optimize: whether control can reach the end of the function.
extern int can_reach_end;
// Redirects conditional jumps past later jumps on the same condition.
void thread_jumps(rtx insns, int max_reg, int flag_before_loop);

// Common-subexpression elimination over extended blocks; nonzero when jump
// optimization should run again.
int cse_main(rtx insns, int nregs, int after_loop, FILE *file);
// Deletes the insns whose results nothing uses.
void delete_dead_from_cse(rtx insns, int nregs);

// Moves invariants out of loops, reduces induction variables, unrolls.
void loop_optimize(rtx insns, FILE *file);

// Merges insns with the insns that feed them when the result is recognised.
void combine_instructions(rtx insns, int nregs);
// The combiner's counts for the function just compiled.
void dump_combine_stats(FILE *file);
// The combiner's counts over the whole compilation.
void dump_combine_total_stats(FILE *file);

// Insn scheduling: nothing to do on this target.
void schedule_insns(FILE *file);

// Why the current function FNDECL cannot be inlined, or null.
const char *function_cannot_inline_p(tree fndecl);
// Keeps the insn chain of FNDECL itself for inlining (DECL_SAVED_INSNS), for
// a function whose output is deferred: the chain must not be compiled on.
void save_for_inline_nocopy(tree fndecl);
// Saves a copy of FNDECL's chain for inlining and compiles the function too.
void save_for_inline_copying(tree fndecl);
// Compiles out of line an inline function whose chain was saved.
void output_inline_function(tree fndecl);
// Sets DECL_ABSTRACT to SETTING on DECL and, for a function, its parameters
// and every declaration and block in its body.
void set_decl_abstract_flags(tree decl, int setting);

}  // namespace compiler
