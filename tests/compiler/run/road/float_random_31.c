/* Random floating expressions (gen_float_arith.py 31). */
#include <stdio.h>
/* Main calls eight functions twice each, with a, b, c and then c, a, b, so a parameter sees two
   different values. Arguments convert to the parameter types, and results pass through the return
   type to double before show prints them. */
static volatile int i0 = 3, i1 = -7, i2 = 100;
static float f0(double p0, float p1, double p2) { return p0; }
static long double f1(float p0, long double p1, float p2) { return 1.5; }
static float f2(float p0, long double p1, long double p2) { return (-((double)i0)); }
/* Both calls give a quotient smaller than 1 in magnitude, which the int cast turns into 0. */
static double f3(float p0, float p1, double p2) { return ((double)(int)(((-(((p0 > -0.125) ? p1 : 1.5))) / ((p1 / ((double)i0 + 1000.5)) + 1000.5)))); }
static float f4(long double p0, float p1, float p2) { return p0; }
static double f5(float p0, double p1, long double p2) { return (((double)(int)(((double)(int)(p0)))) + ((double)(int)((double)i0))); }
static long double f6(double p0, long double p1, float p2) { return (-(((double)i2 * (3.0 * ((double)i0 + 100.0))))); }
/* With i1 = -7, p1 = -3.5 and p2 = 17 the divisor is 17.5 + 1000.5 = 1018, and show prints -16. */
static double f7(float p0, double p1, float p2) { return (-((p2 / (((0.0 - (double)i1) - ((double)i1 + p1)) + 1000.5)))); }
static void show(int k, double v) {
  /* The limits keep v * 1000 within long long. */
  if (v < 1e15 && v > -1e15)
    printf("%d %lld %d\n", k, (long long)(v * 1000.0), v > 0);
  else
    printf("%d big %d\n", k, v > 0);
}
int main(void) {
  volatile double a = 1.25, b = -3.5, c = 17.0;
  show(0, (double)f0(a, b, c));
  show(0, (double)f0(c, a, b));
  show(1, (double)f1(a, b, c));
  show(1, (double)f1(c, a, b));
  show(2, (double)f2(a, b, c));
  show(2, (double)f2(c, a, b));
  show(3, (double)f3(a, b, c));
  show(3, (double)f3(c, a, b));
  show(4, (double)f4(a, b, c));
  show(4, (double)f4(c, a, b));
  show(5, (double)f5(a, b, c));
  show(5, (double)f5(c, a, b));
  show(6, (double)f6(a, b, c));
  show(6, (double)f6(c, a, b));
  show(7, (double)f7(a, b, c));
  show(7, (double)f7(c, a, b));
  return 0;
}
