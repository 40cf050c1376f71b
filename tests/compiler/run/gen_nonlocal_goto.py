#!/usr/bin/env python3
"""Writes a program of loops whose calls may leave by a nonlocal goto, and
its expected output.

Each receiving function declares a label that its nested function jumps
to; its loops call helper functions (some of them inline, some calling
another helper) that compute several values of their own and now and then
call the nested function, which leaves them all. The label stands after
the loop (the function returns what its variables held at the call), at
the end of the loop body (the loop goes on), or before the loop (the loop
runs again, a bounded number of times); or the loop has no call and the
call after it leaves. The receivers' callers keep several values live
across the call and print them after it, so that registers clobbered by
the frames the goto leaves show. The nested function may change a
variable of the receiver before it leaves, and a label in the body may end
a loop inside the loop. clang has no nested functions: the program's
output is computed here, by running the same statements on a model of
32-bit unsigned arithmetic. With --throw the program is C++: a throw to a
handler of the receiver takes the place of the goto, with the same output;
the thrown class has a destructor, which the handler runs when it ends,
and the receiver's variables are register variables, so that unoptimised
code keeps them in registers across the handler.
With --middle (C only) each receiver also has a second nested function
between its loop and the helpers, with an array of variable size that it
fills by calls of a helper, so that the goto leaves a nested frame that
holds a variable-size array; some of the loop's calls go through it.
With --peer some of the helpers, and every helper they call, are written
to a C unit PEER instead, to be built by another compiler (without
exception handling): the throw or the goto then passes frames that are
removed without their epilogues. Each such helper puts values of its own
in the call-saved registers bx, si and di before it calls, and the
receivers' variables are register variables. The program computes what
the seed's program without --peer does.

    gen_nonlocal_goto.py [--throw | --middle] [--peer PEER] SEED PROGRAM EXPECTED
"""
import random
import sys

MASK = 0xffffffff
# The throw form (--throw): a C++ program in which a throw to a handler of
# the receiver takes the place of the nested function's goto.
THROW = False
# The middle form (--middle): a nested function with a variable-size array
# between the receiver's loop and the helpers.
MIDDLE = False
# With --peer some helpers are in a C unit.
PEER = False


class Leave(Exception):
    """The nested function's goto, carrying the value it stored."""

    def __init__(self, value):
        super().__init__()
        self.value = value


# Expressions: ('v', name), ('k', constant) or (op, left, right).
OPS = ['+', '-', '*', '^', '|', '&']


def evaluate(e, env):
    if e[0] == 'v':
        return env[e[1]]
    if e[0] == 'k':
        return e[1]
    a, b = evaluate(e[1], env), evaluate(e[2], env)
    op = e[0]
    if op == '+':
        return (a + b) & MASK
    if op == '-':
        return (a - b) & MASK
    if op == '*':
        return (a * b) & MASK
    if op == '^':
        return a ^ b
    if op == '|':
        return a | b
    return a & b


def text(e):
    if e[0] == 'v':
        return e[1]
    if e[0] == 'k':
        return '%uu' % e[1]
    return '(%s %s %s)' % (text(e[1]), e[0], text(e[2]))


def expression(r, names, depth=2):
    if depth == 0 or r.random() < 0.3:
        if r.random() < 0.75:
            return ('v', r.choice(names))
        return ('k', r.randint(0, 40))
    return (r.choice(OPS), expression(r, names, depth - 1), expression(r, names, depth - 1))


def mix(r, names):
    """A sum in which every one of NAMES counts."""
    e = ('*', ('v', names[0]), ('k', r.randrange(1, 64, 2)))
    for n in names[1:]:
        e = ('+', e, ('*', ('v', n), ('k', r.randrange(1, 64, 2))))
    return e


class Helper:
    """static unsigned NAME(unsigned a, unsigned b, unsigned c, void (*h)(unsigned))"""

    def __init__(self, r, index, later):
        self.name = 'mid%d' % index
        self.inline = r.random() < 0.35
        # Written to the C unit of --peer.
        self.foreign = False
        names = ['a', 'b', 'c']
        self.temps = []
        for t in range(r.randint(2, 7)):
            tname = 't%d' % t
            self.temps.append((tname, expression(r, names)))
            names.append(tname)
        self.names = names
        # The nested function is called when (a ^ b) & 7 is this value.
        self.leave_when = r.randint(0, 7)
        self.leave_value = expression(r, names)
        self.inner = None
        if later and r.random() < 0.4:
            self.inner = (r.choice(later), [expression(r, names, 1) for _ in range(3)])
        self.result = ('+', mix(r, names), expression(r, names, 2))

    def prototype(self):
        return 'unsigned %s(unsigned a, unsigned b, unsigned c, void (*h)(unsigned))' % self.name

    def c_text(self):
        if self.foreign:
            lines = [self.prototype() + ' {']
        else:
            lines = ['static %s%s {' % ('inline ' if self.inline else '', self.prototype())]
        lines.append('  unsigned %s;' % ', '.join('%s = %s' % (n, text(e)) for n, e in self.temps))
        if self.foreign:
            lines.append('  __asm__ volatile("movl $%d, %%%%ebx\\n\\tmovl $%d, %%%%esi\\n\\tmovl $%d, %%%%edi"'
                         ' : : : "ebx", "esi", "edi");' % self.junk)
        lines.append('  if (((a ^ b) & 7u) == %du) h(%s);' % (self.leave_when, text(self.leave_value)))
        if self.inner:
            helper, args = self.inner
            lines.append('  t0 += %s(%s, h);' % (helper.name, ', '.join(text(a) for a in args)))
        lines.append('  return %s;' % text(self.result))
        lines.append('}')
        return '\n'.join(lines)

    def run(self, args):
        env = dict(zip(['a', 'b', 'c'], args))
        for n, e in self.temps:
            env[n] = evaluate(e, env)
        if ((env['a'] ^ env['b']) & 7) == self.leave_when:
            raise Leave(evaluate(self.leave_value, env))
        if self.inner:
            helper, args = self.inner
            env['t0'] = (env['t0'] + helper.run([evaluate(a, env) for a in args])) & MASK
        return evaluate(self.result, env)


class Middle:
    """The receiver's nested unsigned m(unsigned a, unsigned b, unsigned c):
    an array of (a & 3) + 1 elements, each the result of a call of the
    helper, summed with odd weights."""

    name = 'm'

    def __init__(self, r, helpers):
        self.helper = r.choice(helpers)
        self.weight = r.randrange(1, 64, 2)

    def c_text(self):
        return ('  unsigned m(unsigned a, unsigned b, unsigned c) {\n'
                '    unsigned w[(a & 3u) + 1], q, s = b;\n'
                '    for (q = 0; q <= (a & 3u); q++) { w[q] = %s(a + q, b ^ q, c, h); s += w[q] * %du; }\n'
                '    return s + w[a & 3u];\n'
                '  }' % (self.helper.name, self.weight))

    def run(self, args):
        a, b, c = args
        w = []
        total = b
        for q in range((a & 3) + 1):
            w.append(self.helper.run([(a + q) & MASK, b ^ q, c]))
            total = (total + w[q] * self.weight) & MASK
        return (total + w[a & 3]) & MASK


# Statements of a loop body: ('set', var, op, expr) or
# ('call', var, op, helper, [three exprs]) (the helper may be the middle
# function); op is '=', '+=' or '^='.
def run_statement(s, env):
    if s[0] == 'set':
        value = evaluate(s[3], env)
    else:
        value = s[3].run([evaluate(a, env) for a in s[4]])
    var, op = s[1], s[2]
    if op == '=':
        env[var] = value
    elif op == '+=':
        env[var] = (env[var] + value) & MASK
    else:
        env[var] ^= value


def statement_text(s):
    if s[0] == 'set':
        return '%s %s %s;' % (s[1], s[2], text(s[3]))
    if isinstance(s[3], Middle):
        return '%s %s m(%s);' % (s[1], s[2], ', '.join(text(a) for a in s[4]))
    return '%s %s %s(%s, h);' % (s[1], s[2], s[3].name, ', '.join(text(a) for a in s[4]))


PLACES = ['after', 'in_body', 'before', 'call_after']


class Receiver:
    def __init__(self, r, index, helpers):
        self.name = 'receiver%d' % index
        self.place = r.choice(PLACES)
        self.kind = r.choice(['for', 'while', 'do'])
        # A known count lets the loop unroll completely.
        self.bound = r.choice(['n', 'n', 'n + 2u', str(r.randint(2, 6)) + 'u'])
        self.vars = ['s%d' % v for v in range(r.randint(1, 6))]
        self.init = [r.randint(0, 20) for _ in self.vars]
        # The label ends the body of a loop inside the loop over i.
        self.inner = self.place == 'in_body' and r.random() < 0.5
        # The nested function also changes a variable of the receiver.
        self.touch = r.choice(self.vars) if r.random() < 0.4 else None
        names = self.vars + ['i', 'j', 'n']
        body = []
        for _ in range(r.randint(1, 4)):
            body.append(('set', r.choice(self.vars), r.choice(['=', '+=', '^=']), expression(r, names)))
        calls = 0 if self.place == 'call_after' else r.randint(1, 2)
        for _ in range(calls):
            at = r.randint(0, len(body))
            body.insert(at, ('call', r.choice(self.vars), r.choice(['+=', '^=', '=']), r.choice(helpers),
                             [expression(r, names, 1) for _ in range(3)]))
        self.body = body
        self.after = None
        if self.place == 'call_after':
            self.after = ('call', r.choice(self.vars), '+=', r.choice(helpers), [expression(r, names, 1) for _ in range(3)])
        # What the normal path sets anew after the loop, before it returns.
        self.overwrite = [v for v in self.vars if r.random() < 0.5]
        self.result = ('^', mix(r, self.vars + ['i']), expression(r, names, 2))
        self.landed = ('^', mix(r, self.vars + ['i', 'ev']), expression(r, names, 1))
        self.middle = None
        if MIDDLE:
            self.middle = Middle(r, helpers)
            calls = [k for k, st in enumerate(self.body) if st[0] == 'call']
            if self.after:
                self.after = self.after[:3] + (self.middle,) + self.after[4:]
            for k in calls:
                if not self.after or r.random() < 0.6:
                    st = self.body[k]
                    self.body[k] = st[:3] + (self.middle,) + st[4:]

    def bound_value(self, env):
        b = self.bound
        if b == 'n':
            return env['n']
        if b == 'n + 2u':
            return env['n'] + 2
        return int(b[:-1])

    def declaration(self):
        # In the throw form and with --peer they are register variables,
        # which an unoptimised build keeps in registers too.
        return '  %sunsigned ev = 0, tries = 0, i = 0, j = 0, %s;' % (
            'register ' if PEER or THROW else '', ', '.join('%s = %du' % (v, k) for v, k in zip(self.vars, self.init)))

    def loop_text(self, extra=''):
        bound = self.bound + extra
        body = ['    ' + statement_text(s) for s in self.body]
        if self.place == 'in_body' and THROW:
            body = ['    try {'] + ['  ' + b for b in body] + ['    } %s }' % self.handler_text()]
        elif self.place == 'in_body':
            body.append('  next:;')
        if self.inner:
            body = ['    for (j = 0; j < 2u; j++) {'] + ['  ' + b for b in body] + ['    }']
        if self.kind == 'for':
            return ['  for (i = 0; i < %s; i++) {' % bound] + body + ['  }']
        if self.kind == 'while':
            return ['  i = 0;', '  while (i < %s) {' % bound] + body + ['    i++;', '  }']
        return ['  i = 0;', '  do {'] + body + ['  } while (++i < %s);' % bound]

    def c_text(self):
        if THROW:
            return self.cxx_text()
        label = 'next' if self.place == 'in_body' else 'landed'
        lines = ['static unsigned %s(unsigned n) {' % self.name, '  __label__ %s;' % label]
        lines.append(self.declaration())
        touch = ' %s += v;' % self.touch if self.touch else ''
        if self.place == 'in_body':
            lines.append('  void h(unsigned v) { ev += v;%s goto next; }' % touch)
        else:
            lines.append('  void h(unsigned v) { ev = v;%s goto landed; }' % touch)
        if self.middle:
            lines.append(self.middle.c_text())
        if self.place == 'before':
            lines.append('landed:')
            lines.append('  if (tries++ > 2) return %s;' % text(self.landed))
            lines += self.loop_text(' + tries')
        else:
            lines += self.loop_text()
        if self.after:
            lines.append('  ' + statement_text(self.after))
        for v in self.overwrite:
            lines.append('  %s = 1u;' % v)
        if self.place == 'in_body':
            lines.append('  return %s + ev;' % text(self.result))
        else:
            lines.append('  i = 0;')
            lines.append('  return %s;' % text(self.result))
        if self.place in ('after', 'call_after'):
            lines.append('landed:')
            lines.append('  return %s;' % text(self.landed))
        lines.append('}')
        return '\n'.join(lines)

    def land(self, env, value):
        """What the nested function does before its goto."""
        if self.place == 'in_body':
            env['ev'] = (env['ev'] + value) & MASK
        else:
            env['ev'] = value
        if self.touch:
            env[self.touch] = (env[self.touch] + value) & MASK

    def run_body(self, env):
        try:
            for s in self.body:
                run_statement(s, env)
        except Leave as leave:
            if self.place != 'in_body':
                raise
            self.land(env, leave.value)

    def handler_text(self):
        """The handler of the throw form: what the nested function does.
        Every other receiver catches a copy."""
        ev = 'ev += e.v;' if self.place == 'in_body' else 'ev = e.v;'
        touch = ' %s += e.v;' % self.touch if self.touch else ''
        caught = 'Leave e' if int(self.name[len('receiver'):]) % 2 else 'Leave &e'
        return 'catch (%s) { %s%s' % (caught, ev, touch)

    def cxx_text(self):
        """The same function with a throw in place of the goto: the try
        block holds what the goto may leave, the handler stands where the
        label does."""
        lines = ['static unsigned %s(unsigned n) {' % self.name]
        lines.append(self.declaration())
        tail = []
        if self.after:
            tail.append('  ' + statement_text(self.after))
        tail += ['  %s = 1u;' % v for v in self.overwrite]
        if self.place == 'in_body':
            lines += self.loop_text()
            lines += tail
            lines.append('  return %s + ev;' % text(self.result))
        elif self.place == 'before':
            lines.append('  for (;;) {')
            lines.append('    if (tries++ > 2) return %s;' % text(self.landed))
            lines.append('    try {')
            lines += ['    ' + l for l in self.loop_text(' + tries')]
            lines += ['    ' + l for l in tail]
            lines += ['      i = 0;', '      return %s;' % text(self.result)]
            lines.append('    } %s }' % self.handler_text())
            lines.append('  }')
        else:
            lines.append('  try {')
            lines += ['  ' + l for l in self.loop_text()]
            lines += ['  ' + l for l in tail]
            lines += ['    i = 0;', '    return %s;' % text(self.result)]
            lines.append('  } %s return %s; }' % (self.handler_text(), text(self.landed)))
        lines.append('}')
        return '\n'.join(lines)

    def run_loop(self, env, extra):
        bound = lambda: (self.bound_value(env) + extra) & MASK
        env['i'] = 0
        first = True
        while True:
            if self.kind != 'do' or not first:
                if not env['i'] < bound():
                    break
            first = False
            if self.inner:
                env['j'] = 0
                while env['j'] < 2:
                    self.run_body(env)
                    env['j'] += 1
            else:
                self.run_body(env)
            env['i'] = (env['i'] + 1) & MASK
            if self.kind == 'do' and not env['i'] < bound():
                break

    def finish(self, env):
        if self.after:
            run_statement(self.after, env)
        for v in self.overwrite:
            env[v] = 1
        if self.place == 'in_body':
            return (evaluate(self.result, env) + env['ev']) & MASK
        env['i'] = 0
        return evaluate(self.result, env)

    def run(self, n):
        env = {'n': n, 'ev': 0, 'tries': 0, 'i': 0, 'j': 0}
        env.update(zip(self.vars, self.init))
        if self.place == 'before':
            while True:
                tries = env['tries']
                env['tries'] += 1
                if tries > 2:
                    return evaluate(self.landed, env)
                try:
                    self.run_loop(env, env['tries'])
                    return self.finish(env)
                except Leave as leave:
                    self.land(env, leave.value)
        try:
            self.run_loop(env, 0)
            return self.finish(env)
        except Leave as leave:
            self.land(env, leave.value)
            return evaluate(self.landed, env)


class Caller:
    """Keeps several values across the call and prints them after it."""

    def __init__(self, r, index, receiver):
        self.name = 'caller%d' % index
        self.receiver = receiver
        self.values = [('c%d' % k, expression(r, ['n'] + ['c%d' % j for j in range(k)], 2))
                       for k in range(r.randint(1, 6))]
        self.repeat = r.random() < 0.4

    def c_text(self):
        lines = ['static void %s(unsigned n) {' % self.name]
        lines.append('  unsigned k, r, %s;' % ', '.join('%s = %s' % (v, text(e)) for v, e in self.values))
        fmt = ' '.join('%s=%%u' % v for v, _ in self.values)
        args = ', '.join(v for v, _ in self.values)
        if self.repeat:
            lines.append('  for (k = 0; k < 2; k++) {')
            lines.append('    r = %s(n + k);' % self.receiver.name)
            lines.append('    printf("%s n=%%u k=%%u r=%%u %s\\n", n, k, r, %s);' % (self.name, fmt, args))
            first = self.values[0][0]
            lines.append('    %s += r;' % first)
            lines.append('  }')
        else:
            lines.append('  r = %s(n);' % self.receiver.name)
            lines.append('  printf("%s n=%%u r=%%u %s\\n", n, r, %s);' % (self.name, fmt, args))
        lines.append('}')
        return '\n'.join(lines)

    def run(self, n, out):
        env = {'n': n}
        for v, e in self.values:
            env[v] = evaluate(e, env)
        shown = lambda: ' '.join('%s=%u' % (v, env[v]) for v, _ in self.values)
        if self.repeat:
            for k in range(2):
                r = self.receiver.run(n + k)
                out.append('%s n=%u k=%u r=%u %s' % (self.name, n, k, r, shown()))
                first = self.values[0][0]
                env[first] = (env[first] + r) & MASK
        else:
            r = self.receiver.run(n)
            out.append('%s n=%u r=%u %s' % (self.name, n, r, shown()))


def main():
    global THROW, PEER
    args = sys.argv[1:]
    global MIDDLE
    if args and args[0] == '--throw':
        THROW = True
        args = args[1:]
    if args and args[0] == '--middle':
        MIDDLE = True
        args = args[1:]
    peer = None
    if args and args[0] == '--peer':
        peer = args[1]
        PEER = True
        args = args[2:]
    seed = int(args[0])
    r = random.Random(seed)
    helpers = []
    count = r.randint(3, 6)
    # A helper calls only helpers made before it, so that none recurses.
    for k in range(count):
        helpers.append(Helper(r, k, helpers[:]))
    if peer:
        # Drawn apart, so that the program stays the one of the seed. A
        # helper of the C unit calls only helpers of the C unit: from the
        # last helper down, what a foreign one calls becomes foreign too.
        pr = random.Random(seed * 7919 + 1)
        for h in helpers:
            h.foreign = pr.random() < 0.5
            h.junk = tuple(pr.randint(1, 0x7fffffff) for _ in range(3))
        if not any(h.foreign for h in helpers):
            helpers[0].foreign = True
        for h in reversed(helpers):
            if h.foreign and h.inner:
                h.inner[0].foreign = True
    receivers = [Receiver(r, k, helpers) for k in range(r.randint(2, 5))]
    callers = [Caller(r, k, rc) for k, rc in enumerate(receivers)]
    ns = sorted(r.sample(range(0, 9), 4))
    lines = ['/* Generated by gen_nonlocal_goto.py from seed %d. */' % seed, '#include <stdio.h>', '']
    if THROW:
        # The nested function of each receiver becomes one function that
        # throws what it would have stored.
        lines += ['static unsigned left;', '', 'struct Leave {', '  unsigned v;', '  Leave(unsigned x) : v(x) {}',
                  '  ~Leave() { left++; }', '};', '',
                  'static void h(unsigned v) { throw Leave(v); }', '']
    if peer:
        lines += ['%s%s;' % ('extern "C" ' if THROW else 'extern ', h.prototype()) for h in helpers if h.foreign] + ['']
        with open(peer, 'w') as f:
            f.write('/* Generated by gen_nonlocal_goto.py from seed %d. */\n\n' % seed)
            f.write('\n'.join(h.c_text() + '\n' for h in helpers if h.foreign))
    lines += [h.c_text() + '\n' for h in helpers if not h.foreign]
    lines += [rc.c_text() + '\n' for rc in receivers]
    lines += [c.c_text() + '\n' for c in callers]
    lines.append('int main(void) {')
    lines.append('  unsigned n;')
    lines.append('  for (n = 0; n < 9; n++) {')
    lines.append('    if (%s) continue;' % ' && '.join('n != %d' % n for n in ns))
    lines += ['    %s(n);' % c.name for c in callers]
    lines.append('  }')
    lines.append('  return 0;')
    lines.append('}')
    out = []
    for n in ns:
        for c in callers:
            c.run(n, out)
    with open(args[1], 'w') as f:
        f.write('\n'.join(lines) + '\n')
    with open(args[2], 'w') as f:
        f.write('\n'.join(out) + '\n')


main()
