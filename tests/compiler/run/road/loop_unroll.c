/* morvin: -O2 -funroll-loops */
/* Loop unrolling: loops with a known count unrolled completely or by a
   factor of the count, a loop of unknown count preconditioned (its odd
   iterations run first), loops left alone, split counters and addresses,
   and the counters' values after the loops. */
#include <stdio.h>

int a[64];
short h[64];
unsigned crc;

union cell {
  volatile unsigned long long wide;
  signed char low;
};
union cell cells[8] = {{0x62682172DE9098E0ULL}, {0xE63D993A821AC233ULL}, {5}, {7},
                       {0x1122334455667788ULL}, {9}, {11}, {0xFFFFFFFFFFFFFFFFULL}};

static void mix(unsigned long long v) { crc = crc * 31u + (unsigned)v + (unsigned)(v >> 32); }

/* Ten iterations of a small body: unrolled completely. */
int complete(void) {
  int i, s = 0;
  for (i = 0; i < 10; i++) s += a[i] ^ 5;
  return s * 100 + i;
}

/* Thirty iterations of a larger body: unrolled by a factor of 30. */
int by_factor(int k) {
  int i, s = 0;
  for (i = 0; i < 30; i++) {
    h[i] = (short)(a[i] + k);
    s += h[i] ^ i;
    s += a[i + 1] & 7;
  }
  return s;
}

/* An unknown count with steps of 1, 2 and -4: preconditioned. */
int unknown(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) s += a[i];
  for (i = 1; i < n; i += 2) s += a[i] * 3;
  for (i = n; i > 0; i -= 4) s += a[i];
  return s * 10 + i;
}

/* A count of 1: only the test goes. A count of 11 (prime). */
int odd_counts(void) {
  int i, s = 0;
  for (i = 5; i < 6; i++) s += a[i];
  for (i = 0; i < 11; i++) {
    s += a[i] * a[i + 1];
    s ^= a[i + 2];
    s += h[i];
  }
  return s;
}

/* Two fields of one array element in each iteration: the addresses are
   split or left alone together. */
void cells_crc(void) {
  int i;
  for (i = 0; i < 8; i++) {
    mix(cells[i].wide);
    mix((unsigned long long)cells[i].low);
  }
}

/* An exit in the middle and a counter used after the loop. */
int find_first(int key, int n) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] == key) break;
  return i;
}

/* A loop entered at its bottom, with a test too complex to copy. */
int bottom_entered(int n) {
  int i = 0, s = 0;
  while (a[i] < n && i < 60) {
    s += a[i];
    i++;
  }
  return s * 100 + i;
}

/* prev is read before it is set in the body: each copy must see the value
   the copy before it left, so it keeps one register in all copies. */
int carried(int n) {
  int i, prev, s = 0;
  for (i = 0; i < n; i++) {
    if (i > 0) s += prev * 2;
    prev = a[i];
  }
  return s;
}

int main(void) {
  int i;
  for (i = 0; i < 64; i++) a[i] = i * 7 - 30;
  printf("%d\n", complete());
  printf("%d\n", by_factor(3));
  printf("%d %d %d %d\n", unknown(0), unknown(1), unknown(13), unknown(40));
  printf("%d\n", odd_counts());
  cells_crc();
  printf("%u\n", crc);
  printf("%d %d %d\n", find_first(47, 64), find_first(48, 64), find_first(47, 0));
  printf("%d %d\n", bottom_entered(100), bottom_entered(-40));
  printf("%d %d %d\n", carried(0), carried(1), carried(23));
  return 0;
}
