/* A negative-zero constant loaded into an 80387 register keeps its sign:
   "fldz" loads +0.0 only, so -0.0 comes from memory. */
#include <stdio.h>
static volatile double five = 5.0, one = 1.0;
static volatile int yes = 1;
static volatile float gv = 1234.0f;
static volatile unsigned short g30 = 0xffff;
static int neg_d(double x) { union { double d; unsigned int w[2]; } u; u.d = x; return (u.w[1] >> 31) & 1; }
static int neg_x(long double x) { union { long double d; unsigned int w[3]; } u; u.d = x; return (u.w[2] >> 15) & 1; }
static double f2(p0) signed char p0; { return p0 + 1.0; }
static void check(int n, int got, int want)
{
  if (got == want) printf("ok %d\n", n);
  else printf("FAIL %d (sign bit %d, expected %d)\n", n, got, want);
}
int main(void)
{
  volatile double r;
  float v0;
  long double v1, v2;
  r = five * -0.0;                 /* 5 * -0 = -0 */
  check(1, neg_d(r), 1);
  r = one / -0.0;                  /* 1 / -0 = -inf */
  check(2, neg_d(r), 1);
  r = -(yes ? 0.0 : five);         /* folded into yes ? -0.0 : -five */
  check(3, neg_d(r), 1);
  r = yes ? -0.0 : five;
  check(4, neg_d(r), 1);
  v0 = gv;
  v1 = (v0 > v0) ? g30 : 0.0f;     /* known to be +0.0 when optimising */
  v2 = (-v1) / f2(1);              /* -0 / 2 = -0; with -O2 the quotient's dividend is the constant -0.0 */
  check(5, neg_x(v2), 1);
  return 0;
}
