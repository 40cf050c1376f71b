/* morvin: -O */
/* A floating value compared with itself once the compare is combined into
   its user: a NaN is unequal to itself, so nothing folds to true. */
#include <stdio.h>
static volatile double zero = 0.0;
static volatile float fzero = 0.0f;
static int eq_self(double x) { return x == x; }
static int ne_self(double x) { return x != x; }
static int feq_self(float x) { return x == x; }
int main(void) {
  double nan = zero / zero;
  float fnan = fzero / fzero;
  printf("%d %d %d\n", eq_self(nan), ne_self(nan), feq_self(fnan));
  printf("%d %d %d\n", eq_self(1.5), ne_self(1.5), feq_self(2.5f));
  return 0;
}
