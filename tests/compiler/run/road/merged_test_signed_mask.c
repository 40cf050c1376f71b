/* morvin: -O */
/* Tests of one object joined by && or || where one is a signed bit-field
   under a mask with bits above the field's width (copies of its sign bit
   there) tested against 0 or against the same field of another object.
   The merge tested the mask's bits inside the field only, and placed the
   one bit of a test against 0 as a value extended under the whole mask:
   wrong truth values and a false "comparison is always one". */
#include <stdio.h>

struct U { unsigned f0 : 12; int f1 : 3; int f2 : 15; };
struct U u = { 0, -4, 0x1570 };
struct U v = { 0, 3, 0x1570 };
struct U w = { 0, -1, 0x1570 };
struct V { int s : 5; unsigned t : 5; int r : 6; };
struct V p = { -16, 17, -32 }, q = { 15, 17, -32 };

int main(void) {
  /* f1 = -4 (bits 100, sign copies above): f1 & 0xc, f1 & 0x11, f1 & 0x104
     and f1 & 0x10 are all non-zero, so the || tests are false and the &&
     tests true. */
  printf("%d %d %d %d\n", (u.f2 != 0x1570) || ((u.f1 & 0xc) == 0), (u.f2 != 0x1570) || ((u.f1 & 0x11) == 0),
         (u.f2 != 0x1570) || ((u.f1 & 0x104) == 0), ((u.f1 & 0x10) == 0) || (u.f2 != 0x1570));
  printf("%d %d %d\n", (u.f2 == 0x1570) && ((u.f1 & 0x11) != 0), (u.f2 == 0x1570) && ((u.f1 & 0xc) != 0),
         ((u.f1 & 0x8) != 0) && (u.f2 == 0x1570));
  /* f1 = 3 (sign clear): the bits above are zero. */
  printf("%d %d %d %d\n", (v.f2 != 0x1570) || ((v.f1 & 0xc) == 0), (v.f2 != 0x1570) || ((v.f1 & 0x11) == 0),
         (v.f2 == 0x1570) && ((v.f1 & 0x18) != 0), (v.f2 == 0x1570) && ((v.f1 & 0x19) != 0));
  /* Both fields under masks against another object's: equal low bits,
     different signs. */
  printf("%d %d %d\n", ((u.f1 & 0x11) == (v.f1 & 0x11)) && (u.f2 == v.f2),
         ((u.f1 & 0x10) != (w.f1 & 0x10)) || (u.f2 != w.f2), ((u.f1 & 0x9) == (w.f1 & 0x9)) && (u.f2 == w.f2));
  /* Several fields of a word, signed on both sides of an unsigned one. */
  printf("%d %d %d %d\n", ((p.s & 0x20) != 0) && (p.t == 17) && ((p.r & 0x40) != 0),
         ((q.s & 0x30) == 0) || (q.t != 17) || ((q.r & 0x100) == 0),
         ((p.s & 0x21) == 0) || (p.t != 17), ((q.s & 0x21) != 0) && (q.t == 17));
  return 0;
}
