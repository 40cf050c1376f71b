/*
 * Prints ~V 1, 34, 107 and ~D 7, then runs the other unit.
 */
#include "shared.h"
V::~V() { printf("~V %d\n", v); }
int main() {
  V *p = new A;
  p->v = 1;
  delete p;
  C c;
  c.b2 = 4;
  B2 *b = &c;
  printf("%d\n", b->g());
  B2 *d = new D<int>(7);
  printf("%d\n", d->g());
  delete d;
  return use_in_other_unit();
}
