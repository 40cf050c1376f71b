#!/bin/sh
# Compiles CPU-bound kernels (sort, sieve, matrix multiply, CRC) with the
# tool chain at -O0, -O and -O2 and with clang -m32 -O2, runs each build and
# prints one line per kernel: the median run time of each build in
# milliseconds and clang's time over ours at -O2. The outputs of all builds
# must agree. Times are reported, not asserted.
#
#   kernels.sh [BIN_DIR] [ROUNDS]
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=$(cd "$here/../.." && pwd)
BIN=${1:-$ORV_SOURCE/build/bin}
ROUNDS=${2:-3}
R="$ORV_SOURCE/tests/runtime"
work=$(mktemp -d "${TMPDIR:-/tmp}/kernels.XXXXXX")
trap 'rm -rf "$work"' EXIT
ORV_BIN=$BIN ORV_SOURCE=$ORV_SOURCE sh "$ORV_SOURCE/tests/compiler/run/build_runtime.sh" "$work/rt" ||
  { echo "kernels: the run-time does not build" >&2; exit 1; }

now() { date +%s%N; }
median_run() {
  : > "$work/times"
  n=0
  while [ "$n" -lt "$ROUNDS" ]; do
    t0=$(now)
    "$1" > "$work/out.txt" || { echo "kernels: $1 failed" >&2; exit 1; }
    t1=$(now)
    echo $(( (t1 - t0) / 1000000 )) >> "$work/times"
    n=$((n + 1))
  done
  sort -n "$work/times" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

for src in "$here"/kernels/*.c; do
  name=$(basename "$src" .c)
  line="$name:"
  reference=
  for level in -O0 -O -O2; do
    exe="$work/$name$level"
    "$BIN/lunnet" -I"$R/include" "$src" -o "$exe.i" &&
      "$BIN/morvin" -quiet $level "$exe.i" -o "$exe.s" &&
      "$BIN/kettrim" -o "$exe.o" "$exe.s" &&
      "$BIN/wexbury" -o "$exe" "$work/rt/crt0.o" "$exe.o" "$work/rt/runtime-own.o" ||
      { echo "kernels: $name does not build at $level" >&2; exit 1; }
    ms=$(median_run "$exe")
    if [ -z "$reference" ]; then reference=$(cat "$work/out.txt")
    elif [ "$(cat "$work/out.txt")" != "$reference" ]; then echo "kernels: $name prints differently at $level" >&2; exit 1; fi
    line="$line $level ${ms} ms"
    ours=$ms
  done
  clang --target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -fno-builtin -w -O2 \
    -I"$R/include" -c "$src" -o "$work/$name.peer.o" &&
    ld.lld -m elf_i386 -static -o "$work/$name.peer" "$work/rt/crt0-peer.o" "$work/$name.peer.o" "$work/rt/runtime.o" ||
    { echo "kernels: clang's build of $name failed" >&2; exit 1; }
  peer=$(median_run "$work/$name.peer")
  [ "$(cat "$work/out.txt")" = "$reference" ] || { echo "kernels: clang's $name prints differently" >&2; exit 1; }
  ratio=$(awk -v p="$peer" -v o="$ours" 'BEGIN { if (o > 0) printf "%.2f", p / o; else print "?" }')
  echo "$line; clang -O2 ${peer} ms; clang/ours at -O2 $ratio"
done
