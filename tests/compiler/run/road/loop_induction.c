/* morvin: -O2 */
/* Induction variables: loops whose counters and the addresses and values
   computed from them are strength-reduced, eliminated or reversed, with the
   counters and computed values used after the loops. */
#include <stdio.h>

int a[64], b[64];
short sh[40];
char text[32] = "induction variables";

/* The counter is used only to index: the exit test moves to the address. */
int sum_global(void) {
  int s = 0, i;
  for (i = 0; i < 64; i++) s += a[i];
  return s;
}

/* The counter lives on after the loop. */
int counter_after(int n) {
  int i;
  for (i = 0; i < n; i += 3) b[i] = i;
  return i;
}

/* A giv computed in the loop and used after it. */
int giv_after(int n) {
  int i, j = 0;
  for (i = 0; i < n; i++) {
    j = i * 7 + 2;
    a[i] = j;
  }
  return j;
}

/* Only counting: the loop runs down to zero. */
int count_only(void) {
  int i, k = 0;
  for (i = 0; i < 20; i++) k += 5;
  return k + i;
}

/* Counting down, and a test with <= and !=. */
int down_and_equal(int n) {
  int i, s = 0;
  for (i = n; i > 0; i--) s += i;
  for (i = 0; i <= 9; i++) s += a[i];
  for (i = 1; i != 31; i += 3) s += i;
  return s + i;
}

/* A biv stepped inside a condition: no total step per iteration. */
int conditional_step(int n) {
  int i, j = 0, s = 0;
  for (i = 0; i < n; i++) {
    if (a[i] & 1) j += 2;
    s += b[j] + j * 3;
  }
  return s * 100 + j;
}

/* Two bivs, one stepped twice per iteration, and a variable step. */
int two_bivs(int n, int step) {
  int i, j = 0, k = 5, s = 0;
  for (i = 0; i < n; i++) {
    j += 2;
    s += a[j & 63];
    j += 1;
    k += step;
    s += k;
  }
  return s + j * 1000 + k;
}

/* Short and char indices and elements, and an unsigned counter. */
int narrow(void) {
  short i;
  unsigned char c;
  unsigned u;
  int s = 0;
  for (i = 0; i < 40; i++) sh[i] = (short)(i * 300);
  for (c = 0; c < 19; c++) s += text[c];
  for (u = 10; u < 20u; u++) s += sh[u];
  return s;
}

/* An early exit: final values are not computed, the exits are walked. */
int early_exit(int key) {
  int i, last = -1;
  for (i = 0; i < 64; i++) {
    last = i * 2;
    if (a[i] == key) break;
  }
  return last * 1000 + i;
}

/* Pointer stepping and nested loops over a matrix. */
int m[8][8];
int matrix(void) {
  int i, j, s = 0, *p;
  for (i = 0; i < 8; i++)
    for (j = 0; j < 8; j++) m[i][j] = i * 8 + j;
  for (p = &m[0][0]; p < &m[8][0]; p += 9) s += *p;
  for (j = 0; j < 8; j++)
    for (i = 0; i < 8; i++) s += m[i][j] * (i + 1);
  return s;
}

/* A loop that runs zero times and one that runs once. */
int edge_counts(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) s += 1000;
  for (i = 5; i < 6; i++) s += i;
  return s + i;
}

/* Negative multipliers and a giv from a subtraction. */
int negative(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    b[63 - i] = i;
    s += a[40 - i] - i * 3;
  }
  return s;
}

int main(void) {
  int i, r;
  for (i = 0; i < 64; i++) a[i] = i * i - 20;
  printf("%d\n", sum_global());
  r = counter_after(20);
  printf("%d %d %d\n", r, b[18], b[3]);
  r = giv_after(30);
  printf("%d %d\n", r, a[29]);
  r = giv_after(0);
  printf("%d\n", r);
  printf("%d\n", count_only());
  printf("%d %d\n", down_and_equal(10), down_and_equal(0));
  printf("%d\n", conditional_step(20));
  printf("%d %d\n", two_bivs(10, 7), two_bivs(0, 3));
  printf("%d\n", narrow());
  for (i = 0; i < 64; i++) a[i] = i * 3;
  printf("%d %d\n", early_exit(30), early_exit(31));
  printf("%d\n", matrix());
  printf("%d %d\n", edge_counts(0), edge_counts(3));
  printf("%d\n", negative(30));
  return 0;
}
