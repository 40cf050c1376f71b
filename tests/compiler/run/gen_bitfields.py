#!/usr/bin/env python3
"""Writes a self-checking C program of random structures with bit-fields.

Fields of every width of signed and unsigned char, short, int, long and
long long at random offsets, unnamed fields (of width 0 too) and plain
members between them, in ordinary, packed and aligned structures, and
fields of 8 or 16 bits after a zero-width field of every type (sometimes
after a byte or halfword behind it), which layout may turn into ordinary
byte or halfword members. Every named field is initialised statically,
stored from run-time values and then used: in arithmetic, comparisons with
negative constants, shifts, casts to unsigned types, compound assignments,
increments and assignments on copies (their values printed too), through
calls by value, stored to volatiles of the expression's type, and inside
a packed structure that holds the structure at an odd offset. The fields
are also compared (==, !=, <, >=, <=, > and under & masks) with constants
inside their range, just outside it and only in wider types, with other
fields and with the same field of other objects, these compares joined by
&& and || (often all == under && or all != under || on neighbouring
fields, the forms folding merges into one masked compare of a word), as
values, in ?: and in if. The compares draw from a random sequence of their
own, so that the rest of a seed's program is what it was without them.
The program prints the values only (never sizes or offsets, where this
dialect's layout rules differ from clang's), so its output compared with
clang's build checks the layout's consistency, the promotions and the
expansion of the accesses. Each operation is kept to operands whose
range cannot overflow the type it is done in, and a field of a 64-bit
type is never 32 bits wide (the dialects promote it differently).

With --cxx the program is C++ for tarvek and clang++: no attributes on
the structures and a plain copy where C stores into a volatile structure
(C++ has no assignment to one).

    gen_bitfields.py [--cxx] SEED > program.c
"""
import random
import sys

# name, bits, signed
TYPES = [('signed char', 8, True), ('unsigned char', 8, False), ('signed short', 16, True),
         ('unsigned short', 16, False), ('signed int', 32, True), ('unsigned int', 32, False),
         ('signed long', 32, True), ('unsigned long', 32, False), ('signed long long', 64, True),
         ('unsigned long long', 64, False)]
CONSTS = [1, 2, 3, 5, 7, 100, 127, 128, 255, 32767, 65535]
SOURCES = [0, 1, -1, 2, -2, 127, -128, 128, 255, 256, 32767, -32768, 65535, 0x7fffffff, -0x80000000,
           0xffffffff, 0x123456789a, -0x123456789a, 0x7fffffffffffffff, -0x8000000000000000]


class Field:
    def __init__(self, name, tname, bits, signed, width):
        self.name, self.tname, self.bits, self.signed, self.width = name, tname, bits, signed, width
        w = width if width else bits
        self.lo = -(1 << (w - 1)) if signed else 0
        self.hi = (1 << (w - 1)) - 1 if signed else (1 << w) - 1
        # The promoted type: (C name, bits, signed).
        if width and width < 32 or bits < 32:
            self.promoted = ('int', 32, True)
        elif width == 32 or bits == 32:
            self.promoted = ('int', 32, True) if signed else ('unsigned int', 32, False)
        else:
            self.promoted = ('long long', 64, True) if signed else ('unsigned long long', 64, False)


def fits(ptype, lo, hi):
    _, bits, signed = ptype
    if not signed:
        return True  # wraps
    return -(1 << (bits - 1)) <= lo and hi <= (1 << (bits - 1)) - 1


def struct_def(rng, index, cxx):
    """A structure definition and its named fields."""
    fields = []
    lines = []
    for k in range(rng.randrange(3, 9)):
        tname, bits, signed = rng.choice(TYPES)
        r = rng.random()
        if rng.random() < 0.2:
            # A zero-width field of any type (so at every alignment), at
            # times a byte or halfword after it, then a field of 8 or 16
            # bits: layout may make it an ordinary byte or halfword member.
            lines.append('  %s : 0;' % rng.choice(TYPES)[0])
            filler = rng.random()
            if filler < 0.25:
                lines.append('  %s : %d;' % rng.choice([('unsigned char', 8), ('short', 16), ('int', 8)]))
            elif filler < 0.5:
                fname, fbits, fsigned = rng.choice(TYPES[:4])
                lines.append('  %s g%d;' % (fname, k))
                fields.append(Field('g%d' % k, fname, fbits, fsigned, 0))
            width = rng.choice([8, 16])
            tname, bits, signed = rng.choice([t for t in TYPES if t[1] >= width])
            name = 'f%d' % k
            lines.append('  %s %s : %d;' % (tname, name, width))
            fields.append(Field(name, tname, bits, signed, width))
            continue
        if r < 0.1:
            lines.append('  %s : 0;' % tname)
            continue
        if r < 0.2:
            lines.append('  %s : %d;' % (tname, rng.randrange(1, bits + 1)))
            continue
        name = 'f%d' % k
        if r < 0.32:
            align = ' __attribute__((aligned(%d)))' % rng.choice([2, 4, 8]) if rng.random() < 0.3 else ''
            lines.append('  %s %s%s;' % (tname, name, align))
            fields.append(Field(name, tname, bits, signed, 0))
            continue
        width = rng.randrange(1, bits + 1)
        if bits == 64 and width == 32:
            width = rng.choice([31, 33])
        lines.append('  %s %s : %d;' % (tname, name, width))
        fields.append(Field(name, tname, bits, signed, width))
    if not fields:
        lines.append('  unsigned int f9 : 5;')
        fields.append(Field('f9', 'unsigned int', 32, False, 5))
    kind = rng.random()
    attr = ''
    if cxx:
        pass
    elif kind < 0.35:
        attr = ' __attribute__((packed))'
    elif kind < 0.5:
        attr = ' __attribute__((aligned(%d)))' % rng.choice([4, 8, 16])
    text = 'struct S%d {\n%s\n}%s;' % (index, '\n'.join(lines), attr)
    return text, fields


def value_in(f, v):
    """The value v stored into the field (truncated to its width)."""
    w = f.width if f.width else f.bits
    v &= (1 << w) - 1
    if f.signed and v >= 1 << (w - 1):
        v -= 1 << w
    return v


def literal(v):
    if v == -(1 << 63):
        return '(-9223372036854775807LL - 1)'
    if v < 0:
        return '(%dLL)' % v
    return '%dULL' % v if v >= 1 << 63 else '%dLL' % v


def checks(rng, f, a):
    """Expressions on the field access a: (C text, result type name, result signed, result bits)."""
    p = f.promoted
    pname, pbits, psigned = p
    out = []
    k = rng.choice(CONSTS)
    out.append(('(%s)' % a, pname, psigned, pbits))
    for op in ('+', '-'):
        lo, hi = (f.lo + k, f.hi + k) if op == '+' else (f.lo - k, f.hi - k)
        if fits(p, lo, hi):
            out.append(('(%s %s %d)' % (a, op, k), pname, psigned, pbits))
    if fits(p, f.lo - k, f.hi - k):
        out.append(('(%s - %d < 0)' % (a, k), 'int', True, 32))
    for cmp in ('%s > -1', '%s < -%d' % ('%s', k), '%s >= -%d' % ('%s', k), '%s == -1', '-%d < %s' % (k, '%s')):
        out.append(('(%s)' % (cmp % a), 'int', True, 32))
    s = rng.randrange(0, min(pbits, 31))
    out.append(('(%s >> %d)' % (a, s), pname, psigned, pbits))
    out.append(('(((unsigned int)%s) >> %d)' % (a, rng.randrange(0, 32)), 'unsigned int', False, 32))
    out.append(('(((unsigned long long)%s) >> %d)' % (a, rng.randrange(0, 64)), 'unsigned long long', False, 64))
    out.append(('(((unsigned long)%s) %% (-7LL))' % a, 'long long', True, 64))
    out.append(('(((unsigned short)%s) >> 1)' % a, 'int', True, 32))
    out.append(('(((unsigned int)%s) / 3LL)' % a, 'long long', True, 64))
    out.append(('((signed char)%s)' % a, 'signed char', True, 8))
    out.append(('(((unsigned long long)%s) << %d)' % (a, rng.randrange(0, 64)), 'unsigned long long', False, 64))
    if f.lo >= 0:
        s = rng.randrange(0, 8)
        if fits(p, 0, f.hi << s):
            out.append(('(%s << %d)' % (a, s), pname, psigned, pbits))
    m = rng.choice([3, -3, 7])
    if fits(p, min(f.lo * m, f.hi * m), max(f.lo * m, f.hi * m)):
        out.append(('(%s * %d)' % (a, m), pname, psigned, pbits))
    d = rng.choice([2, 3, 7, -3, 16])
    out.append(('(%s / %d)' % (a, d), pname, psigned, pbits))
    out.append(('(%s %% %d)' % (a, d), pname, psigned, pbits))
    for op in ('&', '|', '^'):
        out.append(('(%s %s %d)' % (a, op, rng.choice(CONSTS)), pname, psigned, pbits))
    out.append(('(~%s)' % a, pname, psigned, pbits))
    if fits(p, -f.hi, -f.lo):
        out.append(('(-%s)' % a, pname, psigned, pbits))
    return out


COMPOUND = ['+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=', '++', '--']


def compound(rng, f, a):
    """A compound assignment or increment of the field a, or None when it could overflow."""
    p = f.promoted
    op = rng.choice(COMPOUND)
    k = rng.choice([1, 2, 3, 5, 7, 100])
    if op in ('++', '--'):
        lo, hi = (f.lo + 1, f.hi + 1) if op == '++' else (f.lo - 1, f.hi - 1)
        return ('%s%s' % (a, op) if rng.random() < 0.5 else '%s%s' % (op, a)) if fits(p, lo, hi) else None
    if op == '+=':
        ok = fits(p, f.lo + k, f.hi + k)
    elif op == '-=':
        ok = fits(p, f.lo - k, f.hi - k)
    elif op == '*=':
        ok = fits(p, f.lo * k, f.hi * k)
    elif op == '<<=':
        k = rng.randrange(0, 4)
        ok = (not p[2]) or (f.lo >= 0 and fits(p, 0, f.hi << k))
    elif op == '>>=':
        k = rng.randrange(0, min(p[1], 31))
        ok = True
    else:
        ok = True
    return '%s %s %d' % (a, op, k) if ok else None


def field_printer(f):
    """The output function for a value of the field f."""
    return 'out' if f.signed or f.bits < 64 else 'outu'


def constant(rng, v):
    """A literal of the value v in a type picked at random among those that hold it."""
    if v >= 1 << 64 or v < -(1 << 63):
        v &= (1 << 64) - 1
    if v == -(1 << 63):
        return '(-9223372036854775807LL - 1)'
    if v == -(1 << 31):
        return rng.choice(['(-2147483647 - 1)', '(-2147483648LL)'])
    if v < 0:
        return '(%d%s)' % (v, '' if v > -(1 << 31) and rng.random() < 0.7 else 'LL')
    kinds = []
    if v < 1 << 31:
        kinds += ['', '', '']
    if v < 1 << 32:
        kinds += ['u']
    if v < 1 << 63:
        kinds += ['LL']
    kinds += ['ULL']
    return '%d%s' % (v, rng.choice(kinds))


def compare_constant(rng, f):
    """A constant for a compare with the field f: one of its values, one just
    outside its range, or one that only a wider type holds."""
    w = f.width if f.width else f.bits
    r = rng.random()
    if r < 0.45:
        return rng.choice([f.lo, f.hi, 0, rng.randint(f.lo, f.hi), max(f.lo, -1), min(f.hi, 1)])
    if r < 0.8:
        c = [f.hi + 1, f.lo - 1, 1 << w, (1 << w) - 1, 256, 255, 65536, 0x100 + rng.randint(f.lo, f.hi)]
        if f.signed:
            c += [-(1 << w), 1 << (w - 1)]
        return rng.choice([v for v in c if v < f.lo or v > f.hi] or c)
    return rng.choice([-(1 << 31), (1 << 31) - 1, (1 << 31), (1 << 32) - 1, (1 << 32), (1 << 32) + max(f.lo, 0),
                       -(1 << 32) + f.hi, (1 << 63) - 1, -(1 << 63), (1 << 64) - 1, (1 << 40) + 3])


def field_compare(rng, f, obj, fields, objs, eq=None):
    """One compare of the field f of the object obj: with a constant, under a
    mask, with another field of obj or with f in another object. With eq
    ('==' or '!='), a compare with a constant under that operator."""
    a = '%s.%s' % (obj, f.name)
    r = rng.random() * 0.65 if eq else rng.random()
    if r < 0.45:
        op = eq or rng.choice(['==', '==', '!=', '!=', '<', '>=', '<=', '>'])
        k = constant(rng, compare_constant(rng, f))
        return '%s %s %s' % (a, op, k) if rng.random() < 0.8 else '%s %s %s' % (k, op, a)
    if r < 0.65:
        w = f.width if f.width else f.bits
        m = rng.choice([1, 2, 4, 1 << (w - 1), (1 << w) - 1, 3, 6, 0x100, (1 << w), rng.randrange(1, 1 << min(w, 40))])
        if rng.random() < 0.25 and not eq:
            return '(%s & %s)' % (a, constant(rng, m))
        k = rng.choice([0, m, m & 5, m + 1, 1 << w, rng.randint(f.lo, f.hi) & m])
        return '(%s & %s) %s %s' % (a, constant(rng, m), eq or rng.choice(['==', '!=']), constant(rng, k))
    if r < 0.75:
        return rng.choice(['%s', '!%s']) % a
    if r < 0.88:
        b = rng.choice(fields)
        return '%s %s %s.%s' % (a, rng.choice(['==', '!=', '<', '>=']), obj, b.name)
    other = rng.choice([o for o in objs if o != obj])
    return '%s %s %s.%s' % (a, rng.choice(['==', '!=', '==', '<']), other, f.name)


def compare_test(rng, fields, objs):
    """Compares of fields joined by && and ||, mostly of one object, at times
    all == under && or != under ||, of neighbouring fields: the forms that
    merge into one masked compare of the word that holds them."""
    obj = rng.choice(objs)
    merging = rng.random() < 0.5
    join = rng.choice(['&&', '||'])
    eq = {'&&': '==', '||': '!='}[join] if merging else None
    k = rng.randrange(len(fields))
    text = field_compare(rng, fields[k], obj, fields, objs, eq)
    for _ in range(rng.choice([0, 1, 1, 2, 3])):
        if not merging:
            join = rng.choice(['&&', '||'])
        o = obj if merging or rng.random() < 0.8 else rng.choice(objs)
        f = fields[min(len(fields) - 1, max(0, k + rng.choice([-1, 1, 1, 2])))] if merging else rng.choice(fields)
        right = field_compare(rng, f, o, fields, objs, eq)
        text = '(%s) %s (%s)' % (text, join, right)
        if rng.random() < 0.1:
            text = '!(%s)' % text
    return text


def compare_block(rng, fields, objs, indent):
    """Statements that print field compares as values, in ?: and in if."""
    lines = []
    for _ in range(rng.randrange(6, 12)):
        test = compare_test(rng, fields, objs)
        r = rng.random()
        if r < 0.5:
            lines.append('%sout(%s);' % (indent, test))
        elif r < 0.75:
            lines.append('%sout((%s) ? %d : %d);' % (indent, test, rng.randrange(2, 9), rng.randrange(-9, 2)))
        else:
            lines.append('%sif (%s) out(%d); else out(%d);' % (indent, test, rng.randrange(10, 20), rng.randrange(-20, -10)))
    return lines


def main():
    cxx = sys.argv[1] == '--cxx'
    seed = int(sys.argv[-1])
    rng = random.Random(seed)
    # The compares draw from their own sequence, so that the rest of each
    # seed's program stays as it was.
    crng = random.Random(seed * 7919 + 1)
    structs = [struct_def(rng, i, cxx) for i in range(rng.randrange(2, 5))]
    out = ['/* Generated by gen_bitfields.py %s%d: random structures with bit-fields. */' % ('--cxx ' if cxx else '', seed),
           '#include <stdio.h>',
           'static volatile long long src[] = {%s};' % ', '.join(literal(v) for v in SOURCES),
           'static int line;',
           'static void out(long long v) { printf("%d %lld\\n", line++, v); }',
           'static void outu(unsigned long long v) { printf("%d %llu\\n", line++, v); }']
    for i, (text, fields) in enumerate(structs):
        out.append(text)
        out.append('struct O%d { unsigned char c; struct S%d s; }%s;' % (i, i, '' if cxx else ' __attribute__((packed))'))
        inits = []
        for f in fields:
            inits.append(literal(value_in(f, rng.choice(SOURCES))))
        out.append('struct S%d g%d = {%s};' % (i, i, ', '.join(inits)))
        f = rng.choice(fields)
        out.append('static long long get%d(struct S%d s) { return s.%s; }' % (i, i, f.name))
        out.append('static struct S%d bump%d(struct S%d s) { s.%s += 1; return s; }' % (i, i, i, f.name)
                   if fits(f.promoted, f.lo + 1, f.hi + 1) else
                   'static struct S%d bump%d(struct S%d s) { s.%s ^= 1; return s; }' % (i, i, i, f.name))
    out += ['int main(void) {', '  int i;']
    # The static initialisers.
    for i, (_, fields) in enumerate(structs):
        for f in fields:
            out.append('  %s(g%d.%s);' % ('out' if f.signed or f.bits < 64 else 'outu', i, f.name))
    out.append('  for (i = 0; i < %d; i++) {' % len(SOURCES))
    for i, (_, fields) in enumerate(structs):
        out.append('    {')
        out.append('      struct S%d l, c;' % i)
        out.append('      %sstruct S%d v;' % ('' if cxx else 'volatile ', i))
        for j, f in enumerate(fields):
            out.append('      l.%s = src[(i + %d) %% %d];' % (f.name, j * 3, len(SOURCES)))
        for f in fields:
            for text, tname, signed, bits in checks(rng, f, 'l.' + f.name):
                printer = 'outu' if not signed and bits == 64 else 'out'
                if rng.random() < 0.25:
                    out.append('      { volatile %s t = %s; %s(t); }' % (tname, text, printer))
                else:
                    out.append('      %s(%s);' % (printer, text))
        # Two fields together.
        if len(fields) > 1:
            a, b = rng.sample(fields, 2)
            out.append('      out(l.%s < l.%s);' % (a.name, b.name))
            if fits(a.promoted, a.lo + b.lo, a.hi + b.hi) and fits(b.promoted, a.lo + b.lo, a.hi + b.hi) \
                    and a.promoted[2] == b.promoted[2]:
                out.append('      out((long long)(l.%s + l.%s));' % (a.name, b.name))
        # Copies, compound assignments, calls and a volatile structure.
        out.append('      c = l;')
        for f in fields:
            for _ in range(2):
                op = compound(rng, f, 'c.' + f.name)
                if op and rng.random() < 0.5:
                    out.append('      %s(%s);' % (field_printer(f), op))
                elif op:
                    out.append('      %s;' % op)
            if rng.random() < 0.3:
                out.append('      %s(c.%s = src[(i + %d) %% %d]);' % (field_printer(f), f.name, rng.randrange(len(SOURCES)),
                                                                  len(SOURCES)))
        for f in fields:
            out.append('      %s(c.%s); %s(l.%s);' % ('out' if f.signed or f.bits < 64 else 'outu', f.name,
                                                     'out' if f.signed or f.bits < 64 else 'outu', f.name))
        out.append('      out(get%d(l)); c = bump%d(l); out(get%d(c));' % (i, i, i))
        out.append('      v = l;')
        f = rng.choice(fields)
        op = compound(rng, f, 'v.' + f.name)
        if op:
            out.append('      %s;' % op)
        for f in fields:
            out.append('      %s(v.%s);' % ('out' if f.signed or f.bits < 64 else 'outu', f.name))
        # Field compares with constants inside, outside and wider than the
        # field, with other fields and with the same field of other objects.
        out += compare_block(crng, fields, ['l', 'c', 'v', 'g%d' % i], '      ')
        # The structure inside a packed one, at an odd offset: the values of
        # increments, compound assignments and assignments of its fields.
        out.append('      {')
        out.append('        struct O%d o;' % i)
        out.append('        o.c = (unsigned char)i; o.s = l;')
        for f in fields:
            op = compound(rng, f, 'o.s.' + f.name)
            if op:
                out.append('        %s(%s);' % (field_printer(f), op))
            if rng.random() < 0.3:
                out.append('        %s(o.s.%s = src[(i + %d) %% %d]);' % (field_printer(f), f.name,
                                                                       rng.randrange(len(SOURCES)), len(SOURCES)))
            out.append('        %s(o.s.%s);' % (field_printer(f), f.name))
        out.append('        out(o.c);')
        out.append('      }')
        out.append('    }')
    out += ['  }', '  return 0;', '}']
    print('\n'.join(out))


main()
