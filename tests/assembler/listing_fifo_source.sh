#!/bin/sh
# kettrim -al=l.lst -o x.o FIFO: the listing is made from the text read
# while assembling, not by opening the FIFO again (which would wait for
# ever for a writer that is gone); the same for a source on standard input
# (a pipe or a file) and a FIFO included.  Each run's listing is that of
# the same source in an ordinary file, and its object the same object.
. "$ORV_SOURCE/tests/common/lib.sh"
K="$BIN/kettrim"
cd "$work" || exit 1
printf ' nop\nstart:\tmovl $1, %%eax\n\t.byte 1, 2, 3, 4, 5, 6\n\tjmp start\n' > src.s
"$K" -al=want.lst -o want.o src.s || stop "kettrim src.s"
printf '\t.include "fifo"\n\tret\n' > main.s
cp src.s fifo.keep
mv src.s fifo && "$K" -al=want_main.lst -o want_main.o main.s || stop "kettrim main.s"
rm fifo && mv fifo.keep src.s
mkfifo fifo || stop "mkfifo"

# feed: a writer that gives src.s once into the FIFO and is gone.
feed() { timeout 30 sh -c 'cat src.s > fifo' & }

# name # how kettrim is run # the listing's source name in place of src.s
# (or the main file) # the expected listing and object
while IFS='#' read -r name run shown want; do
  rm -f got.lst got.o
  case $name in fifo*) feed ;; esac
  eval "timeout 20 $run" 2>err
  rc=$?
  [ "$rc" = 0 ] || { fail "$name: status $rc (124: waiting for ever)"; head -5 err; continue; }
  [ -s err ] && { fail "$name: messages"; head -5 err; }
  sed "s|src.s|$shown|" "$want.lst" > want_here.lst
  same "$name: the listing" want_here.lst got.lst
  cmp -s "$want.o" got.o || fail "$name: not the object of the ordinary file"
done <<'TABLE'
fifo_source#"$K" -al=got.lst -o got.o fifo#fifo#want
stdin_pipe#cat src.s | "$K" -al=got.lst -o got.o#{standard input}#want
stdin_file#"$K" -al=got.lst -o got.o < src.s#{standard input}#want
stdin_dash#"$K" -al=got.lst -o got.o - < src.s#{standard input}#want
fifo_included#"$K" -al=got.lst -o got.o main.s#main.s#want_main
fifo_included_searched#"$K" -I . -al=got.lst -o got.o main.s#main.s#want_main
TABLE
finish
