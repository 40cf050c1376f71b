/* morvin: -mno-ieee-fp */
/* Floating comparisons without the IEEE reduction of the status word (the
   flags come straight from sahf): every relation on ordered operands gives
   the same answers as with it.  NaN operands would not, so there are none. */
#include <stdio.h>

static volatile double d[] = {-2.5, -0.0, 0.0, 1.0, 1.5, 1e300};
static volatile float f[] = {-1.0f, 0.5f, 0.5f, 3.0f};
static volatile long double l[] = {-1.0L, 2.0L, 2.0L};

static int rel(double a, double b) {
  return (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
}

int main(void) {
  int i, j, sum = 0;
  for (i = 0; i < 6; i++)
    for (j = 0; j < 6; j++) sum = sum * 3 + rel(d[i], d[j]);
  for (i = 0; i < 4; i++)
    for (j = 0; j < 4; j++) sum += (f[i] < f[j]) + 2 * (f[i] == f[j]) + 4 * (f[i] >= f[j]);
  for (i = 0; i < 3; i++)
    for (j = 0; j < 3; j++) sum += (l[i] > l[j]) * 7 + (l[i] != l[j]);
  if (d[3] > 0.5) sum++;
  if (!(d[0] >= 0)) sum += 2;
  printf("%d\n", sum);
  return 0;
}
