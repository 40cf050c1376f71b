// The diagnostics capture of the compiler's unit tests. A program that links
// compiler_test_messages has the diagnostics sink pointed at a list: each
// message is kept as "kind: text" instead of being located, counted and
// printed, so a test reads the messages of the code it drives from the list
// rather than from its standard error.
#pragma once

#include <string>
#include <vector>

namespace compiler::testing {

// The messages kept since the last clear_messages.
std::vector<std::string> &messages();
void clear_messages();

}  // namespace compiler::testing
