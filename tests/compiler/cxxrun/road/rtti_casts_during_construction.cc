// tarvek: -frtti
// tarvek also: -O2
// tarvek also: -fvtable-thunks
// tarvek also: -O2 -fvtable-thunks
// dynamic_cast and typeid in the constructors and destructors of classes
// built as virtual bases of others: the object under construction is the
// complete object then, so the casts to void * give its address and the
// casts to a base find that base in it, at every level of the lattice.
#include <stdio.h>
#include <typeinfo.h>
static int bad;
static void check(const char *where, void *self, void *head, void *got, void *want) {
  if (head != self || got != want) {
    printf("%s: head %d cast %d\n", where, (int)((char *)head - (char *)self), (int)((char *)got - (char *)want));
    bad++;
  }
}
struct C0 { int x0; C0() : x0(0) {} virtual ~C0() {} };
struct C1 : C0 { int x1; C1() : x1(1) {} };
struct P { int p; virtual int pf() { return p; } };
struct C3 : P, C1 { int x3; C3() : x3(3) {} };
#define CHECK(T, where)                                                                    \
  do {                                                                                     \
    C0 *bp = this;                                                                         \
    P *pp = this;                                                                          \
    check(#T " " where " C0", this, dynamic_cast<void *>(bp), dynamic_cast<C1 *>(bp), (C1 *)this); \
    check(#T " " where " P", this, dynamic_cast<void *>(pp), dynamic_cast<T *>(pp), this);  \
    if (typeid(*bp) != typeid(T)) { printf(#T " " where ": typeid %s\n", typeid(*bp).name()); bad++; } \
  } while (0)
struct C4 : virtual C3 { int x4; C4() : x4(4) { CHECK(C4, "ctor"); } ~C4() { CHECK(C4, "dtor"); } };
struct C5 : virtual C4, virtual C3 { int x5; C5() { CHECK(C5, "ctor"); } ~C5() { CHECK(C5, "dtor"); } };
struct C6 : C5 { int x6; C6() { CHECK(C6, "ctor"); } ~C6() { CHECK(C6, "dtor"); } };
struct C7 : virtual C6, virtual C4 { int x7; C7() { CHECK(C7, "ctor"); } ~C7() { CHECK(C7, "dtor"); } };
struct Q { int q; virtual ~Q() {} };
struct C8 : Q, virtual C7 { int x8; C8() { CHECK(C8, "ctor"); } ~C8() { CHECK(C8, "dtor"); } };
struct C9 : Q, C6 { int x9; C9() { CHECK(C9, "ctor"); } ~C9() { CHECK(C9, "dtor"); } };
int main() {
  { C4 a; }
  { C5 b; }
  { C6 c; }
  { C7 d; }
  { C8 e; }
  { C9 f; }
  { C0 *p = new C8; delete p; }
  printf("%d bad\n", bad);
  return 0;
}
