// A class nested in a class template, with a member defined outside both;
// the instance's nested class and typedef named from outside.
extern "C" int printf(const char *, ...);
template <class T, int N> struct X {
  T a[N];
  typedef T elem;
  struct B { int k; int f(); };
  B b;
  int size() { return N; }
};
template <class T, int N> int X<T, N>::B::f() { return k * N; }
int main() {
  X<int, 5> x;
  x.b.k = 3;
  X<char, 2> y;
  y.b.k = 1;
  X<int, 5>::elem e = 4;
  X<char, 2>::B nb;
  nb.k = 5;
  printf("%d %d %d %d %d\n", x.b.f(), x.size(), y.b.f(), e, nb.f());
  return x.b.f() == 15 && y.b.f() == 2 && e == 4 && nb.f() == 10 ? 0 : 1;
}
