// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fomit-frame-pointer
#include <stdio.h>
// An array new whose later bound is not constant, new T[2][w]: its row
// size is computed where the expression is, also in a constructor's member
// and base initialisers, which are expanded after the body has begun.
static int made;
struct P {
  int v;
  P() : v(made++) {}
};
struct Member {
  int (*i)[4];
  P (*p)[4];
  Member(int w) : i((int (*)[4])new int[2][w]), p((P (*)[4])new P[3][w]) {}
};
struct Base {
  P (*p)[4];
  Base(P (*q)[4]) : p(q) {}
};
struct FromBase : Base {
  FromBase(int w) : Base((P (*)[4])new P[2][w]) {}
};
struct Body {
  P (*p)[4];
  Body(int w) { p = (P (*)[4])new P[2][w]; }
};
int main() {
  Member m(4);
  m.i[1][3] = 7;
  printf("member: %d %d made %d\n", m.i[1][3], m.p[2][3].v, made);
  made = 0;
  FromBase b(4);
  printf("base: %d made %d\n", b.p[1][3].v, made);
  made = 0;
  Body c(4);
  printf("body: %d made %d\n", c.p[1][3].v, made);
  int w = 4;
  made = 0;
  P (*d)[4] = (P (*)[4])new P[2][w];
  printf("block: %d made %d\n", d[1][3].v, made);
  return 0;
}
