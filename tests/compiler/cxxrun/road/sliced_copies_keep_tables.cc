// tarvek also: -O
// tarvek also: -O2
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// A copy of the base part of an object of a derived class, made by an
// implicit copy constructor or assignment that copies the object whole,
// has the base class's tables in every table pointer: those of later
// bases, of bases of later bases and of a first base's later bases too.
#include <stdio.h>

struct A0 { int a0; A0() : a0(1) {} virtual int f0() const { return a0; } };
struct A1 { int a1; A1() : a1(2) {} virtual int f1() const { return a1; } };
struct A2 { int a2; A2() : a2(3) {} virtual int f2() const { return a2; } };
struct A3 { int a3; A3() : a3(4) {} virtual int f3() const { return a3; } };
struct M : A2, A3 { int m; M() : m(5) {} int f3() const { return 40 + m; } };
struct L : A0, A1 { int l; L() : l(6) {} int f1() const { return 20 + l; } };
// The class copied: tables at four places.
struct C : L, M {
  int c;
  C() : c(7) {}
  int f0() const { return 100 + c; }
  int f2() const { return 300 + c; }
  int all() const {
    const A0 *p0 = this; const A1 *p1 = this; const A2 *p2 = this; const A3 *p3 = this;
    return p0->f0() + 10 * p1->f1() + 100 * p2->f2() + 1000 * p3->f3();
  }
};
// Overrides every function again.
struct D : C {
  int d;
  D() : d(9) {}
  int f0() const { return 500 + d; }
  int f1() const { return 600 + d; }
  int f2() const { return 700 + d; }
  int f3() const { return 800 + d; }
};

static int by_value(C x) { return x.all(); }
static C returned(const D &d) { return d; }

int main() {
  D d;
  C made(d);
  C copied = d;
  C assigned;
  assigned = d;
  C arr[2] = { d, d };
  const C &ref = d;
  C from_ref(ref);
  L l(d);
  M m = d;
  A1 a1 = d;
  A3 a3 = m;
  printf("%d %d %d %d %d\n", made.all(), copied.all(), assigned.all(), arr[1].all(), from_ref.all());
  printf("%d %d %d %d\n", by_value(d), returned(d).all(), ref.all(), d.all());
  const A1 *p1 = &l; const A3 *p3 = &m;
  printf("%d %d %d %d\n", p1->f1(), p3->f3(), a1.f1(), a3.f3());
  return 0;
}
