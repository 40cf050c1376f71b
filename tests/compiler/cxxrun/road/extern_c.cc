// Functions with C linkage keep their plain names across the link; a C++
// function of the same name in another scope is told apart by its
// mangling.
#include <stdio.h>

extern "C" int add_plain(int a, int b);
extern "C" {
int twice(int x) { return 2 * x; }
}
int add_plain(int a, int b) { return a + b; }
int add(int a, int b) { return a + b + 100; }

int main() {
  int r = add_plain(2, 3) + twice(4) + add(0, 0);
  printf("%d\n", r);
  return r == 113 ? 0 : 1;
}
