#!/bin/sh
# Untyped calls (__builtin_apply_args, __builtin_apply, __builtin_return)
# compiled by lunnet -> morvin -> kettrim -> wexbury and run; the program
# checks itself, since the peer compiler has none of these built-ins.
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
for tool in clang llvm-mc; do
  command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$ORV_SOURCE/tests/compiler/run/build_runtime.sh" "$work/rt" || { echo "FAIL: the run-time does not build"; exit 1; }
"$ORV_BIN/lunnet" -I"$ORV_SOURCE/tests/runtime/include" "$here/programs/untyped_calls.c" -o "$work/u.i" &&
  "$ORV_BIN/morvin" -quiet "$work/u.i" -o "$work/u.s" &&
  "$ORV_BIN/kettrim" -o "$work/u.o" "$work/u.s" &&
  "$ORV_BIN/wexbury" -o "$work/u" "$work/rt/crt0.o" "$work/u.o" "$work/rt/runtime.o" || { echo "FAIL: build"; exit 1; }
out=$(timeout 10 "$work/u")
status=$?
[ "$status" = 0 ] && [ "$out" = 0 ] || { echo "FAIL: status $status, output $out"; exit 1; }
echo "untyped calls: ok"
