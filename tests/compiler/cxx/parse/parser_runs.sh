#!/bin/sh
# tarvek's parser on small inputs: syntax errors with the lexer's context,
# the checks the grammar's actions make themselves, the -dy trace, stack
# overflow, and valid input handed on to the declaration machinery, which
# still reports itself as not implemented. The exit status counts the
# "sorry" reports as errors (33).
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"

# run [OPTIONS]: compiles $input; the messages without the "sorry" lines
# go to $work/got, all of standard error to $work/all, the status to $status.
run() {
  printf '%s' "$input" > "$work/in.ii"
  (cd "$work" && "$T" -quiet "$@" -o out.s in.ii > all 2>&1 </dev/null)
  status=$?
  grep -v 'sorry, not implemented: ' "$work/all" > "$work/got"
}

# check NAME STATUS [OPTIONS]: the messages on stdin are exactly the
# non-sorry ones.
check() {
  name=$1
  want_status=$2
  shift 2
  cat > "$work/want"
  run "$@"
  if ! cmp -s "$work/want" "$work/got"; then
    fail "$name"
    diff "$work/want" "$work/got"
  fi
  [ "$status" = "$want_status" ] || fail "$name: status $status, wanted $want_status"
}

input=') ;
'
check "syntax error at file scope" 33 <<'OUT'
in.ii:1: parse error before `)'
OUT

# A state that can shift the error token reports the unexpected name
# itself, before any reduction runs an action; the line marker names the
# file. After the recovery `y;' declares y without a type.
input='# 1 "a.cc"
int x y;
'
check "unexpected name after a declarator" 33 <<'OUT'
a.cc:1: parse error before `y'
a.cc:1: warning: ANSI C++ forbids declaration `y' with no type or storage class
OUT

input='struct S { int a };
'
check "missing semicolon before the closing brace" 33 <<'OUT'
in.ii:1: missing ';' before right brace
OUT

input='class struct X;
'
check "two class keys" 33 <<'OUT'
in.ii:1: no body nor ';' separates two class, struct or union declarations
OUT

input='struct static S;
'
check "storage class after the class key" 33 <<'OUT'
in.ii:1: storage class specifier `static' not allowed after struct or class
OUT

input='int & & r;
int &*p;
'
check "references to references and pointers to references" 33 <<'OUT'
in.ii:1: cannot declare references to references
in.ii:1: `r' declared as reference but not initialized
in.ii:2: cannot declare pointers to references
OUT

input='enum E { a, };
int g(...);
'
check "pedantic warnings of the actions" 0 -pedantic <<'OUT'
in.ii:1: warning: comma at end of enumerator list
in.ii:2: warning: use of `...' without a first argument is non-portable
OUT

input='int f(int a : 3);
'
run
grep -q "^in.ii:1: possibly missing ')' before \`:'\$" "$work/got" || fail "possibly missing ')'"

# Valid input reaches the declaration machinery: a placeholder still on
# its way counts as an error; without one the unit compiles.
input='int main() { return 42; }
'
run
if grep -q 'sorry, not implemented: ' "$work/all"; then
  [ "$status" != 0 ] || fail "placeholders counted no error"
else
  [ "$status" = 0 ] || { fail "a valid unit failed"; cat "$work/all"; }
fi

# The -dy trace: the banner, states, tokens with their text, reductions
# with the rule's symbols, and no state stack after reductions.
input=';
'
run -dy
printf 'Starting parse\nEntering state 0\nReading a token: Next token is 59 (%s)\n' "';'" > "$work/head"
head -3 "$work/got" | cmp -s - "$work/head" || { fail "trace start"; head -3 "$work/got"; }
grep -q "^Reducing via rule 3 (line [0-9]*),  -> mid1\$" "$work/got" || fail "trace of an action point"
grep -q "^Shifting token 59 (';'), Entering state " "$work/got" || fail "trace of a shift"
grep -q "^Reducing via rule [0-9]* (line [0-9]*), ';'  -> datadef\$" "$work/got" || fail "trace of a reduction"
grep -q 'Now at end of input.' "$work/got" || fail "trace of the end of input"
! grep -q 'state stack now' "$work/got" || fail "state stack traced after a reduction"

# Precedence and grouping, seen in the order the -dy trace reduces the
# operators of an initialiser: EXPRESSION#OPERATORS IN REDUCTION ORDER.
while IFS='#' read -r expression order; do
  input="int x = $expression;
"
  run -dy
  got=$(sed -n -e "s/^Reducing via rule [0-9]* (line [0-9]*), expr_no_commas '?' xexpr ':' expr_no_commas  -> expr_no_commas\$/?:/p" \
               -e "s/^Reducing via rule [0-9]* (line [0-9]*), THROW expr_no_commas  -> expr_no_commas\$/throw/p" \
               -e "s/^Reducing via rule [0-9]* (line [0-9]*), expr_no_commas \([^ ]*\) expr_no_commas  -> expr_no_commas\$/\1/p" \
               "$work/got" | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$order" ] || fail "grouping of $expression: $got, wanted $order"
done <<'CASES'
a = b ? c : d = e#'=' ?: '='
a ? b : c = d#'=' ?:
a = b = c#'=' '='
a < b > c#'<' '>'
a - b + c#'-' '+'
a + b * c#'*' '+'
a << b < c#LSHIFT '<'
a || b && c | d ^ e & f#'&' '^' '|' ANDAND OROR
a * b .* c#DOT_STAR '*'
throw a = b#'=' throw
CASES

# Nesting beyond 10000 states overflows the parser's stacks.
input="int x = $(printf '%10000s' '' | tr ' ' '(')
"
run
grep -q "parser stack overflow" "$work/got" || fail "stack overflow"
[ "$status" = 33 ] || fail "stack overflow: status $status"
input="int x = $(printf '%9000s' '' | tr ' ' '(') ;
"
run
! grep -q "parser stack overflow" "$work/got" || fail "9000 states overflow"

finish
