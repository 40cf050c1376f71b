/* A packed structure that starts with an unnamed zero-width field: the
   field after a 2-bit one lies at bit 2, in its initialiser as in its
   accesses, and the structure's two bytes are all its initialiser writes. */
#include <stdio.h>

struct S0 { char : 0; signed char f0 : 2; unsigned char f1 : 8; } __attribute__((packed));
struct S0 g = {1, 127};
unsigned char after = 0x5a;

struct S1 { int : 0; unsigned char a : 3; unsigned char b : 8; short c; } __attribute__((packed));
struct S1 h = {5, 200, -3};

int main(void) {
  struct S0 l = {1, 127};
  struct S1 m = {5, 200, -3};
  printf("g %d %u l %d %u\n", g.f0, (unsigned)g.f1, l.f0, (unsigned)l.f1);
  l.f1 = 255;
  l.f0 = -2;
  printf("%d %u %u\n", l.f0, (unsigned)l.f1, (unsigned)after);
  printf("%u %u %d %u %u %d\n", (unsigned)h.a, (unsigned)h.b, h.c, (unsigned)m.a, (unsigned)m.b, m.c);
  return 0;
}
