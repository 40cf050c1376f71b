#!/bin/sh
# Preprocesses a large generated input (many macros, includes and
# conditionals, several megabytes) with lunnet and with clang -E, in pairs,
# and prints one line: the median times, their ratio and the peak memory of
# both.
# Usage: lunnet_bench.sh LUNNET [ROUNDS]
set -e
lunnet=${1:?usage: lunnet_bench.sh LUNNET [ROUNDS]}
rounds=${2:-3}
work=$(mktemp -d /tmp/lunnet_bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# 40 guarded headers, each with 150 object-like and 20 function-like macros
# and a few conditionals.
awk -v dir="$work" 'BEGIN {
  for (h = 0; h < 40; h++) {
    f = dir "/h" h ".h"
    printf "#ifndef H%d_INCLUDED\n#define H%d_INCLUDED\n", h, h > f
    for (i = 0; i < 150; i++)
      printf "#define M%d_%d (%d + M_BASE * %d)\n", h, i, i, h > f
    for (i = 0; i < 20; i++)
      printf "#define F%d_%d(a, b) ((a) * %d + (b) - M%d_%d)\n", h, i, i, h, i > f
    printf "#if defined(FEATURE_%d) || %d %% 3 == 0\n#define HAS_%d 1\n#else\n#define HAS_%d 0\n#endif\n", h, h, h, h > f
    printf "#endif\n" > f
    close(f)
  }
}'

# The main file: every header twice (the second time skipped by its guard),
# then many lines of macro calls inside conditionals.
awk -v dir="$work" 'BEGIN {
  f = dir "/main.c"
  printf "#define M_BASE 7\n#define STR(x) #x\n#define CAT(a, b) a ## b\n" > f
  for (r = 0; r < 2; r++)
    for (h = 0; h < 40; h++) printf "#include \"h%d.h\"\n", h > f
  for (k = 0; k < 60000; k++) {
    h = k % 40; i = k % 150; j = k % 20
    if (k % 50 == 0) printf "#if HAS_%d && M%d_%d > 3\n", h, h, i > f
    if (k % 50 == 25) printf "#else\n" > f
    printf "int CAT(v, %d) = F%d_%d(M%d_%d, %d) + M%d_%d; /* note */ const char *s%d = STR(M%d_%d);\n", k, h, j, h, i, k, h, (i + 1) % 150, k, h, i > f
    if (k % 50 == 49) printf "#endif\n" > f
  }
  close(f)
}'

size=$(wc -c < "$work/main.c")
case $lunnet in /*) ;; *) lunnet=$(pwd)/$lunnet ;; esac
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
command -v clang >/dev/null 2>&1 || { echo "clang not found"; exit 77; }
cd "$work"
set +e
. "$bench_dir/compare.sh"
compare "lunnet_bench ($size bytes, 40 headers)" "$rounds" \
  "$lunnet -nostdinc main.c" "clang -E -nostdinc main.c"
