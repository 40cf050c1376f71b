/* A negated floating comparison compared with a floating constant: the
   outer comparison folds to a constant and the inner compare loses its
   user. */
#include <stdio.h>
volatile float f = 1.0f;
volatile double x = -1.0;
float g = 2.0f;
double h = 3.0;
volatile int r[8];
int main(void)
{
  r[0] = !(f < 0) <= 2.0f;
  r[1] = !(x > 0) < 2.0;
  r[2] = !(f < 0) > 2.0;
  r[3] = !(g < f) >= -1.0f;
  r[4] = !(h > x) == 3.0;
  r[5] = (f < g) * 1.0 + (g > h) < 5.0;
  r[6] = -(double)!(x < h) <= 0.0;
  r[7] = !(g < 0) + 0.5f > 0.25f;
  printf("%d %d %d %d %d %d %d %d\n", r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
  return 0;
}
