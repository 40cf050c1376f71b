#!/usr/bin/env python3
"""Writes a self-checking C program of chains of operations by constants.

Each expression is ((x OP1 C1) OP2 C2) OP3 C3 over a variable x of a
random integer type of every width and signedness, with multiplications,
divisions and remainders (and sums, differences, shifts and bitwise
operations between them) by constants that divide each other, of every
type: a step may first convert its operand to another type, one that
changes only the signedness among them, or complement or negate it. These
are the chains that the folder and the combiner merge (a division of a
division, ((a * C1) + C2) / C3, a remainder of a multiple, a product by a
power of two as a shift, ~~x and -(-x)), and that are right only where the
inner operation cannot wrap and is done in the outer type.

A model of C's integer arithmetic on this target evaluates every
expression for a table of input values (the edges of x's type and values
between) and keeps the inputs for which every step is defined: no signed
overflow, no division by zero, no shift by the width or more, no left
shift of a negative value. The program prints the
value of each expression for each input, so its run compared with clang's
build checks every fold.

    gen_const_chains.py [--cxx] SEED > program.c

With --cxx the program is C++ for tarvek and clang++.
"""
import random
import sys

# name: (bits, signed, rank); long is a word as int is, of a higher rank.
TYPES = {
    'signed char': (8, True, 1), 'unsigned char': (8, False, 1),
    'short': (16, True, 2), 'unsigned short': (16, False, 2),
    'int': (32, True, 3), 'unsigned': (32, False, 3),
    'long': (32, True, 4), 'unsigned long': (32, False, 4),
    'long long': (64, True, 5), 'unsigned long long': (64, False, 5),
}
UNSIGNED_OF = {'int': 'unsigned', 'long': 'unsigned long', 'long long': 'unsigned long long'}

# Divisor chains: each base with its multiples and divisors that matter
# (powers of two, 2^31, all ones of a width, factors of them, products
# that wrap a word).
BASES = [2, 3, 4, 6, 8, 12, 16, 31, 32, 64, 92, 276, 1024, 2048, 12288, 65535, 65536, 65537, 641,
         6700417, 2097152, 134217728, 2147483647, 2147483648, 4294967295, 4294967232, 56292, 9382,
         0x10001, 0x55555555, 1 << 40, (1 << 32) + 1, (1 << 63), (1 << 64) - 1, 0x7fffffffffffffff]
# The operators of each step: products, quotients and remainders mostly,
# with a sum or difference in the middle (((a * C1) + C2) / C3) and shifts
# and bitwise operations now and then.
STEP_OPS = [['*', '*', '*', '/', '/', '%', '^', '+'],
            ['*', '/', '/', '%', '%', '+', '+', '-', '^', '>>', '<<'],
            ['/', '/', '%', '%', '*', '>>', '<<', '^', '&', '|']]


def limits(t):
    bits, signed, _ = TYPES[t]
    return (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)


def wrap(t, v):
    """V converted to type T (implementation-defined narrowing wraps)."""
    bits, signed, _ = TYPES[t]
    v &= (1 << bits) - 1
    if signed and v >> (bits - 1):
        v -= 1 << bits
    return v


def promoted(t):
    return 'int' if TYPES[t][2] < 3 else t


def common(a, b):
    a, b = promoted(a), promoted(b)
    if a == b:
        return a
    (ab, asg, ar), (bb, bsg, br) = TYPES[a], TYPES[b]
    if asg == bsg:
        return a if ar > br else b
    s, u = (a, b) if asg else (b, a)
    if TYPES[u][2] >= TYPES[s][2]:
        return u
    if TYPES[s][0] > TYPES[u][0]:
        return s
    return UNSIGNED_OF[s]


class Undefined(Exception):
    pass


def binop(op, ta, a, tb, b):
    """The type and value of a OP b in C, or Undefined."""
    if op in ('<<', '>>'):
        t = promoted(ta)
        bits = TYPES[t][0]
        if b < 0 or b >= bits:
            raise Undefined()
        if op == '>>':
            return t, a >> b
        if TYPES[t][1] and a < 0:
            raise Undefined()
        v = a << b
    else:
        t = common(ta, tb)
        a, b = wrap(t, a), wrap(t, b)
        if op == '*':
            v = a * b
        elif op == '+':
            v = a + b
        elif op == '-':
            v = a - b
        elif op in ('/', '%'):
            if b == 0:
                raise Undefined()
            q = abs(a) // abs(b)
            if (a < 0) != (b < 0):
                q = -q
            v = q if op == '/' else a - q * b
        elif op == '^':
            v = a ^ b
        elif op == '&':
            v = a & b
        else:
            v = a | b
    lo, hi = limits(t)
    if TYPES[t][1]:
        if not lo <= v <= hi:
            raise Undefined()
        return t, v
    return t, wrap(t, v)


def literal(t, v):
    """A constant of type T and value V as C text that every dialect types alike."""
    bits, signed, _ = TYPES[t]
    if t == 'int':
        return '(%d)' % v if v != -2**31 else '(-2147483647-1)'
    if t == 'unsigned':
        return '%du' % v
    if t == 'long long':
        return '(%dLL)' % v if v != -2**63 else '(-9223372036854775807LL-1)'
    if t == 'unsigned long long':
        return '%dULL' % v
    # Narrower and long types by a conversion of an int or unsigned constant.
    if signed:
        return '((%s)%s)' % (t, literal('int', v))
    return '((%s)%s)' % (t, literal('unsigned', v))


class Gen:
    def __init__(self, seed, cxx):
        self.rng = random.Random(seed)
        self.cxx = cxx

    def constant(self, prev, cur_t):
        """A constant related to PREV (a multiple or a divisor of it) or a fresh base,
        mostly of the type the operation is done in (CUR_T promoted)."""
        rng = self.rng
        if prev and rng.random() < 0.7:
            p = abs(prev)
            c = rng.choice([p, p * rng.choice([2, 3, 4, 6, 16, 1 << 16, 1 << 20]),
                            max(1, p // rng.choice([2, 3, 4, 16, 64, 1024]))])
        else:
            c = rng.choice(BASES)
        t = promoted(cur_t)
        if rng.random() < 0.35:
            t = rng.choice(['int', 'unsigned', 'long long', 'unsigned long long', 'long', 'unsigned long',
                            'short', 'unsigned char'])
        if TYPES[t][1] and rng.random() < 0.3:
            c = -c
        return t, wrap(t, c)

    def expression(self, x_type, values):
        """The text and type of a chain over x of X_TYPE, and the VALUES of x for
        which every step is defined (Undefined when too few are)."""
        rng = self.rng
        text, cur_t = 'x', x_type
        vals = {v: v for v in values}
        prev = None
        for step in range(3):
            prefix = ''
            r = rng.random()
            if r < 0.2:
                to = rng.choice(list(TYPES))
                if rng.random() < 0.5 and cur_t in UNSIGNED_OF:
                    to = UNSIGNED_OF[cur_t]
                elif rng.random() < 0.5:
                    to = {v: k for k, v in UNSIGNED_OF.items()}.get(cur_t, to)
                prefix = '(%s)' % to
                vals = {x: wrap(to, v) for x, v in vals.items()}
                cur_t = to
            elif r < 0.26:
                prefix = rng.choice(['~', '-'])
                t = promoted(cur_t)
                lo = limits(t)[0]
                if prefix == '~':
                    vals = {x: wrap(t, ~v) for x, v in vals.items()}
                else:
                    vals = {x: wrap(t, -v) for x, v in vals.items() if not (TYPES[t][1] and v == lo)}
                cur_t = t
            op = rng.choice(STEP_OPS[step])
            if op in ('<<', '>>'):
                ct, c = 'int', rng.choice([1, 1, 2, 3, 7, 15, 16, 31, 32, 40, 63])
            else:
                ct, c = self.constant(prev, cur_t)
                prev = c
            new = {}
            t = None
            for x, v in vals.items():
                try:
                    t, new[x] = binop(op, cur_t, v, ct, c)
                except Undefined:
                    pass
            if t is None or len(new) < 5:
                raise Undefined()
            vals = new
            text = '(%s(%s) %s %s)' % (prefix, text, op, literal(ct, c))
            cur_t = t
        return text, cur_t, sorted(vals)

    def program(self):
        rng = self.rng
        out = ['/* Generated by gen_const_chains.py%s %s: chains of operations by constants. */' %
               (' --cxx' if self.cxx else '', sys.argv[-1]),
               '#include <stdio.h>']
        body = []
        n = 0
        while n < 40:
            x_type = rng.choice(list(TYPES))
            lo, hi = limits(x_type)
            edges = [0, 1, 2, 3, 7, 100, hi, hi - 1, hi // 3, lo, lo + 1, lo // 3, 2423225554, 0x10000000,
                     2147483647, -1, -2, -7, -1001, -100, 12345, -12345, 0x1234567, -0x1234567]
            values = sorted({wrap(x_type, v) for v in edges})
            try:
                text, t, values = self.expression(x_type, values)
            except Undefined:
                continue
            n += 1
            name = 'src%d' % n
            out.append('static volatile %s %s[] = {%s};' %
                       (x_type, name, ', '.join(literal(x_type, v) for v in values)))
            fmt, cast = ('%lld', 'long long') if TYPES[t][1] else ('%llu', 'unsigned long long')
            body += ['  for (i = 0; i < %d; i++) {' % len(values),
                     '    %s x = %s[i];' % (x_type, name),
                     '    printf("%d %%d %s\\n", i, (%s)%s);' % (n, fmt, cast, text),
                     '  }']
        out += ['int main(void) {', '  int i;'] + body + ['  return 0;', '}']
        return '\n'.join(out)


def main():
    cxx = '--cxx' in sys.argv[1:-1]
    print(Gen(int(sys.argv[-1]), cxx).program())


main()
