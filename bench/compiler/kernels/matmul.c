/* Multiplication of 160 x 160 double matrices, repeated. */
#include <stdio.h>

#define N 160
static double a[N][N], b[N][N], c[N][N];

int main(void) {
  int round, i, j, k;
  double trace = 0;
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++) {
      a[i][j] = (double)(i + j) / N;
      /* The cast binds before the division, so the quotient keeps its fraction: i = 0, j = 80
         gives -0.5. */
      b[i][j] = (double)(i - j) / N;
    }
  for (round = 0; round < 5; round++) {
    for (i = 0; i < N; i++)
      for (j = 0; j < N; j++) {
        double s = 0;
        for (k = 0; k < N; k++) s += a[i][k] * b[k][j];
        c[i][j] = s;
      }
    /* Every round recomputes the same product, so the total is five times one trace. */
    for (i = 0; i < N; i++) trace += c[i][i];
  }
  printf("%d\n", (int)trace);
  return 0;
}
