/* morvin: -gdwarf3 */
/* The program still runs when written with full DWARF output: nested
   blocks, an inline function kept out of line, a structure with a
   bit-field, an enumeration and a function in a section of its own. */
#include <stdio.h>

struct rec { int a; unsigned b : 3; struct rec *next; };
enum colour { RED, GREEN, BLUE };

static inline int square(int x) { int y = x * x; { int z = y; y = z + 1; } return y - 1; }

int special(int v) __attribute__((section(".text.special")));
int special(int v) { return v * 3; }

int walk(struct rec *r) {
  int sum = 0;
  for (; r; r = r->next) {
    int part = r->a + r->b;
    { enum colour c = BLUE; sum += part + c; }
  }
  return sum;
}

int main(void) {
  struct rec c = {3, 5, 0}, b = {2, 6, &c}, a = {1, 7, &b};
  printf("%d %d %d\n", walk(&a), square(7), special(4));
  return 0;
}
