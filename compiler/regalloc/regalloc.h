// Register allocation as the other passes see it: the pieces of the
// allocator without optimisation, the register preferences, and the passes
// as the pass driver runs them. The register sets, the basic blocks, the
// register statistics they work on and the hard register each pseudo gets
// (reg_renumber) are the flow analysis's record (compiler/core/flow.h).
#pragma once

#include <cstdio>

#include "compiler/core/rtl.h"
#include "compiler/core/upcalls.h"
#include "compiler/target/i386.h"

namespace compiler {

// ---------------------------------------------------------------------------
// The allocator without optimisation (stupid.cc): its pieces.

int stupid_reg_compare(int r1, int r2);
int stupid_find_reg(int crosses_call, reg_class class_, machine_mode mode, int born, int dead);
void stupid_mark_refs(rtx x, rtx insn);

// ---------------------------------------------------------------------------
// Register preferences: per pseudo, null when the current function has none.

extern signed char *prefclass;
extern signed char *altclass;
// The pieces of the preference pass: the cost of copying x of the mode into
// a register of the class, the charging of the registers of an address, and
// the costing of the alternatives of one insn.
int copy_cost(rtx x, machine_mode mode, reg_class class_, int to_p);
void record_address_regs(rtx x, reg_class class_, int scale);
void record_reg_classes(int n_alts, int n_ops, rtx *ops, machine_mode *modes, const char **constraints, rtx insn);

// ---------------------------------------------------------------------------
// The passes, in the order the pass driver runs them, and their dumps.

// Once per compilation: how deep addresses may nest memory, whether a symbol
// may be an indirect address and a register sum valid, and reload's obstack.
void init_reload();
// Once per compilation: the save modes and save/restore insns per register.
void init_caller_save();
// Forgets the preferences of the previous function (prefclass null).
void regclass_init();
// Chooses every pseudo's preferred and alternate class (prefclass, altclass)
// from the costs of the insns' constraints; two passes with expensive optimizations.
void regclass(rtx insns, int nregs);
// Register allocation without optimization (reg_renumber), by first and
// last reference and the jumps back between them.
void stupid_life_analysis(rtx insns, int nregs, FILE *file);
// Allocates the pseudos that live in one block (reg_renumber made here).
void local_alloc();
// Allocates the remaining pseudos by their conflicts, then runs reload;
// returns reload's result (nonzero when the function cannot be output).
int global_alloc(FILE *file);
// Makes every insn of INSNS valid with hard registers: eliminates registers,
// spills, emits reloads and gives pseudos without a register stack slots
// (GLOBAL when global allocation ran). Returns nonzero when it failed or the
// chain was left incomplete by an earlier error.
int reload(rtx insns, int global, FILE *file);
// Converts the floating-point registers of INSNS to the register stack.
void reg_to_stack(rtx insns, FILE *file);
// The hard register local allocation gave each pseudo.
void dump_local_alloc(FILE *file);
// The ".greg" dump: every pseudo's hard register and the hard registers ever
// live.
void dump_global_regs(FILE *file);

}  // namespace compiler
