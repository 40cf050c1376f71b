/* morvin: -O */
/* Shapes the instruction combiner rewrites: masks and shifts, bit-fields,
   extensions, comparisons against edge constants (a sign-extended byte
   against 200, a halved value against 1 with the sign bit set, INT_MIN),
   absolute value, minimum and maximum, store-flag values and selections. */
#include <stdio.h>
/* The loop in main reads v and sv with one index, so both need at least as many elements as its
   bound of 12. */
static volatile unsigned v[] = {0u, 1u, 2u, 0x7fu, 0x80u, 0xc8u, 0xffu, 0x7fffffffu,
                                0x80000000u, 0x80000001u, 0xfffffffeu, 0xffffffffu};
static volatile int sv[] = {0, 1, -1, 3, 5, 6, -5, 127, -128, 200, 0x7fffffff, -0x7fffffff - 1};
struct bits {
  unsigned a : 3;
  unsigned b : 5;
  int c : 4;
  unsigned d : 12;
  unsigned e : 8;
};
static volatile struct bits bf;

/* A signed char is at most 127, so this is 0 for every x; 200 itself becomes -56. */
static int sext_gt_200(int x) { return (signed char)x > 200; }
static int sext_gt_100(int x) { return (signed char)x > 100; }
/* The shift is unsigned and clears the sign bit before the cast: 0x80000000 becomes 0x40000000,
   which is greater than 1. */
static int half_gt_1(unsigned x) { return (int)((x & ~1u) >> 1) > 1; }
/* The mask leaves either 0 or INT_MIN, and both satisfy the compare. */
static int ge_min(int x) { return (x & (int)0x80000000u) >= (int)0x80000000u; }
/* Not an absolute value, since the threshold is 5: 3 gives -3 and 6 stays 6. */
static int abs5(int x) { return x > 5 ? x : -x; }
static int abs0(int x) { return x >= 0 ? x : -x; }
static unsigned umax(unsigned a, unsigned b) { return a > b ? a : b; }
static int smin(int a, int b) { return a < b ? a : b; }
static int pick(int z, int y) { return (z & 1) ? y + 4 : y; }
static int bit3(int z) { return (z & 1) ? 8 : 0; }
static int neg_ltu(short h) { return (unsigned)(-h) < 0u; }

int main(void) {
  int i;
  for (i = 0; i < 12; i++) {
    unsigned u = v[i];
    int s = sv[i];
    printf("%u %u %u %u %u %u\n", (u >> 8) & 255, u & 255, (u & 8) == 8, (u >> 3) << 3,
           (unsigned char)u == 0xc8, (unsigned short)(u >> 4));
    printf("%d %d %d %d %d %d\n", sext_gt_200(s), sext_gt_100(s), half_gt_1(u), ge_min(s),
           abs5(s), abs0(s));
    printf("%u %d %d %d %d\n", umax(u, 5u), smin(s, 3), pick(s, 10), bit3(s), neg_ltu((short)s));
    printf("%d %d %d %d %d\n", s < 5, s <= -3, (unsigned)s < 0x80000000u, (unsigned)s > 0x7fffffffu,
           (u & 0xf) == 3);
    /* Each store keeps only the low bits of its field: with s at 200, c becomes -8 and e stays
       200. */
    bf.a = u;
    bf.b = u >> 3;
    bf.c = s;
    bf.d = u * 7;
    bf.e = s;
    printf("%u %u %d %u %u\n", bf.a, bf.b, bf.c, bf.d, bf.e);
    /* These updates must leave the neighbouring fields intact; an e of 200 becomes 8. */
    bf.b |= 1;
    bf.e &= 0x0f;
    printf("%u %u\n", bf.b, bf.e);
  }
  return 0;
}
