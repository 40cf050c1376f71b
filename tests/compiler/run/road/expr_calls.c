/* Calls: odd-sized structures by value, results stored through pointers
   and into members, calls through function pointers, nested calls as
   arguments, recursion, conversions between integer and floating values in
   arguments and results. */
#include <stdio.h>

/* Main makes one call or chain of calls at a time and hands the result with its expected value to
   check, which compares both as long long. A mismatch prints its source line and adds to fails, so
   later checks still run. Only a zero count prints ok, and the count is also the exit status. */
static int fails;
static void check(int line, long long got, long long want) {
  if (got != want) {
    printf("line %d: got %lld, want %lld\n", line, got, want);
    fails++;
  }
}
#define CHECK(x, y) check(__LINE__, (x), (y))

struct three { char c[3]; };
struct seven { char c[7]; };
struct pair { struct three t; int n; };
struct wrap { struct seven s; double d; };

static struct three mk3(char a) { struct three t; t.c[0] = a; t.c[1] = a + 1; t.c[2] = a + 2; return t; }
static int sum3(struct three t) { return t.c[0] + t.c[1] + t.c[2]; }
/* The loop adds 0 through 6, which is 21, to the start value k when the structure comes from
   mkwrap, so k = 100 gives 121. */
static int sum7(struct seven s, int k) { int i, r = k; for (i = 0; i < 7; i++) r += s.c[i]; return r; }
static struct wrap mkwrap(double d) {
  struct wrap w;
  int i;
  for (i = 0; i < 7; i++) w.s.c[i] = (char)i;
  w.d = d;
  return w;
}
static int add(int a, int b) { return a + b; }
static int mul(int a, int b) { return a * b; }
static int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
static double half(int n) { return n / 2.0; }
static int trunc_to_int(double d) { return (int)d; }
static unsigned to_unsigned(double d) { return (unsigned)d; }
static double from_ll(long long v) { return (double)v; }
static float narrow(double d) { return (float)d; }

int main(void) {
  struct pair p;
  struct pair *pp = &p;
  struct wrap w;
  struct seven s7;
  int (*ops[2])(int, int) = {add, mul};
  int i;

  p.t = mk3(10);
  p.n = 4;
  CHECK(sum3(p.t) + p.n, 37);
  pp->t = mk3(1);
  CHECK(sum3(pp->t), 6);
  w = mkwrap(2.5);
  s7 = w.s;
  CHECK(sum7(s7, 100), 121);
  /* The member is taken straight from the returned structure, which has no named variable behind
     it. */
  CHECK(sum7(mkwrap(0.0).s, 1), 22);
  CHECK((int)(w.d * 4), 10);
  CHECK(ops[0](3, 4) + ops[1](3, 4), 19);
  /* The inner calls yield 3 and 24, and both must be kept until mul is called through the pointer. */
  CHECK((*ops[1])(ops[0](1, 2), fact(4)), 72);
  CHECK(add(add(1, 2), mul(add(1, 1), 5)), 13);
  CHECK(fact(10), 3628800);
  CHECK((int)(half(7) * 10), 35);
  CHECK(trunc_to_int(-2.75), -2);
  /* The value is above the largest int but fits unsigned, so a conversion limited to the signed
     range would fail here. */
  CHECK(to_unsigned(3000000000.0), 3000000000u);
  CHECK((long long)from_ll(1ll << 40), 1ll << 40);
  /* The nearest float to 1/3 lies slightly above it, so the product does not fall below 1000000
     before truncation. */
  CHECK((int)(narrow(1.0 / 3.0) * 3000000), 1000000);
  for (i = 0; i < 3; i++) CHECK(ops[i & 1](i, 2), (i & 1) ? i * 2 : i + 2);

  if (fails == 0) printf("ok\n");
  return fails;
}
