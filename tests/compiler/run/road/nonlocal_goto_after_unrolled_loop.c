/* morvin: -O -funroll-all-loops */
/* A loop with no call in it, then a call that may leave by a nested
   function's goto to a label of the function, which reads the loop's
   variables: each holds its value at the loop's end, also when the loop
   is unrolled and the path that returns from the call sets them anew
   before reading them. clang has no nested functions: the expected output
   stands beside this file. */
#include <stdio.h>

static void (*leave)(int);
static int leave_at;

static int maybe_leave(int v) {
  if (v == leave_at) leave(v);
  return v;
}

/* The counter of a do-while around a loop that unrolls completely. */
static unsigned counter_of_do(int n) {
  int i = 0, j = 0, k = 0;
  unsigned a = 0, b = 8;
  do {
    __label__ landed;
    void h(int v) { goto landed; }
    leave = h;
    do {
      j = 1;
      while (++j < 6) a += (unsigned)(i + j + (int)(b & 7u));
    } while (++i < n + 4);
    a += (unsigned)maybe_leave(k + (int)(b & 7u));
    goto done;
  landed:
    printf("do: landed k=%d i=%d j=%d a=%u\n", k, i, j, a);
  done:
    for (i = 2; i < n + 2; i++) a += (unsigned)maybe_leave(i + 100);
  } while (++k < 5);
  return a;
}

/* A counter, a multiple of it and a pointer stepped by a while loop; the
   label follows the loop, and the path from the call sets them all. */
static int steps_of_while(int n, const int *data) {
  __label__ landed;
  int i = 0, m = 0, s = 0;
  const int *p = data;
  void h(int v) { goto landed; }
  leave = h;
  while (i < n) {
    s += *p++;
    m += 3;
    i++;
  }
  s += maybe_leave(s);
  i = m = -1;
  p = data;
  return s;
landed:
  return i * 1000000 + m * 1000 + (int)(p - data) * 10 + (s & 7);
}

/* The label stands before the loop: the goto jumps back over it. */
static int label_before_loop(int n) {
  __label__ again;
  int i = 0, tries = 0, s = 0;
  void h(int v) { goto again; }
  leave = h;
again:
  if (tries++) printf("before: again with i=%d s=%d\n", i, s);
  if (tries > 3) return i + s;
  for (i = 0; i < n + tries; i++) s += i * 2 + 1;
  s = maybe_leave(s);
  i = 0;
  return s;
}

/* A counting loop whose count is known, inside an outer loop. */
static int known_count(int rounds) {
  __label__ landed;
  int r, i = 0, t = 0;
  void h(int v) { goto landed; }
  leave = h;
  for (r = 0; r < rounds; r++) {
    for (i = 0; i < 10; i++) t += i ^ r;
    t = maybe_leave(t);
    i = -5;
  }
  return t;
landed:
  return r * 1000 + i * 10 + (t & 7);
}

int main(void) {
  static const int data[12] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
  int n;
  for (n = 0; n < 3; n++) {
    leave_at = 3 + n;
    printf("do %d: %u\n", n, counter_of_do(n));
  }
  for (n = 0; n < 12; n += 3) {
    int s = 0, i;
    for (i = 0; i < n; i++) s += data[i];
    leave_at = n & 1 ? -1 : s;
    printf("while %d: %d\n", n, steps_of_while(n, data));
  }
  for (n = 1; n < 5; n++) {
    leave_at = n * n + 2 * n + 1;
    printf("before %d: %d\n", n, label_before_loop(n));
  }
  for (n = 1; n < 4; n++) {
    leave_at = 45;
    printf("known %d: %d\n", n, known_count(n));
  }
  return 0;
}
