// Nested and local classes: member functions of a nested class defined
// outside, the enclosing class's names in its scope, a class local to a
// function, and linkage blocks nested in each other.
#include <stdio.h>
struct Outer {
  enum { base = 40 };
  int o;
  struct Inner {
    int i;
    int f();
    static int g();
  };
  int h();
};
int Outer::Inner::f() { return base + i; }
int Outer::h() { Inner in; in.i = o; return in.f(); }
extern "C" int plain(int x) { return x + 1; }
extern "C" {
  int twice(int x) { return 2 * x; }
  extern "C++" int thrice(int x) { return 3 * x; }
}
int local_class() {
  struct Local { int i; };
  Local l; l.i = 3;
  return l.i;
}
int main() {
  Outer out; out.o = 2;
  Outer::Inner in; in.i = 1;
  printf("%d %d %d %d %d\n", in.f(), out.h(), plain(1), twice(2), thrice(3));
  printf("%d %d %d\n", (int)sizeof(Outer), (int)sizeof(Outer::Inner), local_class());
  return 0;
}
