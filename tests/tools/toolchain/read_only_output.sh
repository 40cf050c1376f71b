#!/bin/sh
# An existing output this user may not write (mode 0444) is refused by
# every program, as an open for writing would refuse it, although a new
# file could replace it by a rename: the run fails with a message and the
# file stays as it was, mode included; no other file is left. Run as uid
# 65534 when the test runs as root (root may write any file).
. "$ORV_SOURCE/tests/common/lib.sh"
as_user=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv missing"; exit 77; }
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 755 "$work"
fi
dir="$work/w"
mkdir "$dir" && chmod 777 "$dir" || stop "mkdir"
cd "$dir" || exit 1
printf '\tnop\n' > a.s
printf 'int x;\n' > a.c
printf ' nop\n .END\n' > a.asm
"$BIN/kettrim" -o a.o a.s || stop "kettrim a.s"
chmod 644 a.s a.c a.asm a.o

# status  text expected in the messages  program and arguments (RO is the
# read-only file)
while read -r want text prog args; do
  rm -f ro x.o x.i x.s
  printf 'the earlier file\n' > ro
  chmod 444 ro
  before=$(ls)
  # shellcheck disable=SC2086
  $as_user "$BIN/$prog" $(echo "$args" | sed 's/RO/ro/g') </dev/null >/dev/null 2>"$work/got.err"
  status=$?
  what="$prog $args"
  [ "$status" = "$want" ] || { fail "$what: status $status, wanted $want"; head -5 "$work/got.err"; }
  grep -qF "$(echo "$text" | tr _ ' ')" "$work/got.err" || { fail "$what: no \"$text\" in:"; head -5 "$work/got.err"; }
  [ "$(cat ro 2>/dev/null)" = "the earlier file" ] || fail "$what: the read-only file was replaced"
  [ "$(stat -c %a ro 2>/dev/null)" = 444 ] || fail "$what: the read-only file's mode changed"
  [ "$(ls)" = "$before" ] || fail "$what: left $(ls | tr '\n' ' ')"
done <<'TABLE'
1  Permission_denied       kettrim  -o RO a.s
1  Permission_denied       kettrim  -al=RO -o x.o a.s
1  Permission_denied       wexbury  -r -o RO a.o
1  Permission_denied       wexbury  -Map RO -r -o x.o a.o
1  Permission_denied       dorrin   -o RO a.o
1  Can't_open_output_file  bromwick -o RO a.asm
33 Permission_denied       lunnet   a.c -o RO
33 Permission_denied       lunnet   -MD RO a.c -o x.i
33 Permission_denied       morvin   -quiet a.c -o RO
33 Permission_denied       morvin   -quiet -aux-info RO a.c -o x.s
33 Permission_denied       tarvek   -quiet a.c -o RO
TABLE
finish
