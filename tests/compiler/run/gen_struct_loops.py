#!/usr/bin/env python3
"""Writes a self-checking C program of read-only loops over arrays in structures.

Each function takes pointers to a structure, to a second structure and to a
plain array, and runs one to three loops whose bounds are members read
through the pointers (s->lo, s->hi, r->n, with or without a constant off
them), counting up or down by 1, 2 or 4, in for, while and do shapes, some
going on from the counter the last loop left. The bodies only read: sums,
masks, products and maxima of elements of the structures' arrays and of the
plain array, at the counter, next to it and mirrored, so that the unrolled
bodies want more registers than there are and reuse the one that held a
bound's pointer. main calls each function for pairs of bounds that run no
iteration, one to five (every remainder of the unrolled copies) and many,
and prints the results, which the runs compared with clang's build check.
Every access stays inside the arrays.

    gen_struct_loops.py SEED > program.c
"""
import random
import sys

N = 64
TYPES = ['int', 'unsigned', 'short', 'unsigned char', 'signed char', 'long long']
# Terms of the sums, made in unsigned arithmetic so that nothing overflows;
# A and B stand for the structure's arrays, R for the second structure's,
# P for the plain array and K for the index.
TERMS = ['(unsigned)(A[K] + P[K]) & (unsigned)A[K]', '(unsigned)A[K] * (unsigned)B[K]',
         '(unsigned)A[K] ^ (unsigned)P[K + 1]', '(unsigned)R[K] - (unsigned)A[63 - K]',
         '(unsigned)B[K] + (unsigned)R[K + 1] * 3u', '(unsigned)P[K] | (unsigned)B[62 - K]',
         '(unsigned)(A[K] < P[K] ? B[K] : R[K])']


def body_of(r, elem_ref):
    n = r.randint(1, 3)
    stmts = []
    for _ in range(n):
        kind = r.random()
        if kind < 0.2:
            stmts.append('if (m < (unsigned)A[K]) m = (unsigned)A[K];')
        elif kind < 0.3:
            stmts.append('if (P[K]) m2 = (unsigned)B[K];')
        else:
            terms = r.sample(TERMS, r.randint(1, 3))
            stmts.append('acc %s %s;' % (r.choice(['+=', '^=', '+=']), ' + '.join('(%s)' % t for t in terms)))
    return [elem_ref(s) for s in stmts]


def loop_of(r, elem_ref, fresh, down):
    step = r.choice([1, 1, 1, 2, 4])
    shape = r.choice(['for', 'for', 'while', 'do'])
    # The bound a member read through a pointer, as the exit test reads it.
    lo, hi = r.choice([('s->lo', 's->hi'), ('s->lo', 'r->n'), ('r->n - 8', 's->hi')])
    body = body_of(r, elem_ref)
    if down:
        start, test, stepper = '%s - 1' % hi, 'i >= %s' % lo, 'i -= %d' % step
    else:
        start, test, stepper = lo, r.choice(['i < %s' % hi, 'i <= %s - 1' % hi, 'i + 1 <= %s' % hi]), \
            'i += %d' % step
    init = 'i = %s' % start if fresh else ''
    lines = []
    if shape == 'for':
        lines.append('  for (%s; %s; %s) {' % (init, test, stepper))
        lines += ['    ' + b for b in body] + ['  }']
    elif shape == 'while':
        if init:
            lines.append('  %s;' % init)
        lines.append('  while (%s) {' % test)
        lines += ['    ' + b for b in body] + ['    %s;' % stepper, '  }']
    else:
        # A do loop runs its body once: only when its test holds at the start.
        if init:
            lines.append('  %s;' % init)
        lines.append('  if (%s) do {' % test)
        lines += ['    ' + b for b in body] + ['    %s;' % stepper, '  } while (%s);' % test]
    return lines


def function_of(r, name, elem):
    def elem_ref(s):
        return (s.replace('A[', 's->a[').replace('B[', 's->b[').replace('R[', 'r->t[')
                .replace('P[', 'p[').replace('K', 'i'))

    lines = ['unsigned %s(const struct S *s, const struct R *r, const %s *p)' % (name, elem), '{',
             '  int i = 0; unsigned acc = 0, m = 0, m2 = 0;']
    last_down = None
    for _ in range(r.randint(1, 3)):
        down = r.random() < 0.3
        # A loop goes on from the counter the last one left only in the same
        # direction: the counter is then still inside the arrays.
        fresh = down != last_down or r.random() < 0.6
        lines += loop_of(r, elem_ref, fresh, down)
        last_down = down
    lines += ['  return acc + m * 7u + m2 * 13u + (unsigned)i;', '}']
    return lines


def main():
    r = random.Random(int(sys.argv[1]))
    elem = r.choice(TYPES)
    out = ['#include <stdio.h>',
           'struct S { %s a[%d]; int lo, hi; %s b[%d]; };' % (elem, N, elem, N),
           'struct R { int n; %s t[%d]; };' % (elem, N),
           'static struct S s; static struct R q; static %s plain[%d];' % (elem, N)]
    names = []
    for k in range(6):
        name = 'loop%d' % k
        out += function_of(r, name, elem)
        names.append(name)
    # Bounds kept inside 8 .. 62, so that i - 8 .. i + 1 and 63 - i index the
    # arrays; every trip count from none to five and some long ones.
    bounds = [(10, 10), (12, 10), (10, 11), (10, 12), (10, 13), (10, 14), (10, 15), (8, 62), (9, 40),
              (r.randint(8, 30), r.randint(30, 62))]
    out += ['int main(void)', '{', '  int k;',
            '  for (k = 0; k < %d; k++) {' % N,
            '    s.a[k] = (%s)(k * 18 %% 23 - 5); s.b[k] = (%s)(k * 7 %% 11);' % (elem, elem),
            '    q.t[k] = (%s)(k * 5 %% 13 - 2); plain[k] = (%s)(k * 5 %% 7);' % (elem, elem),
            '  }']
    for lo, hi in bounds:
        out.append('  s.lo = %d; s.hi = %d; q.n = %d;' % (lo, hi, min(hi, 62)))
        out.append('  printf("%%d %%d:%s\\n", %d, %d, %s);'
                   % (' %u' * len(names), lo, hi, ', '.join('%s(&s, &q, plain)' % n for n in names)))
    out += ['  return 0;', '}']
    print('\n'.join(out))


main()
