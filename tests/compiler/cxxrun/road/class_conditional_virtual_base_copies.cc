// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// tarvek also: -fvtable-thunks
// Objects of classes with a virtual base initialised from ?: of objects or
// of calls, in declarations, returns, member and base initialisers and new:
// the whole object's copy constructor builds the virtual base too, a base
// part's leaves it to the class that holds it. Also returns of a conversion
// operator's result and default arguments made by calls; every object made
// is destroyed once.
#include "self_placed_classes.h"
// Two virtual bases, one of them reached twice.
struct W : virtual V {
  int u;
  W(int x) : V(x + 1), u(x) {}
};
struct B : virtual W, A {
  B(int x) : V(x * 10), W(x), A(x) {}
  int ok() const { return A::ok() && W::u == v; }
};
struct S {
  S *self;
  int v;
  S(int x) : self(this), v(x) {}
  S(const S &o) : self(this), v(o.v) {}
  int ok() const { return self == this; }
};

A makeA(int x) { return A(x); }
B makeB(int x) { return B(x); }
S make(int x) { return S(x); }
A pickA(int c, const A &a, const A &b) { return c ? a : b; }
A pickMade(int c) { return c ? makeA(5) : makeA(6); }
B pickB(int c, const B &a, const B &b) { return c ? a : b; }
B pickMadeB(int c) { return c ? makeB(5) : makeB(6); }

struct M {
  int k;
  operator S() const { return S(k); }
  operator A() const { return A(k); }
};
S fromM(const M &m) { return m; }
A fromMA(const M &m) { return m; }

int useS(S s = make(4)) { return s.ok() * 100 + s.v; }
int useA(A a = makeA(4)) { return a.ok() * 100 + a.v; }

// A virtual base part initialised from a call by the most derived class.
struct E : virtual A {
  E() : V(9), A(makeA(3)) {}
  int ok() const { return A::ok() && w == 9 && v == 3; }
};
struct F : A {
  F(int c, const A &x, const A &y) : V(8), A(c ? x : y) {}
  int ok() const { return A::ok() && w == 8; }
};
struct FM : A {
  FM(int c) : V(8), A(c ? makeA(13) : makeA(14)) {}
  int ok() const { return A::ok() && w == 8; }
};
struct G {
  A a;
  A b;
  S s;
  G(int c, const A &x, const A &y, const M &m) : a(c ? x : y), b(c ? makeA(11) : makeA(12)), s(m) {}
};

// Base parts from an explicit temporary and from a conversion operator.
struct FT : A {
  FT() : V(8), A(A(3)) {}
  int ok() const { return A::ok() && w == 8; }
};
struct FC : A {
  FC(const M &m) : V(8), A(m) {}
  int ok() const { return A::ok() && w == 8; }
};
struct ET : virtual A {
  ET() : V(9), A(A(4)) {}
  int ok() const { return A::ok() && w == 9; }
};
struct EC : virtual A {
  EC(const M &m) : V(9), A(m) {}
  int ok() const { return A::ok() && w == 9; }
};

int take(A a) { return a.ok() * 100 + a.v; }
static int one = 1;
A ga(1), gb(2);
A gx = one ? ga : gb;
A gy = one ? makeA(3) : makeA(4);
A garr[2] = { one ? ga : gb, one ? makeA(5) : gb };
M gm = { 5 };
int useConverted(A a = gm) { return a.ok() * 100 + a.v; }
int useChosen(A a = one ? ga : gb) { return a.ok() * 100 + a.v; }
int useChosenCall(A a = one ? makeA(6) : makeA(7)) { return a.ok() * 100 + a.v; }

int main() {
  {
    A a(1), b(2);
    int c = 1;
    A x = c ? a : b;
    A y = !c ? a : b;
    A z = c ? makeA(5) : makeA(6);
    A t(!c ? makeA(5) : makeA(6));
    printf("declaration %d %d %d %d %d %d %d %d\n", x.ok(), y.ok(), z.ok(), t.ok(), x.v, y.v, z.v, t.w);
    B p(3), q(4);
    B r = c ? p : q;
    B s = !c ? makeB(5) : makeB(6);
    printf("declaration two bases %d %d %d %d\n", r.ok(), s.ok(), r.w, s.u);
    A ra = pickA(1, a, b), rb = pickA(0, a, b), rc = pickMade(1), rd = pickMade(0);
    B re = pickB(0, p, q), rf = pickMadeB(1);
    printf("return %d %d %d %d %d %d %d %d %d %d\n", ra.ok(), rb.ok(), rc.ok(), rd.ok(), re.ok(), rf.ok(), ra.v,
           rb.v, rc.v, rd.w);
    A *h = new A(c ? a : b);
    A *hm = new A(c ? makeA(5) : makeA(6));
    printf("new %d %d %d %d\n", h->ok(), hm->ok(), h->v, hm->w);
    delete h;
    delete hm;
    M m = { 21 };
    S sm = fromM(m);
    A am = fromMA(m);
    printf("return conversion %d %d %d\n", sm.ok(), am.ok(), am.w);
    printf("default argument %d %d %d %d\n", useS(), useA(), useS(make(6)), useA(makeA(7)));
    E e;
    F f1(1, a, b), f2(0, a, b);
    FM f3(1), f4(0);
    printf("base %d %d %d %d %d %d %d %d %d\n", e.ok(), f1.ok(), f2.ok(), f3.ok(), f4.ok(), f1.v, f2.v, f3.v,
           f4.v);
    G g(0, a, b, m);
    printf("member %d %d %d %d %d %d\n", g.a.ok(), g.a.v, g.b.ok(), g.b.v, g.s.ok(), g.s.v);
  }
  printf("alive %d\n", live);
  {
    M m = { 2 };
    FT ft;
    FC fc(m);
    ET et;
    EC ec(m);
    printf("base from temporary and conversion %d %d %d %d %d %d\n", ft.ok(), fc.ok(), et.ok(), ec.ok(), fc.v, ec.v);
    A a(1), b(2);
    int c = one;
    printf("argument %d %d %d\n", take(c ? a : b), take(c ? makeA(3) : makeA(4)), take(makeA(5)));
    A arr[3] = { c ? a : b, !c ? makeA(3) : makeA(4), A(5) };
    printf("brace list %d %d %d %d %d\n", arr[0].ok(), arr[1].ok(), arr[2].ok(), arr[0].v, arr[1].v);
    static A sx = c ? a : b;
    static A sy = c ? makeA(6) : makeA(7);
    printf("static %d %d %d %d\n", sx.ok(), sy.ok(), sx.v, sy.v);
    printf("global %d %d %d %d %d %d\n", gx.ok(), gy.ok(), garr[0].ok(), garr[1].ok(), gx.v, garr[1].v);
    A cm = (c, a);
    A cm2 = (c, makeA(8));
    A e = A(c ? a : b);
    printf("comma and cast %d %d %d\n", cm.ok(), cm2.ok(), e.ok());
    printf("default argument %d %d %d\n", useConverted(), useChosen(), useChosenCall());
  }
  printf("alive %d\n", live);
  return 0;
}
