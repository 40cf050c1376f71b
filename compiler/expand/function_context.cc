// Saving the state of a function while a nested function is compiled, and
// restoring it afterwards.
#include <cstdlib>
#include <utility>
#include <vector>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/core/flow.h"

namespace compiler {

namespace {

// For each suspended function, innermost last: the runs of label numbers of
// the functions nested in it so far, and the first label number of the
// function compiled while it is suspended.
struct suspended_labels {
  std::vector<label_range> nested;
  int first_nested_label;
};
std::vector<suspended_labels> suspended_label_ranges;

}  // namespace

void push_function_context_to(tree context) {
  auto *p = static_cast<saved_function_context *>(xmalloc(sizeof(saved_function_context)));
  p->next = outer_function_chain;
  outer_function_chain = p;

  // First, so that queued increments still go into this function's insns.
  emit_queue();
  p->state = current_function;
  // The transient part is not kept for a suspended function.
  p->state.transient = {};
  p->fixup_var_refs_queue = nullptr;
  p->machine = nullptr;

  save_tree_status(p, context);
  save_storage_status(p);
  suspended_label_ranges.push_back({std::move(nested_label_ranges), label_num});
  init_emit();
  init_expr();
  if (save_machine_status) save_machine_status(p);
}

void push_function_context() { push_function_context_to(current_function_decl); }

void pop_function_context_from(tree context) {
  saved_function_context *p = outer_function_chain;
  outer_function_chain = p->next;

  // Every label made since the push belongs to the nested function (or to
  // functions nested in it in turn).
  suspended_labels labels = std::move(suspended_label_ranges.back());
  suspended_label_ranges.pop_back();
  nested_label_ranges = std::move(labels.nested);
  if (label_num > labels.first_nested_label) nested_label_ranges.push_back({labels.first_nested_label, label_num});

  int contains_functions =
      p->state.contains_functions || p->tree_state.inline_obstacks != nullptr || context == current_function_decl;
  // The record has no copy of the transient part: it stays as the nested
  // function left it.
  function_transient_state transient = current_function.transient;
  current_function = p->state;
  current_function.transient = transient;
  current_function_contains_functions = contains_functions;
  reg_renumber = nullptr;

  restore_tree_status(p);
  restore_storage_status(p);
  clear_sequence_scratch();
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
