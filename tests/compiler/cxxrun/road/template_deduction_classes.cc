// Deduction through class-template instances (List<T>), pointers to const,
// pointers to member functions, two parameters at once and an operator
// template.
#include <stdio.h>
template <class T> struct List {
  T items[4];
  int n;
  List() : n(0) {}
  void add(T x) { items[n++] = x; }
};
template <class T> T sum(List<T> &l) {
  T s = 0;
  for (int i = 0; i < l.n; i++) s += l.items[i];
  return s;
}
// The parameter's const matches the argument's own, so T is char for a string literal. The array
// must end in a zero element, which is not counted.
template <class T> int length(const T *s) {
  int n = 0;
  while (s[n]) n++;
  return n;
}
struct Counter {
  int v;
  int up() { return ++v; }
  int down() { return --v; }
};
// C is deduced from both the object pointer and the member pointer, and the two must agree.
template <class C> int callm(C *o, int (C::*m)()) { return (o->*m)(); }
template <class A, class B> int pair_size(A, B) { return sizeof(A) * 10 + sizeof(B); }
// Compares only the counts, so li holding 3, 4 equals lj holding 1, 1.
template <class T> bool operator==(const List<T> &a, const List<T> &b) { return a.n == b.n; }
int main() {
  List<int> li;
  li.add(3);
  li.add(4);
  List<double> ld;
  ld.add(1.5);
  Counter c = {5};
  printf("%d %d\n", sum(li), (int)(sum(ld) * 2));
  printf("%d\n", length("hello"));
  // Order matters: both calls change c.v, from 5 to 6 here and back to 5 in the next.
  int up = callm(&c, &Counter::up);
  int down = callm(&c, &Counter::down);
  printf("%d %d\n", up, down);
  printf("%d %d\n", pair_size('a', 1.0), pair_size(1, (short)2));
  List<int> lj;
  lj.add(1);
  lj.add(1);
  printf("%d %d\n", li == lj, li == li);
  return sum(li) == 7 && up == 6 && down == 5 && (li == lj) ? 0 : 1;
}
