/* A nonlocal goto leaves the frames between a nested function and its
   parent without their epilogues, so the call-saved registers those frames
   used are not restored on the way: the parent, where the goto lands,
   keeps them for its own caller, which holds its values in them across the
   call. The frames left use every call-saved register; the callers keep
   several values each, in loops and straight code. clang has no nested
   functions: the expected output stands beside this file. */
#include <stdio.h>

/* Uses bx, si and di with values of its own, then calls H. */
static int clobber(int a, int b, int c, int d, void (*h)(int)) {
  int x = a * b + d, y = b * c - a, z = c * d + b, w = a * d - c;
  if (a == 3) h(x + y + z + w);
  return (x ^ y) + (z ^ w);
}

/* One more frame between: it too keeps values in registers over the
   call that leaves. */
static int between(int a, void (*h)(int)) {
  int p = a * 7 + 1, q = a * 11 - 3, r = a ^ 0x55;
  int s = clobber(a, p & 15, q & 15, r & 15, h);
  return s + p * q - r;
}

static int receiver(int n) {
  __label__ out;
  int ev = 0, k, s = 0;
  void h(int v) {
    ev = v;
    goto out;
  }
  for (k = 0; k < n; k++) s += clobber(k, k + 1, k + 2, k + 3, h);
  return s;
out:
  return -ev;
}

static int receiver_deeper(int n) {
  __label__ out;
  int ev = 0, k, s = 0;
  void h(int v) {
    ev = v;
    goto out;
  }
  for (k = 0; k < n; k++) s += between(k, h);
  return s;
out:
  return -ev;
}

/* The label is inside the loop: the loop goes on after the goto. */
static int receiver_in_loop(int n) {
  __label__ next;
  int ev = 0, k, s = 0;
  void h(int v) {
    ev += v;
    goto next;
  }
  for (k = 0; k < n; k++) {
    s += clobber(k & 3, k + 1, k + 2, k + 3, h);
  next:;
  }
  return s * 1000 + ev;
}

/* A nested function that receives the goto of its own nested function. */
static int nested_receiver(int n) {
  int outer_total = n;
  int middle(int m) {
    __label__ out;
    int ev = 0, k, s = 0;
    void h(int v) {
      ev = v;
      goto out;
    }
    for (k = 0; k < m; k++) s += clobber(k, k + 2, k + 1, k + 4, h);
    return s + outer_total;
  out:
    return -ev - outer_total;
  }
  int a = n * 13, b = n * 17 + 5, c = n ^ 29, r = middle(n);
  return r + a + b * 3 + c * 5;
}

/* Callers with many values live across the call. */
static void caller(int n) {
  int a = n * 3, b = n * 5 + 1, c = n ^ 7, d = n * n, r;
  r = receiver(n);
  printf("receiver n=%d a=%d b=%d c=%d d=%d r=%d\n", n, a, b, c, d, r);
  r = receiver_deeper(n);
  printf("deeper n=%d a=%d b=%d c=%d d=%d r=%d\n", n, a, b, c, d, r);
  r = receiver_in_loop(n * 2);
  printf("in loop n=%d a=%d b=%d c=%d d=%d r=%d\n", n, a, b, c, d, r);
  r = nested_receiver(n);
  printf("nested n=%d a=%d b=%d c=%d d=%d r=%d\n", n, a, b, c, d, r);
}

static int caller_in_loop(int n) {
  int i, acc = 0, x = n + 1, y = n * 9, z = n - 4;
  for (i = 2; i < n; i++) {
    acc += receiver(i) + x * i;
    acc ^= y + z * i;
    x += 3;
    y -= i;
    z ^= i;
  }
  return acc + x + y + z;
}

int main(void) {
  int n;
  for (n = 2; n < 7; n++) caller(n);
  for (n = 3; n < 8; n += 2) printf("caller in loop %d: %d\n", n, caller_in_loop(n));
  return 0;
}
