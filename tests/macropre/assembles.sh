#!/bin/sh
# bromwick's output of a preprocessor source assembles: with kettrim when it
# has been built, and with llvm-mc when it is installed (skipped when
# neither is there).
bromwick="$ORV_BIN/bromwick"
. "$ORV_SOURCE/tests/common/lib.sh"
"$bromwick" "$ORV_SOURCE/tests/macropre/fixtures/assemble.s" >"$work/out.s" || {
  fail "bromwick"; exit 1; }
ran=0
if command -v llvm-mc >/dev/null 2>&1; then
  ran=1
  llvm-mc -triple=i386-unknown-elf -filetype=obj -o "$work/mc.o" "$work/out.s" ||
    { fail "llvm-mc rejects the output"; cat "$work/out.s"; }
fi
if [ -x "$ORV_BIN/kettrim" ]; then
  ran=1
  "$ORV_BIN/kettrim" -o "$work/k.o" "$work/out.s" ||
    { fail "kettrim rejects the output"; cat "$work/out.s"; }
fi
if [ "$failures" = 0 ] && [ -f "$work/mc.o" ] && [ -f "$work/k.o" ] && command -v llvm-objdump >/dev/null 2>&1; then
  # Both assemblers agree on the contents of the sections.
  llvm-objdump -s -j .text -j .data "$work/mc.o" | tail -n +4 >"$work/mc.dump"
  llvm-objdump -s -j .text -j .data "$work/k.o" | tail -n +4 >"$work/k.dump"
  same "kettrim and llvm-mc differ" "$work/mc.dump" "$work/k.dump"
fi
[ "$ran" = 0 ] && exit 77
finish
