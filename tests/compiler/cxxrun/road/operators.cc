// Operators on class operands become calls of operator functions: prefix
// and postfix increments (with the int form), subscripts, calls, compound
// assignment and global binary operators.
#include <stdio.h>

struct Counter {
  int n;
  Counter(int v) : n(v) {}
  Counter &operator++() { ++n; return *this; }
  Counter operator++(int) { Counter old = *this; n += 10; return old; }
  Counter &operator+=(int k) { n += k; return *this; }
  int operator[](int i) { return n * 100 + i; }
  int operator()(int a, int b) { return n + a * b; }
};

int operator-(const Counter &a, const Counter &b) { return a.n - b.n; }

int main() {
  Counter c(1);
  ++c;       // 2
  c++;       // 12
  c += 5;    // 17
  Counter d(4);
  int diff = c - d;  // 13
  int sub = c[3];    // 1703
  int call = c(2, 3);  // 23
  printf("%d %d %d %d\n", c.n, diff, sub, call);
  return c.n == 17 && diff == 13 && sub == 1703 && call == 23 ? 0 : 1;
}
