#!/bin/sh
# Round trip: vindle's instruction text for code that uses only forms
# kettrim reads, assembled again by kettrim, gives the same bytes.
. "$ORV_SOURCE/tests/tools/vindle/lib.sh"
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
finish
