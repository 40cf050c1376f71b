// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// Long chains of classes whose copy constructors and assignments the
// compiler writes, through bases, through members, through both and over
// a virtual base. Each written copy constructor writes the next one inside
// it, and each keeps the destructor calls of the bases and members it has
// built until its own end, where its handler code is placed.
#include <stdio.h>

static int destroyed;
struct C0 {
  int x;
  C0() : x(0) {}
  C0(const C0 &o) : x(o.x + 1) {}
  C0 &operator=(const C0 &o) { x = o.x + 10; return *this; }
  ~C0() { destroyed += x > 100 ? 1000 : x + 1; }
};

// Bases.
struct B1 : C0 {};
struct B2 : B1 {};
struct B3 : B2 {};
struct B4 : B3 {};
struct B5 : B4 {};
struct B6 : B5 {};
struct B7 : B6 {};
struct B8 : B7 {};
struct B9 : B8 {};
struct B10 : B9 {};
struct B11 : B10 {};
struct B12 : B11 {};
struct B13 : B12 {};
struct B14 : B13 {};
struct B15 : B14 {};
struct B16 : B15 {};
struct B17 : B16 {};
struct B18 : B17 {};
struct B19 : B18 {};
struct B20 : B19 {};
struct B21 : B20 {};
struct B22 : B21 {};
struct B23 : B22 {};
struct B24 : B23 {};

// Members.
struct M1 { C0 m; };
struct M2 { M1 m; };
struct M3 { M2 m; };
struct M4 { M3 m; };
struct M5 { M4 m; };
struct M6 { M5 m; };
struct M7 { M6 m; };
struct M8 { M7 m; };
struct M9 { M8 m; };
struct M10 { M9 m; };
struct M11 { M10 m; };
struct M12 { M11 m; };
struct M13 { M12 m; };
struct M14 { M13 m; };
struct M15 { M14 m; };
struct M16 { M15 m; };
struct M17 { M16 m; };
struct M18 { M17 m; };
struct M19 { M18 m; };
struct M20 { M19 m; };
struct M21 { M20 m; };
struct M22 { M21 m; };
struct M23 { M22 m; };
struct M24 { M23 m; };

// Both, each level with a member of its own.
struct D1 : C0 { C0 own; };
struct D2 : D1 { C0 own; };
struct D3 : D2 { C0 own; };
struct D4 : D3 { C0 own; };
struct D5 : D4 { C0 own; };
struct D6 : D5 { C0 own; };
struct D7 : D6 { C0 own; };
struct D8 : D7 { C0 own; };
struct D9 : D8 { C0 own; };
struct D10 : D9 { C0 own; };
struct D11 : D10 { C0 own; };
struct D12 : D11 { C0 own; };
struct D13 : D12 { C0 own; };
struct D14 : D13 { C0 own; };
struct D15 : D14 { C0 own; };
struct D16 : D15 { C0 own; };
struct D17 : D16 { C0 own; };
struct D18 : D17 { C0 own; };
struct D19 : D18 { C0 own; };
struct D20 : D19 { C0 own; };
struct D21 : D20 { C0 own; };
struct D22 : D21 { C0 own; };
struct D23 : D22 { C0 own; };
struct D24 : D23 { C0 own; };

// Over a virtual base.
struct V1 : virtual C0 { C0 own; };
struct V2 : V1 { C0 own; };
struct V3 : V2 { C0 own; };
struct V4 : V3 { C0 own; };
struct V5 : V4 { C0 own; };
struct V6 : V5 { C0 own; };
struct V7 : V6 { C0 own; };
struct V8 : V7 { C0 own; };
struct V9 : V8 { C0 own; };
struct V10 : V9 { C0 own; };
struct V11 : V10 { C0 own; };
struct V12 : V11 { C0 own; };
struct V13 : V12 { C0 own; };
struct V14 : V13 { C0 own; };
struct V15 : V14 { C0 own; };
struct V16 : V15 { C0 own; };
struct V17 : V16 { C0 own; };
struct V18 : V17 { C0 own; };
struct V19 : V18 { C0 own; };
struct V20 : V19 { C0 own; };
struct V21 : V20 { C0 own; };
struct V22 : V21 { C0 own; };
struct V23 : V22 { C0 own; };
struct V24 : V23 { C0 own; };

#define COPIES(T, name)                \
  {                                    \
    destroyed = 0;                     \
    {                                  \
      T a;                             \
      T b(a);                          \
      T c(b);                          \
      c = a;                           \
    }                                  \
    printf("%s %d\n", name, destroyed); \
  }

int main() {
  COPIES(B24, "bases")
  COPIES(M24, "members")
  COPIES(D24, "both")
  COPIES(V24, "virtual")
  return 0;
}
