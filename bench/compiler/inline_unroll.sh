#!/bin/sh
# Compiles one generated program of N small functions with loops, each
# called from main and each result hashed by a small checksum function (the
# shape of a random test program), at two sizes, N and 2N, with morvin at
# -O2, at -O2 -finline-functions and at -O3 -funroll-loops, and prints one
# line per option set: the median time and the peak memory at each size, the
# growth of the time from N to 2N (near 2 when the compilation grows
# linearly with the program) and, for the inlining and unrolling sets, their
# time and memory at 2N over those of -O2.
#   sh inline_unroll.sh [morvin] [rounds] [N]
M=${1:-${ORV_BIN:-build/bin}/morvin}
rounds=${2:-3}
small=${3:-300}
large=$((small * 2))
D=$(mktemp -d "${TMPDIR:-/tmp}/morvin-inlinebench.XXXXXX") || exit 1
trap 'rm -rf "$D"' EXIT
generate() {
  awk -v n="$1" 'BEGIN {
    print "int g[64];"
    print "static unsigned crc = 0xFFFFFFFFu;"
    print "static void hash(unsigned v)"
    print "{"
    print "  int i;"
    print "  for (i = 0; i < 8; i++)"
    print "    crc = (crc >> 1) ^ (((crc ^ (v >> i)) & 1) ? 0xEDB88320u : 0);"
    print "}"
    for (k = 0; k < n; k++) {
      printf "static int f%d(int a, int b)\n{\n  int i, s = a;\n", k
      printf "  for (i = 0; i < %d; i++)\n    s += g[(i + %d) & 63] * b;\n", 3 + k % 5, k
      printf "  if (s > %d)\n    s ^= b;\n  return s;\n}\n", k
    }
    print "int main(void)"
    print "{"
    for (k = 0; k < n; k++) {
      printf "  g[%d] = f%d(g[%d], %d);\n", k % 64, k, (k * 7) % 64, k
      printf "  hash(g[%d]);\n", k % 64
    }
    print "  return crc == 0;"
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
measure() { bench_measure inline_unroll "$rounds" "$1"; }

base_ms= base_kb=
for level in "-O2" "-O2 -finline-functions" "-O3 -funroll-loops"; do
  # shellcheck disable=SC2046 # two measures of two words each
  set -- $(measure "$M -quiet $level small.c -o small.s") $(measure "$M -quiet $level large.c -o large.s")
  if [ -z "$base_ms" ]; then base_ms=$3 base_kb=$4; fi
  awk -v l="$level" -v n="$small" -v m="$large" -v a="$1" -v p="$2" -v b="$3" -v q="$4" \
      -v t="$base_ms" -v k="$base_kb" 'BEGIN {
    g = a > 0 ? sprintf("%.2f", b / a) : "inf"
    line = sprintf("inline_unroll (%s): morvin %d functions %d ms %s KB, %d functions %d ms %s KB, growth %s (linear 2.00)",
                   l, n, a, p, m, b, q, g)
    if (l != "-O2")
      line = line sprintf(", at %d over -O2 %.2fx time (goal 5) %.2fx memory (goal 4)", m,
                          t > 0 ? b / t : 0, k > 0 ? q / k : 0)
    print line }'
done
