// The instruction combiner: what it knows about the bits of register values
// and expressions.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

// The REG_DEAD note of regno taken off insn (its death no longer counted),
// or null when insn has none.
rtx remove_death(int regno, rtx insn);

// The mask of a mode's bits: 2^bits - 1, all ones for 32 bits or more, 0 for
// VOIDmode.
unsigned combine_mode_mask(machine_mode mode);

// The bits of x, taken in mode, that may be nonzero.
unsigned nonzero_bits(rtx x, machine_mode mode);
// How many high-order bits of x, taken in mode, are known to equal its sign
// bit (at least 1).
int num_sign_bit_copies(rtx x, machine_mode mode);

// The whole-function facts about pseudo registers that the combiner's first
// scan gathers: start_known_bits allocates them for nregs registers (all
// unknown) and marks them not yet valid; finish_known_bits releases them.
void start_known_bits(int nregs);
void finish_known_bits();
// Once the first scan is over the facts are consulted (valid = 1).
void set_nonzero_sign_valid(int valid);
// Record a fact directly: used by the scan and by tests.
void set_reg_known_bits(int regno, unsigned nonzero, int sign_copies);

}  // namespace compiler

namespace compiler {

// Merge the operation (op1, const1), to be applied first, into the pending
// outer operation (*pop0, *pconst0) of mode, so that one operation does the
// work of both: op0(op1(a, const1), const0).  An operation is NIL (none),
// NEG, PLUS, AND, IOR, XOR or SET (the result is the constant).  Sets
// *pcomp_p when the merged operation applies to the complement of a.  False
// when the two cannot be written as one; then nothing is changed.
bool merge_outer_ops(rtx_code *pop0, int *pconst0, rtx_code op1, int const1, machine_mode mode,
                     int *pcomp_p);

}  // namespace compiler

namespace compiler {

// The hard registers that the pattern being recognised uses: cleared, or one
// more register noted.
void clear_newpat_used_regs();
void note_newpat_used_reg(int regno);
// 1 when reg holds no needed value just before insn: a clobber of it or its
// death note comes first walking back through the block, or it is not live
// at the block's start; 0 when it may be live.
int reg_dead_at_p(rtx reg, rtx insn);

}  // namespace compiler
