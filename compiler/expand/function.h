// The expander's function routines: the record of a suspended function,
// the start and end of a function, the frame and its temporary slots, and
// the small address and register helpers that every part of the expander
// builds RTL with. The state of the function itself is in
// compiler/core/function_state.h.
#pragma once

#include "compiler/core/coretypes.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// A variable of a suspended function that a nested function moved into the
// stack; its references are fixed when the function resumes.
struct var_refs_queue {
  rtx modified;
  machine_mode promoted_mode;
  int unsignedp;
  var_refs_queue *next;
};

// Everything about a function that is suspended while a nested function is
// compiled: a copy of its function_state record, and the obstack state and
// machine state that the core and the target keep for it.
struct saved_function_context {
  saved_function_context *next;
  function_state state;
  var_refs_queue *fixup_var_refs_queue;
  tree_status tree_state;
  void *machine;
};

// Hooks of the target for the part of its state that belongs to a function.
extern void (*save_machine_status)(saved_function_context *p);
extern void (*restore_machine_status)(saved_function_context *p);

void push_function_context();
void pop_function_context();
void push_function_context_to(tree context);
void pop_function_context_from(tree context);
// The obstack state of the suspended function p, saved and restored through
// the core's save_tree_status_to and restore_tree_status_from; context is
// the declaration of the function that contains the nested one, or null at
// top level.
void save_tree_status(saved_function_context *p, tree context);
void restore_tree_status(saved_function_context *p);

// Start and end of a function's RTL, and its prologue and epilogue.
void init_function_start(tree subr, const char *filename, int line);
void expand_function_start(tree subr, int parms_have_cleanups);
void expand_function_end(const char *filename, int line, int end_bindings);
void thread_prologue_and_epilogue_insns(rtx insns);
int get_frame_size();
void mark_varargs();
void expand_main_function();
void reposition_prologue_and_epilogue_notes(rtx insns);

// Frame slots and temporaries.
struct temp_slot {
  temp_slot *next;
  rtx slot;
  rtx address;
  int size;
  tree rtl_expr;
  char in_use;
  char addr_taken;
  int level;
  int keep;
  int base_offset;
  int full_size;
};

rtx assign_stack_local(machine_mode mode, int size, int align);
rtx assign_outer_stack_local(machine_mode mode, int size, int align, saved_function_context *function);
rtx assign_stack_temp(machine_mode mode, int size, int keep);
void combine_temp_slots();
temp_slot *find_temp_slot_from_address(rtx x);
void update_temp_slot_address(rtx old_rtx, rtx new_rtx);
void mark_temp_addr_taken(rtx x);
void preserve_temp_slots(rtx x);
void preserve_rtl_expr_result(rtx x);
void free_temp_slots();
void free_temps_for_rtl_expr(tree t);
void push_temp_slots();
void pop_temp_slots();

// Address and register helpers.
rtx plus_constant_for_output_wide(rtx x, int c);
inline rtx plus_constant(rtx x, int c) { return plus_constant_wide(x, c); }
rtx eliminate_constant_term(rtx x, rtx *constptr);
rtx expr_size(tree exp);
rtx break_out_memory_refs(rtx x);
rtx copy_all_regs(rtx x);
rtx memory_address_noforce(machine_mode mode, rtx x);
rtx validize_mem(rtx ref);
rtx copy_addr_to_reg(rtx x);
rtx copy_to_mode_reg(machine_mode mode, rtx x);
rtx force_not_mem(rtx x);
machine_mode promote_mode(tree type, machine_mode mode, int *punsignedp, int for_call);
rtx hard_function_value(tree valtype, tree func);
rtx hard_libcall_value(machine_mode mode);
tree_code rtx_to_tree_code(rtx_code code);

// Moves and operand computation.
rtx emit_move_insn(rtx x, rtx y);
rtx force_operand(rtx value, rtx target);

// Whether a value of TYPE is returned in memory.
int aggregate_value_p(tree type);

// Moving variables into the stack.
void put_var_into_stack(tree decl);
void put_reg_into_stack(saved_function_context *function, rtx reg, tree type, machine_mode promoted_mode,
                        machine_mode decl_mode, int volatile_p);
void fixup_var_refs(rtx var, machine_mode promoted_mode, int unsignedp);

}  // namespace compiler
