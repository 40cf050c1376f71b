#!/bin/sh
# The user's own file in a directory the user may not write: no temporary
# can be made beside it, so the output is written elsewhere and copied in.
# A run that fails leaves the earlier file byte for byte (never a partial
# output, never an empty file); one that succeeds writes it, and the file
# stays the user's with its mode (a linked program becomes executable).
# Nothing else appears in the directory.
. "$ORV_SOURCE/tests/common/lib.sh"
need_other_user
cd "$work" || exit 1
mkdir closed && chmod 755 closed || stop "mkdir"
printf 'int f(void) { return 1; }\n' > good.c
printf 'int f(int a) { return a +; }\n' > bad.i
printf 'int f() { return 1 }\n' > bad.ii
printf '#include "missing.h"\n' > bad.c
printf '\t.text\n\tbogus_insn %%eax\n' > bad.s
printf ' nop\n .END\n' > good.asm
printf '\t.AENDI\n\t.END\n' > bad.asm
printf '\t.globl _start\n_start:\n\tcall missing\n' > undefined.s
printf 'not an object\n' > junk.o
"$BIN/lunnet" good.c -o good.i && "$BIN/morvin" -quiet good.i -o good.s && "$BIN/kettrim" -o good.o good.s &&
  "$BIN/kettrim" -o undefined.o undefined.s || stop "inputs"
chmod 644 ./*.*

# status  program and arguments (OUT is the file in the closed directory)
while read -r want prog args; do
  printf 'the earlier file\n' > closed/f.out
  chown 65534 closed/f.out && chmod 640 closed/f.out || stop "chown"
  # shellcheck disable=SC2086
  $as_user "$BIN/$prog" $(echo "$args" | sed 's|OUT|closed/f.out|g') >/dev/null 2>err
  rc=$?
  [ "$rc" = "$want" ] || { fail "$prog $args: status $rc, expected $want"; head -3 err; }
  if [ "$want" = 0 ]; then
    rm -f ref.out
    # shellcheck disable=SC2086
    "$BIN/$prog" $(echo "$args" | sed 's|OUT|ref.out|g') >/dev/null 2>&1
    cmp -s closed/f.out ref.out || fail "$prog $args: not what the same run writes elsewhere"
  else
    [ "$(cat closed/f.out)" = "the earlier file" ] || fail "$prog $args: the earlier file was not kept"
  fi
  # Still the user's, readable and writable as before (a linked program
  # becomes executable).
  mode=$(stat -c %a closed/f.out)
  [ "$(stat -c %u closed/f.out)" = 65534 ] && [ $((0$mode & 0666)) = $((0640)) ] ||
    fail "$prog $args: the file is now $(stat -c '%u %a' closed/f.out)"
  [ "$(ls closed)" = f.out ] || fail "$prog $args left $(ls closed | tr '\n' ' ')"
done <<'TABLE'
0  morvin   -quiet good.i -o OUT
33 morvin   -quiet bad.i -o OUT
0  tarvek   -quiet good.i -o OUT
33 tarvek   -quiet bad.ii -o OUT
0  lunnet   good.c -o OUT
33 lunnet   bad.c -o OUT
0  bromwick -o OUT good.asm
1  bromwick -o OUT bad.asm
0  kettrim  -o OUT good.s
1  kettrim  -o OUT bad.s
0  wexbury  -e 0 -o OUT good.o
1  wexbury  -o OUT undefined.o
0  dorrin   -o OUT good.o
1  dorrin   -o OUT junk.o
TABLE
finish
