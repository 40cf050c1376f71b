#!/bin/sh
# quenby rc new.a FIFO: a FIFO cannot be a member (its header needs a size,
# and once read to find its format it could not be read again for its
# contents): refused by its name, status 1, without waiting for a writer
# again.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
printf ' nop\n' > v.s
"$BIN/kettrim" -o v.o v.s || stop "kettrim"
mkfifo p || stop "mkfifo"
# A writer that gives the object once and is gone, as in a pipeline.
timeout 30 sh -c 'cat v.o > p' 2>/dev/null &
writer=$!
timeout 10 "$BIN/quenby" rc new.a p 2>err
rc=$?
[ "$rc" = 1 ] || fail "status $rc (124: still waiting)"
grep -qF 'quenby: p: not an ordinary file' err || { fail "message"; cat err; }
# The writer waits for a reader that never comes: it is ended.
kill "$writer" 2>/dev/null
wait "$writer" 2>/dev/null
finish
