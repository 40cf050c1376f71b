// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fomit-frame-pointer
// tarvek also: -fhandle-exceptions
// tarvek also: -O2 -fhandle-exceptions
// Elements and members that a local brace list leaves out are zero in their
// scalar members and have their class members built, whatever holds them:
// arrays of aggregates with a member of a class with a constructor (or only
// a destructor, or an array of such members), arrays of arrays of them,
// aggregates holding them as members and member arrays, classes without
// constructors of their own that have a base or virtual functions, with
// members of every scalar width (of those only the elements left out: the
// listed T() leaves such a class's scalars as its implicit constructor
// does). The stack is filled with garbage first.
#include <stdio.h>

static int made, gone;
struct M { int v; M() : v(7) { made++; } M(const M &o) : v(o.v) { made++; } ~M() { gone++; } };
struct Dt { int w; ~Dt() { gone++; } };
struct P { const char *name; M m; int k; };
struct W { char c; M m; short s; double d; long long q; unsigned char b : 3; };
struct A { int a; M ms[2]; int b; };
struct T { int t; Dt d; int u; };
struct N { int x; P p; int y; };
struct N2 { int x; P p; };
struct N3 { int x; P ps[2]; };
struct H { P arr[3]; int z; };
struct Base { int base; M bm; };
struct R : Base { int k; M m; };
struct V { int k; M m; virtual int f() const { return k + 1; } };

static void clobber() {
  volatile int junk[1024];
  for (int i = 0; i < 1024; i++) junk[i] = 0x55555555;
}
static void (*volatile clobber_p)() = clobber;

static int bad;
static void expect(bool ok, const char *what) {
  if (!ok) printf("wrong: %s\n", what);
  bad += !ok;
}
#define ZERO(e) expect((e) == 0, #e)
#define SEVEN(e) expect((e) == 7, #e)

static void arrays() {
  P ps[3] = { { "b", M(), 1 } };
  ZERO(ps[1].name); ZERO(ps[1].k); ZERO(ps[2].name); ZERO(ps[2].k); SEVEN(ps[2].m.v);
  W ws[3] = { { 'a' } };
  ZERO(ws[0].s); ZERO(ws[0].q); ZERO(ws[1].c); ZERO(ws[1].s); ZERO(ws[1].d); ZERO(ws[2].q); ZERO(ws[2].b);
  SEVEN(ws[2].m.v);
  A as[2] = { { 1 } };
  ZERO(as[0].b); ZERO(as[1].a); ZERO(as[1].b); SEVEN(as[1].ms[1].v);
  T ts[3] = { { 1, Dt(), 2 } };
  ZERO(ts[1].t); ZERO(ts[1].d.w); ZERO(ts[2].u);
  printf("arrays %d %d %d\n", ps[0].k, (int)ws[0].c, as[0].a + ts[0].u);
}

static void arrays_of_arrays() {
  P pp[3][2] = { { { "a", M(), 1 } }, { { "c" } } };
  ZERO(pp[0][1].name); ZERO(pp[0][1].k); ZERO(pp[1][0].k); ZERO(pp[1][1].name); ZERO(pp[2][0].name);
  ZERO(pp[2][1].k); SEVEN(pp[2][1].m.v);
  A aa[2][2] = { { { 1 } } };
  ZERO(aa[0][1].a); ZERO(aa[1][0].b); ZERO(aa[1][1].a); SEVEN(aa[1][1].ms[0].v);
  printf("arrays of arrays %d %d\n", pp[0][0].k, pp[1][0].name[0]);
}

static void members() {
  N n = { 1 };
  ZERO(n.p.name); ZERO(n.p.k); ZERO(n.y); SEVEN(n.p.m.v);
  N2 n2 = { 5 };
  ZERO(n2.p.name); ZERO(n2.p.k); SEVEN(n2.p.m.v);
  N2 n2s[2] = { { 6, { "y", M(), 8 } } };
  ZERO(n2s[1].x); ZERO(n2s[1].p.name); ZERO(n2s[1].p.k);
  N3 n3 = { 9 };
  ZERO(n3.ps[0].name); ZERO(n3.ps[1].k); SEVEN(n3.ps[1].m.v);
  N ns[3] = { { 2, { "x" } } };
  ZERO(ns[0].p.k); ZERO(ns[0].y); ZERO(ns[1].x); ZERO(ns[1].p.name); ZERO(ns[2].y);
  H h = { { { "h", M(), 3 } } };
  ZERO(h.arr[1].name); ZERO(h.arr[2].k); ZERO(h.z); SEVEN(h.arr[2].m.v);
  H hs[2] = { { { { "i" } }, 4 } };
  ZERO(hs[0].arr[0].k); ZERO(hs[0].arr[1].name); ZERO(hs[1].z); ZERO(hs[1].arr[2].k);
  printf("members %d %d %d\n", n.x, h.arr[0].k, hs[0].z);
}

static void not_aggregates() {
  R rs[3] = { R() };
  ZERO(rs[1].k); ZERO(rs[1].base); ZERO(rs[2].k); SEVEN(rs[2].bm.v);
  V vs[3] = { V() };
  ZERO(vs[1].k); ZERO(vs[2].k); SEVEN(vs[2].m.v);
  printf("not aggregates %d\n", vs[2].f());
}

int main() {
  clobber_p(); arrays();
  clobber_p(); arrays_of_arrays();
  clobber_p(); members();
  clobber_p(); not_aggregates();
  printf("bad %d made %d gone %d\n", bad, made, gone);
  return 0;
}
