#!/bin/sh
# vindle's command line: usage and its statuses, which options count as dump
# options, the version line, -E and --endian, bad numbers, the default file
# "a.out", archives and files that are not objects.
. "$ORV_SOURCE/tests/tools/vindle/vindle_env.sh"
need_peer llvm-mc llvm-ar
assemble small
cp "$work/small.o" "$work/other.o"

# The usage text, with the program name as it was given.
targets=$("$V" --help | tail -n 1)
case "$targets" in
  "$V: supported targets: elf32-i386"*) ;;
  *) fail "supported-targets line: $targets" ;;
esac
cat > "$work/usage" <<EOF
Usage: $V [-ahifdDprRtTxsSlw] [-b zelname] [-m machine] [-j section-name]
       [--archive-headers] [--target=zelname] [--debugging] [--disassemble]
       [--disassemble-all] [--file-headers] [--section-headers] [--headers]
       [--info] [--section=section-name] [--line-numbers] [--source]
       [--architecture=machine] [--reloc] [--full-contents] [--stabs]
       [--syms] [--all-headers] [--dynamic-syms] [--dynamic-reloc]
       [--wide] [--version] [--help] [--private-headers]
       [--start-address=addr] [--stop-address=addr]
       [--show-raw-insn] [-EB|-EL] [--endian={big|little}] objfile...
at least one option besides -l (--line-numbers) must be given
$targets
EOF
: > "$work/empty"

expect 0 "$work/usage" "$work/empty" --help
expect 0 "$work/usage" "$work/empty" --hel small.o
expect 1 "$work/empty" "$work/usage"
expect 1 "$work/empty" "$work/usage" -l small.o
expect 1 "$work/empty" "$work/usage" --start-address=0 small.o
expect 1 "$work/empty" "$work/usage" --stop-address=0 -l small.o

# An unknown option or a missing argument: the parser's message, then usage.
expect 1 "$work/empty" - -H small.o
tail -n 11 "$work/got.err" | cmp -s - "$work/usage" || fail "usage after -H"
expect 1 "$work/empty" - -j
tail -n 11 "$work/got.err" | cmp -s - "$work/usage" || fail "usage after -j without argument"

# -w and -b count as dump options: only the file-format line and a blank line.
printf '\nsmall.o:     file format elf32-i386\n\n' > "$work/format_only"
expect 0 "$work/format_only" "$work/empty" -w small.o
expect 0 "$work/format_only" "$work/empty" -b elf32-i386 small.o
expect 0 "$work/format_only" "$work/empty" --wide small.o

# An unknown target name is the library's error for each file.
echo "$V: small.o: Invalid zel target" > "$work/want_err"
expect 1 "$work/empty" "$work/want_err" -b no-such-target -h small.o

# The version line wins over everything else.
echo "Orv $V version 1.0" > "$work/version"
expect 0 "$work/version" "$work/empty" -V -d small.o
expect 0 "$work/version" "$work/empty" --version

# -E takes exactly B or L; --endian any prefix of big or little.
expect 0 - "$work/empty" -EB -d small.o
expect 0 - "$work/empty" -E L -d small.o
{ echo "$V: unrecognized -E option"; cat "$work/usage"; } > "$work/bad_e"
expect 1 "$work/empty" "$work/bad_e" -Eb small.o
for e in b li "" big little; do
  expect 0 - "$work/empty" --endian="$e" -d small.o
done
{ echo "$V: unrecognized --endian type \`middle'"; cat "$work/usage"; } > "$work/bad_endian"
expect 1 "$work/empty" "$work/bad_endian" --endian=middle small.o

# Addresses take C prefixes; trailing characters are an error.
expect 0 - "$work/empty" --start-address=0x10 --stop-address=020 -d small.o
echo "$V: --start-address: bad number: 12q" > "$work/bad_number"
expect 1 "$work/empty" "$work/bad_number" --start-address=12q -d small.o

# No file name: a.out is dumped.
cp "$work/small.o" "$work/a.out"
printf '\na.out:     file format elf32-i386\n\n' > "$work/a_out"
expect 0 "$work/a_out" "$work/empty" -w
rm "$work/a.out"
echo "$V: a.out: No such file or directory" > "$work/no_a_out"
expect 1 "$work/empty" "$work/no_a_out" -d

# -i never opens the files named.
expect 0 - "$work/empty" -i no-such-file
head -n 1 "$work/got.out" | grep -qx 'ZEL header file version 1.0' || fail "-i heading"

# An object without stabs has no debugging information to print.
echo "small.o: no recognized debugging information" > "$work/want_err"
expect 0 - "$work/want_err" --debugging small.o

# The matrix of -i splits into tables that fit COLUMNS (80 when unset or
# not a number): all eight targets fit 80 columns, one per table at 10.
mkdir "$work/tmp"
tables() {
  (cd "$work" && env $1 TMPDIR="$work/tmp" "$V" -i) | grep -c '^            [^ ]'
}
[ "$(tables -u\ COLUMNS)" = 1 ] || fail "-i without COLUMNS: $(tables -u\ COLUMNS) tables"
[ "$(tables COLUMNS=wide)" = 1 ] || fail "-i with COLUMNS=wide"
[ "$(tables COLUMNS=10)" = 8 ] || fail "-i with COLUMNS=10: $(tables COLUMNS=10) tables"
(cd "$work" && env -u COLUMNS "$V" -i) > "$work/got.out"
grep -qx '       i386 elf32-i386 .*' "$work/got.out" || fail "-i: no i386 row accepted by elf32-i386"
grep -qx ' (header little endian, data little endian)' "$work/got.out" || fail "-i: byte orders"
[ -z "$(ls "$work/tmp")" ] || fail "-i left a trial file behind: $(ls "$work/tmp")"

# Files that are not objects are reported and skipped: the files after them
# are still dumped, and the status is 1 so that a script sees the gap.
echo "plain text" > "$work/text.txt"
printf '\nsmall.o:     file format elf32-i386\n\n' > "$work/after_text"
echo "$V: text.txt: File format not recognized" > "$work/not_object"
expect 1 "$work/after_text" "$work/not_object" -w text.txt small.o
echo "$V: missing.o: No such file or directory" > "$work/missing"
expect 1 "$work/after_text" "$work/missing" -w missing.o small.o

# An archive of two objects: one heading, a block per member.
(cd "$work" && llvm-ar rc both.a small.o other.o)
printf 'In archive both.a:\n\nsmall.o:     file format elf32-i386\n\n\nother.o:     file format elf32-i386\n\n' > "$work/archive"
expect 0 "$work/archive" "$work/empty" -w both.a
# -a: each member's line as the peer archiver lists it (with real dates).
(cd "$work" && llvm-ar rcU dated.a small.o other.o)
(cd "$work" && "$V" -a dated.a) | grep -v ':     file format\|^In archive\|^$' > "$work/got.members"
llvm-ar tv "$work/dated.a" > "$work/peer.members"
cmp -s "$work/got.members" "$work/peer.members" ||
  { fail "-a member lines"; diff "$work/got.members" "$work/peer.members"; }
# A member that is not an object is reported; the members after it are
# still dumped, and the status is 1.
(cd "$work" && llvm-ar rc mixed.a text.txt small.o)
printf 'In archive mixed.a:\n\nsmall.o:     file format elf32-i386\n\n' > "$work/mixed"
echo "$V: text.txt: File format not recognized" > "$work/mixed_err"
expect 1 "$work/mixed" "$work/mixed_err" -w mixed.a

finish
