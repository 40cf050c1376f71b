/* morvin: -fpic */
/* Switches on long long and unsigned long long indexes dense enough for a
   dispatch table, in position-independent code: the index is taken less
   the lowest case value before it is narrowed, and the table is indexed
   from that value. */
#include <stdio.h>

static int from_one(long long x) {
  switch (x) {
    case 1: case 2: case 4: case 5: return 1;
    case 3: return 3;
  }
  return 0;
}

static int negative(long long x) {
  switch (x) {
    case -3: return 10;
    case -2: return 20;
    case -1: return 30;
    case 0: return 40;
    case 1: return 50;
    case 2: return 60;
  }
  return -1;
}

static int far_away(unsigned long long x) {
  switch (x) {
    case 0x100000000ULL: return 1;
    case 0x100000001ULL: return 2;
    case 0x100000002ULL: return 3;
    case 0x100000004ULL: return 4;
    case 0x100000005ULL: return 5;
  }
  return 0;
}

int main(void) {
  long long i;
  int sum = 0;
  for (i = -8; i <= 8; i++) {
    sum = sum * 3 + from_one(i) + negative(i);
    printf("%lld: %d %d\n", i, from_one(i), negative(i));
  }
  for (i = -2; i <= 8; i++) printf("far %lld: %d\n", i, far_away(0x100000000ULL + i));
  printf("%d %d\n", far_away(5), far_away(0x200000001ULL));
  printf("sum %d\n", sum);
  return 0;
}
