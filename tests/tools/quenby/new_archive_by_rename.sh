#!/bin/sh
# A new archive's file appears only when the finished archive is renamed
# into place: through a dangling symbolic link the link becomes the archive
# and nothing is made where it pointed; two runs making the same new
# archive at once both succeed, each leaving a whole archive; a reader
# during a run finds no archive or a whole one, never an empty file.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer python3
cd "$work" || exit 1
printf ' nop\n' > v.s
python3 -c "print(''.join(f'l{i}: movl \${i}, %eax\n' for i in range(20000)))" > k.s
"$BIN/kettrim" -o v.o v.s && "$BIN/kettrim" -o k.o k.s || stop "kettrim"

ln -s target.a lib.a
"$BIN/quenby" rc lib.a v.o || fail "rc through a dangling link: status $?"
[ -e target.a ] && fail "a file was made where the dangling link pointed"
[ -f lib.a ] && [ "$("$BIN/quenby" t lib.a)" = v.o ] || fail "lib.a is not the new archive"

for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  rm -f o.a
  "$BIN/quenby" rc o.a v.o k.o 2>err1 & a=$!
  "$BIN/quenby" rc o.a v.o k.o 2>err2 & b=$!
  # The reader: the archive is absent or whole whenever it looks.
  while kill -0 $a 2>/dev/null || kill -0 $b 2>/dev/null; do
    size=$(stat -c %s o.a 2>/dev/null) && [ "$size" -le 8 ] && { fail "pair $i: a reader saw $size bytes"; break; }
  done
  wait $a || { fail "pair $i: the first run failed"; cat err1; }
  wait $b || { fail "pair $i: the second run failed"; cat err2; }
  [ "$("$BIN/quenby" t o.a | tr '\n' ' ')" = "v.o k.o " ] || fail "pair $i: o.a is not whole"
  [ "$failures" -gt 0 ] && break
done
ls | grep -q '^st[A-Za-z0-9_]\{6\}$' && fail "temporaries left: $(ls | grep '^st')"
finish
