// What the core calls in the layers above it, which define these routines
// (the front end's part is in compiler/core/frontend.h). Each call exists
// because a core routine needs one step that belongs to a pass:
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
#include "compiler/i386/desc/i386.h"

namespace compiler {

struct saved_function_context;
struct tree_status;

// compiler/expand.
rtx plus_constant_wide(rtx x, int c);
rtx memory_address(machine_mode mode, rtx x);
rtx force_reg(machine_mode mode, rtx x);
rtx copy_to_reg(rtx x);
tree get_inner_reference(tree exp, int *pbitsize, int *pbitpos, tree *poffset,
                         machine_mode *pmode, int *punsignedp, int *pvolatilep);
rtx expand_expr(tree exp, rtx target, machine_mode mode, int modifier);
rtx nonlocal_label_rtx_list();
saved_function_context *find_function_data(tree decl);
saved_function_context *function_context_next(saved_function_context *p);
tree_status *function_context_tree_status(saved_function_context *p);

// compiler/regalloc.
int strict_memory_address_p(machine_mode mode, rtx addr);
reg_class reg_preferred_class(int regno);
reg_class reg_alternate_class(int regno);

// compiler/output.
rtx immed_double_const(int low, int high, machine_mode mode);
rtx immed_real_const_1(real_value d, machine_mode mode);
rtx get_pool_constant(rtx addr);

// compiler/driver, called by the inliner.
void rest_of_compilation(tree decl);

}  // namespace compiler
