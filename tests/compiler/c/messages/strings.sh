#!/bin/sh
# String literals joined from narrow and wide pieces, the function-name
# variables at file scope, -Wwrite-strings, #ident and #pragma weak: the
# sizes are asserted with arrays that are negative when wrong, the data in
# the assembler output.
. "$(dirname "$0")/check.sh"

# want_asm NAME TEXT...: each text is a line of the last assembler output.
want_asm() {
  name=$1
  shift
  for line in "$@"; do
    if ! grep -qxF -- "$line" "$work/out.s"; then
      fail "$name: no line: $line"
    fi
  done
}

input='char a[] = "ab" "cd";
int x[sizeof("ab" "cd") == 5 ? 1 : -1];
int w[sizeof(L"ab" "c") == 16 ? 1 : -1];
int l[sizeof(L"ab") == 12 ? 1 : -1];
long e[] = L"ab" "\351";
int s[sizeof(L"x" "" "yz" L"") / sizeof(int) == 4 ? 1 : -1];
char f[] = __FUNCTION__;
char pf[] = __PRETTY_FUNCTION__;
int fl[sizeof(__PRETTY_FUNCTION__) == 10 && sizeof(__FUNCTION__) == 1 ? 1 : -1];
char j[] = "<" __PRETTY_FUNCTION__ ">";
#ident "hello"
#pragma weak foo
#pragma weak bar = baz
#pragma weak = x
#pragma weak bar =
#pragma once'
check "joined literals, function names, directives" <<'OUT'
t.c:14: warning: malformed `#pragma weak'
t.c:15: warning: malformed `#pragma weak'
OUT
want_asm "joined literals" '	.size	 a,5' '	.string	"abcd"' '	.size	 pf,10' \
  '	.string	"top level"' '	.string	"<top level>"' '	.ident	"hello"' \
  '	.weak	bar' '	.set	bar,baz' '	.weak	foo' '	.size	 e,16' \
  '	.string	"\351\377\377\377"'

# A name defined global before #pragma weak names it cannot be made weak
# (the assembler takes no .weak for a global): refused at the pragma. One
# named before its definition, or a tentative definition (written at the
# end), is written weak.
input='int early(void) { return 1; }
int value = 2;
int later;
#pragma weak early
#pragma weak value
#pragma weak later
#pragma weak ahead
int ahead(void) { return 3; }'
check "pragma weak after a definition" <<'OUT'
t.c:4: weak declaration of `early' must precede definition
t.c:5: weak declaration of `value' must precede definition
OUT

# A long literal has no fixed buffer to overflow.
long=$(awk 'BEGIN { for (i = 0; i < 5000; i++) printf "abcdefghij" }')
input="char big[] = \"$long\" \"$long\";
int n[sizeof big == 100001 ? 1 : -1];"
check "a literal of 100000 characters" <<'OUT'
OUT

input='const char *p = "a";
char *q = "b";
int n[sizeof("c") == 2 ? 1 : -1];'
check "-Wwrite-strings makes the elements const" -Wwrite-strings <<'OUT'
t.c:2: warning: initialization discards `const' from pointer target type
OUT
check "-fwritable-strings leaves them writable" -Wwrite-strings -fwritable-strings <<'OUT'
OUT
input='char *q = "b";'
check "so does -traditional" -Wwrite-strings -traditional <<'OUT'
OUT

input='#ident "x"'
check "-fno-ident writes no .ident of the input" -fno-ident <<'OUT'
OUT
if grep -q '"x"' "$work/out.s"; then
  fail "-fno-ident wrote the input's #ident"
fi

finish
