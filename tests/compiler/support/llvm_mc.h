// The LLVM assembler as the peer that reads the assembly text of a test.
#pragma once

#include <string>

namespace compiler::testing {

// The exit status of llvm-mc assembling TEXT into an i386 ELF object that is
// thrown away; -1 when the text could not be handed over.
int llvm_mc_status(const std::string &text);

}  // namespace compiler::testing
