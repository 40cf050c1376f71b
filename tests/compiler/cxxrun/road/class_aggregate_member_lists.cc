// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
#include <stdio.h>
// Brace lists for aggregates holding class objects, arrays and arrays of
// arrays of them, and aggregates of such aggregates: each member or element
// the list names is made from its value (another list, an object of the
// class, a call returning one or a value the class converts from), every
// other one by the default constructor and scalars left out are zero; each
// object made is destroyed once, at the end of its block or of the program.
static int made, live, copies;
struct C {
  int v;
  C() : v(7) { made++; live++; }
  C(int x) : v(x) { made++; live++; }
  C(const C &o) : v(o.v + 50) { made++; live++; copies++; }
  ~C() { live--; }
  int twice() const { return 2 * v; }
};
// No destructor: only the constructions are counted.
static int plain_made;
struct P {
  int v;
  P() : v(9) { plain_made++; }
  P(int x) : v(x) { plain_made++; }
};
// Made before the other objects of the file, destroyed after them: the
// count of live objects is then minus those of the static objects.
struct Last {
  ~Last() { printf("at exit: made %d live %d\n", made, live); }
} last;
static C make(int x) { return C(x); }
static C copy_of(const C &c) { return c; }

struct A { int x; C c[3]; };
struct B { int x; C c[2][2]; int y; };
struct S { C one; int n; C two; };
struct N { A a; S s; int tail[2]; };
struct Q { P p[2][2]; int k; P q; };
static void report(const char *what, int sum);
static int sum_a(const A &a);
struct R { char tag; A row[2]; };

// A class with a destructor and no constructor: the destructions of the
// objects inside OUTER, and all of them, are counted.
static const char *outer_lo, *outer_hi;
static int destroyed_inside, destroyed;
struct D {
  int v;
  ~D() {
    destroyed++;
    if ((const char *)this >= outer_lo && (const char *)this < outer_hi) destroyed_inside++;
  }
};
static D global_d = { 40 };
static D copy_of_global() { return global_d; }
struct V {
  int w;
  V() : w(4) { made++; live++; }
  V(const V &o) : w(o.w + 1) { made++; live++; }
  virtual int f() { return 3; }
  ~V() { live--; }
};
struct K { const int n; C c; int &r; };
struct Bits { unsigned a : 3; C c; unsigned b : 5; int tail; };
struct U { union { int i; float f; }; C c; int z; };
struct AD { int x; D d[2]; C c; };
struct OnlyD { int x; D d[2]; D e; };
struct WithV { V v; C c; int k; };
struct Ptr { int C::*pm; C c; int (*fp)(int); };
static int twice(int x) { return 2 * x; }

struct E {
  int v;
  E(int x = 3, int y = 4) : v(x * 10 + y) { made++; live++; }
  ~E() { live--; }
};
struct WE { E e[2]; E f; int z; };
struct Cube { C c[2][2][2]; int n; };
struct VB {
  int b;
  VB() : b(1) { made++; live++; }
  ~VB() { live--; }
};
struct VD : virtual VB {
  int d;
  VD(int x = 5) : d(x) { made++; live++; }
  ~VD() { live--; }
};
struct M { int (C::*mf)() const; C c; VD vd[2]; int (C::*mg)() const; };
struct H {
  static A a;
  static const A b;
};
A H::a = { 1, { C(2) } };
const A H::b = { 3, { 4, 5 } };
template <class T> struct TA { int x; T c[2]; T d; };
TA<C> global_t = { 1, { C(2) } };
static int sum_cube(const Cube &k) {
  int s = k.n;
  for (int i = 0; i < 8; i++) s = s * 3 + (&k.c[0][0][0])[i].v;
  return s;
}

// Const, reference, bit-field and unnamed members, members without
// constructors but with destructors, with virtual functions, pointers to
// members and functions beside members that need constructing.
static void more_shapes() {
  made = live = copies = 0;
  int shared = 5;
  {
    K k = { 1, C(2), shared };
    k.r = 6;
    report("const and reference", k.n * 100 + k.c.v * 10 + shared);
    Bits b = { 5, 3, 17 };
    report("bit-fields", b.a * 1000 + b.c.v * 100 + b.b + b.tail);
    Bits short_bits = { 6 };
    report("bit-fields short", short_bits.a * 1000 + short_bits.c.v * 100 + short_bits.b + short_bits.tail);
    U u = { };
    report("unnamed union", u.i * 100 + u.c.v * 10 + u.z);
    AD ad = { 1, { { 2 } }, 3 };
    report("destructor only", ad.x * 1000 + ad.d[0].v * 100 + ad.d[1].v * 10 + ad.c.v);
    destroyed = 0;
    {
      OnlyD od = { 1, { copy_of_global() }, copy_of_global() };
      outer_lo = (const char *)&od;
      outer_hi = outer_lo + sizeof od;
      report("destructor only, from calls", od.x * 1000 + od.d[0].v * 100 + od.d[1].v * 10 + od.e.v);
    }
    printf("destroyed %d, inside %d\n", destroyed, destroyed_inside);
    outer_lo = outer_hi = 0;
    V v0;
    WithV wv = { v0, 8 };
    report("virtual", wv.v.f() * 1000 + wv.v.w * 100 + wv.c.v * 10 + wv.k);
    WithV wv2 = { };
    report("virtual empty", wv2.v.f() * 1000 + wv2.v.w * 100 + wv2.c.v * 10 + wv2.k);
    Ptr p = { &C::v, 9, twice };
    report("pointers", p.c.*p.pm * 100 + p.fp(p.c.v));
    Ptr p2 = { 0 };
    report("pointers short", (p2.pm == 0) * 100 + (p2.fp == 0) * 10 + p2.c.v);
  }
  {
    const A ca = { 1, { C(2) } };
    report("const aggregate", sum_a(ca));
    TA<C> t = { 5, { 6 }, C(8) };
    report("template", t.x * 1000 + t.c[0].v * 100 + t.c[1].v * 10 + t.d.v);
    TA<int> ti = { 1, { 2 } };
    report("template of int", ti.x * 100 + ti.c[0] * 10 + ti.c[1] + ti.d);
    WE we = { { E(1) }, 2 };
    report("default arguments", we.e[0].v * 10000 + we.e[1].v * 100 + we.f.v + we.z);
    Cube k = { { { { 1 }, { 2, 3 } }, { { C(4) } } } };
    report("cube", sum_cube(k));
    Cube flat = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    report("cube elided", sum_cube(flat));
    M m = { &C::twice, 4, { VD(8) } };
    report("member functions, virtual bases",
           (m.c.*m.mf)() * 100000 + m.vd[0].d * 1000 + m.vd[0].b * 100 + m.vd[1].d * 10 + m.vd[1].b + (m.mg == 0));
    M none = { };
    report("member functions, virtual bases, empty", (none.mf == 0) * 100 + none.c.v * 10 + none.vd[1].d);
  }
  report("after more", 0);
  printf("static members %d %d, template %d %d %d %d\n", sum_a(H::a), sum_a(H::b), global_t.x, global_t.c[0].v,
         global_t.c[1].v, global_t.d.v);
}

static void report(const char *what, int sum) { printf("%s: %d | made %d live %d copies %d\n", what, sum, made, live, copies); }
static int sum_a(const A &a) { return a.x * 1000 + a.c[0].v * 100 + a.c[1].v * 10 + a.c[2].v; }
static int sum_b(const B &b) {
  return b.x * 10000 + b.c[0][0].v * 1000 + b.c[0][1].v * 100 + b.c[1][0].v * 10 + b.c[1][1].v + b.y * 100000;
}
static int sum_s(const S &s) { return s.one.v * 1000 + s.n * 100 + s.two.v; }

A global_a = { 1, { C(2), make(3) } };
B global_b = { 4, { { 5 }, { C(6), make(8) } } };
N global_n = { { 2, { 3 } }, { C(4) } };
A global_rows[2] = { { 1, { 2 } } };
Q global_q = { { { 1 }, { P(2), 3 } } };

static int local_static(int round) {
  static A kept = { 5, { make(6) } };
  static S pair = { C(1), 2 };
  kept.x += round;
  return sum_a(kept) * 10 + pair.two.v;
}

int main() {
  report("global a", sum_a(global_a));
  report("global b", sum_b(global_b));
  report("global n", sum_a(global_n.a) + sum_s(global_n.s) + global_n.tail[0] + global_n.tail[1]);
  report("global rows", sum_a(global_rows[0]) * 10000 + sum_a(global_rows[1]));
  printf("global q: %d %d %d %d %d %d | plain %d\n", global_q.p[0][0].v, global_q.p[0][1].v, global_q.p[1][0].v,
         global_q.p[1][1].v, global_q.k, global_q.q.v, plain_made);
  made = live = copies = 0;
  {
    A a = { 1, { C(2) } };
    report("short", sum_a(a));
    A full = { 2, { 3, C(4), make(5) } };
    report("full", sum_a(full));
    A none = { 3 };
    report("scalar only", sum_a(none));
    A empty = { };
    report("empty", sum_a(empty));
    C from(11);
    A copied = { 4, { from, copy_of(from) } };
    report("copies", sum_a(copied));
    B b = { 1, { { C(3) }, { 4 } } };
    report("grid", sum_b(b));
    B flat = { 2, { 3, 4, 5 } };
    report("grid elided", sum_b(flat));
    B whole = { 3, { { 1, 2 }, { 3, 4 } }, 9 };
    report("grid full", sum_b(whole));
    S s = { C(1) };
    report("two members", sum_s(s));
    S conv = { 2, 3, 4 };
    report("converted", sum_s(conv));
    N n = { { 1, { 2, 3 } }, { make(4), 5 } };
    report("nested", sum_a(n.a) * 10 + sum_s(n.s) + n.tail[0] + n.tail[1]);
    N elided = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    report("nested elided", sum_a(elided.a) * 10 + sum_s(elided.s) + elided.tail[0] * 100 + elided.tail[1]);
    A rows[3] = { { 1, { C(2) } }, { 3 } };
    report("rows", sum_a(rows[0]) * 1000000 + sum_a(rows[1]) * 1000 + sum_a(rows[2]));
    R r = { 'r', { { 1, { 2 } }, { 3, { 4, 5, 6 } } } };
    report("member rows", r.tag + sum_a(r.row[0]) * 10000 + sum_a(r.row[1]));
    A grid[2][2] = { { { 1, { 2 } } }, { { 3 }, { 4, { 5, 6, 7 } } } };
    report("grid of aggregates", sum_a(grid[0][0]) + sum_a(grid[0][1]) + sum_a(grid[1][0]) + sum_a(grid[1][1]));
    for (int i = 0; i < 2; i++) {
      A each = { i, { C(i + 1), make(i + 2) } };
      report("loop", sum_a(each));
    }
  }
  report("after block", 0);
  made = live = copies = 0;
  report("static once", local_static(1));
  report("static twice", local_static(2));
  plain_made = 0;
  {
    Q q = { { { 1 } }, 2 };
    Q full = { { { 1, 2 }, { 3, 4 } }, 5, P(6) };
    printf("plain: %d %d %d %d %d %d / %d %d %d %d %d %d | plain %d\n", q.p[0][0].v, q.p[0][1].v, q.p[1][0].v,
           q.p[1][1].v, q.k, q.q.v, full.p[0][0].v, full.p[0][1].v, full.p[1][0].v, full.p[1][1].v, full.k,
           full.q.v, plain_made);
  }
  more_shapes();
  return 0;
}
