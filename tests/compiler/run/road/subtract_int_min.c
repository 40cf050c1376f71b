/* Subtracting -2^31 from a long long adds 2^31: the negated constant is
   not a sign-extended 32-bit value, whether the constant is written, or
   known only once it is propagated into the subtraction. */
#include <stdio.h>

unsigned long long u = 1;
long long v = 1;

static unsigned long long __attribute__((noinline)) f(unsigned long long x) {
  long long k = -2147483647 - 1;
  return x - k;
}
static long long __attribute__((noinline)) g(long long x) {
  long long k = -2147483647 - 1;
  return x - k;
}
static long long __attribute__((noinline)) h(long long x) {
  int k = -2147483647 - 1;
  return x - k;
}

int main(void) {
  unsigned long long w = u;
  w -= (-2147483647 - 1);
  printf("%llu %llu\n", u - (-2147483647 - 1), w);
  printf("%llu %lld %lld\n", f(u), g(v), h(v));
  printf("%llu %lld %llu\n", u - 0xffffffff80000000ull, v - (long long)(-2147483647 - 1), u - 0x80000000ull);
  return 0;
}
