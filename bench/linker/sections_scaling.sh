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
# row NAME COMMAND: COMMAND with OBJ standing for the object of each count.
row() {
  name=$1 command=$2 line=
  for m in $n $((n * 4)); do
    set -- $(bench_measure "$name" "$rounds" "$(echo "$command" | sed "s|OBJ|s$m.o|g")") || exit 1
    line="$line $1 $2"
  done
  echo "$line" | awk -v l="$name" -v n="$n" '{
    printf "%-22s %8d items %8d ms, %8d items %8d ms, growth %.2fx, peak %d KB to %d KB, %.2fx\n",
      l, n, $1, 4 * n, $3, ($1 > 0 ? $3 / $1 : 0), $2, $4, ($2 > 0 ? $4 / $2 : 0) }'
}
row sections_relocatable "$B/wexbury -r -o out.o OBJ"
row sections_final "$B/wexbury -o out start.o OBJ"
