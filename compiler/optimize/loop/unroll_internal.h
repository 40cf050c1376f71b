// State shared by the unroller's files: the kinds of unrolling and the
// tables of split induction variables.
#pragma once

#include <unordered_map>

#include "compiler/optimize/integrate/integrate.h"
#include "compiler/optimize/loop/loop_internal.h"

namespace compiler::loop {

enum unroll_kind { UNROLL_COMPLETE = 0, UNROLL_BY_FACTOR = 1, UNROLL_NAIVE = 2 };

// Per register existing when the unroller started (splittable_regs_size of
// them): the running offset of a split register, how many insns update it,
// and the giv whose sets drive the address givs combined with it. Only the
// registers of the loop being unrolled have entries (a register without one
// reads as none), so a loop's tables cost what its body mentions.
template <typename T>
using split_table = std::unordered_map<int, T>;
extern split_table<rtx> splittable_regs;
extern split_table<int> splittable_regs_updates;
extern split_table<induction_var *> addr_combined_regs;
extern int splittable_regs_size;

void init_reg_map(insn_copy_map *map, int maxregnum);
int find_splittable_regs(unroll_kind kind, rtx loop_start, rtx loop_end, rtx end_insert_before, int unroll_number);
void copy_loop_body(rtx copy_start, rtx copy_end, insn_copy_map *map, rtx exit_label, int last_iteration,
                    unroll_kind kind, rtx start_label, rtx loop_end, rtx insert_before, rtx copy_notes_from);
rtx remap_split_bivs(rtx x);

}  // namespace compiler::loop
