/* morvin optimizing: -fpic */
/* Long long shifts by counts read from memory under -fpic: reload began a
   pair of spill registers at %ebx, which -fpic reserves for the global offset
   table. */
#include <stdio.h>
volatile unsigned long long g4 = 2;
volatile unsigned long long g6 = 0;
long long a1[16] = {1, -2, 0x7123456789abcdefLL, -4, 5, -6, 7, -8, 9, -10, 11, -12, 13, -14, 15, -16};
unsigned long long a2[16] = {0x123456789abcdefULL, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xfedcba9876543200ULL, 12, 13, 14, 15, 16};
struct S { int x; long long f; long long h; char c; unsigned long long k; } s0 = {1, 2, 3, 4, 0x11}, s1[4] = {{1, 2}, {2, 5}, {3, 7}, {4, 11}};
int ii = 5;
int ext(int x) { return x + 3; }
long long extll(long long x) { return x * 3 + 1; }
static void f1(unsigned long long *p0, int i0)
{
  int l3 = ext(8);
  *p0 <<= (((g6 + i0) | (s0.k & a2[10])) ^ ii);
  a1[2] >>= (g4 + (*p0 >> (ii & 63)));
  *p0 <<= extll(s1[(i0 & 3)].f);
  for (i0 = 0; i0 < 2; i0++) s0.f ^= (s1[(ii & 3)].f + a1[l3]);
}
int main(void)
{
  unsigned long long v;
  int r;
  for (r = 0; r < 3; r++) {
    v = 1;
    f1(&v, r);
    printf("%08x%08x %lld %lld\n", (unsigned)(v >> 32), (unsigned)v, a1[2], s0.f);
  }
  return 0;
}
