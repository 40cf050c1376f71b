// tarvek also: -O2
// tarvek also: -fhandle-exceptions
// tarvek also: -O2 -fhandle-exceptions
// tarvek also: -fcheck-new
// tarvek also: -O2 -fcheck-new -fhandle-exceptions
// Arrays allocated by new at file scope: the start-up code allocates each
// once, constructs every element, and the pointer it stores is the one the
// elements were built in, with the count delete [] needs in front of them.
// An array new in a default argument builds its elements at each call.
extern "C" int printf(const char *, ...);
int made, gone;
struct a { a(); ~a(); int v; };
a::a() { v = ++made; }
a::~a() { gone++; }
struct b { int w; b() : w(made * 10) {} virtual int get() const { return w; } virtual ~b() { gone += 100; } };
a *q = new a[4];
b *r = new b[2];
int *s = new int[3];
a *t = new a[1];
int spread(a *p = new a[3]) {
  int v = p[2].v - p[0].v;
  delete [] p;
  return v;
}
int main() {
  printf("q %d %d r %d %d t %d made %d\n", q[0].v, q[3].v, r[0].get(), r[1].get(), t[0].v, made);
  s[2] = 7;
  delete [] q;
  delete [] r;
  delete [] t;
  delete [] s;
  printf("gone %d\n", gone);
  int first = spread();
  int second = spread();
  printf("spread %d %d made %d gone %d\n", first, second, made, gone);
  return made != 11 || gone != 211 || first != 2 || second != 2;
}
