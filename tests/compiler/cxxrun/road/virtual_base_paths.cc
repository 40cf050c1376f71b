// Virtual bases: one shared subobject reached through two paths, its
// members read through pointers of every class of the lattice, and
// conversions of named objects and of pointers to the virtual base.
#include <stdio.h>

struct V { int v; V() : v(7) {} };
struct L : virtual V { int l; L() : l(1) {} };
struct R : virtual V { int r; R() : r(2) {} };
struct D : L, R { int d; D() : d(3) {} };

static int via_pointer(V *p) { return p ? p->v : -1; }
static int via_left(L *p) { return p->v + p->l; }

int main() {
  D d;
  L *pl = &d;
  R *pr = &d;
  V *pv = &d;
  int fails = 0;
  if (pv->v != 7 || via_pointer(pl) != 7 || via_pointer(pr) != 7) fails |= 1;
  pl->v = 9;  // one V: seen through R as well
  if (pr->v != 9 || d.v != 9) fails |= 2;
  if (via_left(&d) != 10) fails |= 4;
  L *none = 0;
  if (via_pointer(none) != -1) fails |= 8;
  printf("%d %d %d %d\n", d.v, d.l, d.r, fails);
  return fails;
}
