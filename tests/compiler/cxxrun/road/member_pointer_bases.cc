// tarvek also: -O2
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// Pointers to members applied through bases: a pointer to a virtual function
// of a virtual base whose function is overridden, pointers to data and
// function members converted from a base at a non-zero offset, and back,
// and pointers to overrides of functions of a base at a non-zero offset.
extern "C" int printf(const char *, ...);

struct A { int a; A() : a(1) {} virtual int f() { return 10 + a; } int nf() { return 30 + a; } };
struct B { int b; B() : b(2) {} virtual int g() { return 20 + b; } virtual int h() { return 40 + b; } };
struct X { int x; X() : x(5) {} virtual int xf() { return 50 + x; } };

// A reached through a virtual base, f overridden below it or not.
struct VB : virtual A { int vb; VB() : vb(2) {} };
struct VC : VB { int c; VC() : c(3) {} int f() { return 20 + c; } };
struct VD : VB { int d; VD() : d(4) {} };
struct VE : X, virtual A { int e; VE() : e(6) {} int f() { return 60 + e; } };

// B at a non-zero offset, h overridden.
struct C : A, B { int c; C() : c(3) {} int h() { return 70 + c; } };
struct D : X, C { int d; D() : d(8) {} int g() { return 80 + d; } };

static int call_a(A *p, int (A::*pf)()) { return (p->*pf)(); }
static int call_c(C &r, int (C::*pf)()) { return (r.*pf)(); }

int main() {
  int (A::*pf)() = &A::f;
  int (A::*pn)() = &A::nf;
  VC vc; VD vd; VE ve;
  VC *vcp = &vc;
  printf("virtual base %d %d %d\n", (vcp->*pf)(), (vd.*pf)(), (ve.*pf)());
  printf("virtual base plain %d %d %d\n", (vcp->*pn)(), (vd.*pn)(), (ve.*pn)());
  printf("as A %d %d %d\n", call_a(&vc, pf), call_a(&vd, pf), call_a(&ve, pf));

  C x;
  D y;
  int B::*pm = &B::b;
  int C::*pc = pm;
  int D::*pd = pc;
  int C::*pb = &C::b;
  printf("data %d %d %d %d %d\n", x.*pm, x.*pc, y.*pc, y.*pd, x.*pb);
  int B::*back = (int B::*)pb;
  printf("data back %d %d\n", x.*back, (x.*pb == x.*back));

  int (B::*pg)() = &B::g;
  int (B::*ph)() = &B::h;
  int (C::*cg)() = pg;
  int (C::*ch)() = ph;
  int (D::*dg)() = cg;
  printf("function %d %d %d %d\n", (x.*pg)(), (x.*cg)(), (x.*ph)(), (x.*ch)());
  printf("function D %d %d %d %d\n", (y.*cg)(), (y.*ch)(), (y.*dg)(), call_c(y, cg));
  int (C::*direct)() = &B::g;
  printf("constant %d %d\n", (x.*direct)(), (y.*direct)());
  int (C::*cn)() = &A::nf;
  int (D::*dn)() = cn;
  printf("plain %d %d %d\n", (x.*cn)(), (y.*cn)(), (y.*dn)());
  // Overrides of functions whose slots are in the second base's table.
  int (C::*own)() = &C::h;
  int (D::*down)() = own;
  int (D::*dg2)() = &D::g;
  printf("override %d %d %d %d\n", (x.*own)(), (y.*own)(), (y.*down)(), (y.*dg2)());
  return 0;
}
