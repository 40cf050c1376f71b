/* morvin: -O */
/* A logical right shift of a value with many sign-bit copies, kept to a
   narrower mode: (unsigned)~x >> 31 is 0 or 1 even when x is a sign-extended
   short, never the 16 copies of the sign a shift by 16 would give. */
#include <stdio.h>
static volatile short vs[] = {0, 1, -1, 300, -300, 32767, -32768};
static volatile int vi[] = {0, 1, -1, 300, -300, 32767, -32768, 0x7fffffff, -0x7fffffff - 1};

static unsigned short ge0_short(short s) { int t = s; unsigned short r = t >= 0; return r; }
static unsigned short not_top_short(int t) { unsigned short r = (unsigned)~(int)(short)t >> 31; return r; }
static unsigned short not_top(int t) { unsigned short r = (unsigned)~t >> 31; return r; }
static unsigned char top_char(int t) { unsigned char r = (unsigned)(int)(signed char)t >> 30; return r; }
static unsigned short top15(short s) { unsigned short r = (unsigned)(int)s >> 17; return r; }
static unsigned short sel(int t, int u) {
  unsigned short r;
  if (u) r = t < 0; else r = t >= 0;
  return r;
}

int main(void) {
  int i;
  for (i = 0; i < 9; i++) {
    short s = i < 7 ? vs[i] : (short)vi[i];
    printf("%u %u %u %u %u %u\n", ge0_short(s), not_top_short(vi[i]), not_top(vi[i]),
           top_char(vi[i]), top15(s), sel(s, i & 1));
  }
  return 0;
}
