/* Forwarding incoming arguments to another function and returning its
   value without knowing their types. clang has none of these built-ins, so
   only our build runs, against expr_untyped_calls.expected. */
#include <stdio.h>

static int target(int a, int b, int c) { return a * 100 + b * 10 + c; }
static long long wide(int a, int b) { return (long long)a << 32 | (unsigned)b; }
static double real(int a, int b) { return a / (double)b; }

static int forward_int(int a, int b, int c) {
  void *args = __builtin_apply_args();
  void *result = __builtin_apply((void (*)())target, args, 12);
  __builtin_return(result);
}
static long long forward_wide(int a, int b) {
  __builtin_return(__builtin_apply((void (*)())wide, __builtin_apply_args(), 8));
}
static double forward_real(int a, int b) {
  __builtin_return(__builtin_apply((void (*)())real, __builtin_apply_args(), 8));
}

int main(void) {
  int fails = 0;
  if (forward_int(1, 2, 3) != 123) fails++;
  if (forward_int(4, 5, 6) != 456) fails++;
  if (forward_wide(7, 9) != ((long long)7 << 32 | 9)) fails++;
  if (forward_real(3, 4) != 0.75) fails++;
  printf("%d\n", fails);
  return fails;
}
