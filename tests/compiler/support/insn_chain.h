// Insns made by hand for the passes that read a chain as the emitter leaves
// it: each element gets the next uid of the test program.
#pragma once

#include <vector>

#include "compiler/core/rtl.h"

namespace compiler::testing {

// A bare element of CODE with a fresh uid.
rtx element(rtx_code code);
// An insn of CODE around PATTERN, not yet recognised, with no links or notes.
rtx insn(rtx pattern, rtx_code code = INSN);
// A code label of NUMBER.
rtx label(int number);
// Links the elements in this order into one chain; returns its first.
rtx link(std::vector<rtx> chain);

}  // namespace compiler::testing
