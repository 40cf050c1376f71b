/* Old-style variable arguments through varargs.h: the hidden va_alist
   parameter after named ones and alone, int and double arguments. clang
   has no varargs.h: the expected output stands beside this file. */
#include <stdio.h>
#include <varargs.h>
static int total(count, va_alist)
  int count;
  va_dcl
{
  va_list ap;
  int s = 0;
  va_start(ap);
  while (count-- > 0) s += va_arg(ap, int);
  va_end(ap);
  return s;
}
static double mean(va_alist)
  va_dcl
{
  va_list ap;
  int n, i;
  double s = 0;
  va_start(ap);
  n = va_arg(ap, int);
  for (i = 0; i < n; i++) s += va_arg(ap, double);
  va_end(ap);
  return s / n;
}
int main(void) {
  printf("%d %d\n", total(3, 10, 20, 30), (int)(mean(4, 1.5, 2.5, 3.5, 4.5) * 10));
  return 0;
}
