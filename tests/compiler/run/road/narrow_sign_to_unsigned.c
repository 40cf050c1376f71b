/* A signed value narrower than the operation, cast to an unsigned type and
   then widened further or shifted, keeps the zero extension of the cast:
   neither the shift, the division, the remainder nor the comparison may be
   done in the narrow signed type. */
#include <stdio.h>

signed char c = -1;
short s = -2;
int ig = -1;
volatile signed char vc = -1;
struct B { signed int f : 5; } b = {-1};

static unsigned long long rem(signed char x) { return ((unsigned long)x) % (-7LL); }

int main(void) {
  signed char lc = c;
  unsigned u;
  printf("%u %u %u %u %u\n", ((unsigned int)c) >> 1, ((unsigned)s) >> 1, ((unsigned)b.f) >> 1,
         ((unsigned)vc) >> 1, ((unsigned short)c) >> 1);
  printf("%llu %llu\n", ((unsigned long long)ig) >> 1, ((unsigned long long)c) >> 1);
  printf("%lld %lld %lld %lld %lld\n", (long long)(((unsigned long)c) % (-7LL)),
         (long long)(((unsigned long)lc) % (-7LL)), (long long)(((unsigned)s) % (-7LL)),
         (long long)(((unsigned)b.f) % (-7LL)), (long long)(((unsigned)vc) % (-7LL)));
  printf("%lld %lld %lld\n", (long long)(((unsigned)vc) / (-7LL)), (long long)(((unsigned)c) / 2LL),
         (long long)rem(c));
  printf("%d %d %d %d\n", ((unsigned)c) > 5LL, ((unsigned)c) == 4294967295LL, ((unsigned)s) >= 4294967294LL,
         ((unsigned)c) < (long long)s);
  printf("%lld %lld %lld\n", ((unsigned)c) + 1LL, ((unsigned)c) & 0x1ffffffffLL, ((unsigned)s) | 0x100000000LL);
  u = (unsigned)lc;
  printf("%u %lld\n", u >> 1, u / 2LL);
  return 0;
}
