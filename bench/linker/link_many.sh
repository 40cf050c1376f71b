#!/bin/sh
# Links a generated program of many objects with wexbury and with ld.lld
# under the same script and prints both times and their ratio.
# Usage: link_many.sh WEXBURY [OBJECTS] [KILOBYTES-PER-OBJECT]
wex=${1:?usage: link_many.sh WEXBURY [OBJECTS] [KILOBYTES]}
case $wex in /*) ;; *) wex=$(pwd)/$wex ;; esac
count=${2:-400}
kb=${3:-128}
for tool in llvm-mc ld.lld; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool not found"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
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
cat > layout.t <<'T'
ENTRY(_start)
SECTIONS
{
  . = 0x08048000;
  .text : { *(.text) }
  . = ALIGN(0x1000);
  .data : { *(.data) }
  .bss : { *(.bss) *(COMMON) }
}
T
objects="start.o $(i=0; while [ $i -lt $count ]; do printf 'm%d.o ' $i; i=$((i + 1)); done)"
size=$(du -ck $objects | tail -1 | cut -f1)
now() { date +%s%N; }
best() {
  b=
  for run in 1 2 3; do
    t0=$(now)
    "$@" || exit 1
    t=$(( ($(now) - t0) / 1000000 ))
    if [ -z "$b" ] || [ $t -lt $b ]; then b=$t; fi
  done
  echo $b
}
tw=$(best "$wex" -T layout.t $objects -o out_wex)
tl=$(best ld.lld -m elf_i386 -static -T layout.t $objects -o out_lld)
echo "objects: $((count + 1)), input: ${size} KB"
echo "wexbury: ${tw} ms"
echo "ld.lld:  ${tl} ms"
awk -v w=$tw -v l=$tl 'BEGIN { if (l > 0) printf "ratio wexbury/ld.lld: %.2f\n", w / l }'
sections() {
  llvm-readelf -S "$1" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 ~ /^\.(text|data|bss)$/ { print $1, $3, $5 }'
}
if [ "$(sections out_wex)" = "$(sections out_lld)" ]; then
  echo "section addresses and sizes agree"
else
  echo "section layout differs:"
  sections out_wex
  sections out_lld
fi
