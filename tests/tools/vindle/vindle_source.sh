#!/bin/sh
# Line information from stabs: -l names functions and lines in the
# disassembly, -S shows the source lines (from line 1 on, at most five lines
# of context), a source file that cannot be opened is not shown, and
# --stabs lists the entries with their strings.
. "$ORV_SOURCE/tests/tools/vindle/vindle_env.sh"
need_peer llvm-mc
: > "$work/empty"

printf 'int main(void)\n{\n  int x = 5;\n  x += 2;\n  return x;\n}\n' > "$work/prog.c"
# A unit header, the source file, a function and four lines; then an entry
# whose string lies past the string section, one whose string has no NUL at
# the section's end, and five bytes of a partial entry.
cat > "$work/prog.s" <<EOF
	.text
	.globl main
main:
	pushl %ebp
	movl %esp, %ebp
	movl \$5, %eax
	addl \$2, %eax
	popl %ebp
	ret
	.section .stab,"",@progbits
	.long 1
	.byte 0, 0
	.short 8
	.long str_end - str_start
	.long so - str_start
	.byte 0x64, 0
	.short 0
	.long 0
	.long fun - str_start
	.byte 0x24, 0
	.short 1
	.long 0
	.long 0
	.byte 0x44, 0
	.short 2
	.long 0
	.long 0
	.byte 0x44, 0
	.short 3
	.long 3
	.long 0
	.byte 0x44, 0
	.short 4
	.long 8
	.long 0
	.byte 0x44, 0
	.short 5
	.long 11
	.long 999
	.byte 0x80, 0
	.short 0
	.long 0
	.long tail - str_start
	.byte 0x80, 7
	.short 65535
	.long 0x12345678
	.byte 1, 2, 3, 4, 5
	.section .stabstr,"",@progbits
str_start:
	.byte 0
so:	.asciz "$work/prog.c"
fun:	.asciz "main:F1"
tail:	.ascii "open"
str_end:
EOF
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/prog.s" -o "$work/prog.o" ||
  stop "llvm-mc"

cat > "$work/want" <<EOF

prog.o:     file format elf32-i386

Disassembly of section .text:
main():
$work/prog.c:2
int main(void)
{
00000000 <main> pushl  %ebp
00000001 <main+1> movl   %esp,%ebp
$work/prog.c:3
  int x = 5;
00000003 <main+3> movl   \$0x5,%eax
$work/prog.c:4
  x += 2;
00000008 <main+8> addl   \$0x2,%eax
$work/prog.c:5
  return x;
0000000b <main+b> popl   %ebp
0000000c <main+c> ret    
EOF
expect 0 "$work/want" "$work/empty" -d -l -S prog.o

# -l alone, and -S without its source file: the same lines without source.
grep -v '^int\|^{\|^  ' "$work/want" > "$work/want_lines"
expect 0 "$work/want_lines" "$work/empty" -d -l prog.o
mv "$work/prog.c" "$work/prog.c.away"
expect 0 "$work/want_lines" "$work/empty" -d -l -S prog.o
mv "$work/prog.c.away" "$work/prog.c"

# Lines that alternate between a file and a header: a file goes on where
# it stopped, a header shows five lines of context again, even after its
# stream was closed for the other file.
for i in 1 2 3 4 5 6; do echo "m line $i"; done > "$work/m.c"
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do echo "h line $i"; done > "$work/inc.h"
assemble header_lines
{ printf '\nheader_lines.o:     file format elf32-i386\n\n'; cat <<EOF
Disassembly of section .text:
m line 1
00000000 <f> nop    
00000001 <f+1> nop    
h line 6
h line 7
h line 8
h line 9
h line 10
00000002 <f+2> nop    
00000003 <f+3> nop    
m line 2
m line 3
00000004 <f+4> nop    
00000005 <f+5> nop    
h line 7
h line 8
h line 9
h line 10
h line 11
00000006 <f+6> nop    
00000007 <f+7> nop    
00000008 <f+8> ret    
EOF
} > "$work/want"
expect 0 "$work/want" "$work/empty" -d -S header_lines.o

# Relocation rows with -l name the function and line of their offset.
cat > "$work/calls.s" <<EOF
	.text
f:	call g
	ret
	.section .stab,"",@progbits
	.long 1
	.byte 0, 0
	.short 3
	.long 10
	.long 1
	.byte 0x64, 0
	.short 0
	.long 0
	.long 5
	.byte 0x24, 0
	.short 0
	.long 0
	.long 0
	.byte 0x44, 0
	.short 7
	.long 0
	.section .stabstr,"",@progbits
	.asciz ""
	.asciz "c.c"
	.asciz "f:f1"
EOF
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/calls.s" -o "$work/calls.o"
cat > "$work/want" <<EOF

calls.o:     file format elf32-i386

RELOCATION RECORDS FOR [.text]:
OFFSET  TYPE              VALUE 
f():
c.c:7
00000001 R_386_PC32        g


EOF
expect 0 "$work/want" "$work/empty" -r -l calls.o

# The stab listing. The header's value is the size of the unit's strings:
# the empty string, the path, "main:F1" and the unterminated "open".
n=${#work}
{
  printf '\nprog.o:     file format elf32-i386\n\nContents of .stab section:\n\n'
  printf 'Symnum n_type n_othr n_desc n_value  n_strx String\n\n'
  printf -- '-1     HdrSym 0      8      %08x 1     \n' $((n + 21))
  printf '0      SO     0      0      00000000 1      %s\n' "$work/prog.c"
  printf '1      FUN    0      1      00000000 %-6d main:F1\n' $((n + 9))
  printf '2      SLINE  0      2      00000000 0      \n'
  printf '3      SLINE  0      3      00000003 0      \n'
  printf '4      SLINE  0      4      00000008 0      \n'
  printf '5      SLINE  0      5      0000000b 0      \n'
  printf '6      LSYM   0      0      00000000 999    *\n'
  printf '7      LSYM   7      65535  12345678 %-6d open\n\n' $((n + 17))
} > "$work/want"
expect 0 "$work/want" "$work/empty" --stabs prog.o

# A stab section without its string section is reported and skipped.
sed 's/\.stabstr/.other/' "$work/calls.s" > "$work/nostr.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/nostr.s" -o "$work/nostr.o"
printf '\nnostr.o:     file format elf32-i386\n\n' > "$work/want"
echo "$V: nostr.o has no .stabstr section" > "$work/want_err"
expect 0 "$work/want" "$work/want_err" --stabs nostr.o

# -l -d on many functions with stab lines: every function is named with
# the line at its start, and the line at its second byte follows.
awk -v n=600 -f "$ORV_SOURCE/tests/tools/parcot/fixtures/many_lines.awk" > "$work/lines.s"
"$BIN/kettrim" -o "$work/lines.o" "$work/lines.s" || stop "kettrim lines.s"
(cd "$work" && "$PROG" -l -d lines.o) > "$work/got.out" 2>&1
bad=$(awk '
  /^f[0-9]+\(\):$/ { i = substr($1, 2) + 0; state = 1; functions++; next }
  state == 1 { if ($0 != (i % 50 == 7 ? "inc.h" : "x.c") ":" (i + 1)) { print; exit } state = 2; next }
  state == 2 { state = 3; next }
  state == 3 { if ($0 != "x.c:" (i + 1001)) { print; exit } state = 0 }
  END { if (functions != 600) print "functions: " functions }' "$work/got.out")
[ -z "$bad" ] || fail "-l -d on many functions: $bad"

finish
