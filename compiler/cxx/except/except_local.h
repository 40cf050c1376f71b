// The state that the exception-handling code of the front end shares among
// its files: protected regions, their stack and queues, the label stacks of
// try statements and catch clauses, and the run-time routines and variables
// that the generated code uses. Not part of the front end's interface.
#pragma once

#include "compiler/cxx/cxx_tree.h"

namespace compiler::except_local {

// A protected region: code between two labels that needs attention when an
// exception passes through it, and the label of its handler.
struct eh_entry {
  rtx region_start;
  rtx region_end;
  rtx region_handler;
  // Run by the handler before the exception is passed on; the integer zero
  // node marks a try block; null in table copies and catch clauses.
  tree region_cleanup;
  tree region_function;
};

struct eh_node {
  eh_entry *entry;
  eh_node *next;
};

struct eh_stack {
  eh_node *top;
};

struct eh_queue {
  eh_node *head;
  eh_node *tail;
};

struct label_node {
  rtx label;
  label_node *next;
};

// Regions opened and not closed; regions closed whose handlers are not
// emitted yet; regions for the exception table.
extern eh_stack ehstack;
extern eh_queue ehqueue;
extern eh_queue eh_table_output_queue;
extern label_node *caught_return_label_stack;
extern label_node *false_label_stack;
// The handler code of the current function's catch clauses, emitted out of
// line at the function's end.
extern rtx catch_clauses;
// Set once something in the unit throws or passes an exception on: the
// unit then defines its own "__throw".
extern int throw_used;

// Made once per unit by init_exception_processing: the addresses of the
// run-time routines, a prepared call of "terminate", and the declarations
// of "__eh_pc", "__eh_type", "__eh_value" and "__throw".
extern tree Terminate, Unexpected, SetTerminate, SetUnexpected, CatchMatch, FirstExceptionMatch, Unwind,
    Throw, BuiltinReturnAddress, TerminateFunctionCall;
extern tree saved_pc, saved_throw_type, saved_throw_value, throw_fndecl;

// A region made now: three preserved labels on the permanent obstack, no
// cleanup, the current function.
eh_entry *new_eh_entry();
void push_eh_entry(eh_stack *stack, eh_entry *entry);
eh_entry *pop_eh_entry(eh_stack *stack);
void enqueue_eh_entry(eh_queue *queue, eh_entry *entry);
eh_entry *dequeue_eh_entry(eh_queue *queue);
void push_label_entry(label_node **stack, rtx label);
rtx pop_label_entry(label_node **stack);
rtx top_label_entry(label_node **stack);

// A permanent code label that jump optimisation keeps.
rtx gen_preserved_label();

// The call of FUNC (an address expression) with PARAMS, expanded; with a
// RETURN_TYPE the register the value comes back in.
rtx do_function_call(tree func, tree params, tree return_type);

// Sets "__eh_pc" to the address of PC and calls "__throw".
void expand_internal_throw(rtx pc);

// Emits the handlers of the closed regions waiting in ehqueue, each
// running its cleanup and passing the exception on; the first handler's
// label, or null when there was none.
rtx expand_leftover_cleanups();

// The closing code of the throw-list region and of the unwinder.
void expand_end_eh_spec(tree raises);
void end_eh_unwinder(rtx end);

}  // namespace compiler::except_local
