// The loop optimizer's set-up and the costs it works with.
#pragma once

#include "compiler/core/obstacks.h"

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

void init_loop();

}  // namespace compiler
