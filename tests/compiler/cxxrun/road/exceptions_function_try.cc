// tarvek: -fhandle-exceptions -O2
// Optimised: the regions of inline constructors and destructors survive
// integration and deferred output.
#include <stdio.h>
struct B { B(int x) { if (x == 1) throw x; puts("B made"); } ~B() { puts("~B"); } };
struct M { M() { puts("M made"); } ~M() { puts("~M"); } };
struct A : B {
  M m;
  A(int x);
};
A::A(int x) try : B(x) {
  if (x == 2) throw x;
  puts("A body");
} catch (int i) {
  printf("ctor caught %d\n", i);
  throw;
}
int main() {
  for (int k = 0; k < 3; k++) {
    try { A a(k); puts("made"); } catch (int j) { printf("main caught %d\n", j); }
  }
  return 0;
}
