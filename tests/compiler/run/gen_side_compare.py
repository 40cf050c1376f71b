#!/usr/bin/env python3
"""Writes a self-checking C program of side-effecting operands in comparisons.

Every statement takes an operand with a side effect (x++, x--, ++x, --x,
*p++, *p--, (*p)++, a call that counts its calls, an assignment, a
compound assignment) of one of the integer types and combines it under
==, !=, <, <=, >, >=, &&, || or ?: with the value of a comparison, a
truth value (!, && or || of other variables), a constant or another
conditional; the whole is stored, tested by an if, passed to a call or
itself compared again. After each statement the program prints the
result and every variable the statement changed, so its output compared
with clang's build shows the operand computed exactly once, with the
value from before or after its side effect as the operator asks. Each
statement changes one variable once and reads no other copy of it, and
no increment reaches the end of its type's range, so the program rests
on no undefined or unspecified order of evaluation.

    gen_side_compare.py SEED > program.c
"""
import random
import sys

# C name, suffix for names, bits, signed
TYPES = [('signed char', 'sc', 8, True), ('unsigned char', 'uc', 8, False), ('short', 'ss', 16, True),
         ('unsigned short', 'us', 16, False), ('int', 'si', 32, True), ('unsigned', 'ui', 32, False),
         ('long', 'sl', 32, True), ('unsigned long', 'ul', 32, False), ('long long', 'sll', 64, True),
         ('unsigned long long', 'ull', 64, False)]
# Values the variables start from: kept one step inside each type's range
# so that an increment or decrement of a signed value cannot overflow.
VALUES = [0, 1, 2, -1, -2, 5, 6, 7, 100, 126, -127, 254, 32766, -32767, 65534, 0x7ffffffe, -0x7fffffff,
          0xfffffffe, 0x123456789]
COMPARE = ['==', '!=', '<', '<=', '>', '>=']


def clamp(t, v):
    """v brought into the range of type t less one step at each end."""
    _, _, bits, signed = t
    if signed:
        lo, hi = -(1 << (bits - 1)) + 1, (1 << (bits - 1)) - 2
    else:
        lo, hi = 0, (1 << bits) - 2
    m = v % (1 << bits)
    if signed and m >= 1 << (bits - 1):
        m -= 1 << bits
    return min(max(m, lo), hi)


def literal(v):
    if v < 0:
        return '(%dLL)' % v
    return '%dLL' % v if v < 1 << 63 else '%dULL' % v


def truth(rng):
    """A value of 0 or 1 that reads only the unchanged variables l, m, n."""
    k = rng.choice([0, 1, 2, 3, 5, 6])
    forms = ['(l > %d)' % k, '(l < %d)' % k, '(0 < u)' if rng.random() < 0.5 else '(u > %d)' % k,
             '(m == %d)' % k, '(!l)', '(!m)', '(l && m)', '(l || n)', '(n && !m)', '(l <= m)',
             '(k0 != (l > %d))' % k, '(n ? m > %d : l < %d)' % (k, k), '(l < m < n)', '((l > %d) == (m > %d))' % (k, k)]
    return rng.choice(forms)


def other(rng):
    """The second operand: a truth value, a constant or another conditional."""
    r = rng.random()
    if r < 0.6:
        return truth(rng)
    if r < 0.8:
        return rng.choice(['0', '1', '2', '-1', '(-2)', '7', '255', '65536'])
    return '(%s ? %s : %s)' % (truth(rng), rng.choice(['0', '1', '2']), rng.choice(['0', '1', '-1']))


def side(rng, t):
    """An operand with a side effect on a variable of type t, and what it changes (each with its type)."""
    _, s, _, _ = t
    x = 'x_%s' % s
    forms = [('%s++' % x, [x]), ('%s--' % x, [x]), ('++%s' % x, [x]), ('--%s' % x, [x]),
             ('*p_%s++' % s, ['*p_%s' % s, 'p_%s - a_%s' % (s, s)]),
             ('*p_%s--' % s, ['*p_%s' % s, 'p_%s - a_%s' % (s, s)]),
             ('(*p_%s)++' % s, ['a_%s[1]' % s]), ('f_%s()' % s, ['calls', x]),
             ('(%s = y_%s)' % (x, s), [x]), ('(%s += 1)' % x, [x]), ('(%s -= 1)' % x, [x]),
             ('(%s ^= 1)' % x, [x])]
    text, changed = rng.choice(forms)
    return text, [(c, t) for c in changed]


def statement(rng, t):
    """A statement of side-effecting operands: its lines, what it changes and the types it uses."""
    op, changed = side(rng, t)
    used = [t]
    o = other(rng)
    shape = rng.random()
    binop = rng.choice(COMPARE + ['&&', '||', '&', '|', '^'])
    if rng.random() < 0.15:
        # A second operand with a side effect, on a variable of another type.
        t2 = rng.choice([u for u in TYPES if u != t])
        o, changed2 = side(rng, t2)
        changed = changed + changed2
        used.append(t2)
    elif rng.random() < 0.1:
        op = rng.choice(['!%s' % op, '(%s != 0)' % op, '(%s == 0)' % op, '(%s > 0)' % op])
    if rng.random() < 0.5:
        e = '(%s %s %s)' % (op, binop, o)
    else:
        e = '(%s %s %s)' % (o, binop, op)
    if shape < 0.15:
        # A conditional choosing by the comparison, or the operand in an arm.
        if rng.random() < 0.5:
            e = '(%s ? %s : %s)' % (e, rng.choice(['3', 'l']), rng.choice(['4', 'm']))
        else:
            e = '(%s ? (%s) : %s)' % (truth(rng), op, rng.choice(['0', '1', 'l']))
    elif shape < 0.25:
        e = '(%s %s %s)' % (e, rng.choice(COMPARE), truth(rng))
    if shape >= 0.25 and shape < 0.45:
        return ['if %s r = 11; else r = 12;' % e], changed, used
    if shape >= 0.45 and shape < 0.55:
        return ['r = take((long long)%s);' % e], changed, used
    if shape >= 0.55 and shape < 0.65:
        return ['w_%s = %s; r = w_%s;' % (t[1], e, t[1])], changed, used
    return ['r = %s;' % e], changed, used


def main():
    seed = int(sys.argv[1])
    rng = random.Random(seed)
    out = ['/* Generated by gen_side_compare.py %d: side-effecting operands in comparisons. */' % seed,
           '#include <stdio.h>',
           'static volatile long long src[] = {%s};' % ', '.join(literal(v) for v in VALUES),
           'static int line, calls;',
           'static long long r;',
           'static int l, m, n, k0;',
           'static unsigned u;',
           'static long long take(long long v) { return v * 3 + 1; }',
           'static void out(long long a, long long b) { printf("%d %lld %lld\\n", line++, a, b); }',
           'static void outu(unsigned long long a) { printf("%d u %llu\\n", line++, a); }']
    for tname, s, _, _ in TYPES:
        out.append('static %s x_%s, y_%s, w_%s, a_%s[4], *p_%s;' % (tname, s, s, s, s, s))
        out.append('static %s f_%s(void) { calls++; return x_%s++; }' % (tname, s, s))
    out += ['int main(void) {', '  int i;', '  for (i = 0; i < %d; i++) {' % len(VALUES),
            '    l = (int)src[i] & 7; m = (int)src[(i + 1) %% %d] & 3; n = i & 1; k0 = i %% 3;' % len(VALUES),
            '    u = (unsigned)i & 1;']
    for t in TYPES:
        tname, s, _, _ = t
        # Each variable starts at a value kept away from its type's ends.
        vals = ', '.join(literal(clamp(t, v)) for v in VALUES)
        out.append('    { static const long long v[] = {%s};' % vals)
        out.append('      x_%s = (%s)v[i]; y_%s = (%s)v[(i + 2) %% %d];' % (s, tname, s, tname, len(VALUES)))
        out.append('      a_%s[0] = (%s)v[(i + 1) %% %d]; a_%s[1] = (%s)v[(i + 3) %% %d]; '
                   'a_%s[2] = (%s)v[(i + 4) %% %d]; a_%s[3] = 0; }' %
                   (s, tname, len(VALUES), s, tname, len(VALUES), s, tname, len(VALUES), s))
    for _ in range(rng.randrange(30, 45)):
        t = rng.choice(TYPES)
        lines, changed, used = statement(rng, t)
        # A fresh start for each variable used, its pointer and elements, so
        # that no run of increments reaches the end of the type's range.
        for tname, s, _, _ in used:
            out.append('    x_%s = (%s)src[(i + %d) %% %d] %% 100; p_%s = &a_%s[1]; a_%s[1] = (%s)(x_%s + 1);' %
                       (s, tname, rng.randrange(len(VALUES)), len(VALUES), s, s, s, tname, s))
        for text in lines:
            out.append('    ' + text)
        out.append('    out(r, 0);')
        for c, ct in changed:
            if ct[2] == 64 and not ct[3] and c != 'calls':
                out.append('    outu(%s);' % c)
            else:
                out.append('    out(0, (long long)(%s));' % c)
    out += ['  }', '  printf("calls %d\\n", calls);', '  return 0;', '}']
    print('\n'.join(out))


main()
