/* A nonlocal goto out of a recursion of nested functions that allocate
   variable-size arrays, back into a parent that has one too: the stack
   pointer saved for nonlocal entry is restored each time (49 times here).
   clang has no nested functions: the expected output stands beside it. */
#include <stdio.h>
static int deep(int n) {
  __label__ out;
  int buf[n];
  int hits = 0;
  void walk(int k) {
    int local[k + 1];
    local[k] = k;
    hits += local[k];
    if (k == 0) goto out;
    walk(k - 1);
  }
  buf[0] = 1;
  walk(n);
  return -1;
out:
  return hits + buf[0];
}
int main(void) {
  int i, t = 0;
  for (i = 1; i < 50; i++) t += deep(i);
  printf("%d\n", t);
  return 0;
}
