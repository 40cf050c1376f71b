// tarvek also: -O2
// tarvek also: -g
// The implicit members of anonymous classes nested in classes: constructors,
// copies and assignments that must be written out (a member with a
// constructor makes them real functions), used in several functions, in a
// union, and through a typedef that names an anonymous class after its
// members were declared.
#include <stdio.h>

static int made, copied, assigned;

struct Counter {
  int v;
  Counter() : v(7) { made++; }
  Counter(const Counter &o) : v(o.v + 1) { copied++; }
  Counter &operator=(const Counter &o) { v = o.v + 10; assigned++; return *this; }
};

struct Outer {
  struct {
    struct {
      Counter c;
      int x;
    } inner;
    int y;
  } mid;
  union {
    struct { int lo, hi; } parts;
    long long whole;
  } u;
  typedef struct {
    struct { Counter c; } deep;
    int z;
  } Named;
  Named named;
};

struct Plain {
  struct { struct { int a[3]; } b; } c;
};

static Outer copy_of(const Outer &o) { return o; }

static void assign(Outer &to, const Outer &from) { to.mid = from.mid; }

static int sum(Plain p) { return p.c.b.a[0] + p.c.b.a[1] + p.c.b.a[2]; }

int main() {
  Outer a;
  a.mid.inner.x = 3;
  a.mid.y = 4;
  a.u.parts.lo = 1;
  a.u.parts.hi = 2;
  a.named.z = 5;
  Outer b = copy_of(a);
  assign(b, a);
  b.mid.inner = a.mid.inner;
  Outer::Named n = a.named;
  n = b.named;
  Plain p;
  p.c.b.a[0] = 1;
  p.c.b.a[1] = 2;
  p.c.b.a[2] = 3;
  Plain q = p;
  q.c = p.c;
  printf("%d %d %d %d %d %d\n", b.mid.inner.c.v, b.mid.inner.x, b.mid.y, b.u.parts.hi, b.named.z, n.deep.c.v);
  printf("made %d copied %d assigned %d sum %d\n", made, copied, assigned, sum(q));
  return b.u.parts.lo == 1 ? 0 : 1;
}
