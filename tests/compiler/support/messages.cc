// The diagnostics capture: linking this file points the diagnostics sink at
// a list, so each message is kept as "kind: text" instead of being printed
// and counted.
#include "tests/compiler/support/messages.h"

#include "compiler/core/diagnostic.h"

namespace compiler::testing {

namespace {
std::vector<std::string> captured;

void capture(const char *kind, const char *text) { captured.push_back(std::string(kind) + ": " + text); }

const bool sink_installed = (diagnostic_capture = capture, true);
}  // namespace

std::vector<std::string> &messages() { return captured; }
void clear_messages() { captured.clear(); }

}  // namespace compiler::testing
