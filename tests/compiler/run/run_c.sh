#!/bin/sh
# Compiles one self-checking C program two ways and compares the runs:
#   ours:  lunnet -> morvin -> kettrim -> wexbury, with tests/runtime built
#          by the same programs
#   peer:  clang -m32 -ffreestanding, with tests/runtime, linked by ld.lld
# The exit status and standard output of both programs must agree.
#
#   run_c.sh [-k] FILE.c [morvin options...]
#
# -k keeps the work directory (the .i, .s and both programs) and names it.
# A program clang cannot build (GNU C that clang lacks, such as nested
# functions) has its expected output in FILE.expected beside it and must
# exit with 0; then only the tool chain's build runs.
# A companion FILE.peer.c is always compiled by clang and linked into both
# programs, so that calls between the tool chain's code and clang's go in
# both directions.
# Exit status: 0 agreed, 1 a step failed or the runs differ, 77 a peer is
# missing. The run-time is built once per work directory; RUN_C_RUNTIME may
# name a directory where run_all_c.sh built it already. morvin is stopped
# after RUN_C_COMPILE_LIMIT seconds (120 by default) and the step fails.
keep=0
if [ "$1" = -k ]; then keep=1; shift; fi
[ $# -ge 1 ] || { echo "usage: run_c.sh [-k] FILE.c [morvin options...]" >&2; exit 2; }
file=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
R="$ORV_SOURCE/tests/runtime"
. "$ORV_SOURCE/tests/common/lib.sh"
. "$here/compare_runs.sh"
need_peer clang ld.lld llvm-mc
name=$(basename "$file" .c)
if [ $keep = 1 ]; then trap - EXIT; echo "work directory: $work"; fi

rt=${RUN_C_RUNTIME:-}
if [ -z "$rt" ]; then
  rt="$work/rt"
  sh "$here/build_runtime.sh" "$rt" || stop "$name: the run-time does not build"
fi

companion "$file"

# Ours.
"$ORV_BIN/lunnet" -I"$R/include" "$file" -o "$work/$name.i" 2> "$work/lunnet.err" ||
  { cat "$work/lunnet.err"; stop "$name: lunnet failed"; }
compile_unit morvin "${RUN_C_COMPILE_LIMIT:-120}" "$name" "$work/$name.i" "$name" "$@"
"$ORV_BIN/wexbury" -o "$work/ours" "$rt/crt0.o" "$work/$name.o" $peer_part "$rt/runtime-own.o" 2> "$work/wexbury.err" ||
  { head -20 "$work/wexbury.err"; stop "$name: wexbury failed"; }

expected="${file%.c}.expected"
if [ -f "$expected" ]; then
  ours_as_expected "$expected"
  exit 0
fi

# The peer.
clang --target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -fno-builtin -w \
  -I"$R/include" -c "$file" -o "$work/peer.o" 2> "$work/clang.err" ||
  { head -20 "$work/clang.err"; stop "$name: clang failed"; }
ld.lld -m elf_i386 -static -o "$work/peer" "$rt/crt0-peer.o" "$work/peer.o" $peer_part "$rt/runtime.o" ||
  stop "$name: ld.lld failed"

ours_as_peer clang
