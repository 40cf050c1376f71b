#!/bin/sh
# Every program given a FIFO where it reads a file (its input, a script,
# an included file, a member) ends in time: it reads the FIFO once and
# succeeds, or refuses it with a message, never opening it again to wait
# for a writer that is gone.  The writer of each run gives its file once,
# as in a pipeline.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
printf '\t.text\n\t.globl _start\n_start:\n\tret\n' > good.s
"$BIN/kettrim" -o good.o good.s || stop "kettrim good.s"
"$BIN/quenby" rc lib.a good.o || stop "quenby rc"
printf 'int main(void) { return 0; }\n' > good.c
printf '\t.END\n' > good.asm
printf ' INCLUDE fifo\n .END\n' > include.asm
printf '\t.byte 1\n' > part.asm
printf '#include "fifo"\nint y;\n' > include.c
printf 'int x;\n' > part.h
echo 'SECTIONS { .text : { *(.text) } }' > good.ld
printf 'INCLUDE fifo\n' > include.ld
mkfifo fifo || stop "mkfifo"

# program | what the writer gives | arguments | status: 0, or "fail" for
# a refusal with a message
while IFS='|' read -r prog given args want; do
  timeout 30 sh -c "cat $given > fifo" 2>/dev/null &
  writer=$!
  # shellcheck disable=SC2086
  timeout 20 "$BIN/$prog" $args </dev/null >out 2>err
  rc=$?
  kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null
  if [ "$rc" -ge 124 ]; then
    fail "$prog $args: status $rc (124: waiting for ever)"
  elif [ "$want" = 0 ] && [ "$rc" != 0 ]; then
    fail "$prog $args: status $rc"; head -3 err
  elif [ "$want" = fail ] && { [ "$rc" = 0 ] || [ ! -s err ]; }; then
    fail "$prog $args: status $rc, with no refusal"
  fi
  [ -p fifo ] || { rm -f fifo; mkfifo fifo; fail "$prog $args: the FIFO was replaced"; }
done <<'TABLE'
kettrim|good.s|-o x.o fifo|0
kettrim|good.s|-al=x.lst -o x.o fifo|0
bromwick|good.asm|-o x.s fifo|0
bromwick|part.asm|-o x.s include.asm|0
lunnet|good.c|fifo -o x.i|0
lunnet|part.h|-MD x.d include.c -o x.i|0
morvin|good.c|-quiet fifo -o x.s|0
tarvek|good.c|-quiet fifo -o x.s|0
wexbury|good.ld|-T fifo -o x good.o|0
wexbury|good.ld|-T include.ld -o x good.o|0
wexbury|good.o|-o x fifo|fail
wexbury|lib.a|-o x good.o fifo|fail
dorrin|good.o|-o x fifo|fail
vindle|good.o|-h fifo|fail
vindle|good.o|--debugging fifo|fail
parcot|good.o|fifo|fail
hollam|good.o|fifo|fail
quenby|good.o|rc new.a fifo|fail
quenby|lib.a|t fifo|fail
quenby|lib.a|x fifo|fail
tidwell|lib.a|fifo|fail
TABLE
finish
