#!/bin/sh
# quenby x x.a, where x.a holds a member named x.a (an object that was
# called x.a when it was added): the member is not extracted over the
# archive being read, which stays byte for byte; status 1 and a message.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
printf ' .globl v\nv: .long 1\n' > v.s
"$BIN/kettrim" -o x.a v.s || stop "kettrim"
"$BIN/quenby" rc lib.a x.a && mv lib.a x.a && cp x.a keep.a || stop "quenby rc"
timeout 60 "$BIN/quenby" x x.a 2>err
rc=$?
[ "$rc" = 1 ] || fail "status $rc"
grep -qF 'quenby: x.a: would overwrite a file being read: member x.a not extracted' err || { fail "message"; cat err; }
cmp -s x.a keep.a || fail "x.a was replaced by its member"
finish
