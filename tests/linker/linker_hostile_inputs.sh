#!/bin/sh
# Hostile scripts found by mutation: each links or ends with the message
# given, never with a crash; long operator chains are evaluated without a
# level of recursion per operator.
# Table: name | script | expected status | text expected in the messages.
wex="$ORV_BIN/wexbury"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

repeat() { awk -v n="$2" -v s="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }

printf '\t.globl _start\n_start:\tret\n' >start.s
"$ORV_BIN/kettrim" -o start.o start.s || exit 1
{ printf 'SECTIONS { .text : { *(.text) } }\nx = _start'; repeat ' + 1' 30000; printf ';\n'; } >long_chain.ld
{ printf 'x = '; repeat '(1 + ' 30000; printf 1; repeat ')' 30000; printf ';\n'; } >deep_parens.ld
{ printf 'x = '; repeat '-' 30000; printf '1;\n'; } >deep_unary.ld
{ printf 'x = '; repeat '(1 + ' 1000; printf _start; repeat ')' 1000; printf ';\n'; } >nested_1000.ld

while IFS='|' read -r name script want_rc want_err; do
  timeout 60 "$wex" -o a.out -T "$script" start.o >out 2>err
  rc=$?
  [ "$rc" = "$want_rc" ] || { echo "FAIL $name: status $rc, expected $want_rc"; head -5 err; failed=1; }
  [ -z "$want_err" ] || grep -qF -- "$want_err" err || { echo "FAIL $name: no \"$want_err\" in:"; head -5 err; failed=1; }
done <<'TABLE'
long_chain|long_chain.ld|0|
nested_1000|nested_1000.ld|0|
deep_parens|deep_parens.ld|1|parser stack overflow
deep_unary|deep_unary.ld|1|parser stack overflow
TABLE
exit $failed
