/*
 * Passes and returns structures, variable arguments, recursive results and 64-bit switch values,
 * with main printing what each call gives for fixed inputs.
 */
#include <stdio.h>
#include <stdarg.h>

struct pair { int a, b; };

static struct pair make(int a, int b) { struct pair p; p.a = a; p.b = b; return p; }

/* n must not exceed the number of int arguments that follow, because va_arg cannot detect the end
   of the list. */
static int sum(int n, ...) {
  va_list ap;
  int s = 0, i;
  va_start(ap, n);
  for (i = 0; i < n; i++) s += va_arg(ap, int);
  va_end(ap);
  return s;
}

static int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }

static long long big(long long x) {
  switch (x) {
    case 1: return 10;
    case 2: return 20;
    case 3: return 30;
    case 4: return 40;
    case 5: return 50;
    case 0x100000000LL: return 60;
    default: return -1;
  }
}

int main(void) {
  struct pair p = make(3, 4);
  int x = ({ int t = p.a * 10; t + p.b; });
  printf("%d %d %d\n", p.a, p.b, x);
  printf("%d %d\n", sum(3, 1, 2, 3), fact(6));
  printf("%lld %lld %lld\n", big(3), big(0x100000000LL), big(9));
  return 0;
}
