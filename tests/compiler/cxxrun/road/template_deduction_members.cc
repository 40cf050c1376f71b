// Deduction through pointers to data members, references returned and
// assigned, pointers to pointers and a function pointer's return and
// parameter types.
#include <stdio.h>
struct P { int x; double y; };
template <class C, class M> M get(C &o, M C::*p) { return o.*p; }
template <class T> T &larger(T &a, T &b) { return a > b ? a : b; }
template <class T> void fill(T *p, int n, T v) { for (int i = 0; i < n; i++) p[i] = v; }
template <class T> T deref(T **pp) { return **pp; }
template <class R, class A> R apply(R (*f)(A), A a) { return f(a); }
long sq(short s) { return s * s; }
int main() {
  P p = {3, 4.5};
  printf("%d %d\n", get(p, &P::x), (int)(get(p, &P::y) * 2));
  int a = 1, b = 2;
  larger(a, b) = 10;
  printf("%d %d\n", a, b);
  char buf[4];
  fill(buf, 3, 'z');
  buf[3] = 0;
  printf("%s\n", buf);
  int v = 8;
  int *pv = &v;
  printf("%d\n", deref(&pv));
  printf("%ld\n", apply(sq, (short)7));
  return b == 10 ? 0 : 1;
}
