// The start-up the compiler's unit tests share.
#pragma once

namespace compiler::testing {

// Starts, once in a program, what every back-end test needs before its first
// function: the obstacks, the tree codes, the RTL tables and the shared RTL
// objects (with line-number notes). Each test then starts its own function
// with init_emit and sets the target tables it needs.
void start_back_end();

}  // namespace compiler::testing
