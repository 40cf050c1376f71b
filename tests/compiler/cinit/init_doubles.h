#pragma once

#include <string>

namespace compiler::testing {
// What the doubles of the assembler output were asked to write.
extern std::string assembled;
}  // namespace compiler::testing
