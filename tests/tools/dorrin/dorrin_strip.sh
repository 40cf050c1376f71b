#!/bin/sh
# dorrin: the symbols and sections each strip option keeps, against the
# LLVM peer where the meanings agree; installation by rename and by copy
# for a file with several links; archives; a stripped executable that still
# runs; and the failures that must leave every original untouched.
. "$ORV_SOURCE/tests/common/lib.sh"
PROG="$BIN/dorrin"
FIXTURES="$ORV_SOURCE/tests/tools/dorrin/fixtures"
need_peer llvm-mc llvm-ar llvm-nm llvm-readelf llvm-strip ld.lld
assemble strip.s st.o

# symbols FILE: the names of the symbols other than section symbols (the
# writer gives every section one), sorted.
symbols() {
  llvm-readelf -s "$1" | awk '$4 != "SECTION" && $1 ~ /^[0-9]+:$/ && NF >= 8 { print $8 }' | sort
}
sections() {
  llvm-readelf -S "$1" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p' | grep -v '^NULL$' | sort
}
# strip_case "OPTIONS" "WANTED SYMBOLS": strips a copy of st.o.
strip_case() {
  cp "$work/st.o" "$work/w.o"
  (cd "$work" && "$PROG" $1 w.o) || { fail "dorrin $1 failed"; return; }
  got=$(symbols "$work/w.o" | tr '\n' ' ')
  [ "$got" = "$2" ] || fail "dorrin $1 kept: $got; wanted: $2"
}

# What each option keeps. The call to used_local is resolved by the
# assembler, so no relocation keeps it; the one to external is relocated.
strip_case "-S" "._compiler_local entry external pool soft unused_local used_local value "
# -x and -X: all locals, or only the target's compiler-generated ones.
# Unlike the peer's, -x also removes the debugging sections.
strip_case "-x" "entry external pool soft value "
sections "$work/w.o" | grep -q '^\.debug_info$' && fail "-x keeps .debug_info"
strip_case "-X" "debug_mark entry external pool soft unused_local used_local value "
# Unlike the peer's, --strip-unneeded keeps only what relocations use.
strip_case "--strip-unneeded" "external "
strip_case "-N soft -N unused_local" "._compiler_local debug_mark entry external pool used_local value "
strip_case "-K external -K entry" "entry external "
cp "$work/st.o" "$work/w.o"
(cd "$work" && "$PROG" -S w.o)
sections "$work/w.o" | grep -q '^\.debug_info$' && fail "-S keeps .debug_info"
sections "$work/w.o" | grep -q '^\.rel\.text$' || fail "-S drops the relocations"

# -s (also the default, also with only -R): no symbol table and, unlike the
# peer on objects, no relocations; debugging sections go too.
for opts in "" "-s" "-R .comment"; do
  cp "$work/st.o" "$work/w.o"
  (cd "$work" && "$PROG" $opts w.o) || fail "dorrin $opts failed"
  [ -z "$(symbols "$work/w.o")" ] || fail "dorrin $opts keeps symbols"
  llvm-readelf -r "$work/w.o" | grep -q R_386 && fail "dorrin $opts keeps relocations"
  sections "$work/w.o" | grep -q '^\.debug_info$' && fail "dorrin $opts keeps .debug_info"
done
sections "$work/w.o" | grep -q '^\.comment$' && fail "-R .comment keeps .comment"
# A symbol of a removed section goes with it, and so do its relocations.
strip_case "-R .data -S" "._compiler_local entry external pool soft unused_local used_local "

# The symbol sets agree with the peer for --strip-all and --strip-debug on
# an object without relocations against removed symbols.
printf '.text\n.globl g\ng: nop\nl: ret\n.data\n.weak w\nw: .long 1\n.section .debug_line,"",@progbits\n.long 0\n' > "$work/plain.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/plain.s" -o "$work/plain.o"
for opt in --strip-all --strip-debug; do
  cp "$work/plain.o" "$work/ours.o"
  cp "$work/plain.o" "$work/peer.o"
  "$PROG" $opt "$work/ours.o" || fail "dorrin $opt on plain.o"
  llvm-strip $opt "$work/peer.o"
  [ "$(symbols "$work/ours.o")" = "$(symbols "$work/peer.o")" ] || fail "$opt symbols differ from llvm-strip"
  [ "$(sections "$work/ours.o" | grep -v -e '^\.symtab$' -e '^\.strtab$' -e '^\.shstrtab$')" = \
    "$(sections "$work/peer.o" | grep -v -e '^\.symtab$' -e '^\.strtab$' -e '^\.shstrtab$')" ] ||
    fail "$opt sections differ from llvm-strip"
done

# Installation: the mode survives a rename; a file with two links is
# rewritten in place so both names see the stripped contents.
cp "$work/st.o" "$work/mode.o"
chmod 640 "$work/mode.o"
inode=$(stat -c %i "$work/mode.o")
"$PROG" "$work/mode.o"
[ "$(stat -c %i "$work/mode.o")" != "$inode" ] || fail "a file with one link was not replaced by rename"
[ "$(stat -c %a "$work/mode.o")" = 640 ] || fail "mode after stripping: $(stat -c %a "$work/mode.o")"
cp "$work/st.o" "$work/one.o"
ln "$work/one.o" "$work/two.o"
inode=$(stat -c %i "$work/one.o")
"$PROG" "$work/one.o"
[ "$(stat -c %i "$work/one.o")" = "$inode" ] || fail "a file with two links was replaced, not rewritten"
[ -z "$(symbols "$work/two.o")" ] || fail "the other link does not see the stripped contents"
ls "$work" | grep -q '^st[A-Za-z0-9]\{6\}$' && fail "temporary file left behind"

# -o writes the named file and leaves the input alone.
(cd "$work" && "$PROG" -o out.o st.o) || fail "dorrin -o"
[ -z "$(symbols "$work/out.o")" ] || fail "-o output keeps symbols"
[ -n "$(symbols "$work/st.o")" ] || fail "-o changed its input"

# A stripped static executable still runs.
printf '.globl _start\n_start: movl $1, %%eax\nmovl $42, %%ebx\nint $0x80\nhere: nop\n.data\nv: .long 1\n' > "$work/exit.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/exit.s" -o "$work/exit.o"
ld.lld -m elf_i386 "$work/exit.o" -o "$work/exit"
"$PROG" "$work/exit" || fail "dorrin on an executable"
[ -z "$(symbols "$work/exit")" ] || fail "executable keeps symbols"
"$work/exit"
[ $? = 42 ] || fail "the stripped executable does not run"

# Archives: members keep their names and order, the index stays, a member
# that is not an object is kept as it was, and members of one name stay
# apart.
cp "$work/st.o" "$work/m.o"
mkdir "$work/sub"
assemble strip.s sub/m.o
echo "plain text" > "$work/notes.txt"
(cd "$work" && llvm-ar rc lib.a st.o notes.txt m.o && llvm-ar q lib.a sub/m.o) || exit 1
(cd "$work" && "$PROG" -S lib.a) || fail "dorrin -S on an archive"
[ "$(llvm-ar t "$work/lib.a" | tr '\n' ' ')" = "st.o notes.txt m.o m.o " ] || fail "archive members: $(llvm-ar t "$work/lib.a")"
[ "$(llvm-ar p "$work/lib.a" notes.txt)" = "plain text" ] || fail "a text member changed"
llvm-nm --print-armap "$work/lib.a" | grep -q '^entry in st.o$' || fail "archive index lost"
[ "$(llvm-nm "$work/lib.a" | grep -c ' t used_local$')" = 3 ] || fail "stripped members lost their locals"
llvm-nm "$work/lib.a" | grep -q debug_mark && fail "members keep debugging symbols"
ls "$work" | grep -q '^st[A-Za-z0-9]\{6\}$' && fail "temporary directory left behind"

# Failures leave every original untouched, remove the temporary files and
# make the status 1; later files are still stripped.
printf '!<arch>\n' > "$work/empty.a"
cp "$work/empty.a" "$work/empty.keep"
cp "$work/st.o" "$work/later.o"
expect 1 - - empty.a missing.o notes.txt later.o
grep -q "^$PROG: st[A-Za-z0-9]*: Invalid operation$" "$work/got.err" || fail "empty archive message"
grep -q "^$PROG: missing.o: No such file or directory$" "$work/got.err" || fail "missing file message"
grep -q "^$PROG: notes.txt: File format not recognized$" "$work/got.err" || fail "text file message"
cmp -s "$work/empty.a" "$work/empty.keep" || fail "the empty archive changed"
[ "$(cat "$work/notes.txt")" = "plain text" ] || fail "the text file changed"
[ -z "$(symbols "$work/later.o")" ] || fail "a later file was not stripped"
ls "$work" | grep -q '^st[A-Za-z0-9]\{6\}$' && fail "temporary file left after failures"
# An archive cut short in its last member is not replaced by a shorter one.
size=$(wc -c < "$work/lib.a")
dd if="$work/lib.a" of="$work/short.a" bs=1 count=$((size - 40)) 2>/dev/null
cp "$work/short.a" "$work/short.keep"
expect 1 - - short.a
cmp -s "$work/short.a" "$work/short.keep" || fail "a truncated archive was rewritten"
ls "$work" | grep -q '^st[A-Za-z0-9]\{6\}$' && fail "temporary files left after a truncated archive"
# -K drops the symbols relocations need: the writer refuses, the file fails.
cp "$work/st.o" "$work/keep.o"
expect 1 - - -K entry keep.o
cmp -s "$work/st.o" "$work/keep.o" || fail "a failed strip changed its file"
# With -o a failure removes the -o file.
expect 1 - - -o gone.o notes.txt
[ -e "$work/gone.o" ] && fail "-o file left after a failure"
# A member whose name leaves no file name is refused; nothing is written
# outside the temporary directory.
printf '!<arch>\n%-16s%-12s%-6s%-6s%-8s%-10s`\n1234' '../up.o/' 0 0 0 644 4 > "$work/evil.a"
expect 1 - - evil.a
grep -q "cannot be a file name" "$work/got.err" || fail "bad member name message"
[ -e "$work/../up.o" ] && fail "a member escaped the temporary directory"

# The command line.
usage_first="Usage: $PROG [-vVsSgxX] [-I zelname] [-O zelname] [-F zelname] [-R section]"
expect 1 - - -o out.o st.o m.o
head -n 1 "$work/got.err" | grep -qxF "$usage_first" || fail "-o with two files is a usage error"
expect 1 - -
head -n 1 "$work/got.err" | grep -qxF "$usage_first" || fail "no file is a usage error"
for opts in "-N a -K b" "-K b -N a"; do
  expect 1 - - $opts st.o
  head -n 1 "$work/got.err" | grep -qx "$PROG: Can not specify both -K and -N" || fail "$opts conflict message"
done
cp "$work/st.o" "$work/kk.o"
expect 0 - /dev/null -K entry -K external -S kk.o
expect 0 - /dev/null -V
grep -q "^Orv $PROG version " "$work/got.out" || fail "version line"
expect 1 - - -V -q
expect 0 - /dev/null --help
tail -n 1 "$work/got.out" | grep -q "^$PROG: supported targets: elf32-i386" || fail "--help targets line"
cp "$work/st.o" "$work/v.o"
expect 0 - /dev/null -v v.o
grep -q "^copy from v.o(elf32-i386) to st[A-Za-z0-9]*(elf32-i386)$" "$work/got.out" || fail "-v line"
finish
