// Overloads told apart by a class first parameter: each redeclaration and
// definition joins the right one among many, by value, by reference and
// through typedefs of unnamed classes.
#include <stdio.h>

struct A { int v; };
struct B { int v; };
union U { int i; };
typedef struct { int q; } Anon;
typedef struct { int r; } Anon2;

int f(A);
int f(B);
int f(const A &, int);
int f(U);
int f(Anon);
int f(Anon2);
int f(A a) { return a.v + 1; }
int f(B b) { return b.v + 2; }
int f(const A &a, int k) { return a.v * k; }
int f(U u) { return u.i + 3; }
int f(Anon n) { return n.q + 4; }
int f(Anon2 n) { return n.r + 5; }
int f(B);
int f(A);

int *h(A &a) { return &a.v; }
int *h(B &b) { return &b.v; }

int main() {
  A a = {10};
  B b = {20};
  U u;
  u.i = 30;
  Anon n = {40};
  Anon2 m = {50};
  *h(a) += 1;
  *h(b) += 2;
  printf("%d %d %d %d %d %d\n", f(a), f(b), f(a, 3), f(u), f(n), f(m));
  return 0;
}
