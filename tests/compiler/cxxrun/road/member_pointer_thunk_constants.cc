// tarvek also: -fhuge-objects
// tarvek also: -fhuge-objects -O
// tarvek also: -fhuge-objects -O2 -fvtable-thunks
// tarvek also: -fhuge-objects -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// Pointers to member functions written as constants that hold the address
// of a virtual-call thunk (a function whose table slot lives in a virtual
// base) beside ordinary virtual and non-virtual ones: in arrays at file
// scope, static and automatic arrays of a function, single variables, a
// structure holding one, with bases at non-zero offsets; each called on the
// class itself and on a more derived class that overrides again.
extern "C" int printf(const char *, ...);

struct V { int v; V() : v(5) {} virtual int f() { return 10 + v; } virtual int g() { return 30 + v; } };
struct P { int p[3]; P() { p[0] = 1; } virtual int h() { return 40 + p[0]; } };
struct C : P, virtual V {
  int c;
  C() : c(7) {}
  int f() { return 20 + c; }
  int g() { return 50 + c + v; }
  int h() { return 60 + c; }
  int n() { return 70 + c; }
  virtual int k() { return 80 + c; }
};
struct D : C { int d; D() : d(9) {} int f() { return 100 + d; } int h() { return 200 + d; } int k() { return 300 + d; } };

// A second virtual base after a non-virtual one, at a non-zero offset.
struct Q { int q[2]; Q() { q[0] = 3; } virtual int s() { return 400 + q[0]; } };
struct W { int w; W() : w(4) {} virtual int t() { return 500 + w; } };
struct E : Q, virtual W, virtual V { int e; E() : e(2) {} int t() { return 600 + e; } int f() { return 700 + e + v; } };
struct F : E { int t() { return 800 + e; } };

// C, with its virtual base, as a non-virtual base at a non-zero offset.
struct H : Q, C { int hh; H() : hh(6) {} int f() { return 900 + hh; } int h() { return 950 + hh; } };

typedef int (C::*PC)();
typedef int (E::*PE)();
typedef int (H::*PH)();

PC file_array[] = { &C::f, &C::g, &C::h, &C::n, &C::k, 0 };
PC file_single = &C::f;
PE file_e[] = { &E::t, &E::f, &E::s };
struct Holder { int tag; PC pc; PE pe; };
Holder file_holder = { 1, &C::g, &E::t };
PH file_h[] = { &H::f, &H::g, &H::h, &H::k, &H::s, &C::n };

static int call(C &o, PC pc) { return pc ? (o.*pc)() : -1; }
static int call(E &o, PE pe) { return (o.*pe)(); }
static int call(H &o, PH ph) { return (o.*ph)(); }

int main() {
  C c; D d; E e; F f;
  static PC static_array[] = { &C::f, &C::g, &C::h, &C::n, &C::k, 0 };
  PC local_array[] = { &C::f, &C::g, &C::h, &C::n, &C::k, 0 };
  const PC const_array[] = { &C::f, &C::g };
  PC local_single = &C::f;
  PE local_e[] = { &E::t, &E::f, &E::s };
  static PE static_e[] = { &E::t, &E::f, &E::s };
  Holder local_holder = { 2, &C::f, &E::f };
  for (int i = 0; i < 6; i++)
    printf("%d: %d %d  %d %d  %d %d\n", i, call(c, file_array[i]), call(d, file_array[i]), call(c, static_array[i]),
           call(d, static_array[i]), call(c, local_array[i]), call(d, local_array[i]));
  printf("%d %d %d %d\n", call(c, const_array[0]), call(d, const_array[1]), call(d, file_single), call(d, local_single));
  for (int i = 0; i < 3; i++)
    printf("%d: %d %d  %d %d  %d %d\n", i, call(e, file_e[i]), call(f, file_e[i]), call(e, local_e[i]),
           call(f, local_e[i]), call(e, static_e[i]), call(f, static_e[i]));
  printf("%d %d %d  %d %d %d\n", file_holder.tag, call(d, file_holder.pc), call(f, file_holder.pe), local_holder.tag,
         call(d, local_holder.pc), call(f, local_holder.pe));
  H h;
  PH local_h[] = { &H::f, &H::g, &H::h, &H::k, &H::s, &C::n };
  static PH static_h[] = { &H::f, &H::g, &H::h, &H::k, &H::s, &C::n };
  PH from_c[] = { local_array[0], local_array[1], local_array[2] };
  for (int i = 0; i < 6; i++)
    printf("%d: %d %d %d\n", i, call(h, file_h[i]), call(h, local_h[i]), call(h, static_h[i]));
  printf("%d %d %d\n", call(h, from_c[0]), call(h, from_c[1]), call(h, from_c[2]));
  // Through a pointer of the derived class's type.
  int (D::*pd)() = local_array[0];
  int (F::*pf)() = local_e[0];
  printf("%d %d %d\n", (d.*pd)(), (f.*pf)(), local_array[0] == file_single);
  return 0;
}
