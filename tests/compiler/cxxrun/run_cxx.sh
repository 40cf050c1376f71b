#!/bin/sh
# Compiles one self-checking C++ program two ways and compares the runs:
#   ours:  lunnet -lang-c++ -> tarvek -> kettrim -> wexbury, with
#          tests/runtime (runtime.c, cxxrt.c and the exception support
#          cxx_eh.c, cxx_eh_unwind.s) built by lunnet, morvin and kettrim
#   peer:  clang++ -m32 -std=gnu++98 -nostdinc (main keeps its name) without exceptions, run-time type
#          information and thread-safe statics, constructors in .ctors,
#          with tests/runtime built by clang and linked by ld.lld
# The exit status and standard output of both programs must agree. A
# second unit FILE.2.cc beside FILE.cc is compiled the same way and linked
# into both programs.
#
#   run_cxx.sh [-k] FILE.cc [tarvek options...]
#
# -k keeps the work directory and names it. A program whose results follow
# this tool chain's rules rather than the peer's has them in FILE.expected
# beside it and must exit with 0; then only the tool chain's build runs.
# A program that throws, catches or uses run-time type information is such a
# program: clang++ builds the peer without them. A companion FILE.peer.c is
# always compiled by clang as C and linked into both programs, so that calls
# between the tool chain's code and clang's go in both directions.
# Exit status: 0 agreed, 1 a step failed or the runs differ, 77 a peer is
# missing. RUN_CXX_RUNTIME may name a directory where the run-time is built;
# tarvek is stopped after RUN_CXX_COMPILE_LIMIT seconds (120 by default)
# and the step fails.
keep=0
if [ "$1" = -k ]; then keep=1; shift; fi
[ $# -ge 1 ] || { echo "usage: run_cxx.sh [-k] FILE.cc [tarvek options...]" >&2; exit 2; }
file=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
R="$ORV_SOURCE/tests/runtime"
. "$ORV_SOURCE/tests/common/lib.sh"
. "$ORV_SOURCE/tests/compiler/run/compare_runs.sh"
need_peer clang clang++ ld.lld llvm-mc
name=$(basename "$file" .cc)
if [ $keep = 1 ]; then trap - EXIT; echo "work directory: $work"; fi

rt=${RUN_CXX_RUNTIME:-}
if [ -z "$rt" ]; then
  rt="$work/rt"
  sh "$here/build_cxx_runtime.sh" "$rt" || stop "$name: the run-time does not build"
fi

companion "$file"

# Ours: the program and its second unit FILE.2.cc when there is one (the
# two share a header, so that weak definitions of both units meet in the
# link).
second="${file%.cc}.2.cc"
units=$name
[ -f "$second" ] && units="$name $name.2"
objects=
for unit in $units; do
  "$ORV_BIN/lunnet" -lang-c++ -D__cplusplus -I"$R/include" "$(dirname "$file")/$unit.cc" -o "$work/$unit.ii" \
    2> "$work/lunnet.err" || { cat "$work/lunnet.err"; stop "$unit: lunnet failed"; }
  compile_unit tarvek "${RUN_CXX_COMPILE_LIMIT:-120}" "$unit" "$work/$unit.ii" "$unit" "$@"
  objects="$objects $work/$unit.o"
done
"$ORV_BIN/wexbury" -o "$work/ours" "$rt/crt0.o" "$rt/cxx_begin.o" $objects \
  "$rt/runtime-own.o" "$rt/cxxrt-own.o" "$rt/cxx_eh-own.o" "$rt/cxx_eh_unwind.o" "$rt/typeinfo-own.o" \
  "$rt/gc-own.o" $peer_part "$rt/cxx_end.o" 2> "$work/wexbury.err" ||
  { head -20 "$work/wexbury.err"; stop "$name: wexbury failed"; }

expected="${file%.cc}.expected"
if [ -f "$expected" ]; then
  ours_as_expected "$expected"
  exit 0
fi

# The peer.
peer_objects=
for unit in $units; do
  clang++ --target=i386-linux-gnu -std=gnu++98 -nostdinc -fno-pic -fno-stack-protector -fno-builtin \
    -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-use-init-array -fno-use-cxa-atexit -w \
    -I"$R/include" -c "$(dirname "$file")/$unit.cc" -o "$work/peer-$unit.o" 2> "$work/clang.err" ||
    { head -20 "$work/clang.err"
      if grep -q 'exceptions disabled\|requires -frtti' "$work/clang.err"; then
        stop "$name: clang++ builds the peer without exceptions and run-time type information; such a program needs its expected output in $(basename "$expected") beside it"
      fi
      stop "$unit: clang++ failed"; }
  peer_objects="$peer_objects $work/peer-$unit.o"
done
ld.lld -m elf_i386 -static -o "$work/peer" "$rt/crt0-peer.o" "$rt/cxx_begin-peer.o" $peer_objects $peer_part \
  "$rt/runtime.o" "$rt/cxxrt.o" "$rt/cxx_end-peer.o" || stop "$name: ld.lld failed"

ours_as_peer clang++
