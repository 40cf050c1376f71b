// The expander's per-function state: the record of a suspended function,
// the frame and its temporary slots, and the small address and register
// helpers that every part of the expander builds RTL with.
#pragma once

#include "compiler/core/coretypes.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"
#include "compiler/output/varasm.h"

namespace compiler {

// A variable of a suspended function that a nested function moved into the
// stack; its references are fixed when the function resumes.
struct var_refs_queue {
  rtx modified;
  machine_mode promoted_mode;
  int unsignedp;
  var_refs_queue *next;
};

struct temp_slot;
struct nesting_entry;
struct goto_fixup;

// Everything about a function that is suspended while a nested function is
// compiled. The blocks of the other modules are filled by their own save
// routines.
struct saved_function_context {
  saved_function_context *next;

  const char *name;
  tree decl;
  int pops_args;
  int returns_struct;
  int returns_pcc_struct;
  int needs_context;
  int calls_setjmp;
  int calls_longjmp;
  int calls_alloca;
  int has_nonlocal_label;
  int has_nonlocal_goto;
  int contains_functions;
  rtx nonlocal_goto_handler_slot;
  rtx nonlocal_goto_stack_level;
  tree nonlocal_labels;
  int args_size;
  int pretend_args_size;
  rtx arg_offset_rtx;
  int varargs;
  int stdarg;
  int max_parm_reg;
  rtx *parm_reg_stack_loc;
  int outgoing_args_size;
  rtx return_rtx;
  rtx cleanup_label;
  rtx return_label;
  rtx save_expr_regs;
  rtx stack_slot_list;
  rtx parm_birth_insn;
  int frame_offset;
  rtx tail_recursion_label;
  rtx tail_recursion_reentry;
  rtx internal_arg_pointer;
  rtx arg_pointer_save_area;
  tree rtl_expr_chain;
  rtx last_parm_insn;
  tree context_display;
  tree trampoline_list;
  int function_call_count;
  temp_slot *temp_slots;
  int temp_slot_level;

  var_refs_queue *fixup_var_refs_queue;

  // Statement status.
  nesting_entry *block_stack;
  nesting_entry *stack_block_stack;
  nesting_entry *cond_stack;
  nesting_entry *loop_stack;
  nesting_entry *case_stack;
  nesting_entry *nesting_stack;
  int nesting_depth;
  int block_start_count;
  tree last_expr_type;
  rtx last_expr_value;
  int expr_stmts_for_value;
  const char *emit_filename;
  int emit_lineno;
  goto_fixup *goto_fixup_chain;

  emit_status emit_state;
  tree_status tree_state;

  int uses_const_pool;
  int uses_pic_offset_table;
  void *machine;
  rtx epilogue_delay_list;

  varasm_status varasm_state;

  // The expression expander's state.
  int pending_stack_adjust;
  int inhibit_defer_pop;
  tree cleanups_this_call;
  rtx saveregs_value;
  rtx apply_args_value;
  rtx forced_labels;
};

// Per-function globals.
extern rtx forced_labels;
extern int current_function_args_size;
extern int current_function_pops_args;
extern int current_function_outgoing_args_size;
extern int current_function_uses_pic_offset_table;
extern const char *current_function_name;
extern int current_function_returns_struct;
extern int current_function_returns_pcc_struct;
extern int current_function_returns_pointer;
extern int current_function_needs_context;
extern int current_function_calls_setjmp;
extern int current_function_calls_longjmp;
extern int current_function_calls_alloca;
extern int current_function_has_nonlocal_label;
extern int current_function_has_nonlocal_goto;
extern int current_function_contains_functions;
extern int current_function_pretend_args_size;
extern rtx current_function_arg_offset_rtx;
extern int current_function_varargs;
extern int current_function_stdarg;
extern rtx current_function_return_rtx;
extern rtx current_function_internal_arg_pointer;
extern int current_function_uses_const_pool;
extern rtx current_function_epilogue_delay_list;
extern int max_parm_reg;
extern rtx *parm_reg_stack_loc;
extern rtx nonlocal_goto_handler_slot;
extern rtx nonlocal_goto_stack_level;
extern tree nonlocal_labels;
extern rtx cleanup_label;
extern rtx return_label;
extern rtx save_expr_regs;
extern int frame_offset;
extern rtx parm_birth_insn;
extern rtx last_parm_insn;
extern rtx tail_recursion_label;
extern rtx tail_recursion_reentry;
extern rtx arg_pointer_save_area;
extern tree rtl_expr_chain;
extern tree context_display;
// The function whose declarations are being re-created while a call of it
// is integrated; its variables count as the current function's.
extern tree inline_function_decl;
extern tree trampoline_list;
extern int function_call_count;
extern int virtuals_instantiated;

// Hooks of the target for the part of its state that belongs to a function.
extern void (*save_machine_status)(saved_function_context *p);
extern void (*restore_machine_status)(saved_function_context *p);

void push_function_context();
void pop_function_context();
void push_function_context_to(tree context);
void pop_function_context_from(tree context);
saved_function_context *find_function_data(tree decl);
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
extern rtx prologue;
extern rtx epilogue;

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
extern temp_slot *temp_slots;
extern int temp_slot_level;
extern int target_temp_slot_level;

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
rtx plus_constant_wide(rtx x, int c);
rtx memory_address(machine_mode mode, rtx x);
rtx force_reg(machine_mode mode, rtx x);
rtx copy_to_reg(rtx x);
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

// Start of a function in the expression expander, and the test for a value
// returned in memory.
void init_expr();
int aggregate_value_p(tree type);

// Moving variables into the stack.
void put_var_into_stack(tree decl);
void put_reg_into_stack(saved_function_context *function, rtx reg, tree type, machine_mode promoted_mode,
                        machine_mode decl_mode, int volatile_p);
void fixup_var_refs(rtx var, machine_mode promoted_mode, int unsignedp);

}  // namespace compiler
