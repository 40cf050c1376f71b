#!/bin/sh
# Links a generated program of many objects with wexbury and with ld.lld
# under the same script, in pairs, and prints one line: the median times,
# their ratio and the peak memory of both.
# Usage: link_many.sh WEXBURY [OBJECTS] [KILOBYTES-PER-OBJECT] [ROUNDS]
wex=${1:?usage: link_many.sh WEXBURY [OBJECTS] [KILOBYTES] [ROUNDS]}
case $wex in /*) ;; *) wex=$(pwd)/$wex ;; esac
count=${2:-400}
kb=${3:-128}
rounds=${4:-5}
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$bench_dir/compare.sh"
bench_start llvm-mc ld.lld
# Each object: a function calling the next one, a table of relocated
# pointers, data and bss of about KB kilobytes in all.
i=0
while [ $i -lt $count ]; do
  next=$(( (i + 1) % count ))
  {
    echo "	.text"
    echo "	.globl f$i"
    echo "f$i:	call f$next"
    echo "	movl table$i, %eax"
    echo "	ret"
    echo "	.fill $((kb * 256)), 1, 0x90"
    echo "	.data"
    echo "	.globl table$i"
    echo "table$i:"
    j=0
    while [ $j -lt 64 ]; do
      echo "	.long f$(( (i + j) % count )), table$next"
      j=$((j + 1))
    done
    echo "	.fill $((kb * 256)), 1, 1"
    echo "	.bss"
    echo "	.space $((kb * 512))"
    echo "	.comm common$i, 64, 4"
  } > m$i.s
  llvm-mc -triple=i386-unknown-elf -filetype=obj m$i.s -o m$i.o || exit 1
  i=$((i + 1))
done
printf '\t.text\n\t.globl _start\n_start:\tcall f0\n\tmovl $1, %%eax\n\txorl %%ebx, %%ebx\n\tint $0x80\n' > start.s
llvm-mc -triple=i386-unknown-elf -filetype=obj start.s -o start.o || exit 1
write_layout_script layout.t
objects="start.o $(i=0; while [ $i -lt $count ]; do printf 'm%d.o ' $i; i=$((i + 1)); done)"
compare "link_many ($((count + 1)) objects)" "$rounds" \
  "$wex -T layout.t $objects -o out_wex" \
  "ld.lld -m elf_i386 -static -T layout.t $objects -o out_lld"
sections() {
  llvm-readelf -S "$1" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 ~ /^\.(text|data|bss)$/ { print $1, $3, $5 }'
}
if [ "$(sections out_wex)" != "$(sections out_lld)" ]; then
  echo "link_many: section layout differs from ld.lld's" >&2
  exit 1
fi
