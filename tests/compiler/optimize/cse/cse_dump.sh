#!/bin/sh
# The CSE dump (-ds) of small.c at -O matches small.cse.expected: the
# constant 8 returned by eight, one load for the repeated element in twice,
# and in known the test of a known value turned into a jump and the dead
# arm removed. The later optimizer passes still report that they are not
# built, so only the dump is compared, not the exit status.
here=$(cd "$(dirname "$0")" && pwd)
bin=${ORV_BIN:?}
. "$ORV_SOURCE/tests/common/lib.sh"
"$bin/lunnet" "$here/small.c" -o "$work/small.i" || { echo "lunnet failed"; exit 1; }
(cd "$work" && "$bin/morvin" -quiet -O -ds small.i -o small.s 2>morvin.err)
grep -v 'sorry, not implemented' "$work/morvin.err" && { echo "unexpected diagnostics"; exit 1; }
[ -f "$work/small.i.cse" ] || { echo "no CSE dump"; exit 1; }
diff -u "$here/small.cse.expected" "$work/small.i.cse" || exit 1
# The same dump for -O2, where blocks are followed through jumps, must be
# written without other diagnostics too.
(cd "$work" && "$bin/morvin" -quiet -O2 -ds small.i -o small.s 2>morvin.err)
grep -v 'sorry, not implemented' "$work/morvin.err" && { echo "unexpected diagnostics at -O2"; exit 1; }
grep -q '(const_int 8)' "$work/small.i.cse" || { echo "-O2 lost the folded constant"; exit 1; }
exit 0
