#!/bin/sh
# Runs every program of road/ through run_c.sh: the programs the tool chain
# compiles today, each compared with clang's build. With "ahead" as the
# first argument it runs the programs of ahead/ instead (those the road has
# not reached yet) and reports each one without failing.
#   run_all_c.sh [ahead] [MORVIN OPTIONS...]
# The options are given to morvin for every program, after the program's
# own. When they optimise (an -O option other than -O0), a line
# "/* morvin optimizing: OPTIONS */" among a program's first five lines adds
# OPTIONS, and "/* morvin optimizing: skip */" leaves the program out (its
# output then depends on how the code is laid out).
here=$(cd "$(dirname "$0")" && pwd)
set_dir=road
if [ "$1" = ahead ]; then set_dir=ahead; shift; fi
optimizing=0
for o in "$@"; do
  case "$o" in -O0) ;; -O*) optimizing=1 ;; esac
done
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer clang ld.lld llvm-mc
sh "$here/build_runtime.sh" "$work/rt" || stop "the run-time does not build"
RUN_C_RUNTIME="$work/rt"
export RUN_C_RUNTIME
count=0
for c in "$here/$set_dir"/*.c; do
  [ -f "$c" ] || continue
  case "$c" in *.peer.c) continue ;; esac
  count=$((count + 1))
  # A first line "/* morvin: OPTIONS */" gives morvin options for the program.
  opts=$(sed -n '1s|^/\* morvin: \(.*\) \*/$|\1|p' "$c")
  if [ $optimizing = 1 ]; then
    more=$(sed -n '1,5s|^/\* morvin optimizing: \(.*\) \*/$|\1|p' "$c")
    [ "$more" = skip ] && continue
    opts="$opts $more"
  fi
  sh "$here/run_c.sh" "$c" $opts "$@" || fail "$(basename "$c") $opts $*"
done
[ $count = 0 ] && { echo "no programs in $set_dir"; exit 77; }
[ "$set_dir" = ahead ] && exit 0
finish
