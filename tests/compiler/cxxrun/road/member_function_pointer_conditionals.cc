// tarvek also: -O2
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// Pointers to member functions chosen by ?: and then called, compared,
// assigned and used to initialise: each arm a virtual or non-virtual
// function of the class itself or of a base at a non-zero offset (written
// as the function's address, a cast of it, or a variable of the base's
// pointer type), a zero arm, classes with a virtual base; the same values
// converted from a base's pointer type on assignment and compared across
// the two classes.
#include <stdio.h>

struct B1 { int b1; virtual int f() { return 10 + b1; } virtual int h() { return 11; } int n() { return 100 + b1; } };
struct B2 { int b2; virtual int g() { return 20 + b2; } virtual int h2() { return 21; } int m() { return 200 + b2; } };
struct D : B1, B2 { int d; int f() { return 30 + d; } int g() { return 40 + d; } int k() { return 300 + d; } };
struct E : D { int e; int h2() { return 50 + e; } };
typedef int (D::*PM)();
typedef int (E::*PE)();
typedef int (B2::*P2)();
int call(D &x, PM p) { return (x.*p)(); }
int callp(D *x, PM p) { return (x->*p)(); }
int calle(E &x, PE p) { return (x.*p)(); }
PM pick(int c, PM a, PM b) { return c ? a : b; }
PM ret_cond(int c) { return c ? &D::f : (PM)&B2::g; }
PM ret_cond2(int c) { return c ? (PM)&B2::m : &D::k; }
struct Holder { PM p; PE q; };
static void through_bases(int argc) {
  E ee; ee.b1 = 1; ee.b2 = 2; ee.d = 3; ee.e = 4;
  D &dd = ee;
  int t = argc > 0, f = !t;
  // Each arm: a member function of D itself or one reached through a base
  // at a non-zero offset, virtual or not, in either arm.
  PM cases[][2] = {
    { &D::f, (PM)&B2::g }, { (PM)&B2::g, &D::f }, { &D::k, (PM)&B2::m }, { (PM)&B2::m, &D::k },
    { &D::f, &D::k }, { &D::k, &D::f }, { &B1::h, (PM)&B2::h2 }, { (PM)&B1::n, &D::g },
  };
  for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++)
    printf("%d %d %d %d\n", call(dd, cases[i][0]), call(dd, cases[i][1]),
           call(dd, pick(t, cases[i][0], cases[i][1])), callp(&dd, pick(f, cases[i][0], cases[i][1])));
  // The conditional written out with the member functions' addresses.
  PM p1 = t ? &D::f : (PM)&B2::g;
  PM p2 = f ? &D::f : (PM)&B2::g;
  printf("%d %d\n", (dd.*p1)(), (dd.*p2)());
  PM p3(t ? (PM)&B2::m : &D::f), p4(f ? (PM)&B2::m : &D::f);
  printf("%d %d\n", (dd.*p3)(), (dd.*p4)());
  p1 = f ? &D::k : (PM)&B2::h2; p2 = t ? &D::k : (PM)&B2::h2;
  printf("%d %d\n", (dd.*p1)(), (dd.*p2)());
  printf("%d %d\n", call(dd, t ? &D::g : (PM)&B1::n), call(dd, f ? &D::g : (PM)&B1::n));
  printf("%d %d\n", (dd.*(t ? &D::f : (PM)&B2::g))(), ((&dd)->*(f ? &D::f : (PM)&B2::g))());
  printf("%d %d %d %d\n", (dd.*ret_cond(1))(), (dd.*ret_cond(0))(), (dd.*ret_cond2(1))(), (dd.*ret_cond2(0))());
  // Through a derived class that overrides a function of the second base.
  PE e1 = t ? (PE)&B2::h2 : &E::f, e2 = f ? (PE)&B2::h2 : &D::k;
  printf("%d %d %d\n", calle(ee, e1), calle(ee, e2), calle(ee, t ? &E::h2 : (PE)&B1::h));
  // Pointers of a base's type converted on assignment and initialisation.
  P2 b = &B2::g, bm = &B2::m;
  PM q = b; printf("%d\n", (dd.*q)());
  q = bm; printf("%d\n", (dd.*q)());
  q = t ? b : bm; printf("%d\n", (dd.*q)());
  q = f ? b : &B2::h2; printf("%d\n", (dd.*q)());
  PM r = t ? bm : b; printf("%d\n", (dd.*r)());
  PE pe = q; printf("%d\n", calle(ee, pe));
  pe = b; printf("%d\n", calle(ee, pe));
  Holder hd = { t ? &D::f : (PM)&B2::g, f ? (PE)&B2::h2 : &E::k };
  printf("%d %d\n", call(dd, hd.p), calle(ee, hd.q));
  hd.p = t ? b : bm; hd.q = f ? b : bm;
  printf("%d %d\n", call(dd, hd.p), calle(ee, hd.q));
  // Comparisons of the conditional's value.
  PM vf = &D::f, vg = (PM)&B2::g, nk = &D::k, nm = (PM)&B2::m, z = 0;
  printf("%d %d %d %d\n", (t ? vf : vg) == vf, (t ? vf : vg) == vg, (f ? vf : vg) == vg, (t ? nk : nm) == nk);
  printf("%d %d %d\n", (t ? &D::f : vg) == vf, (f ? nk : (PM)&B2::m) == nm, (t ? &D::k : nm) != nk);
  printf("%d %d %d\n", (t ? z : vf) == 0, (f ? z : vf) != 0, (t ? 0 : vf) == z);
  printf("%d %d\n", vg == (PM)&B2::g, nm == b);
  if (t ? vf : z) printf("set\n");
  if (!(f ? vf : z)) printf("null\n");
}

// Through a virtual base: the functions' tables and the objects' parts are
// found at run time.
struct V { int v; virtual int f() { return 1 + v; } int nv() { return 5 + v; } };
struct A : virtual V { int a; int f() { return 10 + a; } virtual int g() { return 20 + a; } };
struct B : virtual V { int b; virtual int h() { return 30 + b; } };
struct C : A, B { int c; int g() { return 40 + c; } int h() { return 50 + c; } int k() { return 60 + c; } };
typedef int (C::*PC)();
typedef int (A::*PA)();
int callc(C &x, PC p) { return (x.*p)(); }

static void through_virtual_bases(int argc) {
  C cc; cc.v = 1; cc.a = 2; cc.b = 3; cc.c = 4;
  int t = argc > 0, f = !t;
  PC a[] = { t ? &C::g : (PC)&B::h, f ? &C::g : (PC)&B::h, t ? (PC)&A::g : &C::k, f ? (PC)&A::g : &C::k,
             t ? &C::h : &C::f, f ? &C::h : &C::f, t ? (PC)&B::h : 0, f ? (PC)&B::h : 0 };
  for (int i = 0; i < 8; i++) printf("%d\n", a[i] ? callc(cc, a[i]) : -1);
  PA pa = &A::g;
  PC pc = t ? pa : &C::k;
  printf("%d\n", callc(cc, pc));
  pc = pa;
  printf("%d %d\n", callc(cc, pc), pc == pa);
  printf("%d %d\n", (t ? pa : &C::k) == &C::g, (f ? pa : &C::k) == &C::k);
}

// Values of file scope and of static variables, some made by ?: when the
// program starts.
struct GB1 { int b1; virtual int f() { return 10 + b1; } int n() { return 100 + b1; } };
struct GB2 { int b2; virtual int g() { return 20 + b2; } int m() { return 200 + b2; } };
struct GD : GB1, GB2 { int d; int f() { return 30 + d; } int k() { return 300 + d; } };
typedef int (GD::*GPM)();
typedef int (GB2::*GP2)();
int one = 1;
GPM gp = &GD::f;
GPM garr[] = { &GD::f, (GPM)&GB2::g, &GD::k, (GPM)&GB2::m, 0, &GB2::g, &GB2::m };
GP2 g2 = &GB2::g;
GPM gc = one ? (GPM)&GB2::g : &GD::k;
GPM gd = g2;
GPM gz = one ? 0 : &GD::k;
struct GH { GPM p; int x; } hs[] = { { &GD::f, 1 }, { (GPM)&GB2::g, 2 }, { &GB2::m, 3 } };
static void static_values() {
  GD dd; dd.b1 = 1; dd.b2 = 2; dd.d = 3;
  printf("%d %d %d %d\n", (dd.*gp)(), (dd.*gc)(), (dd.*gd)(), gz == 0);
  for (int i = 0; i < 7; i++) printf("%d\n", garr[i] ? (dd.*garr[i])() : -1);
  for (int i = 0; i < 3; i++) printf("%d %d\n", (dd.*hs[i].p)(), hs[i].x);
  static GPM sp = one ? &GD::f : (GPM)&GB2::g;
  printf("%d\n", (dd.*sp)());
}

// Conditionals as default arguments, member initialisers and the value of
// new.
struct HB1 { int b1; virtual int f() { return 10 + b1; } };
struct HB2 { int b2; virtual int g() { return 20 + b2; } int m() { return 200 + b2; } };
struct HD : HB1, HB2 { int d; int f() { return 30 + d; } int k() { return 300 + d; } };
typedef int (HD::*HPM)();
int hsel = 1;
int call_default(HD &x, HPM p = hsel ? (HPM)&HB2::g : &HD::f) { return (x.*p)(); }
int call_default2(HD &x, HPM p = &HB2::m) { return (x.*p)(); }
struct HK { HPM p; HK(int c) : p(c ? &HD::f : (HPM)&HB2::g) {} };
static void defaults_and_members() {
  HD dd; dd.b1 = 1; dd.b2 = 2; dd.d = 3;
  printf("%d %d\n", call_default(dd), call_default2(dd));
  hsel = 0; printf("%d\n", call_default(dd));
  HK k1(1), k0(0); printf("%d %d\n", (dd.*k1.p)(), (dd.*k0.p)());
  HPM *hp = new HPM(hsel ? &HD::k : (HPM)&HB2::m); printf("%d\n", (dd.*(*hp))()); delete hp;
}

int main(int argc, char **) {
  through_bases(argc);
  through_virtual_bases(argc);
  static_values();
  defaults_and_members();
  return 0;
}
