/* register variables of floating type live in the 80387 stack across loops
   and branches (no calls inside the functions), so the stack order must
   agree at every loop head, join and exit. */
#include <stdio.h>

static volatile double data[8] = {3.0, -1.5, 4.0, 0.5, -2.0, 6.0, 1.0, -0.25};

/* Minimum, maximum, sum and a running product, all live through the loop. */
static void stats(double *out) {
  register double lo = data[0], hi = data[0], sum = 0.0, prod = 1.0;
  int i;
  for (i = 0; i < 8; i++) {
    register double x = data[i];
    if (x < lo) lo = x;
    else if (x > hi) hi = x;
    sum = sum + x;
    prod = prod * (x > 0 ? x : -x);
  }
  out[0] = lo; out[1] = hi; out[2] = sum; out[3] = prod;
}

/* Six accumulators, swapped around inside nested loops. */
static long double shuffle(int n) {
  register long double a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
  int i, j;
  for (i = 0; i < n; i++) {
    for (j = 0; j < 3; j++) {
      register long double t = a;
      a = b * 0.5L + c;
      b = c - d;
      c = d + e * 0.25L;
      d = e;
      e = f - t;
      f = t;
    }
    if (a > f) { a = a - f; } else { f = f - a; }
  }
  return a + b * 2 + c * 4 + d * 8 + e * 16 + f * 32;
}

/* float registers and a value chosen on several paths. */
static float choose(int k) {
  register float x = 1.5f, y = -2.0f, z = 0.25f;
  switch (k & 3) {
    case 0: x = x + y; break;
    case 1: y = y * z; x = y - x; break;
    case 2: z = x > y ? x : y; break;
    default: x = -x; z = z * 4;
  }
  return x + y * 2 + z * 4;
}

int main(void) {
  double s[4];
  int k;
  stats(s);
  printf("%d %d %d %d\n", (int)(s[0] * 4), (int)(s[1] * 4), (int)(s[2] * 4), (int)s[3]);
  printf("%d %d\n", (int)(shuffle(3) * 64), (int)(shuffle(7) * 64));
  for (k = 0; k < 4; k++) printf("%d ", (int)(choose(k) * 16));
  printf("\n");
  return 0;
}
