// tarvek: -fvtable-thunks
// Thunks to inline overriders through a virtual base: each table entry that
// needs an adjusted object pointer reaches a thunk written in this unit.
#include <stdio.h>
struct V { int v; V() { v = 5; } virtual int f() { return v; } virtual int g() { return 100; } };
struct X { int x; X() { x = 9; } virtual int h() { return x; } };
struct D : X, virtual V { int d; D() { d = 7; } int f() { return d + v; } int h() { return 2 * x; } };
struct E : D { int g() { return 200 + d; } };
int callf(V *p) { return p->f(); }
int callg(V *p) { return p->g(); }
int callh(X *p) { return p->h(); }
int main() {
  D d; E e; V v;
  printf("%d %d %d\n", callf(&v), callf(&d), callf(&e));
  printf("%d %d %d\n", callg(&v), callg(&d), callg(&e));
  printf("%d %d\n", callh(&d), callh(&e));
  printf("%d %d\n", (int)sizeof(D) > 0, (int)sizeof(E) >= (int)sizeof(D));
  return 0;
}
