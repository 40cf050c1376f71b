/* Sieve of Eratosthenes up to two million, repeated. */
#include <stdio.h>

static char composite[2000001];

int main(void) {
  int round, i, j, count = 0;
  for (round = 0; round < 10; round++) {
    for (i = 0; i <= 2000000; i++) composite[i] = 0;
    /* Reset per round, so the output is one round's count. */
    count = 0;
    for (i = 2; i <= 2000000; i++) {
      if (composite[i]) continue;
      count++;
      /* Starting at i + i leaves the prime itself unmarked, and j never passes 4000000. */
      for (j = i + i; j <= 2000000; j += i) composite[j] = 1;
    }
  }
  printf("%d\n", count);
  return 0;
}
