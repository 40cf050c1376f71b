// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// Access declarations: data members, static members, single and overloaded
// functions of private, protected and virtual bases named again in the
// derived class with the access they keep there.
extern "C" int printf(const char *, ...);
class S {
public:
  int n;
  int m;
  S() : n(1), m(2) {}
  int get() const { return n * 10; }
  int twice(int k) const { return 2 * k; }
  int twice(int a, int b) const { return a + b; }
  static int count;
protected:
  int prot;
};
int S::count = 33;
class Safe : private S {
public:
  S::n;
  S::get;
  S::twice;
  S::count;
  int own() const { return m + n; }
};
class Shut : protected S {
public:
  S::m;
  Shut() { prot = 6; }
protected:
  S::prot;
};
class Deeper : public Shut {
public:
  int viaShut() { return m + n + prot; }
};
class VSafe : private virtual S { public: S::n; S::get; };
class Two : public VSafe { };
int main() {
  Safe s;
  s.n = 4;
  Deeper d;
  VSafe v;
  Two t;
  t.n = 8;
  printf("%d %d %d %d %d %d\n", s.n, s.get(), s.twice(3), s.twice(3, 4), s.own(), s.count);
  printf("%d %d %d %d %d\n", d.viaShut() + d.m, v.get(), v.n, t.get(), t.n);
  return 0;
}
