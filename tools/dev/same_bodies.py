#!/usr/bin/env python3
"""Lists families of short functions (one to six lines of body) that have the
same body under different names or in different files.

The copy-and-paste finder sees runs of six lines or more; a helper of one to
six lines written again under another name slips under it.  This reads every
C++ source below the given directories, takes each function definition whose
body is at most MAX_LINES lines, normalises the body (comments and blanks
dropped, the function's own parameter names replaced by their positions) and
prints every body that stands in two or more places.

    same_bodies.py [--max-lines N] [--min-tokens N] [--fail] DIR...

With --fail the exit status is 1 when a family is found, so that the
development checks can run it.
"""
import argparse
import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cxx_scan import matching_brace, strip_comments  # noqa: E402

SOURCE_SUFFIXES = ('.cc', '.h')

# A definition head: a name, its parameter list, optional qualifiers, then
# the opening brace.  Control statements are excluded by name.
HEAD = re.compile(
    r'(?P<name>~?[A-Za-z_][A-Za-z_0-9]*(?:::~?[A-Za-z_][A-Za-z_0-9]*)*)\s*'
    r'\((?P<params>[^(){};]*(?:\([^(){};]*\)[^(){};]*)*)\)\s*'
    r'(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:->\s*[^{;]+)?\{')
NOT_FUNCTIONS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'do', 'else'}
# A body that only forwards to one call whose arguments are the parameters
# or constants (a field accessor, a generator that names a shared helper)
# has no logic of its own to share.
FORWARDER = re.compile(r'^(?:return )?[A-Za-z_][A-Za-z_0-9:]* \( (?:(?:\$\d+|[A-Z_0-9]+|\d\w*|nullptr|true|false)(?: , |(?= \))))* ?\) ;$')
FIELD = re.compile(r'^return \$\d+ (?:-> |\. )[A-Za-z_][A-Za-z_0-9]* ;$')
TOKEN = re.compile(r'[A-Za-z_][A-Za-z_0-9]*|\d[\w.]*|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|\S')


def parameter_names(params):
    names = []
    for part in params.split(','):
        part = part.split('=')[0].strip()
        words = re.findall(r'[A-Za-z_][A-Za-z_0-9]*', part)
        if len(words) >= 2:
            names.append(words[-1])
    return names


def functions(path, text, max_lines):
    """Yields (name, line, normalised body) for each short definition."""
    for m in HEAD.finditer(text):
        name = m.group('name')
        if name.split('::')[-1] in NOT_FUNCTIONS:
            continue
        open_at = m.end() - 1
        close_at = matching_brace(text, open_at)
        if close_at < 0:
            continue
        body = text[open_at + 1:close_at]
        lines = [l for l in body.split('\n') if l.strip()]
        if not lines or len(lines) > max_lines:
            continue
        positions = {p: '$%d' % i for i, p in enumerate(parameter_names(m.group('params')))}
        tokens = [positions.get(t, t) for t in TOKEN.findall(body)]
        yield name, text.count('\n', 0, m.start()) + 1, tokens


def main():
    # A reader that stops early (head) ends the listing quietly.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--max-lines', type=int, default=6)
    parser.add_argument('--min-tokens', type=int, default=8,
                        help='shorter bodies (a bare return of a field) are too common to count')
    parser.add_argument('--fail', action='store_true')
    parser.add_argument('dirs', nargs='+')
    args = parser.parse_args()

    families = {}
    for top in args.dirs:
        for root, _, files in os.walk(top):
            for f in sorted(files):
                if not f.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, f)
                with open(path, encoding='utf-8', errors='replace') as handle:
                    text = strip_comments(handle.read())
                for name, line, tokens in functions(path, text, args.max_lines):
                    joined = ' '.join(tokens)
                    if len(tokens) < args.min_tokens or FORWARDER.match(joined) or FIELD.match(joined):
                        continue
                    families.setdefault(joined, []).append((path, line, name))

    found = 0
    for body, places in sorted(families.items(), key=lambda kv: (-len(kv[1]), kv[1][0])):
        names = {p[2].split('::')[-1] for p in places}
        files = {p[0] for p in places}
        if len(places) < 2 or (len(names) == 1 and len(files) == 1):
            continue
        found += 1
        print('family %d (%d places): %s' % (found, len(places), body[:100]))
        for path, line, name in places:
            print('  %s:%d %s' % (path, line, name))
    print('%d families' % found)
    return 1 if args.fail and found else 0


if __name__ == '__main__':
    sys.exit(main())
