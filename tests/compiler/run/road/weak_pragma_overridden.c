/* Definitions made weak by #pragma weak, the pragma before the definition,
   before a declaration, or before a tentative definition, and once after a
   tentative definition (which is written at the end of the unit); the
   companion unit (weak_pragma_overridden.peer.c, built by clang) overrides
   some with strong ones. Every use, direct, from another function, through
   a pointer and from the companion, reaches the definition the link keeps,
   at every level (inlining at -O3 included); those not overridden stay. */
#include <stdio.h>
#pragma weak pick
#pragma weak keep
int keep(void);
#pragma weak chosen
#pragma weak level
#pragma weak spare
#pragma weak count
int *peer_level(void);
int pick(void) { return 1; }
int keep(void) { return 3; }
int chosen(int x) { return x + 1; }
int level = 4;
int spare = 6;
int count;
int table[3];
#pragma weak table
int call_pick(void) { return pick() * 10; }
int either(int x) { return x ? pick() : keep(); }
int main(void) {
  int (*fp)(void) = pick;
  printf("%d %d %d %d %d %d\n", pick(), call_pick(), fp(), keep(), either(1) + either(0) * 100, chosen(5));
  printf("%d %d %d %d %d\n", level, spare, &level == peer_level(), count, table[1]);
  level++;
  count += 2;
  printf("%d %d %d\n", *peer_level(), count, table[2]);
  return 0;
}
