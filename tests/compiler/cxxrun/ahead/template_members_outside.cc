// Defines each kind of template member outside its class and checks the calls. a becomes 2 + 5 =
// 7, so its area is 49, while p reaches the override and gives 100. Constructors and destructors
// keep made at the three live objects.
extern "C" int printf(const char *, ...);
template <class T> struct Shape {
  T w;
  Shape(T x);
  virtual T area() const;
  static int count();
  Shape<T> &operator+=(const Shape<T> &o);
  ~Shape();
};
int made;
template <class T> Shape<T>::Shape(T x) { w = x; made++; }
template <class T> Shape<T>::~Shape() { made--; }
template <class T> T Shape<T>::area() const { return w * w; }
template <class T> int Shape<T>::count() { return made; }
template <class T> Shape<T> &Shape<T>::operator+=(const Shape<T> &o) { w += o.w; return *this; }
struct Sq : Shape<int> { Sq() : Shape<int>(3) {} int area() const { return 100; } };
int main() {
  Shape<int> a(2), b(5);
  a += b;
  Sq s;
  Shape<int> *p = &s;
  printf("%d %d %d\n", a.area(), p->area(), Shape<int>::count());
  { Shape<double> d(1.5); printf("%d\n", (int)(d.area() * 4)); }
  return made == 3 ? 0 : 1;
}
