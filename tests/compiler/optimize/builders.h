// Test doubles of the recogniser and shared helpers of the jump tests.
#pragma once

#include <string>

#include "compiler/optimize/jump.h"

namespace compiler {

// When set, the recogniser double refuses every change.
extern int refuse_changes;
// What the double of the return pattern's condition answers.
extern int return_pattern_ok;
// Whether X contains a return.
bool mentions_return(rtx x);

void start_function();
rtx reg(machine_mode mode, int regno);
rtx cint(int v);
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
