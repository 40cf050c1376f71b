/* A one-bit signed field at the top of a byte or halfword, read after it
   was stored into a copy of a structure, and the same with plain masks: the
   combiner knows the bit may be set, so the field is 0 or -1, not 0. */
#include <stdio.h>

struct S { unsigned int f0 : 15; signed int f1 : 1; };
struct T { unsigned int f0 : 7; signed int f1 : 1; };
struct U { unsigned int f0 : 14; signed int f1 : 2; };
struct S g = {0, -1};
struct T gt = {0, -1};
struct U gu = {0, -1};

static int __attribute__((noinline)) f1(unsigned x, unsigned y) {
  unsigned r = (x & ~0x8000u) | ((y & 1) << 15);
  return (short)r >> 15;
}
static int __attribute__((noinline)) f2(unsigned x, unsigned y) {
  unsigned r = (x & 0x7fff) | ((y & 1) << 15);
  return (short)r >> 15;
}
static int __attribute__((noinline)) f3(unsigned x, unsigned y) {
  unsigned r = (x & ~0x80u) | ((y & 1) << 7);
  return (signed char)r >> 7;
}
static int __attribute__((noinline)) f4(unsigned x, unsigned y) {
  unsigned r = (x & ~0x8000u) | (y << 15);
  return (short)r >> 15;
}

static int only(void) {
  struct S l;
  l = g;
  l.f1 += 0;
  return l.f1;
}

int main(void) {
  struct T lt;
  struct U lu;
  lt = gt;
  lt.f1 += 0;
  lu = gu;
  lu.f1 += 0;
  printf("%d %d %d\n", only(), lt.f1, lu.f1);
  printf("%d %d %d %d\n", f1(0, 1), f2(0, 1), f3(0, 1), f4(0, 1));
  printf("%d %d %d %d\n", f1(0x8000, 0), f2(0xffff, 0), f3(0, 0), f4(1, 2));
  return 0;
}
