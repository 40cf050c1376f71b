#!/bin/sh
# In a shared directory with the sticky bit (mode 1777, as the directories
# for temporary files are), a file of root's with mode 0666 may be written
# by every user, but not replaced by a rename: every program, run as
# another user, writes it in place, and it stays root's with its mode;
# nothing else is left in the directory. The file being an archive, quenby
# and tidwell update it the same way, and dorrin strips it in place.
. "$ORV_SOURCE/tests/common/lib.sh"
need_other_user
cd "$work" || exit 1
mkdir shared && chmod 1777 shared || stop "mkdir"
printf 'int f(void) { return 1; }\n' > in.c
printf 'int f() { return 1; }\n' > in.ii
printf ' nop\n .END\n' > in.asm
"$BIN/lunnet" in.c -o in.i && "$BIN/morvin" -quiet in.i -o in.s && "$BIN/kettrim" -o in.o in.s &&
  "$BIN/quenby" rc in.a in.o || stop "inputs"
chmod 644 in.*

# earlier-file  program and arguments (OUT is the shared file)
while read -r earlier prog args; do
  rm -f shared/o.out ref.out
  cp "$earlier" shared/o.out && chmod 666 shared/o.out || stop "cp"
  out_args=$(echo "$args" | sed 's|OUT|shared/o.out|g')
  ref_args=$(echo "$args" | sed 's|OUT|ref.out|g')
  cp "$earlier" ref.out
  # shellcheck disable=SC2086
  $as_user "$BIN/$prog" $out_args >/dev/null 2>err
  rc=$?
  [ "$rc" = 0 ] || { fail "$prog $args: status $rc"; head -3 err; continue; }
  # shellcheck disable=SC2086
  "$BIN/$prog" $ref_args >/dev/null 2>&1 || stop "$prog $args as root"
  [ "$(stat -c '%u %a' shared/o.out)" = "0 666" ] ||
    fail "$prog $args: shared/o.out is now $(stat -c '%U %a' shared/o.out)"
  case $prog in
    quenby | tidwell)
      "$BIN/quenby" t shared/o.out > got.t 2>&1 && grep -qx in.o got.t || fail "$prog $args: not the archive" ;;
    *) cmp -s shared/o.out ref.out || fail "$prog $args: not what the same run writes elsewhere" ;;
  esac
  [ "$(ls shared)" = o.out ] || fail "$prog $args left $(ls shared | tr '\n' ' ')"
done <<'TABLE'
in.c  morvin   -quiet in.i -o OUT
in.c  tarvek   -quiet in.ii -o OUT
in.c  lunnet   in.c -o OUT
in.c  bromwick -o OUT in.asm
in.c  kettrim  -o OUT in.s
in.c  wexbury  -e 0 -o OUT in.o
in.c  dorrin   -o OUT in.o
in.o  dorrin   OUT
in.a  quenby   r OUT in.s
in.a  tidwell  OUT
TABLE
finish
