// Implicit destructors of instances whose base or member has one, and an
// array bound deduced through a reference to an array (its domain is
// substituted).
extern "C" int printf(const char *, ...);
int destroyed;
template <class T> struct B { T v; ~B() { destroyed++; } };
template <class T> struct D : B<T> { int e; };
struct M { ~M() { destroyed += 10; } };
template <class T> struct H { M m; T e; };
template <class T, int N> int countof(T (&)[N]) { return N; }
int a[5];
int main() {
  {
    D<long> d;
    d.e = 1;
    H<char> h;
    h.e = 2;
  }
  printf("%d %d\n", destroyed, countof(a));
  return destroyed == 11 && countof(a) == 5 ? 0 : 1;
}
