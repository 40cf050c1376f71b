#!/bin/sh
# An output named as one of the run's descriptors (/dev/stdout, /dev/fd/N)
# is written through that descriptor: appended to a file opened for
# appending, whose earlier content stays, and streamed into a pipe, the
# same bytes the run writes to a file, also where the format needs seeking
# (objects, programs). A run that fails adds nothing. An archive rewritten
# by a rename (quenby, tidwell, dorrin in place) cannot be such a name or a
# FIFO: it is refused with a message and nothing is written.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
printf 'int f(void) { return 1; }\n' > good.c
printf 'int f(int a) { return a +; }\n' > bad.i
printf 'int f() { return 1; }\n' > good.ii
printf ' nop\n .END\n' > good.asm
printf '\t.text\n\tbogus_insn %%eax\n' > bad.s
printf '\t.globl _start\n_start:\n\tcall missing\n' > undefined.s
"$BIN/lunnet" good.c -o good.i && "$BIN/morvin" -quiet good.i -o good.s && "$BIN/kettrim" -o good.o good.s &&
  "$BIN/kettrim" -o undefined.o undefined.s && "$BIN/quenby" rc lib.a good.o || stop "inputs"

# status  program and arguments (OUT is the output's name)
while read -r want prog args; do
  run_args=$(echo "$args" | sed 's|OUT|/dev/stdout|g')
  if [ "$want" = 0 ]; then
    rm -f ref.out
    # shellcheck disable=SC2086
    "$BIN/$prog" $(echo "$args" | sed 's|OUT|ref.out|g') >/dev/null 2>&1 || stop "$prog $args"
  fi
  printf 'earlier\n' > log
  # shellcheck disable=SC2086
  "$BIN/$prog" $run_args >> log 2>err
  rc=$?
  [ "$rc" = "$want" ] || { fail "$prog $args >> log: status $rc, expected $want"; head -3 err; }
  if [ "$want" = 0 ]; then
    { printf 'earlier\n'; cat ref.out; } | cmp -s - log || fail "$prog $args >> log: not appended"
    # Through a pipe, and by the other name of a descriptor.
    # shellcheck disable=SC2086
    { "$BIN/$prog" $run_args 2>err; echo $? > rc; } | cat > piped
    [ "$(cat rc)" = 0 ] || { fail "$prog $args | cat: status $(cat rc)"; head -3 err; }
    cmp -s piped ref.out || fail "$prog $args | cat: not the bytes written to a file"
    # shellcheck disable=SC2086
    "$BIN/$prog" $(echo "$args" | sed 's|OUT|/dev/fd/3|g') 3>fd3 >/dev/null 2>&1
    cmp -s fd3 ref.out || fail "$prog $args 3>fd3: not the bytes written to a file"
  else
    [ "$(cat log)" = earlier ] || fail "$prog $args >> log: the failed run wrote into log"
  fi
  ls | grep -q -e '^st[A-Za-z0-9_]\{6\}$' -e '\.tmp$' && fail "$prog $args left $(ls | grep -e '^st' -e 'tmp$')"
done <<'TABLE'
0  morvin   -quiet good.i -o OUT
33 morvin   -quiet bad.i -o OUT
0  tarvek   -quiet good.ii -o OUT
0  lunnet   good.c -o OUT
0  bromwick -o OUT good.asm
0  kettrim  -o OUT good.s
1  kettrim  -o OUT bad.s
0  wexbury  -e 0 -o OUT good.o
1  wexbury  -o OUT undefined.o
0  dorrin   -o OUT good.o
TABLE

# Archives renamed into place.
mkfifo fifo || stop "mkfifo"
while read -r name prog args; do
  printf 'earlier\n' > log
  # shellcheck disable=SC2086
  "$BIN/$prog" $args >> log 2>err
  rc=$?
  [ "$rc" = 1 ] || fail "$prog $args: status $rc, expected 1"
  grep -q ": $name: output must be a regular file$" err ||
    { fail "$prog $args: no refusal"; head -3 err; }
  [ "$(cat log)" = earlier ] || fail "$prog $args: log changed"
  [ -p fifo ] || fail "$prog $args: the FIFO is gone"
done <<TABLE
/dev/stdout quenby rc /dev/stdout good.o
/dev/fd/1   quenby q /dev/fd/1 good.o
fifo        quenby r fifo good.o
/dev/stdout tidwell /dev/stdout
/dev/stdout dorrin /dev/stdout
TABLE
finish
