#!/bin/sh
# The tools name the text and raw formats: dorrin writes an ELF executable's
# sections and symbols as each format, vindle and parcot read them back.
set -u
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer llvm-mc ld.lld
cd "$work" || exit 1

cat > a.s <<'SRC'
.text
.globl main
main: .byte 1,2,3,4,5,6,7,8
.data
.globl value
value: .long 0x11223344
SRC
llvm-mc -triple=i386-unknown-elf -filetype=obj a.s -o a.o || exit 1
ld.lld -m elf_i386 -Ttext=0x1000 -Tdata=0x2000 -e main a.o -o a.elf || exit 1

for format in srec symbolsrec ihex tekhex binary; do
  must "dorrin -O $format" "$ORV_BIN/dorrin" -g -O "$format" a.elf -o "a.$format"
done

# The bytes come back at their addresses.
for format in srec ihex tekhex; do
  "$ORV_BIN/vindle" -s "a.$format" > "$format.dump" 2>&1
  must "$format: format named" grep -q "file format $format" "$format.dump"
  must "$format: text bytes" grep -q ' 1000 01020304 05060708' "$format.dump"
  must "$format: data bytes" grep -q ' 2000 44332211' "$format.dump"
done
"$ORV_BIN/vindle" -b binary -s a.binary > binary.dump 2>&1
must "binary: image from the lowest address" grep -q ' 0000 01020304 05060708' binary.dump
must "binary: data at its offset" grep -q ' 1000 44332211' binary.dump
"$ORV_BIN/vindle" -s a.binary > detect.out 2>&1
must "binary: never detected" grep -q 'File format not recognized' detect.out

# Symbols survive where the format carries them.
"$ORV_BIN/parcot" a.tekhex > tekhex.nm 2>&1
must "tekhex symbols" grep -q '^00001000 T main$' tekhex.nm
must "tekhex data symbol" grep -q '^00002000 D value$' tekhex.nm
"$ORV_BIN/parcot" a.symbolsrec > symbolsrec.nm 2>&1
must "symbolsrec symbols" grep -q '^00001000 A main$' symbolsrec.nm

# a.out-dov: a relocatable object rewritten in the format keeps its
# symbols and relocations.
cat > r.s <<'SRC'
.text
.globl start
start: call foo
  ret
.data
here: .long 0
.comm cbuf, 16
SRC
llvm-mc -triple=i386-unknown-elf -filetype=obj r.s -o r.o || exit 1
must "dorrin -O a.out-dov" "$ORV_BIN/dorrin" -g -O a.out-dov -R .comment r.o -o r.aout
"$ORV_BIN/parcot" r.aout > aout.nm 2>&1
must "a.out common" grep -q '^00000010 C cbuf$' aout.nm
must "a.out local data" grep -q '^00000008 d here$' aout.nm
must "a.out undefined" grep -q '^ *U foo$' aout.nm
must "a.out text" grep -q '^00000000 T start$' aout.nm
"$ORV_BIN/vindle" -r r.aout > aout.r 2>&1
must "a.out relocation" grep -q '^00000001 DISP32 *foo' aout.r

# a.out-dov objects and an archive of them join an ELF link. The program's
# only relocation is an absolute one against a global symbol, which both
# formats keep alike.
printf '.text\n.globl _start\n_start:\n  movl value, %%ebx\n  movl $1, %%eax\n  int $0x80\n' > m.s
printf '.data\n.globl value\nvalue: .long 42\n.comm spare, 64\n' > h.s
printf '.comm value, 8\n' > c.s
for f in m h c; do
  llvm-mc -triple=i386-unknown-elf -filetype=obj $f.s -o $f.o || exit 1
  must "dorrin $f" "$ORV_BIN/dorrin" -g -O a.out-dov -R .comment $f.o -o $f.aout
done
"$ORV_BIN/quenby" rcs libh.a h.aout
"$ORV_BIN/quenby" rcs libc.a c.aout
must "link a.out objects" "$ORV_BIN/wexbury" -o prog m.aout h.aout
./prog
must "a.out program runs" test $? = 42
# The common-only member stays out; the defining one joins for the common.
must "link a.out archives" "$ORV_BIN/wexbury" -M -o prog2 m.aout libc.a libh.a > map.txt
./prog2
must "archive program runs" test $? = 42
must "common member left out" sh -c "! grep -q 'libc.a(c.aout)' map.txt"
must "defining member included" grep -q 'libh.a(h.aout)' map.txt

# Links into a.out-dov: a final link resolves the reference in the output's
# own addresses; a relocatable one keeps it as a section relocation that a
# later link into ELF completes.
must "final link to a.out" "$ORV_BIN/wexbury" -oformat a.out-dov -o prog.aout m.aout h.aout
"$ORV_BIN/parcot" prog.aout > prog.nm 2>&1
must "a.out output symbols" grep -q '^00010000 D value$' prog.nm
must "a.out output file symbol" grep -q '^00001020 t m.aout$' prog.nm
"$ORV_BIN/vindle" -d prog.aout > prog.dis 2>&1
must "a.out output relocated" grep -q 'movl *0x10000,%ebx' prog.dis
must "relocatable link to a.out" "$ORV_BIN/wexbury" -r -oformat a.out-dov -o both.o m.aout h.aout
must "relocatable output linked" "$ORV_BIN/wexbury" -o prog3 both.o
./prog3
must "relocatable program runs" test $? = 42
# A relocatable link into ELF does not carry a.out relocations over: it is
# refused with a message, not a crash, and leaves no output.
"$ORV_BIN/wexbury" -r -o mixed.o m.aout h.aout > mixed.out 2>&1
must "relocatable a.out into ELF refused" test $? = 1
must "refusal message" grep -q 'mixed.o: relocateable link from a.out-dov to elf32-i386 not supported' mixed.out
must "no output after the refusal" test ! -e mixed.o

# A corrupt record is the library's error, not a crash.
sed 's/^:08100000/:08100000G/' a.ihex > bad.ihex
"$ORV_BIN/vindle" -h bad.ihex > bad.out 2>&1
must "bad ihex message" grep -q "bad.ihex:1: unexpected character \`G' in Intel Hex file" bad.out
must "bad ihex error" grep -q 'bad.ihex: Bad value' bad.out

[ "$failures" = 0 ] && echo "formats tools: all passed"
finish
