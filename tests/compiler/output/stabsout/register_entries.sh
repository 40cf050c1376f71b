#!/bin/sh
# Register entries of the stabs output name hard registers only: a pointer
# to a variable-size array left in a pseudo register at -O2 -fpic gets no
# entry (its debugger number would be read past the register map).
L="$ORV_BIN/lunnet"
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
road="$ORV_SOURCE/tests/compiler/run/road"
. "$ORV_SOURCE/tests/common/lib.sh"
for name in nonlocal_goto_vla expr_gnu_extensions; do
  "$L" -I"$ORV_SOURCE/tests/runtime/include" "$road/$name.c" -o "$work/$name.i" || exit 1
  "$M" -quiet -O2 -fpic -g "$work/$name.i" -o "$work/$name.s" || stop "$name does not compile"
  # .stabs "NAME:r...",64,0,LINE,REGISTER
  bad=$(grep '^\.stabs ".*",64,' "$work/$name.s" | awk -F, '$NF < 0 || $NF > 16')
  if [ -n "$bad" ]; then
    fail "$name: register entries outside the hard registers:"
    echo "$bad"
  fi
done
finish
