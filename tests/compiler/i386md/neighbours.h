// Test doubles for the services the instruction patterns call in other
// subsystems; output_asm_insn collects the templates it is given.
#pragma once

#include <string>
#include <vector>

namespace compiler {
extern std::vector<std::string> printed_templates;
// What simple_386_epilogue answers.
extern int simple_epilogue_answer;
}  // namespace compiler
