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

# x != 0 ? x : 5 after the folder swaps the arms of x == 0 ? 5 : x.
input='unsigned nzu(unsigned long long x) { return (unsigned)x == 0 ? 5u : (unsigned)x; }'
check "a conditional that the folder leaves alone" <<'OUT'
OUT

finish
