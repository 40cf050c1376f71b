// Overloaded functions and operators, references, extern "C".
#include <stdio.h>

extern "C" int c_linkage(int x) { return x + 1; }

static int pick(int) { return 1; }
// A character literal has type char in C++, so pick('c') matches this exactly and yields 2 without
// promotion to int.
static int pick(char) { return 2; }
static int pick(double) { return 3; }
static int pick(const char *) { return 4; }

struct V {
  int x, y;
  V(int a, int b) : x(a), y(b) {}
};
V operator+(const V &a, const V &b) { return V(a.x + b.x, a.y + b.y); }
bool operator==(const V &a, const V &b) { return a.x == b.x && a.y == b.y; }

static void twice(int &r) { r *= 2; }

int main() {
  int n = 5;
  // The reference parameter changes n itself from 5 to 10, which is why c_linkage(n) must be 11
  // below.
  twice(n);
  V s = V(1, 2) + V(3, 4);
  printf("%d %d %d %d %d %d %d\n", pick(1), pick('c'), pick(1.0), pick("s"), n, s.x, s.y);
  return (s == V(4, 6)) && c_linkage(n) == 11 ? 0 : 1;
}
