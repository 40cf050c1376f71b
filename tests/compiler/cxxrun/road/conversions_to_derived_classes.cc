// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fvtable-thunks
// tarvek also: -fhandle-exceptions
// tarvek also: -O2 -fhandle-exceptions
// A conversion operator that gives a class derived from the class being
// initialised: the base part is copied by its class's copy constructor and
// the derived temporary is destroyed, in every context (an argument by
// value, copy and direct initialisation, brace lists, member and base
// initialisers, new, a return), for a base at offset zero, one after
// another base, a virtual base of the derived class, a base with a virtual
// base of its own, a base without constructors (of a derived class with
// them or without), and operators that give a reference to a derived
// object.
#include <stdio.h>

static int live;
static void scribble(int n) {
  volatile int junk[32];
  for (int i = 0; i < 32; i++) junk[i] = n;
}

struct B {
  int b;
  B(int k) : b(k) { live++; }
  B(const B &o) : b(o.b + 100) { live++; }
  virtual ~B() { live--; }
  virtual int f() const { return b; }
};
struct X { int x[3]; X() { x[0] = 9; } virtual int g() { return x[0]; } };
struct D : B { int d; D(int k) : B(k), d(k + 1) { live++; } D(const D &o) : B(o), d(o.d) { live++; } ~D() { live--; } int f() const { return d * 10; } };
struct E : X, B { int e; E(int k) : B(k), e(k) { live++; } E(const E &o) : X(o), B(o), e(o.e) { live++; } ~E() { live--; } int f() const { return e * 20; } };
struct F : virtual B { int v; F(int k) : B(k), v(k) { live++; } F(const F &o) : B(o), v(o.v) { live++; } ~F() { live--; } int f() const { return v * 30; } };

struct V { int v; V(int k = 50) : v(k) {} virtual ~V() {} };
struct VB : virtual V { int b; VB(int k) : V(k), b(k) { live++; } VB(const VB &o) : V(o), b(o.b) { live++; } ~VB() { live--; } int get() const { return v * 100 + b; } };
struct VD : VB { int d; VD(int k) : V(k + 1), VB(k), d(k) { live++; } VD(const VD &o) : V(o), VB(o), d(o.d) { live++; } ~VD() { live--; } };

struct P { int p, q; };
struct PD : P { int r; PD(int k) { p = k; q = k + 1; r = k + 2; live++; } PD(const PD &o) : P(o), r(o.r) { live++; } ~PD() { live--; } };
struct PE : X, P { int s; PE(int k) { p = k; q = 2 * k; s = 3; live++; } PE(const PE &o) : X(o), P(o), s(o.s) { live++; } ~PE() { live--; } };
// Plain derived classes, returned by value.
struct PF : P { int r; };
struct PG : X, P { int s; };
static PF make_pf() { PF f; f.p = 3; f.q = 4; f.r = 5; return f; }
static PG make_pg() { PG g; g.p = 6; g.q = 7; g.s = 8; return g; }

static D keep_d(4);
struct Cv {
  int k;
  Cv(int a) : k(a) {}
  operator VD() const { return VD(k); }
  operator PD() const { return PD(k); }
};
// Each conversion target alone, so that it is no ambiguity.
struct ToD { operator D() const { return D(3); } };
struct ToE { operator E() const { return E(5); } };
struct ToF { operator F() const { return F(6); } };
struct ToVD { operator VD() const { return VD(3); } };
struct ToPD { operator PD() const { return PD(7); } };
struct ToPE { operator PE() const { return PE(8); } };
struct ToPF { operator PF() const { return make_pf(); } };
struct ToPG { operator PG() const { return make_pg(); } };
struct ToRef { operator D &() const { return keep_d; } };
struct ToConstRef { operator const D &() const { return keep_d; } };

template <class Base, class Conv> struct Holder {
  Base m;
  Holder(const Conv &c) : m(c) {}
  static Base ret(const Conv &c) { return c; }
};
template <class Base, class Conv> struct Derived : X, Base {
  Derived(const Conv &c) : Base(c) {}
};
static int use(B x) { return x.f(); }
static int use_vb(VB x) { return x.get(); }
static int use_p(P x) { return x.p * 10 + x.q; }
static int value(const B &x) { return x.f(); }
static int value(const VB &x) { return x.get(); }
static int value(const P &x) { return x.p * 10 + x.q; }

#define CONTEXTS(Base, Conv, use_fn, E)                                                                   \
  {                                                                                                     \
    typedef Holder<Base, Conv> H;                                                                       \
    typedef Derived<Base, Conv> DH;                                                                     \
    Conv cv;                                                                                            \
    int l0 = live;                                                                                      \
    {                                                                                                   \
      Base a = cv;                                                                                      \
      Base b(cv);                                                                                       \
      Base arr[2] = { E, E };                                                                           \
      H h(cv);                                                                                          \
      DH d(cv);                                                                                         \
      Base *n = new Base(cv);                                                                           \
      Base r = H::ret(cv);                                                                              \
      scribble(77);                                                                                     \
      printf(#Base " from " #Conv ": %d %d %d %d %d %d %d %d %d\n", value(a), value(b), value(arr[0]),       \
             value(arr[1]), value(h.m), value(d), value(*n), value(r), use_fn(cv));                     \
      delete n;                                                                                         \
    }                                                                                                   \
    printf("  left alive %d\n", live - l0);                                                             \
  }

int main() {
  CONTEXTS(B, ToD, use, cv)
  CONTEXTS(B, ToE, use, cv)
  CONTEXTS(B, ToF, use, cv)
  CONTEXTS(VB, ToVD, use_vb, cv)
  // A brace list of an aggregate class takes an object of a derived class
  // as the value of its first member: the list copies the other objects.
  CONTEXTS(P, ToPD, use_p, a)
  CONTEXTS(P, ToPE, use_p, b)
  CONTEXTS(P, ToPF, use_p, a)
  CONTEXTS(P, ToPG, use_p, b)
  CONTEXTS(B, ToRef, use, cv)
  CONTEXTS(B, ToConstRef, use, cv)
  // The target chosen among several conversions, by the class initialised.
  Cv cv(2);
  int l0 = live;
  { B b = D(1); VB vb = cv; P p = cv; printf("%d %d %d\n", b.f(), vb.get(), p.q); }
  printf("left alive %d\n", live - l0);
  return 0;
}
