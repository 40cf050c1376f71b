// tarvek also: -fcheck-new
// tarvek also: -O2
// tarvek also: -O2 -fcheck-new
// tarvek also: -fhandle-exceptions
// tarvek also: -O2 -fcheck-new -fhandle-exceptions
// Array new-expressions of a class with a count known only when the program
// runs, outside any function body: file-scope and static member
// initialisers, and default arguments of constructors, member functions
// and free functions, alone, cast, parenthesised, in ?: and in pointer
// arithmetic. Each default builds its elements at every call.
extern "C" int printf(const char *, ...);
static int made = 0;
int rows = 3;
struct T { int v; T() : v(++made) {} };
// Elements of one byte: the size of the allocation is the count itself.
struct E { E() { made++; } };
struct B { char c; B() : c('b') { made++; } };
int dyn = rows;
T *g1 = new T[dyn];
T *g2 = (T *)new T[dyn + 2][1];
T (*g3)[4] = new T[dyn][4];
int *g4 = new int[dyn];
T *g5 = (new T[dyn]);
T *g6 = dyn ? new T[dyn - 1] : 0;
T *g7 = new T[dyn] + 1;
E *g8 = new E[dyn];
B *g9 = new B[dyn * 1];
char *g10 = new char[dyn];
struct S { static T *p; };
T *S::p = new T[dyn + 1];
struct L {
  T *p;
  L(T *q = new T[rows]) : p(q) {}
  int use(T *q = (T *)new T[rows][2]) { return q[5].v - q[0].v; }
};
struct N {
  E *e;
  B *b;
  N(E *x = new E[rows], B *y = new B[rows + 0]) : e(x), b(y) {}
};
struct M { T *p; M(T *q = (rows > 1 ? new T[rows - 1] : 0)) : p(q) {} };
int count(T *q = (new T[rows]) + 2) { return q[0].v - q[-2].v; }
int main() {
  int start = made;
  printf("%d %d %d %d %d %d %d %d\n", start, g1[2].v - g1[0].v, g2[4].v - g2[0].v, g3[2][3].v - g3[0][0].v,
         g4 != 0, g5[1].v - g5[0].v, g6[1].v - g6[0].v, g7[1].v - g7[-1].v);
  printf("%d %d %c %d\n", S::p[3].v - S::p[0].v, g8 != 0, g9[2].c, g10 != 0);
  made = 0;
  L a;
  int b = made;
  int u = a.use();
  int c = made;
  M m;
  int d = made;
  int e = count();
  int f = made;
  L a2;
  N n;
  printf("%d %c\n", made, n.b[2].c);
  printf("%d %d %d %d %d %d %d %d %d\n", b, u, c, d, e, f, made, a2.p[2].v - a2.p[0].v, m.p[1].v - m.p[0].v);
  return 0;
}
