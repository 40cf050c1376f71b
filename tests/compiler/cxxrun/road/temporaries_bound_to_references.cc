// tarvek also: -O2
// Class temporaries bound to `const T&': a temporary made for an argument
// dies at the end of its full expression, one bound to a local reference
// at the end of the reference's block; neither is a named object of the
// scope, so a later case label crosses no initialisation.
extern "C" int printf(const char *, ...);
int live, made, destroyed;
struct T {
  int v;
  T(int x) { v = x; live++; made++; }
  T(const T &o) { v = o.v; live++; made++; }
  ~T() { live--; destroyed++; }
  int get() const { return v; }
};
int use(const T &t) { return t.v; }
T make(int x) { return T(x); }
int in_switch(int k) {
  int r = 0;
  switch (k) {
    case 1: r = use(T(10)); break;
    case 2: r = use(T(20)); break;
    case 3: { const T &t = T(30); r = t.v + live; } break;
    default: r = use(k);
  }
  return r + live * 1000;
}
int main() {
  int bad = 0;
  int a, b, c, d, e, f, g, h;
  use(T(1)); a = live;                 // 0
  use(2); b = live;                    // 0
  { const T &r = T(3); c = live; }     // 1 inside the block
  d = live;                            // 0
  use(make(4)); e = live;              // 0: a returned temporary
  { const T &r = make(5); f = live + r.v * 10; }
  g = live;
  h = use(T(6)) + use(7) + live;       // both live until the end of it
  printf("live %d %d %d %d %d %d %d %d\n", a, b, c, d, e, f, g, h);
  if (a || b || c != 1 || d || e || f != 51 || g || h != 15) bad |= 1;
  int s = in_switch(1) + in_switch(2) + in_switch(3) + in_switch(9);
  printf("switch %d live %d\n", s, live);
  if (s != 10 + 20 + 31 + 9 || live) bad |= 2;
  printf("made %d destroyed %d\n", made, destroyed);
  if (made != destroyed) bad |= 4;
  return bad;
}
