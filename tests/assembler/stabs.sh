#!/bin/sh
# .stabs, .stabn and .stabd fill .stab and .stabstr (checked against bytes
# worked out by hand: llvm-mc has no stabs).
command -v llvm-objdump >/dev/null 2>&1 || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
T="$work/stabs"
"$ORV_BIN/kettrim" -o "$T.o" "$ORV_SOURCE/tests/assembler/fixtures/stabs.s" || exit 1
llvm-objdump -s -j .stab -j .stabstr "$T.o" | tail -n +4 > "$T.out"
llvm-objdump -r "$T.o" | grep R_386 >> "$T.out"
# Header: name "s.c" at 1, 5 entries, 13 bytes of strings. Then the .stabs
# of type 100 (string at 5, value .text+0), .stabn 68 with line 12 (value
# .LM1 = .text+0), .stabd 68 with line 5 (value: the location after the
# nop, .text+1), and two 128 entries whose equal strings are not shared.
cat > "$T.want" <<'WANT'
 0000 01000000 00000500 0d000000 05000000  ................
 0010 64000000 00000000 00000000 44000c00  d...........D...
 0020 00000000 00000000 44000500 01000000  ........D.......
 0030 09000000 80000000 00000000 0b000000  ................
 0040 80000000 00000000                    ........
Contents of section .stabstr:
 0000 00732e63 00732e63 00780078 00        .s.c.s.c.x.x.
00000014 R_386_32                 .text
00000020 R_386_32                 .text
0000002c R_386_32                 .text
WANT
diff "$T.want" "$T.out"
