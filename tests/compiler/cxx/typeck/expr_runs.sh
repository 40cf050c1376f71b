#!/bin/sh
# tarvek on expressions: each case is a small unit and exactly the messages
# it must give (operators, casts, calls and their arguments, assignments).
# Messages of not-yet-built routines ("sorry") and the function headers of
# messages are left out of the comparison.
. "$(dirname "$0")/../message_check.sh"

want "in.ii:1: warning: division by zero in \`i / 0'
in.ii:2: invalid operands \`double' and \`double' to binary \`operator %'
"
check "division by a constant zero still builds; % takes no floating operands" <<'EOF'
int f(int i) { return i / 0; }
double g(double x) { return x % 2.0; }
EOF

want "in.ii:1: warning: division by zero in \`i % 0'
in.ii:2: warning: division by zero in \`x % 0.'
in.ii:2: invalid operands \`double' and \`double' to binary \`operator %'
in.ii:3: warning: division by zero in \`p % 0'
in.ii:3: invalid operands \`int *' and \`int' to binary \`operator %'
in.ii:4: invalid operands \`int *' and \`int' to binary \`operator /'
"
check "a remainder warns of a zero divisor whatever its dividend, a division only between arithmetic operands" <<'EOF'
int f(int i) { return i % 0; }
double g(double x) { return x % 0.0; }
int k(int *p) { return (int)(p % 0); }
int m(int *p) { return (int)(p / 0); }
EOF

want "in.ii:1: warning: left shift count >= width of type
in.ii:1: warning: left shift count is negative
in.ii:2: warning: right shift count >= width of type
"
check "constant shift counts out of range" <<'EOF'
int f() { return (1 << 32) + (1 << -1); }
int g(int i) { return i >> 40; }
EOF

want "in.ii:1: ANSI C++ forbids comparison between pointer and integer
in.ii:2: warning: comparison between pointer and integer
"
check "a pointer compared with an integer: equality is an error, order a warning" <<'EOF'
int f(int *p) { return p == 5; }
int g(int *p) { return p < 5 || p == 0; }
EOF

want "in.ii:1: warning: comparison between signed and unsigned
"
check "-W: a signed operand in an unsigned comparison, but not a fitting constant" -W <<'EOF'
int f(unsigned u) { return u < -1; }
int g(unsigned u) { return u == 5; }
EOF

want "in.ii:1: invalid use of \`--' on bool variable \`b'
"
check "decrementing a bool" <<'EOF'
int f() { bool b = true; b++; ++b; b--; return b; }
EOF

want "in.ii:1: warning: ANSI C++ forbids calling \`main' from within program
in.ii:1: warning: taking address of function \`main'
"
check "-pedantic: calling main" -pedantic <<'EOF'
int main(); int f() { return main(); }
EOF

want "in.ii:1: too many arguments to function \`int f(int)'
in.ii:2: at this point in file
in.ii:1: too few arguments to function \`int f(int)'
in.ii:3: at this point in file
"
check "argument counts against the declaration" <<'EOF'
int f(int);
int g() { return f(1, 2); }
int h() { return f(); }
int d(int, int = 3); int k() { return d(1); }
EOF

want "in.ii:2: const_cast cannot convert unrelated type \`const int' to \`long int'
in.ii:3: const_cast cannot convert to non-pointer type \`int'
in.ii:4: reinterpret_cast cannot convert non-pointer type \`int' to \`long int'
in.ii:6: ANSI C++ forbids casting to an array type
in.ii:8: casting to function type \`int ()(int)'
"
check "the checks of the named casts and of casts to arrays and functions" <<'EOF'
int *f(const int *p) { return const_cast<int *>(p); }
long *g(const int *p) { return const_cast<long *>(p); }
int h(const int *p) { return const_cast<int>(p); }
long k(int i) { return reinterpret_cast<long>(i); }
int *m(int *p) { return (int[4]) p; }
int *n(int i) { return (int[4]) i; }
typedef int fn(int);
void o(int i) { (fn) i; }
EOF

want "in.ii:1: warning: cast discards \`const' from pointer target type
"
check "-Wcast-qual" -Wcast-qual <<'EOF'
char *f(const char *p) { return (char *) p; }
EOF

want "in.ii:1: wrong type argument to unary minus
in.ii:2: wrong type argument to bit-complement
in.ii:3: invalid type argument of \`unary *'
in.ii:4: wrong type argument to bit-complement
"
check "unary operators on operands of the wrong type" <<'EOF'
int f(int *p) { return -p; }
int g(int *p) { return ~p; }
int h(int i) { return *i; }
double k(double d) { return ~d; }
EOF

want "in.ii:1: warning: left-hand operand of comma expression has no effect
"
check "-W: a comma operand without effect" -W <<'EOF'
int f(int x, int y) { return (x, y); }
EOF

want "in.ii:2: type mismatch in conditional expression
in.ii:3: warning: pointer type mismatch in conditional expression
"
check "conditional arms of unrelated types" <<'EOF'
int f(int c, int *p) { return *(c ? p : 0); }
double g(int c, int *p) { return c ? p : 1.0; }
void *h(int c, int *p, char *q) { return c ? p : q; }
EOF

want "in.ii:1: warning: array subscript has type \`char'
"
check "-Wchar-subscripts" -Wchar-subscripts <<'EOF'
int a[4]; int f(char c) { return a[c]; }
EOF

want "in.ii:1: non-lvalue in assignment
in.ii:1: non-lvalue in assignment
"
check "assignments to values" <<'EOF'
void f(int x) { 1 = x; x + 1 = 2; }
EOF

want "in.ii:2: initialization to \`int (Base::*)(double)' from \`int (Base::*)(int)'
in.ii:3: initialization to \`double Base::*' from \`int Base::*'
in.ii:4: initialization to \`int (Base::*)(double)' from \`int (Base::*)(int)'
in.ii:5: initialization to \`int (Base::*)(double)' from \`int (Base::*)(int)'
in.ii:6: initialization to \`int (Base::*)(double)' from \`int (Base::*)(int)'
in.ii:7: assignment to \`int (Base::*)(double)' from \`int (Base::*)(int)'
"
check "pointers to members initialised or assigned from members of another type" <<'EOF'
struct Base { int add(int x) { return x; } int v; };
int (Base::*pf)(double) = &Base::add;
double Base::*pd = &Base::v;
int (Base::*pa[1])(double) = { &Base::add };
struct H { int (Base::*m)(double); } h = { &Base::add };
void g() { int (Base::*pl)(double) = &Base::add; int (Base::*pi)(int) = &Base::add; int (Base::*pk)(int) = pi; }
void f() { int (Base::*pl)(double); pl = &Base::add; }
EOF

want "in.ii:5: warning: modification by \`asm' of read-only variable \`int const cv'
in.ii:6: warning: modification by \`asm' of read-only variable \`int const lv'
in.ii:7: warning: modification by \`asm' of read-only member \`int const S::m'
in.ii:8: warning: modification by \`asm' of read-only location
in.ii:9: warning: modification by \`asm' of member \`int S::n' in read-only structure
in.ii:10: warning: modification by \`asm' of read-only variable \`int const cv'
"
check "asm outputs that are const objects" <<'EOF'
const int cv = 1;
struct S { const int m; int n; S(); };
void f(S *s, const int *p, const S &r) {
  const int lv = 2;
  asm("" : "=m"(cv));
  asm("" : "=r"(lv));
  asm("" : "=m"(s->m));
  asm("" : "=r"(*p));
  asm("" : "=m"(r.n), "=m"(s->n));
  asm("" : "=r"(cv));
}
EOF

want "in.ii:2: assignment of read-only location
in.ii:3: assignment of read-only location
in.ii:4: assignment of read-only location
in.ii:5: warning: converting \`volatile int *' to \`int *' is a contravariance violation
in.ii:5: warning: initialization to \`int *' from \`volatile int *' discards volatile
"
check "a member selected by a pointer to member has its object's const and volatile" <<'EOF'
struct P { int a; };
void f(const P *p, int P::*m) { p->*m = 3; }
void g(const P &r, int P::*m) { r.*m += 1; }
void h(const P *p, int P::*m) { (*p).*m = 2; }
int k(volatile P *p, int P::*m) { int *q = &(p->*m); return *q; }
int ok(P *p, const P *c, int P::*m) { p->*m = 4; const int &r = c->*m; return c->*m + r; }
EOF

finish
