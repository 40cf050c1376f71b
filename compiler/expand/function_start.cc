// Resetting the per-function state when the compilation of a function
// begins.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/flow.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// Clears what the previous function left in the shared per-function state, then sets the flags
// that follow from the result type and the containing function. It has to run before
// expand_function_start, which tests the context flag and carves the first frame slot. The
// immediate_size_expand increment made here is undone in expand_function_end.
void init_function_start(tree subr, const char *filename, int line) {
  init_stmt_for_function();
  cse_not_expected = !optimize;
  caller_save_needed = 0;

  stack_slot_list = nullptr;
  nonlocal_goto_handler_slot = nullptr;
  nonlocal_goto_stack_level = nullptr;
  nonlocal_labels = nullptr;
  function_call_count = 0;
  // One past the virtual registers, so use_parameter_registers loops over nothing until parameters
  // raise it.
  max_parm_reg = LAST_VIRTUAL_REGISTER + 1;

  init_emit();
  init_expr();
  reg_renumber = nullptr;
  init_const_rtx_hash_table();

  current_function_name = decl_printable_name(subr);
  // Reads current_function_decl rather than SUBR, so the caller must have set it by now.
  current_function_needs_context = decl_function_context(current_function_decl) != nullptr;

  current_function_calls_setjmp = 0;
  current_function_calls_longjmp = 0;
  current_function_calls_alloca = 0;
  current_function_has_nonlocal_label = 0;
  current_function_has_nonlocal_goto = 0;
  current_function_contains_functions = 0;
  current_function_returns_pcc_struct = 0;
  current_function_returns_struct = 0;
  current_function_epilogue_delay_list = nullptr;
  current_function_uses_const_pool = 0;
  current_function_uses_pic_offset_table = 0;

  tail_recursion_label = nullptr;
  arg_pointer_save_area = nullptr;
  // Slots are carved downwards and get_frame_size negates this. From zero, the 4-byte static chain
  // slot, taken first, lands at -4, where expand_function_start looks for a parent's frame
  // address.
  frame_offset = 0;
  save_expr_regs = nullptr;
  rtl_expr_chain = nullptr;
  temp_slots = nullptr;
  temp_slot_level = 0;
  target_temp_slot_level = 0;
  trampoline_list = nullptr;
  // Sizes of types laid out inside the body are computed at once.
  immediate_size_expand++;

  current_function_outgoing_args_size = 0;

  emit_line_note(filename, line);
  emit_note(nullptr, NOTE_INSN_DELETED);

  tree result_type = TREE_TYPE(DECL_RESULT(subr));
  // Makes expand_function_end return the structure's address in hard register 0.
  if (aggregate_value_p(result_type)) current_function_returns_struct = 1;
  if (warn_aggregate_return && AGGREGATE_TYPE_P(result_type)) warning("function returns an aggregate");

  current_function_returns_pointer = POINTER_TYPE_P(result_type);
  rtx_equal_function_value_matters = 1;
  virtuals_instantiated = 0;
  frame_pointer_needed = 0;
  current_function_varargs = 0;
  current_function_stdarg = 0;
}

}  // namespace compiler
