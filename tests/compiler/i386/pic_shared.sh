#!/bin/sh
# Position-independent C compiled by morvin and assembled by kettrim: wexbury
# links it into a shared object (GOT and PLT relocations for its global data
# and functions) and, with a main, into a static executable that runs; an
# executable links against ld.lld's shared object of the same object file,
# and ld.lld links an executable against wexbury's.
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
B=${ORV_BIN:-$ORV_SOURCE/build/bin}
for tool in clang ld.lld llvm-readelf; do
  command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
. "$ORV_SOURCE/tests/common/lib.sh"
sh "$ORV_SOURCE/tests/compiler/run/build_runtime.sh" "$work/rt" >/dev/null 2>&1 || stop "the run-time does not build"
cd "$work" || exit 1
for f in lib main; do
  opt=""
  [ $f = lib ] && opt=-fpic
  "$B/lunnet" "$here/programs/$f.c" -o $f.i || stop "lunnet $f"
  "$B/morvin" -quiet $opt $f.i -o $f.s || stop "morvin $f"
  "$B/kettrim" -o $f.o $f.s || stop "kettrim $f"
done
grep -q 'lib_counter@GOT(%ebx)' lib.s || stop "no GOT load of the global"
grep -q 'lib_hidden@GOTOFF(%ebx)' lib.s || stop "no GOTOFF reference to the static"
grep -q 'call lib_twice@PLT' lib.s || stop "no PLT call"
grep -q '\.LC[0-9]*@GOTOFF(%ebx)' lib.s || stop "no GOTOFF reference to the string constant"
"$B/wexbury" -shared -o libpic.so lib.o || stop "wexbury -shared"
llvm-readelf -r libpic.so > relocs.txt
grep -q 'R_386_GLOB_DAT.* lib_counter' relocs.txt || stop "no GOT entry for lib_counter"
grep -q 'R_386_JUMP_SLOT.* lib_twice' relocs.txt || stop "no PLT entry for lib_twice"
ld.lld -m elf_i386 -shared -o libpic_lld.so lib.o || stop "ld.lld -shared"
"$B/wexbury" -o against_lld rt/crt0.o main.o libpic_lld.so || stop "wexbury against ld.lld's shared object"
ld.lld -m elf_i386 -o lld_against_ours rt/crt0-peer.o main.o libpic.so || stop "ld.lld against wexbury's shared object"
"$B/wexbury" -o static rt/crt0.o main.o lib.o rt/runtime.o || stop "wexbury static"
./static
status=$?
[ $status = 42 ] || stop "the static executable exits with $status"
echo "PASS pic_shared"
