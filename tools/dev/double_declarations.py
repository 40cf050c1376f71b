#!/usr/bin/env python3
"""Lists the functions declared in two or more headers of one program.

A function of one program has one home: the header of the directory that
defines it.  A second declaration elsewhere drifts from the first (a changed
parameter, a default argument in one of them) without anyone noticing.  This
reads the headers of each program, takes every namespace-scope function
declaration (a declaration ending in ');', outside any class, structure,
union or enumeration body and outside any function body) and prints each
name declared in more than one header of one program, or twice in one
header, with the headers.

    double_declarations.py [--fail] [--program DIR,DIR...]...

A program is the list of directories whose headers it is built from; the
two front ends define the same interface names and are never linked into
one program, so by default the two compilers are checked: morvin (the back
end, the driver and compiler/c) and tarvek (the back end, the driver,
compiler/cxx and compiler/c/common).  Run from the top of the tree.  With
--fail the exit status is 1 when a name is found.
"""
import argparse
import os
import re
import sys

COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
# The last name before the parameter list of a declaration.
NAME = re.compile(r'(~?[A-Za-z_][A-Za-z_0-9]*)\s*\($')
ATTRIBUTE_MACRO = re.compile(r'\s*\b[A-Z][A-Z_0-9]*\s*\([^()]*\)\s*$')
NOT_DECLARATIONS = ('typedef', 'using', 'friend', 'return', 'static_assert', '#')


def declarations(text):
    """The names of the namespace-scope function declarations of TEXT."""
    text = STRING.sub('""', COMMENT.sub(' ', text))
    text = '\n'.join(line for line in text.split('\n') if not line.lstrip().startswith('#'))
    names = []
    # Each brace opened at a namespace's level is either a namespace (whose
    # body is still namespace scope) or something else, whose body is skipped.
    scopes = []
    statement = ''
    i = 0
    while i < len(text):
        c = text[i]
        inside_other = any(kind != 'namespace' for kind in scopes)
        if c == '{':
            head = statement.strip()
            if re.search(r'\bnamespace\b[^;]*$', head) or re.match(r'extern\s*""$', head):
                scopes.append('namespace')
            else:
                scopes.append('other')
            statement = ''
        elif c == '}':
            if scopes:
                scopes.pop()
            statement = ''
        elif c == ';':
            if not inside_other:
                head = ' '.join(statement.split())
                if head.endswith(')') or re.search(r'\)\s*(const|noexcept|= *delete|= *default)?\s*$', head):
                    # An attribute macro after the parameters (FORMAT(1, 2)) is not
                    # the declaration's own list.
                    while True:
                        bare = ATTRIBUTE_MACRO.sub('', head)
                        if bare == head:
                            break
                        head = bare
                    if not head.startswith(NOT_DECLARATIONS) and '(' in head:
                        depth = 0
                        # The parameter list is the last parenthesised group.
                        for j in range(len(head) - 1, -1, -1):
                            if head[j] == ')':
                                depth += 1
                            elif head[j] == '(':
                                depth -= 1
                                if depth == 0:
                                    m = NAME.search(head[:j + 1])
                                    # A name after '=' is a call in an initialiser.
                                    if m and '=' in head[:m.start()]:
                                        m = None
                                    if m and m.group(1) not in ('operator', 'sizeof', 'decltype', 'alignas',
                                                                '__attribute__'):
                                        names.append(m.group(1))
                                    break
            statement = ''
        elif not inside_other:
            statement += c
        i += 1
    return names


BACK_END = ['compiler/core', 'compiler/expand', 'compiler/i386', 'compiler/regalloc', 'compiler/output',
            'compiler/optimize', 'compiler/driver']
DEFAULT_PROGRAMS = [BACK_END + ['compiler/c'], BACK_END + ['compiler/cxx', 'compiler/c/common']]


def headers(dirs):
    """The headers below DIRS, each once."""
    found = set()
    for top in dirs:
        for root, subdirs, files in os.walk(top):
            subdirs.sort()
            found.update(os.path.join(root, name) for name in files if name.endswith('.h'))
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--fail', action='store_true')
    parser.add_argument('--program', action='append', default=[], help='comma-separated directories')
    args = parser.parse_args()
    programs = [p.split(',') for p in args.program] or DEFAULT_PROGRAMS
    cache = {}
    doubles = {}
    for dirs in programs:
        homes = {}
        for path in headers(dirs):
            if path not in cache:
                with open(path, encoding='utf-8', errors='replace') as f:
                    cache[path] = declarations(f.read())
            for decl in set(cache[path]):
                homes.setdefault(decl, []).append(path)
            # A name declared twice in one header drifts as well.
            for decl in set(cache[path]):
                if cache[path].count(decl) > 1:
                    homes[decl].append(path)
        for name, paths in homes.items():
            if len(paths) > 1:
                doubles.setdefault(name, set()).update(paths)
    for name in sorted(doubles):
        print(f'{name}: {" ".join(sorted(set(doubles[name])))}')
    print(f'{len(doubles)} names declared in two or more headers of one program, or twice in one')
    return 1 if args.fail and doubles else 0


if __name__ == '__main__':
    sys.exit(main())
