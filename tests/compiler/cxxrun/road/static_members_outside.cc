// tarvek also: -O2
// Static member functions defined outside their class take no `this': the
// body reads its own parameters, whichever way the function is reached.
extern "C" int printf(const char *, ...);
extern "C" void *malloc(unsigned);
extern "C" void free(void *);
struct S {
  int m;
  static int count;
  static int f(int k);
  static int g(int a, int b);
  static int h();
  static S *make(int m);
  static double avg(double x, double y);
  void *operator new(unsigned n);
  void operator delete(void *p);
  int twice() const { return f(m) * 2; }
};
int S::count;
int S::f(int k) { return k; }
// The call to f(0) adds nothing to the value but has one static member call another without an
// object: g(3, 4) is 30 + 4 + 0 = 34.
int S::g(int a, int b) { return a * 10 + b + f(0); }
int S::h() { return count; }
S *S::make(int m) { S *s = new S; s->m = m; count++; return s; }
double S::avg(double x, double y) { return (x + y) / 2; }
// Runs as part of the new expression in make, before count++, so a single make takes count from 0
// to 101.
void *S::operator new(unsigned n) { count += 100; return malloc(n); }
// Takes back only the 100 that operator new added; the 1 from make stays, so count is 1 after the
// delete in main.
void S::operator delete(void *p) { count -= 100; free(p); }
template <class T> struct Box {
  T v;
  static T pick(T a, T b);
};
template <class T> T Box<T>::pick(T a, T b) { return a > b ? a : b; }
int main() {
  int bad = 0;
  S s; s.m = 21;
  // The address of a static member is an ordinary function pointer, so fp needs neither an object
  // nor a pointer-to-member type.
  int (*fp)(int) = &S::f;
  S *made = S::make(5);
  printf("%d %d %d %d %d %d\n", S::f(7), S::g(3, 4), s.f(8), fp(9), s.twice(), made->m);
  if (S::f(7) != 7 || S::g(3, 4) != 34 || s.f(8) != 8 || fp(9) != 9 || s.twice() != 42 || made->m != 5) bad |= 1;
  printf("%d %d\n", S::h(), (int)(S::avg(1.5, 2.5) * 10));
  if (S::h() != 101 || S::avg(1.5, 2.5) != 2.0) bad |= 2;
  delete made;
  if (S::count != 1) bad |= 4;
  printf("%d %d\n", Box<int>::pick(3, 9), (int)Box<double>::pick(2.5, 1.0));
  if (Box<int>::pick(3, 9) != 9 || Box<double>::pick(2.5, 1.0) != 2.5) bad |= 8;
  return bad;
}
