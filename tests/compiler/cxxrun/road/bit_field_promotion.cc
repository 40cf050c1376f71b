// Bit-fields narrower than int promote to int in arithmetic, comparisons,
// unary operators and argument matching, whatever their declared type and
// wherever they sit; one of int's width of a wider type promotes to int or
// unsigned int. A signed value cast to unsigned and shifted or divided
// keeps its zero extension (the operation is not narrowed).
#include <stdio.h>

struct S {
  unsigned a8 : 8;   // bit 0
  unsigned b16 : 16; // bit 8
  unsigned c8 : 8;   // bit 24
  unsigned d16 : 16; // bit 32
  unsigned e7 : 7;   // bit 48
};
struct W {
  unsigned a : 3;
  unsigned b : 8;
  unsigned long long c : 32;
  long long d : 32;
  unsigned e : 32;
  bool f : 1;
  unsigned char g : 8;
  long long h : 16;
  unsigned long i : 8;
};

static int pick(int) { return 1; }
static int pick(unsigned) { return 2; }
static int pick(long long) { return 3; }
static int pick(unsigned long long) { return 4; }

signed char sc = -1;

int main() {
  S s = {3, 3, 3, 3, 3};
  W w;
  w.a = 3; w.b = 3; w.c = 3; w.d = -3; w.e = 3; w.f = true; w.g = 3; w.h = 5; w.i = 5;
  printf("a8 %d b16 %d c8 %d d16 %d e7 %d; a8 > -1: %d\n", s.a8 - 6 < 0, s.b16 - 6 < 0, s.c8 - 6 < 0,
         s.d16 - 6 < 0, s.e7 - 6 < 0, s.a8 > -1);
  printf("%d %d %d %d %d\n", w.a - 6 < 0, w.b - 6 < 0, w.c - 6 < 0, w.d - 6 < 0, w.e - 6 < 0);
  printf("%d %d %d %d %d %d %d %d %d\n", (int)sizeof(w.a + 0), (int)sizeof(w.b + 0), (int)sizeof(w.c + 0),
         (int)sizeof(w.d + 0), (int)sizeof(w.e + 0), (int)sizeof(w.f + 0), (int)sizeof(w.g + 0),
         (int)sizeof(w.h + 0), (int)sizeof(w.i + 0));
  printf("%d %d %d %d %d\n", -w.a, ~w.b, w.g > -1, w.h > -1, w.i > -1);
  w.a += 7; w.b -= 4; w.e -= 4;
  printf("%u %u %u %d\n", (unsigned)w.a, (unsigned)w.b, w.e, w.a < 0 ? 1 : 0);
  printf("%d %d %d\n", pick(+w.a), pick(w.c + 0), pick(w.e + 0));
  printf("%u %lld\n", ((unsigned)sc) >> 1, (long long)(((unsigned)sc) / 2LL));
  return 0;
}
