#!/bin/sh
# Constant expressions: enumerators used in later enumerators, array sizes,
# bit-field widths and case-like contexts. Each case asserts its value with
# an array whose size is negative when the value is wrong.
. "$(dirname "$0")/check.sh"

input='enum { ONE = 1, TWO = ONE + 1 };
int two[TWO == 2 ? 1 : -1];
enum { A = 1 << 3, B = A | 1, C = ~A, D = (A) * 2 - 1, E = sizeof(int) * A };
int b[B == 9 ? 1 : -1], c[C == -9 ? 1 : -1], d[D == 15 ? 1 : -1], e[E == 32 ? 1 : -1];
enum { F = (char)300, G = A > 2 && B, H = -A, I = A ? 5 : 6, J = (unsigned char)-1 };
int f[F == 44 ? 1 : -1], g[G == 1 ? 1 : -1], h[H == -8 ? 1 : -1], ii[I == 5 ? 1 : -1];
int j[J == 255 ? 1 : -1];
enum { K, L, M = L + 5, N };
int n[N == 7 ? 1 : -1];
struct s { int x : N - 5; };
int w[sizeof(struct s) == 4 ? 1 : -1];
enum { P = 1 + 1, Q = P * P };
int q[Q == 4 ? 1 : -1];'
check "enumerators in later constant expressions" <<'OUT'
OUT

input='int n;
enum { Q = n };
enum { R = 1.5 };
enum { S = 2147483647, T };
enum { U = 0x7fffffff + 1 };'
check "values that are not integer constants, overflow" <<'OUT'
t.c:2: enumerator value for `Q' not integer constant
t.c:3: enumerator value for `R' not integer constant
t.c:4: overflow in enumeration values
t.c:5: warning: integer overflow in expression
OUT

input="int a = '\\x123456789abcdef0123';
int b = '\\xff';
char s[] = \"\\x12345678\";
int c[L'\\x7fffffff' == 2147483647 ? 1 : -1];"
check "long hex escapes wrap and are reported" <<'OUT'
t.c:1: warning: hex escape out of range
t.c:1: warning: escape sequence out of range for character
t.c:3: warning: escape sequence out of range for character
OUT

# A bitwise operation of a truth value (or a ?: of constants) with an
# unsigned long long constant is done in int when the constant is the
# sign-extension of an int; the constant's conversion to int is no overflow,
# also where the whole folds to the constant (bit 0 set) and in static
# initialisers. Real overflows next to them still warn.
input='unsigned long long a(unsigned p) { return 0xFFFFFFFFFFFFFFFFULL | (p != 0); }
unsigned long long b(unsigned p) { return (p != 0) | 0xFFFFFFFFFFFFFFFFULL; }
unsigned long long c(unsigned p) { return 0xFFFFFFFFFFFFFFFFULL | (p ? 2 : 4); }
unsigned long long d(int p, int q) { return (p == q) | 18446744073709551607ULL; }
unsigned long long e(unsigned long long p) { return 0xFFFFFFFFFFFFFFFFULL | !p; }
unsigned long long f(unsigned p) { return 18446744073709551614ULL | (p != 0); }
unsigned long long g(int p) { return 0xFFFFFFFF80000001ULL | (p < 0); }
unsigned long long h(int p) { return 0xFFFFFFFFFFFFFFFFULL & (p > 3); }
unsigned long long i(int p) { return (p >= 0) ^ 0xFFFFFFFFFFFFFFFFULL; }
unsigned long long j(int p) { return (p ? 1 : 3) | 0x8000000000000001ULL; }
unsigned long long k(int p) { return 0xFFFFFFFFFFFFFFFFULL | (unsigned long long)(p != 0); }
unsigned long long s1 = 0xFFFFFFFFFFFFFFFFULL | (1 != 0);
unsigned long long s2 = (2 > 1) | 18446744073709551607ULL;
long long t1 = -1LL | (0 != 0);
int u1 = 0x7fffffff + 1;
unsigned long long u2 = 0xFFFFFFFFFFFFFFFFULL | (0x7fffffff + 1 > 0);'
check "a truth value with a wide unsigned constant" <<'OUT'
t.c:15: warning: integer overflow in expression
t.c:16: warning: integer overflow in expression
OUT

# x != 0 ? x : 5 after the folder swaps the arms of x == 0 ? 5 : x.
input='unsigned nzu(unsigned long long x) { return (unsigned)x == 0 ? 5u : (unsigned)x; }'
check "a conditional that the folder leaves alone" <<'OUT'
OUT

finish
