#!/bin/sh
# Compiles a generated C file of 20,000 lines (integer arithmetic, arrays,
# loops, conditionals, switches and calls) at -O0 with morvin and with
# clang -m32 -O0 -S, and reports lines per second for both and their ratio.
#   sh compile_large.sh [morvin] [repeats]
M=${1:-${ORV_BIN:-build/bin}/morvin}
N=${2:-3}
command -v clang >/dev/null 2>&1 || { echo "clang not found"; exit 77; }
D=${TMPDIR:-/tmp}/morvin-bench.$$
mkdir -p "$D" || exit 1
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
now() { date +%s.%N; }
t0=$(now)
i=0
while [ $i -lt "$N" ]; do
  "$M" -quiet -O0 "$D/large.c" -o "$D/m.s" 2> "$D/m.err"
  status=$?
  i=$((i + 1))
done
t1=$(now)
i=0
while [ $i -lt "$N" ]; do
  clang --target=i386-linux-gnu -O0 -S -w "$D/large.c" -o "$D/c.s" || exit 1
  i=$((i + 1))
done
t2=$(now)
[ "$status" = 0 ] || { echo "note: morvin exit status $status:"; sort -u "$D/m.err" | head -5; }
awk -v l="$lines" -v n="$N" -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN {
  m = (b - a) / n; k = (c - b) / n
  printf "lines: %d\nmorvin -O0: %.3f s, %.0f lines/s\nclang -m32 -O0 -S: %.3f s, %.0f lines/s\n", l, m, l / m, k, l / k
  printf "morvin speed / clang speed: %.2f\n", k / m }'
