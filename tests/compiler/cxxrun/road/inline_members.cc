// Member functions defined in their class body are compiled after the
// class is complete (they may use members declared after them); one whose
// address is taken, and one called, are written out once.
#include <stdio.h>

struct Counter {
  int add(int k) { total += k; return bump(); }
  int get() const { return total * 10 + calls; }
  int bump() { return ++calls; }
  int total;
  int calls;
};

int (Counter::*probe)() = &Counter::bump;

int main() {
  Counter c;
  c.total = 0;
  c.calls = 0;
  c.add(3);
  c.add(4);
  (c.*probe)();
  printf("%d\n", c.get());
  return c.get() == 73 ? 0 : 1;
}
