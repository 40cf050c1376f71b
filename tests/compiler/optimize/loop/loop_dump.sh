#!/bin/sh
# The loop dump (-dL) at -O of each C file here matches FILE.loop.expected
# in the lines the loop pass writes itself (the RTL of the dumped chain is
# left out): loops found, invalid loops, candidates for moving and what
# became of them. Passes after the loop optimizer may still report that
# they are not built, so only the dump is compared, not the exit status.
here=$(cd "$(dirname "$0")" && pwd)
bin=${ORV_BIN:?}
. "$ORV_SOURCE/tests/common/lib.sh"
for c in "$here"/*.c; do
  name=$(basename "$c" .c)
  opts=$(sed -n '1s|^/\* morvin: \(.*\) \*/$|\1|p' "$c")
  "$bin/lunnet" "$c" -o "$work/$name.i" || { fail "lunnet failed on $name.c"; continue; }
  (cd "$work" && "$bin/morvin" -quiet -O -dL $opts "$name.i" -o "$name.s" 2>"$name.err")
  if grep -v 'sorry, not implemented' "$work/$name.err"; then
    fail "unexpected diagnostics for $name.c"
    continue
  fi
  [ -f "$work/$name.i.loop" ] || { fail "no loop dump for $name.c"; continue; }
  grep -v '^(\|^ \|^$' "$work/$name.i.loop" > "$work/$name.lines"
  diff -u "$here/$name.loop.expected" "$work/$name.lines" || fail "the loop dump of $name.c differs"
done
finish
