#!/bin/sh
# hollam: berkeley rows and their single header in each radix, sysv tables
# checked against llvm-size -A, archive members, nested archives, and the
# statuses of missing, unrecognised and truncated input and bad options.
. "$ORV_SOURCE/tests/common/lib.sh"
PROG="$BIN/hollam"
FIXTURES="$ORV_SOURCE/tests/tools/hollam/fixtures"
need_peer llvm-mc llvm-ar llvm-size ld.lld
assemble sizes.s s.o
cp "$work/s.o" "$work/t.o"
ld.lld -m elf_i386 -e start "$work/s.o" -o "$work/s.exe" || exit 1
echo junk > "$work/junk.txt"
(cd "$work" && llvm-ar rc lib.a s.o t.o && llvm-ar rc mix.a s.o junk.txt &&
  llvm-ar rc nest.a lib.a t.o) || exit 1

# text holds both code sections, data the data and read-only data, bss the
# bss; the non-allocated note and the common symbol count nowhere. The
# header comes once, above the first row.
row="9      ${TAB}17     ${TAB}40     ${TAB}66     ${TAB}42     ${TAB}"
printf 'text\tdata\tbss\tdec\thex\tfilename\n' > "$work/want"
printf '%ss.o\n%ss.o (ex lib.a)\n%st.o (ex lib.a)\n' "$row" "$row" "$row" >> "$work/want"
expect 0 "$work/want" /dev/null s.o lib.a

# Octal names the fourth column oct; hexadecimal keeps it decimal.
printf 'text\tdata\tbss\toct\thex\tfilename\n11     \t21     \t50     \t102    \t42     \ts.o\n' > "$work/want"
expect 0 "$work/want" /dev/null -o s.o
printf 'text\tdata\tbss\tdec\thex\tfilename\n9      \t11     \t28     \t66     \t42     \ts.o\n' > "$work/want"
expect 0 "$work/want" /dev/null --radix=16 s.o

# A member that is itself an archive is passed over in silence.
printf 'text\tdata\tbss\tdec\thex\tfilename\n%st.o (ex nest.a)\n' "$row" > "$work/want"
expect 0 "$work/want" /dev/null nest.a

# With no file name hollam sizes a.out.
cp "$work/s.o" "$work/a.out"
printf 'text\tdata\tbss\tdec\thex\tfilename\n%sa.out\n' "$row" > "$work/want"
expect 0 "$work/want" /dev/null
rm "$work/a.out"

# The sysv layout, exactly, for an archive member; every table ends with
# the total and two empty lines.
cat > "$work/want" <<EOF
s.o   (ex lib.a):
section${TAB}${TAB}size${TAB}     addr
.text              6${TAB}        0${TAB}
.text.extra        3${TAB}        0${TAB}
.data             12${TAB}        0${TAB}
.rodata            5${TAB}        0${TAB}
.bss              40${TAB}        0${TAB}
.note.extra        2${TAB}        0${TAB}
Total             68${TAB}


t.o   (ex lib.a):
EOF
(cd "$work" && "$PROG" -A lib.a) | head -n 12 > "$work/got"
cmp -s "$work/got" "$work/want" || { fail "sysv table of a member"; diff "$work/want" "$work/got"; }

# Every section's size and address agree with the peer, for an object and
# a linked executable, in decimal and hexadecimal.
for f in s.o s.exe; do
  for r in 10 16; do
    (cd "$work" && "$PROG" --format=sysv --radix=$r $f) |
      awk -F'\t' 'NR > 2 && NF == 3 && $1 !~ /^Total/ { split($1, a, " "); gsub(/ /, "", $2); print a[1], a[2], $2 }' > "$work/ours"
    if [ $r = 16 ]; then
      llvm-size -A -x "$work/$f" |
        awk 'NR > 2 && NF == 3 && $1 != "Total" { sub(/^0x/, "", $2); sub(/^0x/, "", $3); print $1, $2, $3 }' > "$work/peer"
    else
      llvm-size -A "$work/$f" | awk 'NR > 2 && NF == 3 && $1 != "Total" { print $1, $2, $3 }' > "$work/peer"
    fi
    [ -s "$work/peer" ] || fail "no sections from llvm-size for $f"
    cmp -s "$work/ours" "$work/peer" ||
      { fail "sysv sizes of $f in radix $r differ from llvm-size"; diff "$work/peer" "$work/ours"; }
  done
done

# Failures: the status is that of the last one, and processing goes on.
size=$(wc -c < "$work/lib.a")
dd if="$work/lib.a" of="$work/short.a" bs=1 count=$((size - 100)) 2>/dev/null
echo "$PROG: missing.o: No such file or directory" > "$work/want_err"
expect 1 - "$work/want_err" missing.o
echo "$PROG: junk.txt: File format not recognized" > "$work/want_err"
expect 3 - "$work/want_err" mix.a
echo "$PROG: short.a: Malformed archive" > "$work/want_err"
expect 2 - "$work/want_err" short.a
expect 3 - - short.a junk.txt
expect 1 - - junk.txt missing.o s.o
grep -q 's.o$' "$work/got.out" || fail "s.o is sized after earlier failures"

# Options.
expect 1 - - --format=quick s.o
grep -q '^invalid argument to --format: quick$' "$work/got.err" || fail "bad --format message"
expect 1 - - --radix=7 s.o
grep -q '^Invalid radix: 7$' "$work/got.out" || fail "bad --radix message"
expect 1 - - -q s.o
expect 0 - /dev/null --help
grep -q '^default is --format=berkeley$' "$work/got.out" || fail "--help text"
tail -n 1 "$work/got.out" | grep -q "^$PROG: supported targets: elf32-i386" || fail "--help targets line"
expect 0 - /dev/null -V
grep -q "^Orv $PROG version " "$work/got.out" || fail "version line"
finish
