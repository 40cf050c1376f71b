#!/usr/bin/env python3
"""Lists the long function definitions and whether each carries a comment.

A function of forty lines or more is one a newcomer reads with its contract
beside it: what it reads, what it writes, what its result means.  This reads
every C++ source below the given directories, takes each function
definition of at least MIN_LINES lines (from the first line of its head,
return type and template line included, to its closing brace) and tells
whether a comment stands on the line right above that first line, or else
right above a declaration of the same name in a header of the same program
(PROGRAMS below: the compilers keep the contracts of the i386 lowering in
compiler/core/lowering.h, for instance).  It prints one line per definition
and the totals of each directory named.

    long_functions.py [--min-lines N] [--missing] [--totals] DIR...
    long_functions.py --floor FILE [AREA...]

--missing lists only the definitions without a comment; --totals prints
only the totals.  --floor checks every source directory of the tree (only those at or
below an AREA given, when any; tools/dev/tree.py names the areas): each
line of FILE is a directory and the number of the long functions of it and
of its subdirectories without a line of their own that may stand without a
comment, a directory no line covers may have none, and the check fails
when more do (a directory that has fewer is told to lower its number).
Definitions inside another function's body (a local class's members) are
not counted.  Whether a comment says enough is left to the reader.
"""
import argparse
import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tree  # noqa: E402
from cxx_scan import SOURCE_SUFFIXES, declarations, matching_brace, strip_comments  # noqa: E402
from tree import PROGRAMS, ROOT, in_program  # noqa: E402

# One member initialiser of a constructor: a name and its parenthesised or
# braced value (with no nested parentheses).
INIT = r'[A-Za-z_][A-Za-z_0-9:]*\s*(?:\([^;{}()]*\)|\{[^;{}()]*\})'
# A definition head: a name, its parameter list, optional qualifiers, an
# optional constructor's initialiser list, then the opening brace.
HEAD = re.compile(
    r'(?P<name>~?[A-Za-z_][A-Za-z_0-9]*(?:::~?[A-Za-z_][A-Za-z_0-9]*)*|operator\s*[^\s(]+)\s*'
    r'\((?P<params>[^(){};]*(?:\([^(){};]*\)[^(){};]*)*)\)\s*'
    r'(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:->\s*[^{;]+)?'
    r'(?::\s*{init}(?:\s*,\s*{init})*\s*)?\{'.replace('{init}', INIT))
NOT_FUNCTIONS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'do', 'else',
                 'defined', '__attribute__', 'alignof', 'decltype'}


def head_start(lines, index):
    """The index of the first line of the definition whose name is on line
    INDEX: earlier lines belong to the head while they carry a return type
    or a template line (not a statement's end, a brace, a directive, a
    label or a blank)."""
    while index > 0:
        above = lines[index - 1].strip()
        if (not above or above.endswith((';', '{', '}', ':')) or above.startswith('#')
                or above.startswith('}')):
            break
        index -= 1
    return index


def definitions(text, min_lines):
    """Yields (line, name, length, commented) for each long definition."""
    code = strip_comments(text, blank_strings=True)
    raw_lines = text.split('\n')
    code_lines = code.split('\n')
    body_end = -1
    for m in HEAD.finditer(code):
        name = re.sub(r'\s+', '', m.group('name'))
        if name.split('::')[-1] in NOT_FUNCTIONS or m.start() < body_end:
            continue
        # A macro's argument list or a statement ending in a call is no head.
        before = code[max(0, m.start() - 16):m.start()].rstrip()
        if before.endswith(('=', '(', ',', '.', '->', 'return')):
            continue
        open_at = m.end() - 1
        close_at = matching_brace(code, open_at)
        if close_at < 0:
            continue
        body_end = close_at
        name_line = code.count('\n', 0, m.start())
        first = head_start(code_lines, name_line)
        last = code.count('\n', 0, close_at)
        length = last - first + 1
        if length < min_lines:
            continue
        yield first + 1, name, length, first > 0 and is_comment(raw_lines[first - 1])


def is_comment(line):
    line = line.strip()
    return line.startswith('//') or line.endswith('*/')


def commented_declarations(path, text):
    """The names of the routines declared in header TEXT (at namespace scope
    or in a record's body) with a comment directly above the declaration's
    first line.  A heading over a run of declarations counts for the first
    of them only: it seldom says what each of the others reads and
    writes."""
    raw_lines = text.split('\n')
    names = set()
    for d in declarations(text, members=True):
        if d.routine and not d.body and d.line > 1 and is_comment(raw_lines[d.line - 2]):
            names.add(d.name.split('::')[-1])
    return names


def sources(top, below=True):
    """The C++ sources of the directory TOP (relative to the root) and, with
    BELOW, of its subdirectories, in order."""
    paths = []
    for root, subdirs, files in os.walk(os.path.join(ROOT, top)):
        subdirs.sort()
        paths.extend(os.path.relpath(os.path.join(root, f), ROOT)
                     for f in sorted(files) if f.endswith(SOURCE_SUFFIXES))
        if not below:
            break
    return paths


class Headers:
    """The commented declarations of each program's headers, read once."""

    def __init__(self):
        self.by_program = {}

    def program_headers(self, program):
        if program not in self.by_program:
            declared = {}
            for top in sorted(t for t, member in PROGRAMS[program].items() if member):
                for path in sources(top):
                    if path.endswith('.h') and in_program(path, program):
                        for name in commented_declarations(path, read(path)):
                            declared.setdefault(name, path)
            self.by_program[program] = declared
        return self.by_program[program]

    def declaration(self, path, name):
        """The header of a program of PATH where NAME has a commented
        declaration, or None."""
        for program in PROGRAMS:
            if in_program(path, program):
                header = self.program_headers(program).get(name)
                if header:
                    return header
        return None


TEXTS = {}


def read(path):
    if path not in TEXTS:
        with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as handle:
            TEXTS[path] = handle.read()
    return TEXTS[path]


def survey(top, min_lines, headers, below=True):
    """Yields (path, line, name, length, header, commented) for each long
    definition of TOP and, with BELOW, of its subdirectories: HEADER is the
    header whose comment covers it when none stands above the definition."""
    for path in sources(top, below):
        for line, name, length, commented in definitions(read(path), min_lines):
            header = None if commented else headers.declaration(path, name.split('::')[-1])
            yield path, line, name, length, header, commented


def read_floors(path):
    """The (directory, allowed) pairs of the floor file PATH."""
    floors = []
    with open(path, encoding='utf-8') as handle:
        for number, text in enumerate(handle, 1):
            text = text.split('#', 1)[0].strip()
            if not text:
                continue
            words = text.split()
            if len(words) != 2 or not words[1].isdigit():
                sys.exit('%s:%d: expected a directory and a number' % (path, number))
            floors.append((words[0], int(words[1])))
    return floors


def check_floors(path, areas, min_lines, headers):
    """Checks every source directory at or below an AREA (below every area
    of tools/dev/tree.py when none is given): a directory counts with the
    nearest row of the floor file PATH at or above it, and one that no row
    covers is allowed none.  The status is 1 when any has more long
    functions without a comment than its number allows."""
    failures = 0
    floors = dict(read_floors(path))
    for top in floors:
        if not os.path.isdir(os.path.join(ROOT, top)):
            print('FAIL: %s, named in %s, is no directory' % (top, path))
            failures += 1
    groups = {}
    for area in areas or tree.areas():
        for directory in tree.source_directories(area):
            rows = [t for t in floors if directory == t or directory.startswith(t + '/')]
            groups.setdefault(max(rows, key=len) if rows else directory, []).append(directory)
    for top, directories in groups.items():
        allowed = floors.get(top, 0)
        missing = [(p, line, name, length)
                   for directory in directories
                   for p, line, name, length, header, commented in survey(directory, min_lines, headers, False)
                   if not commented and not header]
        if len(missing) > allowed:
            failures += 1
            print('FAIL: %s has %d functions of %d lines or more without a comment, %d allowed by %s:'
                  % (top, len(missing), min_lines, allowed, path))
            for p, line, name, length in missing:
                print('  %s:%d: %s, %d lines' % (p, line, name, length))
        elif len(missing) < allowed:
            print('%s: %d without a comment; lower its number in %s to %d'
                  % (top, len(missing), path, len(missing)))
    return 1 if failures else 0


def main():
    # A reader that stops early (head) ends the listing quietly.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--min-lines', type=int, default=40)
    parser.add_argument('--missing', action='store_true', help='list only the uncommented ones')
    parser.add_argument('--totals', action='store_true', help='print only the totals')
    parser.add_argument('--floor', metavar='FILE', help='check the directories of FILE')
    parser.add_argument('dirs', nargs='*')
    args = parser.parse_args()
    headers = Headers()
    dirs = [os.path.relpath(os.path.abspath(d), ROOT) for d in args.dirs]
    if args.floor:
        return check_floors(args.floor, dirs, args.min_lines, headers)
    if not dirs:
        parser.error('no directory given')

    totals = []
    for top, given in zip(dirs, args.dirs):
        count = above_count = header_count = 0
        for path, line, name, length, header, commented in survey(top, args.min_lines, headers):
            count += 1
            above_count += commented
            header_count += header is not None
            if args.totals or (args.missing and (commented or header)):
                continue
            where = '' if commented else ', comment on its declaration in %s' % header if header else ', no comment'
            print('%s:%d: %s, %d lines%s' % (path, line, name, length, where))
        totals.append((given, above_count, header_count, count))
    for top, above_count, header_count, count in totals:
        print('%s: %d of %d functions of %d lines or more have a comment (%d above the definition, %d on a declaration in a header)'
              % (top, above_count + header_count, count, args.min_lines, above_count, header_count))
    return 0


if __name__ == '__main__':
    sys.exit(main())
