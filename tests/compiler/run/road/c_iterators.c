/* Iterators: an expression statement that mentions an iterator loops over
   its values, two iterators nest, for (i) loops explicitly, and a loop
   inside a statement expression gives way to the loop of the enclosing
   statement over the same iterator. clang has no iterators: its build runs
   the same loops written out. */
#include <stdio.h>

static int check(const char *what, long got, long want) {
  if (got != want) {
    printf("%s: %ld, expected %ld\n", what, got, want);
    return 1;
  }
  return 0;
}

static int count_calls;
static int count(int n) { count_calls++; return n; }

int main(void) {
  int bad = 0, a[10], b[3][4], sum = 0, k, once[5] = {0, 0, 0, 0, 0}, outer = 0;
#ifdef __clang__
  int i, j;
  int n = count(10);
  for (i = 0; i < n; i++) a[i] = i * i;
  for (i = 0; i < 3; i++) for (j = 0; j < 4; j++) b[i][j] = i * 10 + j;
  for (i = 0; i < 10; i++) { sum += a[i]; }
  k = 0;
  i = 0;
  do { k += 1; i++; } while (i < 0);
  for (i = 0; i < 5; i++) { once[i] += 1; outer += i; }
#else
  __iterator__ int i = count(10);
  __iterator__ int r = 3;
  __iterator__ int c = 4;
  __iterator__ int none = 0;
  a[i] = i * i;
  b[r][c] = r * 10 + c;
  for (i) { sum += a[i]; }
  k = 0;
  k += 1 + none;
  {
    __iterator__ int five = 5;
    outer += ({ once[five] += 1; 0; }) + five;
  }
#endif
  bad += check("count evaluated once", count_calls, 1);
  bad += check("squares", a[9] + a[3], 90);
  bad += check("nested", b[2][3] + b[1][0], 33);
  bad += check("explicit", sum, 285);
  bad += check("empty count runs once", k, 1);
  bad += check("one loop around the statement", outer * 100 + once[0] + once[2] + once[4], 1003);
  printf("%s\n", bad ? "FAILED" : "ok");
  return bad;
}
