/* Negative zero keeps its sign in float, double and long double: as an
   80387 constant (which "fldz" cannot load), through conditionals, folded
   negations, conversions between the three types, initialised data and
   division into infinities. Each result is stored to a volatile of its own
   type before its sign bit is read. */
#include <stdio.h>

static volatile double five = 5.0, dzero = 0.0;
static volatile float fone = 1.0f, fzero = 0.0f;
static volatile long double lone = 1.0L, lzero = 0.0L;
static volatile int yes = 1;

static double data_d[3] = { -0.0, 0.0, -0.0 };
static float data_f[2] = { -0.0f, 0.0f };
static long double data_x[2] = { -0.0L, 0.0L };
static const double const_d = -0.0;

static int neg_f(float x) { union { float f; unsigned int w; } u; u.f = x; return (u.w >> 31) & 1; }
static int neg_d(double x) { union { double d; unsigned int w[2]; } u; u.d = x; return (u.w[1] >> 31) & 1; }
static int neg_x(long double x) { union { long double d; unsigned int w[3]; } u; u.d = x; return (u.w[2] >> 15) & 1; }
static float pick_f(int c) { return c ? -0.0f : 2.0f; }
static double pick_d(int c) { return c ? -0.0 : 2.0; }
static long double pick_x(int c) { return c ? -0.0L : 2.0L; }

static int failures;
static void check(int n, int got, int want)
{
  if (got == want) printf("ok %d\n", n);
  else { printf("FAIL %d (sign bit %d, expected %d)\n", n, got, want); failures++; }
}

int main(void)
{
  volatile double r;
  volatile float rf;
  volatile long double rx;

  /* The same in float and long double. */
  rf = fone * -0.0f;
  check(6, neg_f(rf), 1);
  rf = fone / -0.0f;
  check(7, neg_f(rf), 1);
  rx = lone * -0.0L;
  check(8, neg_x(rx), 1);
  rx = lone / -0.0L;
  check(9, neg_x(rx), 1);
  rf = pick_f(yes);
  check(10, neg_f(rf), 1);
  r = pick_d(yes);
  check(11, neg_d(r), 1);
  rx = pick_x(yes);
  check(12, neg_x(rx), 1);

  /* Plain zero stays positive beside it. */
  r = five * 0.0;
  check(13, neg_d(r), 0);
  r = yes ? 0.0 : five;
  check(14, neg_d(r), 0);
  r = dzero - dzero;               /* +0 - +0 = +0, not -(+0) */
  check(15, neg_d(r), 0);
  r = 0.0 - dzero;
  check(16, neg_d(r), 0);
  r = -dzero + 0.0;                /* -0 + +0 = +0 */
  check(17, neg_d(r), 0);
  r = -dzero - 0.0;                /* -0 - +0 = -0 */
  check(18, neg_d(r), 1);
  r = -dzero;
  check(19, neg_d(r), 1);

  /* Conversions between the three types keep the sign, from constants and
     from variables. */
  rf = (float)-0.0;
  check(20, neg_f(rf), 1);
  rf = (float)-0.0L;
  check(21, neg_f(rf), 1);
  r = (double)-0.0f;
  check(22, neg_d(r), 1);
  rx = (long double)-0.0f;
  check(23, neg_x(rx), 1);
  rx = (long double)-0.0;
  check(24, neg_x(rx), 1);
  rf = (float)-dzero;
  check(25, neg_f(rf), 1);
  r = (double)-fzero;
  check(26, neg_d(r), 1);
  rx = (long double)-fzero;
  check(27, neg_x(rx), 1);
  r = (double)-lzero;
  check(28, neg_d(r), 1);

  /* Initialised data. */
  check(29, neg_d(data_d[0]), 1);
  check(30, neg_d(data_d[1]), 0);
  check(31, neg_d(data_d[2]), 1);
  check(32, neg_f(data_f[0]), 1);
  check(33, neg_f(data_f[1]), 0);
  check(34, neg_x(data_x[0]), 1);
  check(35, neg_x(data_x[1]), 0);
  check(36, neg_d(const_d), 1);

  /* Negative zero compares equal to zero, as a constant and as a value. */
  check(37, -0.0 == 0.0, 1);
  check(38, -dzero == dzero, 1);
  check(39, -0.0f < 0.0f, 0);
  check(40, -lzero == 0.0L, 1);
  check(41, !-0.0, 1);
  r = -0.0;
  check(42, r == 0.0, 1);
  check(43, neg_d(r), 1);
  return failures != 0;
}
