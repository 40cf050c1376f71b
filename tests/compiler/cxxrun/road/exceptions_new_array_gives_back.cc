// tarvek: -fhandle-exceptions
// tarvek also: -O2
#include <stdio.h>
#include <stdlib.h>
// An array made by new[] whose element constructor throws: the elements
// made so far are destroyed, then the block goes back to the operator
// delete[] that goes with the operator new[] that made it.
static int made, live, fail_at, blocks;
struct E {
  int id;
  E() : id(made) {
    if (made == fail_at) throw id;
    made++;
    live++;
  }
  ~E() { live--; }
  void *operator new[](size_t size) { blocks++; return malloc(size); }
  void operator delete[](void *p) { blocks--; free(p); }
};
// Without a destructor the block goes back all the same.
static int plain_blocks;
struct Plain {
  int v;
  Plain() : v(made) { if (made++ == fail_at) throw v; }
  void *operator new[](size_t size) { plain_blocks++; return malloc(size); }
  void operator delete[](void *p) { plain_blocks--; free(p); }
};
// An operator new[] that throws has made no block: nothing goes back.
static int refusals, stray_deletes;
struct Refused {
  Refused() {}
  ~Refused() {}
  void *operator new[](size_t) { refusals++; throw 'n'; }
  void operator delete[](void *) { stray_deletes++; }
};
int main() {
  volatile int count = 4;  // a count known only when the program runs
  int caught = 0;
  for (int round = 0; round < 5; round++) {
    made = 0;
    fail_at = round;
    try {
      E *p = new E[round % 2 ? 4 : count];
      delete[] p;
    } catch (int) { caught++; }
    printf("round %d: live %d, blocks %d\n", round, live, blocks);
  }
  made = 0;
  fail_at = 2;
  try { Plain *q = new Plain[3]; delete[] q; } catch (int) { caught++; }
  printf("plain blocks %d, caught %d\n", plain_blocks, caught);
  try { Refused *r = new Refused[2]; delete[] r; } catch (char) { caught++; }
  printf("refusals %d, stray deletes %d, caught %d\n", refusals, stray_deletes, caught);
  return live + blocks + plain_blocks + stray_deletes;
}
