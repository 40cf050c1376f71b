#!/usr/bin/env python3
"""Writes a self-checking C program of random floating expressions.

Functions over float, double and long double parameters return random
expressions of the four operations, negation, casts between the floating
types, truncations to int and back, conversions of ints, and conditionals
on floating comparisons. Divisors are kept away from zero and results are
printed as integers only while they fit, so the output compared with clang's
build checks the 80387 patterns, the register-stack conversion and the
conversions without resting on undefined behaviour.

    gen_float_arith.py SEED > program.c
"""
import random
import sys

TYPES = ['float', 'double', 'long double']
LITERALS = ['1.5', '-2.25', '0.5', '3.0', '100.0', '-0.125', '7.75', '2.0', '1.0', '0.0']
RELATIONS = ['<', '>', '<=', '>=', '==', '!=']


def expr(depth, names):
    if depth == 0 or random.random() < 0.3:
        r = random.random()
        if r < 0.5:
            return random.choice(names)
        if r < 0.7:
            return '(double)i%d' % random.randint(0, 2)
        return random.choice(LITERALS)
    op = random.choice(['+', '-', '*', '/', '+', '*', 'neg', 'cast', 'cond', 'int'])
    a = expr(depth - 1, names)
    b = expr(depth - 1, names)
    if op == 'neg':
        return '(-(%s))' % a
    if op == 'cast':
        return '((%s)%s)' % (random.choice(TYPES), a)
    if op == 'cond':
        return '((%s %s %s) ? %s : %s)' % (a, random.choice(RELATIONS), b, expr(depth - 1, names),
                                          random.choice(LITERALS))
    if op == 'int':
        return '((double)(int)(%s))' % a
    if op == '/':
        return '(%s / (%s + 1000.5))' % (a, b)
    return '(%s %s %s)' % (a, op, b)


def main():
    seed = int(sys.argv[1])
    random.seed(seed)
    print('/* Random floating expressions (gen_float_arith.py %d). */' % seed)
    print('#include <stdio.h>')
    print('static volatile int i0 = 3, i1 = -7, i2 = 100;')
    functions = []
    for k in range(8):
        result = random.choice(TYPES)
        params = ', '.join('%s p%d' % (random.choice(TYPES), j) for j in range(3))
        print('static %s f%d(%s) { return %s; }' % (result, k, params, expr(4, ['p0', 'p1', 'p2'])))
        functions.append((k, result))
    print('static void show(int k, double v) {')
    print('  if (v < 1e15 && v > -1e15)')
    print('    printf("%d %lld %d\\n", k, (long long)(v * 1000.0), v > 0);')
    print('  else')
    print('    printf("%d big %d\\n", k, v > 0);')
    print('}')
    print('int main(void) {')
    print('  volatile double a = 1.25, b = -3.5, c = 17.0;')
    for k, result in functions:
        print('  show(%d, (double)f%d(a, b, c));' % (k, k))
        print('  show(%d, (double)f%d(c, a, b));' % (k, k))
    print('  return 0;')
    print('}')


main()
