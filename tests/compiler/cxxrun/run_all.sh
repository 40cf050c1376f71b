#!/bin/sh
# Runs every program of road/ through run_cxx.sh: the C++ programs the tool
# chain compiles today, each compared with clang++'s build. With "ahead" as
# the argument it runs the programs of ahead/ instead (those tarvek does not
# compile yet) and reports each one without failing.
here=$(cd "$(dirname "$0")" && pwd)
set_dir=road
[ "$1" = ahead ] && set_dir=ahead
for tool in clang clang++ ld.lld llvm-mc; do
  command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/run_all_cxx.XXXXXX")
trap 'rm -rf "$work"' EXIT
count=0
for c in "$here/$set_dir"/*.cc; do
  [ -f "$c" ] && count=$((count + 1))
done
[ $count = 0 ] && { echo "no programs in $set_dir"; exit 77; }
sh "$here/build_cxx_runtime.sh" "$work/rt" || { echo "the run-time does not build"; exit 1; }
RUN_CXX_RUNTIME="$work/rt"
export RUN_CXX_RUNTIME
failures=0
for c in "$here/$set_dir"/*.cc; do
  [ -f "$c" ] || continue
  # A first line "// tarvek: OPTIONS" gives tarvek options for the program.
  opts=$(sed -n '1s|^// tarvek: \(.*\)$|\1|p' "$c")
  sh "$here/run_cxx.sh" "$c" $opts || failures=$((failures + 1))
done
[ "$set_dir" = ahead ] && exit 0
[ $failures = 0 ]
