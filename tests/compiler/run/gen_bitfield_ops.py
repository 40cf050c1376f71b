#!/usr/bin/env python3
"""Writes a self-checking C program of operations on bit-fields whose values
are used, with a model of every field's value so that no statement has
undefined behaviour.

The structures hold fields of every width from 1 to 32 bits (and some
wider ones of 64-bit types) of signed and unsigned char, short, int, long
and long long, at times after a zero-width field (where layout may make a
field of 8 or 16 bits an ordinary byte or halfword member), in ordinary and
packed structures. Each statement uses the value of one of:

- a compound assignment of every operator (+= -= *= /= %= &= |= ^= <<= >>=)
  with an int, unsigned, long long or unsigned long long operand (a literal
  or a volatile variable), or a plain assignment of a constant;
- ++ and -- before and after the field, also inside compares with
  constants around the old and the new value;
- ?: with fields in the condition and in the arms, the arms of other
  types than the compare (fields against long long constants, a field
  compared with a constant of another type and chosen as the arm);
- compares of several fields of one object joined by && and || (== under
  &&, != under ||, the forms that folding merges into one masked compare),
  under masks that reach above the field and against constants of the
  other signedness; with --with=zero_tests also tests of the other kind
  joined to them, a masked field against 0 (== 0 under ||, != 0 under &&),
  whose masks take the field's sign bit, bits above the field (copies of a
  signed field's sign there) and bits inside it, one or several.

A value is used by printing it, as the initialiser of a long long or an
int, in a compare, or in if. The model computes each operation in its C
type (the field promoted, the usual arithmetic conversions, i386 two's
complement for conversions, arithmetic right shifts) and leaves out a
statement that would overflow a signed type, divide by zero or shift by
too much or a negative value. In C the value of f++ and f-- has the
field's promoted type here and the field's declared type in the peer, so
a compare of it is made only where both types give the same answer; a
statement that changes a field reads no
other field of its object outside a sequenced condition. The program
prints the values only, so its output compared with clang's build checks
the expansion and folding of the stores, increments and compares.

With --cxx the program is C++ for tarvek and clang++ (no attributes: no
packed structures). --avoid=SHAPES leaves shapes out, --with=SHAPES adds
them (both comma-separated lists); a seed gives the same program as before
unless a shape is added.

    gen_bitfield_ops.py [--cxx] [--avoid=SHAPES] [--with=SHAPES] SEED > program.c
"""
import random
import sys

INT, UINT, LL, ULL = (32, True), (32, False), (64, True), (64, False)
TYPE_NAME = {INT: 'int', UINT: 'unsigned', LL: 'long long', ULL: 'unsigned long long'}
# Declared field types: name, bits, signed.
FIELD_TYPES = [('signed char', 8, True), ('unsigned char', 8, False), ('short', 16, True),
               ('unsigned short', 16, False), ('int', 32, True), ('unsigned int', 32, False),
               ('long', 32, True), ('unsigned long', 32, False), ('long long', 64, True),
               ('unsigned long long', 64, False)]
COMPOUND = ['+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '<<=', '>>=']


def wrap(v, t):
    """v converted to the type t (two's complement)."""
    bits, signed = t
    v &= (1 << bits) - 1
    if signed and v >> (bits - 1):
        v -= 1 << bits
    return v


def in_range(v, t):
    bits, signed = t
    return (-(1 << (bits - 1)) <= v < (1 << (bits - 1))) if signed else (0 <= v < (1 << bits))


def usual(a, b):
    """The common type of two promoted integer types."""
    if a == b:
        return a
    if a[1] == b[1]:
        return a if a[0] >= b[0] else b
    s, u = (a, b) if a[1] else (b, a)
    if u[0] >= s[0]:
        return u
    return s  # long long holds every unsigned int


class Field:
    def __init__(self, name, tname, bits, signed, width):
        self.name, self.tname, self.bits, self.signed, self.width = name, tname, bits, signed, width
        self.lo = -(1 << (width - 1)) if signed else 0
        self.hi = (1 << (width - 1)) - 1 if signed else (1 << width) - 1
        if width < 32:
            self.ptype = INT
        elif width == 32:
            self.ptype = INT if signed else UINT
        else:
            self.ptype = LL if signed else ULL
        # The type the peer gives the value of f++ and f--: the field's
        # declared type, promoted. Ours promotes that value like the field
        # itself (ptype); a compare of a postfix result is made only where
        # both types give one answer.
        if bits < 32:
            self.post_type = INT
        elif bits == 32:
            self.post_type = INT if signed else UINT
        else:
            self.post_type = LL if signed else ULL

    def cut(self, v):
        """v stored into the field."""
        v &= (1 << self.width) - 1
        if self.signed and v >> (self.width - 1):
            v -= 1 << self.width
        return v


def literal(v, t):
    """A literal of the value v (in range of t) with the type t."""
    bits, signed = t
    if t == INT:
        if v == -(1 << 31):
            return '(-2147483647 - 1)'
        return '(%d)' % v if v < 0 else '%d' % v
    if t == UINT:
        return '%du' % v if v < 1 << 31 or True else '%du' % v
    if t == LL:
        if v == -(1 << 63):
            return '(-9223372036854775807LL - 1)'
        return '(%dLL)' % v if v < 0 else '%dLL' % v
    return '%dULL' % v


def arith(op, a, ta, b, tb):
    """a op b in C (the operands promoted already): (value, type), or None
    for undefined behaviour."""
    if op in ('<<', '>>'):
        t = ta
        if b < 0 or b >= t[0]:
            return None
        if op == '<<':
            if t[1] and (a < 0 or not in_range(a << b, t)):
                return None
            return wrap(a << b, t), t
        return a >> b, t  # arithmetic for signed, a >= 0 for unsigned
    t = usual(ta, tb)
    x, y = wrap(a, t), wrap(b, t)
    if op == '+':
        r = x + y
    elif op == '-':
        r = x - y
    elif op == '*':
        r = x * y
    elif op in ('/', '%'):
        if y == 0:
            return None
        q = abs(x) // abs(y)
        if (x < 0) != (y < 0):
            q = -q
        r = q if op == '/' else x - q * y
    elif op == '&':
        r = x & y
    elif op == '|':
        r = x | y
    else:
        r = x ^ y
    if t[1] and not in_range(r, t):
        return None
    return wrap(r, t), t


def wide_equality(op, ta, b, tb):
    """An equality compare of a 32-bit operand with a 64-bit constant whose bit 31 is set."""
    return op in ('==', '!=') and ta[0] == 32 and tb[0] == 64 and (b >> 31) & 1 == 1


def compare(op, a, ta, b, tb):
    t = usual(ta, tb)
    x, y = wrap(a, t), wrap(b, t)
    return int({'==': x == y, '!=': x != y, '<': x < y, '>': x > y, '<=': x <= y, '>=': x >= y}[op])


class Gen:
    def __init__(self, seed, cxx, avoid, more):
        self.rng = random.Random(seed)
        self.cxx = cxx
        self.avoid = avoid
        self.more = more
        self.lines = []
        self.values = {}  # (object, field name) -> value
        self.post_types = {}  # text of a C postfix step -> the peer's type of its value

    # Structures.
    def struct_def(self, index):
        rng = self.rng
        fields, lines = [], []
        for k in range(rng.randrange(3, 8)):
            r = rng.random()
            if r < 0.12:
                lines.append('  %s : 0;' % rng.choice(FIELD_TYPES)[0])
                width = rng.choice([8, 16])
                tname, bits, signed = rng.choice([t for t in FIELD_TYPES if t[1] >= width])
            elif r < 0.2:
                tname, bits, signed = rng.choice(FIELD_TYPES)
                lines.append('  %s : %d;' % (tname, rng.randrange(1, min(bits, 32) + 1)))
                continue
            else:
                width = rng.randrange(1, 33)
                if rng.random() < 0.1:
                    width = rng.randrange(33, 49)
                tname, bits, signed = rng.choice([t for t in FIELD_TYPES if t[1] >= width])
                if bits == 64 and width == 32:
                    width = rng.choice([31, 33])
            name = 'f%d' % k
            lines.append('  %s %s : %d;' % (tname, name, width))
            fields.append(Field(name, tname, bits, signed, width))
        if not fields:
            lines.append('  unsigned int f9 : 17;')
            fields.append(Field('f9', 'unsigned int', 32, False, 17))
        packed = not self.cxx and rng.random() < 0.4
        attr = ' __attribute__((packed))' if packed else ''
        return 'struct S%d {\n%s\n}%s;' % (index, '\n'.join(lines), attr), fields

    def pick_value(self, f):
        rng = self.rng
        return rng.choice([f.lo, f.hi, 0, 1, f.cut(-1), f.cut(-2), rng.randint(f.lo, f.hi), f.hi // 2, f.lo // 2,
                           f.cut(f.hi - 1), f.cut(f.lo + 1), rng.randint(f.lo, f.hi)])

    def operand(self, ops_types=(INT, UINT, LL, ULL)):
        """A right operand: (text, value, type), a literal or a volatile."""
        rng = self.rng
        t = rng.choice(ops_types)
        bits, signed = t
        cands = [0, 1, 2, 3, 5, 7, -1, -2, -3, 100, 255, 256, 65535, -256, 0x7fffffff, -0x80000000,
                 0x80000000, 0xffffffff, 0x100000000, 0x7fffffffffffffff, (1 << 63) - 2, -(1 << 63), 0xffffffffffffffff]
        v = rng.choice(cands)
        if not in_range(v, t):
            v = wrap(v, t) if not signed else rng.choice([1, -1, 3, -3, 7])
        text = literal(v, t)
        if rng.random() < 0.3:
            var = {INT: 'vi', UINT: 'vu', LL: 'vll', ULL: 'vull'}[t]
            self.lines.append('  %s = %s;' % (var, text))
            text = var
        return text, v, t

    def shift_count(self):
        rng = self.rng
        t = rng.choice([INT, UINT, LL, ULL])
        c = rng.choice([0, 1, 2, 3, 4, 7, 8, 15, 16, 31, 33])
        return literal(c, t), c, t

    # One field update: (text, value of the expression, its type), or None.
    def update(self, obj, f):
        rng = self.rng
        a = '%s.%s' % (obj, f.name)
        old = self.values[(obj, f.name)]
        r = rng.random()
        if r < 0.25:
            kind = rng.choice(['++a', '--a'] if 'steps' in self.avoid else ['++a', 'a++', '--a', 'a--'])
            res = arith('+' if '++' in kind else '-', old, f.ptype, 1, INT)
            if res is None:
                return None
            new = f.cut(res[0])
            self.values[(obj, f.name)] = new
            value = new if kind[0] in '+-' else old
            text = kind.replace('a', a)
            if kind[0] == 'a' and not self.cxx:
                self.post_types[text] = f.post_type
            return text, value, f.ptype
        if r < 0.35:
            # A plain assignment of a constant, in range or not.
            t = rng.choice([INT, UINT, LL, ULL])
            v = rng.choice([f.hi + 1, f.lo - 1, -256, -1, 0x80000000, 8589934593, 1 << f.width, f.hi, f.lo, 65280,
                            -(1 << 31), (1 << 40) + 5])
            if not in_range(v, t):
                v = wrap(v, t)
            new = f.cut(v)
            self.values[(obj, f.name)] = new
            return '%s = %s' % (a, literal(v, t)), new, f.ptype
        op = rng.choice(COMPOUND)
        if op in ('<<=', '>>='):
            text, v, t = self.shift_count()
        else:
            text, v, t = self.operand()
        res = arith(op[:-1], old, f.ptype, v, t)
        if res is None:
            return None
        new = f.cut(res[0])
        self.values[(obj, f.name)] = new
        return '%s %s %s' % (a, op, text), new, f.ptype

    def narrow(self, c, tc, t):
        """With --avoid=wide, a constant c of type tc for a compare with an
        operand of type t of 32 bits loses its 64-bit type."""
        if 'wide' in self.avoid and t[0] == 32 and tc[0] == 64:
            return wrap(c, t), t
        return c, tc

    def constant_near(self, v, t):
        """A constant to compare with v: v itself, a neighbour or another
        edge, in a type picked at random: (text, value, type)."""
        rng = self.rng
        c = rng.choice([v, v + 1, v - 1, -256, -1, 0, 255, 65535, 0xffffffff, 0x80000000, v & 0xffffffff,
                        v + (1 << 32), -(1 << 31)])
        tt = rng.choice([INT, UINT, LL, ULL, t])
        if not in_range(c, tt):
            c = wrap(c, tt)
        c, tt = self.narrow(c, tt, t)
        return literal(c, tt), c, tt

    def use(self, text, v, t):
        """A statement that uses the value v of type t of the expression text."""
        rng = self.rng
        r = rng.random()
        printer = 'outu' if t == ULL else 'out'
        if r < 0.3:
            self.lines.append('  %s(%s);' % (printer, text))
        elif r < 0.45:
            self.lines.append('  { long long r = (%s); out(r); }' % text)
        elif r < 0.55:
            self.lines.append('  { int x = (%s); out(x); }' % text)
        elif r < 0.65:
            self.lines.append('  out((long long)(%s));' % text)
        else:
            op = rng.choice(['==', '!=', '<', '>', '<=', '>='])
            ktext, k, kt = self.constant_near(v, t)
            post_type = self.post_types.get(text)
            if post_type and compare(op, v, t, k, kt) != compare(op, v, post_type, k, kt):
                self.lines.append('  out((long long)(%s));' % text)
            elif rng.random() < 0.5:
                self.lines.append('  out((%s) %s %s);' % (text, op, ktext))
            else:
                self.lines.append('  if ((%s) %s %s) out(1); else out(0);' % (text, op, ktext))

    def field_cmp(self, obj, f, eq):
        """One compare of a field with a constant, under a mask or not."""
        rng = self.rng
        v = self.values[(obj, f.name)]
        a = '%s.%s' % (obj, f.name)
        r = rng.random()
        op = eq or rng.choice(['==', '!=', '<', '>=', '>', '<='])
        if r < 0.5:
            w = f.width
            m = rng.choice([(1 << w) - 1, 1 << w, 0x100, 0x10000, 0xffff, 1 << (w - 1), 0xffffffff,
                            rng.randrange(1, 1 << min(w + 4, 40)), -1, -2, ~0xff, 0x7fff])
            mt = rng.choice([INT, UINT, LL, ULL])
            if not in_range(m, mt):
                m = wrap(m, mt)
            mv, mtt = arith('&', v, f.ptype, m, mt)
            ktext, k, kt = self.constant_near(rng.choice([mv, mv, 0, m, 256]), mtt)
            return '(%s & %s) %s %s' % (a, literal(m, mt), op, ktext), compare(op, mv, mtt, k, kt)
        if r < 0.9:
            # A constant of either signedness, in or out of the range.
            c = rng.choice([v, v, f.hi, f.lo, f.hi + 1, f.lo - 1, (1 << f.width) - 1, 65535, 0xffffffff, -1, 255])
            t = rng.choice([INT, UINT, LL, ULL])
            if not in_range(c, t):
                c = wrap(c, t)
            c, t = self.narrow(c, t, f.ptype)
            ktext = literal(c, t)
            if rng.random() < 0.5:
                return '%s %s %s' % (ktext, op, a), compare(op, c, t, v, f.ptype)
            return '%s %s %s' % (a, op, ktext), compare(op, v, f.ptype, c, t)
        return ('%s' % a, int(v != 0)) if rng.random() < 0.5 else ('!%s' % a, int(v == 0))

    def zero_test(self, obj, f, join):
        """A masked field against 0, of the kind that the join does not merge
        as it is (== 0 under ||, != 0 under &&): (text, value)."""
        rng = self.rng
        v = self.values[(obj, f.name)]
        w = f.width
        sign, above = 1 << (w - 1), 1 << w
        m = rng.choice([sign, above, sign | above, sign | (above << 1), 1 | above, above << rng.randrange(4),
                        (sign >> 1) | above, 1, 1 << rng.randrange(w), rng.randrange(1, 1 << w) | above, 3 << (w - 1)])
        mt = rng.choice([INT, UINT]) if m < 1 << 31 else rng.choice([LL, ULL])
        if not in_range(m, mt):
            m = wrap(m, mt)
        mv, mtt = arith('&', v, f.ptype, m, mt)
        op = '==' if join == '||' else '!='
        return '(%s.%s & %s) %s 0' % (obj, f.name, literal(m, mt), op), compare(op, mv, mtt, 0, INT)

    def merged_term(self, obj, f, eq, join):
        if eq and 'zero_tests' in self.more and self.rng.random() < 0.4:
            return self.zero_test(obj, f, join)
        return self.field_cmp(obj, f, eq)

    def merged_compare(self, obj, fields):
        """Compares of neighbouring fields of obj joined by && or ||: (text, value)."""
        rng = self.rng
        join = rng.choice(['&&', '||'])
        eq = {'&&': '==', '||': '!='}[join] if rng.random() < 0.7 else None
        k = rng.randrange(len(fields))
        text, val = self.merged_term(obj, fields[k], eq, join)
        for _ in range(rng.choice([1, 1, 2, 3])):
            j = min(len(fields) - 1, max(0, k + rng.choice([-1, 1, 1, 2])))
            rt, rv = self.merged_term(obj, fields[j], eq, join)
            this = join if eq else rng.choice(['&&', '||'])
            text = '(%s) %s (%s)' % (text, this, rt)
            val = int(bool(val) and bool(rv)) if this == '&&' else int(bool(val) or bool(rv))
            k = j
        return text, val

    def conditional(self, obj, fields):
        """?: with fields in the condition and the arms."""
        rng = self.rng
        f = rng.choice(fields)
        v = self.values[(obj, f.name)]
        a = '%s.%s' % (obj, f.name)
        r = rng.random()
        if r < 0.4 and 'arms' not in self.avoid:
            # The compared field as an arm against a constant of another type.
            ktext, k, kt = self.constant_near(v, f.ptype)
            op = rng.choice(['==', '!=', '==', '<', '>='])
            cond = compare(op, v, f.ptype, k, kt)
            other = rng.choice([(1, LL), (1, INT), (-1, LL), (2, ULL), (7, UINT)])
            t = usual(f.ptype, other[1])
            res = wrap(v, t) if cond else wrap(other[0], t)
            return '(%s %s %s) ? %s : %s' % (a, op, ktext, a, literal(other[0], other[1])), res, t
        if r < 0.7:
            ctext, cond = self.merged_compare(obj, fields) if rng.random() < 0.5 else self.field_cmp(obj, f, None)
            arms = [x for x in fields if x is not f] if 'arms' in self.avoid else fields
            if not arms:
                return self.update(obj, f) or ('0', 0, INT)
            g, h = rng.choice(arms), rng.choice(arms)
            if self.cxx and g.tname == h.tname:
                # Two fields of one type are one lvalue in C++, not two
                # promoted values: its type would be the declared one.
                return self.update(obj, f) or ('0', 0, INT)
            gv, hv = self.values[(obj, g.name)], self.values[(obj, h.name)]
            t = usual(g.ptype, h.ptype)
            res = wrap(gv, t) if cond else wrap(hv, t)
            return '(%s) ? %s.%s : %s.%s' % (ctext, obj, g.name, obj, h.name), res, t
        # A field as the condition, arms of mixed types.
        g = rng.choice(fields)
        gv = self.values[(obj, g.name)]
        other = rng.choice([(-1, LL), (0, ULL), (5, INT), (0xffffffff, UINT)])
        t = usual(g.ptype, other[1])
        if rng.random() < 0.5:
            res = wrap(gv, t) if v else wrap(other[0], t)
            return '%s ? %s.%s : %s' % (a, obj, g.name, literal(other[0], other[1])), res, t
        res = wrap(other[0], t) if v else wrap(gv, t)
        return '!%s ? %s : %s.%s' % (a, literal(other[0], other[1]), obj, g.name), res, t

    def step_compare(self, obj, f):
        """++ or -- on a field inside a compare with a constant near the old or new value."""
        rng = self.rng
        a = '%s.%s' % (obj, f.name)
        old = self.values[(obj, f.name)]
        kind = rng.choice(['++a', '--a'] if 'steps' in self.avoid else ['++a', 'a++', '--a', 'a--'])
        res = arith('+' if '++' in kind else '-', old, f.ptype, 1, INT)
        if res is None:
            return None
        new = f.cut(res[0])
        value = new if kind[0] in '+-' else old
        c = rng.choice([old, new, old + 1, old - 1, f.hi + 1, f.lo - 1, 1 << f.width, -256, f.hi, f.lo,
                        res[0]])
        t = rng.choice([INT, UINT, LL, ULL])
        if not in_range(c, t):
            c = wrap(c, t)
        c, t = self.narrow(c, t, f.ptype)
        op = rng.choice(['==', '!=', '<', '>=', '>', '<='])
        if kind[0] == 'a' and not self.cxx and compare(op, value, f.ptype, c, t) != compare(op, value, f.post_type, c, t):
            return None
        self.values[(obj, f.name)] = new
        return '%s %s %s' % (kind.replace('a', a), op, literal(c, t)), compare(op, value, f.ptype, c, t)

    def program(self):
        rng = self.rng
        structs = [self.struct_def(i) for i in range(rng.randrange(2, 5))]
        out = ['/* Generated by gen_bitfield_ops.py %s: operations on bit-fields whose values are used. */'
               % ' '.join(sys.argv[1:]),
               '#include <stdio.h>',
               '/* Each value is printed with the source line of its statement. */',
               'static void out_(int line, long long v) { printf("%d %lld\\n", line, v); }',
               'static void outu_(int line, unsigned long long v) { printf("%d %llu\\n", line, v); }',
               '#define out(v) out_(__LINE__, (v))',
               '#define outu(v) outu_(__LINE__, (v))',
               'static volatile int vi; static volatile unsigned vu;',
               'static volatile long long vll; static volatile unsigned long long vull;',
               'static volatile long long src;']
        objs = []
        for i, (text, fields) in enumerate(structs):
            out.append(text)
            inits = []
            for f in fields:
                v = self.pick_value(f)
                self.values[('g%d' % i, f.name)] = v
                inits.append(literal(v, LL))
            out.append('struct S%d g%d = {%s};' % (i, i, ', '.join(inits)))
            objs.append(('g%d' % i, fields))
        out.append('int main(void) {')
        for i, (_, fields) in enumerate(structs):
            out.append('  struct S%d l%d;' % (i, i))
            objs.append(('l%d' % i, fields))
            for f in fields:
                # Stored from a volatile, so that nothing is known of it.
                v = self.pick_value(f)
                raw = v + rng.choice([0, 0, 1 << f.width, -(1 << f.width)])
                raw = wrap(raw, LL)
                self.lines.append('  src = %s; l%d.%s = src;' % (literal(raw, LL), i, f.name))
                self.values[('l%d' % i, f.name)] = f.cut(raw)
        for _ in range(rng.randrange(120, 200)):
            obj, fields = rng.choice(objs)
            f = rng.choice(fields)
            r = rng.random()
            if r < 0.45:
                u = self.update(obj, f)
                if u:
                    self.use(*u)
            elif r < 0.6:
                c = self.step_compare(obj, f)
                if c:
                    text, val = c
                    if rng.random() < 0.5:
                        self.lines.append('  out(%s);' % text)
                    else:
                        self.lines.append('  if (%s) out(%d); else out(%d);' % (text, 10 + val, 20 + val))
            elif r < 0.8:
                text, val = self.merged_compare(obj, fields)
                form = rng.random()
                if form < 0.4:
                    self.lines.append('  out(%s);' % text)
                elif form < 0.7:
                    self.lines.append('  out((%s) ? %d : %d);' % (text, rng.randrange(1, 9), rng.randrange(-9, 1)))
                else:
                    self.lines.append('  if (%s) out(1); else out(-1);' % text)
            else:
                self.use(*self.conditional(obj, fields))
            if rng.random() < 0.05:
                self.lines.append('  %s(%s.%s);' % ('outu' if f.ptype == ULL else 'out', obj, f.name))
        # Every field's final value.
        for obj, fields in objs:
            for f in fields:
                self.lines.append('  %s(%s.%s);' % ('outu' if f.ptype == ULL else 'out', obj, f.name))
        out += self.lines
        out += ['  return 0;', '}']
        return '\n'.join(out)


def main():
    cxx = '--cxx' in sys.argv[1:-1]
    avoid, more = set(), set()
    for a in sys.argv[1:-1]:
        if a.startswith('--avoid='):
            avoid |= set(a[len('--avoid='):].split(','))
        if a.startswith('--with='):
            more |= set(a[len('--with='):].split(','))
    print(Gen(int(sys.argv[-1]), cxx, avoid, more).program())


main()
