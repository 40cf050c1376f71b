#!/bin/sh
# Two units with -fvtable-thunks that use the same classes (a shared header
# of inline members, an implicit destructor through a virtual base, a
# template instance): each unit writes the tables, the functions they name
# and the thunks that adjust the object pointer for them. A thunk of a
# function both units write is weak as the function is, so the program
# links without duplicates and runs.
extra_peers=llvm-nm
. "$(dirname "$0")/units_start.sh"

cd "$work" || exit 1
printf "%s\n" "~V 1" 34 107 "~D 7" "~V 2" 35 108 "~D 8" > want
for opts in "" "-O2" "-O2 -fomit-frame-pointer"; do
  for unit in one two; do
    "$ORV_BIN/lunnet" -lang-c++ -D__cplusplus -I"$R/include" "$here/thunk_units/$unit.cc" -o "$unit.ii" ||
      stop "lunnet $unit"
    "$ORV_BIN/tarvek" -quiet -fvtable-thunks $opts "$unit.ii" -o "$unit.s" || stop "tarvek $opts $unit"
    "$ORV_BIN/kettrim" -o "$unit.o" "$unit.s" || stop "kettrim $unit"
    llvm-nm "$unit.o" | grep -q ' W __thunk_' || stop "$opts: $unit defines no weak thunk"
    strong=$(llvm-nm "$unit.o" | grep ' [Tt] __thunk_')
    [ -z "$strong" ] || stop "$opts: $unit defines thunks that are not weak: $strong"
  done
  "$ORV_BIN/wexbury" -o prog "$rt/crt0.o" "$rt/cxx_begin.o" one.o two.o "$rt/runtime-own.o" \
    "$rt/cxxrt-own.o" "$rt/cxx_end.o" 2> link.err || stop "$opts: the link failed: $(cat link.err)"
  timeout 10 ./prog > out
  status=$?
  [ "$status" = 0 ] || stop "$opts: exit status $status"
  same "$opts run" want out
done
finish
