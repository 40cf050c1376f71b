#!/bin/sh
# Assembles each fixture with kettrim and with llvm-mc and compares what the
# two objects mean: disassembly, the contents of every section, the
# relocations (offset, type, symbol) and the symbol table as llvm-nm lists it.
# Fixtures hold only lines where kettrim's chosen encoding is llvm-mc's too.
command -v llvm-mc >/dev/null 2>&1 || exit 77
command -v llvm-objdump >/dev/null 2>&1 || exit 77
command -v llvm-nm >/dev/null 2>&1 || exit 77
K="$ORV_BIN/kettrim"
. "$ORV_SOURCE/tests/common/lib.sh"
T=$work
status=0
sections() {
  llvm-readelf -S -W "$1" | sed -n "s/^ *\[ *[0-9]*\] \([^ ]*\) *[A-Z_]* *[0-9a-f]* [0-9a-f]* \([0-9a-f]*\) .*/\1 \2/p" |
    grep -v " 000000$" | sed "s/ .*//" |
    grep -v -e '^\.symtab$' -e '^\.strtab$' -e '^\.shstrtab$' -e '^\.rel' -e '^$' | sort
}
for name in "$@"; do
  src="$ORV_SOURCE/tests/assembler/fixtures/$name"
  if ! "$K" -o "$T/k.o" "$src"; then echo "FAIL $name: kettrim failed"; status=1; continue; fi
  llvm-mc -triple=i386-unknown-elf -filetype=obj -o "$T/m.o" "$src" || { echo "FAIL $name: llvm-mc"; status=1; continue; }
  for o in k m; do
    llvm-objdump -d "$T/$o.o" | tail -n +4 > "$T/$o.dis"
    llvm-objdump -r "$T/$o.o" | grep -v -e "^$" -e "file format" | sort > "$T/$o.rel"
    llvm-nm "$T/$o.o" > "$T/$o.nm" 2>/dev/null
    sections "$T/$o.o" > "$T/$o.sec"
    : > "$T/$o.contents"
    for s in $(cat "$T/$o.sec"); do
      llvm-objdump -s -j "$s" "$T/$o.o" | tail -n +4 >> "$T/$o.contents"
    done
  done
  for part in sec dis rel nm contents; do
    if ! diff "$T/k.$part" "$T/m.$part" > "$T/diff"; then
      echo "FAIL $name: $part differs (< kettrim, > llvm-mc)"
      head -40 "$T/diff"
      status=1
    fi
  done
done
exit $status
