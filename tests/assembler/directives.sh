#!/bin/sh
# Data, fill, alignment, .struct and .org directives against the bytes
# worked out by hand (.octa, hexadecimal floats, .dcb, .tfloat and .struct
# have no llvm-mc counterpart).
command -v llvm-objdump >/dev/null 2>&1 || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
T="$work/directives"
F="$ORV_SOURCE/tests/assembler/fixtures"
"$ORV_BIN/kettrim" -o "$T.o" "$F/directives.s" 2> /dev/null || exit 1
llvm-objdump -s -j .data -j .other "$T.o" | tail -n +4 > "$T.out"
diff "$F/directives.expected" "$T.out" || exit 1
# Expression operators and folding; the fixture is read without the
# scrubber (-f), so it has no comments and / is the division operator:
# 1+2*3, 8-2-1, 3<4 (true is -1), 3<>3, 5!!3 (xor), 5!3 (or-not), a 32-bit
# wrap, an arithmetic right shift, a shift count taken modulo 32, 7%3,
# parentheses, ~0&0xff, two label differences and 7/0 (a warning, then 7).
"$ORV_BIN/kettrim" -f -o "$T.o" "$F/expressions.s" 2> "$T.err" || exit 1
grep -q 'Warning: division by zero' "$T.err" || exit 1
llvm-objdump -s -j .data "$T.o" | tail -n +4 > "$T.out"
cat > "$T.want" <<'WANT'
 0000 07000000 05000000 ffffffff 00000000  ................
 0010 06000000 fdffffff 00000080 fcffffff  ................
 0020 02000000 01000000 0a000000 ff000000  ................
 0030 f8ffffff f7ffffff 07000000 00000000  ................
 0040 00000000 00000000                    ........
WANT
diff "$T.want" "$T.out" || exit 1
# A repeated block assembles as its copies written out one after the
# other, however its statements depend on what the copies before them did.
# Table: name | count | block (printf format; every file starts with the
# label 1 and the definitions of the symbol n and the macro m).
prelude='1:\n.set n, 0\n.macro m v\n.byte \\v\n.endm\n'
status=0
while IFS='|' read -r name count block; do
  { printf "$prelude"; printf '.rept %s\n' "$count"; printf "$block"; printf '.endr\n'; } >"$T.rept.s"
  { printf "$prelude"; awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) print "" }' |
      while read -r _; do printf "$block"; done; } >"$T.copies.s"
  "$ORV_BIN/kettrim" -o "$T.rept.o" "$T.rept.s" 2>"$T.rept.err"
  rept_status=$?
  "$ORV_BIN/kettrim" -o "$T.copies.o" "$T.copies.s" 2>"$T.copies.err"
  [ "$rept_status" = $? ] || { echo "FAIL: rept $name: status $rept_status"; status=1; }
  llvm-objdump -s "$T.rept.o" | tail -n +3 >"$T.rept.out" 2>&1
  llvm-objdump -s "$T.copies.o" | tail -n +3 >"$T.copies.out" 2>&1
  diff "$T.copies.out" "$T.rept.out" >/dev/null || { echo "FAIL: rept $name"; diff "$T.copies.out" "$T.rept.out"; status=1; }
done <<'TABLE'
instructions|3|nop\nmovl $1, %%eax\njmp 1b\n
nested|2|.rept 3\n.byte 1\n.endr\n.word 2\n
sections|3|.long 1\n.data\n.byte 2\n.text\n
local_labels|4|1: jmp 1f\n.long 1b\n1:\n
location|3|.long . + 4\n.space 3\n.align 4\n
conditional|5|.set n, n + 1\n.if n < 3\n.long 7\n.endif\n.byte 1\n
assignment|4|.set n, n + 1\n.space n\n
macro|3|m 5\nm 6\n
TABLE
# .exitm in a repeated block drops the rest of the block and the copies
# still to come.
printf '.rept 3\nnop\n.exitm\nret\n.endr\nint3\n' >"$T.exitm.s"
"$ORV_BIN/kettrim" -o "$T.o" "$T.exitm.s" 2>/dev/null || exit 1
[ "$(llvm-objdump -s -j .text "$T.o" | tail -n 1 | cut -c7-10)" = 90cc ] || { echo "FAIL: rept exitm"; status=1; }
exit $status
