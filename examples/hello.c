/* The first program of the README: built with the tool chain and the
   small run-time of tests/runtime, run on this machine. */
#include <stdio.h>

static int square(int n) { return n * n; }

int main(void) {
  int i;
  printf("hello, world\n");
  for (i = 1; i <= 3; i++) printf("%d squared is %d\n", i, square(i));
  return 0;
}
