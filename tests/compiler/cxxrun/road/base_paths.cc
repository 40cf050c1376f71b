// Conversions along base paths: offsets of later bases, null pointers kept
// null, members found through the lattice, hiding, static members reached
// along two paths.
#include <stdio.h>

struct A { int a; A() : a(1) {} int who() { return 10 + a; } static int count; };
int A::count = 7;
struct B { int b; B() : b(2) {} int who() { return 20 + b; } };
struct C : A, B { int c; C() : c(3) {} int who() { return 30 + c; } };
struct L : A { int l; L() : l(4) {} };
struct R : A { int r; R() : r(5) {} };
struct D : L, R { int d; D() : d(6) {} };

static int through_b(B *p) { return p ? p->b : -1; }
static int through_a(A &r) { return r.a; }

int main() {
  C c;
  B *pb = &c;
  A *pa = &c;
  C *none = 0;
  B *still_none = none;
  int fails = 0;
  if (pb->b != 2 || pa->a != 1) fails |= 1;
  if ((void *)pb == (void *)&c) fails |= 2;  // B sits after A
  if (still_none != 0) fails |= 4;
  if (through_b(&c) != 2 || through_b(none) != -1) fails |= 8;
  if (c.who() != 33 || c.A::who() != 11 || c.B::who() != 22) fails |= 16;
  if (through_a(c) != 1) fails |= 32;
  D d;
  L *pl = &d;
  R *pr = &d;
  if (pl->a != 1 || pr->a != 1 || d.l != 4 || d.r != 5 || d.d != 6) fails |= 64;
  if (D::count != 7 || d.count != 7) fails |= 128;  // one static member on both paths
  C *back = (C *)pb;
  if (back != &c || back->c != 3) fails |= 256;
  printf("%d %d %d %d\n", pb->b, c.who(), d.l + d.r, fails);
  return fails;
}
