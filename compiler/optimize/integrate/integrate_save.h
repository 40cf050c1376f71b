// What the two ways of saving a function for inlining share.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

// Makes the header of the function being saved, maps its parameter
// registers to their declarations and marks every parameter read-only; the
// scan that follows starts inside the parameter set-up.
rtx initialize_for_inline(tree fndecl, int first_labelno, int last_labelno, int max_regno,
                          int copying);
// Records the chain in the header and hangs the header on the declaration.
void finish_inline(tree fndecl, rtx head);
// The scan of the chain being saved has reached the first insn after the
// parameter set-up.
void set_inline_save_past_parms();
// A store into reg: a parameter living in that pseudo register is modified
// when the store follows the parameter set-up.
void note_modified_parmregs(rtx reg, rtx setter);

}  // namespace compiler
