/* Find-first-set and absolute value built-ins, and long long comparisons
   used as values. */
#include <stdio.h>
static volatile int v[] = {0, 1, 2, 8, 12, -1, -2147483647 - 1, 0x10000};
static volatile long long w[] = {0, 1, 0x100000000LL, -1};
int main(void) {
  int i;
  for (i = 0; i < 8; i++) printf("%d %d\n", __builtin_ffs(v[i]), __builtin_abs(v[i] | 1));
  for (i = 0; i < 4; i++) printf("%d\n", (int)(w[i] != 0) + (w[i] < 5) * 2 + (w[i] >= 1) * 4);
  return 0;
}
