// Pointers to member functions: null, non-virtual and virtual ones, called
// through objects and pointers, converted from a base class to a derived
// one (with the base at a nonzero offset), and compared.
#include <stdio.h>

static int fails = 0;
static void check(int line, long got, long want) {
  if (got != want) { printf("line %d: got %ld want %ld\n", line, got, want); fails++; }
}
#define CHECK(e, v) check(__LINE__, (long)(e), (long)(v))

struct A {
  int a;
  A() : a(10) {}
  int plain() { return a; }
  virtual int which() { return 1; }
};
struct Pad { int p[2]; };
struct B : Pad, A {
  int which() { return 2; }
  int own() { return a + 100; }
};

int main() {
  B b;
  A base;
  int (A::*pf)() = 0;
  CHECK(pf == 0, 1);
  pf = &A::plain;
  CHECK(pf != 0, 1);
  CHECK((base.*pf)(), 10);
  pf = &A::which;
  CHECK((base.*pf)(), 1);
  A *pa = &b;
  CHECK((pa->*pf)(), 2);
  int (B::*pg)() = &A::plain;
  CHECK((b.*pg)(), 10);
  pg = &A::which;
  CHECK((b.*pg)(), 2);
  pg = &B::own;
  CHECK((b.*pg)(), 110);
  int (A::*pq)() = &A::plain;
  int (A::*pr)() = &A::plain;
  CHECK(pq == pr, 1);
  pr = &A::which;
  CHECK(pq == pr, 0);
  printf("%s\n", fails ? "FAIL" : "ok");
  return fails;
}
