/* Compares whose operand was converted before it was compared: an int seen
   as unsigned (or masked, or offset) against a 64-bit constant with bit 31
   set, as a value and in an if; a ?: whose arm is the compared operand in a
   wider type, where the arm may become the constant it was compared equal
   to, the smaller or larger operand, its absolute value or zero only when
   widening the compared operand gives the arm; ++ and -- of bit-fields in
   compares, which see the old value, not the new one less the step. */
#include <stdio.h>

volatile int vx = -1, vy = -125;
static const int pairs[][2] = {
  {-2, -1}, {-1, -2}, {1, -1}, {-1, 1}, {256, 5}, {261, 0}, {-5, 3}, {0x7fffffff, -0x7fffffff - 1},
};

struct B { int f : 8; } bs = { -125 };
struct F { unsigned u4 : 4; int s4 : 4; unsigned u1 : 1; int s1 : 1; short h : 9; unsigned char c : 7; } fs;

static void wide_constants(int x) {
  int r = 0;
  printf("%d %d %d %d\n", (unsigned)x == 0xffffffffULL, (x & 0xffffffffu) == 4294967295LL,
         (unsigned)(x - 0x7fffffff) == 0x80000000ULL, (unsigned long long)(unsigned)x == 0xffffffffULL);
  printf("%d %d %d\n", (unsigned)x != 0xffffffffULL, 0x80000000ULL == (unsigned)x + 0x80000001u,
         (unsigned)x == 0xffffffffffffffffULL);
  if ((unsigned)x == 0xffffffffULL) r |= 1;
  if ((x & 0xffffffffu) != 4294967295LL) r |= 2;
  if ((unsigned)(x - 0x7fffffff) == 0x80000000ULL) r |= 4;
  if ((unsigned)x == 4294967295LL && (unsigned)x != 0x80000000ULL) r |= 8;
  printf("if %d\n", r);
}

static void arm_constants(int y, int x) {
  signed char c = x;
  short h = y;
  long long r1, r2, r3, r4, r5;
  unsigned long long r6;
  r1 = (y == 0xffffff83u) ? y : 1LL;
  r2 = (bs.f == 0xffffffffffffff83ULL) ? bs.f : 1LL;
  r3 = (c == 0xffffffffu) ? c : 1LL;
  r4 = y == 0xffffff83u ? y : 1LL;
  r5 = (h == 0xffffff83u) ? h : 2LL;
  r6 = ((unsigned)y != 0xffffff83u) ? 3ULL : y;
  printf("%lld %lld %lld %lld %lld %llu\n", r1, r2, r3, r4, r5, r6);
}

/* The arm is the compared operand widened; the compare is made on it
   converted to unsigned or to a byte. */
static void arm_operands(int y, int z) {
  long long m1 = ((unsigned)y < (unsigned)z) ? (long long)y : (long long)z;
  long long m2 = ((unsigned)y >= (unsigned)z) ? (long long)y : (long long)z;
  long long m3 = ((unsigned char)y == 0) ? (long long)y : -(long long)y;
  long long m4 = ((unsigned char)y != 0) ? (long long)y : -(long long)y;
  long long m5 = ((unsigned char)y == 0) ? (long long)y : 0;
  long long m6 = ((unsigned char)y != 0) ? (long long)y : 0;
  long long m7 = ((unsigned char)y == 5) ? (long long)y : 7;
  long long m8 = ((unsigned)y > 3u) ? (long long)y : 4;
  long long m9 = ((unsigned)y == (unsigned)z) ? (long long)y : (long long)z;
  long long m10 = (y < z) ? (long long)y : (long long)z;
  unsigned long long m11 = ((unsigned char)y < (unsigned char)z) ? (unsigned long long)y : (unsigned long long)z;
  printf("%lld %lld %lld %lld %lld %lld %lld %lld %lld %lld %llu\n", m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11);
}

static void field_steps(void) {
  fs.u4 = 0;
  printf("%d", fs.u4-- == 16);
  printf(" %u", fs.u4);
  fs.u4 = 15;
  printf(" %d", fs.u4++ == 0);
  fs.u4 = 15;
  printf(" %d", fs.u4++ != 15);
  fs.s4 = 7;
  printf(" %d", fs.s4++ == 8);
  printf(" %d", fs.s4);
  fs.s4 = -8;
  printf(" %d", fs.s4-- == -9);
  fs.u1 = 1;
  printf(" %d", fs.u1++ == 2);
  fs.s1 = 0;
  printf(" %d", fs.s1-- == -1);
  fs.h = 255;
  printf(" %d", fs.h++ == 256);
  fs.c = 127;
  printf(" %d", fs.c++ == 128);
  printf(" %d\n", fs.c);
  fs.u4 = 0;
  if (fs.u4-- == 16) printf("wrong u4\n");
  fs.s4 = 7;
  printf("%d\n", fs.s4++ == 8 ? 1 : 2);
}

int main(void) {
  int i;
  wide_constants(vx);
  wide_constants(0);
  arm_constants(vy, vx);
  arm_constants(0xff83, 0xff);
  for (i = 0; i < (int)(sizeof pairs / sizeof pairs[0]); i++) arm_operands(pairs[i][0], pairs[i][1]);
  field_steps();
  return 0;
}
