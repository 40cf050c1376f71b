#!/bin/sh
# bromwick -o over input with an error: status 1, and the file of the
# output's name as it was before the run, never the text written before the
# error: absent when it was absent, else the earlier file byte for byte.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
printf ' nop\n .ENDM\n .END\n' > e.s
"$BIN/bromwick" -o out.s e.s >/dev/null 2>err
status=$?
[ "$status" = 1 ] || fail "status $status, wanted 1"
grep -qF '.ENDM without a matching .MACRO.' err || { fail "no message in:"; cat err; }
[ -e out.s ] && fail "out.s left: $(cat out.s)"
printf 'the earlier output\n' > out.s
cp out.s earlier
"$BIN/bromwick" -o out.s e.s >/dev/null 2>err
[ $? = 1 ] || fail "over an earlier output: status $?"
cmp -s out.s earlier || fail "the earlier out.s was not kept"
[ "$(ls)" = "$(printf 'e.s\nearlier\nerr\nout.s')" ] || fail "left: $(ls | tr '\n' ' ')"
finish
