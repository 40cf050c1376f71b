// A constructor of a class template with a virtual base, defined outside
// the class: its instance takes the in-charge flag, and runs both as the
// complete object and as the base of another class.
extern "C" int printf(const char *, ...);
struct V { int v; V() { v = 7; } };
template <class T> struct D : virtual V { T x; D(T a); int get() { return x + v; } };
template <class T> D<T>::D(T a) { x = a; }
struct E : D<int> { E() : D<int>(5) {} };
int main() { D<int> d(3); E e; printf("%d %d\n", d.get(), e.get()); return d.get() == 10 && e.get() == 12 ? 0 : 1; }
