// The start-up the compiler's unit tests share.
#pragma once

namespace compiler::testing {

// Starts, once in a program, what every test that builds trees or RTL
// needs first: the obstacks, the tree codes and the RTL tables. A front
// end's test environment goes on from there with its own lexer, types and
// declarations.
void start_trees_and_rtl();

// Starts, once in a program, what every back-end test needs before its first
// function: start_trees_and_rtl and the shared RTL objects (with line-number
// notes). Each test then starts its own function with init_emit and sets the
// target tables it needs.
void start_back_end();

}  // namespace compiler::testing
