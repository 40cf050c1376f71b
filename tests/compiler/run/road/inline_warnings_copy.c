/* morvin: -Wreturn-type */
/* Under -Wreturn-type a held-back inline function is first checked and then
   kept as a copy: the copy carries its labels, loops, floating constants
   and the stack homes of variables whose address is taken, and the
   function written at the end of the file must still behave. */
#include <stdio.h>

static void bump(int *p) { *p += 3; }

static inline int with_address(int x) {
  int local = x;
  {
    int inner = local * 2;
    bump(&inner);
    local += inner;
  }
  bump(&local);
  return local;
}

static inline double poly(double x) { return 1.5 * x * x - 0.25 * x + 3.75; }

static inline int classify(int n) {
  int r = 0;
  switch (n & 7) {
    case 0: r = 10; break;
    case 1: r = 20; break;
    case 5: r = 30; break;
    default:
      for (; n > 0; n -= 3) r++;
  }
  return r;
}

static inline int unused_helper(int x) { return x + 1; }

int main(void) {
  int i, total = 0;
  for (i = 0; i < 12; i++) total += classify(i) * (i + 1);
  printf("%d %d\n", with_address(4), with_address(-7));
  printf("%d %d\n", (int)(poly(2.0) * 100), (int)(poly(-3.5) * 100));
  printf("%d\n", total);
  return 0;
}
