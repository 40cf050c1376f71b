#!/bin/sh
# Hostile inputs: each run ends in time with the status and the message
# given, and the files it reads stay as they were.
#
# First table: a member whose file name is a file the run reads (the
# archive under its own name, under ./, through a symbolic or a hard link,
# a member file a script added) is not extracted over it; the other
# members are.  Second table: a member file that is no ordinary file (a
# FIFO, a device) is refused by its name, never opened twice or waited on.
. "$ORV_SOURCE/tests/common/lib.sh"
Q="$BIN/quenby"
cd "$work" || exit 1

printf ' .globl v\nv: .long 1\n' > v.s
"$BIN/kettrim" -o v.o v.s || stop "kettrim v.s"
printf ' .globl w\nw: .long 2\n' > w.s
"$BIN/kettrim" -o w.o w.s || stop "kettrim w.s"
# x.a holds members named x.a, lnk, hard and w.o; self.a the member self.a.
cp v.o x.a.member
mkdir names
for m in x.a lnk hard; do cp v.o "names/$m"; done
"$Q" rc x.a names/x.a names/lnk names/hard w.o || stop "quenby rc x.a"
cp x.a x.a.keep

# name | what stands in the way (a shell command) | quenby arguments, or
# "script:" and a script's lines joined by ';' | status | message | the
# member extracted beside it (or -)
while IFS='|' read -r name setup args want_rc want_err extracted; do
  rm -rf run && mkdir run && cp x.a run/x.a && cd run || stop "run directory"
  eval "$setup"
  case $args in
    script:*) printf '%s\n' "${args#script:}" | tr ';' '\n' | timeout 60 "$Q" -M >out 2>err ;;
    *) timeout 60 "$Q" $args >out 2>err ;;
  esac
  rc=$?
  cd "$work" || exit 1
  [ "$rc" = "$want_rc" ] || { fail "$name: status $rc, expected $want_rc"; head -5 run/err; }
  grep -qF -- "$want_err" run/err || { fail "$name: no \"$want_err\" in:"; head -5 run/err; }
  cmp -s run/x.a x.a.keep || fail "$name: x.a was written over"
  [ "$extracted" = - ] || cmp -s "run/$extracted" w.o || fail "$name: $extracted not extracted"
done <<'TABLE'
own_name|:|x x.a|1|quenby: x.a: would overwrite a file being read: member x.a not extracted|w.o
own_name_named|:|x x.a x.a|1|quenby: x.a: would overwrite a file being read: member x.a not extracted|-
dot_slash_archive|:|x ./x.a|1|quenby: x.a: would overwrite a file being read: member x.a not extracted|w.o
symbolic_link|ln -s x.a lnk|x x.a lnk w.o|1|quenby: lnk: would overwrite a file being read: member lnk not extracted|w.o
hard_link|ln x.a hard|x x.a hard w.o|1|quenby: hard: would overwrite a file being read: member hard not extracted|w.o
script_extract|:|script:OPEN x.a;EXTRACT x.a;END|9|quenby: x.a: would overwrite a file being read: member x.a not extracted|-
script_extract_link|ln -s x.a lnk|script:OPEN x.a;EXTRACT w.o lnk;END|9|quenby: lnk: would overwrite a file being read: member lnk not extracted|-
script_directory_file|:|script:OPEN x.a;DIRECTORY x.a () x.a;END|0|x.a: would overwrite a file being read|-
TABLE

# A member of an archive in another directory is extracted here, though
# it has the archive's name.
rm -rf run && mkdir run run/sub && cp x.a run/sub/x.a
(cd run && "$Q" x sub/x.a x.a) 2>err || { fail "sub/x.a: status $?"; cat err; }
cmp -s run/x.a v.o || fail "sub/x.a: its member x.a not extracted"

# A script's member file named like a member to extract: ADDMOD w.o, then
# EXTRACT w.o would write over the file the output archive still reads.
rm -rf run && mkdir run && cp w.o run/w.o
(cd run && printf 'CREATE new.a\nADDMOD w.o\nEXTRACT w.o\nSAVE\nEND\n' | timeout 60 "$Q" -M) >out 2>err
rc=$?
[ "$rc" = 9 ] || fail "script_member_file: status $rc"
grep -qF 'w.o: would overwrite a file being read: member w.o not extracted' err ||
  { fail "script_member_file: message"; cat err; }
cmp -s run/w.o w.o || fail "script_member_file: w.o was written over"

# Member files that are no ordinary file.  The FIFO's writer is there
# (held open by this shell), so that a program that opened it would read
# it and, opening it again, wait for ever: the timeout tells.
mkfifo fifo || stop "mkfifo"
exec 3<>fifo
while IFS='|' read -r name args want_rc want_err; do
  rm -f new.a && cp x.a.keep old.a
  case $args in
    script:*) printf '%s\n' "${args#script:}" | tr ';' '\n' | timeout 20 "$Q" -M >out 2>err ;;
    *) timeout 20 "$Q" $args >out 2>err ;;
  esac
  rc=$?
  [ "$rc" = "$want_rc" ] || { fail "$name: status $rc, expected $want_rc"; head -5 err; }
  grep -qF -- "$want_err" err || { fail "$name: no \"$want_err\" in:"; head -5 err; }
  cmp -s old.a x.a.keep || fail "$name: old.a changed"
  [ -p fifo ] || stop "$name: the FIFO is gone"
done <<'TABLE'
fifo_new_archive|rc new.a fifo|1|quenby: fifo: not an ordinary file
fifo_after_member|rc new.a v.o fifo|1|quenby: fifo: not an ordinary file
fifo_replace|r old.a fifo|1|quenby: fifo: not an ordinary file
fifo_append|q old.a fifo|1|quenby: fifo: not an ordinary file
device_member|r old.a /dev/null|1|quenby: /dev/null: not an ordinary file
fifo_script_addmod|script:CREATE new.a;ADDMOD fifo;SAVE;END|9|quenby: fifo: not an ordinary file
fifo_script_replace|script:OPEN old.a;REPLACE fifo;SAVE;END|9|quenby: fifo: not an ordinary file
TABLE
exec 3>&-
finish
