/* Bit-fields compared with constants they cannot hold: a constant is
   tested against the field's values before it is narrowed to the byte or
   halfword read, alone and where tests of fields of one word merge into
   one masked compare (under an and-mask with bits above the field, in a
   compare of another signedness, with a mask that leaves no bit). */
#include <stdio.h>
struct S { unsigned char c; int f: 3; unsigned u: 5; signed char b: 1; };
struct S s = {94, 0, 0, -1};
struct T { unsigned char c; unsigned b: 3; int a: 3; signed char d: 1; int e: 4; short h: 12; };
struct T t = {94, 2, -1, -1, 5, -100};
struct U { int pad : 16; unsigned long : 0; short g; int f: 16; } v = {0, -1, 0x100};
struct W { int x: 18; unsigned int : 0; unsigned int f: 8; } w = {-2, 160};
int main(void) {
  int r1 = s.f == 256, r2 = s.u != 0x100, r3 = s.b == (-2147483647 - 1), r4 = s.u == 65536;
  printf("%d %d %d %d\n", r1, r2, r3, r4);
  printf("%d %d %d %d\n", s.f != 8, s.u == 32, s.b != 1, s.f == -5);
  printf("%d %d %d\n", (t.b & 0x102) == 0x102 && t.a == -1, (t.b & 0x102) != 0x102 || t.a != -1,
         (t.a & 0x100) == 0 && t.b == 2);
  printf("%d %d\n", (t.h & 0x8000) == 0 && t.e == 5, (t.h & 0x8000) == 0x8000 && t.e == 5);
  printf("%d %d %d\n", t.a == 0xffffffffu && t.b == 2, t.b == 0x102 || t.a != -1, t.a == 0x1ff && t.b == 2);
  printf("%d %d\n", 4294967295u == v.g && (v.f & 256u) == 256LL, v.g == 65535u && v.f == 0x100);
  printf("%d %d\n", (w.f & 256ULL) != 0LL || w.f != 160LL, (w.f & 256ULL) == 0LL && w.f == 160LL);
  return 0;
}
