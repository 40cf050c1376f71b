// output_asm_insn double: collects the templates instead of writing them.
#include "compiler/i386/md_output.h"
#include "tests/compiler/i386md/neighbours.h"

namespace compiler {

std::vector<std::string> printed_templates;

void output_asm_insn(const char *templ, rtx *) { printed_templates.emplace_back(templ); }

}  // namespace compiler
