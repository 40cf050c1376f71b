/* An operand with a side effect compared with a truth value: the
   comparison goes into the arms of a conditional on the truth value, and
   the operand is computed once, before its side effect for x++ and x--
   and after it for ++x, --x and assignments. */
#include <stdio.h>

int g, l = 3, m = 1;
signed char sc = 1;
unsigned short us = 0;
long long ll = 1;
unsigned long long ull = 0;
int arr[3] = {0, 1, 7};
static int calls;
static int one(void) { calls++; return 1; }

struct row { const char *what; long long got, want; };

int main(void) {
  int *p = arr;
  int failures = 0, i;
  struct row rows[16];
  int n = 0;
  int r;
  r = g-- == (l > 5);
  rows[n++] = (struct row){"g-- == (l > 5)", r * 10 + g, 1 * 10 - 1};
  r = g++ != (l < 5);
  rows[n++] = (struct row){"g++ != (l < 5)", r * 10 + g, 1 * 10 + 0};
  r = sc-- == (l > m);
  rows[n++] = (struct row){"sc-- == (l > m)", r * 10 + sc, 1 * 10 + 0};
  r = us++ < (l < m);
  rows[n++] = (struct row){"us++ < (l < m)", r * 10 + us, 0 * 10 + 1};
  r = ll-- == !m;
  rows[n++] = (struct row){"ll-- == !m", r * 10 + ll, 0 * 10 + 0};
  r = ull++ == (l && !m);
  rows[n++] = (struct row){"ull++ == (l && !m)", r * 10 + (int)ull, 1 * 10 + 1};
  r = *p++ == (l > 5);
  rows[n++] = (struct row){"*p++ == (l > 5)", r * 10 + (int)(p - arr), 1 * 10 + 1};
  r = *p++ != (l || m);
  rows[n++] = (struct row){"*p++ != (l || m)", r * 10 + (int)(p - arr), 0 * 10 + 2};
  r = (l > 5 ? 1 : 0) == g--;
  rows[n++] = (struct row){"(l > 5 ? 1 : 0) == g--", r * 10 + g, 1 * 10 - 1};
  r = one() == (l < 5);
  rows[n++] = (struct row){"one() == (l < 5)", r * 10 + calls, 1 * 10 + 1};
  g = 0;
  if (g-- == (l > 5)) r = 1; else r = 0;
  rows[n++] = (struct row){"if (g-- == (l > 5))", r * 10 + g, 1 * 10 - 1};
  g = 1;
  if (g++ != (m > 0) || l < 0) r = 1; else r = 0;
  rows[n++] = (struct row){"if (g++ != (m > 0) || ...)", r * 10 + g, 0 * 10 + 2};
  g = 0;
  r = (g-- == (l > 5)) ? 5 : 6;
  rows[n++] = (struct row){"(g-- == (l > 5)) ? 5 : 6", r * 10 + g, 5 * 10 - 1};
  for (i = 0; i < n; i++) {
    printf("%s: %lld\n", rows[i].what, rows[i].got);
    if (rows[i].got != rows[i].want) {
      printf("  wanted %lld\n", rows[i].want);
      failures++;
    }
  }
  return failures != 0;
}
