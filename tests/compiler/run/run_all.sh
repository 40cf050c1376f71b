#!/bin/sh
# Runs every program of road/ through run_c.sh: the programs the tool chain
# compiles today, each compared with clang's build. With "ahead" as the
# argument it runs the programs of ahead/ instead (those the road has not
# reached yet) and reports each one without failing.
here=$(cd "$(dirname "$0")" && pwd)
set_dir=road
[ "$1" = ahead ] && set_dir=ahead
for tool in clang ld.lld llvm-mc; do
  command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/run_all.XXXXXX")
trap 'rm -rf "$work"' EXIT
sh "$here/build_runtime.sh" "$work/rt" || { echo "the run-time does not build"; exit 1; }
RUN_C_RUNTIME="$work/rt"
export RUN_C_RUNTIME
failures=0
count=0
for c in "$here/$set_dir"/*.c; do
  [ -f "$c" ] || continue
  case "$c" in *.peer.c) continue ;; esac
  count=$((count + 1))
  # A first line "/* morvin: OPTIONS */" gives morvin options for the program.
  opts=$(sed -n '1s|^/\* morvin: \(.*\) \*/$|\1|p' "$c")
  sh "$here/run_c.sh" "$c" $opts || failures=$((failures + 1))
done
[ $count = 0 ] && { echo "no programs in $set_dir"; exit 77; }
[ "$set_dir" = ahead ] && exit 0
[ $failures = 0 ]
