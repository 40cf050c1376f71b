/* morvin: -mno-wide-multiply */
/* Without the widening multiply, a long long product is a call of the
   support routine inside a libcall block; the result feeds further
   arithmetic and comparisons. */
#include <stdio.h>

static volatile long long v[] = {0, 1, -1, 3, -7, 4294967295LL, 4294967296LL, 0x123456789abcdefLL,
                                 -0x7fffffffffffffffLL - 1};

int main(void) {
  int i, j;
  unsigned long long h = 0;
  for (i = 0; i < 9; i++)
    for (j = 0; j < 9; j++) {
      unsigned long long p = (unsigned long long)v[i] * (unsigned long long)v[j];
      h = h * 31 + p + (p > 1000 ? 1 : 0) + (unsigned long long)v[i] * 10u;
    }
  printf("%llu\n", h);
  return 0;
}
