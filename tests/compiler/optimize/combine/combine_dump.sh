#!/bin/sh
# The combiner's dump (-dc) of small.c at -O: the statistics line of every
# function (one with no attempts too) and the totals at the end, as the pass
# writes them; and in insert the byte argument's load is combined into its
# zero extension.
here=$(cd "$(dirname "$0")" && pwd)
bin=${ORV_BIN:?}
. "$ORV_SOURCE/tests/common/lib.sh"
"$bin/lunnet" "$here/small.c" -o "$work/small.i" || { echo "lunnet failed"; exit 1; }
(cd "$work" && "$bin/morvin" -quiet -O -dc small.i -o small.s 2>morvin.err) || { cat "$work/morvin.err"; exit 1; }
[ -s "$work/morvin.err" ] && { echo "unexpected diagnostics"; cat "$work/morvin.err"; exit 1; }
[ -f "$work/small.i.combine" ] || { echo "no combiner dump"; exit 1; }
grep '^;; Function\|^;; Combiner\|^;; [0-9]* successes' "$work/small.i.combine" > "$work/stats"
diff -u "$here/small.combine.expected" "$work/stats" || exit 1
grep -q '(zero_extend:SI (mem:QI' "$work/small.i.combine" || { echo "no combined byte load"; exit 1; }
exit 0
