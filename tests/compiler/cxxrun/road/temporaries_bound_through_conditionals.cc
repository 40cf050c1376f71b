// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// tarvek also: -fhandle-exceptions
// Temporaries bound to const references through conditionals (nested ones
// too, small and large classes): the temporary that the arm taken makes
// lives as long as the reference and is destroyed once, at the end of the
// reference's block.
#include <stdio.h>
static int live;
struct T {
  int v;
  T(int x) : v(x) { live++; }
  ~T() { printf("~T%d ", v); v = -1; live--; }
};
struct Big {
  int a, b, c;
  Big(int x) : a(x), b(x * 2), c(x * 3) { live++; }
  ~Big() { printf("~Big%d ", a); a = b = c = -1; live--; }
  int sum() const { return a + b + c; }
};

static int pick(int n) {
  const T &r = n > 0 ? T(7) : T(8);
  printf("[%d live %d] ", r.v, live);
  return r.v;
}

static int nested(int n) {
  const T &r = n == 0 ? T(10) : n == 1 ? T(11) : T(12);
  printf("[%d] ", r.v);
  return r.v;
}

static int big(int n) {
  const Big &b = n & 1 ? Big(n) : Big(n + 100);
  printf("[%d live %d] ", b.sum(), live);
  return b.sum();
}

int main(int argc, char **) {
  const T &plain = T(1);
  const T &r = argc > 0 ? T(7) : T(8);
  printf("r %d plain %d live %d\n", r.v, plain.v, live);
  for (int n = -1; n <= 1; n++) printf("pick %d\n", pick(n));
  for (int n = 0; n <= 2; n++) printf("nested %d\n", nested(n));
  for (int n = 1; n <= 2; n++) printf("big %d\n", big(n));
  printf("live %d\n", live);
  return r.v != 7 || plain.v != 1;
}
