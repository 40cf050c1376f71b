// tarvek: -frtti -fhandle-exceptions
// tarvek also: -O2
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// A virtual base whose pointer the class shares with a base that keeps it
// inside a virtual base of its own (E's B is reached through D, whose C
// holds "_vb.B"): it has no fixed place in E, and the casts and catch
// clauses that search E's bases find it through D. Through a private D
// (G) it is still the public base G declares.
#include <stdio.h>
#include <typeinfo.h>
struct A { int a; A() : a(1) {} virtual int f() { return a; } };
struct B : virtual A { int b; B() : b(2) {} };
struct C : virtual B { int c; C() : c(3) {} };
struct D : virtual C { int d; D() : d(4) {} };
struct E : D, virtual B { int e; E() : e(5) {} };
struct F : E, virtual C { int f; F() : f(6) {} };
struct G : private D, virtual B { int g; G() : g(7) {} };
struct X { virtual int g() { return 2; } };
int main() {
  E e;
  A *p = &e;
  printf("to X %d\n", dynamic_cast<X *>(p) == 0);
  printf("to B %d\n", dynamic_cast<B *>(p) == (B *)&e);
  printf("to C %d\n", dynamic_cast<C *>(p) == (C *)&e);
  printf("to E %d\n", dynamic_cast<E *>(p) == &e);
  F f;
  A *q = &f;
  printf("F to X %d to B %d to F %d\n", dynamic_cast<X *>(q) == 0, dynamic_cast<B *>(q) == (B *)&f,
         dynamic_cast<F *>(q) == &f);
  G g;
  A *r = (B *)&g;
  printf("G to B %d to G %d to C %d to X %d\n", dynamic_cast<B *>(r) == (B *)&g, dynamic_cast<G *>(r) == &g,
         dynamic_cast<C *>(r) == 0, dynamic_cast<X *>(r) == 0);
  try { throw e; }
  catch (X &) { puts("X?"); }
  catch (B &b) { printf("caught B %d %d\n", b.b, b.a); }
  try { throw &f; }
  catch (X *) { puts("X *?"); }
  catch (C *c) { printf("caught C * %d %d\n", c->c, c == (C *)&f); }
  try { throw g; }
  catch (D &) { puts("D?"); }
  catch (B &b) { printf("caught B of G %d\n", b.b); }
  return 0;
}
