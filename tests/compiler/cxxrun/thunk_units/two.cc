/*
 * Repeats the sequence with other values: ~V 2, 35, 108, ~D 8.
 */
#include "shared.h"
int use_in_other_unit() {
  V *p = new A;
  p->v = 2;
  delete p;
  C c;
  c.b2 = 5;
  B2 *b = &c;
  printf("%d\n", b->g());
  B2 *d = new D<int>(8);
  printf("%d\n", d->g());
  delete d;
  return 0;
}
