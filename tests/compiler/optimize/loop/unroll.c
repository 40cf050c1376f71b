/* morvin: -O2 -funroll-loops */
/* Unrolling decisions: a count of 10 unrolled completely, 30 by a factor,
   a count of 1 losing its test, an unknown count preconditioned, a loop
   without a biv left alone, and a loop too big to unroll. */
int a[64];

int complete(void) {
  int i, s = 0;
  for (i = 0; i < 10; i++) s += a[i] ^ 5;
  return s;
}

int by_factor(int k) {
  int i, s = 0;
  for (i = 0; i < 30; i++) {
    s += (a[i] + k) ^ i;
    s += a[i + 1] & 7;
  }
  return s;
}

int once(void) {
  int i, s = 0;
  for (i = 5; i < 6; i++) s += a[i];
  return s;
}

int unknown(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) s += a[i];
  return s;
}

int no_biv(int *p) {
  int s = 0;
  while (*p) s += *p++ ^ s;
  return s;
}

int too_big(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    s += a[i] * 3 + a[i + 1] * 5 + a[i + 2] * 7 + a[i + 3] * 11;
    s ^= a[i + 4] * 13 + a[i + 5] * 17 + a[i + 6] * 19 + a[i + 7] * 23;
    s += a[i + 8] * 29 + a[i + 9] * 31 + a[i + 10] * 37 + a[i + 11] * 41;
    s ^= a[i + 12] * 43 + a[i + 13] * 47 + a[i + 14] * 53 + a[i + 15] * 59;
    s += a[i + 16] / (i + 1) + a[i + 17] / (i + 2) + a[i + 18] % (i + 3);
  }
  return s;
}
