#!/bin/sh
# An archive whose symbol index holds more than a mebibyte of names, made
# by quenby and by llvm-ar: quenby, tidwell and parcot list it and wexbury
# links from it. A damaged index is reported as an archive fault by the
# linker, never tried as a linker script.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer llvm-mc llvm-ar llvm-nm

# 150,000 names of eight characters: 1.35 MB of index strings.
awk 'BEGIN { print ".text"; for (i = 0; i < 150000; i++) printf ".globl s%07d\ns%07d: ret\n", i, i }' > "$work/many.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/many.s" -o "$work/many.o" || stop "llvm-mc many.s"
printf '.globl _start\n_start: call s0149999\nmovl $1, %%eax\nmovl $7, %%ebx\nint $0x80\n' > "$work/main.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/main.s" -o "$work/main.o" || stop "llvm-mc main.s"

(cd "$work" && "$BIN/quenby" rc quenby.a many.o) || stop "quenby rc"
(cd "$work" && llvm-ar rc peer.a many.o) || stop "llvm-ar rc"
cp "$work/peer.a" "$work/tidwell.a"
(cd "$work" && "$BIN/tidwell" tidwell.a) || fail "tidwell on an archive with a large index"
llvm-nm --print-armap "$work/quenby.a" | grep -c ' in many.o$' > "$work/peer.count"
[ "$(cat "$work/peer.count")" = 150000 ] || fail "llvm-nm reads $(cat "$work/peer.count") index entries of quenby's"

for a in quenby.a peer.a tidwell.a; do
  (cd "$work" && "$BIN/quenby" t $a) > "$work/got.out" 2> "$work/got.err"
  [ $? = 0 ] && [ "$(cat "$work/got.out")" = many.o ] || { fail "quenby t $a"; head -3 "$work/got.err"; }
  (cd "$work" && "$BIN/tidwell" -t $a) > /dev/null 2> "$work/got.err" || { fail "tidwell -t $a"; head -3 "$work/got.err"; }
  (cd "$work" && "$BIN/parcot" -s $a) > "$work/got.out" 2> "$work/got.err" || { fail "parcot -s $a"; head -3 "$work/got.err"; }
  grep -qx 's0149999 in many.o' "$work/got.out" || fail "parcot -s $a lists the last index entry"
  rm -f "$work/prog"
  (cd "$work" && "$BIN/wexbury" -o prog main.o $a) 2> "$work/got.err" || { fail "wexbury links from $a"; head -3 "$work/got.err"; }
  [ -x "$work/prog" ] && { "$work/prog"; [ $? = 7 ] || fail "the program linked from $a"; }
done

# An index whose entry count fits the member in neither byte order.
python3 - "$work/quenby.a" "$work/damaged.a" <<'EOF' || stop "python3"
import sys
data = open(sys.argv[1], 'rb').read()
at = 8 + 60
open(sys.argv[2], 'wb').write(data[:at] + b'\xff\xff\xff\xff' + data[at + 4:])
EOF
(cd "$work" && "$BIN/wexbury" -o prog main.o damaged.a) > /dev/null 2> "$work/got.err"
failed_with_message $? "wexbury with a damaged index"
grep -q 'damaged.a: .*Malformed archive' "$work/got.err" || { fail "wexbury names the archive fault"; cat "$work/got.err"; }
grep -q 'linker script\|parse error' "$work/got.err" && fail "wexbury read the archive as a script"
finish
