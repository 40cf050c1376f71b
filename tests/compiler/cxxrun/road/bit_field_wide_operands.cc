// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// A bit-field of a 64-bit type that a zero-width field puts on a boundary
// of its own, given values worked out in 64 bits (compound assignments with
// a 64-bit operand, complements, negations): only the field's bits are
// stored, the members after it keep their values.
#include <stdio.h>
struct A { short : 0; unsigned long long f : 16; long g : 3; unsigned long h; };
static unsigned long long k = 0x70bf000012345678ULL;
A global_a;

static void show(const char *what, const A &a) { printf("%-4s %x %d %lx\n", what, (unsigned)a.f, (int)a.g, a.h); }
static void fresh(A &a) {
  a.f = 0x1111;
  a.g = 1;
  a.h = 0x1234;
}

int main() {
  unsigned long long lk = k;
  A a;
  fresh(a); a.f ^= lk; show("^=", a);
  fresh(a); a.f |= lk; show("|=", a);
  fresh(a); a.f &= lk; show("&=", a);
  fresh(a); a.f += lk; show("+=", a);
  fresh(a); a.f -= lk; show("-=", a);
  fresh(a); a.f *= lk; show("*=", a);
  fresh(a); a.f = ~lk; show("~", a);
  fresh(a); a.f = -lk; show("-", a);
  fresh(a); a.f = a.f ^ lk; show("^", a);
  fresh(a); a.f ^= 0x70bf000012345678ULL; show("^c", a);
  A *p = &global_a;
  fresh(*p); p->f ^= lk; show("p^=", *p);
  fresh(*p); p->f |= k; show("p|=", *p);
  fresh(*p); p->f = ~k; show("p~", *p);
  return 0;
}
