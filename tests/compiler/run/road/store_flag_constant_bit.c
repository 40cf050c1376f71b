/* Single-bit tests of an assignment whose value folds to a constant (a
   comparison or'ed with an odd constant) in value contexts. */
#include <stdio.h>
int g, h, k, r[8];
volatile int a = 5;
int main(void)
{
  r[0] = ((g = (a != 0) | 1) & 4) != 0;
  r[1] = ((g = (a != 0) | 1) & 1) != 0;
  r[2] = ((h = (a == 0) | 5) & 4) && 1;
  r[3] = ((h = (a == 0) | 5) & 2) || 0;
  r[4] = ((k = (a > 1) | 0x80000001) & 0x80000000) == 0;
  r[5] = ((k = (a > 1) | 3) & 8) == 0;
  r[6] = !((g = (a < 0) | 1) & 1);
  r[7] = ((unsigned)(h = (a != 0) | 9) & 8u) != 0;
  printf("%d %d %d %d %d %d %d %d / %d %d %d\n", r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], g, h, k);
  return 0;
}
