#!/bin/sh
# The choice between a jump table and a decision tree for switch
# statements: fewer than five cases (four under -fpic), a range more than
# ten times the count, or a constant index give a tree; otherwise a table.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"

# check NAME WANT [OPTION...]: WANT is "table" or "tree" for $input.
check() {
  name=$1
  want=$2
  shift 2
  printf '%s\n' "$input" > "$work/t.c"
  (cd "$work" && "$M" -quiet "$@" t.c -o t.s) || { echo "FAIL: $name: morvin failed"; failures=$((failures + 1)); return; }
  if grep -q 'jmp \*' "$work/t.s"; then got=table; else got=tree; fi
  if [ "$got" != "$want" ]; then
    fail "$name: a $got, wanted a $want"
  fi
}

input='int f(int x) { switch (x) { case 1: return 5; case 2: return 7; case 3: return 9; case 4: return 11; } return 0; }'
check "four cases" tree
check "four cases under -fpic" table -fpic
input='int f(int x) { switch (x) { case 1: return 5; case 2: return 7; case 3: return 9; case 4: return 11; case 5: return 2; } return 0; }'
check "five cases" table
input='int f(int x) { switch (x) { case 1: return 5; case 2: return 7; case 3: return 9; case 100: return 11; case 200: return 2; } return 0; }'
check "range 199 over five cases" tree
input='int f(void) { switch (3) { case 1: return 5; case 2: return 7; case 3: return 9; case 4: return 11; case 5: return 2; } return 0; }'
check "constant index" tree
input='int f(int x) { switch (x) { case 1: case 2: case 3: case 4: case 5: return 1; case 6: return 2; } return 0; }'
check "adjacent cases to one label merge into a range" tree

finish
