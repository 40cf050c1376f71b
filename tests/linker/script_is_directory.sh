#!/bin/sh
# wexbury -T DIR names the script and the reason, as the compilers name an
# input that is a directory, and fails with status 1.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
mkdir t
"$BIN/wexbury" -T t -o out >/dev/null 2>err
status=$?
[ "$status" = 1 ] || fail "status $status, wanted 1"
grep -qF "wexbury: cannot open linker script file t: Is a directory" err || { fail "message:"; cat err; }
grep -q "flex scanner" err && fail "the scanner's message: $(cat err)"
[ -e out ] && fail "out left behind"
finish
