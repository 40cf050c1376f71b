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
diff "$T.want" "$T.out" || fail "stab directives"

# Stab directives next to data written into their sections by hand. The
# header entry they make must be the first entry and their string offsets
# must be offsets in the string section, so hand-written data before them
# is reported at the directive (which is ignored); hand-written entries
# after the header are counted by it, as are hand-written strings after the
# last stab string. Table: name | source | status | message or bytes of
# .stab then .stabstr.
cd "$work" || exit 1
while IFS='|' read -r name source want_status want; do
  printf "$source" > t.s
  rm -f t.o
  "$ORV_BIN/kettrim" -o t.o t.s 2> t.err
  status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status, wanted $want_status"
  if [ "$want_status" = 0 ]; then
    got=$(llvm-objdump -s -j .stab -j .stabstr t.o | sed -n 's/^ [0-9a-f]\{4\} \(.\{35\}\).*/\1/p' | tr -d ' \n')
  else
    [ -e t.o ] && fail "$name: object left behind"
    got=$(sed -n 's/^t\.s:[0-9]*: Error: //p' t.err)
  fi
  [ "$got" = "$want" ] || fail "$name: got \"$got\", wanted \"$want\""
done <<'TABLE'
empty_then_stabs|.section .stab\n.stabn 1,2,3,4\n|0|01000000000001000500000000000000010203000400000000742e7300
entries_after|.stabn 1,2,3,4\n.section .stab\n.long 5,6,7\n.byte 8\n|0|0100000000000200050000000000000001020300040000000500000006000000070000000800742e7300
strings_after|.stabn 1,2,3,4\n.section .stabstr\n.asciz "z"\n|0|01000000000001000700000000000000010203000400000000742e73007a00
entries_before|.section .stab\n.long 1,2,3\n.stabn 1,2,3,4\n|1|section `.stab' already holds data; stab entries cannot follow it
strings_before|.section .stabstr\n.asciz "z"\n.text\n.stabs "x",1,2,3,4\n|1|section `.stabstr' holds data of its own; stab strings cannot go into it
strings_between|.stabs "x",1,2,3,4\n.section .stabstr\n.byte 7\n.text\n.stabs "y",1,2,3,4\n|1|section `.stabstr' holds data of its own; stab strings cannot go into it
TABLE
finish
