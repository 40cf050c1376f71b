#!/bin/sh
# Iterators: an explicit for (i) inside a statement expression that an
# enclosing statement iterates over i, for over a variable that is not an
# iterator, and for (i) inside a loop over i.
. "$(dirname "$0")/check.sh"

input='int a[10];
void f(void) {
  __iterator__ int i = 10;
  int n;
  ({ for (i) a[i] = 2; 0; }) + i;
  for (n) ;
  for (i) { for (i) a[i] = 0; }
  a[i] = i;
}'
check "explicit loops over iterators" <<'OUT'
t.c: In function `f':
t.c:3: `for (i)' appears within implicit iteration
t.c:6: `n' is not an iterator
t.c:7: `for (i)' inside expansion of same iterator
OUT

finish
