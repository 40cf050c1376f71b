/* Shell sort of pseudo-random integers, repeated. */
#include <stdio.h>

static unsigned seed = 12345;
/* Unsigned wraparound supplies the modulus; the low eight bits are dropped because they repeat
   with short periods. */
static unsigned next(void) { seed = seed * 1103515245u + 12345u; return seed >> 8; }

static int data[20000];

int main(void) {
  int round, i, gap, j;
  unsigned sum = 0;
  for (round = 0; round < 30; round++) {
    for (i = 0; i < 20000; i++) data[i] = (int)(next() % 100000);
    /* Gaps run 10000, 5000, 2500 and so on down to 1, whose pass is a plain insertion sort and
       completes the order. */
    for (gap = 20000 / 2; gap > 0; gap /= 2)
      for (i = gap; i < 20000; i++) {
        int v = data[i];
        for (j = i; j >= gap && data[j - gap] > v; j -= gap) data[j] = data[j - gap];
        data[j] = v;
      }
    sum += (unsigned)data[0] + (unsigned)data[19999] + (unsigned)data[10000];
  }
  printf("%u\n", sum);
  return 0;
}
