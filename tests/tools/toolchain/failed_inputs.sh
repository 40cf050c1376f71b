#!/bin/sh
# Every program of the tool chain ends with a non-zero status, without a
# signal and with a message, when its input is missing, unreadable, a
# directory or of the wrong kind: a script or make rule must never take
# such a run for a success.
. "$ORV_SOURCE/tests/tools/common/lib.sh"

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
finish
