#!/bin/sh
# parcot: symbols and class letters against llvm-nm, selection, the three
# orderings, the three layouts with their headings, radixes, demangling,
# archives with their index, and the statuses of failed files and options.
. "$ORV_SOURCE/tests/common/lib.sh"
PROG="$BIN/parcot"
FIXTURES="$ORV_SOURCE/tests/tools/parcot/fixtures"
need_peer llvm-mc llvm-ar llvm-nm
assemble symbols.s y.o
printf '.globl start\nstart: ret\n' > "$work/z.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/z.s" -o "$work/z.o" || exit 1
echo junk > "$work/junk.txt"
(cd "$work" && llvm-ar rcs lib.a y.o z.o && llvm-ar rcS noindex.a z.o junk.txt) || exit 1

# The default listing is the peer's, symbol for symbol; so are -g and -u.
for opts in "" "-g" "-u" "--defined-only"; do
  (cd "$work" && "$PROG" $opts y.o) > "$work/ours" 2>&1
  peer=$opts
  [ "$opts" = -u ] && peer="-u -j"
  (cd "$work" && llvm-nm $peer y.o) > "$work/peer" 2>&1
  cmp -s "$work/ours" "$work/peer" || { fail "parcot $opts differs from llvm-nm"; diff "$work/peer" "$work/ours"; }
done
# So is that of an object the C compiler made, with debugging sections.
if command -v clang >/dev/null 2>&1; then
  printf 'int g = 3; static int s; const char ro[] = "x";\nint f(int x) { return x + g + s; }\nextern int e(void); int h(void) { return e(); }\n' > "$work/c.c"
  if clang -m32 -g -c "$work/c.c" -o "$work/c.o" 2>/dev/null; then
    (cd "$work" && "$PROG" c.o) > "$work/ours" 2>&1
    (cd "$work" && llvm-nm c.o) > "$work/peer" 2>&1
    cmp -s "$work/ours" "$work/peer" || { fail "parcot differs from llvm-nm on c.o"; diff "$work/peer" "$work/ours"; }
  fi
fi
# With -a the file symbol appears too.
expect 0 - /dev/null -a y.o
grep -q '^00000000 a symbols.c$' "$work/got.out" || fail "-a lists the file symbol"

# Orderings: -n puts undefined symbols first by name, then by address with
# equal addresses by name; -n -r reverses all of it; -r reverses names.
cat > "$work/want" <<EOF
         U helper
         U zeta_undef
00000000 B buffer
00000000 D counter
00000000 T main
00000000 r message
00000004 d table
0000000b t local_fn
0000000e W weak_fn
0000000f T frob__3Bari
00000010 A limit
00000018 C shared
EOF
expect 0 "$work/want" /dev/null -n y.o
awk '{ a[NR] = $0 } END { for (i = NR; i > 0; i--) print a[i] }' "$work/want" > "$work/reversed"
expect 0 "$work/reversed" /dev/null -v -r y.o
(cd "$work" && "$PROG" y.o) | awk '{ a[NR] = $0 } END { for (i = NR; i > 0; i--) print a[i] }' > "$work/reversed"
expect 0 "$work/reversed" /dev/null --reverse-sort y.o
# -p keeps the order of the file's table.
(cd "$work" && "$PROG" -p y.o) | head -n 1 > "$work/got"
echo "0000000b t local_fn" | cmp -s - "$work/got" || fail "-p keeps the table order"

# --size-sort: no absolute or undefined symbols and none of size 0; a
# common symbol's size is its value; a symbol runs to the next one of its
# section or to the section's end. In an object every section starts at 0,
# so symbols at offset 0 of different sections sort by name and each then
# runs to the end of its own section.
cat > "$work/want" <<EOF
00000001 W weak_fn
00000003 t local_fn
00000003 r message
0000000c T frob__3Bari
0000000c d table
00000010 D counter
00000018 C shared
0000001b T main
00000040 B buffer
EOF
expect 0 "$work/want" /dev/null --size-sort y.o
expect 0 /dev/null /dev/null --size-sort -u y.o
expect 0 /dev/null /dev/null -u --defined-only y.o

# Layouts.
cat > "$work/want" <<EOF


Undefined symbols from y.o:

Name                  Value   Class        Type         Size   Line  Section

helper
zeta_undef
EOF
expect 0 "$work/want" /dev/null -u -f SYSV y.o
expect 0 - /dev/null -f s y.o
sed -n 7,8p "$work/got.out" > "$work/got"
printf 'buffer              |00000000|   B  |                  |      |     |\ncounter             |00000000|   D  |                  |      |     |\n' > "$work/want"
cmp -s "$work/got" "$work/want" || { fail "sysv symbol lines"; diff "$work/want" "$work/got"; }
expect 0 - /dev/null -P y.o
grep -qx 'helper U         ' "$work/got.out" || fail "posix undefined line"
grep -qx 'limit A 00000010' "$work/got.out" || fail "posix defined line"
expect 1 - - -f x y.o
echo "$PROG: x: invalid output format" | cmp -s - "$work/got.err" || fail "invalid output format message"

# Headings: none for one file; a blank line and the name for each of two.
printf '\nz.o:\n00000000 T start\n\nz.o:\n00000000 T start\n' > "$work/want"
expect 0 "$work/want" /dev/null z.o z.o
printf 'z.o:\nstart T 00000000\nz.o:\nstart T 00000000\n' > "$work/want"
expect 0 "$work/want" /dev/null -P z.o z.o
printf 'z.o: start T 00000000\n' > "$work/want"
expect 0 "$work/want" /dev/null -P -A z.o
printf 'lib.a:z.o:00000000 T start\n' > "$work/want"
(cd "$work" && "$PROG" -A lib.a) | tail -n 1 > "$work/got"
cmp -s "$work/got" "$work/want" || { fail "-A on a member"; diff "$work/want" "$work/got"; }
printf 'lib.a[z.o]: start T 00000000\n' > "$work/want"
(cd "$work" && "$PROG" -P -o lib.a) | tail -n 1 > "$work/got"
cmp -s "$work/got" "$work/want" || { fail "posix -o on a member"; diff "$work/want" "$work/got"; }

# Radixes change the value column.
for case in "o 00000020" "d 00000016" "x 00000010"; do
  set -- $case
  expect 0 - /dev/null -t $1 y.o
  grep -qx "$2 A limit" "$work/got.out" || fail "-t $1 prints limit as $2"
done
expect 1 - - --radix=q y.o
echo "$PROG: q: invalid radix" | cmp -s - "$work/got.err" || fail "invalid radix message"

# Demangling, and a name that is not mangled stays as it is.
expect 0 - /dev/null -C y.o
grep -qx '0000000f T Bar::frob(int)' "$work/got.out" || fail "-C demangles"
grep -qx '00000000 T main' "$work/got.out" || fail "-C keeps plain names"
expect 0 - /dev/null --demangle --no-demangle y.o
grep -qx '0000000f T frob__3Bari' "$work/got.out" || fail "--no-demangle"

# -l: an undefined symbol gets the file of the first relocation against it.
expect 0 - /dev/null -l y.o
grep -qx "         U helper${TAB}symbols.c:0" "$work/got.out" || fail "-l on an undefined symbol"

# Archives: the index agrees with llvm-nm's; an archive without one prints
# no index heading; a member that is not an object is reported and the
# archive still counts as listed.
expect 0 - /dev/null -s lib.a
sed -n '/^Archive index:$/,/^$/p' "$work/got.out" | sed '1d;/^$/d' > "$work/ours"
llvm-nm --print-armap "$work/lib.a" | sed -n '/^Archive map$/,/^$/p' | sed '1d;/^$/d' > "$work/peer"
[ -s "$work/ours" ] && cmp -s "$work/ours" "$work/peer" || { fail "archive index"; diff "$work/peer" "$work/ours"; }
head -n 1 "$work/got.out" | grep -qx '' || fail "index begins with an empty line"
printf '\nz.o:\n00000000 T start\n' > "$work/want"
echo "$PROG: junk.txt: File format not recognized" > "$work/want_err"
expect 0 "$work/want" "$work/want_err" -s noindex.a

# Failed files: each is reported and counted; the others are listed.
echo "$PROG: missing.o: No such file or directory" > "$work/want_err"
printf '\nz.o:\n00000000 T start\n' > "$work/want"
expect 1 "$work/want" "$work/want_err" missing.o z.o
expect 2 - - missing.o junk.txt z.o
echo "$PROG: a.out: No such file or directory" > "$work/want_err"
expect 1 /dev/null "$work/want_err"
cp "$work/z.o" "$work/a.out"
expect 0 - /dev/null
rm "$work/a.out"
# A count of failed files that would wrap to 0 stops at 255.
set --
i=0
while [ $i -lt 256 ]; do set -- "$@" missing.o; i=$((i + 1)); done
expect 255 - - "$@"

# An object with an empty symbol table, and one without any.
printf '.text\nret\n' > "$work/nosym.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/nosym.s" -o "$work/nosym.o"
expect 0 - - nosym.o
cat "$work/got.out" "$work/got.err" | grep -q 'no symbols\|No symbols in' || fail "object without symbols"

# Options.
expect 0 - /dev/null -e z.o
expect 1 - - -q z.o
grep -q '^Usage: ' "$work/got.err" || fail "usage after a bad option"
expect 0 - /dev/null --help
grep -q '^Usage: .*\[-aABCDglnopPrsuvV\]' "$work/got.out" || fail "--help usage"
grep -q -- '--stats' "$work/got.out" && fail "--stats is not in the usage text"
# -l on many functions with stab lines: each symbol gets the line at its
# address, whatever the order the symbols are listed in.
awk -v n=600 -f "$FIXTURES/many_lines.awk" > "$work/lines.s"
"$BIN/kettrim" -o "$work/lines.o" "$work/lines.s" || stop "kettrim lines.s"
for order in "" -n -r; do
  (cd "$work" && "$PROG" -l $order lines.o) > "$work/got.out" 2>&1
  bad=$(awk -F '\t' '{
    split($1, f, " "); name = f[3]; i = substr(name, 3) + 0
    if (name ~ /^f/) { i = substr(name, 2) + 0; want = (i % 50 == 7 ? "inc.h" : "x.c") ":" (i + 1) }
    else if (name ~ /^LA/) want = (i % 50 == 7 ? "inc.h" : "x.c") ":" (i + 1)
    else if (name ~ /^LB/) want = "x.c:" (i + 1001)
    else next
    if ($2 != want) { print; exit } }' "$work/got.out")
  [ -z "$bad" ] || fail "-l $order on many functions: $bad"
  [ "$(grep -c ' T f' "$work/got.out")" = 600 ] || fail "-l $order lists every function"
done
expect 0 - - --stats z.o
grep -q "^$PROG: data size " "$work/got.err" || fail "--stats line"
expect 0 - /dev/null -V
grep -q "^Orv $PROG version " "$work/got.out" || fail "version line"
finish
