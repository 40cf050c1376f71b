// tarvek also: -O2
// tarvek also: -O3
// C-linkage definitions made weak by #pragma weak in a C++ unit: a
// function, an initialised variable and a tentative one; the companion unit
// (weak_pragma_extern_c.peer.c, built by clang) overrides some with strong
// ones. Calls from C++ functions and members, through a pointer and from
// the companion reach the definition the link keeps; those not overridden
// stay.
#include <stdio.h>
#pragma weak pick
#pragma weak keep
#pragma weak level
#pragma weak spare
extern "C" {
int peer_pick(void);
int pick(void) { return 1; }
int keep(void) { return 3; }
int level = 4;
int spare = 6;
}
struct User {
  int twice() const { return pick() * 2 + keep(); }
};
static int through(int (*f)(void)) { return f(); }
int main() {
  User u;
  printf("%d %d %d %d\n", pick(), u.twice(), through(pick), peer_pick());
  printf("%d %d\n", level, spare);
  return 0;
}
