#!/usr/bin/env python3
"""Puts parse errors into the C++ road programs and runs tarvek on them.

Each run takes one road program (the C++ ones, tests/compiler/cxxrun/road/*.cc,
and the C ones, tests/compiler/run/road/*.c, each preprocessed once by
lunnet as C++), changes it and compiles it with tarvek under one of a few
option sets.  A change is either one or two error lines inserted at lines
of the program's own text (an open brace, an open try block, an unfinished
declarator, a stray brace or semicolon, a class head left unfinished, a
member redeclared in a block, a template with an empty base list, a
condition with an unbalanced parenthesis inside a loop, a broken template
argument list, base list, initialiser list, throw list or operator
declaration, ...) or a token mutant of one of its lines (a token dropped,
doubled, swapped with its neighbour or replaced by punctuation).  Whatever
the change, tarvek must end with status 0 or 33 within the time limit,
with no internal error, no "confused by earlier errors" (status 34), no
crash and, under the sanitizer build, no sanitizer report.

    cxx_error_sweep.py [--bin DIR] [--seeds FIRST:LAST] [--jobs N]
                       [--timeout S] [--lunnet FILE] [--keep DIR] [--quiet]
                       [--programs FILE]

--bin names the directory of the built programs (tarvek and lunnet; the
sanitizer build's bin for sanitizer runs; default build/bin of this tree);
--lunnet the preprocessor when that directory has none.
Every seed of the range (both ends included; default 1:2000) gives one run
that depends only on the seed and the road programs taken (all of them, or
those --programs FILE names, one per line: a name ending in .c is a C road
program).  --keep DIR writes each failing input there
as seed-N.ii, and seed-N.txt with its options on the first line.  The summary gives the number
of runs and the failures by shape; the status is 1 when any run failed.
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
ROAD = os.path.join(SOURCE, 'tests', 'compiler', 'cxxrun', 'road')
C_ROAD = os.path.join(SOURCE, 'tests', 'compiler', 'run', 'road')
RUNTIME_INCLUDE = os.path.join(SOURCE, 'tests', 'runtime', 'include')

# Lines that leave something open or close what is not open.
ERROR_LINES = [
    '{',
    'try {',
    'int f(',
    '}',
    ';',
    'struct a struct',
    'struct a struct a::b {}',
    'template <class> struct a : {',
    'template <class T> struct e : ;',
    'char S::m(int);',
    'static k(int)',
    'enum { } A::g()',
    'for (int i',
    'int i',
    'virtual',
    ': public',
    'friend',
    'operator',
    'catch (...) {',
    'class',
    '(',
    ')',
    'template <class T>',
    'inline inline int g();',
    'struct v : virtual',
    '~',
    'long long long',
    # An unbalanced parenthesis or bracket in a condition or an expression,
    # the commonest alone in a loop, an arm or a switch.
    'if )',
    'for (;;) if ) ;',
    'while (;',
    'else if () {',
    'switch (0) { for (;;) if ) ; }',
    'x = (a[;',
    'f(a[0] ) ];',
    # A broken template argument list or template head.
    'a<int, > b;',
    'template <class a> a::b {',
    'template <int> struct t; t<00>::d;',
    # A stray or missing brace at member, statement or file scope.
    '} }',
    '{ {',
    'class {',
    # A broken base list, initialiser list or throw list.
    'struct d : public {',
    'class d : a<int>, {};',
    'int v[] = { , };',
    ': a( {',
    'e() : (new e',
    'void g() throw(;',
    'void g() throw(int) throw(',
    # A broken operator declaration.
    'int operator==(',
    'operator int(;',
    'a operator+ a;',
]

OPTION_SETS = [
    ['-O0'],
    ['-O2'],
    ['-O2', '-g'],
    ['-O0', '-g', '-frtti'],
    ['-fhandle-exceptions', '-frtti'],
    ['-O0', '-gdwarf', '-fhandle-exceptions'],
    ['-O2', '-fhandle-exceptions', '-frtti'],
]

PUNCTUATION = ['{', '}', '(', ')', ';', ',', ':', '::', '<', '>', '*', '&', '=', '~']

TOKEN = re.compile(r'[A-Za-z_][A-Za-z_0-9]*|\d[\w.]*|"(?:[^"\\]|\\.)*"|\'(?:[^\'\\]|\\.)*\'|::|->|\+\+|--|&&|\|\||<<|>>|[<>=!]=|\S')


def main_file_lines(lines):
    """Indices of the lines that come from the road programs, not from the
    run-time's headers (a program may include a C road program whole)."""
    own = []
    in_main = False
    for i, line in enumerate(lines):
        if line.startswith('# ') or line.startswith('#line'):
            m = re.match(r'#(?:line)?\s*\d+\s+"([^"]*)"', line)
            if m:
                in_main = '/runtime/include/' not in m.group(1) and not m.group(1).startswith('<')
            continue
        if in_main and line.strip():
            own.append(i)
    return own


def token_mutant(line, rng):
    tokens = TOKEN.findall(line)
    if not tokens:
        return line
    k = rng.randrange(len(tokens))
    kind = rng.randrange(4)
    if kind == 0:
        del tokens[k]
    elif kind == 1:
        tokens.insert(k, tokens[k])
    elif kind == 2 and len(tokens) > 1:
        j = k + 1 if k + 1 < len(tokens) else k - 1
        tokens[k], tokens[j] = tokens[j], tokens[k]
    else:
        tokens[k] = rng.choice(PUNCTUATION)
    return ' '.join(tokens)


def make_input(seed, programs):
    """The changed text and the options of run SEED."""
    rng = random.Random(seed)
    path, lines, own = programs[rng.randrange(len(programs))]
    lines = list(lines)
    options = rng.choice(OPTION_SETS)
    if not own:
        return path, ''.join(lines), options, 'none'
    if rng.random() < 0.6:
        count = 1 if rng.random() < 0.7 else 2
        what = []
        # Insert from the bottom up, so that earlier indices stay valid.
        places = sorted((rng.choice(own) for _ in range(count)), reverse=True)
        for at in places:
            text = rng.choice(ERROR_LINES)
            lines.insert(at, text + '\n')
            what.append('%r@%d' % (text, at + 1))
        change = 'insert ' + ' '.join(what)
    else:
        count = 1 + rng.randrange(3)
        what = []
        for _ in range(count):
            at = rng.choice(own)
            lines[at] = token_mutant(lines[at].rstrip('\n'), rng) + '\n'
            what.append(str(at + 1))
        change = 'tokens@' + ','.join(what)
    return path, ''.join(lines), options, change


def classify(status, err):
    """The shape of a failure, or None for a proper end."""
    if status == 'timeout':
        return 'hang'
    if 'runtime error:' in err or 'Sanitizer' in err:
        m = re.search(r'(?:ERROR: AddressSanitizer: ([\w-]+))|(?:runtime error: ([a-z ]+))', err)
        kind = (m.group(1) or m.group(2)).strip() if m else 'report'
        site = re.search(r'#0 0x[0-9a-f]+ in (?:compiler::)?(?:\(anonymous namespace\)::)?([\w:~]+)', err)
        if not site:
            site = re.search(r'/compiler/([\w/.]+:\d+):\d+: runtime error', err)
        return 'sanitizer %s in %s' % (kind, site.group(1) if site else '?')
    if 'confused by earlier errors' in err or status == 34:
        return 'status 34'
    if 'nternal error' in err or 'Internal compiler error' in err:
        m = re.search(r'(internal error--[^\n]*|Internal compiler error[^\n]*)', err)
        return 'internal: ' + (m.group(1) if m else '?')
    if status < 0:
        return 'signal %d' % -status
    if status not in (0, 33):
        return 'status %d' % status
    return None


def run_one(seed, programs, tarvek, timeout, keep):
    path, text, options, change = make_input(seed, programs)
    with tempfile.TemporaryDirectory(prefix='cxxsweep.') as tmp:
        source = os.path.join(tmp, 'in.ii')
        with open(source, 'w') as f:
            f.write(text)
        env = dict(os.environ, ASAN_OPTIONS='detect_leaks=0', UBSAN_OPTIONS='halt_on_error=1')
        try:
            r = subprocess.run([tarvek, '-quiet'] + options + [source, '-o', os.path.join(tmp, 'out.s')],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               timeout=timeout, env=env)
            status, err = r.returncode, r.stderr.decode('latin-1')
        except subprocess.TimeoutExpired:
            status, err = 'timeout', ''
    shape = classify(status, err)
    if shape and keep:
        os.makedirs(keep, exist_ok=True)
        with open(os.path.join(keep, 'seed-%d.ii' % seed), 'w') as f:
            f.write(text)
        with open(os.path.join(keep, 'seed-%d.txt' % seed), 'w') as f:
            f.write('%s\n%s: %s; %s\n' % (' '.join(options), os.path.basename(path), change, shape))
    return seed, shape, os.path.basename(path), options, change


def preprocess(lunnet, path, tmp):
    out = os.path.join(tmp, os.path.basename(path) + '.ii')
    r = subprocess.run([lunnet, '-lang-c++', '-D__cplusplus', '-I' + RUNTIME_INCLUDE, path, '-o', out],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if r.returncode != 0:
        return None
    with open(out, encoding='latin-1') as f:
        lines = f.readlines()
    return path, lines, main_file_lines(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--bin', default=os.path.join(SOURCE, 'build', 'bin'))
    ap.add_argument('--seeds', default='1:2000')
    ap.add_argument('--jobs', type=int, default=6)
    ap.add_argument('--timeout', type=float, default=120)
    ap.add_argument('--lunnet', help='lunnet to preprocess with (default: the one of --bin, else build/bin)')
    ap.add_argument('--keep')
    ap.add_argument('--programs', help='a file naming the road programs to take, one per line '
                    '(default: every one); a fixed list keeps a sample the same when programs are added')
    ap.add_argument('--quiet', action='store_true')
    args = ap.parse_args()
    first, _, last = args.seeds.partition(':')
    seeds = range(int(first), int(last or first) + 1)
    tarvek = os.path.abspath(os.path.join(args.bin, 'tarvek'))
    lunnet = args.lunnet or os.path.join(args.bin, 'lunnet')
    if not args.lunnet and not os.access(lunnet, os.X_OK):
        lunnet = os.path.join(SOURCE, 'build', 'bin', 'lunnet')
    for prog in (tarvek, lunnet):
        if not os.access(prog, os.X_OK):
            print('%s: not built' % prog, file=sys.stderr)
            return 77
    with tempfile.TemporaryDirectory(prefix='cxxsweep.') as tmp:
        if args.programs:
            with open(args.programs) as f:
                names = [n.strip() for n in f if n.strip() and not n.startswith('#')]
        else:
            names = [n for n in os.listdir(ROAD) if n.endswith('.cc')]
            names += [n for n in os.listdir(C_ROAD) if n.endswith('.c')]
        paths = sorted(os.path.join(C_ROAD if n.endswith('.c') else ROAD, n) for n in names)
        programs = [p for p in (preprocess(lunnet, path, tmp) for path in paths) if p and p[2]]
        if not programs:
            print('no road program preprocessed', file=sys.stderr)
            return 1
        # A copy, so that a rebuild during the sweep changes nothing.
        shutil.copy2(tarvek, os.path.join(tmp, 'tarvek'))
        tarvek = os.path.join(tmp, 'tarvek')
        return sweep(args, seeds, programs, tarvek)


def sweep(args, seeds, programs, tarvek):
    shapes = {}
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(run_one, s, programs, tarvek, args.timeout, args.keep) for s in seeds]
        for job in concurrent.futures.as_completed(jobs):
            seed, shape, name, options, change = job.result()
            if not shape:
                continue
            failures += 1
            shapes.setdefault(shape, []).append(seed)
            if not args.quiet:
                print('seed %d: %s (%s %s: %s)' % (seed, shape, name, ' '.join(options), change))
    print('%d runs, %d failures' % (len(seeds), failures))
    for shape, which in sorted(shapes.items(), key=lambda kv: -len(kv[1])):
        print('  %4d  %s  (seeds %s)' % (len(which), shape, ' '.join(map(str, sorted(which)[:8]))))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
