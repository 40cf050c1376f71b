/* Complex integer arithmetic: the parts added, multiplied and divided
   (truncating division of each part), and negated. */
#include <stdio.h>
static volatile int v[] = {3, -4, 7, 2, -9, 5};
int main(void) {
  __complex__ int a, b, c;
  __real__ a = v[0]; __imag__ a = v[1];
  __real__ b = v[2]; __imag__ b = v[3];
  c = a * b + a - b;
  printf("%d %d\n", __real__ c, __imag__ c);
  c = -a;
  printf("%d %d\n", __real__ c, __imag__ c);
  c = a * b / b;
  printf("%d %d\n", __real__ c, __imag__ c);
  return 0;
}
