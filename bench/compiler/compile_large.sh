#!/bin/sh
# Compiles a generated C file of 20,000 lines (integer arithmetic, arrays,
# loops, conditionals, switches and calls) at -O0 with morvin and with
# clang -m32 -O0 -S, in pairs, and prints one line: the median times, their
# ratio (clang's time over morvin's: how many times faster morvin is) and the
# peak memory of both.
#   sh compile_large.sh [morvin] [rounds]
M=${1:-${ORV_BIN:-build/bin}/morvin}
command -v clang >/dev/null 2>&1 || { echo "clang not found"; exit 77; }
D=$(mktemp -d "${TMPDIR:-/tmp}/morvin-bench.XXXXXX") || exit 1
trap 'rm -rf "$D"' EXIT
awk 'BEGIN {
  print "int g_table[64];"
  print "static int f0(int a, int b) { return a - b; }"
  n = 1
  lines = 2
  while (lines < 20000) {
    printf "static int f%d(int a, int b) {\n", n
    print "  int i, s = 0;"
    print "  int t[8];"
    print "  for (i = 0; i < 8; i++) {"
    printf "    t[i] = a * i + b + %d;\n", n % 97
    print "    if (t[i] > 10)"
    print "      s += t[i] / 3;"
    print "    else"
    print "      s -= t[i] % 5;"
    print "  }"
    print "  while (a > 0) {"
    print "    s ^= a << 2;"
    print "    a -= b + 1;"
    print "  }"
    print "  switch (s & 3) {"
    print "  case 0: s += 1; break;"
    print "  case 1: s -= 2; break;"
    print "  default: s *= 3;"
    print "  }"
    printf "  g_table[%d] += s;\n", n % 64
    printf "  return s + f%d(b & 7, s & 15);\n", n - 1
    print "}"
    lines += 22
    n++
  }
  printf "int main(void) { return f%d(3, 4) & 127; }\n", n - 1
}' > "$D/large.c"
lines=$(wc -l < "$D/large.c")
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
case $M in /*) ;; *) M=$(pwd)/$M ;; esac
cd "$D" || exit 1
. "$bench_dir/compare.sh"
compare "compile_large ($lines lines, -O0)" "${2:-5}" \
  "$M -quiet -O0 large.c -o m.s" \
  "clang --target=i386-linux-gnu -O0 -S -w large.c -o c.s"
