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
diff "$T.want" "$T.out"
