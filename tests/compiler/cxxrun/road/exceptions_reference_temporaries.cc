// tarvek: -fhandle-exceptions
// tarvek also: -O2
// Temporaries bound to const references are destroyed when an exception
// leaves their full expression or the reference's block.
extern "C" int printf(const char *, ...);
int live;
struct T { int v; T(int x) { v = x; live++; } T(const T &o) { v = o.v; live++; } ~T() { live--; } };
int use(const T &t) { if (t.v > 5) throw t.v; return t.v; }
int main() {
  int got = 0;
  for (int i = 4; i < 8; i++) {
    try { got += use(T(i)); const T &r = T(i * 2); got += use(r); } catch (int e) { printf("caught %d live %d\n", e, live); }
  }
  printf("%d live %d\n", got, live);
  return live;
}
