#!/bin/sh
# Assembles each fixture with kettrim and with llvm-mc and compares what the
# two objects mean: disassembly, the contents of every section, the
# relocations (offset, type, symbol) and the symbol table as llvm-nm lists it.
# Fixtures hold only lines where kettrim's chosen encoding is llvm-mc's too.
K="$ORV_BIN/kettrim"
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer llvm-mc llvm-objdump llvm-nm
sections() {
  llvm-readelf -S -W "$1" | sed -n "s/^ *\[ *[0-9]*\] \([^ ]*\) *[A-Z_]* *[0-9a-f]* [0-9a-f]* \([0-9a-f]*\) .*/\1 \2/p" |
    grep -v " 000000$" | sed "s/ .*//" |
    grep -v -e '^\.symtab$' -e '^\.strtab$' -e '^\.shstrtab$' -e '^\.rel' -e '^$' | sort
}
for name in "$@"; do
  src="$ORV_SOURCE/tests/assembler/fixtures/$name"
  if ! "$K" -o "$work/k.o" "$src"; then fail "$name: kettrim failed"; continue; fi
  llvm-mc -triple=i386-unknown-elf -filetype=obj -o "$work/m.o" "$src" || { fail "$name: llvm-mc"; continue; }
  for o in k m; do
    llvm-objdump -d "$work/$o.o" | tail -n +4 > "$work/$o.dis"
    llvm-objdump -r "$work/$o.o" | grep -v -e "^$" -e "file format" | sort > "$work/$o.rel"
    llvm-nm "$work/$o.o" > "$work/$o.nm" 2>/dev/null
    sections "$work/$o.o" > "$work/$o.sec"
    : > "$work/$o.contents"
    for s in $(cat "$work/$o.sec"); do
      llvm-objdump -s -j "$s" "$work/$o.o" | tail -n +4 >> "$work/$o.contents"
    done
  done
  for part in sec dis rel nm contents; do
    if ! diff "$work/k.$part" "$work/m.$part" > "$work/diff"; then
      fail "$name: $part differs (< kettrim, > llvm-mc)"
      head -40 "$work/diff"
    fi
  done
done
finish
