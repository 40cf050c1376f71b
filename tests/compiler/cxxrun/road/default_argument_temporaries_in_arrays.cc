// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
#include <stdio.h>
// A temporary made for a default argument of an array element's
// constructor is destroyed once for each element, right after that element
// is made: in declared arrays, arrays of arrays, new-expressions, member
// arrays built by written and by compiler-made constructors and copies,
// the elements a brace list leaves out, and static arrays.
static int made, gone, peak, order[64], steps;
struct S {
  int v;
  S(int x) : v(x) { made++; note(); }
  S(const S &o) : v(o.v) { made++; note(); }
  ~S() { gone++; order[steps++ & 63] = -v; }
  void note() {
    if (made - gone > peak) peak = made - gone;
    order[steps++ & 63] = v;
  }
};
struct E {
  int w;
  E(const S &s = S(5)) : w(s.v) {}
};
struct F {
  int w;
  F() : w(1) {}
  F(const F &o, const S &s = S(6)) : w(o.w + s.v) {}
};
struct Two {
  int w;
  Two(const S &a = S(1), int b = 2) : w(a.v * 10 + b) {}
};
struct H { E e[2]; };
struct HF { F f[2]; };
struct K { E e[3]; int n; K() : n(1) {} };
struct L { Two t[2][2]; };
static void show(const char *what, int w) {
  printf("%s: w %d made %d gone %d peak %d:", what, w, made, gone, peak);
  for (int i = 0; i < steps && i < 64; i++) printf(" %d", order[i]);
  printf("\n");
  made = gone = peak = steps = 0;
}
E file_scope[3];
static int once() {
  static E kept[2];
  return kept[0].w + kept[1].w;
}
int main() {
  show("file scope E[3]", file_scope[2].w);
  { E arr[3]; show("E arr[3]", arr[0].w + arr[2].w); }
  { E *p = new E[2]; int w = p[1].w; delete[] p; show("new E[2]", w); }
  { E g[2][2]; show("E g[2][2]", g[1][1].w); }
  { H h; show("H with E e[2]", h.e[1].w); }
  { K k; show("K() with E e[3]", k.e[2].w + k.n); }
  { HF h; HF c(h); show("copy of HF with F f[2]", c.f[1].w); }
  { E l[4] = { E(S(1)), E(S(3)) }; show("E l[4] = {E(S(1)), E(S(3))}", l[0].w * 100 + l[1].w * 10 + l[3].w); }
  { Two t[3]; show("Two t[3]", t[2].w); }
  { L l; show("L with Two t[2][2]", l.t[1][1].w); }
  { Two (*p)[2] = new Two[2][2]; int w = p[1][1].w; delete[] p; show("new Two[2][2]", w); }
  int a = once();
  show("static E kept[2]", a);
  a = once();
  show("static E kept[2] again", a);
  return 0;
}
