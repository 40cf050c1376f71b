// Memory alias analysis: whether two memory references may overlap.
#pragma once

#include "compiler/core/rtl.h"

namespace compiler {

// For each pseudo register below reg_known_value_size, a value it holds
// throughout the function, or its own REG when none is known.
extern rtx *reg_known_value;
extern int reg_known_value_size;

// Fills reg_known_value for the current function: a pseudo set once with a
// REG_EQUAL (or any set with a REG_EQUIV) note holds that value, others
// stand for themselves.
void init_alias_analysis();
rtx canon_rtx(rtx x);
int rtx_equal_for_memref_p(rtx x, rtx y);
rtx find_symbolic_term(rtx x);
// Whether xsize bytes at x may overlap ysize bytes at y + c; a size of 0
// stands for a reference of any extent.
int memrefs_conflict_p(int xsize, rtx x, int ysize, rtx y, int c);
int true_dependence(rtx mem, rtx x);
int anti_dependence(rtx mem, rtx x);
int output_dependence(rtx mem, rtx x);
int read_dependence(rtx mem, rtx x);

// schedule_insns (declared with the other passes) does nothing on this
// target; these keep a scheduler's dependence links in an insn's log links.
void add_dependence(rtx insn, rtx elem, reg_note kind);
void remove_dependence(rtx insn, rtx elem);

}  // namespace compiler
