/* Complex floating values: built from their parts, returned and passed by
   value, conjugated, and converted to a narrower complex type. */
#include <stdio.h>
__complex__ double mk(double r, double i) { __complex__ double z; __real__ z = r; __imag__ z = i; return z; }
double sumparts(__complex__ double z) { return __real__ z + __imag__ z; }
int main(void) {
  __complex__ double a = mk(1.5, 2.5), b;
  __complex__ float f;
  b = ~a;
  f = a;
  printf("%d %d %d %d\n", (int)(__real__ b * 10), (int)(__imag__ b * 10), (int)sumparts(a), (int)(__imag__ f * 2));
  return 0;
}
