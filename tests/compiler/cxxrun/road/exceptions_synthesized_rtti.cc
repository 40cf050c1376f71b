// tarvek: -fhandle-exceptions -frtti
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// With run-time type information, constructors and copy constructors that
// the compiler writes inside a function with handlers: an exception caught
// through its base after an empty try statement, in a recursive function,
// and objects copied and cast inside a clause.
#include <stdio.h>
#include <typeinfo.h>

class base { public: virtual ~base() {} };
class derived : public base { };
static int depth(int n) {
  try { } catch (...) { }
  try { throw derived(); } catch (base &) { }
  return n;
}

class Shape { public: int id; virtual ~Shape() {} virtual int sides() const { return 0; } };
class Square : public Shape { public: int sides() const { return 4; } };
class Triangle : public Shape { public: int sides() const { return 3; } };
static int descend(int n) {
  if (n == 0) {
    Triangle t;
    t.id = 30;
    throw t;
  }
  try {
    return descend(n - 1) + 1;
  } catch (Square &) {
    return -1;
  }
}
static int classify() {
  int r = 0;
  try { descend(3); } catch (Shape &s) {
    Triangle copy = *dynamic_cast<Triangle *>(&s);
    Square other;
    r = copy.sides() * 100 + copy.id + (typeid(s) == typeid(Triangle)) * 1000 + other.sides();
  }
  return r;
}

int main() {
  printf("depth %d\n", depth(4));
  printf("classify %d\n", classify());
  return 0;
}
