/* morvin optimizing: -ffloat-store */
/* Optimised, a variable kept in an x87 register keeps its full precision
   unless -ffloat-store rounds it to its type, as clang does at every store. */
/* Conversions between the floating types and the integer types, in both
   directions, with truncation toward zero and negative values. */
#include <stdio.h>

static volatile double vd[] = {0.0, 1.75, -1.75, 2147483520.0, -2147483648.0, 1e10, 123456.875};
static volatile int vi[] = {0, 1, -1, 2147483647, -2147483647 - 1, 1000000};
static volatile long long vll[] = {0, 1, -1, 1099511627776LL, -1099511627777LL, 9007199254740993LL};

int main(void) {
  int i;
  for (i = 0; i < 7; i++) {
    double d = vd[i];
    float f = (float)d;
    long double l = d;
    long long ll = (long long)d;
    printf("%d %d %d %lld %d\n", i < 5 ? (int)d : 0, i < 5 ? (int)f : 0, i < 5 ? (int)l : 0, ll,
           (int)(short)(int)(d / 1e5));
  }
  for (i = 0; i < 6; i++) {
    double d = vi[i];
    float f = vi[i];
    long double l = vi[i];
    printf("%d %d %d\n", (int)(d / 2), (int)(f / 1024.0f), (int)(l - 1.0L));
  }
  for (i = 0; i < 6; i++) {
    double d = (double)vll[i];
    long double l = (long double)vll[i];
    printf("%lld %lld\n", (long long)d, (long long)l);
  }
  {
    /* Narrowing rounds: 1 + 2^-30 is 1 in float but not in double. */
    double d = 1.0 + 1.0 / 1073741824.0;
    float f = (float)d;
    printf("%d %d\n", f == 1.0f, d == 1.0);
  }
  return 0;
}
