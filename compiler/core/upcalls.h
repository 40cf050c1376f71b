// What the core and the passes call in the layers above them, which define
// these routines (the front end's part is in compiler/core/frontend.h). The
// pass directories stand in the order expand, optimize, regalloc, output,
// i386 (tests/compiler/layering.sh); a file includes headers of its own
// layer and the layers below only, and each call that goes up is declared
// here with its reason.
//
// The core's calls; each exists because a core routine needs one step that
// belongs to a pass:
// - the RTL utilities (emit_rtl.cc) make a changed memory reference valid
//   with the expander's address helpers (and copy a value to a register
//   before taking its low part), check an address with reload's strict test
//   once reload has run, and make CONST_DOUBLEs through the output's
//   constant chain, which keeps one per value;
// - folding a bit-field comparison (fold_bitfield.cc) decomposes the
//   reference as the expander does;
// - the jump toolkit (jump_utils.cc) follows a label into the output's
//   constant pool, where a constant may hold its address;
// - the flow pass (flow.cc) takes the function's nonlocal-goto labels from
//   the expander's record of them, and its dump prints the classes that
//   the register-class pass prefers for each register;
// - laying out a variable-sized type (stor_layout.cc) expands its size
//   expression in the function being compiled;
// - the obstacks of a suspended function (obstacks.cc, tree.cc) are found
//   in the expander's records of suspended functions.
//
// The passes' calls of the passes above them:
// - the expander, the optimizer and reload put constants in the output's
//   constant pool as they go (the output keeps the pool and writes it after
//   the function; the inliner starts a new one for a function it saves),
//   and the expander starts each function's pool, builds constant data and
//   the trampoline template, and names external symbols and asm operands'
//   registers through the output, which keeps the assembler's symbols and
//   constants;
// - the expander weighs its choices with the RTL simplifier's costs, folds
//   a constant operation with it, and expands a call of an inline function
//   through the inliner;
// - the expander clears reload's per-function flags at a function's start
//   and carries reload's replacements over to the low part of an operand it
//   splits; the jump optimizer asks reload for a register already holding a
//   value;
// - and one call goes from a pass to the driver: the inliner (integrate.cc)
//   compiles a deferred inline function through the driver's pipeline.
// The headers of the defining layers include this one instead of declaring
// these routines again, so each has one declaration.
//
// The core and the passes also call the i386 lowering (compiler/i386), the
// top pass layer, which works with the helpers of every pass; its routines
// are declared in compiler/core/lowering.h. The reasons:
// - the RTL utilities (emit_rtl.cc) check an address before reload with the
//   lowering's address test and forget the frame's scratch slots at the
//   start of a function's RTL; the jump toolkit (jump_utils.cc) redirects
//   and inverts a jump through the recogniser's change groups, so that a
//   changed jump is kept only when it is still a pattern; and the type
//   hash (type_hash.cc) checks a function type's attributes by the calling
//   convention that reads them;
// - every pass emits, recognises and checks insns by the patterns: the
//   recogniser, its tables and the operand state of the insn last
//   recognised, the change groups, the predicates, address and constraint
//   tests and the asm operands; the expander emits the patterns it names
//   (jumps, branches, calls, returns, a string compare, the dispatch
//   table), builds the operation tables from the patterns and walks the
//   arguments of a call by the calling convention; reload and the register
//   stack emit a move, an exchange or a shift;
// - and the final pass prints operands and addresses, notes what each insn
//   does to the condition codes and writes the function's entry and exit
//   code through the lowering.
// The target's facts (registers, classes, the pattern table and its rows,
// constraint letters, the -m options, the names) are in compiler/target,
// built into the base library with the core.
#pragma once

#include <cstdint>

#include "compiler/core/coretypes.h"
#include "compiler/core/real.h"
#include "compiler/core/lowering.h"

namespace compiler {

struct saved_function_context;
struct tree_status;

// compiler/expand.
// x + c, folded into a constant or an address sum where it can.
rtx plus_constant_wide(rtx x, int c);
// x made a valid address for mode (parts copied to registers as needed).
rtx memory_address(machine_mode mode, rtx x);
// x in a register of mode: x itself when it is one, else a new pseudo set
// from it (a constant noted on the set); copy_to_reg always copies to a new
// pseudo of x's mode.
rtx force_reg(machine_mode mode, rtx x);
rtx copy_to_reg(rtx x);
// The object under the component, array and bit-field references of exp,
// with the reference's size and position in bits, a variable offset (null
// when none), its mode (VOIDmode for a bit-field), signedness and
// volatility.
tree get_inner_reference(tree exp, int *pbitsize, int *pbitpos, tree *poffset,
                         machine_mode *pmode, int *punsignedp, int *pvolatilep);
// Emits the code of exp and returns its value as an rtx, in target when that
// suits (target and mode are wishes; modifier an expand_modifier).
rtx expand_expr(tree exp, rtx target, machine_mode mode, int modifier);
// The labels of nonlocal goto targets as an INSN_LIST.
rtx nonlocal_label_rtx_list();
// The saved record of the suspended function decl (aborts when it is not
// suspended), the next record on the chain, and a record's tree status.
saved_function_context *find_function_data(tree decl);
saved_function_context *function_context_next(saved_function_context *p);
tree_status *function_context_tree_status(saved_function_context *p);

// compiler/optimize.
// The target cost of an expression appearing inside an expression of code
// outer_code: a register 0 or 1, a simple operation 2 plus its operands, a
// multiplication or division 78.
int rtx_cost(rtx x, rtx_code outer_code);
// Binary CODE in MODE on OP0 and OP1 folded or simplified by the code's
// identities, or null when nothing applies.
rtx simplify_binary_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1);
// Integrates a call of the saved function fndecl with the argument list
// args; the value's place, or inline_call_failed() when this call cannot be
// integrated (the caller then makes an ordinary call).
rtx expand_inline_function(tree fndecl, tree args, rtx target, int ignore, tree type,
                           rtx struct_value_addr);
inline rtx inline_call_failed() { return reinterpret_cast<rtx>(~std::uintptr_t{0}); }

// compiler/regalloc.
int strict_memory_address_p(machine_mode mode, rtx addr);
reg_class reg_preferred_class(int regno);
reg_class reg_alternate_class(int regno);
// Notes for each operand of y (a copy of x) the replacements recorded for the
// same operand of x, so that substituting the reloads changes both.
void copy_replacements(rtx x, rtx y);
rtx find_equiv_reg(rtx goal, rtx insn, reg_class class_, int other, short *reload_reg_p, int goalreg,
                   machine_mode mode);
// Set by the allocators when a pseudo in a call-clobbered register lives
// across a call.
extern int caller_save_needed;
// Set by register allocation when the function keeps bp as frame pointer.
extern int frame_pointer_needed;

// compiler/output.
rtx immed_double_const(int low, int high, machine_mode mode);
rtx immed_real_const_1(real_value d, machine_mode mode);
// The CONST_DOUBLE of a REAL_CST in its type's mode.
rtx immed_real_const(tree exp);
// Starts an empty constant pool for the function about to be compiled.
void init_const_rtx_hash_table();
// Forgets the constant-pool MEMs remembered on floating constants (outside
// nested functions), as when a function's pool is done with.
void clear_const_double_mem();
// An unchanging MEM of MODE at the function's pool entry for X, made once.
rtx force_const_mem(machine_mode mode, rtx x);
// The constant and the mode of the pool entry whose label ADDR (a
// SYMBOL_REF) names (aborting for a symbol that is no pool label).
rtx get_pool_constant(rtx addr);
machine_mode get_pool_mode(rtx addr);
// The MEM of the pooled copy of the constant EXP, written (or deferred) once.
rtx output_constant_def(tree exp);
// The trampoline template in the read-only data, as the SYMBOL_REF of its
// label.
rtx assemble_trampoline_template();
// Nothing on this target: undefined symbols need no declaration.
void assemble_external(tree decl);
// Declares the library function FUN .globl, once.
void assemble_external_libcall(rtx fun);
int decode_reg_name(const char *name);

// compiler/driver, called by the inliner.
// Compiles the function DECL, whose body is the current instruction chain,
// to assembly text and debugging information, or saves it for inlining and
// leaves its output for later; then resets the per-function state (the
// register statistics, reload_completed, the constant-pool MEMs) and goes
// back to temporary allocation. DECL must be current_function_decl: the
// passes read the function from that variable, the pipeline from the
// argument, and the two are one value (an internal error when they
// differ).
void rest_of_compilation(tree decl);

}  // namespace compiler
