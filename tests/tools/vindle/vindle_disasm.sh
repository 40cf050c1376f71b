#!/bin/sh
# vindle's disassembly listing: the address column with the nearest symbol,
# zero runs, relocation lines (also with -w), raw bytes, address limits, the
# choice of sections and the machine check.
. "$ORV_SOURCE/tests/tools/vindle/vindle_env.sh"
need_peer llvm-mc
assemble small
: > "$work/empty"

head_of() {
  printf '\n%s:     file format elf32-i386\n\n' "$1"
}

# The whole code section: symbol offsets in hexadecimal without 0x, the
# 16 zero bytes between the functions and the 3 at the end as "...".
{ head_of small.o; cat <<EOF
Disassembly of section .text:
00000000 <main> pushl  %ebp
00000001 <main+1> movl   %esp,%ebp
00000003 <main+3> subl   \$0x8,%esp
00000006 <main+6> movl   \$0x5,%eax
0000000b <main+b> call   0000000c <main+c>
00000010 <main+10> testl  %eax,%eax
00000012 <main+12> je     00000023 <main+23>
00000014 <main+14> movl   0x0,%ecx
0000001a <main+1a> addl   \$0x1,%ecx
0000001d <main+1d> movl   %ecx,0x0
00000023 <main+23> leave  
00000024 <main+24> ret    
...
00000035 <helper> movl   0x4(%esp,1),%eax
00000039 <helper+4> addl   \$0x7,%eax
0000003c <helper+7> ret    
...
EOF
} > "$work/want"
expect 0 "$work/want" "$work/empty" -d small.o

# Relocations below their instruction; with -w the first on its line.
{ head_of small.o; cat <<EOF
Disassembly of section .text:
00000006 <main+6> movl   \$0x5,%eax
0000000b <main+b> call   0000000c <main+c>
		RELOC: 0000000c R_386_PC32 helper
00000010 <main+10> testl  %eax,%eax
00000012 <main+12> je     00000023 <main+23>
00000014 <main+14> movl   0x0,%ecx
		RELOC: 00000016 R_386_32 counter
EOF
} > "$work/want"
expect 0 "$work/want" "$work/empty" -d -r --start-address=6 --stop-address=0x1a small.o
{ head_of small.o; cat <<EOF
Disassembly of section .text:
0000000b <main+b> e8 fc ff ff ff  call   0000000c <main+c>${TAB}${TAB}RELOC: 0000000c R_386_PC32 helper
00000010 <main+10> 85 c0  testl  %eax,%eax
EOF
} > "$work/want"
expect 0 "$work/want" "$work/empty" -d -w -r --show-raw-insn --start-address=0xb --stop-address=0x12 small.o

# -r with -d: no separate relocation listing.
(cd "$work" && "$V" -d -r small.o) | grep -q 'RELOCATION RECORDS' && fail "-d -r printed a relocation listing"

# -D and -d -j take data sections as code.
for args in "-D" "-d -j .data"; do
  (cd "$work" && "$V" $args small.o) > "$work/got.out"
  grep -qx 'Disassembly of section .data:' "$work/got.out" || fail "$args: no .data disassembly"
  grep -qx '00000000 <counter> subb   (%eax),%al' "$work/got.out" || fail "$args: .data code"
done
(cd "$work" && "$V" -d -j .data small.o) | grep -q 'section .text' && fail "-j .data listed .text"

# In a relocatable object every section starts at 0: addresses prefer the
# symbols of the section being listed, for the address column and operands.
assemble two_sections
{ head_of two_sections.o; cat <<EOF
Disassembly of section .text.other:
00000000 <other> nop    
00000001 <other+1> jmp    00000004 <other+4>
00000003 <other+3> nop    
00000004 <other+4> call   00000005 <other+5>
		RELOC: 00000005 R_386_PC32 main
00000009 <other+9> ret    
EOF
} > "$work/want"
expect 0 "$work/want" "$work/empty" -d -r -j .text.other two_sections.o

# Of several symbols at one address the column names the first in order.
assemble same_address
{ head_of same_address.o; cat <<EOF
Disassembly of section .text:
00000000 <main> nop    
00000001 <second> nop    
00000002 <alpha> nop    
EOF
} > "$work/want"
expect 0 "$work/want" "$work/empty" -d same_address.o

# An unknown machine ends the run.
echo "$V: Can't use supplied machine vax" > "$work/want_err"
expect 1 - "$work/want_err" -d -m vax small.o
expect 0 - "$work/empty" -d -m i386 small.o

# Long symbol names go whole into the operand text.
long=$(printf 'f%0300d' 0)
cat > "$work/long.s" <<EOF
	.text
$long:
	ret
caller:
	call	$long
EOF
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/long.s" -o "$work/long.o"
(cd "$work" && "$V" -d long.o) | grep -qx "00000001 <caller> call   00000000 <$long>" ||
  fail "long symbol name in a call operand"

finish
