// Pointers as truth values, chained and indirect assignments, string
// literals subscripted, void arms of ?:, and calls through pointers.
#include <stdio.h>

static int fails = 0;
static void check(int line, long got, long want) {
  if (got != want) { printf("line %d: got %ld want %ld\n", line, got, want); fails++; }
}
#define CHECK(e, v) check(__LINE__, (long)(e), (long)(v))

// Counts side effects: 1 from the if on p plus 10 from the chosen arm of ?: makes the 11 checked
// in main.
static int hits = 0;
static void hit(int n) { hits += n; }
static int square(int v) { return v * v; }
static int negate(int v) { return -v; }

int main() {
  int buf[6] = {0};
  int *p = buf, *q = 0;
  CHECK(!p, 0);
  CHECK(!q, 1);
  CHECK(p && !q, 1);
  CHECK(q ? 1 : 2, 2);
  if (p) hits++;
  while (q) q = 0;
  *p++ = 5;
  *p++ = 6;
  CHECK(buf[0] + buf[1], 11);
  CHECK(p - buf, 2);
  int a, b, c;
  a = b = c = 7;
  CHECK(a + b + c, 21);
  buf[2] += 3;
  // buf[2] started at zero and is now 3; buf[1] is 6, so the product is 18.
  buf[2] *= buf[1];
  CHECK(buf[2], 18);
  CHECK("hello"[1], 'e');
  CHECK(*"xyz", 'x');
  const char *s = "abc";
  CHECK(s[2] - 'a', 2);
  // Only the selected arm may be evaluated. With a equal to 7 that is hit(10); running both would
  // add 110.
  a > 3 ? hit(10) : hit(100);
  CHECK(hits, 11);
  (void)b;
  int (*ops[2])(int) = {square, negate};
  CHECK(ops[0](5) + ops[1](5), 20);
  int (**pp)(int) = ops;
  CHECK((*pp[1])(3), -3);
  CHECK(ops[0] == square, 1);
  CHECK(ops[0] != ops[1], 1);
  int m[3][4];
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 4; j++) m[i][j] = i * 10 + j;
  CHECK(m[2][3], 23);
  CHECK(*(*(m + 1) + 2), 12);
  // row points to a whole row of four ints, so (*row)[3] is m[1][3], or 13.
  int (*row)[4] = m + 1;
  CHECK((*row)[3], 13);
  CHECK(sizeof m, 48);
  CHECK(sizeof m[0], 16);
  CHECK(&m[2][0] - &m[0][0], 8);
  unsigned long ul = (unsigned long)-1;
  // This equality holds only where unsigned long is 32 bits wide.
  CHECK(ul == 0xffffffffUL, 1);
  short sv = 10;
  sv = sv + 1;
  sv <<= 2;
  CHECK(sv, 44);
  char ch = 'a';
  ch += 2;
  CHECK(ch, 'c');
  // The && completes the increment before its right side reads ch, so the old value is 'c' and the
  // new one 'd'.
  CHECK(ch++ == 'c' && ch == 'd', 1);
  printf("%s\n", fails ? "FAIL" : "ok");
  return fails;
}
