// What the core calls in the layers above it, which define these routines
// (the front end's part is in compiler/core/frontend.h). Each call exists
// because a core routine needs one step that belongs to a pass:
// - the RTL utilities (emit_rtl.cc) make a changed memory reference valid
//   with the expander's address helpers (and copy a value to a register
//   before taking its low part), check an address with reload's strict test
//   once reload has run, and make CONST_DOUBLEs through the output's
//   constant chain, which keeps one per value;
// - the splitter (insn_chain.cc) deletes a split insn with the jump
//   utilities, which also keep the label use counts and the jump chain;
// - folding a bit-field comparison (fold_bitfield.cc) decomposes the
//   reference as the expander does;
// - laying out a variable-sized type (stor_layout.cc) expands its size
//   expression in the function being compiled;
// - the obstacks of a suspended function (obstacks.cc, tree.cc) are found
//   in the expander's records of suspended functions;
// - and one call goes from a pass to the driver: the inliner (integrate.cc)
//   compiles a deferred inline function through the driver's pipeline.
// The headers of the defining layers include this one instead of declaring
// these routines again, so each has one declaration.
//
// The core also calls routines of the i386 description, which builds with
// the passes; they stay declared in compiler/i386/desc/i386.h and md.h, which
// the core includes for the target's facts: split_insns (the splitter),
// memory_address_p and hard_regno_holds_mode_p (the RTL utilities),
// clear_386_stack_locals (the start of a function's RTL), insn_name_ptr (the
// RTL printer), target_switches and target_options (the option decoder), and
// i386_valid_decl_attribute_p and dov_valid_type_attribute_p (attributes).
#pragma once

#include "compiler/core/coretypes.h"
#include "compiler/core/real.h"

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
// The saved record of the suspended function decl (aborts when it is not
// suspended), the next record on the chain, and a record's tree status.
saved_function_context *find_function_data(tree decl);
saved_function_context *function_context_next(saved_function_context *p);
tree_status *function_context_tree_status(saved_function_context *p);

// compiler/regalloc.
int strict_memory_address_p(machine_mode mode, rtx addr);

// compiler/output.
rtx immed_double_const(int low, int high, machine_mode mode);
rtx immed_real_const_1(real_value d, machine_mode mode);

// compiler/optimize.
rtx delete_insn(rtx insn);

// compiler/driver, called by the inliner.
void rest_of_compilation(tree decl);

}  // namespace compiler
