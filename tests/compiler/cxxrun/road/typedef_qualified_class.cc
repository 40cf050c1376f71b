// A typedef of a const (or volatile) class names the qualified type; the
// class's own name still names the plain class, so its objects can be
// assigned and overloads on the plain and the const reference stay apart.
#include <stdio.h>

struct T { int v; };
typedef const T Tc;

int f(T &t) { t.v += 1; return t.v; }
int f(Tc &t) { return t.v * 10; }
int g(const T &t) { return t.v + 100; }
int g(T &t) { return t.v + 200; }

struct L { int w; };

int local_typedef() {
  typedef volatile L Lv;
  Lv a = {3};
  L b;
  b.w = a.w + 1;
  return b.w;
}

int main() {
  T t;
  t.v = 4;
  Tc c = {7};
  int first = f(t);
  printf("%d %d %d %d %d %d\n", first, f(c), g(t), g(c), t.v, local_typedef());
  return 0;
}
