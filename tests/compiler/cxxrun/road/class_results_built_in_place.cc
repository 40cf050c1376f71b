// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// tarvek also: -fvtable-thunks
// Objects initialised from a call's class result or from a conversion
// operator's: each object is built by a constructor at its own address (in
// place, or by its copy constructor), never copied word by word from a
// temporary, and every object made is destroyed once. Classes without a
// destructor, with one, and with a virtual base whose pointer must point
// into the object itself; in brace lists, member and base initialisers,
// comma expressions, nested calls, static and global arrays and plain
// declarations.
extern "C" int printf(const char *, ...);

static int live;
struct S {
  S *self;
  int v;
  S(int x) : self(this), v(x) {}
  S(const S &o) : self(this), v(o.v) {}
  int ok() const { return self == this; }
};
struct D {
  D *self;
  int v;
  D(int x) : self(this), v(x) { live++; }
  D(const D &o) : self(this), v(o.v) { live++; }
  ~D() {
    if (self != this) printf("destroyed a copy made elsewhere: %d\n", v);
    live--;
  }
  int ok() const { return self == this; }
};
struct V {
  V *self;
  int w;
  V(int x = 7) : self(this), w(x) {}
  V(const V &o) : self(this), w(o.w) {}
};
struct A : virtual V {
  A *aself;
  int v;
  A(int x) : V(x * 10), aself(this), v(x) {}
  A(const A &o) : V(o), aself(this), v(o.v) {}
  int ok() const { return aself == this && V::self == (const V *)this && w == v * 10; }
};
// A virtual base and a member with a destructor.
struct DA : virtual V {
  D d;
  DA(int x) : V(x), d(x) {}
  DA(const DA &o) : V(o), d(o.d) {}
  int ok() const { return d.ok() && V::self == (const V *)this; }
};

S make(int x) { return S(x); }
D makeD(int x) { return D(x); }
A makeA(int x) { return A(x); }
DA makeDA(int x) { return DA(x); }
S pass(S s) { return s; }

struct M {
  int k;
  operator S() const { return S(k); }
  operator D() const { return D(k); }
  operator A() const { return A(k); }
};

struct H {
  S s;
  D d;
  A a;
  H() : s(make(2)), d(makeD(3)), a(makeA(4)) {}
};
struct HC {
  S s;
  D d;
  A a;
  HC(int x) : s((x++, make(x))), d((x++, makeD(x))), a((x++, makeA(x))) {}
};
struct HM {
  S s;
  D d;
  A a;
  HM(const M &m) : s(m), d(m), a(m) {}
};
struct BS : S {
  BS() : S(make(5)) {}
};
struct BD : D {
  BD() : D(makeD(6)) {}
};
// The base part is copied from the call's object; the virtual base is this
// class's own, built with 55, not the 70 of the call's object.
struct BA : A {
  BA() : V(55), A(makeA(7)) {}
};
struct BDA : DA {
  BDA() : V(66), DA(makeDA(8)) {}
};
struct BM : S {
  BM(const M &m) : S(m) {}
};

static S gst[2] = { make(8), make(9) };
static D gdt[2] = { makeD(8), makeD(9) };
static A gat[2] = { makeA(8), makeA(9) };
static DA gda[1] = { makeDA(9) };

int main() {
  {
    S arr[2] = { make(2), make(3) };
    D darr[2] = { makeD(2), makeD(3) };
    A aarr[2] = { makeA(2), makeA(3) };
    DA daarr[2] = { makeDA(2), makeDA(3) };
    printf("brace list %d %d %d %d %d %d %d %d\n", arr[0].ok(), arr[1].ok(), darr[0].ok(), darr[1].ok(),
           aarr[0].ok(), aarr[1].ok(), daarr[0].ok(), daarr[1].ok());
    printf("brace list values %d %d %d %d %d %d\n", arr[0].v, arr[1].v, darr[1].v, aarr[0].w, aarr[1].w,
           daarr[1].w);
    S nested[2] = { pass(make(2)), pass(pass(make(3))) };
    printf("nested calls %d %d %d\n", nested[0].ok(), nested[1].ok(), nested[1].v);
  }
  printf("alive %d\n", live);
  {
    H h;
    printf("member %d %d %d\n", h.s.ok(), h.d.ok(), h.a.ok());
  }
  printf("alive %d\n", live);
  {
    HC h(1);
    printf("member from comma %d %d %d %d %d %d\n", h.s.ok(), h.d.ok(), h.a.ok(), h.s.v, h.d.v, h.a.v);
  }
  printf("alive %d\n", live);
  {
    BS b;
    BD d;
    BA a;
    BDA e;
    printf("base %d %d %d %d %d %d %d\n", b.ok(), d.ok(), a.aself == &a, a.V::self == (V *)&a, a.w, a.v, e.ok());
    printf("base virtual %d\n", e.w);
  }
  printf("alive %d\n", live);
  {
    static S st[1] = { make(4) };
    static D sd[1] = { makeD(4) };
    static A sa[1] = { makeA(4) };
    printf("static %d %d %d %d\n", st[0].ok(), sd[0].ok(), sa[0].ok(), sa[0].w);
  }
  printf("global %d %d %d %d %d %d %d\n", gst[0].ok(), gst[1].ok(), gdt[0].ok(), gdt[1].ok(), gat[0].ok(),
         gat[1].ok(), gda[0].ok());
  {
    M m = { 11 };
    S a = m;
    S b(m);
    D c = m;
    D d(m);
    A e = m;
    A f(m);
    printf("conversion %d %d %d %d %d %d %d\n", a.ok(), b.ok(), c.ok(), d.ok(), e.ok(), f.ok(), f.w);
    S sarr[1] = { m };
    D darr[2] = { m, makeD(1) };
    A aarr[1] = { m };
    printf("conversion brace list %d %d %d %d\n", sarr[0].ok(), darr[0].ok(), darr[1].ok(), aarr[0].ok());
    HM hm(m);
    BM bm(m);
    printf("conversion initialisers %d %d %d %d\n", hm.s.ok(), hm.d.ok(), hm.a.ok(), bm.ok());
  }
  printf("alive %d\n", live);
  {
    D a = makeD(1);
    D b(makeD(2));
    A c = makeA(3);
    A d(makeA(4));
    S e = make(5);
    S f(make(6));
    DA g = makeDA(7);
    DA h(makeDA(8));
    printf("plain %d %d %d %d %d %d %d %d\n", a.ok(), b.ok(), c.ok(), d.ok(), e.ok(), f.ok(), g.ok(), h.ok());
  }
  printf("alive %d\n", live);
  return 0;
}
