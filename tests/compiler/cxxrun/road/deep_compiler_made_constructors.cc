// tarvek also: -O2
// Long chains of classes whose constructors, destructors and copy
// constructors are made by the compiler, each one compiled in the middle
// of the one that calls it and integrated into it, with a few written
// constructors whose bodies hold loops, conditionals and a switch.
#include <stdio.h>

static int destroyed;

struct C0 {
  int x;
  int a[4];
  C0() : x(0) {
    for (int i = 0; i < 4; i++) a[i] = i * 3;
  }
  C0(const C0 &o) : x(o.x + 1) {
    for (int i = 0; i < 4; i++) a[i] = o.a[i] ? o.a[i] : -1;
  }
  ~C0() {
    if (x > 100) destroyed += 2; else destroyed++;
  }
};

struct M {
  int kind;
  M() {
    kind = 0;
    for (int i = 0; i < 7; i++) {
      switch (i) {
        case 0: kind += 1; break;
        case 2: kind += 10; break;
        case 3: kind *= 2; break;
        case 5: kind -= 3; break;
        case 6: kind += 100; break;
        default: break;
      }
    }
  }
};

struct C1 : C0 {};
struct C2 : C1 {};
struct C3 : C2 {};
struct C4 : C3 {};
struct C5 : C4 {};
struct C6 : C5 {};
struct C7 : C6 {};
struct C8 : C7 {};
struct C9 : C8 {
  C9() {
    if (x == 0) x = 9; else x = -9;
    while (a[3] > 5) a[3] -= 2;
  }
};
struct C10 : C9 {};
struct C11 : C10 {};
struct C12 : C11 {};
struct C13 : C12 {};
struct C14 : C13 {};
struct C15 : C14 {};
struct C16 : C15 {};
struct C17 : C16 {};
struct C18 : C17 {};
struct C19 : C18 {};
struct C20 : C19 {
  M m;
};
struct C21 : C20 {};
struct C22 : C21 {};
struct C23 : C22 {};
struct C24 : C23 {};
struct C25 : C24 {};
struct C26 : C25 {};
struct C27 : C26 {};
struct C28 : C27 {};
struct C29 : C28 {};
struct C30 : C29 {};
struct C31 : C30 {};
struct C32 : C31 {};
struct C33 : C32 {};
struct C34 : C33 {};
struct C35 : C34 {};
struct C36 : C35 {};
struct C37 : C36 {};
struct C38 : C37 {};
struct C39 : C38 {};

int main() {
  int sum = 0;
  {
    C39 c;
    C39 d(c);
    sum = c.x * 1000 + d.x;
    for (int i = 0; i < 4; i++) printf("%d %d\n", c.a[i], d.a[i]);
    printf("%d %d %d\n", c.x, d.x, c.m.kind);
  }
  printf("%d %d\n", sum, destroyed);
  return 0;
}
