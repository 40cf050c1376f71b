// Saving the state of a function while a nested function is compiled, and
// restoring it afterwards.
#include <cstdlib>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/varasm.h"
#include "compiler/regalloc/regalloc.h"

namespace compiler {

void push_function_context_to(tree context) {
  auto *p = static_cast<saved_function_context *>(xmalloc(sizeof(saved_function_context)));
  p->next = outer_function_chain;
  outer_function_chain = p;

  p->name = current_function_name;
  p->decl = current_function_decl;
  p->pops_args = current_function_pops_args;
  p->returns_struct = current_function_returns_struct;
  p->returns_pcc_struct = current_function_returns_pcc_struct;
  p->needs_context = current_function_needs_context;
  p->calls_setjmp = current_function_calls_setjmp;
  p->calls_longjmp = current_function_calls_longjmp;
  p->calls_alloca = current_function_calls_alloca;
  p->has_nonlocal_label = current_function_has_nonlocal_label;
  p->has_nonlocal_goto = current_function_has_nonlocal_goto;
  p->contains_functions = current_function_contains_functions;
  p->nonlocal_goto_handler_slot = nonlocal_goto_handler_slot;
  p->nonlocal_goto_stack_level = nonlocal_goto_stack_level;
  p->nonlocal_labels = nonlocal_labels;
  p->args_size = current_function_args_size;
  p->pretend_args_size = current_function_pretend_args_size;
  p->arg_offset_rtx = current_function_arg_offset_rtx;
  p->varargs = current_function_varargs;
  p->stdarg = current_function_stdarg;
  p->max_parm_reg = max_parm_reg;
  p->parm_reg_stack_loc = parm_reg_stack_loc;
  p->outgoing_args_size = current_function_outgoing_args_size;
  p->return_rtx = current_function_return_rtx;
  p->cleanup_label = cleanup_label;
  p->return_label = return_label;
  p->save_expr_regs = save_expr_regs;
  p->stack_slot_list = stack_slot_list;
  p->parm_birth_insn = parm_birth_insn;
  p->frame_offset = frame_offset;
  p->tail_recursion_label = tail_recursion_label;
  p->tail_recursion_reentry = tail_recursion_reentry;
  p->internal_arg_pointer = current_function_internal_arg_pointer;
  p->arg_pointer_save_area = arg_pointer_save_area;
  p->rtl_expr_chain = rtl_expr_chain;
  p->last_parm_insn = last_parm_insn;
  p->context_display = context_display;
  p->trampoline_list = trampoline_list;
  p->function_call_count = function_call_count;
  p->temp_slots = temp_slots;
  p->temp_slot_level = temp_slot_level;
  p->uses_const_pool = current_function_uses_const_pool;
  p->uses_pic_offset_table = current_function_uses_pic_offset_table;
  p->epilogue_delay_list = current_function_epilogue_delay_list;
  p->fixup_var_refs_queue = nullptr;
  p->machine = nullptr;

  // First, so that queued increments still go into this function's insns.
  save_expr_status(p);
  save_tree_status(p, context);
  save_storage_status(p);
  save_emit_status(&p->emit_state);
  init_emit();
  save_stmt_status(p);
  save_varasm_status(&p->varasm_state);
  if (save_machine_status) save_machine_status(p);
}

void push_function_context() { push_function_context_to(current_function_decl); }

void pop_function_context_from(tree context) {
  saved_function_context *p = outer_function_chain;
  outer_function_chain = p->next;

  current_function_contains_functions =
      p->contains_functions || p->tree_state.inline_obstacks != nullptr || context == current_function_decl;
  current_function_name = p->name;
  current_function_decl = p->decl;
  current_function_pops_args = p->pops_args;
  current_function_returns_struct = p->returns_struct;
  current_function_returns_pcc_struct = p->returns_pcc_struct;
  current_function_needs_context = p->needs_context;
  current_function_calls_setjmp = p->calls_setjmp;
  current_function_calls_longjmp = p->calls_longjmp;
  current_function_calls_alloca = p->calls_alloca;
  current_function_has_nonlocal_label = p->has_nonlocal_label;
  current_function_has_nonlocal_goto = p->has_nonlocal_goto;
  nonlocal_goto_handler_slot = p->nonlocal_goto_handler_slot;
  nonlocal_goto_stack_level = p->nonlocal_goto_stack_level;
  nonlocal_labels = p->nonlocal_labels;
  current_function_args_size = p->args_size;
  current_function_pretend_args_size = p->pretend_args_size;
  current_function_arg_offset_rtx = p->arg_offset_rtx;
  current_function_varargs = p->varargs;
  current_function_stdarg = p->stdarg;
  max_parm_reg = p->max_parm_reg;
  parm_reg_stack_loc = p->parm_reg_stack_loc;
  current_function_outgoing_args_size = p->outgoing_args_size;
  current_function_return_rtx = p->return_rtx;
  cleanup_label = p->cleanup_label;
  return_label = p->return_label;
  save_expr_regs = p->save_expr_regs;
  stack_slot_list = p->stack_slot_list;
  parm_birth_insn = p->parm_birth_insn;
  frame_offset = p->frame_offset;
  tail_recursion_label = p->tail_recursion_label;
  tail_recursion_reentry = p->tail_recursion_reentry;
  current_function_internal_arg_pointer = p->internal_arg_pointer;
  arg_pointer_save_area = p->arg_pointer_save_area;
  rtl_expr_chain = p->rtl_expr_chain;
  last_parm_insn = p->last_parm_insn;
  context_display = p->context_display;
  trampoline_list = p->trampoline_list;
  function_call_count = p->function_call_count;
  temp_slots = p->temp_slots;
  temp_slot_level = p->temp_slot_level;
  current_function_uses_const_pool = p->uses_const_pool;
  current_function_uses_pic_offset_table = p->uses_pic_offset_table;
  current_function_epilogue_delay_list = p->epilogue_delay_list;
  reg_renumber = nullptr;

  restore_tree_status(p);
  restore_storage_status(p);
  restore_emit_status(&p->emit_state);
  restore_expr_status(p);
  restore_stmt_status(p);
  restore_varasm_status(&p->varasm_state);
  if (restore_machine_status) restore_machine_status(p);

  // Variables of this function that the nested function moved into the
  // stack: their references in this function are rewritten now.
  for (var_refs_queue *q = p->fixup_var_refs_queue; q; q = q->next)
    fixup_var_refs(q->modified, q->promoted_mode, q->unsignedp);

  std::free(p);
  rtx_equal_function_value_matters = 1;
  virtuals_instantiated = 0;
}

void pop_function_context() { pop_function_context_from(current_function_decl); }

}  // namespace compiler
