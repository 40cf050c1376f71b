/* Weak definitions of this unit, some of which the companion unit
   (weak_definitions_overridden.peer.c, built by clang) overrides with strong
   ones: every call, direct, from another function, through a pointer and
   from the companion, reaches the definition the link keeps, at every
   level (inlining at -O3 included); one not overridden stays. */
#include <stdio.h>
int pick(void) __attribute__((weak));
int keep(void) __attribute__((weak));
int *slot(void) __attribute__((weak));
int chosen(int) __attribute__((weak));
int *peer_slot(void);
int pick(void) { return 1; }
int keep(void) { return 3; }
int *slot(void) { static int s; return &s; }
int chosen(int x) { return x; }
int call_pick(void) { return pick() * 10; }
int either(int x) { return x ? pick() : keep(); }
int main(void) {
  int (*fp)(void) = pick;
  printf("%d %d %d %d %d\n", pick(), call_pick(), fp(), keep(), either(1) + either(0) * 100);
  *slot() = 5;
  printf("%d %d %d\n", *slot(), slot() == peer_slot(), chosen(4));
  return 0;
}
