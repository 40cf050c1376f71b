// Sizes and member positions of classes with bases and without virtual
// functions: the same as clang++'s (no base here has tail padding that a
// derived class could reuse).
#include <stdio.h>

struct A { int i; char c; };
struct B { char x; };
struct B2 { char y; };
struct Ai { int i; };
struct D1 : A, B { char d; };
struct D2 : B, B2 { char d; };
struct D3 : B, Ai { char d; };
struct S { char a; short s; int n; char z; };
struct T : S { short t; };
struct U { short h[3]; };
struct W : U, B { char w[3]; };

static int at(const void *base, const void *member) { return (int)((const char *)member - (const char *)base); }

int main() {
  D1 d1; D2 d2; D3 d3; T t; W w;
  printf("%d %d %d\n", (int)sizeof(D1), at(&d1, (B *)&d1), at(&d1, &d1.d));
  printf("%d %d %d\n", (int)sizeof(D2), at(&d2, (B2 *)&d2), at(&d2, &d2.d));
  printf("%d %d %d\n", (int)sizeof(D3), at(&d3, (Ai *)&d3), at(&d3, &d3.d));
  printf("%d %d %d\n", (int)sizeof(S), (int)sizeof(T), at(&t, &t.t));
  printf("%d %d %d\n", (int)sizeof(W), at(&w, (B *)&w), at(&w, w.w));
  return 0;
}
