// tarvek also: -O2
// tarvek also: -O2 -fomit-frame-pointer
// A default argument that constructs an object keeps the constructor's
// arguments, and each call computes the default once.
extern "C" int printf(const char *, ...);

struct F {
  int v, w;
  // The -1 in w marks an object built from one argument, which tells it apart from one built by
  // the constructor below.
  F(int i) : v(i), w(-1) {}
  F(int i, int j) : v(i), w(j) {}
};

int global = 41;
int k0() { return 3; }
int add(int a, int b) { return a + b; }
int add3(int a, int b, int c) { return a * 100 + b * 10 + c; }

int one(F r = F(7)) { return r.v; }
int two(F r = F(7, 8)) { return r.v * 10 + r.w; }
int called(F r = F(k0())) { return r.v; }
int fromglobal(F r = F(global)) { return r.v; }
int byref(const F &r = F(6)) { return r.v; }
// The default allocates a new object at each call and the body deletes it, so a caller passing its
// own pointer gives up that object.
int fresh(F *p = new F(3)) { int v = p->v; delete p; return v; }
int sum(int x = add(1, 2)) { return x; }
int sum3(int x = add3(1, 2, 3), int y = add(k0(), global)) { return x + y; }
int nested(F r = F(add(4, 5), add3(k0(), 1, 2))) { return r.v * 1000 + r.w; }
// A later default after a given argument.
int a0() { return 9; }
// The default stands in this declaration only and the definition may not repeat it. mixed(1) gives
// 1 + 9 + 2, which is 12.
int mixed(int a, F r = F(a0(), 2));
int mixed(int a, F r) { return a + r.v + r.w; }

// With a destructor, a copy constructor and side effects in the default.
int live = 0;
struct D {
  int v, w;
  D(int i, int j) : v(i), w(j) { live++; }
  D(const D &o) : v(o.v), w(o.w) { live++; }
  ~D() { live--; }
};
int d1(D d = D(1, 2)) { return d.v + d.w; }
int d2(const D &d = D(k0(), global)) { return d.v * 10 + d.w; }
// The result is the same whichever argument is evaluated first: from 4, global is above 3 before
// and after the increment, giving 4 * 100 + 10. From 0 it is not, giving -300 + 2.
int d3(int x = global > 3 ? k0() + 1 : -k0(), int y = (global++, global * 2)) { return x * 100 + y; }
int d4(D d = D(D(5, 6).w, 7)) { return d.v + d.w; }

struct A {
  int v, w;
  A(F r = F(7), F s = F(1, 2)) : v(r.v), w(s.v * 10 + s.w) {}
  int get(F r = F(11, 12)) const { return v + w + r.v + r.w; }
};

struct S {
  int s;
  S(int i) : s(i) {}
};

template <class T> struct Complex {
  T re, im;
  // T(0) needs a T that can be made from an int. S has no default constructor, so this is what
  // lets Complex<S> be declared without arguments.
  Complex(T r = T(0), T i = T(0)) : re(r), im(i) {}
};

template <class T> struct Holder {
  T t;
  Holder(T x = T(5, 6)) : t(x) {}
  int pick(T u = T(global, 1)) { return t.v + t.w + u.v + u.w; }
};

int main() {
  printf("%d\n", one());
  printf("%d\n", two());
  printf("%d\n", called());
  printf("%d\n", fromglobal());
  // The default reads global at the call, not at the declaration, so the next line prints 50 where
  // the last printed 41.
  global = 50;
  printf("%d\n", fromglobal());
  printf("%d\n", byref());
  printf("%d\n", fresh());
  printf("%d\n", sum());
  printf("%d\n", sum3());
  printf("%d\n", nested());
  printf("%d\n", mixed(1));
  global = 4;
  printf("%d %d\n", d1(), d1());
  printf("%d\n", d2());
  printf("%d\n", d3());
  global = 0;
  printf("%d\n", d3());
  printf("%d\n", d4());
  // Zero shows that each D made for a default, including the inner one in d4, was destroyed once.
  printf("%d\n", live);
  A a;
  printf("%d %d %d\n", a.v, a.w, a.get());
  A b(F(2));
  printf("%d %d %d\n", b.v, b.w, b.get(F(1, 1)));
  Complex<S> c;
  Complex<S> d(S(4));
  printf("%d %d %d %d\n", c.re.s, c.im.s, d.re.s, d.im.s);
  Complex<int> e;
  printf("%d %d\n", e.re, e.im);
  Holder<F> h;
  // The last d3 call left global at 1, so this is 5 + 6 + 1 + 1, which is 13.
  printf("%d\n", h.pick());
  return 0;
}
