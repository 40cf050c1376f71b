// tarvek also: -O
// tarvek also: -O2
// A function whose for-statement variable is declared again after the loop,
// in the function's body or in a block, leaves no binding of the name
// behind: later functions see the global of that name, declare their own,
// and loop with their own for-statement variables.
#include <stdio.h>

int i = 7;
int j = 8;
static int count(int n) { return n * 2; }

static int redeclared_in_body() {
  int a[4];
  for (int i = 0; i < 4; i++) a[i] = i;
  for (int i = 0; i < 4; i++) a[i] += i;
  int i = 2;
  return a[i];
}

static int global_after_body() { return i; }

static int redeclared_in_block() {
  int s = 0;
  {
    for (int j = 0; j < 3; j++) s += j;
    int j = 10;
    s += j;
  }
  for (int count = 0; count < 2; count++) s += count;
  double count = 0.5;
  return s + (int)(count * 4);
}

static int globals_after_block() { return j + count(3); }

struct M {
  int v[3];
  int fill() {
    for (int i = 0; i < 3; i++) v[i] = i + 1;
    int i = 1;
    return v[i];
  }
  int global() const { return i + j; }
};

static int own_loops() {
  int t = 0;
  for (int i = 0; i < 5; i++) t += i;
  for (int j = 1; j < 4; j++) t *= j;
  return t;
}

static int globals_again() { return i * 10 + j; }

int main() {
  printf("%d %d\n", redeclared_in_body(), global_after_body());
  printf("%d %d\n", redeclared_in_block(), globals_after_block());
  M m;
  printf("%d %d\n", m.fill(), m.global());
  printf("%d %d %d\n", own_loops(), globals_again(), globals_after_block());
  return 0;
}
