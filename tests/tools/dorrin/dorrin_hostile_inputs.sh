#!/bin/sh
# Hostile inputs found by mutation: each ends with the message given and
# status 1, leaving no output file, never with a crash or a wrapped number.
# Table: name | words of the file (32-bit, little-endian) | dorrin options | text expected.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

# words N...: the numbers as little-endian 32-bit words.
words() {
  LC_ALL=C awk -v list="$*" 'BEGIN { n = split(list, w, " ");
    for (k = 1; k <= n; k++) { v = w[k] + 0; for (i = 0; i < 4; i++) { printf "%c", v % 256; v = int(v / 256) } } }'
}

while IFS='|' read -r name header options want_err; do
  # shellcheck disable=SC2086
  words $header 0 0 0 0 0 0 0 0 >"$name.in"
  rm -f out
  # shellcheck disable=SC2086
  timeout 60 "$BIN/dorrin" $options -o out "$name.in" >stdout 2>err
  rc=$?
  [ "$rc" = 1 ] || { fail "$name: status $rc"; head -5 err; }
  grep -qF -- "$want_err" err || { fail "$name: no \"$want_err\" in:"; head -5 err; }
  [ -e out ] && fail "$name: output left behind"
done <<TABLE
aout_text_and_data_past_2gb|$((0x00640107)) $((0x7fffff00)) $((0x7fffff00)) 0 0 0 0 0|-I a.out-dov --strip-unneeded|aout_text_and_data_past_2gb.in: File truncated
aout_sizes_past_4gb|$((0x00640107)) $((0x7f8d8ba7)) $((0xc939afd1)) 0 1 100 0 0|-I a.out-dov --strip-unneeded|aout_sizes_past_4gb.in: File truncated
aout_text_of_4gb_in_a_short_file|$((0x00640107)) $((0xfffff008)) 255 0 0 0 0 0|--strip-all|aout_text_of_4gb_in_a_short_file.in: File truncated
aout_text_and_data_past_the_end|$((0x00640107)) 256 16 0 0 0 0 0|-I a.out-dov|aout_text_and_data_past_the_end.in: File truncated
TABLE

# A section alignment that is no power of two is refused as the object is
# read, never rounded up to 2**32 for the a.out layout.
printf '\t.text\n\t.globl main\nmain:\tret\n' > tiny.s
"$BIN/kettrim" -o tiny.o tiny.s || stop "kettrim tiny.s"
python3 - tiny.o odd_align.o <<'EOF2' || stop "python3"
import struct, sys
d = bytearray(open(sys.argv[1], 'rb').read())
shoff, = struct.unpack_from('<I', d, 0x20)
shnum, shstrndx = struct.unpack_from('<HH', d, 0x30)
names = struct.unpack_from('<I', d, shoff + 40 * shstrndx + 16)[0]
for i in range(shnum):
    name, = struct.unpack_from('<I', d, shoff + 40 * i)
    if d[names + name:names + name + 6] == b'.text\0':
        struct.pack_into('<I', d, shoff + 40 * i + 32, 0x80000001)
open(sys.argv[2], 'wb').write(d)
EOF2
for options in "-O a.out-dov" "--strip-all"; do
  rm -f out
  timeout 60 "$BIN/dorrin" $options -o out odd_align.o > stdout 2> err
  rc=$?
  [ "$rc" = 1 ] || { fail "odd_align $options: status $rc"; head -5 err; }
  grep -qF "odd_align.o: section \`.text': alignment 0x80000001 is not a power of 2" err ||
    { fail "odd_align $options: no message in:"; head -5 err; }
  [ -e out ] && fail "odd_align $options: output left behind"
done

# A file that ends inside its sections is reported once, not once for each
# section that cannot be read.
words $((0x00640107)) 256 16 0 0 0 0 0 > short.in
cp short.in short.keep
"$BIN/dorrin" short.in 2>err
[ $? = 1 ] || fail "short a.out: status"
[ "$(grep -c 'short.in: File truncated' err)" = 1 ] || { fail "short a.out: not reported once"; cat err; }
cmp -s short.in short.keep || fail "short a.out: the input was changed"
finish
