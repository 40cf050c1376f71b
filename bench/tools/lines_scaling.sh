#!/bin/sh
# How the listers' time grows with the number of functions with stab line
# numbers in one object: rows list the symbols of an object of N and of 4N
# functions with their source lines (parcot -l) and disassemble it with
# lines (vindle -l -d), and print the median processor time of ROUNDS runs
# at each count, their ratio (4.00x is linear), and the peak memory of both
# with its ratio.  The objects are made by kettrim of the same BIN_DIR.
#   sh lines_scaling.sh [BIN_DIR] [N] [ROUNDS]
B=${1:-build/bin}
n=${2:-8000}
rounds=${3:-3}
case $B in /*) ;; *) B=$(pwd)/$B ;; esac
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$bench_dir/compare.sh"
[ -n "$bench_cpu_time" ] || { echo "python3 not found"; exit 77; }
bench_start
for m in $n $((n * 4)); do
  awk -v n="$m" 'BEGIN {
    printf ".text\n.stabs \"x.c\",100,0,0,Ltext\nLtext:\n"
    for (i = 0; i < n; i++)
      printf ".globl f%d\n.stabs \"f%d:F1\",36,0,%d,f%d\nf%d: .stabn 68,0,%d,f%d\n nop\n ret\n", i, i, i, i, i, i + 1, i
  }' > l$m.s
  "$B/kettrim" -o l$m.o l$m.s || exit 1
done
growth_row lines_parcot "$n" "$B/parcot -l lITEMS.o"
growth_row lines_vindle "$n" "$B/vindle -l -d lITEMS.o"
