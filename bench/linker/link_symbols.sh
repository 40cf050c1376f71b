#!/bin/sh
# Links generated programs of many objects that each define many global
# symbols with wexbury and with ld.lld under the same script, in pairs, and
# prints one line per object count: the median times, their ratio and the
# peak memory of both.  Every global of an object calls a function of
# another object and the object's data point into others, so every name is
# both defined and looked up from elsewhere.  A last line gives how the time
# of each grows from the smallest count to the largest.  Each count also
# gives a line for the same link with a map and cross references.
# Usage: link_symbols.sh WEXBURY [COUNTS] [GLOBALS-PER-OBJECT] [ROUNDS]
#   COUNTS is a list of object counts in one word, e.g. "100 400 800".
wex=${1:?usage: link_symbols.sh WEXBURY [COUNTS] [GLOBALS] [ROUNDS]}
case $wex in /*) ;; *) wex=$(pwd)/$wex ;; esac
counts=${2:-100 400 800}
globals=${3:-150}
rounds=${4:-5}
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$bench_dir/compare.sh"
bench_start llvm-mc ld.lld
write_layout_script layout.t
printf '\t.text\n\t.globl _start\n_start:\tcall fn_0_0\n\tmovl $1, %%eax\n\txorl %%ebx, %%ebx\n\tint $0x80\n' > start.s
llvm-mc -triple=i386-unknown-elf -filetype=obj start.s -o start.o || exit 1
sections() {
  llvm-readelf -S "$1" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 ~ /^\.(text|data|bss)$/ { print $1, $3, $5 }'
}
first= last= first_wex= first_lld= last_wex= last_lld=
for count in $counts; do
  mkdir -p "o$count"
  # Object i defines fn_i_j (code) and dt_i_j (data) for j below GLOBALS/2
  # (and one more function when GLOBALS is odd); fn_i_j calls a function
  # and loads a datum of two other objects, and dt_i_j points at a third.
  awk -v n="$count" -v g="$globals" -v dir="o$count" 'BEGIN {
    half = int(g / 2); funcs = g - half
    for (i = 0; i < n; i++) {
      f = sprintf("%s/m%d.s", dir, i)
      print "\t.text" > f
      for (j = 0; j < funcs; j++) {
        a = (i * 31 + j + 1) % n; b = (i * 17 + j * 7 + 3) % n
        printf "\t.globl fn_%d_%d\nfn_%d_%d:\n\tcall fn_%d_%d\n\tmovl dt_%d_%d, %%eax\n\tret\n",
          i, j, i, j, a, j, b, j % half > f
      }
      print "\t.data" > f
      for (j = 0; j < half; j++) {
        c = (i * 13 + j * 5 + 2) % n
        printf "\t.globl dt_%d_%d\ndt_%d_%d:\n\t.long fn_%d_%d, dt_%d_%d\n",
          i, j, i, j, c, j, c, (j + 1) % half > f
      }
      close(f)
    }
  }'
  i=0
  while [ $i -lt "$count" ]; do
    llvm-mc -triple=i386-unknown-elf -filetype=obj "o$count/m$i.s" -o "o$count/m$i.o" || exit 1
    i=$((i + 1))
  done
  objects="start.o $(i=0; while [ $i -lt "$count" ]; do printf 'o%d/m%d.o ' "$count" $i; i=$((i + 1)); done)"
  line=$(compare "link_symbols ($count objects, $((count * globals)) globals)" "$rounds" \
    "$wex -T layout.t $objects -o out_wex" \
    "ld.lld -m elf_i386 -static -T layout.t $objects -o out_lld") || exit 1
  echo "$line"
  if [ "$(sections out_wex)" != "$(sections out_lld)" ]; then
    echo "link_symbols: section layout differs from ld.lld's" >&2
    exit 1
  fi
  set -- $(compared_medians)
  [ -n "$first" ] || { first=$count first_wex=$1 first_lld=$2; }
  last=$count last_wex=$1 last_lld=$2
  # The same link writing a map and a cross-reference table, which list
  # every symbol under its input section and every file naming it.
  compare "link_symbols map and cross references ($count objects)" "$rounds" \
    "$wex -T layout.t $objects -o out_wex -Map out_wex.map --cref" \
    "ld.lld -m elf_i386 -static -T layout.t $objects -o out_lld -Map out_lld.map --cref" || exit 1
  rm -rf "o$count"
done
if [ "$first" != "$last" ]; then
  growth link_symbols objects wexbury ld.lld "$first" "$last" "$first_wex" "$last_wex" "$first_lld" \
    "$last_lld"
fi
