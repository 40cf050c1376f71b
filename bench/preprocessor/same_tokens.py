"""Compares the token streams of two preprocessed files.

Line markers and other lines starting with '#' are dropped; the rest is cut
into C tokens (identifiers, preprocessing numbers, string and character
constants, punctuators), so that two preprocessors that space their output
differently still compare equal.  Prints the count of tokens, or the place
of the first difference, and exits 1 when they differ.

Usage: same_tokens.py OURS PEER
"""
import re
import sys

TOKEN = re.compile(r'''[A-Za-z_$][A-Za-z0-9_$]*'''
                   r'''|\.?[0-9](?:[eEpP][+-]|[A-Za-z0-9_.])*'''
                   r'''|L?"(?:\\.|[^"\\\n])*"'''
                   r"""|L?'(?:\\.|[^'\\\n])*'"""
                   r'''|\.\.\.|<<=|>>=|->|\+\+|--|<<|>>|<=|>=|==|!=|&&|\|\|'''
                   r'''|[-+*/%&|^!=<>]=|\#\#|\S''')


def tokens(path):
    out = []
    with open(path, encoding='latin-1') as f:
        for line in f:
            if not line.startswith('#'):
                out.extend(TOKEN.findall(line))
    return out


def main():
    ours, peer = tokens(sys.argv[1]), tokens(sys.argv[2])
    if ours == peer:
        print("token streams equal (%d tokens)" % len(ours))
        return 0
    for i, (a, b) in enumerate(zip(ours, peer)):
        if a != b:
            print("token streams differ at token %d: %s / %s" %
                  (i, ' '.join(ours[max(0, i - 8):i + 8]),
                   ' '.join(peer[max(0, i - 8):i + 8])))
            return 1
    print("token streams differ in length: %d / %d" % (len(ours), len(peer)))
    return 1


if __name__ == '__main__':
    sys.exit(main())
