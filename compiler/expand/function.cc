// The records of suspended functions (finding one, and its obstack state),
// the target's hooks for its own part of them, and the small routines about
// the current function's frame, prologue and epilogue.
#include <cstdlib>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"

namespace compiler {

void (*save_machine_status)(saved_function_context *p);
void (*restore_machine_status)(saved_function_context *p);

saved_function_context *find_function_data(tree decl) {
  for (saved_function_context *p = outer_function_chain; p; p = p->next)
    if (p->state.decl == decl) return p;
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
