#!/bin/sh
# Two units built with -fhandle-exceptions, one of which neither throws nor
# catches: it defines no "__throw" of its own and its cleanups call the
# run-time library's, so the program links with the run-time alone and an
# exception thrown in the other unit passes through its frames, running
# their destructors, to the handler. A third unit catches an object the
# first throws and destroys it when its handler ends.
extra_peers=llvm-nm
. "$(dirname "$0")/units_start.sh"

cd "$work" || exit 1
for opts in "" "-O2"; do
  for unit in quiet main catcher; do
    "$ORV_BIN/lunnet" -lang-c++ -D__cplusplus -I"$R/include" "$here/eh_units/$unit.cc" -o "$unit.ii" ||
      stop "lunnet $unit"
    "$ORV_BIN/tarvek" -quiet -fhandle-exceptions $opts "$unit.ii" -o "$unit.s" || stop "tarvek $opts $unit"
    "$ORV_BIN/kettrim" -o "$unit.o" "$unit.s" || stop "kettrim $unit"
  done
  llvm-nm quiet.o | grep -q ' U __throw$' || stop "$opts: the quiet unit does not call an outside __throw"
  llvm-nm main.o | grep -q ' t __throw$' || stop "$opts: the throwing unit has no __throw of its own"
  "$ORV_BIN/wexbury" -o prog "$rt/crt0.o" "$rt/cxx_begin.o" main.o quiet.o catcher.o "$rt/runtime-own.o" \
    "$rt/cxxrt-own.o" "$rt/cxx_eh-own.o" "$rt/cxx_eh_unwind.o" "$rt/cxx_end.o" 2> link.err ||
    stop "$opts: the link failed: $(cat link.err)"
  timeout 10 ./prog > out
  status=$?
  [ "$status" = 0 ] || stop "$opts: exit status $status"
  printf "%s\n" "~check" 11 "~check" "~check" "~try" "caught 3, depth 1" "~check" "caught 5, depth 2" \
    "~thrown 7" "caught thrown 7" "~thrown 7" 7 > want
  same "$opts run" want out
done
finish
