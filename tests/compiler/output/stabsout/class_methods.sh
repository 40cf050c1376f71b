#!/bin/sh
# The stabs of classes written by tarvek -g, with their method lists, and by
# -gstabs, without them, compared with class_methods.stabs.
L="$ORV_BIN/lunnet"
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
here=$(cd "$(dirname "$0")" && pwd)
. "$ORV_SOURCE/tests/common/lib.sh"
"$L" -lang-c++ -D__cplusplus "$here/class_methods.cc" -o "$work/class_methods.ii" || exit 1
for g in -g -gstabs; do
  "$T" -quiet $g "$work/class_methods.ii" -o "$work/out.s" || stop "tarvek $g"
  echo "$g"
  # A class's entry and its continuations (each continued one ends in \\").
  awk '/^\.stabs "(Counter|Shape|Square):T/ { on = 1 } on { print } on && !/\\\\",/ { on = 0 }' "$work/out.s"
done > "$work/got"
if ! cmp -s "$here/class_methods.stabs" "$work/got"; then
  diff "$here/class_methods.stabs" "$work/got"
  [ -n "$ORV_GOLDEN_OUT" ] && cp "$work/got" "$ORV_GOLDEN_OUT"
  stop "the class stabs differ from class_methods.stabs (< expected, > got)"
fi
