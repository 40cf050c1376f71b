// The optimising allocator: register equivalences and copy optimisation,
// local and global allocation and the saving of call-clobbered registers.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

// Records memory and constant equivalences of pseudos, removes copies and
// substitutes single-use values; run by local allocation first.
void update_equiv_regs();
int validate_equiv_mem(rtx start, rtx reg, rtx memref);
int memref_referenced_p(rtx memref, rtx x);
int memref_used_between_p(rtx memref, rtx start, rtx end);
void optimize_reg_copy_1(rtx insn, rtx dest, rtx src);
void optimize_reg_copy_2(rtx insn, rtx dest, rtx src);

// The number of alternatives of a constraint that accept only a match with
// operand 0.
int requires_inout(const char *p);

// Caller-save: one save or restore of a hard register before insn, and the
// restores of the saved registers that x references.
int insert_save_restore(rtx insn, int save, int regno, machine_mode mode, int max_restore);
void restore_referenced_regs(rtx x, rtx insn, machine_mode mode);

}  // namespace compiler
