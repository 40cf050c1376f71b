#!/usr/bin/env python3
"""Writes a self-checking C program of loops whose counter steps several times.

Each function walks an array of a random integer type with a counter that is
stepped one to three times in the body (up or down, by different amounts,
sometimes back by a smaller one), reads or updates the element at the
counter after each step, and leaves the loop by a test of the counter, of
an address made from it, or of an address made from it plus a constant,
either at the bottom of the loop or by a break between the steps. The
program prints each function's final counter and its checksum, so the runs
compared with clang's build check the unroller's split counters and
addresses. Every access stays inside the array.

    gen_loop_steps.py SEED > program.c
"""
import random
import sys

TYPES = ['unsigned char', 'signed char', 'short', 'unsigned short', 'int', 'unsigned', 'long long']
# The sums are made in unsigned arithmetic, so that no value overflows.
USES = ['acc += f[i];', 'acc = acc * 3 + f[i];', 'acc ^= (unsigned)f[i + 1] + (unsigned)f[i - 1];',
        'f[i] ^= 1; acc += f[i];',
        'acc += (unsigned)(f + i - g);']


def steps_of(r, down):
    steps = [r.randint(1, 6) for _ in range(r.randint(1, 3))]
    # Now and then one step goes back by less than the others go on.
    if len(steps) > 1 and min(steps) > 1 and r.random() < 0.3:
        steps[r.randrange(len(steps))] = -r.randint(1, min(steps) - 1)
    if sum(steps) <= 0:
        steps = [abs(s) + 1 for s in steps]
    return [-s for s in steps] if down else steps


def loop_function(r, name):
    elem = r.choice(TYPES)
    down = r.random() < 0.3
    steps = steps_of(r, down)
    counter = r.choice(['int', 'long']) if down else r.choice(['int', 'long', 'unsigned'])
    start = r.randint(0, 9) + (1500 if down else 20)
    end = start - r.randint(30, 400) if down else start + r.randint(30, 400)
    shape = r.choice(['do', 'do', 'for', 'while'])
    test_kind = r.choice(['addr', 'addr', 'index', 'addr_plus'])
    break_at = r.randrange(len(steps) + 1) if r.random() < 0.35 else None

    def test(leave):
        op = '>' if down else '<'
        if leave:
            op = '<=' if down else '>='
        if test_kind == 'addr':
            return 'f + i %s end' % op
        if test_kind == 'addr_plus':
            return '&f[i + 2] %s end + 2' % op
        return 'i %s n' % op

    body = []
    for k, s in enumerate(steps):
        if break_at == k:
            body.append('if (%s) break;' % test(True))
        body.append('i += %d;' % s if s > 0 else 'i -= %d;' % -s)
        body.append(r.choice(USES))
    if break_at == len(steps):
        body.append('if (%s) break;' % test(True))
    body = ['    ' + b for b in body]

    lines = ['%s %s(%s *f, %s *end, %s n)' % (counter, name, elem, elem, counter), '{',
             '  %s *g = f; %s i = %d;' % (elem, counter, start), '  (void)g; (void)n; (void)end;']
    if break_at is not None:
        # The other exit never comes: the break leaves the loop.
        forever = 'acc != 0xfffffff1u'
        if shape == 'do':
            lines += ['  do {'] + body + ['  } while (%s);' % forever]
        elif shape == 'for':
            lines += ['  for (;;) {'] + body + ['  }']
        else:
            lines += ['  while (%s) {' % forever] + body + ['  }']
    elif shape == 'do':
        lines += ['  do {'] + body + ['  } while (%s);' % test(False)]
    elif shape == 'for':
        lines += ['  for (; %s;) {' % test(False)] + body + ['  }']
    else:
        lines += ['  while (%s) {' % test(False)] + body + ['  }']
    lines += ['  return i;', '}']
    call = ('  acc = %d; r = %s((%s *)buf, (%s *)buf + %d, %d); printf("%s %%ld %%u\\n", (long)r, acc);'
            % (int(name[4:]), name, elem, elem, end, end, name))
    return lines, call


def main():
    r = random.Random(int(sys.argv[1]))
    out = ['#include <stdio.h>', 'static unsigned long long buf[4096];', 'unsigned acc;']
    calls = []
    for k in range(8):
        lines, call = loop_function(r, 'loop%d' % k)
        out += lines
        calls.append(call)
    out += ['int main(void)', '{', '  long r; int k;',
            '  for (k = 0; k < 4096; k++) buf[k] = 0x9e3779b97f4a7c15ULL * (k + 1);'] + calls
    out += ['  return 0;', '}']
    print('\n'.join(out))


main()
