#!/bin/sh
# quenby rc new.a with a member that is missing or a directory: status 1
# with a message, and no archive where there was none (the empty archive
# made before the members are read goes again); an archive that was there
# stays byte for byte.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
printf ' nop\n' > v.s
"$BIN/kettrim" -o v.o v.s || stop "kettrim v.s"
mkdir dd
"$BIN/quenby" rc old.a v.o || stop "quenby rc old.a"
cp old.a old.keep
while IFS='|' read -r member reason; do
  rm -f new.a
  "$BIN/quenby" rc new.a v.o "$member" >/dev/null 2>err
  status=$?
  [ "$status" = 1 ] || fail "$member: status $status, wanted 1"
  grep -qF "$member: $reason" err || { fail "$member: message:"; cat err; }
  [ -e new.a ] && fail "$member: new.a left ($(wc -c < new.a) bytes)"
  "$BIN/quenby" rc old.a v.o "$member" >/dev/null 2>err
  [ $? = 1 ] || fail "$member into old.a: status $?"
  cmp -s old.a old.keep || fail "$member: old.a was changed"
done <<'TABLE'
nosuch|No such file or directory
dd|Is a directory
TABLE
temporaries=$(ls | grep '^st[A-Za-z0-9_]\{6\}$')
[ -n "$temporaries" ] && fail "temporaries left: $temporaries"
finish
