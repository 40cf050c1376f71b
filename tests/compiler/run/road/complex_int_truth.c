/* A complex int compared with a truth value: the comparison folds to a test
   of the complex value against a complex zero, which goes by parts. */
#include <stdio.h>
static int ne(__complex__ int c, int a) { return c != (a == 5); }
static int eq(__complex__ int c, int a) { return c == (a == 5); }
static int nz(__complex__ int c) { return c ? 1 : 0; }
int main(void) {
  __complex__ int z = 0, one = 1, i1 = 1i;
  printf("%d %d %d %d\n", ne(z, 5), ne(z, 4), ne(one, 5), ne(i1, 4));
  printf("%d %d %d %d\n", eq(z, 5), eq(z, 4), eq(one, 5), eq(one + i1, 5));
  printf("%d %d %d\n", nz(z), nz(one), nz(i1));
  return 0;
}
