// Builders of instruction chains for the optimizer tests. The chains are
// real i386 instructions, recognised by the description's own recogniser.
#pragma once

#include <string>

#include "tests/compiler/support/rtl_text.h"

namespace compiler {

// Whether the function's epilogue is a bare return, the condition of the
// return pattern after reload: without a frame pointer it is; with one and a
// saved register (the default of start_function) it is not.
void set_simple_epilogue(bool simple);
// Whether X contains a return.
bool mentions_return(rtx x);

void start_function();
rtx reg(machine_mode mode, int regno);
using testing::cint;
rtx set(rtx dest, rtx src);
rtx label_ref(rtx label);
rtx emit_jump_to(rtx label);
rtx emit_cond_jump(rtx_code code, rtx label, bool inverted = false);
rtx emit_compare(rtx a, rtx b);
rtx emit_move(rtx dest, rtx src);
rtx emit_line(int line);
rtx emit_new_label();
// The chain from the first insn in a compact form: labels "L<uid>/<uses>",
// insns "i<uid>", jumps "j<uid>" followed by ">L<uid>" or ">ret", calls
// "c<uid>", barriers "|", notes by kind ("beg", "end", "fend", "dlab", ...)
// and line-number notes "n<line>".
std::string chain();

}  // namespace compiler
