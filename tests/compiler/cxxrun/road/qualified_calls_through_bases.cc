// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// Qualified names of members a class inherits from a second or a virtual
// base: calls written `p->X::f()', `X::f()' inside a member, `X::operator()',
// `X::operator=' and `X::~X()', and data read as `X::m'. The object is
// converted to the class that declares the member, as for the plain name.
extern "C" int printf(const char *, ...);

class A { public: A() : a(7) {} int a; };
class S { public: S() : sz(64) {} int size() const; int sz; };
int S::size() const { return sz; }
class B : public A, public S {
public:
  int viaB() const { return B::size(); }
  int sum() const { return B::sz + this->B::sz + B::size() + this->B::size(); }
};
class C : public B { };

struct V { int v; V() : v(11) {} int get() const { return v; } virtual int vget() const { return v + 1000; } };
struct M : public virtual V {
  int m;
  M() : m(5) {}
  int viaM() const { return M::get(); }
  int viaMv() const { return M::vget(); }
};
struct D : public M {
  int d;
  D() : d(3) {}
  int viaD() const { return D::get() + D::vget(); }
  int data() const { return D::v + M::v; }
};
struct N : A, virtual V { int viaN() { N::v += 1; return N::v + this->N::v; } };
struct T : N { int viaT() { return T::v + N::v + T::a; } };

struct P { int p; P() : p(9) {} int operator()(int a, int b) const { return a + b + p; } };
struct Q { int q; Q() : q(1) {} };
struct Both : public Q, public P { int call() const { return Both::operator()(0, 1); } };
struct VBoth : public Q, public virtual P { int call() const { return VBoth::operator()(2, 3); } };

int destroyed;
struct W { int w; W() : w(77) {} ~W() { destroyed += w; } W &operator=(const W &o) { w = o.w + 1; return *this; } };
struct X { int x; X() : x(1) {} };
struct Y : public X, public W { };
struct Z : public virtual W { int z; Z() : z(8) {} };

int main() {
  B b; C c; B *pb = &b;
  printf("%d %d %d %d %d\n", pb->B::size(), b.viaB(), c.C::size(), c.B::size(), b.sum());

  D d; M m; const D *pd = &d;
  printf("%d %d %d %d\n", d.M::get(), m.M::get(), d.viaD(), pd->D::get());
  printf("%d %d %d %d\n", m.viaM(), d.viaMv(), m.M::vget(), d.D::vget());
  printf("%d %d %d\n", d.data(), d.M::v, pd->D::v);
  N n; T t;
  int r1 = n.viaN(), r2 = t.viaT(), r3 = t.viaN();
  printf("%d %d %d\n", r1, r2, r3);

  Both both; VBoth vboth;
  printf("%d %d %d %d\n", both.Both::operator()(0, 1), both.call(), vboth.VBoth::operator()(1, 1), vboth.call());

  Y y1, y2;
  y2.w = 5;
  y1.Y::operator=(y2);
  Z z1, z2;
  z2.w = 6;
  z1.Z::operator=(z2);
  printf("%d %d %d\n", y1.w, z1.w, y1.x);
  Y *py = new Y;
  py->Y::~Y();
  Z *pz = new Z;
  pz->Z::~Z();
  printf("%d\n", destroyed);
  return 0;
}
