#!/bin/sh
# The assembly for divisions by the constants of no_divide.c has no divide
# instruction; a division by 7 keeps one (the multiply-high methods do not
# fit this target's costs), so the check does look at real output.
here=$(cd "$(dirname "$0")" && pwd)
bin=${ORV_BIN:?}
. "$ORV_SOURCE/tests/common/lib.sh"
"$bin/lunnet" "$here/no_divide.c" -o "$work/no_divide.i" || { echo "lunnet failed"; exit 1; }
"$bin/morvin" -quiet "$work/no_divide.i" -o "$work/no_divide.s" || { echo "morvin failed"; exit 1; }
if grep -E '\b(i?div[bwl]?)\b' "$work/no_divide.s"; then echo "a divide instruction is left"; exit 1; fi
grep -q '^udiv16:' "$work/no_divide.s" || { echo "no code was written"; exit 1; }
printf 'int by7(int x) { return x / 7; }\n' > "$work/by7.c"
"$bin/morvin" -quiet "$work/by7.c" -o "$work/by7.s" || { echo "morvin failed on by7"; exit 1; }
grep -qE '\bidivl\b' "$work/by7.s" || { echo "division by 7 has no idivl"; exit 1; }
exit 0
