/* A structure result stored into a member of a parameter whose address is
   never taken: optimized, the parameter lives in a register, and the field
   store is the one that writes part of it. */
#include <stdio.h>
struct half { short x; };
struct pair { struct half h; short y; };
struct word { int v; };
struct boxed { struct word w; };
struct half make_half(short v) { struct half r; r.x = v; return r; }
struct word make_word(int v) { struct word r; r.v = v; return r; }
int set_half(struct pair p, int k) {
  p.h = make_half(k);
  return p.h.x * 100 + p.y;
}
int set_whole(struct word p, int k) {
  p = make_word(k);
  return p.v;
}
int set_member(struct boxed p, int k) {
  p.w = make_word(k);
  return p.w.v;
}
int main(void) {
  struct pair a;
  struct word b;
  struct boxed c;
  a.h.x = 1;
  a.y = 2;
  b.v = 3;
  c.w.v = 4;
  printf("%d %d %d\n", set_half(a, 40), set_whole(b, 50), set_member(c, 60));
  printf("%d %d %d %d\n", a.h.x, a.y, b.v, c.w.v);
  return 0;
}
