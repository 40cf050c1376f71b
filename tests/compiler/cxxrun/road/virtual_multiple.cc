// Overriders of functions of the first and of the second base: the second
// base's table in the derived object adjusts the object pointer.
#include <stdio.h>
struct A { int a; A(); virtual int f(); virtual int fa(); };
struct B { int b; B(); virtual int g(); virtual int f(); };
struct C : A, B { int c; C(); int f(); int g(); };
A::A() { a = 1; }
B::B() { b = 2; }
C::C() { c = 3; }
int A::f() { return 100 + a; }
int A::fa() { return 150 + a; }
int B::g() { return 200 + b; }
int B::f() { return 250 + b; }
int C::f() { return 300 + c + a + b; }
int C::g() { return 400 + c + b; }
int viaA(A *p) { return p->f() * 1000 + p->fa(); }
int viaB(B *p) { return p->f() * 1000 + p->g(); }
int main() {
  C c; A a; B b;
  printf("%d %d\n", viaA(&a), viaB(&b));
  printf("%d %d\n", viaA(&c), viaB(&c));
  printf("%d\n", (int)sizeof(C));
  return 0;
}
