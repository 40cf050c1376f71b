#!/usr/bin/env python3
"""Prints the routines and variables that C++ headers declare, one a line,
each qualified by its namespaces (compiler::rest_of_compilation).

    declared_names.py [--functions] HEADER...

A declaration's name is the name before its parameter list, or the last
name of a variable (the name in parentheses of a pointer to a routine); a
routine defined inline in the header counts as declared.  The headers are
read by tools/dev/cxx_scan.py, the structure checks' one reader of C++;
with --functions only the routines are printed.
tests/compiler/link_layering.sh compares the upward symbols of the
compiler's libraries with the names of the hook headers,
tests/objlib/public_headers.sh the programs' calls with the routines of
objlib.h.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'dev'))
from cxx_scan import declarations  # noqa: E402


def main():
    arguments = sys.argv[1:]
    functions = arguments[:1] == ['--functions']
    if functions:
        arguments = arguments[1:]
    names = set()
    for header in arguments:
        with open(header, encoding='utf-8') as handle:
            names.update(d.name for d in declarations(handle.read()) if d.routine or not functions)
    for name in sorted(names):
        print(name)
    return 0


if __name__ == '__main__':
    sys.exit(main())
