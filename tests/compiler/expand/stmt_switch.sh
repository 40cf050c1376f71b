#!/bin/sh
# The choice between a jump table and a decision tree for switch
# statements: fewer than five cases (four under -fpic), a range more than
# ten times the count, or a constant index give a tree; otherwise a table.
# An index whose code holds block notes (an inlined call at -O2) is
# dispatched too, within a time limit.
M="$ORV_BIN/morvin"
T="$ORV_BIN/tarvek"
[ -x "$M" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"

# check NAME WANT [OPTION...]: WANT is "table" or "tree" for $input.
check() {
  name=$1
  want=$2
  shift 2
  printf '%s\n' "$input" > "$work/t.c"
  (cd "$work" && timeout 20 "$M" -quiet "$@" t.c -o t.s) || { fail "$name: morvin failed"; return; }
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
input='static inline int k(int x) { int y = x + 1; return y; }
int f(int a) { switch (k(a)) { case 3: return 33; case 4: return 44; } return -1; }'
check "an inlined index" tree -O2
input='static inline int k(int x) { int y = x + 1; return y; }
int f(int a) { switch (k(a)) { case 1: return 5; case 2: return 7; case 3: return 9; case 4: return 11; case 5: return 2; } return 0; }'
check "an inlined index with a table" table -O2
# The block notes moved out of the dispatch code keep their order: with -g
# the block labels nest.
printf '%s\n' "$input" > "$work/n.c"
(cd "$work" && timeout 20 "$M" -quiet -O2 -g n.c -o n.s) || fail "morvin -g failed"
nesting=$(awk '/^\.LBB[0-9]+:/ { d++ } /^\.LBE[0-9]+:/ { if (--d < 0) bad = 1 } END { print (bad || d) ? "broken" : "nested" }' "$work/n.s")
[ "$nesting" = nested ] || fail "the block labels of an inlined index do not nest"

# The same through a conversion operator in tarvek.
if [ -x "$T" ]; then
  printf '%s\n' 'struct M { int v; operator int() const { return v; } };' \
    'int f(M a) { switch (a) { case 3: return 33; case 4: return 44; } return -1; }' > "$work/c.cc"
  (cd "$work" && timeout 20 "$T" -quiet -O2 c.cc -o c.s) || fail "a switch on a class object: tarvek failed"
fi

finish
