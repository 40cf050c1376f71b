#!/bin/sh
# An object made by kettrim links with ld.lld and the program runs here.
command -v ld.lld >/dev/null 2>&1 || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
T="$work/run"
"$ORV_BIN/kettrim" -o "$T.o" "$ORV_SOURCE/tests/assembler/fixtures/program.s" || exit 1
ld.lld -m elf_i386 -o "$T" "$T.o" || exit 1
"$T" > "$T.out"
status=$?
[ "$status" = 20 ] || { echo "exit status $status, expected 20"; exit 1; }
[ "$(cat "$T.out")" = "sum ready" ] || { echo "output: $(cat "$T.out")"; exit 1; }
