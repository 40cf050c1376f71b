// tarvek also: -O1
// tarvek also: -O2
// tarvek also: -O3
// Compound literals of structures and arrays as constructor arguments,
// initialisers and operands; constant ones, whose values could be stored
// straight into the object, still go through the constructor they name.
#include <stdio.h>
struct M { int a; };
struct M2 { int a, b; };
struct M3 { int a, b, c; };
struct MC { char a, b, c; };
struct FM { int v; FM(M m) : v(m.a) {} };
struct F2 { int v; F2(M2 m) : v(m.a + m.b * 10) {} };
// Each member gets its own decimal digit, so {1, 2, 3} gives 1 + 20 + 300 = 321 and a lost or
// swapped member shows up in the sum. This holds while members stay between 0 and 9.
struct F3 { int v; F3(M3 m) : v(m.a + m.b * 10 + m.c * 100) {} };
int take_f3(F3 f) { return f.v; }
struct FC { int v; FC(MC m) : v(m.a + m.b * 10 + m.c * 100) {} };
// The reference binds to the literal's temporary; the sum is taken during construction and no
// reference is kept.
struct R3 { int v; R3(const M3 &m) : v(m.a + m.b * 10 + m.c * 100) {} };
// Objects larger than a register, built from a smaller literal.
struct Wide { int v, w, x; Wide(M m) : v(m.a), w(m.a + 1), x(m.a + 2) {} };
// The products must fit in a char: the largest here is 5 * 3 = 15.
struct Bytes { char v[3]; Bytes(M m) { v[0] = m.a; v[1] = m.a * 2; v[2] = m.a * 3; } };
// Reads p[0] to p[2], so the array needs at least three elements. Only the sum is stored, so the
// object does not depend on the array's lifetime.
struct Arr { int s; Arr(const int *p) : s(p[0] + p[1] * 10 + p[2] * 100) {} };
struct Holder { F3 f; Wide w; Holder() : f((M3){1, 2, 3}), w((M){7}) {} };
struct Agg { int k; M3 m; };
struct FromBase : F3 {
  int own;
  // The base is built first, giving v = 654; own then takes member b of a second literal, 9.
  FromBase() : F3((M3){4, 5, 6}), own(((M2){8, 9}).b) {}
};
// Parentheses and braces nested in the initialisers of a constructor
// defined in its class.
struct Nested {
  int v;
  // take_nested is static, so calling it before v has a value is fine. With x = 5 the literal is
  // {5, 1, 3}, which gives 5 + 10 + 300 = 315.
  Nested(int x) : v(take_nested((M3){x, (x ? 1 : 2), ((M2){3, 4}).a})) {}
  static int take_nested(M3 m) { return m.a + m.b * 10 + m.c * 100; }
};

int take3(M3 m) { return m.a + m.b * 10 + m.c * 100; }
int take_ref(const M3 &m) { return m.a + m.b * 10 + m.c * 100; }
int take_array(const int *p) { return p[0] + p[1] * 10 + p[2] * 100; }
M3 make(int x) { return (M3){x, x + 1, x + 2}; }

FM global_fm((M){2});
F3 global_f3((M3){1, 2, 3});
Wide global_wide((M){4});
Bytes global_bytes((M){5});
// Members without an initialiser become zero, so b and c add nothing.
F3 global_zero((M3){0});
Arr global_arr((int[]){4, 5, 6});

static int failures;
// A mismatch is printed and counted but does not stop the run, so one run reports every failing
// case.
static void check(const char *what, int got, int want) {
  if (got != want) {
    printf("%s: %d, wanted %d\n", what, got, want);
    failures++;
  }
}

int main() {
  check("global FM", global_fm.v, 2);
  check("global F3", global_f3.v, 321);
  check("global Wide", global_wide.v + global_wide.w * 10 + global_wide.x * 100, 4 + 50 + 600);
  check("global Bytes", global_bytes.v[0] + global_bytes.v[1] * 10 + global_bytes.v[2] * 100, 5 + 100 + 1500);
  check("global zero", global_zero.v, 0);
  check("global array", global_arr.s, 654);

  FM fm((M){2});
  F2 f2((M2){3, 4});
  F2 f2_partial((M2){5});
  F3 f3((M3){1, 2, 3});
  F3 f3_zero((M3){0});
  FC fc((MC){1, 2, 3});
  R3 r3((M3){4, 5, 6});
  Wide wide((M){2});
  Wide wide_zero((M){0});
  Bytes bytes((M){3});
  Arr arr((int[]){1, 2, 3});
  // The literal has four elements, {7, 0, 0, 0}; the constructor reads the first three, so the sum
  // is 7.
  Arr arr_sized((int[4]){7});
  check("FM", fm.v, 2);
  check("F2", f2.v, 43);
  check("F2 partial", f2_partial.v, 5);
  check("F3", f3.v, 321);
  check("F3 zero", f3_zero.v, 0);
  check("FC", fc.v, 321);
  check("R3", r3.v, 654);
  check("Wide", wide.v + wide.w * 10 + wide.x * 100, 2 + 30 + 400);
  check("Wide zero", wide_zero.v + wide_zero.w * 10 + wide_zero.x * 100, 0 + 10 + 200);
  check("Bytes", bytes.v[0] + bytes.v[1] * 10 + bytes.v[2] * 100, 3 + 60 + 900);
  check("Arr", arr.s, 321);
  check("Arr sized", arr_sized.s, 7);

  // Copy-initialisation converts the literal by the constructor.
  F3 copied = (M3){7, 8, 9};
  // The omitted c is zero: 0 + 1 * 10 + 0 = 10.
  R3 copied_ref = (M3){0, 1};
  Wide copied_wide = (M){9};
  check("copy-init F3", copied.v, 987);
  check("copy-init R3", copied_ref.v, 10);
  check("copy-init Wide", copied_wide.x, 11);

  // Temporaries, heap objects, statics, members.
  check("temporary", F3((M3){1, 1, 1}).v + F2((M2){0}).v, 111);
  F3 *p = new F3((M3){3, 0, 3});
  // v must be read before the delete below.
  check("new", p->v, 303);
  delete p;
  static F3 local_static((M3){2, 2, 2});
  check("local static", local_static.v, 222);
  Holder h;
  // f.v is 321 and w.x is 7 + 2 = 9.
  check("member init", h.f.v + h.w.x, 321 + 9);
  FromBase fb;
  check("base init", fb.v + fb.own * 1000, 654 + 9000);
  Nested nested(5);
  check("nested init", nested.v, 315);

  // Plain values: arguments, operands, initialisers of aggregates.
  int x = 5;
  check("by value", take3((M3){x, 1, 0}), 15);
  check("by reference", take_ref((M3){1, 0, x}), 501);
  check("array argument", take_array((int[]){x, 0, 1}), 105);
  check("member of literal", ((M3){x, x * 2, 0}).b, 10);
  M3 m = (M3){1, 2};
  check("initialiser", m.a + m.b * 10 + m.c * 100, 21);
  m = (M3){0, 0, x};
  check("assignment", m.c, 5);
  Agg agg = {1, (M3){2, 3, 4}};
  // Member b, 3, is left out of the sum: 1 + 20 + 400 = 421.
  check("aggregate member", agg.k + agg.m.a * 10 + agg.m.c * 100, 421);
  check("conditional", (x > 3 ? (M3){1, 2, 3} : (M3){4, 5, 6}).b, 2);
  check("returned", make(x).c, 7);
  F3 from_variable((M3){x, x, x});
  check("non-constant", from_variable.v, 555);
  // Each literal is converted to a temporary F3 for the parameter; {x} with x = 5 leaves the other
  // digits zero.
  check("converted argument", take_f3((M3){1, 2, 3}) + take_f3((M3){x}), 321 + 5);

  if (failures == 0) puts("all compound literal cases agree");
  // The failure count becomes the exit status, so zero means that every check matched.
  return failures;
}
