#!/bin/sh
# wexbury gives every section that is not allocated and that its script
# does not name (clang's DWARF 2-5 sections, a note of the producer) the
# address 0 and no room in the memory image, so that the offsets relocated
# into the debugging information are right: llvm-dwarfdump verifies a
# program linked from clang -g objects.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer clang llvm-dwarfdump llvm-readelf llvm-mc

cat > "$work/count.c" <<'SOURCE'
int counter;
static int add(int a, int b) { return a + b; }
int compute(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s = add(s, i);
  counter = s;
  return s;
}
SOURCE
cat > "$work/start.c" <<'SOURCE'
struct pair { int first, second; };
int compute(int n);
struct pair last;
void _start(void) {
  last.first = compute(3);
  for (;;) ;
}
SOURCE
# A section of the producer's own that nothing loads, with a name that no
# default script knows.
printf '\t.section .producer.notes,""\n\t.asciz "built by a test"\n' > "$work/notes.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/notes.s" -o "$work/notes.o" ||
  stop "llvm-mc"

for version in 4 5; do
  for file in count start; do
    clang --target=i386-linux-gnu -gdwarf-$version -O0 -fno-pic -c "$work/$file.c" \
      -o "$work/$file.o" || stop "clang -gdwarf-$version $file.c"
  done
  "$BIN/wexbury" -o "$work/prog" "$work/start.o" "$work/count.o" "$work/notes.o" ||
    { fail "wexbury on the DWARF $version objects failed"; continue; }
  llvm-dwarfdump --verify "$work/prog" >"$work/verify.out" 2>&1 ||
    { fail "llvm-dwarfdump --verify on the DWARF $version program"; tail -5 "$work/verify.out"; }
  # Every section without the allocate flag sits at address 0; the
  # allocated ones are where the script puts them.
  llvm-readelf -S -W "$work/prog" | sed -n 's/^ *\[ *[0-9]*\] //p' >"$work/sections"
  while read -r name type address rest; do
    case $name in NULL) continue ;; esac  # the null entry has no name
    flags=$(echo "$rest" | awk '{ print $4 }')
    case $flags in
      *A*) [ "$address" != 00000000 ] || fail "DWARF $version: allocated $name at 0" ;;
      *) [ "$address" = 00000000 ] || fail "DWARF $version: $name at $address, wanted 0" ;;
    esac
  done <"$work/sections"
  grep -q '^\.debug_info ' "$work/sections" || fail "DWARF $version: no .debug_info"
  grep -q '^\.producer\.notes ' "$work/sections" || fail "DWARF $version: no .producer.notes"
  # Nothing that is not loaded moves the data after it.
  bss=$(awk '$1 == ".bss" { print $3 }' "$work/sections")
  "$BIN/wexbury" -o "$work/plain" "$work/start.o" "$work/count.o" -S ||
    fail "wexbury -S on the DWARF $version objects failed"
  plain=$(llvm-readelf -S -W "$work/plain" | sed -n 's/^ *\[ *[0-9]*\] //p' | awk '$1 == ".bss" { print $3 }')
  [ "$bss" = "$plain" ] || fail "DWARF $version: .bss at $bss, without debugging at $plain"
done

finish
