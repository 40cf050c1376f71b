// Member access through a derived object, pointer and reference, qualified
// member names, static members, pointers to data members and member functions.
#include <stdio.h>

static int fails = 0;
static void check(int line, long got, long want) {
  if (got != want) { printf("line %d: got %ld want %ld\n", line, got, want); fails++; }
}
// A macro, so that __LINE__ is the line of the check itself.
#define CHECK(e, v) check(__LINE__, (long)(e), (long)(v))

struct Base {
  int b;
  int get() const;
  int add(int v);
  static int count;
};
struct Derived : Base {
  int d;
  int both() const;
};
int Base::count = 3;
int Base::get() const { return b; }
int Base::add(int v) { b += v; return b; }
int Derived::both() const { return Base::get() * 100 + d; }

int main() {
  Derived x;
  x.b = 4;
  x.d = 2;
  Derived *px = &x;
  Base &rb = x;
  CHECK(x.get(), 4);
  CHECK(px->both(), 402);
  // This changes x.b to 5 through the base reference. The later checks build on it, so their order
  // matters.
  CHECK(rb.add(1), 5);
  CHECK(x.Base::b, 5);
  CHECK(Base::count + x.count, 6);
  // A pointer to a member of Base also applies to a Derived object or pointer.
  int Base::*pm = &Base::b;
  CHECK(x.*pm, 5);
  CHECK(px->*pm, 5);
  int Derived::*pd = &Derived::d;
  CHECK(px->*pd, 2);
  int (Base::*pf)(int) = &Base::add;
  CHECK((x.*pf)(10), 15);
  CHECK((px->*pf)(1), 16);
  int (Derived::*pg)() const = &Derived::both;
  // The two calls through pf raised b to 16, hence 16 * 100 + 2.
  CHECK((x.*pg)(), 1602);
  printf("%s\n", fails ? "FAIL" : "ok");
  return fails;
}
