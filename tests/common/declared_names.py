#!/usr/bin/env python3
"""Prints the routines and variables that C++ headers declare, one a line,
each qualified by its namespaces (compiler::rest_of_compilation).

    declared_names.py [--functions] HEADER...

A declaration's name is the name before its parameter list, or the last
name of a variable (the name in parentheses of a pointer to a routine); a
routine defined inline in the header counts as
declared.  Parameter names, types, records and their fields, and whatever
the bodies of inline routines name are not declarations of symbols, so
none of them is printed; with --functions only the routines are.
tests/compiler/link_layering.sh compares the upward symbols of the
compiler's libraries with the names of the hook headers,
tests/objlib/public_headers.sh the programs' calls with the routines of
objlib.h.
"""
import re
import sys

NAME = re.compile(r'[A-Za-z_][A-Za-z_0-9]*')
NOT_SYMBOLS = re.compile(r'\s*(?:struct|class|union|enum|using|typedef|static_assert)\b')
# The head of a template, whose parameters are no declarations.
TEMPLATE_HEAD = re.compile(r'\s*template\s*<(?:[^<>]|<[^<>]*>)*>')


def plain(text):
    """TEXT without comments, strings, characters and preprocessor lines."""
    text = re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'', ' ', text,
                  flags=re.S)
    return re.sub(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', ' ', text, flags=re.M)


def declared_name(statement):
    """The name a declaration STATEMENT (the text before its ';' or its
    body's '{') declares and whether it is a routine's, or (None, False)."""
    statement = TEMPLATE_HEAD.sub('', statement, count=1)
    if NOT_SYMBOLS.match(statement):
        return None, False
    pointer = re.match(r'[^(]*\(\s*\*\s*(?:const\s+)?([A-Za-z_][A-Za-z_0-9]*)', statement)
    if pointer:
        # A pointer to a routine, void (*name)(...).
        return pointer.group(1), False
    head = statement.split('(')[0] if '(' in statement else statement.split('[')[0].split('=')[0]
    names = NAME.findall(head)
    if not names or names[-1] == 'operator':
        return None, False
    return names[-1], '(' in statement


def declarations(text):
    """Yields (qualified name, is a routine) for each declaration of header
    TEXT."""
    scopes = []       # the namespaces open, innermost last
    depth = 0         # braces open, namespaces included
    statement = ''
    for token in re.findall(r'[A-Za-z_][A-Za-z_0-9]*|::|\S', plain(text)):
        at_namespace_level = depth == len(scopes)
        if token == '{':
            opened = re.fullmatch(r'\s*(?:inline\s+)?namespace\s*([A-Za-z_0-9: ]*)', statement)
            if opened and at_namespace_level:
                scopes.append(opened.group(1).replace(' ', ''))
            else:
                # A body, of a record or of a routine defined here.
                if at_namespace_level and '(' in statement:
                    name, routine = declared_name(statement)
                    if name:
                        yield '::'.join([s for s in scopes if s] + [name]), routine
            depth += 1
            statement = ''
        elif token == '}':
            depth -= 1
            if depth < len(scopes):
                scopes.pop()
            statement = ''
        elif token == ';':
            if at_namespace_level:
                name, routine = declared_name(statement)
                if name:
                    yield '::'.join([s for s in scopes if s] + [name]), routine
            statement = ''
        else:
            statement += ' ' + token


def main():
    arguments = sys.argv[1:]
    functions = arguments[:1] == ['--functions']
    if functions:
        arguments = arguments[1:]
    names = set()
    for header in arguments:
        with open(header, encoding='utf-8') as handle:
            names.update(name for name, routine in declarations(handle.read())
                         if routine or not functions)
    for name in sorted(names):
        print(name)
    return 0


if __name__ == '__main__':
    sys.exit(main())
