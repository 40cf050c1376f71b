#!/bin/sh
# Preprocesses a generated input where most lines expand macros (see
# macro_heavy.sh: 300 function-like macros naming object-like ones, a
# token-pasting CAT, conditionals with defined) with lunnet and with
# clang -E, in pairs, and prints one line: the median times, their ratio and
# the peak memory of both.
# Usage: lunnet_macros.sh LUNNET [ROUNDS] [LINES]
lunnet=${1:?usage: lunnet_macros.sh LUNNET [ROUNDS] [LINES]}
rounds=${2:-5}
lines=${3:-800000}
case $lunnet in /*) ;; *) lunnet=$(pwd)/$lunnet ;; esac
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
command -v clang >/dev/null 2>&1 || { echo "lunnet_macros: clang not found"; exit 77; }
work=$(mktemp -d /tmp/lunnet_macros.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
sh "$bench_dir/preprocessor/macro_heavy.sh" "$lines" > "$work/macros.c" || exit 1
cd "$work" || exit 1
. "$bench_dir/compare.sh"
compare "lunnet_macros ($lines lines, most expanding macros)" "$rounds" \
  "$lunnet -nostdinc macros.c" "clang -E -undef -nostdinc macros.c"
