/* Constant folding rounds a long double result once, to its 64 significant
   bits: 16777217 / 4294967295 lies just above the half-way point between
   two long doubles, and rounding it first at a wider working precision and
   then to 64 bits lands exactly on that point and goes to the even (lower)
   neighbour. The folded quotients must equal those computed at run time. */
#include <stdio.h>

static volatile long double n1 = 16777217.0L, d1 = 4294967295.0L;
static volatile double n2 = 16777217.0, d2 = 4294967295.0;
static volatile float n3 = 16777217.0f, d3 = 4294967295.0f;

static void bits_x(const char *what, volatile long double *p)
{
  volatile unsigned *w = (volatile unsigned *)p;
  printf("%s %x %x %x\n", what, w[2] & 0xffff, w[1], w[0]);
}

int main(void)
{
  volatile long double folded, computed;
  volatile double dfolded, dcomputed;
  volatile float ffolded, fcomputed;
  folded = 16777217.0L / 4294967295.0L;
  computed = n1 / d1;
  bits_x("folded", &folded);
  bits_x("computed", &computed);
  folded = 1.0L / 3.0L;
  computed = 1.0L / (n1 - 16777214.0L);
  bits_x("third", &folded);
  printf("same %d\n", folded == computed);
  folded = 16777217.0L * 4294967295.0L;
  computed = n1 * d1;
  printf("product %d\n", folded == computed);
  dfolded = 16777217.0 / 4294967295.0;
  dcomputed = n2 / d2;
  printf("double %d\n", dfolded == dcomputed);
  ffolded = 16777217.0f / 4294967295.0f;
  fcomputed = n3 / d3;
  printf("float %d\n", ffolded == fcomputed);
  return 0;
}
