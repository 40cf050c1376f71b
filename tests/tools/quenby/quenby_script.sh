#!/bin/sh
# quenby -M: archive scripts read from standard input (not a terminal, so
# every command error ends the program with status 9), their scanner's
# continuation lines, comments and line numbers, each command, and the
# fixed temporary name that must never be written through.
. "$ORV_SOURCE/tests/common/lib.sh"
PROG="$BIN/quenby"
need_peer llvm-mc llvm-ar llvm-nm
for n in a b c; do
  printf '.text\n.globl sym_%s\nsym_%s: ret\n' $n $n > "$work/$n.s"
  llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/$n.s" -o "$work/$n.o" || exit 1
done
members() { llvm-ar t "$work/$1" | tr '\n' ' '; }
# script STATUS OUT ERR: runs the script in $work/script.
script() {
  want_status=$1 want_out=$2 want_err=$3
  (cd "$work" && "$PROG" -M < script > got.out 2> got.err)
  status=$?
  [ $status = "$want_status" ] || { fail "script exited $status, wanted $want_status"; cat "$work/script"; cat "$work/got.err"; }
  [ "$want_out" = - ] || cmp -s "$want_out" "$work/got.out" || { fail "script output"; diff "$want_out" "$work/got.out"; }
  [ "$want_err" = - ] || cmp -s "$want_err" "$work/got.err" || { fail "script errors"; diff "$want_err" "$work/got.err"; }
}

# CREATE, ADDMOD, SAVE, END: the members in their order, with an index;
# the same in lower case with a comma; a command continued with '+'.
for text in 'CREATE lib.a\nADDMOD a.o b.o\nSAVE\nEND\n' 'create lib.a\naddmod a.o, b.o\nsave\nend\n' \
            '* a comment line\nCREATE lib.a ; and a comment\nADDMOD a.o +\nb.o\nSAVE\nEND\n'; do
  rm -f "$work/lib.a"
  printf "$text" > "$work/script"
  script 0 /dev/null /dev/null
  [ "$(members lib.a)" = "a.o b.o " ] || fail "members after: $text: $(members lib.a)"
  llvm-nm --print-armap "$work/lib.a" | grep -qx 'sym_b in b.o' || fail "index after: $text"
done
[ -e "$work/lib.a-tmp" ] && fail "temporary archive left"

# A line that starts with no command is reported with its line number,
# counting continued lines, and the script goes on.
printf 'OPEN lib.a\nADDMOD c.o +\n\nbogus words here\nSAVE\n' > "$work/script"
echo "Synax error in archive script, line 4" > "$work/want"
script 0 "$work/want" /dev/null
[ "$(members lib.a)" = "c.o a.o b.o " ] || fail "after the bad line: $(members lib.a)"
# Other characters are copied to the output.
printf 'VERBOSE\t\n' > "$work/script"
printf '\t' > "$work/want"
script 0 "$work/want" /dev/null

# DELETE, REPLACE (in place, and appending a name it cannot find), CLEAR,
# LIST and DIRECTORY.
printf 'OPEN lib.a\nDELETE b.o\nREPLACE a.o\nREPLACE b.o\nSAVE\n' > "$work/script"
echo "$PROG: can't find module file b.o" > "$work/want_err"
script 0 /dev/null "$work/want_err"
[ "$(members lib.a)" = "c.o a.o b.o " ] || fail "after DELETE and REPLACE: $(members lib.a)"
printf 'DIRECTORY lib.a (b.o zz.o) listing\n' > "$work/script"
echo "No entry zz.o in archive." > "$work/want_err"
script 0 /dev/null "$work/want_err"
[ "$(cat "$work/listing")" = b.o ] || fail "DIRECTORY into a file: $(cat "$work/listing")"
printf 'OPEN lib.a\nLIST\nCLEAR\nADDMOD a.o\nSAVE\n' > "$work/script"
script 0 - /dev/null
head -n 1 "$work/got.out" | grep -qx 'Current open archive is lib.a-tmp' || fail "LIST heading"
[ "$(grep -c ' [abc].o$' "$work/got.out")" = 3 ] || fail "LIST lines"
[ "$(members lib.a)" = "a.o " ] || fail "after CLEAR: $(members lib.a)"

# ADDLIB puts a library's members at the front, in reverse order; with a
# module list only those named.
(cd "$work" && llvm-ar rc other.a b.o c.o) || exit 1
printf 'OPEN lib.a\nADDLIB other.a\nSAVE\n' > "$work/script"
script 0 /dev/null /dev/null
[ "$(members lib.a)" = "c.o b.o a.o " ] || fail "after ADDLIB: $(members lib.a)"
printf 'CREATE two.a\nADDLIB other.a (c.o)\nSAVE\n' > "$work/script"
script 0 /dev/null /dev/null
[ "$(members two.a)" = "c.o " ] || fail "after ADDLIB with modules: $(members two.a)"

# EXTRACT writes a member of the open archive.
mkdir "$work/out"
printf 'OPEN ../lib.a\nEXTRACT b.o\nEND\n' > "$work/out/script"
(cd "$work/out" && "$PROG" -M < script) || fail "EXTRACT"
cmp -s "$work/out/b.o" "$work/b.o" || fail "extracted member"

# END without SAVE leaves the archive as it was and no temporary file.
cp "$work/lib.a" "$work/keep.a"
printf 'OPEN lib.a\nDELETE a.o\nEND\n' > "$work/script"
script 0 /dev/null /dev/null
cmp -s "$work/lib.a" "$work/keep.a" || fail "END without SAVE changed the archive"
[ -e "$work/lib.a-tmp" ] && fail "END left the temporary archive"

# Command errors end a script that is not read from a terminal with 9,
# and the temporary archive goes with them.
for case in "SAVE:no open output archive" "ADDMOD a.o:no open output archive" \
            "EXTRACT a.o:no open  archive" "ADDLIB other.a:no output archive specified yet" \
            "OPEN missing.a:Can't open input archive missing.a" "OPEN a.o:file a.o is not an archive" \
            "CREATE new.a\nADDMOD nofile.o:can't open file nofile.o" \
            "OPEN lib.a\nDELETE zz.o:can't find module file zz.o"; do
  printf "${case%%:*}\nSAVE\n" > "$work/script"
  echo "$PROG: ${case#*:}" > "$work/want_err"
  script 9 /dev/null "$work/want_err"
done
cmp -s "$work/lib.a" "$work/keep.a" || fail "a failed script changed the archive"
ls "$work" | grep -q -- '-tmp$' && fail "a failed script left its temporary archive"
[ -e "$work/new.a" ] && fail "a failed script created its archive"

# The temporary name is fixed: what has it is removed, never written
# through, so a link planted there cannot redirect the archive.
echo "precious" > "$work/victim"
ln -s victim "$work/lib.a-tmp"
printf 'OPEN lib.a\nADDMOD b.o\nSAVE\n' > "$work/script"
script 0 /dev/null /dev/null
[ "$(cat "$work/victim")" = precious ] || fail "the script wrote through a planted link"
[ "$(members lib.a)" = "b.o c.o b.o a.o " ] || fail "after the planted link: $(members lib.a)"
[ -L "$work/lib.a" ] && fail "the archive became a link"
# From a terminal every command line gets a prompt and an error abandons
# only its command.
if command -v script >/dev/null 2>&1; then
  printf 'SAVE\nEND\n' > "$work/typed"
  (cd "$work" && command script -qec "$PROG -M" /dev/null < typed > terminal 2>&1)
  [ $? = 0 ] || fail "an interactive script with an error ends with status 0"
  [ "$(grep -o 'QUENBY >' "$work/terminal" | wc -l)" = 2 ] || fail "prompts: $(cat "$work/terminal")"
  grep -q 'no open output archive' "$work/terminal" || fail "interactive error message"
fi
# M in a cluster reads a script too.
printf 'CREATE three.a\nADDMOD c.o\nSAVE\n' > "$work/script"
(cd "$work" && "$PROG" Mv x < script) > /dev/null || fail "M in a cluster"
[ "$(members three.a)" = "c.o " ] || fail "M in a cluster: $(members three.a)"
finish
