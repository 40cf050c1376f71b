#!/usr/bin/env python3
"""Writes a self-checking C program of local array elements as operands.

Each function declares two to four local arrays of a random element type
(char, short, int and long long, signed and unsigned, float and double):
plain, two-dimensional, inside a structure, or inside an array of
structures. It fills them from its arguments, then uses elements chosen
by variable indexes (the arguments, their sum, a reversed index) as
divisors and dividends of / and %, as the right side of /= and %=, as
shift counts, in products, sums, comparisons, conversions to floating
point, negations and complements, and as destinations of compound
assignments; every value goes into a running checksum that main prints.
Divisions are guarded against zero and -1 by the same element they use;
the values stay small enough that no signed operation overflows, and a
floating value is scaled by powers of two into the range of the integer
it is converted to, so the program rests on no undefined behaviour.
Floating arithmetic is exact but for single divisions in double (an
integer element meets a floating one narrowed to int or short first), so
that values kept in the x87 registers with more precision than their type
print the same as values stored.

    gen_local_elements.py SEED > program.c
"""
import random
import sys

INTEGERS = ['signed char', 'unsigned char', 'short', 'unsigned short', 'int', 'unsigned', 'long long',
            'unsigned long long']
FLOATING = ['float', 'double']
TYPES = INTEGERS + FLOATING

HEADER = '''#include <stdio.h>
static volatile int vi[] = {0, 1, 2, 3, 1, 2};
static volatile int vx[] = {1000003, -777777, 2147483, -21474, 96, -1, 0, 12345};
static unsigned long sum;
static void mix(long long v) { sum = sum * 31u + (unsigned long)v + (unsigned long)(v >> 32); }
/* Large values are scaled by powers of two, exactly, into the range of
   long long. */
static void mixd(double d) {
  while (d > 1e15 || d < -1e15) d *= 1.0 / 1048576.0;
  mix((long long)(d * 16));
}'''


class Array:
    """One local array: its element type, its shape and its name."""

    def __init__(self, rng, name):
        self.rng = rng
        self.type = rng.choice(TYPES)
        self.kind = rng.choice(['plain', 'rows', 'member', 'members'])
        self.name = name

    def declaration(self):
        t, n = self.type, self.name
        return {'plain': '%s %s[4];' % (t, n),
                'rows': '%s %s[3][4];' % (t, n),
                'member': 'struct { char c; %s e[4]; short h; } %s;' % (t, n),
                'members': 'struct { %s e[4]; int z; } %s[3];' % (t, n)}[self.kind]

    def fill(self):
        t, n = self.type, self.name
        return {'plain': 'for (k = 0; k < 4; k++) %s[k] = (%s)(x * (k + 3) + 7);' % (n, t),
                'rows': 'for (k = 0; k < 12; k++) %s[k / 4][k %% 4] = (%s)(x * (k + 2) + 5);' % (n, t),
                'member': 'for (k = 0; k < 4; k++) %s.e[k] = (%s)(x * (k + 5) + 3);' % (n, t),
                'members': 'for (k = 0; k < 12; k++) %s[k / 4].e[k %% 4] = (%s)(x - k * 7 + 11);' % (n, t)}[
                    self.kind]

    def index(self, bound):
        return self.rng.choice(['i', 'j', '(i + j) %% %d' % bound, '(j ^ 1) %% %d' % bound,
                                '%d - 1 - i' % bound if bound == 4 else 'i % 3'])

    def element(self):
        """An element chosen by variable indexes."""
        n = self.name
        return {'plain': lambda: '%s[%s]' % (n, self.index(4)),
                'rows': lambda: '%s[%s][%s]' % (n, self.index(3), self.index(4)),
                'member': lambda: '%s.e[%s]' % (n, self.index(4)),
                'members': lambda: '%s[%s].e[%s]' % (n, self.index(3), self.index(4))}[self.kind]()


def statement(rng, arrays):
    a, b = rng.choice(arrays), rng.choice(arrays)
    e1, e2 = a.element(), b.element()
    t1, t2 = a.type, b.type
    both_integers = t1 in INTEGERS and t2 in INTEGERS
    op = rng.choice(['/', '%', '/=', '%=', '*', '+', '-', '<', '==', '>=', '<<', '>>', '&', '|', '^', 'float',
                     'compare', '<<=', '>>=', '*=', '+=', 'neg', 'not'])
    if op in ('%', '/=', '%=', '<<', '>>', '&', '|', '^', '<<=', '>>=', 'not') and not both_integers:
        op = rng.choice(['*', '+', '-', '<'])
    whole = '' if t1 in INTEGERS else 'd'
    # Beside a floating operand, integer elements are narrowed so that every
    # sum, product and comparison is exact in any precision.
    n1 = e1 if both_integers or t1 in FLOATING else '(int)' + e1
    n2 = e2 if both_integers or t2 in FLOATING else '(int)' + e2
    s1 = e1 if t1 in FLOATING else '(short)' + e1
    s2 = e2 if t2 in FLOATING else '(short)' + e2
    if op == '/' and t2 in FLOATING:
        # A quotient in double, rounded once however it was computed.
        return 'if (%s != 0) mixd(x / (double)%s);' % (e2, e2)
    if op == '/':
        return 'if (%s != 0 && %s != (%s)-1) mix(x / %s);' % (e2, e2, t2, e2)
    if op == '%':
        return 'if (%s != 0 && %s != (%s)-1) mix(x %% %s);' % (e2, e2, t2, e2)
    if op in ('/=', '%='):
        return 'if (%s != 0 && %s != (%s)-1) { %s q = (%s)x; q %s %s; mix(q); }' % (e2, e2, t2, t1, t1, op, e2)
    if op in ('<<', '>>'):
        return 'mix((long long)((unsigned long long)(unsigned)x %s (%s & 7)));' % (op, e1)
    if op in ('<<=', '>>='):
        return '%s = (%s)((unsigned)%s %s (j & 3)); mix(%s);' % (e1, t1, e1, op[:-1], e1)
    if op == 'float':
        return 'mixd((double)%s + (float)%s);' % (s1, s2)
    if op == 'compare':
        return 'mix(%s < %s);' % (n1, n2)
    if op == 'neg':
        return '%s = -%s; mix%s(%s);' % (e1, e1, whole, e1)
    if op == 'not':
        return '%s = ~%s; mix(%s);' % (e1, e1, e1)
    if op in ('*=', '+='):
        # Repeated products of the wide signed types could overflow.
        if op == '*=' and t1 in ('int', 'long long', 'float', 'double'):
            op = '+='
        return '%s %s (%s)(x & 15); mix%s(%s);' % (e1, op, t1, whole, e1)
    if op == '*':
        if both_integers:
            return 'mix((long long)%s * (long long)%s);' % (e1, e2)
        return 'mixd((double)%s * (double)%s);' % (s1, s2)
    if op in ('<', '==', '>='):
        return 'mix(%s %s %s);' % (n1, op, n2)
    return 'mix%s(%s %s %s);' % ('' if both_integers else 'd', n1, op, n2)


def main():
    rng = random.Random(int(sys.argv[1]))
    functions = 6
    out = [HEADER]
    for f in range(functions):
        arrays = [Array(rng, 'a%d' % k) for k in range(rng.randint(2, 4))]
        out.append('static void f%d(int i, int j, int x) {' % f)
        out.append('  int k;')
        out += ['  ' + a.declaration() for a in arrays]
        out += ['  ' + a.fill() for a in arrays]
        out += ['  ' + statement(rng, arrays) for _ in range(rng.randint(6, 14))]
        out.append('}')
    out.append('int main(void) {')
    out.append('  int n;')
    out.append('  for (n = 0; n < 8; n++) {')
    out.append('    int i = vi[n % 6], j = vi[(n + 2) % 6], x = vx[n] % 100000;')
    out += ['    f%d(i %% 3, j %% 3, x + %d);' % (f, f) for f in range(functions)]
    out.append('    printf("%d %lu\\n", n, sum);')
    out.append('  }')
    out.append('  return 0;')
    out.append('}')
    print('\n'.join(out))


main()
