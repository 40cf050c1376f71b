#!/bin/sh
# Writes to standard output a C file of about LINES lines where most lines
# expand macros: MACROS function-like macros, each naming an object-like
# macro, and a token-pasting CAT, then blocks of five lines
#
#   #if 2 == 1 || defined(K20)
#   int CAT(v, 20) = M20(20, 3) + M140(1, 2); /* comment 20 */
#   #else
#   int never20;
#   #endif
#
# with varying numbers (some of the conditions false, some names not
# defined).  The whole, definitions and blocks, is written COPIES times over
# (the definitions again the same, as a header included twice without a
# guard), to make LINES lines in all.
# Usage: macro_heavy.sh LINES [MACROS] [COPIES]
lines=${1:?usage: macro_heavy.sh LINES [MACROS] [COPIES]}
macros=${2:-300}
copies=${3:-4}
awk -v lines="$lines" -v n="$macros" -v copies="$copies" 'BEGIN {
  if (n < 2) n = 2
  if (copies < 1) copies = 1
  written = 0
  k = 0
  for (r = 0; r < copies; r++) {
    printf "#define CAT(x, y) x ## y\n#define K0 1\n"
    for (i = 1; i < n; i++) {
      printf "#define K%d (%d + 1)\n", i, i
      printf "#define M%d(a, b) ((a) * %d + (b) - K%d)\n", i, i, i - 1
    }
    written += 2 * n
    for (; written < lines * (r + 1) / copies; k++) {
      i = 1 + k % (n - 1)
      j = 1 + (k * 7 + 3) % (n - 1)
      c = k % 5
      # One block in eight asks for an object-like macro not defined.
      d = k % 8 == 7 ? i + n : i
      printf "#if %d == 1 || defined(K%d)\n", c, d
      printf "int CAT(v, %d) = M%d(%d, %d) + M%d(%d, %d); /* comment %d */\n",
        k, i, k % 1000, c, j, i, k % 97, k
      printf "#else\nint never%d;\n#endif\n", k
      written += 5
    }
  }
}'
