// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fhuge-objects
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// Pointers to member functions compared with the same functions' addresses
// written again: virtual functions overridden from the first base, from a
// later base, from the first base of a later base, from a virtual base and
// from a base of a virtual base, inherited ones without an override, the
// class's own virtual and non-virtual functions; values from file-scope and
// automatic tables, copies and calls, compared with == and != on either
// side, in conditions and as values, and against a base's functions
// converted to the class.
#include <stdio.h>

struct P { int p; virtual int f1() { return 1; } virtual int f2() { return 2; } int n1() { return 3; } };
struct B { int b; virtual int g1() { return 4; } virtual int g2() { return 5; } int n2() { return 6; } };
struct C3 { int c[2]; virtual int k1() { return 7; } virtual int k2() { return 8; } };
struct M : C3, B { int m; int g2() { return 9; } };
struct U { int u; virtual int u1() { return 10; } };
struct V : U { int v; virtual int h1() { return 11; } virtual int h2() { return 12; } };
struct D : P, M, virtual V {
  int d;
  int f1() { return 13; }
  int g1() { return 14; }
  int k1() { return 15; }
  int h1() { return 16; }
  int u1() { return 17; }
  virtual int own() { return 18; }
  virtual int own2() { return 20; }
  int n3() { return 19; }
};
struct E : D { int e; };
// A virtual base as the only base, and under it a class with a table of its own.
struct G : virtual P { int g; int f1() { return 21; } };
struct H : G { int h; int f2() { return 22; } virtual int h3() { return 23; } };

typedef int (D::*DF)();
typedef int (B::*BF)();
typedef int (V::*VF)();
enum { N = 15 };

DF file_table[N] = { &D::f1, &D::f2, &D::g1, &D::g2, &D::k1, &D::k2, &D::h1, &D::own2, &D::u1,
                     &D::own, &D::n1, &D::n2, &D::n3, &M::g2, 0 };

// A bit for each function a value equals, the literal written on the right.
static int mask(DF x) {
  return (x == &D::f1) | (x == &D::f2) << 1 | (x == &D::g1) << 2 | (x == &D::g2) << 3 | (x == &D::k1) << 4 |
         (x == &D::k2) << 5 | (x == &D::h1) << 6 | (x == &D::own2) << 7 | (x == &D::u1) << 8 | (x == &D::own) << 9 |
         (x == &D::n1) << 10 | (x == &D::n2) << 11 | (x == &D::n3) << 12 | (x == 0) << 13;
}
// The same, on the left and with !=.
static int mask_ne(DF x) {
  return (&D::f1 != x) | (&D::f2 != x) << 1 | (&D::g1 != x) << 2 | (&D::g2 != x) << 3 | (&D::k1 != x) << 4 |
         (&D::k2 != x) << 5 | (&D::h1 != x) << 6 | (&D::own2 != x) << 7 | (&D::u1 != x) << 8 | (&D::own != x) << 9 |
         (&D::n1 != x) << 10 | (&D::n2 != x) << 11 | (&D::n3 != x) << 12 | (0 != x) << 13;
}
// In conditions.
static int mask_if(DF x) {
  int m = 0;
  if (x == &D::f1) m |= 1;
  if (x == &D::g1) m |= 4;
  if (x == &D::k1) m |= 16;
  if (x == &D::h1) m |= 64;
  if (!(x != &D::own2)) m |= 128;
  if (x == &D::u1) m |= 256;
  if (x != &D::n2) ; else m |= 2048;
  return m;
}
// Against functions of the bases that the class does not override,
// converted to the class.
static int mask_base(DF x) {
  return (x == &B::n2) | (x == &M::g2) << 1 | (x == &C3::k2) << 2 | (x == &P::f2) << 3 | (x == &P::n1) << 4;
}

int main() {
  DF local_table[N] = { &D::f1, &D::f2, &D::g1, &D::g2, &D::k1, &D::k2, &D::h1, &D::own2, &D::u1,
                        &D::own, &D::n1, &D::n2, &D::n3, &M::g2, 0 };
  E obj;
  for (int i = 0; i < N; i++) {
    DF copy = file_table[i];
    int called = copy ? (obj.*copy)() : 0;
    printf("%2d %5x %5x %5x %5x %3x %d %d\n", i, mask(file_table[i]), mask(local_table[i]), mask_ne(copy) ^ 0x3fff,
           mask_if(local_table[i]), mask_base(copy), file_table[i] == local_table[i], called);
  }
  // Values of the bases' own types.
  BF bg1 = &B::g1, bg2 = &B::g2;
  VF vh1 = &V::h1, vu1 = &V::u1;
  int (E::*ef)() = &E::g1;
  printf("%d %d %d %d %d %d %d %d\n", bg1 == &B::g1, bg2 == &B::g2, bg1 == &B::g2, vh1 == &V::h1, vu1 == &V::u1,
         vh1 != &V::h1, ef == &E::g1, ef == &D::g1);
  int (G::*gf)() = &G::f1;
  int (H::*hf)() = &H::f1, (H::*hf2)() = &H::f2, (H::*hf3)() = &H::h3;
  H hobj;
  printf("%d %d %d %d %d %d %d %d\n", gf == &G::f1, &G::f1 != gf, hf == &G::f1, hf2 == &H::f2, hf3 == &H::h3,
         hf2 == &H::h3, (hobj.*hf2)() + (hobj.*hf)(), (hobj.*hf3)());
  DF from_base = bg2;
  printf("%d %d\n", from_base == &B::g2, from_base == &B::g1);
  return 0;
}
