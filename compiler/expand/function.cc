// The state of the function being compiled, and its save and restore
// around a nested function.
#include <cstdlib>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/output/varasm.h"
#include "compiler/regalloc/regalloc.h"

namespace compiler {

const char *current_function_name;
int current_function_pops_args;
int current_function_returns_struct;
int current_function_returns_pcc_struct;
int current_function_returns_pointer;
int current_function_needs_context;
int current_function_calls_setjmp;
int current_function_calls_longjmp;
int current_function_calls_alloca;
int current_function_has_nonlocal_label;
int current_function_has_nonlocal_goto;
int current_function_contains_functions;
int current_function_args_size;
int current_function_pretend_args_size;
rtx current_function_arg_offset_rtx;
int current_function_varargs;
int current_function_stdarg;
int current_function_outgoing_args_size;
rtx current_function_return_rtx;
rtx current_function_internal_arg_pointer;
int current_function_uses_pic_offset_table;
rtx current_function_epilogue_delay_list;
int max_parm_reg = LAST_VIRTUAL_REGISTER + 1;
rtx *parm_reg_stack_loc;
rtx nonlocal_goto_handler_slot;
rtx nonlocal_goto_stack_level;
tree nonlocal_labels;
rtx cleanup_label;
rtx return_label;
rtx save_expr_regs;
int frame_offset;
rtx parm_birth_insn;
rtx last_parm_insn;
rtx tail_recursion_label;
rtx tail_recursion_reentry;
rtx arg_pointer_save_area;
tree rtl_expr_chain;
tree context_display;
tree inline_function_decl;
tree trampoline_list;
int function_call_count;
int virtuals_instantiated;

void (*save_machine_status)(saved_function_context *p);
void (*restore_machine_status)(saved_function_context *p);

rtx prologue;
rtx epilogue;

saved_function_context *find_function_data(tree decl) {
  for (saved_function_context *p = outer_function_chain; p; p = p->next)
    if (p->decl == decl) return p;
  std::abort();
}

saved_function_context *function_context_next(saved_function_context *p) { return p->next; }
tree_status *function_context_tree_status(saved_function_context *p) { return &p->tree_state; }

void save_tree_status(saved_function_context *p, tree context) {
  // The nested function's inline data goes on the list of the top level or
  // of the record of the function that contains it.
  simple_obstack_stack **list = &toplev_inline_obstacks;
  bool current = context != nullptr && context == current_function_decl;
  if (context != nullptr && !current) list = &find_function_data(context)->tree_state.inline_obstacks;
  save_tree_status_to(&p->tree_state, current, list);
}

void restore_tree_status(saved_function_context *p) { restore_tree_status_from(&p->tree_state); }

int get_frame_size() { return -frame_offset; }

void mark_varargs() { current_function_varargs = 1; }

void expand_main_function() {}

void thread_prologue_and_epilogue_insns(rtx) {
  prologue = nullptr;
  epilogue = nullptr;
}

void reposition_prologue_and_epilogue_notes(rtx) {}

}  // namespace compiler
