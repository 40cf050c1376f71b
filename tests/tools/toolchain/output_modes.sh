#!/bin/sh
# The permissions of an output put in place through a temporary file are
# those the program always gave it: a new file gets 0666 less the umask
# (and the execute bits an executable link adds); a file written over keeps
# its own, and the object-file programs, which make their output anew, give
# it those of a new file.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
printf '\t.globl _start\n_start: nop\n' > a.s
printf 'int x;\n' > a.c
printf ' nop\n .END\n' > a.asm
"$BIN/kettrim" -o a.o a.s || stop "kettrim a.s"
umask 027
# new  over-0600  program and arguments (OUT is the output)
while read -r new over prog args; do
  set -- $(echo "$args" | sed 's/OUT/out/g')
  rm -f out
  "$BIN/$prog" "$@" >/dev/null 2>err || { fail "$prog $args: status $?"; cat err; }
  [ "$(stat -c %a out)" = "$new" ] || fail "$prog $args: a new output has mode $(stat -c %a out), not $new"
  echo earlier > out
  chmod 600 out
  "$BIN/$prog" "$@" >/dev/null 2>err || { fail "$prog $args over a file: status $?"; cat err; }
  [ "$(stat -c %a out)" = "$over" ] || fail "$prog $args: over a 0600 file, mode $(stat -c %a out), not $over"
done <<'TABLE'
640 640 kettrim  -o OUT a.s
750 750 wexbury  -o OUT a.o
640 640 wexbury  -r -o OUT a.o
640 640 dorrin   -o OUT a.o
640 600 lunnet   a.c -o OUT
640 600 morvin   -quiet a.c -o OUT
640 600 tarvek   -quiet a.c -o OUT
640 600 bromwick -o OUT a.asm
640 600 kettrim  -al=OUT -o x.o a.s
640 600 wexbury  -Map OUT -o x a.o
640 600 lunnet   -MD OUT a.c -o x.i
640 600 morvin   -quiet -aux-info OUT a.c -o x.s
TABLE
# A symbolic link named as the output stays a link to the new file.
echo earlier > target.s
ln -s target.s link.s
"$BIN/morvin" -quiet a.c -o link.s 2>err || fail "morvin -o link.s: status $?"
[ -L link.s ] || fail "the link named as the output is no longer a link"
grep -q '\.file' target.s || fail "the file the link names was not replaced"
finish
