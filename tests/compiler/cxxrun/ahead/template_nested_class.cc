// A nested class's member defined outside its template uses each instance's N: 3 * 5 = 15 and 1 *
// 2 = 2.
extern "C" int printf(const char *, ...);
template <class T, int N> struct X {
  T a[N];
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
  printf("%d %d %d\n", x.b.f(), x.size(), y.b.f());
  return x.b.f() == 15 && y.b.f() == 2 ? 0 : 1;
}
