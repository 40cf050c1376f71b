// The compiler's obstacks and allocation modes.
#include "compiler/core/obstacks.h"

#include <cstdlib>

#include "compiler/core/function_state.h"
#include "compiler/core/upcalls.h"
#include "compiler/core/utils.h"

namespace compiler {

using namespace obstack_lib;

// Keeps the compiler's memory in obstacks that are emptied by freeing back to a recorded mark.
// init_obstacks must run first, because it begins the obstacks and takes the marks.
// temporary_allocation then aims the four allocation pointers at the current function's obstacks,
// and permanent_allocation frees back to the marks and aims the pointers at permanent_obstack. The
// preserve functions keep data by moving a mark past it. Saved pointer sets and momentary levels
// are linked stacks whose records themselves lie on obstacks, and a nested function swaps much of
// this state out and back.
obstack permanent_obstack;
obstack maybepermanent_obstack;
obstack temporary_obstack;
obstack momentary_obstack;
obstack temp_decl_obstack;
obstack obstack_stack_obstack;

obstack *function_obstack;
obstack *function_maybepermanent_obstack;

obstack *current_obstack;
obstack *saveable_obstack;
obstack *expression_obstack;
obstack *rtl_obstack;

char *temporary_firstobj;
char *maybepermanent_firstobj;
char *momentary_firstobj;
char *momentary_function_firstobj;
char *temp_decl_firstobj;

obstack_stack_entry *obstack_stack;
momentary_level *momentary_stack;
simple_obstack_stack *inline_obstacks;
simple_obstack_stack *toplev_inline_obstacks;

namespace {

void *chunk_alloc(long size) { return xmalloc(static_cast<size_t>(size)); }

// The address at which the next object of the obstack begins.
char *first_object(obstack *h) { return static_cast<char *>(obstack_alloc(h, 0)); }

// The finished, empty object at the current end of the obstack.
char *finished_end(obstack *h) { return static_cast<char *>(obstack_finish(h)); }

void set_all_pointers(obstack *h) {
  current_obstack = expression_obstack = saveable_obstack = rtl_obstack = h;
}

// Reads the function's two obstack pointers at the time of the call, so after save_tree_status_to
// has replaced them the same call aims at the nested function's obstacks.
void set_function_pointers() {
  current_obstack = expression_obstack = function_obstack;
  saveable_obstack = rtl_obstack = function_maybepermanent_obstack;
}

}  // namespace

void kiv_obstack_init(obstack *h) { _obstack_begin(h, 0, 0, chunk_alloc, std::free); }

void init_obstacks() {
  kiv_obstack_init(&obstack_stack_obstack);
  kiv_obstack_init(&permanent_obstack);

  kiv_obstack_init(&temporary_obstack);
  // The mark is a zero-length object: freeing back to it releases whatever was allocated later and
  // leaves the obstack usable.
  temporary_firstobj = first_object(&temporary_obstack);
  kiv_obstack_init(&momentary_obstack);
  momentary_firstobj = first_object(&momentary_obstack);
  // Two marks share the momentary obstack: this one stays at the function's start, while
  // preserve_initializer may move momentary_firstobj forward.
  momentary_function_firstobj = momentary_firstobj;
  kiv_obstack_init(&maybepermanent_obstack);
  maybepermanent_firstobj = first_object(&maybepermanent_obstack);
  kiv_obstack_init(&temp_decl_obstack);
  temp_decl_firstobj = first_object(&temp_decl_obstack);

  function_obstack = &temporary_obstack;
  function_maybepermanent_obstack = &maybepermanent_obstack;
  set_all_pointers(&permanent_obstack);
  obstack_stack = nullptr;
  momentary_stack = nullptr;
  inline_obstacks = nullptr;
}

// Unlike resume_temporary_allocation, this also forgets the momentary levels and inline obstacks,
// so it belongs at a function's start and not in its middle.
void temporary_allocation() {
  set_function_pointers();
  momentary_stack = nullptr;
  inline_obstacks = nullptr;
}

void end_temporary_allocation() { set_all_pointers(&permanent_obstack); }

void resume_temporary_allocation() { set_function_pointers(); }

// rtl_obstack is left alone; the rtl_in_ functions change it separately.
void saveable_allocation() { expression_obstack = current_obstack = saveable_obstack; }

void rtl_in_current_obstack() { rtl_obstack = current_obstack; }

void rtl_in_saveable_obstack() { rtl_obstack = saveable_obstack; }

void permanent_allocation(int function_end) {
  obstack_free(&temporary_obstack, temporary_firstobj);
  if (function_end) {
    obstack_free(&momentary_obstack, momentary_function_firstobj);
    // A preserved initializer may have moved this mark above the point just freed, so it has to
    // come back down with the memory.
    momentary_firstobj = momentary_function_firstobj;
  } else {
    obstack_free(&momentary_obstack, momentary_firstobj);
  }
  // Goes through the pointer, not maybepermanent_obstack, because the mark belongs to whichever
  // obstack the pointer names.
  obstack_free(function_maybepermanent_obstack, maybepermanent_firstobj);
  obstack_free(&temp_decl_obstack, temp_decl_firstobj);

  while (simple_obstack_stack *node = inline_obstacks) {
    // The successor is read before the node is freed. A null object releases the obstack's chunks
    // entirely, after which its heap-made header can go too.
    inline_obstacks = node->next;
    obstack_free(node->obstack, nullptr);
    std::free(node->obstack);
    std::free(node);
  }
  set_all_pointers(&permanent_obstack);
}

// Looks at current_obstack alone; the other three pointers may name different obstacks at that
// moment.
int allocation_temporary_p() { return current_obstack != &permanent_obstack; }

void push_obstacks(obstack *current, obstack *saveable) {
  // Saving has to come first, since the assignments below overwrite the pointers being saved.
  push_obstacks_nochange();
  current_obstack = expression_obstack = current;
  saveable_obstack = rtl_obstack = saveable;
}

void push_obstacks_nochange() {
  auto *p = static_cast<obstack_stack_entry *>(
      obstack_alloc(&obstack_stack_obstack, sizeof(obstack_stack_entry)));
  p->prev = obstack_stack;
  p->current = current_obstack;
  p->saveable = saveable_obstack;
  p->expression = expression_obstack;
  p->rtl = rtl_obstack;
  obstack_stack = p;
}

void pop_obstacks() {
  obstack_stack_entry *p = obstack_stack;
  if (!p) return;
  obstack_stack = p->prev;
  current_obstack = p->current;
  saveable_obstack = p->saveable;
  expression_obstack = p->expression;
  rtl_obstack = p->rtl;
  // The record is freed last because its fields are read above. Freeing it also drops any later
  // records on this obstack, so pushes and pops must nest.
  obstack_free_to(&obstack_stack_obstack, p);
}

char *oballoc(int size) { return static_cast<char *>(obstack_alloc(current_obstack, size)); }

char *savealloc(int size) { return static_cast<char *>(obstack_alloc(saveable_obstack, size)); }

char *permalloc(int size) { return static_cast<char *>(obstack_alloc(&permanent_obstack, size)); }

char *perm_calloc(int count, int size) {
  // Widened before multiplying, so the product is computed in long rather than int.
  long total = static_cast<long>(count) * size;
  char *block = static_cast<char *>(obstack_alloc(&permanent_obstack, total));
  if (total > 0) std::memset(block, 0, static_cast<size_t>(total));
  return block;
}

void obfree(char *object) { obstack_free(current_obstack, object); }

// The new mark lies after everything made so far, so a later permanent_allocation or
// restore_tree_status_from frees only what follows it.
void preserve_data() { maybepermanent_firstobj = first_object(function_maybepermanent_obstack); }

void preserve_initializer() {
  temporary_firstobj = first_object(&temporary_obstack);
  maybepermanent_firstobj = first_object(function_maybepermanent_obstack);
  char *old_momentary = momentary_firstobj;
  momentary_firstobj = first_object(&momentary_obstack);
  // Open levels still hold bases below the new mark. Without raising them, the next
  // clear_momentary or pop_momentary would free the data just preserved.
  if (momentary_firstobj != old_momentary)
    for (momentary_level *level = momentary_stack; level; level = level->prev)
      level->base = momentary_firstobj;
}

void push_momentary() {
  auto *level = static_cast<momentary_level *>(
      obstack_alloc(&momentary_obstack, sizeof(momentary_level)));
  level->prev = momentary_stack;
  // Taken after the record is allocated, so the base lies just above it. clear_momentary can
  // therefore free back to the base repeatedly while the record stays valid.
  level->base = obstack_base(&momentary_obstack);
  level->obstack = expression_obstack;
  momentary_stack = level;
  expression_obstack = &momentary_obstack;
}

void clear_momentary() {
  if (momentary_stack) obstack_free(&momentary_obstack, momentary_stack->base);
}

void pop_momentary() {
  momentary_level *level = momentary_stack;
  if (!level) return;
  momentary_stack = level->prev;
  expression_obstack = level->obstack;
  // Frees the level's objects but not its record, which lies below the base and goes when
  // something further down is freed.
  obstack_free(&momentary_obstack, level->base);
}

// The level's objects stay until an enclosing level is cleared or popped, or the momentary obstack
// is freed back to a mark.
void pop_momentary_nofree() {
  momentary_level *level = momentary_stack;
  if (!level) return;
  momentary_stack = level->prev;
  expression_obstack = level->obstack;
}

int suspend_momentary() {
  int was_momentary = expression_obstack == &momentary_obstack;
  expression_obstack = saveable_obstack;
  return was_momentary;
}

// A zero argument changes nothing, so expressions then stay on the saveable obstack where
// suspend_momentary put them.
void resume_momentary(int yes) {
  if (yes) expression_obstack = &momentary_obstack;
}

void save_tree_status_to(tree_status *status, bool context_is_current,
                         simple_obstack_stack **context_list) {
  // The copies must be complete before anything below changes, because restore_tree_status_from
  // has no other source for the old values.
  status->momentary_stack = momentary_stack;
  status->maybepermanent_firstobj = maybepermanent_firstobj;
  status->momentary_firstobj = momentary_firstobj;
  status->momentary_function_firstobj = momentary_function_firstobj;
  status->function_obstack = function_obstack;
  status->function_maybepermanent_obstack = function_maybepermanent_obstack;
  status->current_obstack = current_obstack;
  status->expression_obstack = expression_obstack;
  status->saveable_obstack = saveable_obstack;
  status->rtl_obstack = rtl_obstack;
  status->inline_obstacks = inline_obstacks;

  // This choice uses the containing function's function_obstack, so it must precede the
  // replacement of that pointer further down.
  if (context_is_current) {
    // Data kept for inlining the nested function lives as long as the
    // containing function's temporary data.
    function_maybepermanent_obstack = function_obstack;
  } else {
    auto *h = static_cast<obstack *>(xmalloc(sizeof(obstack)));
    kiv_obstack_init(h);
    auto *node = static_cast<simple_obstack_stack *>(xmalloc(sizeof(simple_obstack_stack)));
    node->obstack = h;
    node->next = *context_list;
    *context_list = node;
    function_maybepermanent_obstack = h;
  }
  // The obstack may already hold the containing function's data. Marking its present end lets the
  // nested function free its own part and no more.
  maybepermanent_firstobj = finished_end(function_maybepermanent_obstack);

  function_obstack = static_cast<obstack *>(xmalloc(sizeof(obstack)));
  kiv_obstack_init(function_obstack);

  // Allocation stays permanent until temporary_allocation aims the pointers at the new obstacks.
  set_all_pointers(&permanent_obstack);
  // Both marks start above the containing function's momentary objects, which therefore survive
  // the nested function's releases.
  momentary_firstobj = momentary_function_firstobj = finished_end(&momentary_obstack);
}

void restore_tree_status_from(const tree_status *status) {
  momentary_stack = status->momentary_stack;
  // These releases use the nested function's marks and obstacks, so they must run before the
  // assignments below bring back the old ones.
  obstack_free(&momentary_obstack, momentary_function_firstobj);
  obstack_free(function_maybepermanent_obstack, maybepermanent_firstobj);
  // This obstack was made on the heap by save_tree_status_to, so its chunks and then its header
  // are released. The maybe-permanent one is only cut back to its mark, since it may be the
  // containing function's own.
  obstack_free(function_obstack, nullptr);
  std::free(function_obstack);

  momentary_firstobj = status->momentary_firstobj;
  momentary_function_firstobj = status->momentary_function_firstobj;
  maybepermanent_firstobj = status->maybepermanent_firstobj;
  function_obstack = status->function_obstack;
  function_maybepermanent_obstack = status->function_maybepermanent_obstack;
  current_obstack = status->current_obstack;
  expression_obstack = status->expression_obstack;
  saveable_obstack = status->saveable_obstack;
  rtl_obstack = status->rtl_obstack;
  inline_obstacks = status->inline_obstacks;
}

int object_permanent_p(void *object) { return _obstack_allocated_p(&permanent_obstack, object); }

// Writes to FILE, after PREFIX, which obstack holds OBJECT: one of a
// containing function's, one of the current ones, or none, and whether it
// lies in the obstack's free part.
void print_obstack_name(void *object, FILE *file, const char *prefix) {
  obstack *found = nullptr;
  const char *name = "";

  // The search does not stop at a match, so a later context in the chain replaces an earlier one.
  for (saved_function_context *p = outer_function_chain; p; p = function_context_next(p)) {
    tree_status *s = function_context_tree_status(p);
    if (_obstack_allocated_p(s->function_obstack, object)) {
      found = s->function_obstack;
      name = "containing function obstack";
    }
    if (_obstack_allocated_p(s->function_maybepermanent_obstack, object)) {
      found = s->function_maybepermanent_obstack;
      name = "containing function maybepermanent obstack";
    }
  }

  const struct {
    obstack *h;
    const char *name;
  } candidates[] = {
      {&obstack_stack_obstack, "obstack_stack_obstack"},
      {function_obstack, "function obstack"},
      {&permanent_obstack, "permanent_obstack"},
      {&momentary_obstack, "momentary_obstack"},
      {function_maybepermanent_obstack, "function maybepermanent obstack"},
      {&temp_decl_obstack, "temp_decl_obstack"},
  };
  // A match here overrides one from the chain, and the first match wins. An obstack that a nested
  // function shares with its container is thus reported as "function maybepermanent obstack".
  for (const auto &c : candidates) {
    // The function obstack pointers are null until init_obstacks has run.
    if (c.h && _obstack_allocated_p(c.h, object)) {
      found = c.h;
      name = c.name;
      break;
    }
  }

  if (found) {
    char *p = static_cast<char *>(object);
    // Addresses from next_free up to chunk_limit lie in the current chunk but have not been handed
    // out, or were freed again.
    if (p >= found->next_free && p < found->chunk_limit)
      std::fprintf(file, "%s in free portion of obstack %s", prefix, name);
    else
      std::fprintf(file, "%s allocated from %s", prefix, name);
  } else {
    std::fprintf(file, "%s not allocated from any obstack", prefix);
  }
}

void debug_obstack(void *object) {
  print_obstack_name(object, stderr, "object");
  std::fprintf(stderr, ".\n");
}

}  // namespace compiler
