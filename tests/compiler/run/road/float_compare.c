/* Floating comparisons, including NaN operands: under the default IEEE
   comparisons every ordered relation with a NaN is false and != is true. */
#include <stdio.h>

/* Three functions, one for each floating type, pack six relations into bits 0 to 5 of an int, and
   branches builds the same mask with if statements. Volatile operands make the program read them
   at run time. For 1 and 2 the mask is 1 + 2 + 32 = 35, for equal operands 2 + 8 + 16 = 26, and
   with a NaN only 32 remains. */
static volatile double zero = 0.0, one = 1.0, two = 2.0;
static volatile float fone = 1.0f, ftwo = 2.0f;
static volatile long double lone = 1.0L, ltwo = 2.0L;

static int rel(double a, double b) {
  return (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
}
static int relf(float a, float b) {
  return (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
}
static int rell(long double a, long double b) {
  return (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
}

/* The same relations as branches rather than values. */
static int branches(double a, double b) {
  int r = 0;
  if (a < b) r |= 1;
  if (a <= b) r |= 2;
  if (a > b) r |= 4;
  if (a >= b) r |= 8;
  if (a == b) r |= 16;
  if (a != b) r |= 32;
  /* This is not the same as a >= b: with a NaN it is true while a >= b is false, so the result is
     32 + 64 = 96. */
  if (!(a < b)) r |= 64;
  return r;
}

int main(void) {
  double nan = zero / zero;
  float fnan = (float)nan;
  long double lnan = nan;
  printf("%d %d %d %d\n", rel(one, two), rel(two, one), rel(one, one), rel(nan, one));
  /* Negative and positive zero compare equal, so the last value is 26. */
  printf("%d %d %d\n", rel(one, nan), rel(nan, nan), rel(-zero, zero));
  printf("%d %d %d %d\n", relf(fone, ftwo), relf(ftwo, fone), relf(fnan, fone), relf(fone, fone));
  printf("%d %d %d %d\n", rell(lone, ltwo), rell(ltwo, lone), rell(lnan, lone), rell(lone, lone));
  printf("%d %d %d %d\n", branches(one, two), branches(two, one), branches(one, one), branches(nan, one));
  printf("%d %d\n", branches(one, nan), branches(nan, nan));
  printf("%d %d %d\n", zero < 0.5, one > 0.5, nan == nan);
  return 0;
}
