/* Random floating expressions (gen_float_arith.py 7). */
#include <stdio.h>
/* The functions mix parameter, intermediate and return types, and some ignore their arguments.
   Main calls them in order with two arrangements of a, b and c, and show reduces a result to
   truncated thousandths and a flag for positive values, so tiny rounding differences mostly stay
   out of the output. */
static volatile int i0 = 3, i1 = -7, i2 = 100;
static double f0(float p0, double p1, long double p2) { return -2.25; }
static double f1(long double p0, float p1, long double p2) { return p1; }
static float f2(float p0, float p1, long double p2) { return ((double)(int)(p2)); }
static double f3(long double p0, double p1, double p2) { return 3.0; }
/* The two casts truncate to 0 and -2, so their difference adds 2; the first call gives (-4.75 + 2)
   * -17 = 46.75. */
static float f4(long double p0, double p1, long double p2) { return (((p1 - p0) + (((double)(int)(-0.125)) - ((double)(int)(-2.25)))) * (0.0 - ((double)p2))); }
static float f5(long double p0, float p1, double p2) { return ((long double)p2); }
static double f6(long double p0, double p1, double p2) { return (-((p2 * p2))); }
/* The two calls take different arms: -5.75 >= 24.5 fails and gives -0.375, while -1 >= -8.75 holds
   and gives 97 * 3 = 291. */
static double f7(long double p0, double p1, long double p2) { return ((((((p1 != p1) ? p0 : -2.25) + ((float)p1)) >= ((p0 > p1) ? ((double)i1 * p1) : 2.0)) ? (100.0 - ((double)i0 * 1.0)) : -0.125) * (double)i0); }
static void show(int k, double v) {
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
