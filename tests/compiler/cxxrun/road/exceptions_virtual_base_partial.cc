// tarvek: -fhandle-exceptions
// tarvek also: -O2
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// A constructor that throws destroys the virtual bases it has built, in
// reverse order, after its members and non-virtual bases; a constructor
// running for a base subobject (E's D) built none and destroys none. Each
// run throws from the next construction in turn, also in compiler-made
// default and copy constructors and under a function try block.
#include <stdio.h>
// Which construction throws: the one whose number equals fail.
static int fail, made;
struct M {
  int i;
  M(int k = 0) : i(k) { step("+M"); }
  M(const M &o) : i(o.i + 10) { step("+M"); }
  ~M() { printf("-M%d ", i); }
  void step(const char *what) {
    printf("%s%d ", what, i);
    if (++made == fail) throw i;
  }
};
struct W { M m; W() : m(1) { printf("+W "); } W(const W &o) : m(o.m) { printf("+W "); } virtual ~W() { printf("-W "); } };
struct V : virtual W { M m; V() : m(2) { printf("+V "); } ~V() { printf("-V "); } };
struct U { M m; U() : m(3) { printf("+U "); } virtual ~U() { printf("-U "); } };
struct B { M m; B() : m(4) { printf("+B "); } ~B() { printf("-B "); } };
// Two virtual bases (one below the other) and a third, a base and a member.
struct D : B, virtual V, virtual U { M m; D() : m(5) { printf("+D "); } ~D() { printf("-D "); } };
// D built as a base: its constructor is not in charge of the virtual bases.
struct E : D { M m; E() : m(6) { printf("+E "); } ~E() { printf("-E "); } };
// The handler of a constructor's function try block runs after the
// virtual bases are destroyed.
struct H : virtual V { M m; H() try : m(7) { printf("+H "); } catch (int) { printf("handler "); } };
// Compiler-made constructors: the default one and the copy.
struct F : virtual W { M m; };
#define RUN(T, n)                                            \
  for (fail = 1; fail <= n; fail++) {                        \
    made = 0;                                                \
    printf(#T " %d: ", fail);                                \
    try { T t; } catch (int k) { printf("caught %d", k); }   \
    printf("\n");                                            \
  }
int main() {
  RUN(D, 6)
  RUN(E, 7)
  RUN(F, 3)
  RUN(H, 4)
  {
    fail = 0;
    F f;
    printf("
");
    for (fail = 1; fail <= 2; fail++) {
      made = 0;
      printf("copy %d: ", fail);
      try { F g(f); } catch (int k) { printf("caught %d", k); }
      printf("
");
    }
    fail = 0;
  }
  printf("
");
  return 0;
}
