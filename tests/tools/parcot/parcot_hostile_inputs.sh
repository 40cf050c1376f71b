#!/bin/sh
# Hostile inputs found by mutation for the programs that list relocations:
# each ends with the status given and its listing, never with an assertion
# message or a crash.
# Table: name | command (FILE the input) | expected status | text expected in the output.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer python3
cd "$work" || exit 1

# A relocation of a type no i386 relocation has (0xfe): listed as unknown.
printf '\t.text\n\t.globl f\nf:\tcall g\n' >call.s
"$BIN/kettrim" -o unknown_type.o call.s || stop "kettrim call.s"
python3 - unknown_type.o <<'PY' || stop "python3"
import struct, sys
d = bytearray(open(sys.argv[1], 'rb').read())
shoff, = struct.unpack_from('<I', d, 0x20)
shnum, = struct.unpack_from('<H', d, 0x30)
for i in range(shnum):
    kind, offset = struct.unpack_from('<I', d, shoff + 40 * i + 4)[0], struct.unpack_from('<I', d, shoff + 40 * i + 16)[0]
    if kind == 9:  # SHT_REL: the first entry's type is the low byte of its info word
        d[offset + 4] = 0xfe
open(sys.argv[1], 'wb').write(d)
PY

while IFS='|' read -r name command want_rc want_out; do
  command=$(echo "$command" | sed "s|FILE|unknown_type.o|g")
  # shellcheck disable=SC2086
  timeout 60 "$BIN"/$command >out 2>err
  rc=$?
  [ "$rc" = "$want_rc" ] || { fail "$name: status $rc, expected $want_rc"; head -5 err; }
  [ -s err ] && { fail "$name: messages for a readable input:"; head -5 err; }
  [ -z "$want_out" ] || grep -qF -- "$want_out" out || { fail "$name: no \"$want_out\" in:"; head -5 out; }
done <<'TABLE'
parcot_unknown_type|parcot -l FILE|0|U g
vindle_unknown_type|vindle -r FILE|0|00000001 *unknown*         g
dorrin_unknown_type|dorrin -S -o stripped.o FILE|0|
TABLE
"$BIN/vindle" -r stripped.o 2>/dev/null | grep -qF '00000001 *unknown*         g' ||
  fail "dorrin_unknown_type: the relocation was not kept"
finish
