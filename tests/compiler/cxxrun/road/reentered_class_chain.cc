// A chain of classes deeper than the few whose derivation matrices stay in
// memory, each with an inline virtual member that is compiled at the end of
// the file, when the classes are entered again from the last to the first:
// the name each member calls is the one of its nearest base, and a member
// reached through a class on the side is ambiguous in none.
#include <stdio.h>

struct C0 { int g() { return 1; } virtual int f() { return g() * 100; } };
struct C1 : C0 { virtual int f() { return g() * 100 + 1; } };
struct C2 : C1 { virtual int f() { return g() * 100 + 2; } };
struct C3 : C2 { int g() { return 3; } virtual int f() { return g() * 100 + 3; } };
struct C4 : C3 { virtual int f() { return g() * 100 + 4; } };
struct C5 : C4 { virtual int f() { return g() * 100 + 5; } };
struct C6 : C5 { virtual int f() { return g() * 100 + 6; } };
struct C7 : C6 { int g() { return 7; } virtual int f() { return g() * 100 + 7; } };
struct C8 : C7 { virtual int f() { return g() * 100 + 8; } };
struct C9 : C8 { virtual int f() { return g() * 100 + 9; } };
struct C10 : C9 { virtual int f() { return g() * 100 + 10; } };
struct C11 : C10 { virtual int f() { return g() * 100 + 11; } };
struct S { int h() { return 50; } };
struct C12 : S, C11 { virtual int f() { return g() * 100 + h() + 12; } };
struct C13 : C12 { virtual int f() { return C3::g() * 100 + C0::g() * 10 + h(); } };

int main() {
  C0 c0; C2 c2; C3 c3; C6 c6; C7 c7; C11 c11; C12 c12; C13 c13;
  C0 *all[] = {&c0, &c2, &c3, &c6, &c7, &c11, &c12, &c13};
  static const int want[] = {100, 102, 303, 306, 707, 711, 762, 360};
  int fails = 0;
  for (int i = 0; i < 8; i++) {
    printf("%d ", all[i]->f());
    if (all[i]->f() != want[i]) fails |= 1 << i;
  }
  printf("%d\n", fails);
  return fails;
}
