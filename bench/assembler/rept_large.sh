#!/bin/sh
# Assembles one instruction repeated COUNT times by .rept (10,000,000 by
# default) with kettrim and with llvm-mc -filetype=obj, and prints one line:
# the median times, their ratio and the peak memory of both.
# Run from the build tree: sh rept_large.sh [kettrim] [rounds] [count]
K=${1:-${ORV_BIN:-build/bin}/kettrim}
command -v llvm-mc >/dev/null 2>&1 || { echo "llvm-mc not found"; exit 77; }
D=${TMPDIR:-/tmp}/kettrim-rept-bench.$$
mkdir -p "$D" || exit 1
trap 'rm -rf "$D"' EXIT
count=${3:-10000000}
printf '.rept %s\n nop\n.endr\n' "$count" > "$D/rept.s"
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
case $K in /*) ;; *) K=$(pwd)/$K ;; esac
cd "$D" || exit 1
. "$bench_dir/compare.sh"
compare "rept_large ($count copies of one nop)" "${2:-3}" \
  "$K -o k.o rept.s" \
  "llvm-mc -triple=i386-unknown-elf -filetype=obj -o m.o rept.s"
