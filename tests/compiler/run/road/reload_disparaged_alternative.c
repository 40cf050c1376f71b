/* morvin: -O */
/* A long double living across a call has no register; with the value a
   constant and the truncated double given st(0), the truncation's only
   workable alternative ("!*r", an output through the general registers,
   the constant through memory) costs more than any other: it must still
   be taken. */
#include <stdio.h>

float g = 2.0f;
double d = 1.0;
volatile double out;
volatile float outf;
volatile long double keep;
void f1(void) { }

void to_double(void) {
  double v0 = d;
  long double v1 = 0;
  double a2[2];
  a2[1] = ((v0 ?: v1) <= v0) ? v1 : g;
  f1();
  keep = v1;
  out = a2[1];
}

/* Other results, values and comparisons of the same shape. */
#define TRUNCATE(name, elem, value, compare, result) \
  void name(void) {                                  \
    double v0 = d;                                   \
    long double v1 = value;                          \
    elem a2[2];                                      \
    a2[1] = ((v0 ?: v1) compare v0) ? v1 : g;        \
    f1();                                            \
    keep = v1;                                       \
    result = a2[1];                                  \
  }

TRUNCATE(to_float, float, 0, <=, outf)
TRUNCATE(to_double_one, double, 1, <=, out)
TRUNCATE(to_double_big, double, 12345.6789L, >=, out)

int main(void) {
  int failures = 0;
  to_double();
  if (out != 0.0 || keep != 0.0L) { printf("FAIL to_double\n"); failures++; }
  to_float();
  if (outf != 0.0f || keep != 0.0L) { printf("FAIL to_float\n"); failures++; }
  to_double_one();
  if (out != 1.0 || keep != 1.0L) { printf("FAIL to_double_one\n"); failures++; }
  to_double_big();
  if (out != (double)12345.6789L || keep != 12345.6789L) { printf("FAIL to_double_big\n"); failures++; }
  printf("%s\n", failures ? "FAIL" : "ok");
  return failures != 0;
}
