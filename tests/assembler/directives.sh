#!/bin/sh
# Data, fill, alignment, .struct and .org directives against the bytes
# worked out by hand (.octa, hexadecimal floats, .dcb, .tfloat and .struct
# have no llvm-mc counterpart).
command -v llvm-objdump >/dev/null 2>&1 || exit 77
T=${TMPDIR:-/tmp}/kettrim-directives.$$
trap 'rm -f "$T.o" "$T.out"' EXIT
F="$ORV_SOURCE/tests/assembler/fixtures"
"$ORV_BIN/kettrim" -o "$T.o" "$F/directives.s" 2> /dev/null || exit 1
llvm-objdump -s -j .data -j .other "$T.o" | tail -n +4 > "$T.out"
diff "$F/directives.expected" "$T.out"
