#!/bin/sh
# Assembles a generated source of 200,000+ instruction lines of mixed forms
# with kettrim and with llvm-mc -filetype=obj, in pairs, and prints one line:
# the median times, their ratio and the peak memory of both.
# Run from the build tree: sh assemble_large.sh [kettrim] [rounds]
K=${1:-${ORV_BIN:-build/bin}/kettrim}
command -v llvm-mc >/dev/null 2>&1 || { echo "llvm-mc not found"; exit 77; }
D=$(mktemp -d "${TMPDIR:-/tmp}/kettrim-bench.XXXXXX") || exit 1
trap 'rm -rf "$D"' EXIT
awk 'BEGIN {
  print "\t.text"
  for (f = 0; f < 6000; f++) {
    printf "\t.globl\tfn%d\n\t.type\tfn%d,@function\nfn%d:\n", f, f, f
    print "\tpushl\t%ebp\n\tmovl\t%esp,%ebp\n\tsubl\t$24,%esp\n\tpushl\t%ebx"
    printf "\tmovl\t8(%%ebp),%%eax\n\tmovl\t12(%%ebp),%%edx\n\tleal\t4(%%eax,%%edx,4),%%ecx\n"
    printf ".L%d_top:\n\tcmpl\t$100,%%ecx\n\tjge\t.L%d_out\n", f, f
    printf "\taddl\t%%eax,%%ecx\n\tmovl\tdata%d,%%ebx\n\timull\t$3,%%ebx,%%ebx\n", f % 50
    printf "\tmovb\t(%%ecx),%%al\n\tmovzbl\t%%al,%%eax\n\ttestl\t%%eax,%%eax\n\tje\t.L%d_top\n", f
    printf "\tcall\tfn%d\n\tmovl\t%%eax,-4(%%ebp)\n\tshll\t$2,%%eax\n", (f + 1) % 6000
    printf "\tandl\t$-16,%%esp\n\tfldl\t-8(%%ebp)\n\tfstpl\t-16(%%ebp)\n\tpushl\t$.LC%d\n", f % 50
    printf "\tcall\tprintf\n\taddl\t$4,%%esp\n\tjmp\t.L%d_top\n.L%d_out:\n", f, f
    print "\tmovl\t-4(%ebp),%eax\n\txorl\t%edx,%edx\n\tdivl\t%ecx\n\tsarl\t$31,%edx"
    print "\tsetne\t%al\n\tmovw\t%ax,-6(%ebp)\n\tincl\t%edx\n\tdecl\t%ebx\n\tpopl\t%ebx"
    print "\tleave\n\tret"
    printf "\t.size\tfn%d,.-fn%d\n", f, f
  }
  print "\t.data"
  for (d = 0; d < 50; d++) printf "data%d:\t.long\t%d\n.LC%d:\t.string\t\"text %d\"\n", d, d, d, d
}' > "$D/large.s"
lines=$(grep -c '^	[a-z]' "$D/large.s")
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
case $K in /*) ;; *) K=$(pwd)/$K ;; esac
cd "$D" || exit 1
. "$bench_dir/compare.sh"
compare "assemble_large ($lines instruction lines)" "${2:-3}" \
  "$K -o k.o large.s" \
  "llvm-mc -triple=i386-unknown-elf -filetype=obj -o m.o large.s"
