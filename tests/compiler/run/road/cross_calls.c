/* Calls between morvin's code and clang's (cross_calls.peer.c, always built
   by clang) in both directions: integer, long long, double and structure
   arguments and results, a callback, and a variadic function. */
#include <stdio.h>

struct point { int x, y; };
struct big { int v[5]; };

int peer_add(int a, int b);
long long peer_mul64(long long a, int b);
double peer_scale(double d, float f);
struct point peer_swap(struct point p);
struct big peer_fill(int base);
int peer_apply(int (*fn)(int, int), int a, int b);
int peer_sum(int n, ...);
int peer_calls_back(void);

int local_sub(int a, int b) { return a - b; }
long long local_twice(long long v) { return v * 2; }
struct point local_point(int x, int y) {
  struct point p;
  p.x = x;
  p.y = y;
  return p;
}

int main(void) {
  struct point p = {1, 2}, q;
  struct big b;
  q = peer_swap(p);
  b = peer_fill(10);
  printf("%d %lld %d\n", peer_add(3, 4), peer_mul64(0x123456789LL, 7), (int)(peer_scale(2.5, 4.0f) * 100));
  printf("%d %d %d %d\n", q.x, q.y, b.v[0], b.v[4]);
  printf("%d %d\n", peer_apply(local_sub, 10, 3), peer_sum(4, 1, 2, 3, 4));
  printf("%d\n", peer_calls_back());
  return 0;
}
