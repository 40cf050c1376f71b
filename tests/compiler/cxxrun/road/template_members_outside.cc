// Members of a class template defined outside it: constructor, destructor,
// a virtual function overridden in a derived class, static members, an
// operator, and members declared with unnamed parameters.
extern "C" int printf(const char *, ...);
template <class T> struct Shape {
  T w;
  Shape(T x);
  virtual T area() const;
  static int count();
  static T add(T, T);
  T scaled(T) const;
  Shape<T> &operator+=(const Shape<T> &o);
  ~Shape();
};
int made;
template <class T> Shape<T>::Shape(T x) { w = x; made++; }
template <class T> Shape<T>::~Shape() { made--; }
template <class T> T Shape<T>::area() const { return w * w; }
template <class T> int Shape<T>::count() { return made; }
template <class T> T Shape<T>::add(T a, T b) { return a + b; }
template <class T> T Shape<T>::scaled(T k) const { return w * k; }
template <class T> Shape<T> &Shape<T>::operator+=(const Shape<T> &o) { w += o.w; return *this; }
struct Sq : Shape<int> { Sq() : Shape<int>(3) {} int area() const { return 100; } };
int main() {
  Shape<int> a(2), b(5);
  a += b;
  Sq s;
  Shape<int> *p = &s;
  printf("%d %d %d %d %d\n", a.area(), p->area(), Shape<int>::count(), Shape<int>::add(2, 3), a.scaled(2));
  { Shape<double> d(1.5); printf("%d\n", (int)(d.area() * 4)); }
  return made == 3 && Shape<int>::add(2, 3) == 5 && a.scaled(2) == 14 ? 0 : 1;
}
