#!/bin/sh
# Optimises one generated function of N if/else statements (straight-line
# code of many basic blocks and pseudos) at two sizes, N and 2N, with
# morvin at -O2 and at -O3, and prints one line per level: the median time
# and the peak memory at each size and the growth of the time from N to 2N,
# which is near 2 when the passes grow linearly with the function.
#   sh optimize_large.sh [morvin] [rounds] [N]
M=${1:-${ORV_BIN:-build/bin}/morvin}
rounds=${2:-3}
small=${3:-3000}
large=$((small * 2))
D=$(mktemp -d "${TMPDIR:-/tmp}/morvin-optbench.XXXXXX") || exit 1
trap 'rm -rf "$D"' EXIT
generate() {
  awk -v n="$1" 'BEGIN {
    print "int g[64];"
    print "int f(int a, int b, int c) {"
    print "  int s = 0, t = 1;"
    for (i = 0; i < n; i++)
      printf "  if (a > %d) { s += b ^ %d; g[%d] = t; } else { t = t * 3 + c; g[%d] = s - a; }\n", i % 50, i, i % 64, (i * 7) % 64
    print "  return s + t;"
    print "}"
  }'
}
generate "$small" > "$D/small.c"
generate "$large" > "$D/large.c"
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
case $M in /*) ;; *) M=$(pwd)/$M ;; esac
cd "$D" || exit 1
. "$bench_dir/compare.sh"

# Prints "MILLISECONDS KILOBYTES": the median time and the peak of ROUNDS runs.
measure() { bench_measure optimize_large "$rounds" "$1"; }

for level in -O2 -O3; do
  set -- $(measure "$M -quiet $level small.c -o small.s") $(measure "$M -quiet $level large.c -o large.s")
  awk -v l="$level" -v n="$small" -v m="$large" -v a="$1" -v p="$2" -v b="$3" -v q="$4" 'BEGIN {
    g = a > 0 ? sprintf("%.2f", b / a) : "inf"
    printf "optimize_large (%s): morvin %d if/else %d ms %s KB, %d if/else %d ms %s KB, growth %s (linear 2.00)\n", l, n, a, p, m, b, q, g }'
done
