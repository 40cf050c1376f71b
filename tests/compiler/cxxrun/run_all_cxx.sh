#!/bin/sh
# Runs every program of road/ through run_cxx.sh: the C++ programs the tool
# chain compiles today, each compared with clang++'s build. With "ahead" as
# the argument it runs the programs of ahead/ instead (those tarvek does not
# compile yet) and reports each one without failing. With "c" it runs the C
# programs of ../run/road named in c_road.list (those that are C++ as well),
# each with the morvin options of its first line given to tarvek.
here=$(cd "$(dirname "$0")" && pwd)
set_dir=road
[ "$1" = ahead ] && set_dir=ahead
[ "$1" = c ] && set_dir=c
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer clang clang++ ld.lld llvm-mc
if [ "$set_dir" = c ]; then
  # The C programs are copied under a C++ name; their options move from the
  # morvin comment to the tarvek comment run_cxx.sh's callers read.
  mkdir "$work/c"
  while read -r name; do
    case $name in ""|"#"*) continue ;; esac
    src="$here/../run/road/$name.c"
    [ -f "$src" ] || stop "$name: not in the C road"
    opts=$(sed -n '1s|^/\* morvin: \(.*\) \*/$|\1|p' "$src")
    { [ -n "$opts" ] && echo "// tarvek: $opts"; cat "$src"; } > "$work/c/$name.cc"
  done < "$here/c_road.list"
  here_set="$work/c"
else
  here_set="$here/$set_dir"
fi
count=0
for c in "$here_set"/*.cc; do
  case $c in *.2.cc) continue ;; esac
  [ -f "$c" ] && count=$((count + 1))
done
[ $count = 0 ] && { echo "no programs in $set_dir"; exit 77; }
sh "$here/build_cxx_runtime.sh" "$work/rt" || stop "the run-time does not build"
RUN_CXX_RUNTIME="$work/rt"
export RUN_CXX_RUNTIME
for c in "$here_set"/*.cc; do
  # A second unit is built with its program.
  case $c in *.2.cc) continue ;; esac
  [ -f "$c" ] || continue
  # A first line "// tarvek: OPTIONS" gives tarvek options for the program;
  # each line "// tarvek also: MORE" among its first five runs it once more
  # with MORE added (an optimisation level, say).
  opts=$(sed -n '1s|^// tarvek: \(.*\)$|\1|p' "$c")
  sh "$here/run_cxx.sh" "$c" $opts || fail "$(basename "$c") $opts"
  sed -n '1,5s|^// tarvek also: \(.*\)$|\1|p' "$c" > "$work/also"
  while read -r more; do
    sh "$here/run_cxx.sh" "$c" $opts $more < /dev/null || fail "$(basename "$c") $opts $more"
  done < "$work/also"
done
[ "$set_dir" = ahead ] && exit 0
finish
