#!/bin/sh
# Truncated and corrupted objects: every listing runs over them and ends
# with status 0 or 1, never a signal, and every message has the tools' form
# "vindle: ...".
. "$ORV_SOURCE/tests/tools/vindle/vindle_env.sh"
need_peer llvm-mc llvm-readelf
assemble small
size=$(wc -c < "$work/small.o")
shoff=$(llvm-readelf -h "$work/small.o" | awk '/Start of section headers/ { print $5 }')

# put32 FILE OFFSET VALUE: stores VALUE little-endian at OFFSET.
put32() {
  v=$3
  bytes=""
  for i in 1 2 3 4; do
    bytes="$bytes\\$(printf '%o' $((v & 255)))"
    v=$((v >> 8))
  done
  printf "$bytes" | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}
put16() {
  printf "\\$(printf '%o' $(($3 & 255)))\\$(printf '%o' $((($3 >> 8) & 255)))" |
    dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}

# run FILE WHAT: every listing over FILE.
run() {
  for args in "-x -s --stabs" "-d -r -l -S" "-D -w --show-raw-insn" "-T"; do
    (cd "$work" && "$V" $args "$1" >/dev/null 2>"$work/err")
    status=$?
    if [ "$status" -gt 1 ]; then
      fail "$2: vindle $args exited $status"
    fi
    if grep -qv "^$V: " "$work/err"; then
      fail "$2: vindle $args: message not in the tools' form"
      head -3 "$work/err"
    fi
  done
}

# Every truncation of the object.
n=0
while [ "$n" -lt "$size" ]; do
  head -c "$n" "$work/small.o" > "$work/cut.o"
  run cut.o "truncated to $n bytes"
  n=$((n + 9))
done

# Section header fields: entry 2 is .text, 3 .rel.text, 7 .symtab, 1 .strtab.
section() { echo $((shoff + $1 * 40 + $2)); }
corrupt() {
  cp "$work/small.o" "$work/bad.o"
  "$@"
  run bad.o "$*"
}
corrupt put32 "$work/bad.o" 32 2147483632                       # e_shoff
corrupt put16 "$work/bad.o" 48 65535                            # e_shnum
corrupt put16 "$work/bad.o" 50 200                              # e_shstrndx
corrupt put32 "$work/bad.o" "$(section 2 16)" 2147418112        # .text offset
corrupt put32 "$work/bad.o" "$(section 2 20)" 4294967280        # .text size
corrupt put32 "$work/bad.o" "$(section 2 0)" 100000             # .text name
corrupt put32 "$work/bad.o" "$(section 7 20)" 4294967280        # .symtab size
corrupt put32 "$work/bad.o" "$(section 7 24)" 99                # .symtab link
corrupt put32 "$work/bad.o" "$(section 7 36)" 0                 # .symtab entry size
corrupt put32 "$work/bad.o" "$(section 3 28)" 99                # .rel.text target
corrupt put32 "$work/bad.o" "$(section 3 20)" 4294967288        # .rel.text size
corrupt put32 "$work/bad.o" "$(section 1 20)" 0                 # .strtab size
corrupt put32 "$work/bad.o" $((0x90 + 16)) 4294967040           # a symbol's name
corrupt put16 "$work/bad.o" $((0x90 + 16 + 14)) 300             # a symbol's section
corrupt put32 "$work/bad.o" $((0x100 + 4)) 4294901761           # a relocation's symbol

# Debugging information that cannot be read (a type of an unknown kind) is
# reported, and the status says that it was not dumped; with none at all
# the run succeeds.
printf '.stabs "a.c",100,0,0,0\n.stabs "x:t1=Q",128,0,0,0\n.text\nnop\n' > "$work/bad_stab.s"
"$BIN/kettrim" -o "$work/bad_stab.o" "$work/bad_stab.s" || stop "kettrim bad_stab.s"
(cd "$work" && "$V" --debugging bad_stab.o >/dev/null 2>"$work/err")
status=$?
[ "$status" = 1 ] || fail "bad stab: vindle --debugging exited $status, wanted 1"
grep -q "^Bad stab: 1=Q" "$work/err" || { fail "bad stab: no message"; head -3 "$work/err"; }

# Truncated archives.
if command -v llvm-ar >/dev/null 2>&1; then
  cp "$work/small.o" "$work/other.o"
  (cd "$work" && llvm-ar rc both.a small.o other.o)
  asize=$(wc -c < "$work/both.a")
  n=0
  while [ "$n" -lt "$asize" ]; do
    head -c "$n" "$work/both.a" > "$work/cut.a"
    run cut.a "archive truncated to $n bytes"
    n=$((n + 37))
  done
fi

finish
