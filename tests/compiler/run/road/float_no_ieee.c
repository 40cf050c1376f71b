/* morvin: -mno-ieee-fp */
/* Without the IEEE rules comparisons go through sahf and the tests against
   zero use ftst; for ordered operands the answers are the same as clang's. */
#include <stdio.h>

static volatile double v = 2.5, w = -1.0, z = 0.0;
static volatile float f = 0.25f;
static volatile long double l = -3.0L;

int main(void) {
  double a = v, b = w, c = z;
  printf("%d %d %d %d %d\n", a > 0, b < 0, a == 0, b != 0, c == 0);
  printf("%d %d %d %d\n", a < b, a >= b, b <= c, c > b);
  printf("%d %d %d\n", f > 0, l < f, l <= l);
  if (a > b && b < c) printf("ordered\n");
  return 0;
}
