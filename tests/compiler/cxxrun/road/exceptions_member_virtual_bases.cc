// tarvek: -fhandle-exceptions -frtti
// tarvek also: -fvtable-thunks
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks -fcheck-new
// A later member's constructor throws: the members built before it are
// destroyed as the complete objects they are, their virtual bases with
// them. Members whose class has a virtual base, shares one with another
// member or with the class around them, holds such a member itself, or has
// a virtual destructor; locals, new-expressions and a class that has
// virtual bases of its own. The throw comes at each construction in turn.
extern "C" int printf(const char *, ...);
#include <typeinfo.h>

static int made, boom;
static int step(char c, int k) {
  ++made;
  if (made == boom) throw made;
  printf(" +%c%d", c, k);
  return k;
}

struct V { int id; V() : id(step('V', 0)) {} ~V() { printf(" -V%d", id); } };
struct W { int w; W() : w(step('W', 0)) {} virtual ~W() { printf(" -W%d", w); } };
struct A : virtual V { int a; A(int x) : a(step('A', x)) {} ~A() { printf(" -A%d", a); } };
struct B : virtual V, virtual W { int b; B(int x) : b(step('B', x)) {} virtual ~B() { printf(" -B%d", b); } };
struct C { int c; C(int x) : c(step('C', x)) {} ~C() { printf(" -C%d", c); } };
struct Holder { A inner; C after; Holder(int x) : inner(x), after(x + 1) {} };

struct M1 { A first; B second; C third; M1() : first(1), second(2), third(3) {} };
struct M2 { C first; A second; A third; M2() : first(1), second(2), third(3) {} };
struct M3 : virtual V { A first; B second; M3() : first(1), second(2) {} ~M3() { printf(" -M3"); } };
struct M4 : virtual W { Holder h; B second; M4() : h(1), second(3) {} };
struct M5 { B first; Holder h; M5() : first(1), h(2) {} };

#define RUN(NAME, STMT, BUILDS)                                   \
  for (int at = 1; at <= BUILDS + 1; at++) {                      \
    made = 0;                                                     \
    boom = at;                                                    \
    printf(NAME " %d:", at);                                      \
    try { STMT; printf(" whole"); }                               \
    catch (int e) { printf(" caught %d", e); }                    \
    printf("\n");                                                 \
  }

int main() {
  RUN("M1", M1 m, 6)
  RUN("new M1", M1 *p = new M1; delete p, 6)
  RUN("M2", M2 m, 5)
  RUN("M3", M3 m, 6)
  RUN("new M3", M3 *p = new M3; delete p, 6)
  RUN("M4", M4 m, 7)
  RUN("M5", M5 m, 6)
  RUN("new M5", M5 *p = new M5; delete p, 6)
  return 0;
}
