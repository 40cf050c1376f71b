/* Floating values returned along several paths (the value in st(0) at
   each jump to the return), computed arguments pushed from the register
   stack, and results of calls used directly in further calls. */
#include <stdio.h>

static volatile double k = 1.5;

static double pick(double a, double b, int c) {
  if (c > 0) return a * 2;
  if (c < 0) return b;
  while (a < 100) a = a * 3;
  return a + b;
}

static float mix(float x, double y, long double z) { return x + (float)y * 2 - (float)z; }

static long double sum3(long double a, long double b, long double c) { return a + b + c; }

static int cmp(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

int main(void) {
  double a = k, b = k * 4;
  printf("%d %d %d\n", (int)pick(a, b, 1), (int)pick(a, b, -1), (int)pick(a, b, 0));
  printf("%d\n", (int)(mix(a * b, a + b, a - b) * 8));
  printf("%d\n", (int)sum3(pick(a, b, 1), sum3(a, b, a * b), mix(1, 2, 3)));
  printf("%d %d %d\n", cmp(a, b), cmp(b, a), cmp(pick(a, b, 1), a + a));
  return 0;
}
