// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// Pointers to member functions that override a virtual base's function:
// called on the class itself and on more derived classes that override
// again, converted to pointers to members of derived classes, held in a
// variable at file scope, returning a structure and taking a class by value.
extern "C" int printf(const char *, ...);

struct A0 { int a; A0() : a(1) {} virtual int f(int x) { return x + a; } };
struct B0 : virtual A0 { int b; B0() : b(2) {} int f(int x) { return x + 20; } };
int first() {
  B0 d; B0 *p = &d;
  int (B0::*pf)(int) = &B0::f;
  return (p->*pf)(5);
}

struct A { int a; A() : a(1) {} virtual int f(int x) { return x + a; } virtual int g() { return 100 + a; } };
struct B : virtual A { int b; B() : b(2) {} int f(int x) { return x + 20 + b; } };
struct E : B { int e; E() : e(3) {} int f(int x) { return x + 300 + e; } };
struct P { int p; P() : p(4) {} virtual int h() { return p; } };
struct F : P, E { int ff; F() : ff(5) {} int f(int x) { return x + 4000 + ff + a; } };

struct Big { int v[4]; };
struct R { int r; R() : r(6) {} virtual Big make(int k) { Big g; g.v[0] = k + r; g.v[3] = r; return g; } };
struct S : virtual R { int s; S() : s(7) {} Big make(int k) { Big g; g.v[0] = k + s; g.v[3] = s * 2; return g; } };
struct T : S { int t; T() : t(8) {} Big make(int k) { Big g; g.v[0] = k + t + r; g.v[3] = t * 3; return g; } };

struct Arg { int q; Arg(int q) : q(q) {} Arg(const Arg &o) : q(o.q + 1) {} };
struct U : virtual A { int u; U() : u(9) {} virtual int take(Arg a, int k) { return a.q + k + u; } int f(int x) { return x * 2 + u; } };
struct W : U { int take(Arg a, int k) { return a.q * 10 + k + u; } };

// Defined outside the class, after the pointer is taken.
struct V : virtual A { int v; V() : v(10) {} int f(int x); };
int (V::*later)(int) = &V::f;
int V::f(int x) { return x + v * 100; }
struct X : V { int f(int x) { return x + 7000; } };

int (B::*file_pf)(int) = &B::f;

int main() {
  printf("%d\n", first());
  B b; E e; F f; B *pb = &b, *pe = &e, *pf_ = &f;
  int (B::*pf)(int) = &B::f;
  printf("%d %d %d\n", (pb->*pf)(5), (pe->*pf)(5), (pf_->*pf)(5));
  printf("%d %d %d\n", (b.*file_pf)(1), (e.*file_pf)(1), (f.*file_pf)(1));
  int (E::*epf)(int) = pf;
  int (F::*fpf)(int) = pf;
  printf("%d %d %d\n", (e.*epf)(2), (f.*epf)(2), (f.*fpf)(2));
  int (E::*epf2)(int) = &E::f;
  printf("%d %d %d\n", (e.*epf2)(3), (f.*epf2)(3), pf == file_pf);

  Big (S::*mk)(int) = &S::make;
  S s; T t; S *ps = &t;
  Big g1 = (s.*mk)(10), g2 = (ps->*mk)(10);
  printf("%d %d %d %d\n", g1.v[0], g1.v[3], g2.v[0], g2.v[3]);

  int (U::*tk)(Arg, int) = &U::take;
  int (U::*uf)(int) = &U::f;
  U u; W w; U *pu = &w;
  printf("%d %d %d %d\n", (u.*tk)(Arg(1), 2), (pu->*tk)(Arg(1), 2), (u.*uf)(3), (pu->*uf)(3));

  V v; X x; V *pv = &x;
  printf("%d %d\n", (v.*later)(1), (pv->*later)(1));
  return 0;
}
