// A local static whose initialiser needs code runs it the first time
// control passes its declaration only; a constant one is plain data.
#include <stdio.h>

static int calls;
int next_value() { return ++calls * 7; }

int counter() {
  static int first = next_value();
  static int n = 100;
  return ++n + first;
}

int main() {
  int a = counter();
  int b = counter();
  int c = counter();
  printf("%d %d %d %d\n", a, b, c, calls);
  return a == 108 && b == 109 && c == 110 && calls == 1 ? 0 : 1;
}
