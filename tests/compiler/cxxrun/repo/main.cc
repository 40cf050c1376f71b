// With -frepo neither unit compiles the template instances it uses; once
// this unit's repository file chooses them, its next compilation does, and
// the program links and runs.
#include <stdio.h>
#include "twice.h"
int other();
int main() {
  Box<int> b;
  b.v = 5;
  printf("%d %d %d\n", twice(3), b.get(), other());
  return twice(3) == 6 && b.get() == 10 && other() == 42 ? 0 : 1;
}
