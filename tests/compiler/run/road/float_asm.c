/* asm statements with 80387 operands: "t" is the stack top, "u" the
   register below it; an input tied to an output or clobbered is popped by
   the instruction, one that is neither stays and is popped afterwards. */
#include <stdio.h>

static volatile double two = 2.0, eight = 8.0, three = 3.0, one = 1.0;

static double root(double x) {
  double r;
  __asm__("fsqrt" : "=t"(r) : "0"(x));
  return r;
}

/* y * log2(x): fyl2x consumes both operands and leaves the result. */
static double ylog2x(double y, double x) {
  double r;
  __asm__("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

/* x * 2^n: fscale leaves st(1) in place, so the pass pops it. */
static double scale(double x, double n) {
  double r;
  __asm__("fscale" : "=t"(r) : "0"(x), "u"(n));
  return r;
}

/* "f" inputs may be anywhere on the stack; the template names them. */
static double sub2(double x, double y, double z) {
  double r;
  __asm__("fsub %2,%0\n\tfsub %3,%0" : "=t"(r) : "0"(x), "f"(y), "f"(z));
  return r;
}

int main(void) {
  double a = root(eight * two);
  double b = ylog2x(three, eight);
  double c = scale(three, two);
  double d = root(a) + ylog2x(one, two) * scale(one, three);
  printf("%d %d %d %d\n", (int)a, (int)b, (int)c, (int)(d * 100));
  printf("%d\n", (int)(sub2(eight, three, two) * 10));
  return 0;
}
