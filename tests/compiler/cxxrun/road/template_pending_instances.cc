// Class instances named while a function template is substituted (return
// and parameter types) are parsed after the call that named them, before
// the call's value is used.
extern "C" int printf(const char *, ...);
template <class T> struct Holder { T v; T twice() { return v + v; } };
template <class T> Holder<T> wrap(T x) { Holder<T> h; h.v = x; return h; }
template <class T> T unwrap(const Holder<T> &h) { return h.v; }
int main() {
  int a = wrap(5).v;
  double d = unwrap(wrap(2.5));
  printf("%d %d %d\n", a, (int)(d * 2), wrap('a').twice());
  return a == 5 && d == 2.5 && wrap('a').twice() == (char)('a' + 'a') ? 0 : 1;
}
