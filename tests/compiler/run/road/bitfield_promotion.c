/* Bit-fields narrower than int promote to int whatever their declared type,
   also those of width 8 or 16 that sit where a byte or halfword load can
   fetch them; one of int's width keeps unsigned int. Unnamed bit-fields
   at such places take no initial value. */
#include <stdio.h>

struct S {
  unsigned a8 : 8;   /* bit 0 */
  unsigned b16 : 16; /* bit 8 */
  unsigned c8 : 8;   /* bit 24 */
  unsigned d16 : 16; /* bit 32 */
  unsigned e7 : 7;   /* bit 48 */
};
struct S s = {3, 3, 3, 3, 3};

struct A { unsigned long f : 8; } a = {5};
struct B { long long f : 16; } b = {5};
struct C { unsigned long long f : 8; } c = {5};
struct D { unsigned p : 1; unsigned long f : 8; } d = {0, 5};
struct E { unsigned char f : 8; unsigned short g : 16; unsigned h : 32; } e = {5, 6, 7};

struct U1 { unsigned : 8; int a; } u1 = {5};
struct U2 { int x; unsigned : 16; int b; } u2 = {1, 6};
struct U3 { unsigned : 8; unsigned char c : 8; unsigned : 16; short d; } u3 = {7, 8};

static int negative(int v) { return v < 0; }

int main(void) {
  struct S l = s;
  struct U1 l1 = {5};
  struct U2 l2 = {1, 6};
  struct U3 l3 = {7, 8};
  printf("a8 %d b16 %d c8 %d d16 %d e7 %d; a8 > -1: %d\n", s.a8 - 6 < 0, s.b16 - 6 < 0, s.c8 - 6 < 0,
         s.d16 - 6 < 0, s.e7 - 6 < 0, s.a8 > -1);
  printf("%d %d %d %d %d\n", negative(l.a8 - 6), negative(l.b16 - 4), (l.c8 - 9) / 2, (l.d16 - 7) % 3,
         (l.a8 - 6) >> 1);
  printf("%d %d\n", a.f > -1, (int)sizeof(a.f + 0));
  printf("%d %d\n", b.f > -1, (int)sizeof(b.f + 0));
  printf("%d %d\n", c.f > -1, (int)sizeof(c.f + 0));
  printf("%d %d\n", d.f > -1, (int)sizeof(d.f + 0));
  printf("%d %d %d %d\n", e.f - 6 < 0, e.g - 7 < 0, e.h - 8 < 0, (int)sizeof(e.h + 0));
  printf("%d %d %d %d %d %d %d %d\n", u1.a, u2.b, u3.c, u3.d, l1.a, l2.b, l3.c, l3.d);
  return 0;
}
