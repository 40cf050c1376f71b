// tarvek also: -O2
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// Calls of functions a class overrides from a base that is not its first:
// the call goes through the table of the base that holds the slot, reached
// through derived pointers, references and `this', with two and three bases,
// a virtual base and a class template.
extern "C" int printf(const char *, ...);

class A { public: int a; A() : a(1) {} virtual int f() { return 10 + a; } };
class B {
public:
  int b;
  B() : b(2) {}
  virtual int g() { return 20 + b; }
  virtual int h() { return 30 + b; }
  virtual int k() { return 40 + b; }
};
class C : public A, public B {
public:
  int c;
  C() : c(3) {}
  int g() { return 50 + c; }
  int k() { return 60 + c; }
  int from_this() { return g() + k() + h(); }
};
// A class below C overrides another of B's functions.
class D : public C {
public:
  int d;
  D() : d(4) {}
  int h() { return 70 + d; }
  int from_this() { return g() + h() + k(); }
};
// Three bases, the override in the third.
class E { public: int e; E() : e(5) {} virtual int m() { return 80 + e; } virtual int n() { return 90 + e; } };
class F : public A, public B, public E {
public:
  int x;
  F() : x(6) {}
  int n() { return 100 + x; }
  int h() { return 110 + x; }
  int from_this() { return n() + h() + m(); }
};
// A virtual base whose function is overridden.
class V { public: int v; V() : v(7) {} virtual int p() { return 120 + v; } virtual int q() { return 130 + v; } };
class W : public A, public virtual V {
public:
  int w;
  W() : w(8) {}
  int q() { return 140 + w; }
  int from_this() { return q() + p(); }
};
// A class template with two bases.
template <class T> class Pair : public A, public B {
public:
  T t;
  Pair(T v) : t(v) {}
  int k() { return 150 + (int)t; }
  int from_this() { return k() + g(); }
};

static int through_ref(C &r) { return r.g() * 1000 + r.k(); }
static int through_base(B &r) { return r.g() * 1000 + r.k(); }

int main() {
  C c;
  C *cp = &c;
  printf("C ptr %d %d %d\n", cp->g(), cp->k(), cp->h());
  printf("C ref %d this %d base %d\n", through_ref(c), cp->from_this(), through_base(c));

  D d;
  D *dp = &d;
  C *dcp = &d;
  C &dr = d;
  printf("D ptr %d %d %d\n", dp->g(), dp->h(), dp->k());
  printf("D as C %d %d %d\n", dcp->g(), dcp->h(), dcp->k());
  printf("D ref %d %d this %d %d\n", dr.h(), through_ref(d), dp->from_this(), dcp->from_this());

  F f;
  F *fp = &f;
  F &fr = f;
  B *fb = &f;
  E *fe = &f;
  printf("F ptr %d %d %d %d\n", fp->n(), fp->h(), fp->m(), fp->g());
  printf("F ref %d %d this %d base %d %d\n", fr.n(), fr.h(), fp->from_this(), fb->h(), fe->n());

  W w;
  W *wp = &w;
  W &wr = w;
  V *wv = &w;
  printf("W ptr %d %d ref %d this %d base %d\n", wp->q(), wp->p(), wr.q(), wp->from_this(), wv->q());

  Pair<int> pr(9);
  Pair<int> *pp = &pr;
  Pair<int> &prr = pr;
  printf("Pair ptr %d %d ref %d this %d\n", pp->k(), pp->g(), prr.k(), pp->from_this());
  return 0;
}
