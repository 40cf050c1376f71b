// TEMPORARY definitions until the memory, diagnostic and flag modules land.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
namespace compiler {
// Supplies the memory pools, a checked malloc, and the warning and sorry reporters with their
// counters. init_obstacks must run before oballoc or permalloc, because it sets up the one pool
// defined here and points the working pointers at it.
obstack permanent_obstack;
obstack *current_obstack, *saveable_obstack, *expression_obstack, *rtl_obstack;
// Room for one set of pointers, so each push must be popped before the next push.
static obstack *saved[4];
int optimize, extra_warnings, errorcount, warningcount, sorrycount;
// A zero request becomes one byte, so a null result can only mean failure, and callers need no
// null check.
void *xmalloc(size_t n) { void *p = std::malloc(n ? n : 1); if (!p) std::abort(); return p; }
static void *chunk(long n) { return xmalloc(static_cast<size_t>(n)); }
void init_obstacks() {
  // The two zeros select the obstack defaults for chunk size and alignment.
  obstack_lib::_obstack_begin(&permanent_obstack, 0, 0, chunk, std::free);
  current_obstack = saveable_obstack = expression_obstack = rtl_obstack = &permanent_obstack;
}
void rtl_in_saveable_obstack() { rtl_obstack = saveable_obstack; }
void push_obstacks_nochange() { saved[0] = current_obstack; saved[1] = saveable_obstack; saved[2] = expression_obstack; saved[3] = rtl_obstack; }
void pop_obstacks() { current_obstack = saved[0]; saveable_obstack = saved[1]; expression_obstack = saved[2]; rtl_obstack = saved[3]; }
char *oballoc(int n) { return static_cast<char *>(obstack_lib::obstack_alloc(current_obstack, n)); }
char *permalloc(int n) { return static_cast<char *>(obstack_lib::obstack_alloc(&permanent_obstack, n)); }
void warning(const char *f, ...) { va_list a; va_start(a, f); std::fputs("warning: ", stderr); std::vfprintf(stderr, f, a); std::fputs("\n", stderr); va_end(a); warningcount++; }
void sorry(const char *f, ...) { va_list a; va_start(a, f); std::fputs("sorry, not implemented: ", stderr); std::vfprintf(stderr, f, a); std::fputs("\n", stderr); va_end(a); sorrycount++; }
}  // namespace compiler
