// A virtual base shared by two paths: one subobject, an overrider from one
// path, members reached through either path.
#include <stdio.h>
struct V { int v; V(); virtual int f(); };
struct L : virtual V { int l; L(); int f(); };
struct R : virtual V { int r; R(); };
struct D : L, R { int d; D(); };
V::V() { v = 7; }
L::L() { l = 1; }
R::R() { r = 2; }
D::D() { d = 3; }
int V::f() { return 10 + v; }
int L::f() { return 20 + v + l; }
int viaV(V *p) { return p->f(); }
int viaR(R *p) { return p->v + p->r; }
int main() {
  D d; V v; R r;
  printf("%d %d %d\n", viaV(&v), viaV(&d), viaV(&r));
  printf("%d %d\n", viaR(&d), viaR(&r));
  d.v = 9;
  printf("%d %d\n", viaV(&d), d.L::v + d.R::v);
  return 0;
}
