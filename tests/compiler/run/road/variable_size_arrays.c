/*
 * Sums run-time-sized arrays whose scope ends both normally and by a goto out of it, then names
 * character kinds through a switch with grouped cases.
 */
#include <stdio.h>

static int vla_sum(int n) {
  int total = 0, round;
  for (round = 0; round < 3; round++) {
    int a[n], i;
    for (i = 0; i < n; i++) a[i] = i * round;
    for (i = 0; i < n; i++) {
      total += a[i];
      /* With n = 100 this fires in round 1 at i = 45, leaving a's scope with total 1035. */
      if (total > 1000) goto out;
    }
  }
out:
  return total;
}

static const char *kind(char c) {
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u': return "vowel";
    case ' ': case '\t': case '\n': return "space";
    case '0': case '1': case '2': return "digit";
    default: return "other";
  }
}

int main(void) {
  int i;
  printf("%d %d\n", vla_sum(5), vla_sum(100));
  for (i = 0; "ae x\t1z"[i]; i++) printf("%s ", kind("ae x\t1z"[i]));
  printf("\n");
  return 0;
}
