// A unit that neither throws nor catches and has nothing to clean up: its
// functions' unwinder code passes an exception on through the run-time
// library's search.
#include <stdio.h>
static int depth;
int relay(int (*f)(int), int x) {
  depth++;
  int r = f(x) + 1;
  depth--;
  return r;
}
int twice(int (*f)(int), int x) { return relay(f, x) + relay(f, x + 1); }
int relay_depth() { return depth; }
