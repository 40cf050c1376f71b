// The state of the function being compiled: one record, function_state,
// of which the current function is the object current_function. The names
// the passes use (current_function_calls_alloca, frame_offset, first_insn,
// block_stack, ...) are references bound to its fields. A function
// suspended while a nested one is compiled keeps a copy of the record in
// its saved_function_context, all but its transient part (see
// function_transient_state). The record lives here, below the passes, so
// that the core's tree and RTL routines and every pass see it without
// depending on the expander.
#pragma once

#include "compiler/core/coretypes.h"

namespace compiler {

struct saved_function_context;
struct temp_slot;
struct nesting_entry;
struct goto_fixup;
struct sequence_stack_entry;
struct constant_record;
struct pool_sym;
struct pool_constant;

// The insn chain and the pseudo-register tables.
struct emit_status {
  int reg_rtx_no;
  int first_label_num;
  rtx first_insn;
  rtx last_insn;
  tree sequence_rtl_expr;
  sequence_stack_entry *sequence_stack;
  int cur_insn_uid;
  int last_linenum;
  const char *last_filename;
  char *regno_pointer_flag;
  int regno_pointer_flag_length;
  rtx *regno_reg_rtx;
};

// The constant pool.
struct varasm_status {
  constant_record **const_rtx_hash_table;
  pool_sym **const_rtx_sym_hash_table;
  pool_constant *first_pool;
  pool_constant *last_pool;
  int pool_offset;
};

// State of the function being compiled that a suspended function does not
// keep: its saved record holds none of it, and resuming it leaves these as
// the nested function left them (but virtuals_instantiated, which the
// resume clears). Each function's start, or the step that uses one, sets
// it again.
struct function_transient_state {
  // The result type is a pointer or reference type.
  int returns_pointer;
  // The function whose declarations are being re-created while a call of
  // it is integrated; its variables count as the current function's.
  tree inline_function_decl;
  // The virtual registers have been replaced: new stack slots are
  // addressed from the frame pointer.
  int virtuals_instantiated;
  // The level given to temporaries that must live as long as a statement's
  // target.
  int target_temp_slot_level;
  // The prologue and epilogue insns recorded for the function (none on
  // this target: the output pass writes them as assembly text).
  rtx prologue;
  rtx epilogue;
};

struct function_state {
  // The function, what its body does, its arguments and its frame.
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

  // The statement expander's nesting stacks and status.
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

  // The expression expander's deferred stack adjustment and pending values.
  int pending_stack_adjust;
  int inhibit_defer_pop;
  tree cleanups_this_call;
  rtx saveregs_value;
  rtx apply_args_value;
  rtx forced_labels;

  emit_status emit;

  int uses_const_pool;
  int uses_pic_offset_table;
  rtx epilogue_delay_list;

  varasm_status varasm;

  // Not restored when a suspended function resumes.
  function_transient_state transient;
};

// The function being compiled.
extern function_state current_function;

inline const char *&current_function_name = current_function.name;
// The FUNCTION_DECL being compiled, or null outside a function.
inline tree &current_function_decl = current_function.decl;
inline int &current_function_pops_args = current_function.pops_args;
inline int &current_function_returns_struct = current_function.returns_struct;
inline int &current_function_returns_pcc_struct = current_function.returns_pcc_struct;
inline int &current_function_needs_context = current_function.needs_context;
inline int &current_function_calls_setjmp = current_function.calls_setjmp;
inline int &current_function_calls_longjmp = current_function.calls_longjmp;
inline int &current_function_calls_alloca = current_function.calls_alloca;
inline int &current_function_has_nonlocal_label = current_function.has_nonlocal_label;
inline int &current_function_has_nonlocal_goto = current_function.has_nonlocal_goto;
inline int &current_function_contains_functions = current_function.contains_functions;
inline rtx &nonlocal_goto_handler_slot = current_function.nonlocal_goto_handler_slot;
inline rtx &nonlocal_goto_stack_level = current_function.nonlocal_goto_stack_level;
inline tree &nonlocal_labels = current_function.nonlocal_labels;
inline int &current_function_args_size = current_function.args_size;
inline int &current_function_pretend_args_size = current_function.pretend_args_size;
inline rtx &current_function_arg_offset_rtx = current_function.arg_offset_rtx;
inline int &current_function_varargs = current_function.varargs;
inline int &current_function_stdarg = current_function.stdarg;
inline int &max_parm_reg = current_function.max_parm_reg;
inline rtx *&parm_reg_stack_loc = current_function.parm_reg_stack_loc;
inline int &current_function_outgoing_args_size = current_function.outgoing_args_size;
inline rtx &current_function_return_rtx = current_function.return_rtx;
inline rtx &cleanup_label = current_function.cleanup_label;
inline rtx &return_label = current_function.return_label;
inline rtx &save_expr_regs = current_function.save_expr_regs;
// The function's stack slots (a list of MEM expressions), unshared with the
// rest of its RTL at the end of the function.
inline rtx &stack_slot_list = current_function.stack_slot_list;
inline rtx &parm_birth_insn = current_function.parm_birth_insn;
inline int &frame_offset = current_function.frame_offset;
inline rtx &tail_recursion_label = current_function.tail_recursion_label;
inline rtx &tail_recursion_reentry = current_function.tail_recursion_reentry;
inline rtx &current_function_internal_arg_pointer = current_function.internal_arg_pointer;
inline rtx &arg_pointer_save_area = current_function.arg_pointer_save_area;
inline tree &rtl_expr_chain = current_function.rtl_expr_chain;
inline rtx &last_parm_insn = current_function.last_parm_insn;
inline tree &context_display = current_function.context_display;
inline tree &trampoline_list = current_function.trampoline_list;
inline int &function_call_count = current_function.function_call_count;
inline temp_slot *&temp_slots = current_function.temp_slots;
inline int &temp_slot_level = current_function.temp_slot_level;

inline nesting_entry *&block_stack = current_function.block_stack;
inline nesting_entry *&stack_block_stack = current_function.stack_block_stack;
inline nesting_entry *&cond_stack = current_function.cond_stack;
inline nesting_entry *&loop_stack = current_function.loop_stack;
inline nesting_entry *&case_stack = current_function.case_stack;
inline nesting_entry *&nesting_stack = current_function.nesting_stack;
inline int &nesting_depth = current_function.nesting_depth;
inline int &block_start_count = current_function.block_start_count;
inline tree &last_expr_type = current_function.last_expr_type;
inline rtx &last_expr_value = current_function.last_expr_value;
inline int &expr_stmts_for_value = current_function.expr_stmts_for_value;
inline const char *&emit_filename = current_function.emit_filename;
inline int &emit_lineno = current_function.emit_lineno;
inline goto_fixup *&goto_fixup_chain = current_function.goto_fixup_chain;

inline int &pending_stack_adjust = current_function.pending_stack_adjust;
inline int &inhibit_defer_pop = current_function.inhibit_defer_pop;
inline tree &cleanups_this_call = current_function.cleanups_this_call;
inline rtx &saveregs_value = current_function.saveregs_value;
inline rtx &apply_args_value = current_function.apply_args_value;
inline rtx &forced_labels = current_function.forced_labels;

inline int &reg_rtx_no = current_function.emit.reg_rtx_no;
inline int &first_label_num = current_function.emit.first_label_num;
inline rtx &first_insn = current_function.emit.first_insn;
inline rtx &last_insn = current_function.emit.last_insn;
inline tree &sequence_rtl_expr = current_function.emit.sequence_rtl_expr;
inline sequence_stack_entry *&sequence_stack = current_function.emit.sequence_stack;
inline int &cur_insn_uid = current_function.emit.cur_insn_uid;
inline int &last_linenum = current_function.emit.last_linenum;
inline const char *&last_filename = current_function.emit.last_filename;
inline char *&regno_pointer_flag = current_function.emit.regno_pointer_flag;
inline int &regno_pointer_flag_length = current_function.emit.regno_pointer_flag_length;
inline rtx *&regno_reg_rtx = current_function.emit.regno_reg_rtx;

inline int &current_function_uses_const_pool = current_function.uses_const_pool;
inline int &current_function_uses_pic_offset_table = current_function.uses_pic_offset_table;
inline rtx &current_function_epilogue_delay_list = current_function.epilogue_delay_list;

inline int &current_function_returns_pointer = current_function.transient.returns_pointer;
inline tree &inline_function_decl = current_function.transient.inline_function_decl;
inline int &virtuals_instantiated = current_function.transient.virtuals_instantiated;
inline int &target_temp_slot_level = current_function.transient.target_temp_slot_level;
inline rtx &prologue = current_function.transient.prologue;
inline rtx &epilogue = current_function.transient.epilogue;

// The expander's chain of suspended functions, innermost first.
extern saved_function_context *outer_function_chain;
// 1 while the reload pass runs.
extern int reload_in_progress;

}  // namespace compiler
