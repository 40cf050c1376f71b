/* More live int values than registers across arithmetic and calls. */
#include <stdio.h>
/* Volatile forces a run-time read, so the values below cannot fold to constants. */
static volatile int seed = 3;
static int id(int x) { return x; }
int main(void) {
  int a = seed, b = a + 1, c = b * 2, d = c - a, e = d ^ b, f = e + c, g = f * d, h = g - e;
  /* The | 1 keeps the divisor nonzero; seed 3 gives 3 + 32 - 5 + 26 - 11 = 45. */
  int i = id(a) + id(b) * id(c) - id(d) / (id(e) | 1) + (f % 7) * (g & 15) - (h >> 2);
  int j = (a + b) * (c + d) * (e + f) * (g + h) + (a - h) * (b - g) * (c - f) * (d - e);
  int k = a ? b ? c : d : e ? f : g;
  /* Summing all eight keeps them live past the calls. */
  printf("%d %d %d %d %d\n", i, j, k, a + b + c + d + e + f + g + h, (a < b) + (c > d) * 2 + (e == f) * 4);
  return 0;
}
