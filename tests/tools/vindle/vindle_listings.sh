#!/bin/sh
# vindle's header, section, symbol, relocation and contents listings: their
# exact layouts on a small object, and their numbers against llvm-readelf
# and llvm-objdump on that object, a linked executable and a compiled C file.
. "$ORV_SOURCE/tests/tools/vindle/vindle_env.sh"
need_peer llvm-mc llvm-readelf llvm-objdump ld.lld
assemble small
ld.lld -m elf_i386 -e main "$work/small.o" -o "$work/small.exe" || stop "ld.lld"
objects="small.o small.exe"
if command -v clang >/dev/null 2>&1 &&
   clang -m32 -march=i386 -O2 -fno-pic -c "$FIXTURES/sample.c" -o "$work/sample.o"; then
  objects="$objects sample.o"
fi
: > "$work/empty"
hex8='[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]'

# The file header and the section table of a relocatable object.
cat > "$work/want" <<EOF

small.o:     file format elf32-i386
architecture: i386, flags 0x00000011:
HAS_RELOC, HAS_SYMS
start address 0x00000000

Sections:
Idx Name          Size      VMA       LMA       File off  Algn
  0 .text         00000040  00000000  00000000  00000034  2**2
                  CONTENTS, ALLOC, LOAD, RELOC, READONLY, CODE
  1 .data         0000001a  00000000  00000000  00000074  2**0
                  CONTENTS, ALLOC, LOAD, RELOC, DATA
  2 .bss          00000040  00000000  00000000  0000008e  2**0
                  ALLOC
EOF
expect 0 "$work/want" "$work/empty" -f -h small.o

# -w keeps each row on one line.
cat > "$work/want" <<EOF

small.o:     file format elf32-i386

Sections:
Idx Name          Size      VMA       LMA       File off  Algn
  0 .text         00000040  00000000  00000000  00000034  2**2  CONTENTS, ALLOC, LOAD, RELOC, READONLY, CODE
  1 .data         0000001a  00000000  00000000  00000074  2**0  CONTENTS, ALLOC, LOAD, RELOC, DATA
  2 .bss          00000040  00000000  00000000  0000008e  2**0  ALLOC
EOF
expect 0 "$work/want" "$work/empty" -h -w small.o

# Relocations: the heading, the rows, and a section without any.
cat > "$work/want" <<EOF

small.o:     file format elf32-i386

RELOCATION RECORDS FOR [.text]:
OFFSET  TYPE              VALUE 
0000000c R_386_PC32        helper
00000016 R_386_32          counter
0000001f R_386_32          counter


RELOCATION RECORDS FOR [.data]:
OFFSET  TYPE              VALUE 
00000004 R_386_32          main
00000008 R_386_32          helper


EOF
expect 0 "$work/want" "$work/empty" -r small.o
printf '\nsmall.o:     file format elf32-i386\n\nRELOCATION RECORDS FOR [.bss]: (none)\n\n' > "$work/want"
expect 0 "$work/want" "$work/empty" -r -j .bss small.o
# --start-address and --stop-address bound the rows by offset, both ends included.
cat > "$work/want" <<EOF

small.o:     file format elf32-i386

RELOCATION RECORDS FOR [.text]:
OFFSET  TYPE              VALUE 
00000016 R_386_32          counter
0000001f R_386_32          counter


EOF
expect 0 "$work/want" "$work/empty" -r -j .text --start-address=0x16 --stop-address=0x1f small.o

# Contents: a start address inside a row, bytes past the stop address blank.
cat > "$work/want" <<EOF

small.o:     file format elf32-i386

Contents of section .data:
 0005 000000 04000000 48656c6c 6f2c2077 6f .......Hello, wo
 0015 72                                   r               
EOF
expect 0 "$work/want" "$work/empty" -s -j .data --start-address=0x5 --stop-address=0x16 small.o

# A file without symbols.
llvm-objcopy --strip-all "$work/small.exe" "$work/stripped.exe" 2>/dev/null &&
  printf '\nstripped.exe:     file format elf32-i386\n\nNo symbols in "stripped.exe".\n' > "$work/want" &&
  expect 0 "$work/want" "$work/empty" -t stripped.exe

# A file without any flag: an empty line of flag names.
printf '\t.text\n\tnop\n' > "$work/plain.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/plain.s" -o "$work/plain_syms.o" &&
  llvm-objcopy --strip-all "$work/plain_syms.o" "$work/plain.o" 2>/dev/null &&
  printf '\nplain.o:     file format elf32-i386\narchitecture: i386, flags 0x00000000:\n\nstart address 0x00000000\n\n' > "$work/want" &&
  expect 0 "$work/want" "$work/empty" -f plain.o

# -T on an object that is not dynamic.
printf '\nsmall.o:     file format elf32-i386\n\n' > "$work/want"
echo "$V: small.o: not a dynamic object" > "$work/want_err"
expect 0 "$work/want" "$work/want_err" -T small.o

# The numbers against the peers, for every object.
for o in $objects; do
  # Sections: size, address and file offset by name.
  (cd "$work" && "$V" -h -w "$o") | awk 'NF >= 7 && $1 ~ /^[0-9]+$/ { print $2, $3, $4, $6 }' |
    sort > "$work/ours.sec"
  llvm-readelf -S -W "$work/$o" | sed 's/^ *\[ *[0-9]*\] //' |
    awk '$2 == "PROGBITS" || $2 == "NOBITS" { printf "%s %08x %08x %08x\n", $1, ("0x" $5) + 0, ("0x" $3) + 0, ("0x" $4) + 0 }' |
    sort > "$work/peer.sec"
  cmp -s "$work/ours.sec" "$work/peer.sec" || { fail "$o: sections differ"; diff "$work/ours.sec" "$work/peer.sec"; }

  # Symbols: value and name of the defined ones (a common symbol's value is
  # its size in the library's model, its alignment in the file).
  (cd "$work" && "$V" -t "$o") | awk -v hex8="$hex8" -F'\t' '$1 ~ "^" hex8 " " && NF == 2 &&
      $1 !~ /\*(UND|COM)\*$/ {
      split($1, a, " "); split($2, b, " "); if (b[2] != "") print a[1], b[2] }' | sort > "$work/ours.sym"
  llvm-readelf -s -W "$work/$o" | awk '$1 ~ /^[0-9]+:$/ && $8 != "" && $4 != "SECTION" &&
      $7 != "UND" && $7 != "COM" { print $2, $8 }' | sort > "$work/peer.sym"
  cmp -s "$work/ours.sym" "$work/peer.sym" || { fail "$o: symbols differ"; diff "$work/ours.sym" "$work/peer.sym"; }

  # Relocations: section, offset, type and symbol name.
  (cd "$work" && "$V" -r "$o") | awk -v hex8="$hex8" '/^RELOCATION RECORDS FOR/ { s = $4; gsub(/[\[\]:]/, "", s); next }
      $1 ~ "^" hex8 "$" { print s, $1, $2, $3 }' | sort > "$work/ours.rel"
  llvm-readelf -r -W "$work/$o" | awk -v hex8="$hex8" '/^Relocation section/ { s = $3; gsub(/'"'"'/, "", s); sub(/^\.rel/, "", s); next }
      $1 ~ "^" hex8 "$" { print s, $1, $3, $5 }' | sort > "$work/peer.rel"
  cmp -s "$work/ours.rel" "$work/peer.rel" || { fail "$o: relocations differ"; diff "$work/ours.rel" "$work/peer.rel"; }

  # Contents bytes, without the text column.
  # (A section without bytes has a heading here and none there.)
  (cd "$work" && "$V" -s "$o") | awk '/^Contents of section/ { heading = $0; next }
      /^ [0-9a-f][0-9a-f][0-9a-f][0-9a-f]+ / { if (heading != "") print heading; heading = ""; print substr($0, 1, 42) }' |
    sed 's/ *$//' > "$work/ours.hex"
  sed -n 's/^Contents of section \(.*\):$/\1/p' "$work/ours.hex" > "$work/ours.names"
  llvm-objdump -s "$work/$o" | awk 'NR == FNR { listed[$1] = 1; next }
      /^Contents of section/ { name = $4; sub(/:$/, "", name); keep = listed[name]; if (keep) print; next }
      keep && /^ [0-9a-f][0-9a-f][0-9a-f][0-9a-f]+ / { print substr($0, 1, 42) }' "$work/ours.names" - |
    sed 's/ *$//' > "$work/peer.hex"
  cmp -s "$work/ours.hex" "$work/peer.hex" || { fail "$o: contents differ"; diff "$work/ours.hex" "$work/peer.hex" | head; }

  for listing in sec sym hex; do
    [ -s "$work/ours.$listing" ] || fail "$o: nothing compared in the $listing listing"
  done
  case "$o" in *.o) [ -s "$work/ours.rel" ] || fail "$o: no relocations compared" ;; esac
done

# The executable's header: its flags and entry address.
entry=$(llvm-readelf -h "$work/small.exe" | awk '/Entry point/ { printf "%08x", $4 }')
(cd "$work" && "$V" -f small.exe) > "$work/got.out"
grep -qx "start address 0x$entry" "$work/got.out" || fail "entry address (peer $entry)"
grep -q '^EXEC_P, HAS_SYMS, D_PAGED$' "$work/got.out" || fail "executable flags"

# -x is -a -f -p -h -t -r, in the order of the listings.
(cd "$work" && "$V" -x small.o 2>/dev/null) |
  grep -x 'small.o\|architecture: .*\|Sections:\|SYMBOL TABLE:\|RELOCATION RECORDS FOR \[.*\]:' > "$work/got.out"
printf '%s\n' small.o 'architecture: i386, flags 0x00000011:' Sections: 'SYMBOL TABLE:' \
  'RELOCATION RECORDS FOR [.text]:' 'RELOCATION RECORDS FOR [.data]:' > "$work/want"
cmp -s "$work/want" "$work/got.out" || { fail "-x listings"; diff "$work/want" "$work/got.out"; }

# -p hands the file to the target's private-data printer: for ELF the
# program headers, one LOAD row per loadable segment.
(cd "$work" && "$V" -p small.exe) > "$work/got.out"
grep -qx 'Program Header:' "$work/got.out" || fail "-p: no program header table"
[ "$(grep -c '^ *LOAD off' "$work/got.out")" = "$(llvm-readelf -l -W "$work/small.exe" | grep -c '^ *LOAD')" ] ||
  fail "-p: LOAD rows differ from the peer's"

# -R: the object-file library reads no dynamic relocations for any of its
# targets, so the listing ends with the library's "Invalid operation" even
# on a shared object whose dynamic relocations the peer lists.
printf '\t.globl f\nf:\tcall g@PLT\n\tret\n\t.data\n\t.long x\n' > "$work/dyn.s"
"$BIN/kettrim" -o "$work/dyn.o" "$work/dyn.s" && "$BIN/wexbury" -shared -o "$work/dyn.so" "$work/dyn.o" ||
  stop "building a shared object"
[ "$(llvm-readelf --dyn-relocations "$work/dyn.so" | grep -c 'R_386_32 \|R_386_JUMP_SLOT ')" = 2 ] ||
  fail "-R: the shared object lacks its dynamic relocations"
printf '\ndyn.so:     file format elf32-i386\n\n' > "$work/want"
printf '%s: dyn.so: Invalid operation\n' "$V" > "$work/want.err"
expect 1 "$work/want" "$work/want.err" -R dyn.so

finish
