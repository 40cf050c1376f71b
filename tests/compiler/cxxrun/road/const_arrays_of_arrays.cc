// tarvek also: -O2
// tarvek also: -O2 -fhandle-exceptions
// Const and volatile arrays of arrays of classes with a default
// constructor, with and without a destructor, at file scope, in a function,
// as a local static and as a member: every element is built as an
// unqualified object by its constructor.
extern "C" int printf(const char *, ...);
static int made;
struct C { int n; C() : n(++made) {} ~C() { printf("~%d ", n); } };
struct P { int n; P() : n(++made) {} };
const C g2[2][2];
const P gp[1][3];
struct H { const C m[1][2]; volatile P w[2][1]; H() {} };
int sum(const C *p, int k) { int s = 0; for (int i = 0; i < k; i++) s = s * 10 + p[i].n; return s; }
int f() {
  const C a[2][1];
  static const C s[1][2];
  const volatile P v[2][2];
  const C d[2][1][2];
  H h;
  return sum(&a[0][0], 2) + sum(&s[0][0], 2) * 100 + v[1][1].n * 10000 + d[1][0][1].n + h.m[0][1].n * 3 +
         h.w[1][0].n;
}
int main() {
  printf("%d %d\n", sum(&g2[0][0], 4), gp[0][2].n);
  printf("%d\n", f());
  printf("%d\n", f());
  return 0;
}
