// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// Overriders of functions of a second base and of a virtual base defined
// outside their class: calls after the definitions still go through the
// table of the base that holds the slot.
extern "C" int printf(const char *, ...);
struct P { int p; P() : p(1) {} virtual int h() { return p; } };
struct Q { int q; Q() : q(2) {} virtual int g(); virtual int k() { return 7; } };
struct C : P, Q { int c; C() : c(3) {} int g(); };
int Q::g() { return q; }
int C::g() { return c + 100; }
struct A { int a; A() : a(1) {} virtual int f(int x); };
struct B : virtual A { int b; B() : b(2) {} int f(int x); };
int A::f(int x) { return x + a; }
int B::f(int x) { return x + 20 + b; }
struct E : B { int e; E() : e(4) {} int f(int x) { return x + 300 + e; } };
struct D : C { int g(); };
int D::g() { return 5000 + C::g(); }
int call(C *pc) { return pc->g(); }
int call_q(Q *pq) { return pq->g(); }
int call_b(B *pb) { return pb->f(1); }
int call_a(A *pa) { return pa->f(2); }
int main() {
  C c; D d; E e; B b;
  printf("%d %d %d %d\n", call(&c), call(&d), call_q(&c), call_q(&d));
  printf("%d %d %d %d %d\n", call_b(&e), call_b(&b), call_a(&e), call_a(&b), c.k());
  return 0;
}
