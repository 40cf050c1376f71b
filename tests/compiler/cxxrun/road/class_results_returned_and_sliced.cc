// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// tarvek also: -fvtable-thunks
// Returns of class objects with a destructor or a virtual base from a comma
// expression, an explicit temporary, ?: of calls, objects and conversion
// operators, and parameters; objects of a class with a virtual base made
// from a derived class's call result (the base part copied) in
// declarations, brace lists, member and base initialisers. Each object is
// built at its own address and destroyed once.
#include "self_placed_classes.h"
struct W : virtual V {
  int u;
  W(int x) : V(x + 1), u(x) {}
};
struct B : virtual W, A {
  B(int x) : V(x * 10), W(x), A(x) {}
  int ok() const { return A::ok() && W::u == v; }
};

A makeA(int x) { return A(x); }
D makeD(int x) { return D(x); }
B makeB(int x) { return B(x); }
struct M {
  int k;
  operator A() const { return A(k); }
  operator D() const { return D(k); }
};
static int one = 1;

A r1(int x) { return (x++, makeA(x)); }
A r2(int x) { return A(makeA(x)); }
A r3(const M &m) { return one ? makeA(1) : (A)m; }
D r4(int x) { return (x++, makeD(x)); }
D r5(int x) { return one ? makeD(x) : makeD(x + 1); }
D r6(const M &m) { return m; }
D r7(const D &d) { return one ? d : makeD(3); }
A r8(A a) { return a; }
D r9(D d) { return d; }

struct H {
  A a;
  H() : a(makeB(3)) {}
};
struct F : A {
  F() : V(5), A(makeB(4)) {}
};

int main() {
  {
    M m = { 4 };
    A a1 = r1(1), a2 = r2(2), a3 = r3(m), a8 = r8(makeA(8));
    D d4 = r4(1), d5 = r5(5), d6 = r6(m), d7 = r7(d4), d9 = r9(makeD(9));
    printf("returns %d %d %d %d %d %d %d %d %d\n", a1.ok(), a2.ok(), a3.ok(), a8.ok(), d4.ok(), d5.ok(), d6.ok(),
           d7.ok(), d9.ok());
    printf("returned values %d %d %d %d %d %d %d\n", a1.v, a2.v, a3.w, d4.v, d5.v, d6.v, d7.v);
  }
  printf("alive %d\n", live);
  {
    A a = makeB(1);
    A b(makeB(2));
    A arr[2] = { makeB(5), makeB(6) };
    H h;
    F f;
    B p(7);
    A c = one ? (A)p : (A)makeB(8);
    printf("base part copied %d %d %d %d %d %d %d %d\n", a.ok(), b.ok(), arr[0].ok(), arr[1].ok(), h.a.ok(), f.ok(),
           c.ok(), p.ok());
    printf("base part values %d %d %d %d %d\n", a.w, arr[1].w, h.a.v, f.w, c.v);
  }
  printf("alive %d\n", live);
  return 0;
}
