// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// tarvek also: -O2 -fhandle-exceptions
#include "units_shared_statics.h"
int main() {
  Reg::count()++;
  Counter<int>::get()++;
  free_count()++;
  tcount('a')++;
  box().n++;
  nested(2);
  slots()[1] += 4;
  V v;
  Tick<long> t;
  Seen s;
  unit2(s);
  printf("%d %d %d %d %d\n", Reg::count(), Counter<int>::get(), free_count(), tcount('a'), box().n);
  printf("%d %d %d %ld\n", nested(1), slots()[1], v.tick(), t.tick(1));
  printf("%d %d %d %d %d %d\n", s.p[0] == &Reg::count(), s.p[1] == &Counter<int>::get(),
         s.p[2] == &free_count(), s.p[3] == &tcount('a'), s.p[4] == &box(), s.p[5] == slots());
  return 0;
}
