/* Nested switches, continue and break inside switches inside loops, goto out
   of a loop, signed char cases at both ends, gotos through label addresses
   kept in a local array, and statement expressions holding a variable-size
   array. */
#include <stdio.h>

static int nested_switch(int a, int b) {
  switch (a) {
    case 0:
      switch (b) { case 0: return 1; case 1: break; default: return 3; }
      return 2;
    case 1:
      return 10 + b;
    default:
      break;
  }
  return -1;
}

static int loops(int n) {
  int i = 0, s = 0;
  do {
    i++;
    if (i % 2) continue;
    s += i;
  } while (i < n);
  for (;;) {
    switch (s % 3) {
      case 0: s += 1; continue;
      case 1: s += 2; break;
      default: goto done;
    }
    if (s > 100) break;
  }
done:
  return s;
}

static int signed_chars(signed char c) {
  switch (c) {
    case -128: return 1;
    case -1: return 2;
    case 0: return 3;
    case 127: return 4;
    default: return 0;
  }
}

static int local_label_address(int which) {
  void *targets[2];
  targets[0] = &&first;
  targets[1] = &&second;
  goto *targets[which];
first:
  return 111;
second:
  return 222;
}

static int stmt_expr(int n) {
  int v = ({
    int a[n], i, t = 0;
    for (i = 0; i < n; i++) a[i] = i;
    for (i = 0; i < n; i++) t += a[i];
    t;
  });
  return v + ({ n > 3 ? 1000 : 2000; });
}

int main(void) {
  int i;
  for (i = 0; i < 3; i++) printf("%d %d %d ", nested_switch(0, i), nested_switch(1, i), nested_switch(2, i));
  printf("\n%d %d\n", loops(7), loops(2));
  printf("%d %d %d %d %d\n", signed_chars(-128), signed_chars(-1), signed_chars(0), signed_chars(127), signed_chars(5));
  printf("%d %d\n", local_label_address(0), local_label_address(1));
  printf("%d %d\n", stmt_expr(5), stmt_expr(2));
  return 0;
}
