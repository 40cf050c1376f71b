/* Labels inside switch statements, nested loops and unrolled loops of a
   function, reached by a goto of one of its nested functions: the goto
   lands on the label and the loop or switch goes on from there. clang has
   no nested functions: the expected output stands beside this file. */
#include <stdio.h>

/* The label ends a case of a switch inside a loop. */
static int label_in_case(int stop) {
  __label__ done;
  int i, s = 0, left = 0;
  void leave(int v) {
    left += v;
    goto done;
  }
  for (i = 0; i < stop; i++) {
    switch (i % 4) {
      case 0:
        s += 1;
        break;
      case 1:
        if (i > 4) leave(i);
        s += 10;
      done:
        s += 100;
        break;
      default:
        s += 1000;
    }
  }
  return s + left * 100000;
}

/* The label is the switch's case itself, in a while loop. */
static int label_at_case(int stop) {
  __label__ again;
  int n = 0, hops = 0;
  void hop(void) {
    hops++;
    goto again;
  }
  while (n < stop) {
    switch (n++ & 3) {
      case 2:
        if (hops < 3) hop();
        break;
      again:
      case 3:
        n += 2;
        break;
    }
  }
  return n * 10 + hops;
}

/* The label sits in the innermost of three loops; the goto comes from a
   call in the middle loop. */
static int label_in_inner_loop(int size) {
  __label__ inner;
  int i, j, k, s = 0;
  void skip(void) { goto inner; }
  for (i = 0; i < size; i++)
    for (j = 0; j < size; j++) {
      for (k = 0; k < 3; k++) {
        if (k == 1 && (i + j) % 3 == 0) skip();
        s += i * 9 + j * 3 + k;
      inner:;
      }
    }
  return s;
}

/* A loop of a constant count that the unroller copies, with the label in
   its body: every copy keeps the label's place. */
static int label_in_unrolled_loop(int limit) {
  __label__ next;
  int i, s = 0, skipped = 0;
  void skip(void) {
    skipped++;
    goto next;
  }
  for (i = 0; i < 8; i++) {
    if (i >= limit) skip();
    s += i * i;
  next:;
  }
  return s * 100 + skipped;
}

/* Three labels of one loop body, one nested function each, and a fourth
   after the loop. */
static int several_labels(int stop) {
  __label__ a, b, c, out;
  int i, s = 0;
  void to_a(void) { goto a; }
  void to_b(void) { goto b; }
  void to_c(void) { goto c; }
  void to_out(void) { goto out; }
  for (i = 0; i < stop; i++) {
    if (i % 5 == 0) to_a();
    if (i % 5 == 1) to_b();
    if (i % 5 == 2) to_c();
    if (i == 18) to_out();
    s += 1;
  a:
    s += 10;
  b:
    s += 100;
  c:
    s += 1000;
  }
  return s;
out:
  return -s;
}

int main(void) {
  int v;
  for (v = 0; v < 12; v += 3) printf("case %d: %d\n", v, label_in_case(v));
  for (v = 0; v < 20; v += 5) printf("at case %d: %d\n", v, label_at_case(v));
  for (v = 0; v < 5; v++) printf("inner %d: %d\n", v, label_in_inner_loop(v));
  for (v = 0; v < 10; v += 3) printf("unrolled %d: %d\n", v, label_in_unrolled_loop(v));
  for (v = 0; v < 25; v += 6) printf("several %d: %d\n", v, several_labels(v));
  return 0;
}
