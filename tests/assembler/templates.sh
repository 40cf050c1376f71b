#!/bin/sh
# Every template with the addressing forms its operand types take (one
# instruction per section in the fixture) assembles to llvm-mc's bytes,
# except the instructions listed in templates.chosen with kettrim's own
# bytes: a 'w' operand size always gets the 0x66 prefix, the no-operand
# fadd/fsub/fmul/fdiv forms are the %st,%st(1) ones (0xdc), and a far jump
# with a 'w' suffix keeps its 32-bit form.
command -v llvm-mc >/dev/null 2>&1 || exit 77
command -v llvm-objdump >/dev/null 2>&1 || exit 77
F="$ORV_SOURCE/tests/assembler/fixtures"
T=${TMPDIR:-/tmp}/kettrim-templates.$$
mkdir -p "$T" || exit 1
trap 'rm -rf "$T"' EXIT
"$ORV_BIN/kettrim" -o "$T/k.o" "$F/templates.s" || exit 1
llvm-mc -triple=i386-unknown-elf -filetype=obj -o "$T/m.o" "$F/templates.s" || exit 1
# Section name and its bytes, from the fixed-width hex columns of -s.
bytes() {
  llvm-objdump -s "$1" | awk '
    /^Contents of section / { cur = $4; sub(/:$/, "", cur); next }
    cur ~ /^\.t[0-9]/ && /^ [0-9a-f]+ / { h = substr($0, 7, 35); gsub(/ /, "", h); b[cur] = b[cur] h }
    END { for (s in b) print s, b[s] }' | sort
}
bytes "$T/k.o" > "$T/k"
bytes "$T/m.o" > "$T/m"
# Section name and instruction text, from the fixture.
awk '/^\t\.section / { s = $2; sub(/,.*/, "", s); next } s != "" { sub(/^\t/, ""); print s, $0; s = "" }' \
  "$F/templates.s" | sort > "$T/names"
join "$T/k" "$T/m" | join - "$T/names" | awk '$2 != $3 { $1 = ""; $3 = ""; sub(/^  */, ""); print }' |
  awk '{ b = $1; $1 = ""; sub(/^  */, ""); print $0 "\t" b }' | sort > "$T/differ"
[ "$(wc -l < "$T/k")" = "$(wc -l < "$T/names")" ] || { echo "section count differs"; exit 1; }
diff "$F/templates.chosen" "$T/differ"
