/* A structure result in memory goes through a temporary unless its place is a local
   whose address is never taken: the clang-built callee writes it while reading its argument. */
int printf(const char *, ...);
struct quad { int a, b, c, d; };
struct quad peer_swap(const struct quad *p);
struct quad peer_from_global(void);
struct quad peer_global = {1, 2, 3, 4};
struct holder { int tag; struct quad q; } h = {9, {5, 6, 7, 8}};
int k = 1;
static void show(const char *what, struct quad q) { printf("%s %d %d %d %d\n", what, q.a, q.b, q.c, q.d); }
int main(void) {
  struct quad x = {1, 2, 3, 4}, *px = &x;
  struct quad y = {10, 20, 30, 40}, z;
  x = peer_swap(&x);
  show("local", x);
  peer_global = peer_from_global();
  show("global", peer_global);
  h.q = peer_swap(&h.q);
  show("member", h.q);
  *px = peer_swap(px);
  show("pointer", *px);
  y = peer_swap(&y);
  show("again", y);
  z = peer_swap(&y);
  show("init", z);
  peer_global = k ? peer_swap(&peer_global) : peer_from_global();
  show("cond", peer_global);
  h.q = (k++, peer_swap(&h.q));
  show("comma", h.q);
  return 0;
}
