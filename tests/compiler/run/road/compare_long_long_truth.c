/* A long long element of a read-only local array compared with a truth
   value: when optimizing the element is known, and the comparison with
   each arm of the truth value is computed from a constant of the element's
   mode. */
#include <stdio.h>

unsigned u = 1;
long long got;
static int seen;
static void take(int v) { seen = seen * 10 + v; }

int main(void) {
  const long long c[] = {2, 2};
  const long long s[] = {-1, 3};
  const unsigned long long a[] = {5, 0};
  got = c[1] != (0 < u);
  printf("%d\n", (int)got);
  take(s[1] != (0 < u));
  take(a[1] < 0 <= a[0]);
  take(c[0] == (u > 0));
  take(s[0] < (0 < u));
  printf("%d\n", seen);
  return !(got == 1 && seen == 1101);
}
