// Member access through objects, pointers and references, static members,
// qualified names, pointers to data members and to member functions.
#include <stdio.h>

static int fails = 0;
static void check(int line, long got, long want) {
  if (got != want) { printf("line %d: got %ld want %ld\n", line, got, want); fails++; }
}
#define CHECK(e, v) check(__LINE__, (long)(e), (long)(v))

struct Box {
  int a;
  int b;
  int get() const;
  int add(int v);
  int both();
  static int count;
};
int Box::count = 3;
int Box::get() const { return b; }
int Box::add(int v) { b += v; return b; }
// With a = 1, b = 5 and count = 3 this gives 5 * 100 + 1 + 3 = 504.
int Box::both() { return Box::get() * 100 + a + count; }

int main() {
  Box x;
  x.a = 1;
  x.b = 4;
  Box *px = &x;
  Box &rx = x;
  CHECK(x.get(), 4);
  // Changes b from 4 to 5, and later expected values build on it, so the order of the checks
  // matters.
  CHECK(rx.add(1), 5);
  CHECK(px->both(), 504);
  CHECK(x.Box::b, 5);
  // All three spellings name the one static object, hence 3 + 3 + 3.
  CHECK(Box::count + x.count + px->count, 9);
  int Box::*pm = &Box::b;
  CHECK(x.*pm, 5);
  CHECK(px->*pm, 5);
  pm = &Box::a;
  px->*pm = 7;
  CHECK(x.a, 7);
  int (Box::*pf)(int) = &Box::add;
  CHECK((x.*pf)(10), 15);
  CHECK((px->*pf)(1), 16);
  int (Box::*pg)() = &Box::both;
  // By now b is 16 and a is 7, so 1600 + 7 + 3.
  CHECK((x.*pg)(), 1610);
  printf("%s\n", fails ? "FAIL" : "ok");
  return fails;
}
