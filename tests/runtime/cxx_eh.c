/* The exception support of the C++ test run-time: the registry of the
   units' exception tables and its search, the matcher of thrown types,
   and terminate and unexpected with their setters. "__unwind_function"
   and the search "__throw" of units that neither throw nor catch walk the
   frame pointer chain and are in cxx_eh_unwind.s.

   A unit's table is a list of (region start, region end, handler) words
   between a sentinel of zeros and one of minus ones. A region holds the
   addresses from its start up to, not including, its end. Regions nest;
   the search answers the innermost (smallest) region holding the address.

   Without run-time type information a type is identified by the address
   of its mangled name; equal types of different units have equal names.
   The matcher of type descriptors (-frtti) lives with the descriptor
   classes in typeinfo.cc.
   The C++ names of terminate and friends are given as assembler names,
   so that this file stays C and both compilers build it. */

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

typedef void (*handler_function)(void);

struct exception_table_entry {
  void *start;
  void *end;
  void *handler;
};

struct registered_table {
  struct exception_table_entry *entries;
  struct registered_table *next;
};

/* What a throw stores before it calls __throw; every unit built with
   exception handling has them as common definitions too. */
void *__eh_pc;
void *__eh_type;
void *__eh_value;
/* The destructor of the thrown object's class (or null), which the handler
   that catches the exception calls on the object when it exits; units that
   throw or catch have it as a common definition too. */
void *__eh_cleanup;

static struct registered_table *tables;

/* Called from each unit's constructor function with its table's opening
   sentinel. */
void __register_exceptions(struct exception_table_entry *table) {
  struct registered_table *node = malloc(sizeof *node);
  if (!node) abort();
  node->entries = table;
  node->next = tables;
  tables = node;
}

static int end_sentinel(const struct exception_table_entry *e) {
  return e->start == (void *)-1 && e->end == (void *)-1 && e->handler == (void *)-1;
}

void *__find_first_exception_table_match(void *pc) {
  unsigned long address = (unsigned long)pc;
  unsigned long best_size = (unsigned long)-1;
  void *best = NULL;
  struct registered_table *t;
  for (t = tables; t; t = t->next) {
    const struct exception_table_entry *e;
    for (e = t->entries + 1; !end_sentinel(e); e++) {
      unsigned long start = (unsigned long)e->start;
      unsigned long end = (unsigned long)e->end;
      /* Of two regions of one size, the one written later is the inner. */
      if (start <= address && address < end && end - start <= best_size) {
        best_size = end - start;
        best = e->handler;
      }
    }
  }
  return best;
}

/* A thrown pointer is caught by a pointer clause whose target type is the
   same with more qualifiers ("PC" for "P"), or is void. */
static int pointer_conversion(const char *to, const char *from) {
  if (to[0] != 'P' || from[0] != 'P') return 0;
  to++;
  from++;
  while (*to == 'C' || *to == 'V') {
    if (*from == *to) from++;
    to++;
  }
  if (strcmp(to, "v") == 0) return 1;
  return strcmp(to, from) == 0;
}

void *__throw_type_match(void *catch_type, void *throw_type, void *value) {
  const char *to = catch_type;
  const char *from = throw_type;
  if (!to || !from) return NULL;
  if (to == from || strcmp(to, from) == 0 || pointer_conversion(to, from)) return value;
  return NULL;
}

void terminate(void) __asm__("terminate__Fv");
void unexpected(void) __asm__("unexpected__Fv");
handler_function set_terminate(handler_function) __asm__("set_terminate__FPFv_v");
handler_function set_unexpected(handler_function) __asm__("set_unexpected__FPFv_v");

static void default_terminate(void) { abort(); }
static void default_unexpected(void) { terminate(); }

static handler_function terminate_handler = default_terminate;
static handler_function unexpected_handler = default_unexpected;

void terminate(void) {
  terminate_handler();
  /* A handler that returns ends the program all the same. */
  abort();
}

void unexpected(void) {
  unexpected_handler();
  terminate();
}

handler_function set_terminate(handler_function handler) {
  handler_function old = terminate_handler;
  terminate_handler = handler ? handler : default_terminate;
  return old;
}

handler_function set_unexpected(handler_function handler) {
  handler_function old = unexpected_handler;
  unexpected_handler = handler ? handler : default_unexpected;
  return old;
}
