#!/usr/bin/env python3
"""Writes a self-checking C++ program of class lattices and virtual calls.

Every lattice is a list of classes, each with its bases (some of them
virtual), a data member of its own, virtual functions it introduces and
functions of its bases it overrides. Each class's members read the data
members of the class and of the function's first class, so a call that
reaches the wrong function or passes the wrong object pointer prints
another number. For every class of every lattice the program calls every
function it can see:

  - through a pointer and a reference to the class, and through `this'
    in a member function (also for an object of a class derived from it);
  - through a pointer and a reference to every base subobject;
  - through qualified names, `p->X::f()' after an object and `X::f()' in a
    member function, for the class and each of its bases X (no dispatch:
    the function X's lattice gives, with the object converted to its class);
  - through pointers to member functions and to data members of the class
    and of its bases (also of functions that override a virtual base's
    function), and through those of a base at a non-zero offset converted
    to pointers to members of the class; each pointer to a member function
    is compared with its function's address written again and with
    another function's;
  - on copies, on objects made by new and deleted through a base, and in
    the constructors and destructors of the class (whose calls and whose
    order of construction and destruction sum into a trace).

Every class is also made by value (the checks of this part leave the trace
as it was, for a copy the language lets a compiler leave out runs a
destructor): from a call's result in a declaration, a brace list, a static
array, a member and a base initialiser (also through a comma expression),
a default argument and an argument; from a conversion operator (also one to a
class derived from it, in a declaration, a direct initialisation, a brace
list, member and base initialisers, new, a return and an argument); from
?: of objects and of calls, in a declaration, a return and member and base
initialisers. About half the classes have a copy constructor of their own,
which counts the objects it makes, so that a copy made bit by bit, or a
temporary never destroyed, shows as objects left alive.

About a third of the virtual functions of the classes that are no template
are defined after their class rather than inside it.

The first lattices are fixed: a class with two or three bases, each with a
function the class overrides and one it does not, every base position
taken in turn by a virtual base, and a class below overriding another
function (one of them a class template). The rest are random, from the seed.

    gen_class_lattice.py [--thunks] SEED > program.cc
    gen_class_lattice.py --throws SEED PROGRAM EXPECTED

With --thunks the constructors and destructors leave out the calls that
reach a function through a virtual base's table: with tables of thunks, an
entry's adjustment there is the one of the complete object of the table's
class, not of the object under construction.

With --throws the program builds objects of the lattices' classes while
one construction after another throws, and the output it must print is
written to EXPECTED. Each class is given members of classes before it,
single or arrays, and about half the lattices virtual destructors; each
constructor body counts itself and throws when its turn comes, and prints
its number, which the destructor prints again. Every class is built as a
local, an array (default-built, from a brace list, from a short one), by
new and new[], by new with an initialiser that makes a
step of its own or a class temporary, and as a local with such a
temporary; an object made by new with a virtual destructor is deleted
through a base. The output is computed here: the bodies complete in the
language's order (virtual bases first, in the order the depth-first walk
of the bases meets them, then the direct bases, the members and the body),
and a throw destroys what completed, last first, before the handler runs.
"""
import random
import sys


class Cls:
    def __init__(self, name, bases, template=False):
        self.name = name
        self.bases = bases  # list of (Cls, virtual)
        self.template = template
        self.introduces = []  # function names
        self.overrides = []  # function names
        self.value = 0
        self.counted = False  # has a copy constructor counting live objects

    def spell(self):
        return self.name + ('<int>' if self.template else '')

    def member(self):
        return 'm_' + self.name


def subobjects(c, key=()):
    """(class, key) of every subobject; a virtual base's key is its own."""
    out = [(c, key)]
    for i, (b, virtual) in enumerate(c.bases):
        out += subobjects(b, ('v', b.name) if virtual else key + (i,))
    return out


def ancestors(c):
    """Each base subobject once: (class, reached without a virtual step)."""
    seen = {}
    for cls, key in subobjects(c)[1:]:
        seen.setdefault(cls.name, (cls, not (key and key[0] == 'v')))
    return list(seen.values())


def unambiguous(c):
    keys = {}
    for cls, key in subobjects(c):
        keys.setdefault(cls.name, set()).add(key)
    return all(len(k) == 1 for k in keys.values())


def introducer(fn):
    return fn.split('_')[1]


def visible(c):
    """The functions a class can call: its own and its bases'."""
    names = list(c.introduces)
    for b, _ in c.bases:
        for f in visible(b):
            if f not in names:
                names.append(f)
    return names


def final_overriders(c, fn):
    if fn in c.introduces or fn in c.overrides:
        return {c.name}
    found = set()
    for b, _ in c.bases:
        if fn in visible(b):
            found |= final_overriders(b, fn)
    if len(found) > 1:
        # An overrider in a class derived from another one dominates it.
        by_name = {}
        for cls, _ in subobjects(c):
            by_name[cls.name] = cls
        found = {n for n in found
                 if not any(n != m and n in {a.name for a, _ in ancestors(by_name[m])} for m in found)}
    return found


def holder(c, fn):
    """The class whose member defines fn for objects of c."""
    name = next(iter(final_overriders(c, fn)))
    for cls, _ in subobjects(c):
        if cls.name == name:
            return cls
    raise AssertionError(name)


def virtual_ancestor_names(c):
    return {cls.name for cls, direct in ancestors(c) if not direct}


class Writer:
    def __init__(self, rng, thunks, placement, copying):
        self.rng = rng
        # Which classes have a copy constructor of their own is drawn apart
        # too.
        self.copying = copying
        # Where functions are defined is drawn apart, so that the lattices
        # and calls of a seed stay what they were.
        self.placement = placement
        self.thunks = thunks
        self.out = []
        # Functions that main calls, written before it.
        self.side = []
        self.counter = 0

    def emit(self, text):
        self.out.append(text)

    def fn_value(self, c, fn):
        return 1000 * (int(c.name.split('C')[-1]) + 1) + 10 * int(fn.split('_')[2]) + len(fn)

    def construction_calls(self, c, word):
        lines = []
        skip = virtual_ancestor_names(c) if self.thunks else set()
        for fn in visible(c):
            if introducer(fn) in skip:
                continue
            lines.append('    trace = trace * 7u + (unsigned)%s();' % fn)
        for a, direct in ancestors(c):
            if not direct and self.thunks:
                continue
            fns = [fn for fn in visible(a) if introducer(fn) not in skip]
            if not fns:
                continue
            lines.append('    { %s *ap = this; trace = trace * 11u + (unsigned)ap->%s(); }' %
                         (a.spell(), self.rng.choice(fns)))
        lines.append('    trace = trace * 13u + %du;' % (c.value + (0 if word == 'ctor' else 1)))
        return lines

    def define(self, c, by_name):
        if c.template:
            self.emit('template <class T>')
        bases = ', '.join(('virtual ' if v else '') + 'public ' + b.spell() for b, v in c.bases)
        self.emit('struct %s%s {' % (c.name, (' : ' + bases) if bases else ''))
        self.emit('  %s %s;' % ('T' if c.template else 'int', c.member()))
        self.emit('  %s() : %s(%d) {' % (c.name, c.member(), c.value))
        for line in self.construction_calls(c, 'ctor'):
            self.emit(line)
        if c.counted:
            self.emit('    live_%s++;' % c.name)
        self.emit('  }')
        if c.counted:
            # Copies every part as the implicit copy constructor would.
            vbases = {}
            for a, key in subobjects(c)[1:]:
                if key == ('v', a.name):
                    vbases.setdefault(a.name, a)
            inits = ['%s(o)' % a.spell() for a in vbases.values()]
            inits += ['%s(o)' % b.spell() for b, virtual in c.bases if not virtual]
            inits.append('%s(o.%s)' % (c.member(), c.member()))
            self.emit('  %s(const %s &o) : %s { live_%s++; }' % (c.name, c.name, ', '.join(inits), c.name))
        self.emit('  %s~%s() {' % ('virtual ' if not c.bases else '', c.name))
        for line in self.construction_calls(c, 'dtor'):
            self.emit(line)
        if c.counted:
            self.emit('    live_%s--;' % c.name)
        self.emit('  }')
        # Some functions of a class that is no template are defined after it.
        outside = []
        for fn in c.introduces + c.overrides:
            if fn in c.introduces:
                head, body = 'virtual int', 'return %d + (int)%s;' % (self.fn_value(c, fn), c.member())
            else:
                head, body = 'int', 'return %d + (int)%s * 3 + (int)%s;' % (
                    self.fn_value(c, fn), c.member(), by_name[introducer(fn)].member())
            if not c.template and self.placement.random() < 0.3:
                self.emit('  %s %s();' % (head, fn))
                outside.append('int %s::%s() { %s }' % (c.name, fn, body))
            else:
                self.emit('  %s %s() { %s }' % (head, fn, body))
        terms = ['%d * %s()' % (i + 1, fn) for i, fn in enumerate(visible(c))]
        self.emit('  int all_%s() { return %s; }' % (c.name, ' + '.join(terms) if terms else '0'))
        # Inside a class template its own name is the plain one.
        qualified = ['%d * %s::%s()' % (i + 1, a.name if a is c else a.spell(), fn)
                     for i, (a, fn) in enumerate((a, fn) for a in [c] + [b for b, _ in ancestors(c)] for fn in visible(a))]
        self.emit('  int qual_%s() { return %s; }' % (c.name, ' + '.join(qualified) if qualified else '0'))
        self.emit('};')
        for line in outside:
            self.emit(line)

    def by_value_helpers(self, c):
        """Functions and classes that make objects of c by value."""
        n, m = c.spell(), c.name
        self.emit('static %s make_%s() { return %s(); }' % (n, m, n))
        self.emit('static %s pass_%s(%s x) { return x; }' % (n, m, n))
        self.emit('static %s pick_%s(int k, const %s &a, const %s &b) { return k ? a : b; }' % (n, m, n, n))
        self.emit('static %s pick_made_%s(int k) { return k ? make_%s() : pass_%s(make_%s()); }' % (n, m, m, m, m))
        self.emit('static int use_%s(%s x = make_%s()) { return x.all_%s(); }' % (m, n, m, m))
        self.emit('struct Conv_%s { operator %s() const { return make_%s(); } };' % (m, n, m))
        self.emit('static %s convert_%s(const Conv_%s &cv) { return cv; }' % (n, m, m))
        self.emit('struct Has_%s {' % m)
        self.emit('  %s a, b, c, d;' % n)
        self.emit('  Has_%s(int k, const %s &x, const Conv_%s &cv)' % (m, n, m))
        self.emit('      : a(make_%s()), b((k++, pass_%s(make_%s()))), c(k ? x : make_%s()), d(cv) {}' % (m, m, m, m))
        self.emit('};')
        # The class's part lies after another base and before a member of
        # its own, away from where a whole object puts its virtual bases.
        self.emit('struct From_%s : Pad, %s {' % (m, n))
        self.emit('  int own;')
        self.emit('  From_%s() : %s(make_%s()), own(77) {}' % (m, n, m))
        self.emit('  From_%s(int k, const %s &x) : %s(k ? x : make_%s()), own(78) {}' % (m, n, n, m))
        self.emit('  From_%s(const Conv_%s &cv) : %s(cv), own(79) {}' % (m, m, n))
        self.emit('};')

    def down_helpers(self, c, d):
        """A conversion to d, a class derived from c, and what builds a c from it."""
        n, m = c.spell(), c.name
        self.emit('struct Down_%s { operator %s() const { return make_%s(); } };' % (m, d.spell(), d.name))
        self.emit('static %s convert_down_%s(const Down_%s &dv) { return dv; }' % (n, m, m))
        self.emit('struct HasDown_%s { %s a; HasDown_%s(const Down_%s &dv) : a(dv) {} };' % (m, n, m, m))
        self.emit('struct FromDown_%s : Pad, %s {' % (m, n))
        self.emit('  int own;')
        self.emit('  FromDown_%s(const Down_%s &dv) : %s(dv), own(80) {}' % (m, m, n))
        self.emit('};')
        # A function of its own, so that main does not grow by all of them.
        self.emit('static void from_derived_%s()' % m)
        self.by_value_down(c)

    def by_value_down(self, c):
        """Objects of c built from a conversion to a derived class."""
        n, m = c.spell(), c.name
        self.emit('  {')
        self.emit('    Down_%s dv;' % m)
        self.emit('    %s a = dv;' % n)
        self.emit('    %s b(dv);' % n)
        self.emit('    %s arr[2] = { dv, make_%s() };' % (n, m))
        self.emit('    HasDown_%s has(dv);' % m)
        self.emit('    FromDown_%s from(dv);' % m)
        self.emit('    %s *heap = new %s(dv);' % (n, n))
        for v in ('a', 'b', 'arr[0]', 'has.a', 'heap->'):
            self.check('%s from derived %s' % (m, v.rstrip('->')),
                       '%s%sall_%s()' % (v, '' if v.endswith('->') else '.', m))
        self.check('%s from derived base' % m, 'from.all_%s() + from.own + from.pad' % m)
        self.check('%s from derived return' % m, 'convert_down_%s(dv).all_%s()' % (m, m))
        self.check('%s from derived argument' % m, 'use_%s(dv)' % m)
        self.emit('    delete heap;')
        self.emit('  }')

    def by_value(self, c, down=False):
        n, m = c.spell(), c.name
        self.emit('{')
        self.emit('  unsigned saved = trace;')
        if c.counted:
            self.emit('  int before = live_%s;' % m)
        self.emit('  {')
        self.emit('    %s obj;' % n)
        self.emit('    Conv_%s cv;' % m)
        self.emit('    %s a = make_%s();' % (n, m))
        self.emit('    %s b(make_%s());' % (n, m))
        self.emit('    %s e = cv;' % n)
        self.emit('    %s f(cv);' % n)
        self.emit('    %s g = one ? obj : a;' % n)
        self.emit('    %s h = one ? make_%s() : pass_%s(b);' % (n, m, m))
        self.emit('    %s i = pick_%s(one, obj, a), j = pick_made_%s(one), k = pick_made_%s(!one);' % (n, m, m, m))
        self.emit('    %s l = convert_%s(cv);' % (n, m))
        self.emit('    %s arr[3] = { make_%s(), pass_%s(make_%s()), cv };' % (n, m, m, m))
        self.emit('    static %s st[2] = { make_%s(), pass_%s(make_%s()) };' % (n, m, m, m))
        self.emit('    Has_%s has(!one, obj, cv);' % m)
        self.emit('    From_%s fa, fb(one, obj), fc(cv);' % m)
        for v in 'abefghijkl':
            self.check('%s by value %s' % (m, v), '%s.all_%s()' % (v, m))
        for v in ('arr[0]', 'arr[1]', 'arr[2]', 'st[0]', 'st[1]', 'has.a', 'has.b', 'has.c', 'has.d'):
            self.check('%s by value %s' % (m, v), '%s.all_%s()' % (v, m))
        for v in ('fa', 'fb', 'fc'):
            self.check('%s by value base %s' % (m, v), '%s.all_%s() + %s.own + %s.pad' % (v, m, v, v))
        self.check('%s by value argument' % m, 'use_%s() + use_%s(make_%s())' % (m, m, m))
        self.emit('  }')
        if down:
            self.emit('  from_derived_%s();' % m)
        if c.counted:
            # The static array's two objects live on.
            self.check('%s by value left alive' % m, 'live_%s - before - 2' % m)
        self.emit('  trace = saved;')
        self.emit('}')

    def check(self, label, expr):
        self.emit('  show("%s", %s);' % (label, expr))

    def exercise(self, c):
        rng = self.rng
        n = c.spell()
        self.emit('{')
        self.emit('  %s obj;' % n)
        self.emit('  %s *p = &obj;' % n)
        self.emit('  %s &r = obj;' % n)
        for fn in visible(c):
            self.check('%s ptr %s' % (c.name, fn), 'p->%s()' % fn)
            self.check('%s ref %s' % (c.name, fn), 'r.%s()' % fn)
        self.check('%s this' % c.name, 'p->all_%s()' % c.name)
        self.check('%s qualified this' % c.name, 'p->qual_%s()' % c.name)
        for a in [c] + [b for b, _ in ancestors(c)]:
            for fn in visible(a):
                self.check('%s qualified %s::%s' % (c.name, a.name, fn), 'p->%s::%s()' % (a.spell(), fn))
        for a, direct in ancestors(c):
            fns = visible(a)
            an = a.spell()
            self.emit('  {')
            self.emit('    %s *pa = p;' % an)
            self.emit('    %s &ra = obj;' % an)
            for fn in fns:
                self.check('%s as %s ptr %s' % (c.name, a.name, fn), 'pa->%s()' % fn)
            if fns:
                self.check('%s as %s ref' % (c.name, a.name), 'ra.%s()' % rng.choice(fns))
            self.check('%s as %s this' % (c.name, a.name), 'pa->all_%s()' % a.name)
            self.check('%s as %s data' % (c.name, a.name), '(int)pa->%s' % a.member())
            self.emit('  }')
        direct_names = {a.name for a, direct in ancestors(c) if direct}
        # The compares of pointers to member functions with constants, in a
        # function of their own so that main does not grow by all of them.
        equal = ['static void pointers_equal_%s() {' % c.name]
        for a, direct in [(c, True)] + ancestors(c):
            an = a.spell()
            fns = visible(a)
            self.emit('  {')
            self.emit('    int %s::*dm = &%s::%s;' % (an, an, a.member()))
            self.check('%s member %s' % (c.name, a.member()), 'obj.*dm')
            if direct and a is not c:
                self.emit('    int %s::*dc = dm;' % n)
                self.check('%s member %s converted' % (c.name, a.member()), 'obj.*dc')
            for fn in fns:
                # The pointer's class is the one that declares the member.
                h = holder(a, fn)
                self.emit('    { int (%s::*pm)() = &%s::%s;' % (h.spell(), an, fn))
                self.check('%s pointer %s::%s' % (c.name, a.name, fn), '(p->*pm)()')
                # The value equals the same address written again, on either
                # side, and no other function of the class that declares it.
                same = '(pm == &%s::%s) + 2 * (&%s::%s != pm)' % (an, fn, an, fn)
                others = [o for o in fns if o != fn and holder(a, o) is h]
                if others:
                    same += ' + 4 * (pm == &%s::%s)' % (an, others[0])
                equal.append('  { int (%s::*pm)() = &%s::%s; show("%s pointer %s::%s equal", %s); }' %
                             (h.spell(), an, fn, c.name, a.name, fn, same))
                if h is not c and h.name in direct_names:
                    self.emit('      int (%s::*pc)() = pm;' % n)
                    self.check('%s pointer %s::%s converted' % (c.name, a.name, fn), '(r.*pc)()')
                self.emit('    }')
            self.emit('  }')
        self.side += equal + ['}']
        self.emit('  pointers_equal_%s();' % c.name)
        self.emit('  {')
        self.emit('    %s copy(obj);' % n)
        self.check('%s copy' % c.name, 'copy.all_%s()' % c.name)
        anc = ancestors(c)
        if anc:
            a, _ = rng.choice(anc)
            self.emit('    %s *pa = &copy;' % a.spell())
            self.check('%s copy as %s' % (c.name, a.name), 'pa->all_%s()' % a.name)
        self.emit('  }')
        roots = [a for a, _ in anc if not a.bases]
        if roots:
            root = rng.choice(roots)
            fns = visible(root)
            self.emit('  {')
            self.emit('    %s *h = new %s;' % (root.spell(), n))
            if fns:
                self.check('%s heap as %s' % (c.name, root.name), 'h->%s()' % rng.choice(fns))
            self.emit('    delete h;')
            self.emit('  }')
        self.check('%s trace' % c.name, '(int)(trace % 100000u)')
        self.emit('}')
        self.check('%s trace after' % c.name, '(int)(trace % 100000u)')


def fixed_lattices():
    lattices = []
    for count in (2, 3):
        for vpos in [None] + list(range(count)):
            lattices.append(('fixed', count, vpos))
    return lattices


def build_fixed(prefix, count, vpos, template):
    bases = []
    for i in range(count):
        b = Cls('%sC%d' % (prefix, i), [])
        b.introduces = ['f_%s_0' % b.name, 'f_%s_1' % b.name]
        bases.append(b)
    d = Cls('%sC%d' % (prefix, count), [(b, i == vpos) for i, b in enumerate(bases)], template)
    d.overrides = ['f_%s_0' % b.name for b in bases]
    d.introduces = ['f_%s_0' % d.name]
    e = Cls('%sC%d' % (prefix, count + 1), [(d, False)])
    e.overrides = ['f_%s_1' % bases[-1].name, 'f_%s_0' % bases[0].name]
    return bases + [d, e]


def build_random(rng, prefix):
    classes = []
    size = rng.randint(3, 7)
    for i in range(size):
        name = '%sC%d' % (prefix, i)
        for _ in range(50):
            picks = rng.sample(classes, min(len(classes), rng.choice([0, 1, 1, 2, 2, 3]))) if classes else []
            c = Cls(name, [(b, rng.random() < 0.4) for b in picks], rng.random() < 0.12)
            if unambiguous(c):
                break
        else:
            c = Cls(name, [])
        c.introduces = ['f_%s_%d' % (name, k) for k in range(rng.choice([0, 1, 1, 2]))]
        inherited = [f for f in visible(c) if f not in c.introduces]
        c.overrides = [f for f in inherited if rng.random() < 0.4]
        # A function with two final overriders must be overridden here.
        for f in inherited:
            if f not in c.overrides and len(final_overriders(c, f)) > 1:
                c.overrides.append(f)
        classes.append(c)
    return classes


def virtual_bases(c):
    """The virtual bases of c in the order a complete object builds them."""
    out = []
    for b, virtual in c.bases:
        for v in virtual_bases(b) + ([b] if virtual else []):
            if v not in out:
                out.append(v)
    return out


def completions(c, complete=True):
    """The class names of the constructor bodies that complete, in order,
    while an object of c is built (as a base part when not COMPLETE)."""
    out = []
    if complete:
        for v in virtual_bases(c):
            out += completions(v, False)
    for b, virtual in c.bases:
        if not virtual:
            out += completions(b, False)
    for m, count in c.members:
        for _ in range(count):
            out += completions(m, True)
    out.append(c.name)
    return out


def has_virtual_destructor(c):
    return c.virtual_dtor or any(has_virtual_destructor(b) for b, _ in c.bases)


def throwing(seed, program, expected):
    rng = random.Random(seed)
    lattices = []
    for n, (_, count, vpos) in enumerate(fixed_lattices()):
        lattices.append(build_fixed('F%d' % n, count, vpos, False))
    for n in range(rng.randint(2, 4)):
        lattices.append(build_random(rng, 'R%d' % n))
    # Members and destructors are drawn apart, so that the lattices of a
    # seed are the ones the other form builds.
    extra = random.Random(seed * 31337 + 5)
    lines = ['// Class lattices of seed %d, built while constructors throw.' % seed,
             'extern "C" int printf(const char *, ...);',
             '#include <typeinfo.h>',
             'static int made, boom;',
             'static int step(const char *name) {',
             '  ++made;',
             '  if (made == boom) throw made;',
             '  printf(" +%s%d", name, made);',
             '  return made;',
             '}',
             'struct T { int id; T() { id = step("T"); } ~T() { printf(" -T%d", id); } };',
             'static int value_of(const T &t) { return t.id; }',
             'static int arg() { return step("a"); }']
    out = []
    for classes in lattices:
        virtual_dtors = extra.random() < 0.5
        for i, c in enumerate(classes):
            c.template = False
            c.virtual_dtor = virtual_dtors and not c.bases
            earlier = classes[:i]
            c.members = [(extra.choice(earlier), extra.choice([1, 1, 2]))
                         for _ in range(extra.choice([0, 0, 1, 2]) if earlier else 0)]
            bases = ', '.join(('virtual ' if v else '') + 'public ' + b.name for b, v in c.bases)
            lines.append('struct %s%s {' % (c.name, (' : ' + bases) if bases else ''))
            lines.append('  int id_%s;' % c.name)
            for k, (m, count) in enumerate(c.members):
                lines.append('  %s m%d%s;' % (m.name, k, '[%d]' % count if count > 1 else ''))
            lines.append('  %s(int = 0) { id_%s = step("%s"); }' % (c.name, c.name, c.name))
            lines.append('  %s~%s() { printf(" -%s%%d", id_%s); }' %
                         ('virtual ' if c.virtual_dtor else '', c.name, c.name, c.name))
            lines.append('};')
    lines.append('static void start(const char *name, int at) { made = 0; boom = at; printf("%s %d:", name, at); }')
    for classes in lattices:
        for c in classes:
            n = c.name
            lines.append('static void build_%s() {' % n)
            one = completions(c)
            bases = [a for a, _ in ancestors(c) if has_virtual_destructor(a)]
            through = extra.choice(bases) if has_virtual_destructor(c) and bases else c
            # (statement, completions before the object's, whether a
            # temporary made first is destroyed at the statement's end)
            scenarios = [
                ('local', '%s x; printf(" whole")' % n, [], one, False),
                ('array', '%s x[2]; printf(" whole")' % n, [], one + one, False),
                ('list', '%s x[2] = { 0, 0 }; printf(" whole")' % n, [], one + one, False),
                ('short list', '%s x[3] = { 0 }; printf(" whole")' % n, [], one + one + one, False),
                ('new', '%s *p = new %s; printf(" whole"); delete p' % (through.name, n), [], one, False),
                ('new[]', '%s *p = new %s[2]; printf(" whole"); delete [] p' % (n, n), [], one + one, False),
                ('new arg', '%s *p = new %s(arg()); printf(" whole"); delete p' % (through.name, n), ['a'], one, False),
                ('new temporary', '%s *p = new %s(value_of(T())); printf(" whole"); delete p' % (through.name, n),
                 ['T'], one, True),
                ('local temporary', '%s x(value_of(T())); printf(" whole")' % n, ['T'], one, True),
            ]
            for label, stmt, first, objects, temporary in scenarios:
                events = first + objects
                ats = list(range(1, len(events) + 2))
                if len(ats) > 8:
                    ats = sorted(extra.sample(ats[:-1], 7)) + [ats[-1]]
                for at in ats:
                    name = '%s %s' % (n, label)
                    lines.append('  start("%s", %d);' % (name, at))
                    lines.append('  try { %s; } catch (int e) { printf(" caught %%d", e); }' % stmt)
                    lines.append('  printf("\\n");')
                    done = [(e, k + 1) for k, (e, _) in enumerate(zip(events, events)) if k + 1 < at]
                    made = ''.join(' +%s%d' % d for d in done)
                    # The argument's step makes no object.
                    built = [d for d in done if d[0] != 'a']
                    if at <= len(events):
                        out.append('%s %d:%s%s caught %d' % (name, at, made, ''.join(' -%s%d' % d for d in reversed(built)), at))
                        continue
                    objs = done[len(first):]
                    gone_first = ''.join(' -%s%d' % d for d in reversed(done[:len(first)])) if temporary else ''
                    out.append('%s %d:%s%s whole%s' % (name, at, made, gone_first, ''.join(' -%s%d' % d for d in reversed(objs))))
            lines.append('}')
    lines.append('int main() {')
    lines += ['  build_%s();' % c.name for classes in lattices for c in classes]
    lines.append('  return 0;')
    lines.append('}')
    with open(program, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    with open(expected, 'w') as f:
        f.write('\n'.join(out) + '\n')


def main():
    args = sys.argv[1:]
    if args and args[0] == '--throws':
        throwing(int(args[1]), args[2], args[3])
        return
    thunks = '--thunks' in args
    args = [a for a in args if a != '--thunks']
    seed = int(args[0]) if args else 1
    rng = random.Random(seed)
    w = Writer(rng, thunks, random.Random(seed * 7919 + 1), random.Random(seed * 104729 + 3))
    lattices = []
    for n, (_, count, vpos) in enumerate(fixed_lattices()):
        lattices.append(build_fixed('F%d' % n, count, vpos, n == 2))
    for n in range(rng.randint(2, 4)):
        lattices.append(build_random(rng, 'R%d' % n))
    w.emit('// Class lattices of seed %d.' % seed)
    w.emit('extern "C" int printf(const char *, ...);')
    w.emit('static unsigned trace;')
    w.emit('static void show(const char *what, int v) { printf("%s %d\\n", what, v); }')
    w.emit('static int one = 1;')
    w.emit('struct Pad { int pad; Pad() : pad(99) {} };')
    value = 2
    for classes in lattices:
        for c in classes:
            c.counted = w.copying.random() < 0.5
            if c.counted:
                w.emit('static int live_%s;' % c.name)
    for classes in lattices:
        by_name = {c.name: c for c in classes}
        for c in classes:
            value += 3
            c.value = value
            w.define(c, by_name)
    for classes in lattices:
        for c in classes:
            w.by_value_helpers(c)
    # Each class with a class derived from it is also built from a
    # conversion to that class (one it reaches through a virtual step when
    # there is one).
    down = {}
    for classes in lattices:
        for c in classes:
            derived = [(d, direct) for d in classes for a, direct in ancestors(d) if a is c]
            if derived:
                d = next((d for d, direct in derived if not direct), derived[0][0])
                down[c.name] = d
                w.down_helpers(c, d)
    w.emit('int main() {')
    for classes in lattices:
        for c in classes:
            w.exercise(c)
            w.by_value(c, c.name in down)
    w.emit('  show("trace", (int)(trace % 100000u));')
    w.emit('  return 0;')
    w.emit('}')
    start = w.out.index('int main() {')
    print('\n'.join(w.out[:start] + w.side + w.out[start:]))


main()
