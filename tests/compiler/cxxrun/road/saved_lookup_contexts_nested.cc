// tarvek: -fsave-memoized
// tarvek also: -O2
// Member functions of nested classes and of their enclosing classes compiled
// one after another while lookup contexts are kept for reuse.
extern "C" int printf(const char *, ...);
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
    T t;                    // A::T
    S s;                    // Base::S through the enclosing class's base
    int get() { return EA + BE + sa + bs + later(); }
    int later() { return y2 * 2; }
    int y2;
    struct C {
      typedef char T;
      T c;
      int x;
      int f() { return sizeof(T) + EA + x + sa; }
      struct D {
        int g() { return EA + BE + sizeof(T) + sizeof(S); }
        enum { ED = EA + BE };
      };
    };
  };
  int use() { B b; b.y2 = 5; B::C c; c.x = 2; B::C::D d; return b.get() + c.f() + d.g() + B::C::D::ED; }
};
int A::sa = 100;
struct Outer {
  struct Inner;
  int v;
  static int k;
};
int Outer::k = 9;
struct Outer::Inner { int h() { return k + 1; } };
int main() {
  A a;
  Outer::Inner in;
  printf("%d %d %d %d\n", a.use(), in.h(), (int)sizeof(A::B), x);
  union U { struct P { int q; } p; int r; } u;
  u.r = 4;
  printf("%d\n", u.p.q);
  return 0;
}
