/* A nested function called in a loop leaves it by a nonlocal goto to its
   parent, which then reads the loop's variables: the counter and a
   variable set after the call (not yet set when the first call leaves).
   Both hold their values at the call that left, however the loop is
   optimised. Without a frame pointer elsewhere, the parent still keeps
   one: the goto loads that register, which the caller (main) may use for
   a value. clang has no nested functions: the expected output stands
   beside this file. */
#include <stdio.h>

static volatile int bound = 8;

static int leave_at(int n, int at) {
  __label__ out;
  int i, x = 1;
  void inner(int k) {
    if (k == at) goto out;
  }
  for (i = 0; i < n; i++) {
    inner(i);
    x = 5;
  }
  return -1;
out:
  return x * 100 + i;
}

static int sum_until(int n, int at) {
  __label__ out;
  int i, sum = 0;
  void inner(int k) {
    if (k == at) goto out;
  }
  for (i = 0; i < n; i++) {
    sum += i;
    inner(i);
  }
  return -sum;
out:
  return sum * 100 + i;
}

int main(void) {
  int r0 = leave_at(bound, 0), r5 = leave_at(bound, 5), none = leave_at(bound, 9);
  int s3 = sum_until(bound, 3), s6 = sum_until(bound, 6), all = sum_until(bound, 9);
  printf("%d %d %d\n", r0, r5, none);
  printf("%d %d %d\n", s3, s6, all);
  return 0;
}
