#!/bin/sh
# Links a small program against an archive of many members with wexbury and
# with ld.lld, in pairs, and prints one line: the median times, their ratio
# and the peak memory of both.  The program pulls a chain of members out of
# the archive; each pulled member references symbols of the one pulled before
# and of the next in the chain, and every member defines common symbols, some
# shared by many members.  The chain runs backwards through the archive, so a
# member is often wanted only after the archive's map has been walked again.
# Usage: link_archive.sh WEXBURY [MEMBERS] [PULLED] [ROUNDS]
wex=${1:?usage: link_archive.sh WEXBURY [MEMBERS] [PULLED] [ROUNDS]}
case $wex in /*) ;; *) wex=$(pwd)/$wex ;; esac
members=${2:-2000}
pulled=${3:-300}
rounds=${4:-5}
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$bench_dir/compare.sh"
bench_start llvm-mc llvm-ar ld.lld
# Member k of the chain sits at archive place members-1-k*step; the others
# define symbols nobody asks for.
step=$(( members / pulled ))
[ "$step" -ge 1 ] || step=1
awk -v members="$members" -v pulled="$pulled" -v step="$step" 'BEGIN {
  for (k = 0; k < members; k++) chain[k] = -1
  for (k = 0; k < pulled; k++) chain[members - 1 - k * step] = k
  for (p = 0; p < members; p++) {
    f = sprintf("p%04d.s", p)
    k = chain[p]
    name = k >= 0 ? sprintf("c%d", k) : sprintf("u%d", p)
    print "\t.text" > f
    printf "\t.globl %s\n%s:\n", name, name > f
    if (k >= 0 && k + 1 < pulled) printf "\tcall c%d\n", k + 1 > f
    for (j = 0; j < 24; j++) {
      printf "\t.globl %s_%d\n%s_%d:\n\tmovl $%d, %%eax\n", name, j, name, j, j > f
      if (k > 0) printf "\tmovl c%d_%d, %%ebx\n", k - 1, j > f
      else if (k < 0) printf "\tmovl %s_%d, %%ebx\n", name, (j + 1) % 24 > f
    }
    print "\tret\n\t.data" > f
    for (j = 0; j < 16; j++)
      printf "\t.long %s_%d\n", name, j > f
    for (j = 0; j < 12; j++) printf "\t.comm %s_common%d, %d, 4\n", name, j, 4 + j * 4 > f
    for (j = 0; j < 8; j++) printf "\t.comm shared%d, %d, 4\n", (p + j) % 64, 8 + (p % 5) * 4 > f
    close(f)
  }
}'
for s in p*.s; do
  llvm-mc -triple=i386-unknown-elf -filetype=obj "$s" -o "${s%.s}.o" || exit 1
done
llvm-ar rcs lib.a p*.o || exit 1
printf '\t.text\n\t.globl _start\n_start:\tcall c0\n\tmovl shared0, %%eax\n\tmovl $1, %%eax\n\txorl %%ebx, %%ebx\n\tint $0x80\n\t.comm shared1, 4, 4\n' > start.s
llvm-mc -triple=i386-unknown-elf -filetype=obj start.s -o start.o || exit 1
write_layout_script layout.t
compare "link_archive ($pulled of $members members)" "$rounds" \
  "$wex -T layout.t start.o lib.a -o out_wex" \
  "ld.lld -m elf_i386 -static -T layout.t start.o lib.a -o out_lld"
sections() {
  llvm-readelf -S "$1" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 ~ /^\.(text|data|bss)$/ { print $1, $5 }'
}
if [ "$(sections out_wex)" != "$(sections out_lld)" ]; then
  echo "link_archive: section sizes differ from ld.lld's" >&2
  sections out_wex >&2
  sections out_lld >&2
  exit 1
fi
