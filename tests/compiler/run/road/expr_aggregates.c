/* Structures and unions by value, as arguments and results, automatic
   aggregate initialisers, string initialisers, bit-field stores whose value
   is used, variable arguments of several widths, alloca and variable-size
   arrays. */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* Counts failed checks and becomes the exit status, so one failure does not stop the later checks. */
static int fails;
static void check(int line, long long got, long long want) {
  if (got != want) {
    printf("line %d: got %lld, want %lld\n", line, got, want);
    fails++;
  }
}
#define CHECK(x, y) check(__LINE__, (x), (y))

struct small { char a; short b; };
struct mid { int x, y; };
struct big { int v[5]; char tag; };
union u { int i; char c[4]; struct mid m; };
struct bits { unsigned a : 3; int b : 5; unsigned c : 10; int d : 1; };

static struct mid make_mid(int x, int y) { struct mid m; m.x = x; m.y = y; return m; }
static struct big make_big(int base) {
  struct big b;
  int i;
  for (i = 0; i < 5; i++) b.v[i] = base + i;
  b.tag = 'q';
  return b;
}
static int sum_big(struct big b, int extra) { return b.v[0] + b.v[4] + b.tag + extra; }
static int sum_small(struct small s) { return s.a + s.b; }
/* Changes only its own copy; main checks afterwards that s.a is still 5. */
static struct small bump(struct small s) { s.a++; s.b *= 2; return s; }

/* Each value is preceded by an int tag: 0 for int, 1 for long long, anything else for double. The
   tag must match the argument's type, or va_arg reads it wrongly. Doubles are truncated before
   adding, so 5, 10000000000 and 2.5 total 10000000007. */
static long long sum_va(int n, ...) {
  va_list ap;
  long long total = 0;
  va_start(ap, n);
  while (n-- > 0) {
    int kind = va_arg(ap, int);
    if (kind == 0) total += va_arg(ap, int);
    else if (kind == 1) total += va_arg(ap, long long);
    else total += (long long)va_arg(ap, double);
  }
  va_end(ap);
  return total;
}

/* sizeof of a variable-size array is computed at run time: for n = 5 the squares sum to 30 and the
   size adds 5 * 4 = 20. */
static int vla_sum(int n) {
  int v[n];
  int i, s = 0;
  for (i = 0; i < n; i++) v[i] = i * i;
  for (i = 0; i < n; i++) s += v[i];
  return s + (int)sizeof v;
}

/* n must be at least 1 for p[n - 1]; the block lasts until this function returns. */
static int alloca_use(int n) {
  char *p = __builtin_alloca(n);
  memset(p, 7, n);
  return p[0] + p[n - 1];
}

int main(void) {
  struct mid m = make_mid(3, 4), m2;
  struct big b = make_big(10), b2;
  struct small s = {5, 300}, t;
  union u un;
  struct bits bf;
  int arr[6] = {1, 2};
  char buf[10] = "abc";
  char word[] = "hello";
  struct mid ms[3] = {{1, 2}, {3}};
  int x;

  CHECK(m.x * 10 + m.y, 34);
  m2 = m;
  m2.y = 9;
  CHECK(m.y, 4);
  CHECK(m2.x + m2.y, 12);
  CHECK(sum_big(b, 1), 10 + 14 + 'q' + 1);
  b2 = b;
  b2.v[2] = 0;
  CHECK(b.v[2], 12);
  CHECK(make_big(20).v[3], 23);
  CHECK(make_mid(7, 8).y, 8);
  CHECK(sum_small(s), 305);
  t = bump(s);
  CHECK(t.a, 6);
  CHECK(t.b, 600);
  CHECK(s.a, 5);

  /* Expects the low byte, 4, at the lowest address, so this holds on little-endian targets. */
  un.i = 0x01020304;
  CHECK(un.c[0], 4);
  un.m = m;
  CHECK(un.m.y, 4);

  /* 9 is binary 1001 and three bits keep 001. */
  bf.a = 9;
  CHECK(bf.a, 1);
  /* The assignment's value is that of the field after the store, not -17: five signed bits hold
     -16 to 15, and -17 + 32 = 15. */
  x = (bf.b = -17);
  CHECK(x, 15);
  CHECK(bf.b, 15);
  x = (bf.c = 1025);
  CHECK(x, 1);
  /* A signed one-bit field holds only 0 and -1, so a stored 1 reads back as -1. */
  bf.d = 1;
  CHECK(bf.d, -1);
  bf.a += 3;
  CHECK(bf.a, 4);
  bf.c++;
  CHECK(bf.c, 2);

  CHECK(arr[0] + arr[1] + arr[5], 3);
  CHECK(buf[2], 'c');
  CHECK(buf[3] + buf[9], 0);
  CHECK(sizeof word, 6);
  CHECK(word[4], 'o');
  /* {3} leaves ms[1].y zero, and ms[2], which has no initialiser, is zero too. */
  CHECK(ms[1].x + ms[1].y + ms[2].x, 3);
  CHECK(strlen(word), 5);
  CHECK(__builtin_strlen("four"), 4);

  CHECK(sum_va(3, 0, 5, 1, 10000000000ll, 2, 2.5), 10000000007ll);
  CHECK(vla_sum(5), 30 + 20);
  CHECK(alloca_use(12), 14);

  if (fails == 0) printf("ok\n");
  return fails;
}
