// tarvek: -fhandle-exceptions -frtti
// tarvek also: -O2
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// Members read straight off a dynamic_cast to a reference: of the target's
// own, of a non-virtual base, of a virtual base, named with their classes,
// through a pointer to member, stored through and taken the address of;
// member functions called on it; a conditional of such casts; the same
// through a named reference and the pointer forms. A cast that fails throws, also where
// its member is read, and so does the cast of a variable that can never
// succeed. The output is kept in rtti_reference_cast_members.expected.
extern "C" int printf(const char *, ...);
#include <typeinfo.h>

struct V {
  int v;
  V(int x = 0) : v(x) {}
  virtual ~V() {}
  virtual int id() { return 1; }
};
struct N {
  int n;
  N() : n(3) {}
  int twice() { return 2 * n; }
};
struct A : virtual V {
  int own;
  A(int x = 0) : V(x), own(5) {}
};
struct D : N, A {
  int dd;
  D(int x = 0) : V(x), A(x), dd(9) {}
  int id() { return 4; }
  int sum() { return dd + own + v + n; }
};
struct Other : V {};

static int read_all(V &r) {
  return dynamic_cast<D &>(r).dd * 1000 + dynamic_cast<D &>(r).own * 100 + dynamic_cast<D &>(r).v * 10 +
         dynamic_cast<D &>(r).n;
}

static int failing(V &r, int which) {
  try {
    switch (which) {
      case 0: return dynamic_cast<D &>(r).own;
      case 1: return dynamic_cast<D &>(r).v;
      case 2: return dynamic_cast<D &>(r).n;
      default: return dynamic_cast<D &>(r).sum();
    }
  } catch (__bad_cast &) {
    return -1 - which;
  }
}

static int never(int which) {
  Other o;
  try {
    // A cast of a variable of a class the target is not: it can never
    // succeed, and throws wherever it stands.
    return which ? dynamic_cast<D &>(o).v : dynamic_cast<D &>(o).own;
  } catch (__bad_cast &) {
    return -10 - which;
  }
}

int main() {
  D d(2);
  V &r = d;
  const V &cr = d;
  printf("%d %d %d\n", dynamic_cast<D &>(r).dd, dynamic_cast<D &>(r).own, dynamic_cast<D &>(r).v);
  printf("%d\n", read_all(r));
  dynamic_cast<D &>(r).own = 6;
  dynamic_cast<D &>(r).v += 5;
  dynamic_cast<D &>(r).n++;
  int *p = &dynamic_cast<D &>(r).v;
  *p += 10;
  printf("stored %d %d %d\n", d.own, d.v, d.n);
  printf("calls %d %d %d\n", dynamic_cast<D &>(r).sum(), dynamic_cast<D &>(r).twice(), dynamic_cast<D &>(r).id());
  printf("const %d %d\n", dynamic_cast<const D &>(cr).own, dynamic_cast<const D &>(cr).v);
  printf("scoped %d %d %d\n", dynamic_cast<D &>(r).A::own, dynamic_cast<D &>(r).V::v, dynamic_cast<D &>(r).N::n);
  int D::*pm = &D::dd;
  printf("member pointer %d\n", dynamic_cast<D &>(r).*pm);
  D &named = dynamic_cast<D &>(r);
  for (int c = 0; c < 2; c++) printf("conditional %d\n", (c ? dynamic_cast<D &>(r) : named).own + c);
  printf("named %d %d %d\n", named.own, named.v, named.n);
  printf("pointer %d %d %d\n", dynamic_cast<D *>(&r)->own, dynamic_cast<D *>(&r)->v, (*dynamic_cast<D *>(&r)).n);
  Other o;
  V &wrong = o;
  printf("null %d\n", dynamic_cast<D *>(&wrong) == 0);
  printf("failing %d %d %d %d\n", failing(wrong, 0), failing(wrong, 1), failing(wrong, 2), failing(wrong, 3));
  printf("succeeding %d %d %d %d\n", failing(r, 0), failing(r, 1), failing(r, 2), failing(r, 3));
  printf("never %d %d\n", never(0), never(1));
  return 0;
}
