// A function the unit defines with the type of a function template's
// instance is that instance: the template's body is not compiled for it.
#include <stdio.h>

template <class T> int kind(T) { return 1; }
int kind(char) { return 2; }
template <class T> T pick(T a, T) { return a; }
double pick(double, double b) { return b; }

int main() {
  int k = kind(3) + kind('c') * 10 + kind(1.0) * 100;
  double p = pick(1.0, 2.0);
  printf("%d %d %d\n", k, pick(4, 5), (int)p);
  return k == 121 && pick(4, 5) == 4 && p == 2.0 ? 0 : 1;
}
