// Output functions of the integer patterns and the condition-code bits they
// record (the record itself, cc_status, is the final pass's:
// compiler/output/final.h).
#pragma once

#include <cstdio>

#include "compiler/target/md_rows.h"

namespace compiler {

enum : int {
  CC_OPERANDS_SWAPPED = 0x1,
  CC_VALUE_NOT_NEGATIVE = 0x4,
  CC_OVERFLOW_UNUSABLE = 0x8,
  CC_UNSIGNED_ONLY = 0x80,
  CC_FROM_80387 = 0x800,
  CC_ZERO_IN_NOT_CARRY = 0x1000,
};

const char *output_move_memory(rtx *operands, rtx insn, int length, int tmp_start, int n_operands);
const char *output_move_pushmem(rtx *operands, rtx insn, int length, int tmp_start, int n_operands);

// 80387 support routines (md_float_output.cc).
// Prints the push of a floating value held in general registers, the
// template with operand 0 the register and operand 1 the word at the stack
// pointer, and the release of the stack space.
void output_op_from_reg(rtx op, const char *templ);
// Prints the store of the stack top into general registers through the
// machine stack; dies pops the stack top.
void output_to_reg(rtx op, int dies);
const char *output_fix_trunc(rtx insn, rtx *operands);
const char *output_float_compare(rtx insn, rtx *operands);
// Turns the 80387 status word into processor flags for the next cc0 user.
const char *output_fp_cc0_set(rtx insn);
const char *output_387_binary_op(rtx insn, rtx *operands);

// Numbers of the local labels of the find-first-set sequences.
extern int ffssi_label_number;
extern int ffshi_label_number;

}  // namespace compiler
