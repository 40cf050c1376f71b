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

# set_text_field IN OUT OFFSET VALUE: OUT is the object IN with the 32-bit
# word at OFFSET of its .text section header set to VALUE.
set_text_field() {
  python3 - "$@" <<'EOF2' || stop "python3"
import struct, sys
d = bytearray(open(sys.argv[1], 'rb').read())
field, value = int(sys.argv[3]), int(sys.argv[4], 0)
shoff, = struct.unpack_from('<I', d, 0x20)
shnum, shstrndx = struct.unpack_from('<HH', d, 0x30)
names = struct.unpack_from('<I', d, shoff + 40 * shstrndx + 16)[0]
for i in range(shnum):
    name, = struct.unpack_from('<I', d, shoff + 40 * i)
    if d[names + name:names + name + 6] == b'.text\0':
        struct.pack_into('<I', d, shoff + 40 * i + field, value)
open(sys.argv[2], 'wb').write(d)
EOF2
}

# A section alignment that is no power of two is refused as the object is
# read, never rounded up to 2**32 for the a.out layout.
printf '\t.text\n\t.globl main\nmain:\tret\n' > tiny.s
"$BIN/kettrim" -o tiny.o tiny.s || stop "kettrim tiny.s"
set_text_field tiny.o odd_align.o 32 0x80000001  # sh_addralign
for options in "-O a.out-dov" "--strip-all"; do
  rm -f out
  timeout 60 "$BIN/dorrin" $options -o out odd_align.o > stdout 2> err
  rc=$?
  [ "$rc" = 1 ] || { fail "odd_align $options: status $rc"; head -5 err; }
  grep -qF "odd_align.o: section \`.text': alignment 0x80000001 is not a power of 2" err ||
    { fail "odd_align $options: no message in:"; head -5 err; }
  [ -e out ] && fail "odd_align $options: output left behind"
done

# Objects that other formats can hold, whose conversion reads back: more
# than 64 KB of .text and a .data, both at load address 0, so that the
# .data lies below the Intel hex window the .text ended in; and a .text of
# one byte, which the a.out header counts padded to its alignment.
printf '\t.text\n\t.space 65540, 0x90\n\t.data\n\t.long 0x04030201\n' >overlap.s
printf '\t.text\n\tnop\n' >short_text.s
"$BIN/kettrim" -o overlap.o overlap.s || stop "kettrim overlap.s"
"$BIN/kettrim" -o short_text.o short_text.s || stop "kettrim short_text.s"
rm -f out
"$BIN/dorrin" -O ihex -o out overlap.o 2>err || { fail "ihex overlap: status"; head -5 err; }
"$BIN/vindle" -s -j .sec3 out >dump 2>err || { fail "ihex overlap: not read back"; head -5 err; }
grep -q '^ 0000 01020304 ' dump || { fail "ihex overlap: .data not at 0"; cat dump; }
rm -f out
"$BIN/dorrin" -R .comment -O a.out-dov -o out short_text.o 2>err || { fail "a.out short text: status"; head -5 err; }
[ "$(wc -c <out)" = 36 ] || fail "a.out short text: $(wc -c <out) bytes, not 32 + 4"
for reader in "vindle -h" parcot hollam; do
  # shellcheck disable=SC2086
  "$BIN"/$reader out >/dev/null 2>err || { fail "a.out short text: $reader"; head -5 err; }
  grep -q 'truncated\|not recognized' err && { fail "a.out short text: $reader"; head -5 err; }
done

# A .text of 4 bytes at 0xfffffffe passes the end of the 32-bit addresses
# that the hex formats can name: refused, never wrapped or read past.
printf '\t.text\n\t.long 0x04030201\n' >high.s
"$BIN/kettrim" -o high_text.o high.s || stop "kettrim high.s"
set_text_field high_text.o high_text.o 12 0xfffffffe  # sh_addr
for format in ihex srec symbolsrec tekhex; do
  rm -f out
  timeout 60 "$BIN/dorrin" -O $format -o out high_text.o >stdout 2>err
  rc=$?
  [ "$rc" = 1 ] || { fail "high_text -O $format: status $rc"; head -5 err; }
  grep -qF "out: section \`.text': addresses 0xfffffffe to 0x100000001 are beyond 32 bits" err ||
    { fail "high_text -O $format: no message in:"; head -5 err; }
  [ -e out ] && fail "high_text -O $format: output left behind"
done

# An ELF output made from a format that names no machine (S-records, the
# hex formats, raw binary) is an i386 file that the tool chain reads back.
printf '\t.text\n\tnop\n\tret\n' >two_bytes.s
"$BIN/kettrim" -o two_bytes.o two_bytes.s || stop "kettrim two_bytes.s"
for format in srec ihex tekhex symbolsrec binary; do
  "$BIN/dorrin" -O $format -o two_bytes.$format two_bytes.o || { fail "-O $format: status"; continue; }
  input_option=
  [ $format = binary ] && input_option="-I binary"
  rm -f out
  # shellcheck disable=SC2086
  timeout 60 "$BIN/dorrin" $input_option -O elf32-i386 -o out two_bytes.$format >stdout 2>err
  rc=$?
  [ "$rc" = 0 ] || { fail "$format to elf32-i386: status $rc"; head -5 err; }
  [ -s err ] && { fail "$format to elf32-i386: messages"; head -5 err; }
  "$BIN/vindle" -h out >stdout 2>err || { fail "$format to elf32-i386: not read back"; head -5 err; }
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
