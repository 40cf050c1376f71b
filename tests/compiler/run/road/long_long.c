/* long long and unsigned long long: addition with carries, subtraction,
   multiplication, division and modulus (support routines), shifts,
   logic, comparisons and conversions to and from int. */
#include <stdio.h>

/* The values lie around zero and at the edges of the 32-bit word and the signed 64-bit range;
   volatile has them loaded at run time, so the results cannot be folded to constants. */
static volatile long long vl[] = {0, 1, -1, 7, -7, 4294967295LL, 4294967296LL, -4294967296LL,
                                  0x123456789abcdefLL, -0x123456789abcdefLL, 0x7fffffffffffffffLL,
                                  -0x7fffffffffffffffLL - 1};
static volatile int counts[] = {0, 1, 31, 32, 33, 63};

int main(void) {
  int i, j;
  unsigned long long check = 0;
  for (i = 0; i < 12; i++) {
    long long a = vl[i];
    unsigned long long u = (unsigned long long)a;
    /* As 5 and 12 share no factor, b takes each value once, and never the one a has: i = 9 gives b
       = 0. */
    long long b = vl[(i * 5 + 3) % 12];
    printf("%llu %llu %llu\n", u + (unsigned long long)b, u - (unsigned long long)b, u * (unsigned long long)b);
    printf("%llu %llu %llu\n", u * 10, u * -3ull, u * 65537);
    /* The smallest long long divided by -1 would be 2^63, which overflows. */
    if (b != 0 && !(b == -1 && a == -0x7fffffffffffffffLL - 1))
      printf("%lld %lld\n", a / b, a % b);
    if (b != 0) printf("%llu %llu\n", u / (unsigned long long)b, u % (unsigned long long)b);
    printf("%lld %lld %llu %llu\n", a / 3, a % 10, u / 7, u % 1000);
    printf("%lld %lld %lld %lld\n", a & b, a | b, a ^ b, ~a);
    printf("%d %d %d %d %d %d\n", a < b, a <= b, a > b, a >= b, a == b, a != b);
    printf("%d %d %d\n", u < (unsigned long long)b, u > 100ull, !a);
    printf("%d %u %llu %lld\n", (int)a, (unsigned)u, 0ull - u, (long long)(int)a);
    for (j = 0; j < 6; j++) {
      int n = counts[j];
      /* Counts stay below 64, the width. The signed shift copies the sign, the unsigned one brings
         in zeros: -1 by 63 gives -1 and 1. */
      check = check * 131 + (u << n) + (unsigned long long)(a >> n) + (u >> n);
    }
    check = check * 3 + (u << 40) + (unsigned long long)(a >> 40) + (u >> 12) + (u << 1);
  }
  printf("%llu\n", check);
  return 0;
}
