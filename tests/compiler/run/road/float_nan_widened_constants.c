/* Comparisons of a wider floating value with a NaN constant of a narrower
   type, which the conversion widens: the comparisons are false, != true,
   and a widened NaN stored in a long double is still a NaN. */
#include <stdio.h>
volatile long double x = 1.0L;
volatile double d = 2.0;
volatile float f = 3.0f;
volatile int r[10];
int main(void)
{
  long double y = 0.0 / 0.0;
  double z = 0.0f / 0.0f;
  r[0] = x > 0.0 / 0.0;
  r[1] = x != 0.0 / 0.0;
  r[2] = x > 1e300 * 1e300 - 1e300 * 1e300;
  r[3] = d > 0.0f / 0.0f;
  r[4] = 0.0f / (float)(d > 0) <= d;
  r[5] = x <= 0.0f / 0.0f;
  r[6] = f == 0.0 / 0.0;
  r[7] = x < 1e300 * 1e300;
  r[8] = y != y;
  r[9] = z == z;
  printf("%d %d %d %d %d %d %d %d %d %d\n", r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]);
  return 0;
}
