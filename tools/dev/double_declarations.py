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
one program, so by default the two compilers are checked, each with the
directories tools/dev/tree.py gives it: morvin (the back end, the target's
facts, the driver and compiler/c) and tarvek (the same with compiler/cxx
and compiler/c/common).  The headers are read by tools/dev/cxx_scan.py.
Run from the top of the tree.  With --fail the exit status is 1 when a name
is found.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tree  # noqa: E402
from cxx_scan import declarations as scanned  # noqa: E402


def declarations(text):
    """The qualified names of the namespace-scope routine declarations of
    TEXT (definitions with their bodies are not counted)."""
    return [d.name for d in scanned(text) if d.routine and not d.body]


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
    programs = [p.split(',') for p in args.program] or [
        tree.program_directories(name) for name in tree.COMPILERS]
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
