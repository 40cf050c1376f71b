/* morvin: -O */
/* Invariant code motion: values that do not change in a loop are computed
   once before it, while a division that may trap, a load after a store to
   the same place and a register set in two places stay where they are. */
#include <stdio.h>

int a[40];
int g;
int calls;

int count(int x) {
  calls++;
  return x;
}

int invariant_product(int n, int k) {
  int s = 0, i;
  for (i = 0; i < n; i++) {
    s += a[i] * (k + 3);
    g = k * 7;
  }
  return s;
}

/* The division runs only when a[i] > k: with d = 0 it must never run. */
int guarded_division(int n, int k, int d) {
  int s = 0, i;
  for (i = 0; i < n; i++)
    if (a[i] > k) s += k / d;
  return s;
}

/* The load of a[k] follows a store into a[i]: it is not invariant. */
int load_after_store(int n, int k) {
  int s = 0, i;
  for (i = 0; i < n; i++) {
    a[i] = i + 1;
    s += a[k];
  }
  return s;
}

/* x is set in two blocks of the loop. */
int two_sets(int n, int k) {
  int s = 0, i, x = 0;
  for (i = 0; i < n; i++) {
    if (i & 1)
      x = k * 3;
    else
      x = k + 100;
    s += x;
  }
  return s + x;
}

/* An exit in the middle of the loop body. */
int find(int n, int key) {
  int i, where = -1;
  for (i = 0; i < n; i++) {
    if (a[i] == key) {
      where = i;
      break;
    }
    g += a[i];
  }
  return where;
}

/* Nested loops with invariants of each level and a call in the inner one. */
int nested(int n, int m, int k) {
  int s = 0, i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j < m; j++) s += count(j + k * 5) + i * (k + 1);
  return s;
}

/* A loop left early with return, and one run zero times. */
int early_return(int n, int k) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] * k > 50) return i;
  return -1;
}

double scale(double *v, int n, double f) {
  double t = 0;
  int i;
  for (i = 0; i < n; i++) t += v[i] * (f * 2.5);
  return t;
}

int main(void) {
  double v[5] = {1, 2, 3, 4, 5};
  int i;
  /* The arguments of one call are evaluated in an order of the compiler's
     choosing: each result that a call changes is printed after it. */
  for (i = 0; i < 40; i++) a[i] = i;
  i = invariant_product(10, 2);
  printf("%d %d\n", i, g);
  printf("%d\n", guarded_division(10, 100, 0));
  printf("%d\n", guarded_division(10, 5, 2));
  printf("%d\n", load_after_store(10, 3));
  printf("%d %d\n", two_sets(7, 4), two_sets(0, 4));
  for (i = 0; i < 40; i++) a[i] = i * 3;
  g = 0;
  i = find(40, 27);
  printf("%d %d", i, g);
  printf(" %d\n", find(40, 28));
  i = nested(4, 5, 2);
  printf("%d %d\n", i, calls);
  printf("%d %d\n", early_return(40, 2), early_return(0, 2));
  printf("%g\n", scale(v, 5, 2.0));
  return 0;
}
