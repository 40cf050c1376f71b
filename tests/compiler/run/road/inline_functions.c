/* Functions declared inline: static inline functions are held back and
   written at the end of the file only when something still calls them or
   takes their address; unused ones produce no code at all. An extern
   inline function produces no code either: unoptimised, its calls reach
   the out-of-line definition in the companion file. Public inline
   functions are compiled as they come. */
#include <stdio.h>

#ifdef __clang__
#define OLD_INLINE __attribute__((gnu_inline))
#else
#define OLD_INLINE
#endif

static inline int square(int x) { return x * x; }
static inline int sum_squares(int a, int b) { return square(a) + square(b); }
static inline double scale(double d) { return d * 2.5 + 0.125; }
static inline int never_called(int x) { return x / 0x7; }
static inline int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
static inline int clobber_param(int n) {
  int total = 0;
  while (n > 0) total += n--;
  return total;
}
static inline long long wide(long long v, int s) { return (v << s) | 5; }
static inline int later(int x);
static inline const char *label_of(int n) {
  switch (n) {
    case 0: return "zero";
    case 1: return "one";
    default: return "many";
  }
}
struct pair { int a, b; };
static inline struct pair swap(struct pair p) {
  struct pair q;
  q.a = p.b;
  q.b = p.a;
  return q;
}

extern inline OLD_INLINE int twice(int x) { return x * 1000; }
OLD_INLINE inline int public_inline(int x) { return x - 3; }

static int apply(int (*f)(int), int v) { return f(v); }

int main(void) {
  struct pair p = {1, 2}, q;
  int (*fp)(int) = square;
  printf("%d %d\n", square(7), sum_squares(3, 4));
  printf("%d %d\n", (int)(scale(3.0) * 1000), (int)(scale(-1.5) * 1000));
  printf("%d %d %d\n", fact(5), fact(10), clobber_param(10));
  printf("%lld\n", wide(0x12345678LL, 8));
  printf("%d %d\n", later(6), apply(fp, 9));
  printf("%s %s %s\n", label_of(0), label_of(1), label_of(7));
  q = swap(p);
  printf("%d %d\n", q.a, q.b);
  printf("%d %d\n", twice(21), public_inline(10));
  return 0;
}

static inline int later(int x) { return square(x) + 1; }
