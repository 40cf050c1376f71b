/* Long straight-line blocks of dependent assignments (each value made from
   the one before, so common subexpressions and combined insns chain through
   hundreds of statements), and functions with many case ranges or many
   computed-goto labels whose returns differ only in the constant returned. */
#include <stdio.h>

#define STEP x = x * 3 + 1;
#define STEP4 STEP STEP STEP STEP
#define STEP16 STEP4 STEP4 STEP4 STEP4
#define STEP64 STEP16 STEP16 STEP16 STEP16
#define STEP256 STEP64 STEP64 STEP64 STEP64

static unsigned chain(unsigned x) {
  STEP256 STEP256
  return x;
}

static unsigned mixed(unsigned x, unsigned y) {
#define MIX x = x * 5 + y; y = y ^ (x >> 3);
#define MIX8 MIX MIX MIX MIX MIX MIX MIX MIX
#define MIX64 MIX8 MIX8 MIX8 MIX8 MIX8 MIX8 MIX8 MIX8
  MIX64 MIX64 MIX64
  return x + y;
}

#define R(i) case (i) * 10 ... (i) * 10 + 5: return (i);
#define R4(i) R(i) R(i + 1) R(i + 2) R(i + 3)
#define R16(i) R4(i) R4(i + 4) R4(i + 8) R4(i + 12)
static int ranges(int x) {
  switch (x) {
    R16(0) R16(16) R16(32) R16(48)
  }
  return -1;
}

#define L(i) l##i: return i * 7;
#define A(i) &&l##i
static int dispatch(int i) {
  static void *t[] = {A(0), A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), A(9), A(10), A(11),
                      A(12), A(13), A(14), A(15), A(16), A(17), A(18), A(19)};
  goto *t[i];
  L(0) L(1) L(2) L(3) L(4) L(5) L(6) L(7) L(8) L(9) L(10) L(11) L(12) L(13) L(14) L(15) L(16) L(17)
  L(18) L(19)
}

/* The same chain computed with a loop, the reference for chain. */
static unsigned chain_loop(unsigned x) {
  int i;
  for (i = 0; i < 512; i++) x = x * 3 + 1;
  return x;
}

int main(void) {
  unsigned a = 7;
  int i;
  unsigned sum = 0;
  printf("%u %u %d\n", chain(a), chain_loop(a), chain(a) == chain_loop(a));
  printf("%u %u\n", mixed(1, 2), mixed(5, 9));
  for (i = -3; i < 650; i++) sum = sum * 3 + ranges(i);
  printf("ranges %d %d %d %u\n", ranges(0), ranges(635), ranges(636), sum);
  for (i = 0; i < 20; i++) sum += dispatch(i) * (i + 1);
  printf("dispatch %d %u\n", dispatch(19), sum);
  return 0;
}
