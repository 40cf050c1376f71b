#!/bin/sh
# quenby on its command line: every operation and modifier, the symbol
# index as llvm-ar, llvm-nm and the linkers read it, long names, archives
# made by llvm-ar, tidwell, safe extraction, and the failures that must
# leave the archive untouched.
. "$ORV_SOURCE/tests/common/lib.sh"
PROG="$BIN/quenby"
need_peer llvm-mc llvm-ar llvm-nm ld.lld
obj() {  # obj NAME SYMBOL: an object defining SYMBOL
  printf '.text\n.globl %s\n%s: ret\n' "$2" "$2" > "$work/$1.s"
  llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/$1.s" -o "$work/$1" || exit 1
}
obj a.o alpha
obj b.o beta
obj c.o gamma
obj a_member_with_a_long_name.o delta
printf '.globl _start\n_start: call beta\nmovl $1, %%eax\nmovl $7, %%ebx\nint $0x80\n' > "$work/main.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/main.s" -o "$work/main.o"
members() { llvm-ar t "$work/$1" | tr '\n' ' '; }
no_temp() { ls "$work" | grep -q '^st[A-Za-z0-9]\{6\}$' && fail "temporary file left: $1"; }

# rs creates the archive with an index that the peers read.
expect 0 /dev/null /dev/null rs lib.a a.o b.o a_member_with_a_long_name.o
[ "$(members lib.a)" = "a.o b.o a_member_with_a_long_name.o " ] || fail "members: $(members lib.a)"
for m in a.o b.o a_member_with_a_long_name.o; do
  llvm-ar p "$work/lib.a" $m | cmp -s - "$work/$m" || fail "bytes of $m"
done
llvm-nm --print-armap "$work/lib.a" > "$work/map"
grep -qx 'alpha in a.o' "$work/map" && grep -qx 'delta in a_member_with_a_long_name.o' "$work/map" ||
  { fail "index"; cat "$work/map"; }
# Both linkers find members through it.
ld.lld -m elf_i386 "$work/main.o" "$work/lib.a" -o "$work/prog" || fail "ld.lld links from the archive"
if [ -x "$BIN/wexbury" ]; then
  "$BIN/wexbury" -o "$work/prog2" "$work/main.o" "$work/lib.a" || fail "wexbury links from the archive"
  "$work/prog2"; [ $? = 7 ] || fail "the program linked by wexbury"
fi
no_temp rs

# r replaces in place and appends what is new; v tells which.
printf 'r - b.o\na - c.o\n' > "$work/want"
expect 0 "$work/want" /dev/null rv lib.a b.o c.o
[ "$(members lib.a)" = "a.o b.o a_member_with_a_long_name.o c.o " ] || fail "after r: $(members lib.a)"
# q appends even a name already present; qs acts as r.
expect 0 /dev/null /dev/null q lib.a c.o
[ "$(members lib.a)" = "a.o b.o a_member_with_a_long_name.o c.o c.o " ] || fail "after q: $(members lib.a)"
expect 0 /dev/null /dev/null d lib.a c.o
expect 0 /dev/null /dev/null qs lib.a c.o
[ "$(members lib.a)" = "a.o b.o a_member_with_a_long_name.o c.o " ] || fail "after qs: $(members lib.a)"
# u replaces only members older than their files.
touch -d '2001-01-01' "$work/a.o"
expect 0 /dev/null /dev/null ru lib.a a.o
expect 0 - /dev/null tv lib.a a.o
grep -q ' 2001 a.o$' "$work/got.out" && fail "u replaced a member by an older file"
touch "$work/a.o"; sleep 1; touch "$work/a.o"
printf 'r - a.o\n' > "$work/want"
expect 0 "$work/want" /dev/null ruv lib.a a.o

# r takes the first member read from the archive of the file's normalised
# name, never a file added in the same run, and puts the file in its place,
# or at the position member as it stands after the old member went (also
# after a new name was put in); q and a name not found append; d takes out
# the first member of each name.  Each case starts from a.o b.o c.o b.o;
# the file sub/b.o defines beta2, sub/d.o (a new name) delta.  The
# functions of the members in order tell which member went where.
mkdir -p "$work/sub"
obj sub/b.o beta2
obj sub/d.o delta
functions() { llvm-nm "$work/$1" | awk '$2 == "T" { print $3 }' | tr '\n' ' '; }
while IFS='|' read -r args want; do
  rm -f "$work/dup.a"
  (cd "$work" && llvm-ar rc dup.a a.o b.o c.o && llvm-ar q dup.a b.o) || exit 1
  # shellcheck disable=SC2086
  expect 0 /dev/null /dev/null $args
  [ "$(functions dup.a)" = "$want" ] || fail "$args: $(functions dup.a), wanted $want"
done <<'CASES'
r dup.a sub/b.o|alpha beta2 gamma beta 
r dup.a sub/b.o sub/b.o|alpha beta2 gamma beta2 
r dup.a sub/b.o sub/b.o sub/b.o|alpha beta2 gamma beta2 beta2 
q dup.a sub/b.o|alpha beta gamma beta beta2 
rb a.o dup.a sub/b.o|beta2 alpha gamma beta 
ra c.o dup.a sub/b.o|alpha gamma beta2 beta 
rb b.o dup.a sub/b.o|alpha gamma beta2 beta 
ra b.o dup.a sub/b.o sub/b.o|alpha gamma beta2 beta2 
rb zz.o dup.a sub/b.o|alpha gamma beta beta2 
ra a.o dup.a sub/b.o c.o|alpha gamma beta2 beta 
r dup.a sub/d.o sub/b.o|alpha beta2 gamma beta delta 
ra a.o dup.a sub/d.o sub/b.o|alpha beta2 delta gamma beta 
rb c.o dup.a sub/d.o sub/b.o|alpha delta beta2 gamma beta 
d dup.a b.o|alpha gamma beta 
d dup.a b.o a.o b.o|gamma 
d dup.a b.o b.o b.o c.o|alpha 
CASES

# t, p and x act on every member of a name, in list order, once for each
# time the name is given; m takes the first member of a name as the list
# stands after the moves before it.  Each case starts from a.o b.o c.o b.o
# with the second b.o made from sub/b.o.
make_two_b() {
  rm -f "$work/two_b.a"
  (cd "$work" && llvm-ar rc two_b.a a.o b.o c.o && llvm-ar q two_b.a sub/b.o) || exit 1
}
while IFS='|' read -r args want; do
  make_two_b
  # shellcheck disable=SC2086
  expect 0 /dev/null /dev/null $args
  [ "$(functions two_b.a)" = "$want" ] || fail "$args: $(functions two_b.a), wanted $want"
done <<'CASES'
m two_b.a b.o|alpha gamma beta2 beta 
m two_b.a b.o b.o|alpha gamma beta beta2 
mb a.o two_b.a b.o b.o|beta alpha gamma beta2 
ma c.o two_b.a b.o a.o|gamma alpha beta beta2 
CASES
make_two_b
printf 'b.o\nb.o\nb.o\nb.o\n' > "$work/want"
printf 'no entry zz.o in archive\n' > "$work/want_err"
expect 0 "$work/want" "$work/want_err" t two_b.a b.o zz.o b.o
cat "$work/b.o" "$work/sub/b.o" "$work/a.o" > "$work/want"
expect 0 "$work/want" /dev/null p two_b.a b.o a.o
mkdir "$work/two_b_out"
(cd "$work/two_b_out" && "$PROG" x ../two_b.a b.o) || fail "x two_b.a b.o"
cmp -s "$work/two_b_out/b.o" "$work/sub/b.o" || fail "x of a repeated name leaves the last member's bytes"

# t and p, with and without names.
printf 'a.o\nb.o\na_member_with_a_long_name.o\nc.o\n' > "$work/want"
expect 0 "$work/want" /dev/null t lib.a
printf 'b.o\n' > "$work/want"
printf 'no entry zz.o in archive\n' > "$work/want_err"
expect 0 "$work/want" "$work/want_err" t lib.a b.o zz.o
expect 0 - /dev/null tv lib.a b.o
grep -q '^rw-r--r-- [0-9]*/[0-9]* *[0-9]* [A-Z][a-z][a-z] [ 0-9][0-9] [0-9:]* [0-9]* b.o$' "$work/got.out" ||
  fail "long member line: $(cat "$work/got.out")"
expect 0 "$work/b.o" /dev/null p lib.a b.o
{ printf '\n<member b.o>\n\n'; cat "$work/b.o"; } > "$work/want"
expect 0 "$work/want" /dev/null pv lib.a b.o

# m moves members before or after a position member, or to the end.
expect 0 /dev/null /dev/null mb b.o lib.a c.o
[ "$(members lib.a)" = "a.o c.o b.o a_member_with_a_long_name.o " ] || fail "after mb: $(members lib.a)"
expect 0 /dev/null /dev/null ma a.o lib.a a_member_with_a_long_name.o
[ "$(members lib.a)" = "a.o a_member_with_a_long_name.o c.o b.o " ] || fail "after ma: $(members lib.a)"
expect 0 /dev/null /dev/null mb nosuch.o lib.a a.o
[ "$(members lib.a)" = "a_member_with_a_long_name.o c.o b.o a.o " ] || fail "after mb nosuch: $(members lib.a)"
cp "$work/lib.a" "$work/keep.a"
echo "$PROG: no entry zz.o in archive lib.a!" > "$work/want_err"
expect 1 /dev/null "$work/want_err" m lib.a zz.o
cmp -s "$work/lib.a" "$work/keep.a" || fail "a failed move changed the archive"

# d, and __.SYMDEF: alone it changes nothing on disk; with a member the
# archive is written without an index.
printf 'd - c.o\n' > "$work/want"
expect 0 "$work/want" /dev/null dv lib.a c.o
cp "$work/lib.a" "$work/keep.a"
touch -d '2001-01-01' "$work/lib.a"
expect 0 /dev/null /dev/null d lib.a __.SYMDEF
cmp -s "$work/lib.a" "$work/keep.a" || fail "d __.SYMDEF alone changed the archive"
[ "$(date -r "$work/lib.a" +%Y)" = 2001 ] || fail "d __.SYMDEF alone wrote the archive"
printf 'No member named `zz.o'"'"'\n' > "$work/want"
expect 0 "$work/want" /dev/null dv lib.a zz.o
expect 0 /dev/null /dev/null d lib.a __.SYMDEF b.o
[ -z "$(llvm-nm --print-armap "$work/lib.a" | sed -n '/^Archive map/,/^$/p' | sed 1d)" ] ||
  fail "the index survived d __.SYMDEF"
# s and ts bring it back.
expect 0 /dev/null /dev/null s lib.a
llvm-nm --print-armap "$work/lib.a" | grep -qx 'alpha in a.o' || fail "s rebuilds the index"
expect 0 /dev/null /dev/null d lib.a __.SYMDEF a.o
expect 0 /dev/null /dev/null ts lib.a
llvm-nm --print-armap "$work/lib.a" | grep -qx 'delta in a_member_with_a_long_name.o' || fail "ts rebuilds the index"

# Archives made by llvm-ar, with the peer's long-name table.
(cd "$work" && llvm-ar rcS peer.a a.o a_member_with_a_long_name.o) || exit 1
expect 0 /dev/null /dev/null r peer.a b.o
[ "$(members peer.a)" = "a.o a_member_with_a_long_name.o b.o " ] || fail "peer archive: $(members peer.a)"
llvm-nm --print-armap "$work/peer.a" | grep -qx 'beta in b.o' || fail "index of the peer's archive"
llvm-ar p "$work/peer.a" a_member_with_a_long_name.o | cmp -s - "$work/a_member_with_a_long_name.o" ||
  fail "long-named member of the peer's archive"

# f cuts names to the header's field, and r then finds the member by the
# cut name.
expect 0 /dev/null /dev/null rf cut.a a_member_with_a_long_name.o a.o
printf 'r - a_member_with_a_long_name.o\n' > "$work/want"
expect 0 "$work/want" /dev/null rfv cut.a a_member_with_a_long_name.o
[ "$(members cut.a)" = "a_member_with_ a.o " ] || fail "names under f: $(members cut.a)"

# x writes members under their names; o keeps the member's date; the mode
# loses setuid and setgid; names that are no file names are refused.
mkdir "$work/out"
(cd "$work/out" && "$PROG" xo ../peer.a a_member_with_a_long_name.o) || fail "xo"
cmp -s "$work/out/a_member_with_a_long_name.o" "$work/a_member_with_a_long_name.o" || fail "extracted bytes"
printf '!<arch>\n%-16s%-12s%-6s%-6s%-8s%-10s`\nabcd' 'set.o/' 1000000000 0 0 106755 4 > "$work/modes.a"
printf '%-16s%-12s%-6s%-6s%-8s%-10s`\n' '../up.o/' 0 0 0 644 0 >> "$work/modes.a"
(cd "$work/out" && "$PROG" xo ../modes.a) > "$work/got.out" 2> "$work/got.err"
[ $? = 1 ] || fail "a refused member name gives status 1"
grep -q "not a file name" "$work/got.err" || fail "refused member name message"
[ -e "$work/up.o" ] && fail "a member escaped the directory"
[ "$(cat "$work/out/set.o")" = abcd ] || fail "x of set.o"
[ "$(stat -c %a "$work/out/set.o")" = 755 ] || fail "extracted mode $(stat -c %a "$work/out/set.o")"
[ "$(date -u -r "$work/out/set.o" +%s)" = 1000000000 ] || fail "o keeps the member's date"

# tidwell only builds or refreshes the index.
(cd "$work" && llvm-ar rcS plain.a a.o b.o) || exit 1
PROG="$BIN/tidwell"
echo "$PROG: plain.a: no archive map to update" > "$work/want_err"
expect 1 /dev/null "$work/want_err" -t plain.a
expect 0 /dev/null /dev/null plain.a
llvm-nm --print-armap "$work/plain.a" | grep -qx 'beta in b.o' || fail "tidwell builds the index"
expect 0 /dev/null /dev/null -t plain.a
llvm-nm --print-armap "$work/plain.a" | grep -qx 'beta in b.o' || fail "tidwell -t keeps the index"
expect 0 - /dev/null -V
grep -q "^Orv $PROG version " "$work/got.out" || fail "tidwell version"
expect 1 /dev/null - 
grep -q "^Usage: $PROG \[-vV\] archive$" "$work/got.err" || fail "tidwell usage"
PROG="$BIN/quenby"

# A member header holds its file's date, owner, group, mode and size as the
# file had them: a date before 1970 keeps its sign, an owner number too
# long for its field is cut to the field.
cp "$work/a.o" "$work/hdr.o"
cp "$work/b.o" "$work/early.o"
cp "$work/c.o" "$work/bigid.o"
chmod 640 "$work/hdr.o"
chmod 604 "$work/early.o"
chmod 644 "$work/bigid.o"
touch -d @1234567890 "$work/hdr.o" "$work/bigid.o"
touch -d @-5 "$work/early.o"
uid=$(id -u) gid=$(id -g) big_uid=$uid big_field=$uid
if [ "$uid" -eq 0 ]; then
  chown 4321:8765 "$work/hdr.o"
  chown 1234567 "$work/bigid.o"
  big_uid=1234567 big_field=123456
fi
header() {  # header NAME DATE UID GID MODE FILE: the header the member should have
  printf '%-16s%-12s%-6s%-6s%-8s%-10s`' "$1/" "$2" "$3" "$4" "$5" "$(wc -c < "$work/$6")"
}
expect 0 /dev/null /dev/null rc headers.a hdr.o early.o bigid.o
hdr_uid=$uid hdr_gid=$gid
[ "$uid" -eq 0 ] && hdr_uid=4321 hdr_gid=8765
for want in "$(header hdr.o 1234567890 $hdr_uid $hdr_gid 100640 hdr.o)" \
            "$(header early.o -5 $uid $gid 100604 early.o)" \
            "$(header bigid.o 1234567890 $big_field $gid 100644 bigid.o)"; do
  LC_ALL=C grep -a -q -F -e "$want" "$work/headers.a" || fail "no member header \"$want\""
done
[ "$(stat -c %u "$work/bigid.o")" = "$big_uid" ] || fail "bigid.o's owner"

# Failures: status 9 for a missing archive to read; fatal messages; the
# archive stays as it was and no temporary file is left.
for op in t p x; do
  echo "$PROG: nosuch.a: No such file or directory" > "$work/want_err"
  expect 9 /dev/null "$work/want_err" $op nosuch.a
done
cp "$work/lib.a" "$work/keep.a"
expect 1 - - r lib.a missing.o
grep -q "^$PROG: missing.o: No such file or directory$" "$work/got.err" || fail "missing file message"
cmp -s "$work/lib.a" "$work/keep.a" || fail "a failed replace changed the archive"
no_temp "failed replace"
# A new archive is made empty before the files are read, and goes again
# when one of them is missing: a failed run leaves no archive where there
# was none.
expect 1 - - r new.a missing.o
[ -e "$work/new.a" ] && fail "a failed replace into a new archive left an archive"
rm -f "$work/new.a"
echo junk > "$work/junk.txt"
cp "$work/junk.txt" "$work/junk.keep"
echo "$PROG: junk.txt: File format not recognized" > "$work/want_err"
expect 1 /dev/null "$work/want_err" r junk.txt a.o
cmp -s "$work/junk.txt" "$work/junk.keep" || fail "quenby wrote into a file that is no archive"
size=$(wc -c < "$work/lib.a")
dd if="$work/lib.a" of="$work/short.a" bs=1 count=$((size - 50)) 2>/dev/null
cp "$work/short.a" "$work/short.keep"
expect 1 - - r short.a c.o
cmp -s "$work/short.a" "$work/short.keep" || fail "a truncated archive was changed"
no_temp "truncated archive"
for case in "tx:two different operation options specified" "v:no operation specified" \
            "du:\`u' is only meaningful with the \`r' option."; do
  echo "$PROG: ${case#*:}" > "$work/want_err"
  expect 1 /dev/null "$work/want_err" ${case%%:*} lib.a a.o
done
expect 1 /dev/null - tk lib.a
head -n 2 "$work/got.err" > "$work/got"
printf '%s: illegal option -- k\nUsage: %s [-]{dmpqrtx}[abcilosuvV] [member-name] archive-file file...\n' "$PROG" "$PROG" > "$work/want"
cmp -s "$work/got" "$work/want" || { fail "illegal option"; diff "$work/want" "$work/got"; }
expect 1 /dev/null - 
expect 0 - /dev/null V
grep -q "^Orv $PROG version " "$work/got.out" || fail "version"
finish
