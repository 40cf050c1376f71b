/* Bit-fields of several widths and signedness: stores of constants and
   variables, extraction, fields crossing a byte and a word, and
   read-modify-write through compound assignment. Only values are
   printed, never the layout. */
#include <stdio.h>

struct bits {
  unsigned a : 3;
  int b : 5;
  unsigned c : 9;
  int d : 13;
  unsigned e : 1;
  int f : 2;
  unsigned g : 30;
  int h : 17;
};

static volatile int vals[] = {0, 1, -1, 3, -4, 100, -100, 4095, -4096, 0x7fffffff};

int main(void) {
  struct bits s;
  int i;
  unsigned check = 0;
  for (i = 0; i < 10; i++) {
    int v = vals[i];
    s.a = v; s.b = v; s.c = v; s.d = v; s.e = v; s.f = v; s.g = v; s.h = v;
    printf("%u %d %u %d %u %d %u %d\n", s.a, s.b, s.c, s.d, s.e, s.f, s.g, s.h);
    s.a += 5; s.b -= 3; s.c ^= 0x1ff; s.d *= 3; s.e = !s.e; s.f = -s.f; s.g |= 1; s.h >>= 1;
    printf("%u %d %u %d %u %d %u %d\n", s.a, s.b, s.c, s.d, s.e, s.f, s.g, s.h);
    s.a = 0; s.b = 0; s.c = 511; s.d = -1; s.g = 0x3fffffff; s.h = 0;
    check = check * 37u + s.a + (unsigned)s.b + s.c + (unsigned)s.d + s.e + (unsigned)s.f + s.g + (unsigned)s.h;
  }
  printf("%u\n", check);
  return 0;
}
