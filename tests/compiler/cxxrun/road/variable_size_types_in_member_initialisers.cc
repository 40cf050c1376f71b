// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fomit-frame-pointer
#include <stdio.h>
// A type of variable size in a constructor's member or base initialisers:
// its size is computed with the initialisers, which run before the body.
struct Sized {
  int bytes, rows;
  Sized(int h, int w) : bytes(sizeof(int[h][4])), rows(sizeof(char[w]) * 2) {}
};
struct Picked {
  int value;
  Picked(int w, int (*grid)[4]) : value(((int (*)[w])grid)[1][0]) {}
};
struct Base {
  int n;
  Base(int x) : n(x) {}
};
struct Derived : Base {
  int m;
  Derived(int h) : Base(sizeof(short[h])), m(sizeof(double[h + 1])) { m += 1000; }
};
int main() {
  int grid[2][4] = { { 1, 2, 3, 4 }, { 5, 6, 7, 8 } };
  Sized s(3, 5);
  Picked p(4, grid);
  Picked q(2, grid);
  Derived d(6);
  printf("%d %d %d %d %d %d\n", s.bytes, s.rows, p.value, q.value, d.n, d.m);
  return 0;
}
