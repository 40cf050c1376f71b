/* Variable arguments of every kind through the run-time's stdarg.h (under
   morvin built on __builtin_next_arg): int, double, long long, a structure
   and a promoted char, chosen by a switch. */
#include <stdio.h>
#include <stdarg.h>
struct s { int a; char b; };
static double mix(int n, ...) {
  va_list ap;
  double t = 0;
  int i;
  va_start(ap, n);
  for (i = 0; i < n; i++) {
    switch (va_arg(ap, int)) {
      case 0: t += va_arg(ap, int); break;
      case 1: t += va_arg(ap, double); break;
      case 2: t += (double)va_arg(ap, long long); break;
      case 3: { struct s v = va_arg(ap, struct s); t += v.a + v.b; break; }
      default: t += (char)va_arg(ap, int); break;
    }
  }
  va_end(ap);
  return t;
}
int main(void) {
  struct s v = {100, 7};
  printf("%d\n", (int)mix(5, 0, 5, 1, 2.5, 2, 1000000000000LL, 3, v, 4, 'x'));
  return 0;
}
