// Instances named inside the member function bodies of another instance,
// in the class and outside it: parsed while those bodies are replayed.
extern "C" int printf(const char *, ...);
template <class T> struct Cell { T v; Cell() { v = 0; } T get() { return v; } };
template <class T> T ident(T x) { return x; }
template <class T> struct Outer {
  int f() { Cell<T> c; c.v = ident(T(4)); return c.get(); }
  int g();
};
template <class T> int Outer<T>::g() { Cell<T *> p; p.v = 0; return p.get() == 0 ? ident(7) : 0; }
int main() {
  Outer<int> o;
  Outer<char> oc;
  printf("%d %d %d\n", o.f(), o.g(), oc.f());
  return o.f() == 4 && o.g() == 7 && oc.f() == 4 ? 0 : 1;
}
