// The i386 instruction patterns' facts: how many there are, the operand
// limits, the signatures of the rows' predicates, output functions and
// generators, and the pattern names as the RTL printer reads them. The
// recogniser that works with the patterns is the lowering's
// (compiler/core/lowering.h).
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"

namespace compiler {

// The rows of the pattern table (md_table.h, which checks the count).
constexpr int NUM_INSN_CODES = 332;
constexpr int MAX_RECOG_OPERANDS = 10;
constexpr int MAX_DUP_OPERANDS = 3;

using insn_operand_predicate_fn = int (*)(rtx op, machine_mode mode);
using insn_output_fn = const char *(*)(rtx *operands, rtx insn);
// Generators take up to eight operands; unused trailing arguments are null.
using insn_gen_fn = rtx (*)(rtx, rtx, rtx, rtx, rtx, rtx, rtx, rtx);

// The pattern names as the RTL printer reads them: insn_name once the
// tables are built.
extern const char *const *insn_name_ptr;

}  // namespace compiler
