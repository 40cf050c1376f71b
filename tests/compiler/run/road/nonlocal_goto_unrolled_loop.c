/* A nested function called in a loop leaves it by a nonlocal goto to its
   parent, which then reads the loop's variables: each holds its value at
   the call that left. A variable the loop keeps in memory is stored there
   before each call, not only at a later one; and a variable whose next
   value is computed before the call keeps its own value in a register of
   its own up to the call. clang has no nested functions: the expected
   output stands beside this file. */
#include <stdio.h>

static int leave_at;
static int calls;

static int stored_before_calls(int seed) {
  __label__ out;
  int e = 0, i = -1, j = -1, s = seed, t = 0, u = 1;
  int inner(int v) {
    if (++calls == leave_at) {
      e = v;
      goto out;
    }
    return v & 7;
  }
  for (j = 0; j < 2; j++)
    for (i = 1; i < 8; i += 1) {
      t = inner(i + s);
      s += i * 4;
      u += 1;
      u = u * 3 + inner(t);
      s += inner(i) * 1000;
    }
  return s + t + u;
out:
  printf("stored: left at %d i=%d j=%d s=%d t=%d u=%d\n", e, i, j, s, t, u);
  return -1;
}

static int own_value_until_call(int seed) {
  __label__ out;
  int e = 0, i = -1, t = seed, u = 1, w = 2;
  int inner(int v) {
    if (++calls == leave_at) {
      e = v;
      goto out;
    }
    return v & 7;
  }
  i = 2;
  while (i < 10) {
    u += 4;
    u = u * 3 + inner(t);
    w = (i & 2) ? w + 1 : inner(w);
    i += 4;
  }
  return t + u + w;
out:
  printf("own: left at %d i=%d t=%d u=%d w=%d\n", e, i, t, u, w);
  return -1;
}

int main(void) {
  int k;
  for (k = 1; k < 8; k++) {
    leave_at = k;
    calls = 0;
    printf("%d\n", stored_before_calls(k));
    calls = 0;
    printf("%d\n", own_value_until_call(k));
  }
  return 0;
}
