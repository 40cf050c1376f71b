#!/bin/sh
# How wexbury's time grows with the number of sections of one object: rows
# link an object of N and of 4N sections (each its own name, one byte)
# relocatably and finally, and print the median processor time of ROUNDS
# runs at each count, their ratio (4.00x is linear), and the peak memory of
# both with its ratio.  The objects are made by kettrim of the same BIN_DIR.
#   sh sections_scaling.sh [BIN_DIR] [N] [ROUNDS]
B=${1:-build/bin}
n=${2:-8000}
rounds=${3:-3}
case $B in /*) ;; *) B=$(pwd)/$B ;; esac
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$bench_dir/compare.sh"
[ -n "$bench_cpu_time" ] || { echo "python3 not found"; exit 77; }
bench_start
for m in $n $((n * 4)); do
  awk -v n="$m" 'BEGIN { for (i = 0; i < n; i++) printf ".section .s%d,\"a\"\n.byte %d\n", i, i % 256 }' > s$m.s
  "$B/kettrim" -o s$m.o s$m.s || exit 1
done
printf '\t.text\n\t.globl _start\n_start:\tret\n' > start.s
"$B/kettrim" -o start.o start.s || exit 1
growth_row sections_relocatable "$n" "$B/wexbury -r -o out.o sITEMS.o"
growth_row sections_final "$n" "$B/wexbury -o out start.o sITEMS.o"
