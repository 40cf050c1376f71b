// Variables declared with constructor syntax at file and block scope: a
// declarator followed by a parenthesised expression list is a variable
// initialised from the list, not a function.
#include <stdio.h>

struct P {
  int a, b;
  P(int x, int y) : a(x), b(y) {}
};

int g(3);
static P gp(1, 2);

int main() {
  int v(4);
  double d(2.5);
  P p(6, v);
  int *q(&v);
  const char *s("text");
  printf("%d %d %d %d %d %d %s\n", g, v, (int)(d * 2), p.a + *q, p.b, gp.a + gp.b, s);
  return g + v + gp.b - 9;
}
