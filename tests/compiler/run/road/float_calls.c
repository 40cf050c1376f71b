/* Floating values passed to and returned from functions (the result in
   st(0)), and values live across calls, which the stack cannot keep. */
#include <stdio.h>

static volatile double seed = 1.5;

static double twice(double x) { return x * 2.0; }
static float halve(float x) { return x / 2.0f; }
static long double add3(long double a, long double b, long double c) { return a + b + c; }
static double pick(int which, double a, double b) { return which ? a : b; }
static double unused_result(double x) { return x + 1.0; }
static int count;
static double counted(double x) { count++; return x; }

int main(void) {
  double a = seed, b = twice(a);
  double c = twice(b) + twice(a) * b;
  float h = halve((float)c);
  long double s = add3(a, b, c);
  double keep = a * 3.0;
  unused_result(keep);
  twice(keep);
  printf("%d %d %d %d\n", (int)b, (int)c, (int)(h * 4.0f), (int)s);
  /* keep and a must survive the calls above. */
  printf("%d %d\n", (int)(keep * 2.0), (int)(pick(1, a, b) * 2.0 + pick(0, a, b)));
  {
    int sum = (int)(counted(a) + counted(b) * counted(c));
    printf("%d %d\n", sum, count);
  }
  return 0;
}
