#!/usr/bin/env python3
"""The one map of the source tree that the structure checks read.

It says which top-level directories hold the programs' sources (the areas)
and which hold something else (tests, fuzz targets, benchmarks), which
directories each program is built from, and the compiler's layers: the
base (compiler/core with the target's facts in compiler/target), the pass
directories in the order of compiler/layers.cmake, the pass driver, the
C-family common code and the two front ends.  long_functions.py checks the
contracts of every source directory it finds below an area,
double_declarations.py the headers of each compiler, layering.sh the
compiler's includes; a new directory is checked by each the moment it
exists.

    tree.py check        fails on a directory of sources the map misses
    tree.py areas        prints each area with its CTest label, AREA=LABEL
    tree.py layers       prints the compiler's pass layers, lowest first
    tree.py program NAME prints the directories of program NAME
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCE_SUFFIXES = ('.cc', '.h')

# The top-level directories that hold the programs' sources, each with the
# CTest label of the checks run on it.
AREAS = {
    'compiler': 'compiler', 'parsergen': 'compiler', 'objlib': 'objlib', 'support': 'objlib',
    'assembler': 'assembler', 'linker': 'linker', 'preprocessor': 'preprocessor',
    'macropre': 'macropre', 'tools': 'tools',
}
# The top-level directories that hold no program's sources: the suite, the
# fuzz targets, the benchmarks, the examples and the build's own files.
NOT_AREAS = {'tests', 'fuzz', 'bench', 'examples', 'docs', 'cmake'}

# The source directories of each program, relative to the root: a
# directory's own files count, but not those of a subdirectory given False
# (the most specific entry wins).  The two compilers share the back end and
# the C-family common code; each has its own front end.
PROGRAMS = {
    'morvin': {'compiler': True, 'compiler/cxx': False},
    'tarvek': {'compiler': True, 'compiler/c': False, 'compiler/c/common': True},
    'lunnet': {'preprocessor': True},
    'kettrim': {'assembler': True, 'objlib': True, 'support': True},
    'bromwick': {'macropre': True, 'assembler/macro': True, 'support': True},
    'wexbury': {'linker': True, 'objlib': True, 'support': True},
    'vindle': {'tools/dump': True, 'tools/debuginfo': True, 'objlib': True, 'support': True},
    'quenby': {'tools/quenby': True, 'objlib': True, 'support': True},
    'dorrin': {'tools/dorrin': True, 'objlib': True, 'support': True},
    'parcot': {'tools/parcot': True, 'objlib': True, 'support': True},
    'hollam': {'tools/hollam': True, 'objlib': True, 'support': True},
    'parsergen': {'parsergen': True},
}
COMPILERS = ('morvin', 'tarvek')


def in_program(path, program):
    """Whether PATH (relative to the root) is a source of PROGRAM."""
    best = None
    for top, member in PROGRAMS[program].items():
        if (path == top or path.startswith(top + '/')) and (best is None or len(top) > len(best[0])):
            best = (top, member)
    return best is not None and best[1]


def top_directories():
    """The top-level directories of the tree but the build's and the hidden
    ones."""
    return sorted(d for d in os.listdir(ROOT)
                  if os.path.isdir(os.path.join(ROOT, d)) and not d.startswith(('.', 'build')))


def areas():
    """The top-level directories that hold the programs' sources."""
    return [d for d in top_directories() if d not in NOT_AREAS]


def source_directories(top='.'):
    """Every directory at or below TOP (relative to the root; every area
    when '.') that holds C++ sources of its own, in order."""
    tops = areas() if top == '.' else [top]
    found = []
    for start in tops:
        for root, subdirs, files in os.walk(os.path.join(ROOT, start)):
            subdirs.sort()
            if any(f.endswith(SOURCE_SUFFIXES) for f in files):
                found.append(os.path.relpath(root, ROOT))
    return found


def program_directories(program):
    """The source directories that PROGRAM is built from."""
    tops = sorted(t for t, member in PROGRAMS[program].items() if member)
    found = []
    for top in tops:
        for path in source_directories(top):
            if in_program(path, program) and path not in found:
                found.append(path)
    return found


def pass_layers():
    """The compiler's pass directories, lowest first, from
    compiler/layers.cmake."""
    with open(os.path.join(ROOT, 'compiler', 'layers.cmake'), encoding='utf-8') as handle:
        text = re.sub(r'#[^\n]*', '', handle.read())
    m = re.search(r'set\(\s*compiler_pass_layers\s+([^)]*)\)', text)
    if not m:
        sys.exit('compiler/layers.cmake sets no compiler_pass_layers')
    return m.group(1).split()


def compiler_layers():
    """Every layer of the compiler, lowest first: the base, the passes, the
    driver, the common C-family code and the two front ends."""
    return ['core', 'target'] + pass_layers() + ['driver', 'c/common', 'c', 'cxx']


def check():
    """Fails on a top-level directory the map does not know, a source
    directory that belongs to no program, and a compiler directory that
    stands in no layer."""
    failures = 0
    for top in top_directories():
        if top not in AREAS and top not in NOT_AREAS:
            print('FAIL: %s is neither an area of sources nor another known directory: '
                  'add it to AREAS or NOT_AREAS in tools/dev/tree.py' % top)
            failures += 1
    for path in source_directories():
        if not any(in_program(path, program) for program in PROGRAMS):
            print('FAIL: %s belongs to no program: add it to PROGRAMS in tools/dev/tree.py' % path)
            failures += 1
    layers = compiler_layers()
    for path in source_directories('compiler'):
        inner = path[len('compiler/'):]
        if path == 'compiler' or not any(inner == l or inner.startswith(l + '/') for l in layers):
            print('FAIL: %s stands in no layer: add it to compiler/layers.cmake' % path)
            failures += 1
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ['check']:
        return check()
    if sys.argv[1:] == ['areas']:
        print(' '.join('%s=%s' % pair for pair in AREAS.items()))
        return 0
    if sys.argv[1:] == ['layers']:
        print(' '.join(pass_layers()))
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == 'program' and sys.argv[2] in PROGRAMS:
        print('\n'.join(program_directories(sys.argv[2])))
        return 0
    sys.exit(__doc__.split('\n\n')[1])


if __name__ == '__main__':
    sys.exit(main())
