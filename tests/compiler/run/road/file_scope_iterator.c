/* An iterator declared outside every function, iterated by two statements:
   each loop gets a fresh counter. clang has no iterators, so the expected
   output stands beside this file. */
#include <stdio.h>

__iterator__ c = 3;
int a[3] = {1, 2, 3};

int main(void) {
  int s = 0;
  s += a[c];
  s += 10 * a[c];
  printf("%d\n", s);
  return 0;
}
