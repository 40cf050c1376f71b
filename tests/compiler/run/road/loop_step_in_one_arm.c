/* morvin: -O -funroll-all-loops */
/* Loops whose arms end by jumping back to the top, one arm stepping a
   pointer or counter that the other leaves alone: the step after the last
   label of the loop does not run on every iteration, so the fields read
   through the pointer (and the addresses unrolling derives from them)
   follow the steps really taken. */
#include <stdio.h>

struct rec { const char *name; int age, score; };

static void merge(struct rec *i, struct rec *m, struct rec *j, struct rec *e, struct rec *o) {
  for (;;) {
    struct rec *d;
    if (i >= m || j >= e) break;
    d = o++;
    if (j->age < i->age) {
      *d = *j;
      j++;
      continue;
    }
    *d = *i;
    i++;
  }
  while (i < m) *o++ = *i++;
  while (j < e) *o++ = *j++;
}

/* Counts runs of equal values: k steps only when a run ends. */
static int runs(const int *v, int n, int *ends) {
  int p = 0, k = 0;
  for (;;) {
    if (p >= n - 1) break;
    p++;
    if (v[p] == v[p - 1]) continue;
    ends[k] = p;
    k++;
  }
  return k;
}

/* Copies the values that pass, the destination stepped only for them, read
   back through the destination pointer. */
static int keep_even(const int *s, int n, int *d) {
  int *start = d;
  const int *end = s + n;
  for (;;) {
    if (s >= end) break;
    if (*s++ & 1) continue;
    d[0] = s[-1] * 10;
    d[0] += d[0] / 10;
    d++;
  }
  return (int)(d - start);
}

int main(void) {
  struct rec a[7] = {{"ann", 34, 88}, {"dan", 40, 61}, {"eve", 52, 70}, {"bob", 17, 92},
                     {"cy", 34, 75},  {"fay", 45, 66}, {"gus", 60, 50}};
  struct rec t[7];
  int v[12] = {1, 1, 2, 2, 2, 3, 4, 4, 5, 5, 5, 5}, ends[12], kept[12];
  int k, n;
  merge(a, a + 1, a + 1, a + 3, t);
  for (k = 0; k < 3; k++) printf("%s/%d/%d ", t[k].name, t[k].age, t[k].score);
  printf("\n");
  merge(a, a + 3, a + 3, a + 7, t);
  for (k = 0; k < 7; k++) printf("%s/%d/%d ", t[k].name, t[k].age, t[k].score);
  printf("\n");
  n = runs(v, 12, ends);
  printf("%d runs:", n);
  for (k = 0; k < n; k++) printf(" %d", ends[k]);
  printf("\n");
  n = keep_even(v, 12, kept);
  printf("%d kept:", n);
  for (k = 0; k < n; k++) printf(" %d", kept[k]);
  printf("\n");
  return 0;
}
