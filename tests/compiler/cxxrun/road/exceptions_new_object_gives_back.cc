// tarvek: -fhandle-exceptions
// tarvek also: -O2
#include <stdio.h>
#include <stdlib.h>
// An object made by new whose constructor throws goes back to the operator
// delete that goes with the operator new that made it.
static int blocks, made, fail_at = -1;
struct Part {
  Part() { if (made++ == fail_at) throw 'p'; }
  ~Part() {}
};
struct E {
  Part a, b;
  int v;
  E(int x) : v(x) { if (x < 0) throw x; }
  void *operator new(size_t size) { blocks++; return malloc(size); }
  void operator delete(void *p) { blocks--; free(p); }
};
struct V : virtual Part {
  V() { throw 3; }
  void *operator new(size_t size) { blocks++; return malloc(size); }
  void operator delete(void *p) { blocks--; free(p); }
};
static int refusals, stray;
struct Refused {
  Refused() {}
  void *operator new(size_t) { refusals++; throw 'n'; }
  void operator delete(void *) { stray++; }
};
static int sum(E *e, int k) { int r = e->v + k; delete e; return r; }
int main() {
  int caught = 0;
  try { E *e = new E(-1); delete e; } catch (int) { caught++; }
  printf("body throws: blocks %d\n", blocks);
  fail_at = made + 1;
  try { E *e = new E(2); delete e; } catch (char) { caught++; }
  printf("member throws: blocks %d\n", blocks);
  fail_at = -1;
  printf("made fine: %d, blocks %d\n", sum(new E(5), 1), blocks);
  try { V *v = new V; delete v; } catch (int) { caught++; }
  printf("virtual base: blocks %d\n", blocks);
  try { Refused *r = new Refused; delete r; } catch (char) { caught++; }
  printf("refused %d, stray %d, caught %d\n", refusals, stray, caught);
  return blocks + stray;
}
