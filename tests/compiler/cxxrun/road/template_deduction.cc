// What a call's arguments deduce for function templates: qualifiers
// dropped by value and kept through references, arrays and functions
// passed as pointers, instances of a class template matched by their
// value argument, ordinary functions beside templates of the same name,
// and a template named where a function pointer is wanted.
#include <stdio.h>

template <class T> int size_of(T) { return sizeof(T); }
template <class T> void bump(T &x) { x = x + 1; }
template <class T> T get(const T &x) { return x; }
template <class T> T first(T *p) { return p[0]; }
template <class T> T call(T (*f)(T), T x) { return f(x); }
int twice(int x) { return 2 * x; }
double half(double x) { return x / 2; }

template <int N> struct Box {
  int v[N];
};
template <int N> int count(Box<N> &) { return N; }
template <int N> int same(Box<N> &, Box<N> &) { return N; }

template <class T> const char *kind(T) { return "template"; }
const char *kind(int) { return "int"; }

template <class T> T add(T a, T b) { return a + b; }

int main() {
  const int ci = 5;
  char c = 'x';
  short s = 3;
  int arr[4] = {7, 8, 9, 10};
  double d[2] = {2.5, 3.5};
  Box<3> b3;
  Box<3> other3;
  Box<6> b6;
  int fails = 0;
  printf("%d %d %d %d\n", size_of(ci), size_of(c), size_of(s), size_of(1.0));
  printf("%d %d\n", first(arr), (int)(first(d) * 2));
  printf("%d %d\n", call(twice, 21), (int)call(half, 9.0));
  printf("%d %d %d\n", count(b3), count(b6), same(b3, other3));
  printf("%s %s %s\n", kind(1), kind('a'), kind(2.0));
  printf("%d %d\n", add(2, 3), (int)add(1.25, 1.25));
  int n = 1;
  double x = 0.5;
  bump(n);
  bump(x);
  printf("%d %d %d\n", n, (int)(x * 2), get(ci));
  int (*ip)(int, int) = add;
  double (*dp)(double, double) = &add;
  printf("%d %d\n", ip(20, 22), (int)dp(0.5, 1.5));
  if (n != 2 || ip(1, 2) != 3 || dp(1.0, 2.0) != 3.0) fails++;
  if (size_of(ci) != 4 || size_of(c) != 1 || size_of(s) != 2) fails++;
  if (first(arr) != 7 || call(twice, 21) != 42 || count(b6) != 6) fails++;
  return fails;
}
