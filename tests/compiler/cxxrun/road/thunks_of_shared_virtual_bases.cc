// tarvek also: -fvtable-thunks
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// Tables of thunks where a virtual base is shared by two classes that both
// override its function (the class below them overrides it again, and a
// class declared after them takes one overrider's thunk), and where a pure
// function overrides functions of two bases: every thunk a table names is
// written.
extern "C" int printf(const char *, ...);
struct C0 { int m0; C0() : m0(1) {} virtual int f(int a) { return a + m0; } };
struct C2 : virtual C0 { int m2; C2() : m2(20) {} int f(int a) { return a + m2; } };
struct C3 : virtual C0 { int m3; C3() : m3(30) {} int f(int a) { return a + m3; } };
struct C4 : virtual C2, C3 { int m4; C4() : m4(40) {} int f(int a) { return a + m4; } };
struct C5 : virtual C2 { int m5; C5() : m5(50) {} };

struct P { int p; P() : p(1) {} virtual int g() = 0; };
struct Q { int q; Q() : q(2) {} virtual int g() = 0; };
struct R : P, Q { int r; R() : r(3) {} virtual int g() = 0; };
struct S : R { int g() { return r + 10; } };

int main() {
  C4 x;
  C5 y;
  C0 *p = &x, *q = &y;
  C2 *p2 = &x, *q2 = &y;
  printf("%d %d %d %d\n", p->f(1), q->f(2), p2->f(3), q2->f(4));
  S s;
  Q *sq = &s;
  P *sp = &s;
  printf("%d %d\n", sq->g(), sp->g());
  return 0;
}
