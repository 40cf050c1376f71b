/* morvin: -O */
/* A byte or halfword of a union held in a register pair, copied from
   another union whose pseudo holds a known constant and gets no register:
   the part of the constant's second word is the low part of that word, and
   it is stored into the pair's second register (which may be one without a
   byte of its own). */
#include <stdio.h>

int c;
union d { long long e; char f[8]; short h[4]; };

static volatile long long start = 0x1122334455667788LL;

union d byte4(void) {
  union d a, b;
  a.e = start;
  b.e = 0;
  a.f[4] = b.f[4];
  c = a.e;
  return a;
}

union d byte5(void) {
  union d a, b;
  a.e = start;
  b.e = -1;
  a.f[5] = b.f[5];
  c = a.e;
  return a;
}

union d byte7_to_1(void) {
  union d a, b;
  a.e = start;
  b.e = 0;
  a.f[1] = b.f[7];
  c = a.e >> 8;
  return a;
}

union d half3(void) {
  union d a, b;
  a.e = start;
  b.e = -300;
  a.h[3] = b.h[3];
  c = a.e;
  return a;
}

union d half2_to_0(void) {
  union d a, b;
  a.e = start;
  b.e = 0;
  a.h[0] = b.h[2];
  c = a.e;
  return a;
}

static void show(const char *what, union d u) {
  printf("%s: %08x %08x c %08x\n", what, (unsigned)(u.e >> 32), (unsigned)u.e, (unsigned)c);
}

int main(void) {
  show("byte 4", byte4());
  show("byte 5", byte5());
  show("byte 7 to 1", byte7_to_1());
  show("halfword 3", half3());
  show("halfword 2 to 0", half2_to_0());
  return 0;
}
