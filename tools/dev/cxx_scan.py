#!/usr/bin/env python3
"""The one reader of C++ text that the structure checks share.

It blanks comments and strings, finds a brace's partner, and walks a
header's scopes to name its declarations: each routine or variable declared
at namespace scope (and, when asked, in the body of a record), qualified by
its namespaces, with whether it is a routine, whether a body follows it and
the line of its first word.  Parameter names, types, records and their
fields, and whatever the bodies of routines name are not declarations of
symbols.  tools/dev/long_functions.py reads the commented declarations of
the programs' headers with it, tools/dev/double_declarations.py the
routines declared twice, tests/common/declared_names.py the hook headers
and objlib.h.

    cxx_scan.py words FILE...

prints the identifiers of the files outside comments, strings and
characters, each once (tests/objlib/public_headers.sh reads the programs'
calls so: a name a comment mentions is no call).
"""
import re
import sys
from typing import NamedTuple

SOURCE_SUFFIXES = ('.cc', '.h')
NAME = re.compile(r'[A-Za-z_][A-Za-z_0-9]*')
NOT_SYMBOLS = re.compile(r'\s*(?:struct|class|union|enum|using|typedef|static_assert|friend)\b')
# The head of a template, whose parameters are no declarations.
TEMPLATE_HEAD = re.compile(r'\s*template\s*<(?:[^<>]|<[^<>]*>)*>')
# The head of a record's body: its members are declarations too.
RECORD_HEAD = re.compile(r'(?:\s*template\s*<(?:[^<>]|<[^<>]*>)*>)?\s*(?:struct|class|union)\b'
                         r'(?:\s+[A-Za-z_][A-Za-z_0-9]*)*\s*(?:final\s*)?(?::[^;]*)?$')
# An access label that starts a member's statement.
ACCESS = re.compile(r'\s*(?:public|protected|private)\s*:(?!:)')
TOKEN = re.compile(r'[A-Za-z_][A-Za-z_0-9]*|::|\S')


def strip_comments(text, blank_strings=False):
    """Blanks out comments, keeping line breaks in place. Strings stay as
    they are, or with BLANK_STRINGS their insides are blanked too (so that a
    brace inside one does not count) and an unclosed one ends at its line."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '/' and i + 1 < n and text[i + 1] == '/':
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif c == '/' and i + 1 < n and text[i + 1] == '*':
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and not (blank_strings and text[j] == '\n'):
                j += 2 if text[j] == '\\' else 1
            if blank_strings:
                out.append(c + re.sub(r'[^\n]', ' ', text[i + 1:j]) + (c if j < n else ''))
            else:
                out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def matching_close(text, open_at, opening='{', closing='}'):
    """The index of the OPENING character's partner CLOSING for the one at
    OPEN_AT, or -1."""
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing:
            depth -= 1
            if depth == 0:
                return i
    return -1


def matching_brace(text, open_at):
    """The index of the brace that closes the one at OPEN_AT, or -1."""
    return matching_close(text, open_at)


def plain(text):
    """TEXT without comments, strings, characters and preprocessor lines,
    each blanked with its line breaks kept."""
    text = strip_comments(text, blank_strings=True)
    text = re.sub(r'"[^"\n]*"?|\'[^\'\n]*\'?', lambda m: re.sub(r'[^\n]', ' ', m.group()), text)
    return re.sub(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', lambda m: re.sub(r'[^\n]', ' ', m.group()),
                  text, flags=re.M)


class Declaration(NamedTuple):
    name: str       # qualified by the namespaces (and records) around it
    routine: bool   # a routine's, not a variable's
    body: bool      # a body follows its head
    line: int       # the line of its first word, from 1
    member: bool    # declared in a record's body


# What may follow a routine's parameter list in its declaration.
AFTER_PARAMETERS = re.compile(r'(?:\s*(?:const|volatile|noexcept|override|final|&&?|= *0|= *delete|= *default'
                              r'|->[^;{]*|[A-Z][A-Z_0-9]*\s*\([^()]*\)|__attribute__\s*\(\s*\(.*\)\s*\)))*\s*$')


def initialiser_cut(statement):
    """STATEMENT without an initialiser: the text before its first '=' outside
    parentheses, brackets and an operator's name."""
    depth = 0
    for i, c in enumerate(statement):
        if c in '([':
            depth += 1
        elif c in ')]':
            depth -= 1
        elif (c == '=' and depth == 0 and statement[i + 1:i + 2] != '='
              and not statement[:i].rstrip().endswith(('operator', '=', '!', '<', '>'))):
            return statement[:i]
    return statement


def declared_name(statement):
    """The name a declaration STATEMENT (the text before its ';' or its
    body's '{') declares and whether it is a routine's, or (None, False)."""
    statement = TEMPLATE_HEAD.sub('', statement, count=1)
    if NOT_SYMBOLS.match(statement):
        return None, False
    statement = initialiser_cut(statement)
    pointer = re.match(r'[^(]*\(\s*[*&]\s*(?:const\s+)?([A-Za-z_][A-Za-z_0-9]*)\s*\)', statement)
    if pointer:
        # A pointer to a routine, void (*name)(...), or a reference to an
        # array, T (&name)[N].
        return pointer.group(1), False
    if '(' in statement:
        open_at = statement.index('(')
        close_at = matching_close(statement, open_at, '(', ')')
        if close_at >= 0 and AFTER_PARAMETERS.match(statement[close_at + 1:]):
            names = NAME.findall(statement[:open_at])
            if not names or names[-1] in ('operator', 'sizeof', 'decltype', 'alignas', '__attribute__'):
                return None, False
            return names[-1], True
    names = NAME.findall(statement.split('[')[0])
    if not names or names[-1] == 'operator':
        return None, False
    return names[-1], False


def declarations(text, members=False):
    """Yields a Declaration for each declaration of TEXT at namespace scope,
    and with MEMBERS for each in the body of a record too."""
    code = plain(text)
    scopes = []       # (kind, name) of each brace open: namespace, record or other
    statement = ''
    first = None      # the offset of the statement's first word
    for m in TOKEN.finditer(code):
        token = m.group()
        kinds = [kind for kind, _ in scopes]
        level = ('namespace' if all(k == 'namespace' for k in kinds) else
                 'record' if members and kinds and kinds[-1] == 'record'
                 and all(k in ('namespace', 'record') for k in kinds) else None)
        if level == 'record':
            # An access label is no part of the member after it.
            label = ACCESS.match(statement)
            if label:
                statement = statement[label.end():]
        if token == '{':
            opened = re.fullmatch(r'\s*(?:inline\s+)?namespace\s*([A-Za-z_0-9: ]*)', statement)
            record = RECORD_HEAD.match(statement) if level else None
            if opened and level == 'namespace':
                scopes.append(('namespace', opened.group(1).replace(' ', '')))
            elif record:
                words = NAME.findall(statement.split(':')[0])
                scopes.append(('record', words[-1] if words else ''))
            else:
                # A body, of a routine defined here, an enumeration or an
                # initialiser.
                if level and '(' in statement:
                    name, routine = declared_name(statement)
                    if name:
                        yield Declaration('::'.join([n for _, n in scopes if n] + [name]), routine,
                                          True, code.count('\n', 0, first) + 1, level == 'record')
                scopes.append(('other', ''))
            statement, first = '', None
        elif token == '}':
            if scopes:
                scopes.pop()
            statement, first = '', None
        elif token == ';':
            if level:
                name, routine = declared_name(statement)
                if name:
                    yield Declaration('::'.join([n for _, n in scopes if n] + [name]), routine,
                                      False, code.count('\n', 0, first) + 1, level == 'record')
            statement, first = '', None
        else:
            if first is None:
                first = m.start()
            statement += ' ' + token


def words(text):
    """The identifiers of TEXT outside comments, strings and characters."""
    return set(NAME.findall(plain(text)))


def main():
    if len(sys.argv) < 2 or sys.argv[1] != 'words':
        sys.exit('usage: cxx_scan.py words FILE...')
    found = set()
    for path in sys.argv[2:]:
        with open(path, encoding='utf-8', errors='replace') as handle:
            found |= words(handle.read())
    for name in sorted(found):
        print(name)
    return 0


if __name__ == '__main__':
    sys.exit(main())
