// The compiler's memory lifetimes: the obstacks that last the whole run, one
// function or one statement, the four allocation pointers through which every
// tree and RTL constructor chooses an obstack, the allocation modes that set
// them, the stack of saved pointer sets, the momentary (statement) levels, and
// the saving and restoring of all of it around a nested function.
#pragma once

#include <cstddef>
#include <cstdio>

#include "compiler/core/coretypes.h"
#include "support/obstack/obstack.h"

namespace compiler {

using obstack_lib::obstack;

// The obstacks of the compilation.
extern obstack permanent_obstack;
extern obstack maybepermanent_obstack;
extern obstack temporary_obstack;
extern obstack momentary_obstack;
extern obstack temp_decl_obstack;
extern obstack obstack_stack_obstack;

// The current function's two obstacks (at top level temporary_obstack and
// maybepermanent_obstack).
extern obstack *function_obstack;
extern obstack *function_maybepermanent_obstack;

// The four allocation pointers.
extern obstack *current_obstack;
extern obstack *saveable_obstack;
extern obstack *expression_obstack;
extern obstack *rtl_obstack;

// First-object marks that the release functions free back to.
extern char *temporary_firstobj;
extern char *maybepermanent_firstobj;
extern char *momentary_firstobj;
extern char *momentary_function_firstobj;
extern char *temp_decl_firstobj;

// An entry of the stack of saved allocation pointers.
struct obstack_stack_entry {
  obstack_stack_entry *prev;
  obstack *current;
  obstack *saveable;
  obstack *expression;
  obstack *rtl;
};
extern obstack_stack_entry *obstack_stack;

// A momentary level; the record itself lies on momentary_obstack below the
// level's objects.
struct momentary_level {
  momentary_level *prev;
  char *base;
  obstack *obstack;
};
extern momentary_level *momentary_stack;

// A heap obstack kept for a nested function's inline data.
struct simple_obstack_stack {
  obstack *obstack;
  simple_obstack_stack *next;
};
extern simple_obstack_stack *inline_obstacks;
extern simple_obstack_stack *toplev_inline_obstacks;

// The part of a suspended function's context that this module saves.
struct tree_status {
  momentary_level *momentary_stack;
  char *maybepermanent_firstobj;
  char *momentary_firstobj;
  char *momentary_function_firstobj;
  obstack *current_obstack;
  obstack *function_obstack;
  obstack *function_maybepermanent_obstack;
  obstack *expression_obstack;
  obstack *saveable_obstack;
  obstack *rtl_obstack;
  simple_obstack_stack *inline_obstacks;
};

// Begins an obstack the way every module of the compilers does: default
// chunk size and alignment, chunks from xmalloc, released with free.
void kiv_obstack_init(obstack *h);

// Sets up the permanent, temporary, momentary and declaration obstacks and
// makes every allocation permanent until a function begins; once, before any
// tree or rtx is made.
void init_obstacks();

// Allocation modes.
// temporary_allocation starts a function's allocation: trees on the function
// obstack, saveable data on its maybe-permanent one; end_ makes everything
// permanent and resume_ goes back to the function's obstacks.
// saveable_allocation puts trees and expressions on the saveable obstack;
// the rtl_in_ forms put rtl on the current or the saveable one.
// permanent_allocation frees what the function (or, without function_end,
// the statement) made and makes allocation permanent again.
// allocation_temporary_p says whether allocation is not permanent.
void temporary_allocation();
void end_temporary_allocation();
void resume_temporary_allocation();
void saveable_allocation();
void rtl_in_current_obstack();
void rtl_in_saveable_obstack();
void permanent_allocation(int function_end);
int allocation_temporary_p();

// The stack of allocation pointers.
// Saves the allocation pointers and makes current (trees, expressions) and
// saveable (saveable data, rtl) current; nochange only saves them;
// pop_obstacks puts the saved ones back (nothing when none are saved).
void push_obstacks(obstack *current, obstack *saveable);
void push_obstacks_nochange();
void pop_obstacks();

// Allocation.
// size bytes on the current, the saveable or the permanent obstack (calloc:
// cleared); obfree frees object and what the current obstack made after it.
// Running out of memory is fatal.
char *oballoc(int size);
char *savealloc(int size);
char *permalloc(int size);
char *perm_calloc(int count, int size);
void obfree(char *object);

// Keeping data past the end of the function.
// Keeps what the function made on its maybe-permanent obstack (and, for
// preserve_initializer, on its temporary and momentary ones) past its end.
void preserve_data();
void preserve_initializer();

// Momentary levels.
// Momentary levels: push puts expressions on the momentary obstack until
// the matching pop, which frees them (nofree: keeps them); clear frees what
// the innermost level made; suspend puts expressions on the saveable
// obstack, returning whether they were momentary, and resume (with that
// answer) goes back.
void push_momentary();
void clear_momentary();
void pop_momentary();
void pop_momentary_nofree();
int suspend_momentary();
void resume_momentary(int yes);

// Brackets the making of nodes that must outlive the current statement,
// such as a cleanup that waits for the function's handler code: while it
// lives, expression nodes go to the saveable obstack; afterwards they go
// where they went before, also when no momentary level was in use.
class outside_momentary {
 public:
  outside_momentary() : saved_(expression_obstack) { expression_obstack = saveable_obstack; }
  ~outside_momentary() { expression_obstack = saved_; }
  outside_momentary(const outside_momentary &) = delete;
  outside_momentary &operator=(const outside_momentary &) = delete;

 private:
  obstack *saved_;
};

// Nested functions. The expander's save_tree_status and restore_tree_status
// (compiler/expand/function.h) work through these two routines on the part
// of its function-context record that holds this module's state.
// Saves the state into status and sets up allocation for a nested function.
// When context_is_current, the nested function keeps its inline data on the
// containing function's function obstack; otherwise a new heap obstack is
// made for it and linked at the front of *context_list.
// restore_tree_status_from puts the saved state back.
void save_tree_status_to(tree_status *status, bool context_is_current,
                         simple_obstack_stack **context_list);
void restore_tree_status_from(const tree_status *status);

// Queries for the tree dump.
int object_permanent_p(void *object);
void print_obstack_name(void *object, FILE *file, const char *prefix);
void debug_obstack(void *object);

}  // namespace compiler
