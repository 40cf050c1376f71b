// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
// tarvek also: -fhandle-exceptions
// tarvek also: -O2 -fhandle-exceptions
#include <stdio.h>
// new T[n][4]: the first bound, constant or not, counts the elements of
// type T[4], the expression has type T (*)[4], and all n * 4 innermost
// objects are made, wherever the expression stands: in a constructor's
// member and base initialisers, in its body, with a global or a call as
// the bound, at file scope, in a default argument; also with a class's own
// operator new[] and for arrays of three layers, and with the type in
// parentheses.
static int made, gone;
struct T {
  int v;
  T() : v(made++) {}
  ~T() { gone++; }
};
struct P {
  int v;
  P() : v(made++) {}
};
struct M {
  int v;
  M() : v(made++) {}
  void *operator new[](unsigned bytes) {
    printf("M::operator new[] %u\n", bytes);
    return ::operator new[](bytes);
  }
  void operator delete[](void *p) {
    printf("M::operator delete[]\n");
    ::operator delete[](p);
  }
};
struct Q {
  int v;
  Q() : v(made++) {}
  void *operator new[](unsigned bytes, void *place) {
    printf("Q::operator new[] %u\n", bytes);
    return place;
  }
};
void *operator new[](unsigned, void *place) { return place; }
static double arena[64];
int global_rows = 3;
static int rows() { return 2; }

struct InMember {
  T (*t)[4];
  P (*p)[4];
  int (*i)[4];
  InMember(int h) : t(new T[h][4]), p(new P[h][4]), i(new int[h][4]) {}
  ~InMember() { delete[] t; delete[] p; delete[] i; }
};
struct InBody {
  P (*p)[4];
  InBody(int h) { p = new P[h][4]; }
};
struct Base {
  P (*p)[4];
  Base(P (*q)[4]) : p(q) {}
};
struct InBase : Base {
  InBase(int h) : Base(new P[h][4]) {}
};
struct FromGlobal {
  P (*p)[4];
  FromGlobal() : p(new P[global_rows][4]) {}
};
struct FromCall {
  P (*p)[4];
  T (*t)[2][3];
  FromCall() : p(new P[rows()][4]), t(new T[rows()][2][3]) {}
};

static void count(const char *what) {
  printf("%s: made %d gone %d\n", what, made, gone);
  made = gone = 0;
}

int file_rows = 2;
P (*file_p)[3] = new P[file_rows][3];
int (*file_i)[3] = new int[file_rows][3];
T (*file_t)[2] = new T[rows()][2];
static int last(int (*p)[2] = new int[file_rows][2]) {
  p[file_rows - 1][1] = made;
  return p[file_rows - 1][1] + (int)sizeof(*p);
}

int main() {
  printf("file scope: %d %d\n", file_p[1][2].v, file_t[1][1].v);
  file_i[1][2] = 5;
  count("file scope");
  {
    InMember m(3);
    m.i[2][3] = 9;
    printf("member: %d %d %d\n", m.t[2][3].v, m.p[2][3].v, m.i[2][3]);
  }
  count("member initialisers, rows 3");
  { InBody b(3); printf("body: %d\n", b.p[2][3].v); }
  count("constructor body, rows 3");
  { InBase b(2); printf("base: %d\n", b.p[1][3].v); }
  count("base initialiser, rows 2");
  { FromGlobal g; printf("global: %d\n", g.p[2][3].v); }
  count("global bound");
  { FromCall c; printf("call: %d %d\n", c.p[1][3].v, c.t[1][1][2].v); delete[] c.t; }
  count("call bound");
  printf("default argument: %d %d\n", last(), last());
  count("default argument");
  {
    int n = 2;
    int (*a)[3] = new int[2][3];
    int (*b)[3] = new int[n][3];
    T (*c)[3] = new T[2][3];
    T (*d)[3] = new T[n][3];
    int (*e)[3][4] = new int[n][3][4];
    int *(*q)[2] = new int *[n][2];
    typedef P Row[4];
    P (*r)[4] = new Row[n];
    P (*s)[4] = new (P[n][4]);
    printf("sizes %d %d %d %d %d %d %d %d\n", (int)sizeof(*a), (int)sizeof(*b), (int)sizeof(*c), (int)sizeof(*d),
           (int)sizeof(*e), (int)sizeof(*q), (int)sizeof(*r), (int)sizeof(*s));
    printf("last %d %d %d %d\n", c[1][2].v, d[1][2].v, r[1][3].v, s[1][3].v);
    delete[] c;
    delete[] d;
    delete[] a;
    delete[] b;
    delete[] e;
    delete[] q;
  }
  count("local types");
  {
    M (*m)[4] = new M[3][4];
    printf("M: %d\n", m[2][3].v);
    delete[] m;
  }
  count("class operator new[]");
  {
    int h = 2;
    int (*i)[3] = new (arena) int[h][3];
    i[1][2] = 4;
    Q (*q)[3] = new (arena) Q[h][3];
    Q (*g)[3] = ::new (arena + 32) Q[h][3];
    printf("placement: %d %d %d\n", (int)((char *)&i[1][2] - (char *)arena), q[1][2].v, g[1][1].v);
  }
  count("placement");
  return 0;
}
