// More kinds of members: conversion operators, call and subscript
// operators, static member functions, nested enumerations and typedefs,
// a member anonymous union, pointers to data members and member functions,
// and a virtual function overridden without the keyword.
#include <stdio.h>

struct Cell {
  enum kind { small = 1, large = 2 };
  typedef unsigned short tag_t;
  union {
    int i;
    char bytes[4];
  };
  tag_t tag;
  kind k;
  Cell(int v) { i = v; tag = 7; k = v > 100 ? large : small; }
  operator int() const { return i; }
  int operator()(int a, int b) const { return i * a + b; }
  char operator[](int n) const { return bytes[n]; }
  static int twice(int v) { return 2 * v; }
  int plus(int v) const { return i + v; }
};

struct Base {
  virtual int id() const { return 1; }
  int call() const { return id(); }
};
struct Derived : Base {
  int id() const { return 2; }
};

int main() {
  Cell c(0x01020304);
  int as_int = c;
  int Cell::*pm = &Cell::i;
  int (Cell::*pf)(int) const = &Cell::plus;
  Derived d;
  const Base &b = d;
  printf("%d %d %d %d %d %d %d\n", as_int == 0x01020304, c(2, 1) == 2 * 0x01020304 + 1, c[0],
         Cell::twice(21), c.*pm == 0x01020304, (c.*pf)(1) == 0x01020305, b.call());
  return c.k == Cell::large && c.tag == 7 && sizeof(Cell::tag_t) == 2 && b.call() == 2 ? 0 : 1;
}
