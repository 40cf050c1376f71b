// Classes whose objects check that they are built and destroyed at their
// own address, for the programs of class values made by calls, conversions
// and ?:. live counts the objects of A and D made and not yet destroyed; V
// is a virtual base of A, built by the most-derived class.
extern "C" int printf(const char *, ...);

static int live;
struct V {
  V *self;
  int w;
  V(int x = 7) : self(this), w(x) {}
  V(const V &o) : self(this), w(o.w) {}
};
struct A : virtual V {
  A *aself;
  int v;
  A(int x) : V(x * 10), aself(this), v(x) { live++; }
  A(const A &o) : V(o), aself(this), v(o.v) { live++; }
  ~A() {
    if (aself != this) printf("destroyed an A made elsewhere: %d\n", v);
    live--;
  }
  int ok() const { return aself == this && V::self == (const V *)this; }
};
struct D {
  D *self;
  int v;
  D(int x) : self(this), v(x) { live++; }
  D(const D &o) : self(this), v(o.v) { live++; }
  ~D() {
    if (self != this) printf("destroyed a D made elsewhere: %d\n", v);
    live--;
  }
  int ok() const { return self == this; }
};
