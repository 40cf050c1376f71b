/* long double keeps the 64-bit significand of the 80387 registers through
   memory, arithmetic, comparisons and conversions to and from long long. */
#include <stdio.h>

static volatile long double big = 1e18L;
static volatile long long huge = 9007199254740993LL; /* 2^53 + 1 */

static long double half(long double x) { return x / 2; }

int main(void) {
  long double a = big + 1, b = big;
  long double c = (long double)huge;
  long long back = (long long)(c - 1);
  long double e = half(a) * 2 - b;
  printf("%d %d %d\n", a > b, a != b, (int)(a - b));
  printf("%lld %lld %d\n", back, (long long)c, (int)e);
  printf("%d %d\n", (int)sizeof(long double), (double)c == (double)(c - 1));
  return 0;
}
