/* Floating arithmetic on the 80387 stack in float, double and long double:
   the four operations, negation, mixed operands, many live values at once,
   and results checked through integer conversions. */
#include <stdio.h>

static volatile double vd = 3.0;
static volatile float vf = 1.5f;
static volatile long double vl = 10.0L;

static double poly(double x) { return ((2.0 * x - 3.0) * x + 5.0) * x - 7.0; }

static int check(const char *what, long got, long want) {
  if (got != want) {
    printf("%s: %ld, expected %ld\n", what, got, want);
    return 1;
  }
  return 0;
}

int main(void) {
  int bad = 0;
  double d = vd, e = vd * 2.0;
  float f = vf, g = vf + 0.25f;
  long double l = vl, m = vl / 4.0L;

  bad += check("d+e", (long)(d + e), 9);
  bad += check("e-d", (long)(e - d), 3);
  bad += check("d*e*100", (long)(d * e * 100.0), 1800);
  bad += check("e/d*64", (long)(e / d * 64.0), 128);
  bad += check("-d", (long)(-d), -3);
  bad += check("f*g*16", (long)(f * g * 16.0f), 42);
  bad += check("g-f*4", (long)((g - f) * 4.0f), 1);
  bad += check("l*m", (long)(l * m), 25);
  bad += check("l-m*8", (long)((l - m) * 8.0L), 60);
  bad += check("mixed", (long)(d * f + l / m), 8);
  bad += check("poly", (long)poly(d), 35);

  /* Eight values live at once fill the whole register stack. */
  {
    double a0 = vd, a1 = vd + 1, a2 = vd + 2, a3 = vd + 3;
    double a4 = vd + 4, a5 = vd + 5, a6 = vd + 6, a7 = vd + 7;
    double s = ((a0 * a7 + a1 * a6) - (a2 * a5 + a3 * a4)) + (a0 + a1 + a2 + a3 + a4 + a5 + a6 + a7);
    bad += check("eight", (long)s, 36);
  }

  /* A running sum in a loop keeps a value live across the back edge. */
  {
    double acc = 0.0;
    int i;
    for (i = 1; i <= 10; i++) acc = acc * 0.5 + i;
    bad += check("loop", (long)(acc * 1024.0), 18434);
  }

  printf("%d\n", bad);
  return bad;
}
