/*
 * Raises the header's shared statics again from a second unit and returns their addresses in s.p
 * for comparison.
 */
#include "units_shared_statics.h"
void unit2(Seen &s) {
  bump_reg();
  Counter<int>::get()++;
  free_count()++;
  tcount('a')++;
  box().n++;
  nested(3);
  slots()[1] += 5;
  V v;
  v.tick();
  Tick<long> t;
  t.tick(7);
  s.p[0] = &Reg::count();
  s.p[1] = &Counter<int>::get();
  s.p[2] = &free_count();
  s.p[3] = &tcount('a');
  s.p[4] = &box();
  s.p[5] = slots();
}
