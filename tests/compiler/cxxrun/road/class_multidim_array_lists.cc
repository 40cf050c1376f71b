// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
#include <stdio.h>
// Brace lists for arrays of arrays of a class with a default constructor:
// the rows and elements the list names are made from it, every other
// element by the default constructor, and every element made is destroyed
// once at the end of its block (or of the program, for static ones).
static int made, live;
struct C {
  int v;
  C() : v(7) { made++; live++; }
  C(int x) : v(x) { made++; live++; }
  C(const C &o) : v(o.v + 50) { made++; live++; }
  ~C() { live--; }
};
static C make(int x) { return C(x); }
static void show(const char *what, const C *c, int n) {
  printf("%s:", what);
  for (int i = 0; i < n; i++) printf(" %d", c[i].v);
  printf(" | made %d live %d\n", made, live);
}
C global_grid[2][3] = { { 1 }, { C(2), 3 } };
C global_cube[2][2][2] = { { { 4 } } };
static int once() {
  static C kept[3][2] = { { 5, 6 }, { C(8) } };
  int s = 0;
  for (int i = 0; i < 3; i++) s = s * 10 + kept[i][0].v + kept[i][1].v;
  return s;
}
int main() {
  show("global_grid", &global_grid[0][0], 6);
  show("global_cube", &global_cube[0][0][0], 8);
  int base = live;
  {
    C l[2][2] = { { C(1) } };
    show("l[2][2] = {{C(1)}}", &l[0][0], 4);
  }
  {
    C m[3][2] = { { 1, 2 }, { 3 } };
    show("m[3][2] = {{1,2},{3}}", &m[0][0], 6);
  }
  {
    C e[2][2] = { };
    show("e[2][2] = {}", &e[0][0], 4);
  }
  {
    C k[2][3] = { { make(1), make(2) }, { make(3) } };
    show("k[2][3] of calls", &k[0][0], 6);
  }
  {
    C q[2][2][3] = { { { 1, 2 }, { 3 } }, { { 4 } } };
    show("q[2][2][3]", &q[0][0][0], 12);
  }
  {
    C n[4][1] = { { 9 } };
    show("n[4][1]", &n[0][0], 4);
  }
  {
    C f[2][2] = { { 1, 2 }, { 3, 4 } };
    show("f[2][2] full", &f[0][0], 4);
  }
  int first = once();
  int second = once();
  printf("once %d %d, live after blocks %d\n", first, second, live - base);
  return 0;
}
