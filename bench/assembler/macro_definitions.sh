#!/bin/sh
# The memory of macro definitions: N one-line definitions and one call, for
# kettrim and for bromwick, at N and 4N (12,500 and 50,000 by default).
# Prints for each program the time and the peak memory of both runs, their
# growth, and the memory each definition adds (the difference of the two
# peaks over the 3N definitions between them).
# Run from the build tree: sh macro_definitions.sh [BIN_DIR] [N]
B=${1:-${ORV_BIN:-build/bin}}
n=${2:-12500}
case $B in /*) ;; *) B=$(pwd)/$B ;; esac
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
command -v python3 >/dev/null 2>&1 || { echo "python3 not found"; exit 77; }
D=$(mktemp -d "${TMPDIR:-/tmp}/macro-bench.XXXXXX") || exit 1
trap 'rm -rf "$D"' EXIT
cd "$D" || exit 1

# gen COUNT [bromwick]: COUNT definitions of one .byte line each, then a
# call of the first.
gen() {
  awk -v n="$1" -v brom="${2:-}" 'BEGIN {
    for (i = 0; i < n; i++)
      if (brom != "") printf " .MACRO m%d a\n .byte \\a\n .ENDM\n", i
      else printf ".macro m%d a\n.byte \\a\n.endm\n", i
    if (brom != "") print " m0 1\n .END"; else print "m0 1"
  }'
}

for prog in kettrim bromwick; do
  flavour=
  [ $prog = bromwick ] && flavour=bromwick
  line=
  for m in "$n" $((4 * n)); do
    gen "$m" $flavour > in.s
    python3 "$bench_dir/cpu_time.py" cpu.txt "$B/$prog -o out in.s" > /dev/null 2> err.txt ||
      { echo "$prog: failed at $m: $(head -3 err.txt)"; exit 1; }
    line="$line $(cat cpu.txt)"
  done
  echo "$line" | awk -v p="$prog" -v n="$n" '{
    printf "%-9s %6d definitions %5d ms %7d KB, %6d definitions %5d ms %7d KB, growth %.2fx time %.2fx memory, %.0f bytes a definition\n",
      p, n, $1, $2, 4 * n, $3, $4, ($1 > 0 ? $3 / $1 : 0), ($2 > 0 ? $4 / $2 : 0), ($4 - $2) * 1024 / (3 * n) }'
done
