// Virtual calls through a base pointer: an overrider in a derived class, an
// inherited function, the table pointer shared with the base.
#include <stdio.h>
struct A {
  int x;
  A();
  virtual int f();
  virtual int g();
};
struct B : A {
  int y;
  B();
  int f();
};
A::A() { x = 1; }
int A::f() { return 10 + x; }
int A::g() { return 20 + x; }
B::B() { y = 5; }
int B::f() { return 30 + y; }
int call_f(A *a) { return a->f(); }
int call_g(A *a) { return a->g(); }
int main() {
  A a; B b;
  printf("%d %d %d %d\n", call_f(&a), call_g(&a), call_f(&b), call_g(&b));
  printf("%d %d\n", (int)sizeof(A), (int)sizeof(B));
  return 0;
}
