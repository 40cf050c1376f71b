#!/bin/sh
# Runs every case of fixtures/: CASE.s is the input; CASE.args, when present,
# holds the command-line words (otherwise just CASE.s); CASE.out is the
# expected output, CASE.err the expected messages (none when absent) and
# CASE.rc the expected exit status (0 when absent).
bromwick="$ORV_BIN/bromwick"
cd "$ORV_SOURCE/tests/macropre/fixtures" || exit 1
. "$ORV_SOURCE/tests/common/lib.sh"
for out in *.out; do
  name=${out%.out}
  if [ -f "$name.args" ]; then args=$(cat "$name.args"); else args="$name.s"; fi
  # shellcheck disable=SC2086
  "$bromwick" $args >"$work/out" 2>"$work/err"
  rc=$?
  want_rc=0
  [ -f "$name.rc" ] && want_rc=$(cat "$name.rc")
  if [ -f "$name.err" ]; then cp "$name.err" "$work/want_err"; else : >"$work/want_err"; fi
  if ! cmp -s "$out" "$work/out"; then
    fail "$name: output differs"; diff "$out" "$work/out"
  fi
  if ! cmp -s "$work/want_err" "$work/err"; then
    fail "$name: messages differ"; diff "$work/want_err" "$work/err"
  fi
  if [ "$rc" != "$want_rc" ]; then
    fail "$name: status $rc, expected $want_rc"
  fi
done
finish
