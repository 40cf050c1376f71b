#!/bin/sh
# The control-word slots of the float-to-integer conversions: the outer
# function's conversions before and after a nested function use the same
# two frame slots, the nested function slots of its own; the program runs.
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
B=${ORV_BIN:-$ORV_SOURCE/build/bin}
command -v clang >/dev/null 2>&1 || { echo "skip: clang is missing (it builds the run-time)"; exit 77; }
. "$ORV_SOURCE/tests/common/lib.sh"
sh "$ORV_SOURCE/tests/compiler/run/build_runtime.sh" "$work/rt" >/dev/null 2>&1 || stop "the run-time does not build"
cd "$work" || exit 1
"$B/lunnet" "$here/programs/nested.c" -o n.i || stop lunnet
"$B/morvin" -quiet n.i -o n.s || stop morvin
# The saved control word of each conversion, function by function.
awk '/^[A-Za-z_][A-Za-z_0-9.]*:/ { f = $1 } /fnstcw/ { print f, $2 }' n.s > slots.txt
[ "$(grep -c '^outer:' slots.txt)" = 2 ] || stop "outer should convert twice: $(cat slots.txt)"
[ "$(grep '^outer:' slots.txt | sort -u | wc -l)" = 1 ] || stop "outer's conversions use different slots: $(cat slots.txt)"
grep -q '^inner' slots.txt || stop "no conversion in the nested function: $(cat slots.txt)"
"$B/kettrim" -o n.o n.s || stop kettrim
"$B/wexbury" -o n rt/crt0.o n.o rt/runtime.o || stop wexbury
./n || stop "the program exits with $?"
echo "PASS nested_slots"
