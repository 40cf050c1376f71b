/* A nested function's goto leaves a frame built by clang, which put values
   of its own in the call-saved registers: the unoptimised function the goto
   lands in reads its register variables after the label. clang has no
   nested functions: the expected output stands beside this file. */
#include <stdio.h>
extern int through_c(void (*cb)(int), int v);
static int f(int n) {
  __label__ out;
  register int a = n * 3, b = n * 5 + 1, c = n ^ 7;
  register int i;
  void h(int v) { if (v == 2) goto out; }
  for (i = 0; i < n; i++) { through_c(h, i); a += i; b ^= i; c += 2; }
  return a + b + c;
out:
  printf("landed a=%d b=%d c=%d i=%d\n", a, b, c, i);
  return a + b + c + i;
}
int main(void) { printf("%d\n", f(4)); return 0; }
