// A C-style program: functions with parameters, locals, loops, globals
// with initialisers (constant and computed at start-up), arrays sized by
// their initialiser, and printf.
#include <stdio.h>

int table[] = {3, 1, 4, 1, 5, 9, 2, 6};
const int count = sizeof table / sizeof table[0];
static int calls;
int square(int x) { calls++; return x * x; }
int computed = square(7);  // initialised before main runs
char greeting[] = "hi";

static int sum(const int *v, int n) {
  int total = 0;
  for (int i = 0; i < n; i++) total += v[i];
  return total;
}

int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

int main() {
  int s = sum(table, count);
  int f = 0;
  int i = 0;
  while (i < 10) f += fib(i++);
  do { s++; } while (s < 33);
  printf("%d %d %d %d %s %d\n", s, f, computed, count, greeting, (int)sizeof greeting);
  return s == 33 && f == 88 && computed == 49 && calls == 1 ? 0 : 1;
}
