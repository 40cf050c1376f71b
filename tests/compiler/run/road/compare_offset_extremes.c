/* Comparisons of a value with itself plus or minus a constant at the ends
   of the range (a safe-subtract helper called with equal arguments
   becomes x < INT_MIN + x), in int and long long. */
#include <stdio.h>
#include <limits.h>
volatile int v = 1, vn = -1;
volatile long long w = 1;
static int safe_sub(int a, int b) { return (b > 0 && a < INT_MIN + b) || (b < 0 && a > INT_MAX + b) ? a : a - b; }
int main(void)
{
  int x = v, y = vn;
  long long z = w;
  printf("%d %d %d %d\n", x < INT_MIN + x, x > INT_MIN + x, x <= x + INT_MIN, x >= x + INT_MIN);
  printf("%d %d %d\n", y + INT_MAX < y - 1, y - 1 > y + INT_MAX, y + INT_MAX >= y - 1);
  printf("%d %d\n", x + 3 < x + 2, x - 2 < x + 1);
  printf("%d %d\n", z < LLONG_MIN + z, z > z + LLONG_MIN);
  printf("%d\n", safe_sub(x, x));
  return 0;
}
