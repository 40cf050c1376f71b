// tarvek: -fcheck-new
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -fhandle-exceptions
// tarvek also: -O2 -fhandle-exceptions
// With -fcheck-new a new-expression whose operator new gives null skips the
// construction and yields null: at file scope, in default arguments, in a
// constructor's initialiser list and in a function; placement new and
// scalars alike. The peer takes operator new never to give null, so the
// output expected is written beside the program.
extern "C" int printf(const char *, ...);
extern "C" void *malloc(unsigned long);
typedef __SIZE_TYPE__ size_t;
inline void *operator new(size_t, void *p) { return p; }
int n = 3, made, refuse;
struct N {
  int v;
  N(int x) : v(x) { made++; }
  N() : v(7) { made++; }
  ~N() {}
  static void *operator new(size_t s) { return refuse ? 0 : malloc(s); }
  static void *operator new[](size_t s) { return refuse ? 0 : malloc(s); }
  static void operator delete(void *) {}
  static void operator delete[](void *) {}
};
struct P { int v; P(int x) : v(x + 1) { made++; } };
int ready = (refuse = 1);
N *z1 = new N(3);
N *z2 = new N[n];
N *z3 = new N[2];
int stop = (refuse = 0);
N *y1 = new N(4);
N *y2 = new N[n];
int *y3 = new int[n];
int *y4 = new int(5);
char pool[sizeof(P) * 2];
P *y5 = new (pool) P(8);
int one(N *p = new N(9)) { return p ? p->v : -1; }
int many(N *p = new N[2]) { return p ? p[0].v + p[1].v : -1; }
int ints(int *p = new int[n]) { if (!p) return -1; p[n - 1] = n; return p[n - 1]; }
struct H {
  N *a; N *b; int *c;
  H() : a(new N(1)), b(new N[n]), c(new int(6)) {}
};
int main() {
  int bad = 0;
  if (z1 || z2 || z3) bad |= 1;
  int start = made;
  printf("start %d y %d %d %d %d %d %d %d\n", start, y1->v, y2[0].v, y2[2].v, y3 != 0, *y4, y5->v, (char *)y5 == pool);
  int a = one(), b = many(), c = ints();
  printf("calls %d %d %d made %d\n", a, b, c, made);
  refuse = 1;
  a = one(), b = many(), c = ints();
  printf("refused %d %d %d made %d\n", a, b, c, made);
  H h;
  printf("h %d %d %d made %d\n", h.a == 0, h.b == 0, *h.c, made);
  refuse = 0;
  H k;
  printf("k %d %d %d made %d\n", k.a->v, k.b[2].v, *k.c, made);
  N *local = new N[n];
  refuse = 1;
  N *none = new N[n];
  N *none1 = new N(2);
  printf("local %d %d made %d\n", local[1].v, none == 0 && none1 == 0, made);
  return bad;
}
