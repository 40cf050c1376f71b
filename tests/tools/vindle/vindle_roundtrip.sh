#!/bin/sh
# Round trip: vindle's instruction text for code that uses only forms
# kettrim reads, assembled again by kettrim, gives the same bytes.
. "$ORV_SOURCE/tests/tools/vindle/vindle_env.sh"
need_peer llvm-mc llvm-objdump
K="$(cd "$ORV_BIN" && pwd)/kettrim"
[ -x "$K" ] || { echo "SKIP: kettrim not built"; exit 77; }
assemble roundtrip

(cd "$work" && "$V" -d roundtrip.o 2>/dev/null) |
  sed -n 's/^[0-9a-f]\{8\}\( <[^>]*>\)\{0,1\} //p' > "$work/text"
[ "$(wc -l < "$work/text")" -gt 100 ] || fail "too few instructions listed"
{ echo "	.text"; sed 's/^/	/' "$work/text"; } > "$work/again.s"
(cd "$work" && "$K" -o again.o again.s) || fail "kettrim rejected vindle's text"

for o in roundtrip again; do
  llvm-objdump -s -j .text "$work/$o.o" | sed -n 's/^\( [0-9a-f]\{4\} [0-9a-f ]\{35\}\).*/\1/p' > "$work/$o.hex"
done
[ -s "$work/roundtrip.hex" ] || fail "no bytes to compare"
cmp -s "$work/roundtrip.hex" "$work/again.hex" ||
  { fail "bytes differ after the round trip"; diff "$work/roundtrip.hex" "$work/again.hex" | head; }
# Code from the peer compiler: every instruction without a symbolic address
# operand (branches and calls print one) and not a mul or div of f6/f7
# (vindle shows their accumulator, which kettrim does not take), assembled
# again, gives the bytes of those instructions in order.
if command -v clang >/dev/null 2>&1 && command -v llvm-objcopy >/dev/null 2>&1; then
  for level in -O0 -O2 -Os; do
    clang -m32 -march=i386 -fno-pic $level -c "$FIXTURES/sample.c" -o "$work/sample.o" || continue
    (cd "$work" && "$V" -d --show-raw-insn sample.o 2>/dev/null) |
      grep -v ' [0-9a-f]\{8\} <[^>]*>$' |
      sed -n 's/^[0-9a-f]\{8\} <[^>]*> \(\([0-9a-f][0-9a-f] \)*\) \(.*\)$/\1|\3/p' |
      awk -F'|' '!($1 ~ /^f[67] / && $2 ~ /^i?(mul|div)[bwl] /)' > "$work/kept"
    [ "$(wc -l < "$work/kept")" -gt 50 ] || fail "$level: too few instructions kept"
    cut -d'|' -f1 "$work/kept" | tr -d ' \n' > "$work/want.hex"
    { echo "	.text"; cut -d'|' -f2 "$work/kept" | sed 's/^/	/'; } > "$work/code.s"
    (cd "$work" && "$K" -o code.o code.s) || { fail "$level: kettrim rejected vindle's text"; continue; }
    llvm-objcopy -O binary -j .text "$work/code.o" "$work/code.bin"
    od -An -tx1 -v "$work/code.bin" | tr -d ' \n' > "$work/got.hex"
    cmp -s "$work/want.hex" "$work/got.hex" || fail "$level: bytes differ after the round trip"
  done
fi

finish
