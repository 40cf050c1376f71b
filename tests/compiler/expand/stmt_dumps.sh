#!/bin/sh
# The RTL dump (-dr) of small functions: the entry and exit notes, the
# return label after the function-end note, the copy of the value into the
# hard return register with its use, the address of a value returned in
# memory loaded into register 0, and the loop notes and labels.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
dumps="$ORV_SOURCE/tests/compiler/expand/stmt_dumps"
. "$ORV_SOURCE/tests/common/lib.sh"
for c in "$dumps"/*.c; do
  name=$(basename "$c" .c)
  cp "$c" "$work/$name.c"
  (cd "$work" && "$M" -quiet -dr "$name.c" -o "$name.s") || { fail "$name: morvin failed"; continue; }
  same "$name" "$dumps/$name.rtl" "$work/$name.c.rtl"
done
finish
