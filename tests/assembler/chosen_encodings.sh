#!/bin/sh
# The encodings kettrim chooses differently from llvm-mc (commented in the
# fixture) against their expected disassembly.
command -v llvm-objdump >/dev/null 2>&1 || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
T="$work/chosen"
F="$ORV_SOURCE/tests/assembler/fixtures"
"$ORV_BIN/kettrim" -o "$T.o" "$F/chosen.s" || exit 1
(llvm-objdump -d -r -j .text "$T.o"; llvm-objdump -s -j .note "$T.o") | grep -v 'file format' > "$T.out"
diff "$F/chosen.expected" "$T.out"
