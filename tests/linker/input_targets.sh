#!/bin/sh
# The target of input files (-b, --format, TARGET in scripts), script names
# made of hex digits, and symbol values of a linked tekhex file.
for tool in llvm-readelf llvm-objdump; do command -v $tool >/dev/null 2>&1 || exit 77; done
K="$ORV_BIN/kettrim"
W="$ORV_BIN/wexbury"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# symbol_value FILE NAME: the value llvm-readelf gives the symbol.
symbol_value() { llvm-readelf -s "$1" | awk -v n="$2" '$8 == n { print $2 }'; }

# The program exits with (end - start) + size + the first byte of raw.bin
# + the word other.o holds: 9 + 9 + 104 + 5 = 127, read through the link.
cat >start.s <<'EOF'
	.globl _start
_start:	movl $_binary_raw_bin_end, %ebx
	subl $_binary_raw_bin_start, %ebx
	addl $_binary_raw_bin_size, %ebx
	movzbl _binary_raw_bin_start, %eax
	addl %eax, %ebx
	addl other_value, %ebx
	movl $1, %eax
	int $0x80
EOF
printf '\t.data\n\t.globl other_value\nother_value:\t.long 5\n' >other.s
"$K" -o start.o start.s && "$K" -o other.o other.s || exit 1
printf 'hello raw' >raw.bin

# check_program NAME: the program ran to 127 and raw.bin is its .data.
check_program() {
  ./"$1"
  rc=$?
  [ "$rc" = 127 ] || fail "$1 exits $rc, expected 127"
  [ "$(symbol_value "$1" _binary_raw_bin_size)" = 00000009 ] || fail "$1: _binary_raw_bin_size is not 9"
  start=$(symbol_value "$1" _binary_raw_bin_start)
  end=$(symbol_value "$1" _binary_raw_bin_end)
  [ $((0x$end - 0x$start)) = 9 ] || fail "$1: _binary_raw_bin_start $start, _end $end"
  llvm-objdump -s -j .data "$1" | grep -q '68656c6c 6f207261 77' || fail "$1: raw.bin is not in .data"
}

"$W" -o prog_b start.o -b binary raw.bin -b elf32-i386 other.o || fail "-b binary, -b elf32-i386"
check_program prog_b
"$W" -o prog_format start.o --format binary raw.bin --format default other.o || fail "--format"
check_program prog_format
printf 'TARGET(binary)\nINPUT(raw.bin)\nTARGET(default)\nINPUT(other.o)\n' >inputs.ld
"$W" -o prog_script start.o inputs.ld || fail "TARGET in a script"
check_program prog_script
# The output format stays the one of the default script.
llvm-readelf -h prog_b | grep -q 'ELF32' || fail "the output is not ELF"
# A file named after -b binary is raw data even when it is an object.
"$W" -o no_other start.o -b binary raw.bin other.o 2>err && fail "other.o was linked as an object after -b binary"
grep -q "undefined reference to \`other_value'" err || fail "no undefined other_value: $(cat err)"
"$W" -o bad_target start.o -b nosuch raw.bin 2>err && fail "an unknown input target links"
grep -q "invalid ZEL target \`nosuch'" err || fail "unknown target: $(cat err)"

# Names made only of hex digits, in a script read as an input file.
printf '\t.globl _start\n_start:\tret\n\t.data\n\t.long deadbeef\n' >uses.s
"$K" -o uses.o uses.s || exit 1
printf 'ab = 1;\nbad = ab + 1;\nPROVIDE(deadbeef = 3);\ndb = 0x10;\nb1 = $10;\n_b1 = 10K;\n' >names.ld
"$W" -o names uses.o names.ld 2>err || fail "hex-digit names: $(cat err)"
for pair in ab=00000001 bad=00000002 deadbeef=00000003 db=00000010 b1=00000010 _b1=00002800; do
  name=${pair%=*}
  [ "$(symbol_value names "$name")" = "${pair#*=}" ] || fail "$name is $(symbol_value names "$name"), expected ${pair#*=}"
done

# tekhex output writes each symbol at its address in the output: every
# symbol read back agrees with the ELF link of the same objects at the same
# addresses (section symbols, which have no name in ELF, left aside).
cat >s1.s <<'EOF'
	.globl _start
_start:	call helper
	ret
local_label:	nop
	.data
	.globl table
table:	.long 1, 2, 3
	.bss
	.globl buffer
buffer:	.space 16
EOF
printf '\t.globl helper\nhelper:\tret\n\t.data\nmine:\t.long 7\n\t.globl absval\n\t.set absval, 0x1234\n' >s2.s
"$K" -o s1.o s1.s && "$K" -o s2.o s2.s || exit 1
printf 'SECTIONS {\n . = 0x100;\n .text : { *(.text) }\n .data : { *(.data) }\n .bss : { *(.bss) }\n}\n' >fixed.ld
"$W" -T fixed.ld -o linked.hex --oformat tekhex s1.o s2.o || fail "tekhex link"
"$W" -T fixed.ld -o linked.elf s1.o s2.o || fail "ELF link"
"$ORV_BIN/parcot" linked.hex | grep -v ' \$$' >hex.syms
"$ORV_BIN/parcot" linked.elf >elf.syms
grep -q '^00000100 T _start$' hex.syms || fail "_start is not at 0x100 in the tekhex file: $(cat hex.syms)"
cmp -s hex.syms elf.syms || fail "tekhex symbols differ from the ELF link: $(diff hex.syms elf.syms)"
"$ORV_BIN/vindle" -t linked.hex | grep -q '^00000100 g       \.text _start$' || fail "vindle -t: $("$ORV_BIN/vindle" -t linked.hex)"
exit $failed
