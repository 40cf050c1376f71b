/* The clang half of cross_calls.c. */
#include <stdarg.h>

/* Both structures cross the call boundary by value, so their layout must agree with the
   definitions in cross_calls.c. */
struct point { int x, y; };
struct big { int v[5]; };

int local_sub(int a, int b);
long long local_twice(long long v);
struct point local_point(int x, int y);

int peer_add(int a, int b) { return a + b; }
/* b is widened to long long before the multiplication, so the product keeps its high word. */
long long peer_mul64(long long a, int b) { return a * b; }
double peer_scale(double d, float f) { return d * f; }
struct point peer_swap(struct point p) {
  struct point q;
  q.x = p.y;
  q.y = p.x;
  return q;
}
struct big peer_fill(int base) {
  struct big b;
  int i;
  for (i = 0; i < 5; i++) b.v[i] = base + i;
  return b;
}
int peer_apply(int (*fn)(int, int), int a, int b) { return fn(a, b); }
/* n must equal the number of int arguments that follow. */
int peer_sum(int n, ...) {
  va_list ap;
  int s = 0;
  va_start(ap, n);
  while (n-- > 0) s += va_arg(ap, int);
  va_end(ap);
  return s;
}
/* Gives 99 + 42 + 50 + 6 = 197. */
int peer_calls_back(void) {
  struct point p = local_point(5, 6);
  return local_sub(100, 1) + (int)local_twice(21) + p.x * 10 + p.y;
}
