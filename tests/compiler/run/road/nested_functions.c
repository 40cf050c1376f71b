/* Nested functions: reading and writing the parent's locals and
   parameters through the static chain, calls through trampolines, and a
   nonlocal goto out of a recursion back into the parent. clang has no
   nested functions, so the expected output stands beside this file. */
#include <stdio.h>

static int search(int limit) {
  __label__ found;
  int result = -1;
  void visit(int n) {
    if (n * n > limit) {
      result = n;
      goto found;
    }
    visit(n + 1);
  }
  visit(1);
  return -2;
found:
  return result;
}

static int apply(int (*fn)(int), int v) { return fn(v); }

static int twice(int base) {
  int calls = 0;
  int add(int v) {
    calls++;
    return v + base;
  }
  int sum = apply(add, 1) + apply(add, 2);
  return sum * 10 + calls;
}

static int outer(int a) {
  int middle(int b) {
    int inner(int c) { return a * 100 + b * 10 + c; }
    return inner(3);
  }
  return middle(2);
}

int main(void) {
  printf("%d %d %d\n", search(50), twice(10), outer(1));
  return 0;
}
