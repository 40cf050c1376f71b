// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// tarvek also: -fhandle-exceptions
// tarvek also: -O2 -fhandle-exceptions
// Local static arrays of arrays of a class with a destructor, each function
// followed by more functions: the exit-time destructors reach every element
// type of the arrays after the functions' own storage is gone. Each
// function is called in the order tarvek compiles it (the member function
// at the end of its class, the template instance at the end of the file),
// so that the order of destruction at exit is the same for either compiler.
extern "C" int printf(const char *, ...);
struct C {
  int n;
  C() : n(7) {}
  ~C() { printf("~C%d ", n); }
};
int f() { static C t[2][2]; t[1][1].n = 9; return t[0][1].n; }
int f3() { static C u[2][1][2]; u[1][0][1].n = 3; return u[0][0][0].n; }
typedef C Row[3];
int ft() { static Row r[2]; r[1][2].n = 5; return r[0][0].n; }
int fc() { static const C k[1][2]; return k[0][1].n; }
int fb(int x) {
  if (x) {
    static C b[2][2];
    b[0][0].n = x;
  }
  return x;
}
template <class T> int tf(T v) { static C z[2][2]; z[1][0].n = v; return v; }
struct S { static int m() { static C w[1][2]; w[0][0].n = 4; return 0; } };
int never() { static C q[2][2]; return q[0][0].n; }
int later() { return 1; }
int main() {
  int a = f();
  int b = f3();
  int c = ft();
  int d = fc();
  int e = fb(6);
  int h = S::m();
  int g = tf(8);
  printf("%d %d %d %d %d %d %d\n", a, b, c, d, e, g, h);
  f();
  return later() - 1;
}
