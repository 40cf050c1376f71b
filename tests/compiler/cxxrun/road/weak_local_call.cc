// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
#include "weak_local_call.h"
int main() {
  Counter<int>::get()++;
  bump_in_unit2();
  printf("%d\n", Counter<int>::get());
  return 0;
}
