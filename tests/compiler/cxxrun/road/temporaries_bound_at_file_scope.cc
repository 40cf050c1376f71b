// tarvek also: -O2
// tarvek also: -O3
// References at file scope bound to temporaries: the temporaries live as
// long as the program (static storage, not the start-up code's stack) and
// the class ones are destroyed at exit, newest first.
extern "C" int printf(const char *, ...);
int live;
struct T {
  int v;
  T(int x) { v = x; live++; }
  T(const T &o) { v = o.v; live++; }
  ~T() { printf("bye %d\n", v); live--; }
};
T make(int x) { return T(x); }
const T &g = T(9);
const T &g2 = 7;
const T &g3 = make(11);
const int &gi = 5;
const double &gd = 2;
const int &gs = gi + 1;
int scribble(int n) { volatile int pad[64]; for (int i = 0; i < 64; i++) pad[i] = n; return pad[n & 63]; }
int main() {
  int bad = 0;
  scribble(-1);
  printf("%d %d %d %d %d %d live %d\n", g.v, g2.v, g3.v, gi, (int)(gd * 10), gs, live);
  if (g.v != 9 || g2.v != 7 || g3.v != 11 || gi != 5 || gd != 2.0 || gs != 6 || live != 3) bad = 1;
  return bad;
}
