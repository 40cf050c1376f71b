/* morvin: -O */
/* Calls of inline functions integrated at -O: arguments bound to the
   parameters (constants propagated into the copy, assigned parameters
   copied first), several returns, loops and switches in the copies, two
   copies of one callee in one caller, structures by value and as results,
   narrow and wide arguments, static locals shared by every copy, and calls
   that stay calls (recursion, address taken, varargs). */
#include <stdio.h>
#include <stdarg.h>

struct pt { int x, y; };
struct big { int v[6]; };

static inline int sq(int x) { return x * x; }
static inline int clamp(int v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
static inline int sum_to(int n) {
  int total = 0;
  while (n > 0) total += n--;
  return total;
}
static inline int classify(int c) {
  switch (c) {
    case 0: return 10;
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    case 7: return 17;
    default: return -1;
  }
}
static inline int count_calls(void) {
  static int calls;
  return ++calls;
}
static inline struct pt mid(struct pt a, struct pt b) {
  struct pt m;
  m.x = (a.x + b.x) / 2;
  m.y = (a.y + b.y) / 2;
  return m;
}
static inline struct big fill(int base) {
  struct big b;
  int i;
  for (i = 0; i < 6; i++) b.v[i] = base + i * i;
  return b;
}
static inline long long mix(long long a, int s) { return (a << s) ^ (a >> 3); }
static inline unsigned char low(unsigned char c, short s) { return (unsigned char)(c + s); }
static inline double poly(double x) { return 1.5 * x * x - 0.25 * x + 3.0; }
static inline int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
static inline int twice(int x) { return 2 * x; }
static inline int vsum(int n, ...) {
  va_list ap;
  int s = 0;
  va_start(ap, n);
  while (n-- > 0) s += va_arg(ap, int);
  va_end(ap);
  return s;
}
static inline int first_neg(const int *a, int n) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] < 0) goto found;
  return -1;
found:
  return i;
}
static inline int swap_sum(int *a, int *b) {
  int t = *a;
  *a = *b;
  *b = t;
  return *a + *b;
}
static inline int cube(int x) { return sq(x) * x; }
static inline void bump(volatile int *p) { *p += 1; }
static inline int pick(int flag) { return flag ? 100 : 200; }

static int apply(int (*f)(int), int v) { return f(v); }
static volatile int sink;

int main(void) {
  struct pt a = {2, 8}, b = {10, -4}, m;
  struct big g;
  int arr[5] = {3, 1, 4, -1, 5};
  int x = 3, y = 9, i, acc = 0;

  printf("%d %d %d\n", sq(7), sq(x + 1), cube(3));
  printf("%d %d %d\n", clamp(-5, 0, 10), clamp(50, 0, 10), clamp(x, 0, 10));
  printf("%d %d\n", sum_to(10), sum_to(x));
  for (i = 0; i < 9; i++) acc = acc * 3 + classify(i);
  printf("%d %d\n", acc, classify(x));
  count_calls();
  count_calls();
  printf("%d\n", count_calls());
  m = mid(a, b);
  printf("%d %d\n", m.x, m.y);
  g = fill(4);
  printf("%d %d %d\n", g.v[0], g.v[3], g.v[5]);
  printf("%d\n", fill(x).v[2]);
  printf("%lld\n", mix(0x123456789LL, 5));
  printf("%d\n", low(250, 10));
  printf("%d\n", (int)(poly(2.0) * 100));
  printf("%d %d\n", fact(6), apply(twice, 21));
  printf("%d\n", vsum(4, 1, 2, 3, 4));
  printf("%d %d\n", first_neg(arr, 5), first_neg(arr, 3));
  i = swap_sum(&x, &y);
  printf("%d %d %d\n", i, x, y);
  bump(&sink);
  bump(&sink);
  printf("%d %d %d\n", sink, pick(1), pick(x > 100));
  x = sq(x) + sq(y);
  printf("%d\n", x);
  (void)sq(x);
  return 0;
}
