// The loop optimizer: its once-per-run set-up, the costs it works with, and
// what it leaves for register allocation. The pass itself, loop_optimize,
// is declared with the other passes in compiler/optimize/optimize.h.
#pragma once

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"

namespace compiler {

// The loop optimizer's own costs. They live in a namespace of their own:
// the expander keeps an add_cost of its own and regalloc has a copy_cost
// routine.
namespace loop {
// Cost of adding two word-mode registers, and of a register copy.
extern int add_cost;
extern int copy_cost;
}  // namespace loop

// Trial expressions of the induction-variable search live here and are freed
// after each trial.
extern obstack temp_obstack;

// Pairs of registers (two expression-list entries each) that may be given
// one hard register: a register cleared for a zero extension and the one
// its clearing was combined with. loop_optimize empties the list; global
// allocation reads it.
extern rtx regs_may_share;

// Once per compilation: the cost of an add and of a copy for the loop
// optimizer's benefit sums, and its temporary obstack.
void init_loop();

}  // namespace compiler
