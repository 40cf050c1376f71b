/* morvin optimizing: -finline-functions */
/* A switch whose index computation has blocks of its own: a statement
   expression with a declaration, one with nested blocks and a loop, and a
   small static function inlined into the index. The dispatch code moves to
   the start of the statement and the block notes stay behind, in order. */
#include <stdio.h>

static volatile int seven = 7;

static int g(int y)
{
  switch (({ int t = y + 1; t; })) {
  case 7: return 1;
  case 8: return 2;
  }
  return 0;
}

static int nested(int y)
{
  switch (({ int a = y; { int b = a * 2; { int c = b - 1; a = c; } } a; })) {
  case 11: return 10;
  case 13: return 20;
  default: return 30;
  }
}

static int looped(int y)
{
  switch (({ int s = 0, i; for (i = 0; i < y; i++) { int k = i; s += k; } s; })) {
  case 0: return 100;
  case 3: return 101;
  case 21: return 102;
  case 28: return 103;
  case 36: return 104;
  case 45: return 105;
  default: return 199;
  }
}

static int small(int y) { int t = y * 3; return t + 1; }

static int inlined(int y)
{
  switch (small(y)) {
  case 7: return 1;
  case 10: return 2;
  case 13: return 3;
  case 16: return 4;
  case 19: return 5;
  }
  return 0;
}

static int inlined_twice(int y)
{
  int r = 0;
  switch (small(small(y))) {
  case 22: r = 1; break;
  case 31: r = 2; break;
  default: r = -1; break;
  }
  switch (({ int u = small(y); u + 1; })) {
  case 8: r += 10; break;
  case 11: r += 20; break;
  }
  return r;
}

int main(void)
{
  int y = seven, k, sum = 0;
  printf("%d %d %d\n", g(y - 1), g(y), g(y + 5));
  printf("%d %d %d\n", nested(6), nested(7), nested(1));
  for (k = 0; k < 10; k++) sum = sum * 3 + looped(k);
  printf("%d\n", sum);
  for (k = 0; k < 7; k++) printf("%d ", inlined(k));
  printf("\n%d %d %d\n", inlined_twice(2), inlined_twice(3), inlined_twice(4));
  return 0;
}
