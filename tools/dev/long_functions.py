#!/usr/bin/env python3
"""Lists the long function definitions and whether each carries a comment.

A function of forty lines or more is one a newcomer reads with its contract
beside it: what it reads, what it writes, what its result means.  This reads
every C++ source below the given directories, takes each function
definition of at least MIN_LINES lines (from the first line of its head,
return type and template line included, to its closing brace) and tells
whether a comment stands on the line right above that first line, or else
right above a declaration of the same name in a header below the same
directory (where some directories keep their contracts).  It prints one
line per definition and the totals of each directory named.

    long_functions.py [--min-lines N] [--missing] [--totals] DIR...

--missing lists only the definitions without a comment; --totals prints
only the totals.  Definitions inside another function's body (a local
class's members) are not counted.  Whether a comment says enough is left
to the reader.
"""
import argparse
import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from same_bodies import matching_brace, strip_comments  # noqa: E402

SOURCE_SUFFIXES = ('.cc', '.h')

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


# A declaration: a name, its parameter list, then anything but a body up to
# the semicolon.
DECLARATION = re.compile(
    r'(?P<name>~?[A-Za-z_][A-Za-z_0-9]*|operator\s*[^\s(]+)\s*'
    r'\((?:[^(){};]*(?:\([^(){};]*\)[^(){};]*)*)\)[^(){};]*;')


def is_comment(line):
    line = line.strip()
    return line.startswith('//') or line.endswith('*/')


def commented_declarations(path, text):
    """The names declared in header TEXT with a comment directly above the
    declaration's first line.  A heading over a run of declarations counts
    for the first of them only: it seldom says what each of the others
    reads and writes."""
    code = strip_comments(text, blank_strings=True)
    raw_lines = text.split('\n')
    code_lines = code.split('\n')
    names = set()
    for m in DECLARATION.finditer(code):
        name = re.sub(r'\s+', '', m.group('name'))
        if name in NOT_FUNCTIONS:
            continue
        index = head_start(code_lines, code.count('\n', 0, m.start()))
        if index > 0 and is_comment(raw_lines[index - 1]):
            names.add(name)
    return names


def main():
    # A reader that stops early (head) ends the listing quietly.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--min-lines', type=int, default=40)
    parser.add_argument('--missing', action='store_true', help='list only the uncommented ones')
    parser.add_argument('--totals', action='store_true', help='print only the totals')
    parser.add_argument('dirs', nargs='+')
    args = parser.parse_args()

    totals = []
    for top in args.dirs:
        paths = []
        for root, subdirs, files in os.walk(top):
            subdirs.sort()
            paths.extend(os.path.join(root, f) for f in sorted(files) if f.endswith(SOURCE_SUFFIXES))
        texts = {}
        for path in paths:
            with open(path, encoding='utf-8', errors='replace') as handle:
                texts[path] = handle.read()
        declared = {}
        for path in paths:
            if path.endswith('.h'):
                for name in commented_declarations(path, texts[path]):
                    declared.setdefault(name, path)
        count = above_count = header_count = 0
        for path in paths:
            for line, name, length, commented in definitions(texts[path], args.min_lines):
                count += 1
                header = None if commented else declared.get(name.split('::')[-1])
                above_count += commented
                header_count += header is not None
                if args.totals or (args.missing and (commented or header)):
                    continue
                where = '' if commented else ', comment on its declaration in %s' % header if header else ', no comment'
                print('%s:%d: %s, %d lines%s' % (path, line, name, length, where))
        totals.append((top, above_count, header_count, count))
    for top, above_count, header_count, count in totals:
        print('%s: %d of %d functions of %d lines or more have a comment (%d above the definition, %d on a declaration in a header)'
              % (top, above_count + header_count, count, args.min_lines, above_count, header_count))
    return 0


if __name__ == '__main__':
    sys.exit(main())
