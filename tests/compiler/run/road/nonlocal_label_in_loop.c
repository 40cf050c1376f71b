/* Labels that nested functions jump to from inside the loops of their
   parent, and nonlocal labels of functions whose callees are inlined: each
   label stays where it was written, also when it shares its place with
   the loop's own labels, and the goto lands on it. clang has no nested
   functions: the expected output stands beside this file. */
#include <stdio.h>

static int n;

/* The label ends the body of a while loop: the goto continues the loop. */
static int label_ends_while(int stop) {
  __label__ next;
  int skipped = 0;
  void skip(void) {
    skipped++;
    goto next;
  }
  n = 0;
  while (n < stop) {
    n++;
    if (n & 1) skip();
    n += 10;
  next:;
  }
  return n * 100 + skipped;
}

/* The label stands before the for loop's step, in a nested loop. */
static int label_before_step(int rows) {
  __label__ again;
  int i, j, s = 0;
  void leave_row(int v) {
    s += v;
    goto again;
  }
  for (i = 0; i < rows; i++)
    for (j = 0; j < 4; j++) {
      if (j == i % 4) leave_row(j * 7);
      s += i;
    again:;
    }
  return s;
}

/* The label starts a do-while body and the goto jumps back to it. */
static int label_starts_do(int limit) {
  __label__ top;
  int k = 0, laps = 0;
  void restart(void) {
    laps++;
    goto top;
  }
  do {
  top:
    k++;
    if (k % 3 == 0 && laps < 5) restart();
  } while (k < limit);
  return k * 10 + laps;
}

/* Two labels of one loop body, each reached by its own nested function. */
static int two_labels(int stop) {
  __label__ first, second;
  int a = 0, b = 0, i;
  void to_first(void) { goto first; }
  void to_second(void) { goto second; }
  for (i = 0; i < stop; i++) {
    if (i % 3 == 0) to_first();
    a += i;
  first:
    if (i % 3 == 1) to_second();
    b += i;
  second:;
  }
  return a * 1000 + b;
}

/* A callee inlined into the function with the label makes the call that
   leaves; the label may follow a return. */
static void call(void (*h)(int), int v) {
  if (v > 2) h(v);
}

static int inlined_caller(int n) {
  __label__ out;
  int ev = 0;
  void h(int v) {
    ev = v;
    goto out;
  }
  call(h, n);
  return 0;
out:
  return -ev;
}

static inline int call_twice(void (*h)(int), int v) {
  call(h, v);
  call(h, v + 1);
  return v;
}

static int inlined_in_loop(int n) {
  __label__ out;
  int ev = 0, i, s = 0;
  void h(int v) {
    ev = v;
    goto out;
  }
  for (i = 0; i < n; i++) s += call_twice(h, i - 3);
  return s;
out:
  return ev * 100 + i;
}

int main(void) {
  int v;
  for (v = 0; v < 5; v++) printf("while %d: %d\n", v, label_ends_while(v * 7));
  for (v = 0; v < 6; v++) printf("step %d: %d\n", v, label_before_step(v));
  for (v = 1; v < 12; v += 3) printf("do %d: %d\n", v, label_starts_do(v));
  for (v = 0; v < 8; v += 2) printf("two %d: %d\n", v, two_labels(v));
  for (v = 0; v < 5; v++) printf("inlined %d: %d\n", v, inlined_caller(v));
  for (v = 0; v < 8; v++) printf("in loop %d: %d\n", v, inlined_in_loop(v));
  return 0;
}
