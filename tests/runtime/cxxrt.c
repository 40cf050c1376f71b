/* The C++ support of the test run-time: the allocation routines that C++
   code calls by name (under the compilers' two naming schemes), the handler
   of a call to a pure virtual function, and the static constructor and
   destructor lists, run around main. Written in C so that both the tool
   chain and the peer build it. */

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void (*list_function)(void);

/* Bounds of the lists, from cxx_begin.s and cxx_end.s. */
extern list_function __CTOR_LIST__[];
extern list_function __CTOR_END__[];
extern list_function __DTOR_LIST__[];
extern list_function __DTOR_END__[];

/* Destructors run in the order the units were linked, after the functions
   registered with atexit by then. */
static void do_global_dtors(void) {
  list_function *p;
  for (p = __DTOR_LIST__ + 1; p < __DTOR_END__; p++) (*p)();
}

/* Called by crt0 before main: constructors run from the last unit to the
   first, and the destructors are registered to run at exit. */
void __do_global_ctors(void) {
  list_function *p;
  atexit(do_global_dtors);
  for (p = __CTOR_END__ - 1; p > __CTOR_LIST__; p--) (*p)();
}

static void *allocate(size_t size) {
  void *block = malloc(size ? size : 1);
  if (!block) {
    puts("out of memory");
    abort();
  }
  return block;
}

/* The allocation routines as the tool chain's C++ compiler names them.
   Each object gets a header word just before it, which code compiled with
   -fgc marks for the collector; 8 bytes keep the object's alignment. */
#define HEADER_BYTES 8

static void *allocate_with_header(size_t size) {
  unsigned char *block;
  /* A size the header would wrap around fails as a whole. */
  if (size > (size_t)-1 - HEADER_BYTES) size = (size_t)-1 - HEADER_BYTES;
  block = allocate(size + HEADER_BYTES);
  memset(block, 0, HEADER_BYTES);
  return block + HEADER_BYTES;
}

static void release_with_header(void *object) {
  if (object) free((unsigned char *)object - HEADER_BYTES);
}

void *__builtin_new(size_t size) { return allocate_with_header(size); }
void *__builtin_vec_new(size_t size) { return allocate_with_header(size); }
void __builtin_delete(void *object) { release_with_header(object); }
void __builtin_vec_delete(void *object) { release_with_header(object); }

void __pure_virtual(void) {
  puts("pure virtual function called");
  abort();
}

/* The same routines under the peer's names (operator new (unsigned int),
   new[], delete (void *), delete[], their sized forms), and what the peer's
   code refers to for pure virtual calls and static destructors. */
void *_Znwj(size_t size) { return allocate(size); }
void *_Znaj(size_t size) { return allocate(size); }
void _ZdlPv(void *block) { free(block); }
void _ZdaPv(void *block) { free(block); }
void _ZdlPvj(void *block, size_t size) { (void)size; free(block); }
void _ZdaPvj(void *block, size_t size) { (void)size; free(block); }
void __cxa_pure_virtual(void) { __pure_virtual(); }
void *__dso_handle;
