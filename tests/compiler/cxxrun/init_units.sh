#!/bin/sh
# Units whose only global definitions are weak (template instances, inline
# functions, tables of inline classes), each with a static initialiser: the
# functions that run the initialisers are named after something of the unit
# itself, not after a weak definition every unit writes, so the program
# links and both initialisers run.
. "$(dirname "$0")/units_start.sh"

cd "$work" || exit 1
for opts in "" "-O2"; do
  for unit in one two main; do
    "$ORV_BIN/lunnet" -lang-c++ -D__cplusplus -I"$R/include" "$here/init_units/$unit.cc" -o "$unit.ii" ||
      stop "lunnet $unit"
    "$ORV_BIN/tarvek" -quiet $opts "$unit.ii" -o "$unit.s" || stop "tarvek $opts $unit"
    "$ORV_BIN/kettrim" -o "$unit.o" "$unit.s" || stop "kettrim $unit"
  done
  "$ORV_BIN/wexbury" -o prog "$rt/crt0.o" "$rt/cxx_begin.o" one.o two.o main.o "$rt/runtime-own.o" \
    "$rt/cxxrt-own.o" "$rt/cxx_end.o" 2> link.err || stop "$opts: the link failed: $(cat link.err)"
  timeout 10 ./prog
  status=$?
  [ "$status" = 0 ] || stop "$opts: exit status $status"
done
finish
