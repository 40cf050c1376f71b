/* asm statements with operands in fixed registers and matching operands. */
#include <stdio.h>
static volatile int v1 = 17, v2 = 5;
int main(void) {
  int a = v1, b = v2, q, r, s;
  int c = v1, d = v2, e = v1 + v2, f = v1 - v2;
  __asm__("cltd\n\tidivl %3" : "=a"(q), "=&d"(r) : "a"(a), "r"(b));
  __asm__("addl %2,%0" : "=r"(s) : "0"(a), "g"(b));
  __asm__("addl %2,%0\n\taddl %3,%0\n\taddl %4,%0" : "=r"(c) : "0"(c), "S"(d), "D"(e), "c"(f));
  printf("%d %d %d %d\n", q, r, s, c);
  return 0;
}
