// Names seen from classes nested several deep: the enclosing classes'
// statics, enumerators and typedefs and those of their bases, a nested
// typedef shadowing an outer one, members used in inline bodies before
// their declaration, a nested class defined outside its class, and open
// enclosing classes that have nothing in them yet.
#include <stdio.h>
int x = 1;
typedef int T;
struct Base { static int bs; enum { BE = 7 }; typedef short S; };
int Base::bs = 40;
struct A : Base {
  static int sa;
  enum { EA = 3 };
  typedef long T;
  int x;
  struct B {
    T t;
    S s;
    int arr[BE];
    int get() { return EA + BE + sa + bs + later(); }
    int later() { return y2 * 2; }
    int y2;
    struct C {
      typedef char T;
      T c;
      int x;
      int f() { return sizeof(T) + EA + x + sa; }
      struct D {
        int e[EA];
        int g() { return EA + BE + sizeof(T) + sizeof(S); }
        enum { ED = EA + BE };
      };
    };
  };
  int use() {
    B b; b.y2 = 5;
    B::C c; c.x = 2;
    B::C::D d;
    return b.get() + c.f() + d.g() + B::C::D::ED;
  }
};
int A::sa = 100;
struct Outer {
  struct Inner;
  int v;
  static int k;
};
int Outer::k = 9;
struct Outer::Inner { int h() { return k + 1; } };
struct M {
  int a;
  struct N { struct O { struct P { struct Q { int h(M *m) { return m->a + sizeof(N) + sizeof(T); } }; }; }; };
};
struct E0 { struct E1 { struct E2 { struct E3 { int deep; int get() { return deep + x; } }; }; }; };
int main() {
  A a;
  Outer::Inner in;
  M m; m.a = 3;
  M::N::O::P::Q q;
  E0::E1::E2::E3 e; e.deep = 5;
  printf("%d %d %d %d\n", a.use(), in.h(), (int)sizeof(A::B), x);
  printf("%d %d %d %d\n", q.h(&m), e.get(), (int)sizeof(A::B::C::D), (int)sizeof(A::B::C::T));
  return 0;
}
