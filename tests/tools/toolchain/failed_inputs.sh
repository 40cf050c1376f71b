#!/bin/sh
# Every program of the tool chain ends with a non-zero status, without a
# signal and with a message, when its input is missing, unreadable, a
# directory or of the wrong kind: a script or make rule must never take
# such a run for a success.
. "$ORV_SOURCE/tests/common/lib.sh"

# Inputs: a plain sentence (no object, archive, script, assembly or C), a
# file nobody may read, a directory; lunnet and bromwick take any text, so
# their wrong input is text they reject.
printf 'this is not the right kind of file\n' > "$work/notes.txt"
printf '#if 1\nint x;\n' > "$work/unterminated.c"
printf '\t.AENDI\n\t.END\n' > "$work/stray.asm"
printf 'int x;\n' > "$work/locked.txt"
chmod 000 "$work/locked.txt"
mkdir "$work/adir"

# run PROGRAM FILE: the program's ordinary call on FILE, in $work.
run() {
  case $1 in
    kettrim) set -- kettrim -o out.o "$2" ;;
    wexbury) set -- wexbury -o out "$2" ;;
    vindle) set -- vindle -h "$2" ;;
    quenby) set -- quenby t "$2" ;;
    morvin) set -- morvin "$2" -o out.s ;;
  esac
  prog=$1
  shift
  (cd "$work" && "$BIN/$prog" "$@" </dev/null >/dev/null 2>"$work/got.err")
}

# program   wrong-kind input
while read -r prog wrong; do
  for input in missing.o locked.txt adir "$wrong"; do
    if [ "$input" = locked.txt ] && [ "$(id -u)" -eq 0 ]; then
      continue  # root reads any file
    fi
    run "$prog" "$input"
    failed_with_message $? "$prog on $input"
  done
done <<'TABLE'
kettrim   notes.txt
wexbury   notes.txt
vindle    notes.txt
quenby    notes.txt
dorrin    notes.txt
parcot    notes.txt
hollam    notes.txt
lunnet    unterminated.c
morvin    notes.txt
bromwick  stray.asm
TABLE

# The message names the file at fault as the user gave it, with no line
# number before any line was read.
printf '\t.text\n\tret\n' > "$work/ok.s"
"$BIN/kettrim" -o "$work/ok.o" "$work/ok.s" || stop "kettrim ok.s"
# exact first line of the message | command
while IFS='|' read -r want command; do
  (cd "$work" && eval "$command" </dev/null >/dev/null 2>"$work/got.err")
  failed_with_message $? "$command"
  got=$(sed "s|$BIN/||" "$work/got.err" | grep -v 'Assembler messages:' | head -1)
  [ "$got" = "$want" ] || fail "$command says \"$got\", wanted \"$want\""
done <<'TABLE'
adir: Can't read from adir: Is a directory|"$BIN/kettrim" -o out.o adir
adir: Can't read from adir: Is a directory|"$BIN/kettrim" -al=out.lst -o out.o adir
quenby: adir: Is a directory|"$BIN/quenby" rc new.a adir
quenby: adir: Is a directory|"$BIN/quenby" q new.a ok.o adir
quenby: adir: Is a directory|printf 'CREATE new2.a\nADDMOD adir\nSAVE\n' | "$BIN/quenby" -M
TABLE

# In place in a directory it may not write, dorrin names the file and the
# directory, not the temporary name it could not make.
mkdir "$work/locked"
cp "$work/ok.o" "$work/locked/ok.o"
chmod 555 "$work/locked"
as_user=""
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null 2>&1 && as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 755 "$work"
fi
if [ "$(id -u)" -ne 0 ] || [ -n "$as_user" ]; then
  (cd "$work" && $as_user "$BIN/dorrin" locked/ok.o </dev/null >/dev/null 2>"$work/got.err")
  failed_with_message $? "dorrin in a locked directory"
  grep -qx ".*dorrin: locked/ok.o: cannot create a temporary file in locked: Permission denied" "$work/got.err" ||
    { fail "dorrin's message in a locked directory"; cat "$work/got.err"; }
fi
finish
