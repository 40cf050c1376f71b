#!/bin/sh
# tarvek -g output assembles for programs whose delete [] destroys class
# elements: every block the stabs name has its labels in the code (a block
# without notes once shifted the numbers of all later blocks).
L="$ORV_BIN/lunnet"
T="$ORV_BIN/tarvek"
K="$ORV_BIN/kettrim"
[ -x "$T" ] || exit 77
road="$ORV_SOURCE/tests/compiler/cxxrun/road"
. "$ORV_SOURCE/tests/common/lib.sh"
for name in new_delete_objects vec_delete_class_operator class_array_lists; do
  "$L" -lang-c++ -D__cplusplus -I"$ORV_SOURCE/tests/runtime/include" "$road/$name.cc" -o "$work/$name.ii" || exit 1
  for o in -O0 -O2; do
    "$T" -quiet -g $o "$work/$name.ii" -o "$work/$name.s" || stop "$name $o does not compile"
    # Each .LBBn/.LBEn a stab refers to is defined once.
    for label in $(sed -n 's/^\.stabn 2[02][24],0,0,\(\.LB[BE][0-9]*\)-.*/\1/p' "$work/$name.s"); do
      [ "$(grep -c "^$label:" "$work/$name.s")" = 1 ] || fail "$name $o: $label is not defined once"
    done
    "$K" -o "$work/$name.o" "$work/$name.s" 2> "$work/err" || { head -3 "$work/err"; fail "$name $o does not assemble"; }
  done
done
finish
