#!/bin/sh
# Compiler output assembles and runs: clang -m32 -S output of a small C
# program and of the test run-time (tests/runtime) goes through kettrim, the
# objects link with ld.lld, and the program prints its line and succeeds.
# clang's spellings that this assembler does not read (retl/calll/jmpl, the
# merge-section flags and its note and address-significance directives) are
# rewritten first.
command -v clang >/dev/null 2>&1 || exit 77
command -v ld.lld >/dev/null 2>&1 || exit 77
K="$ORV_BIN/kettrim"
R="$ORV_SOURCE/tests/runtime"
. "$ORV_SOURCE/tests/common/lib.sh"
prepare() {
  sed -e 's/\tretl/\tret/; s/\tcalll/\tcall/; s/\tjmpl/\tjmp/' -e '/\.addrsig/d' -e '/note\.GNU-stack/d' \
      -e 's/,"aMS",@progbits,[0-9]*/,"a",@progbits/' -e 's/,"aM",@progbits,[0-9]*/,"a",@progbits/' "$1"
}
"$K" -o "$work/crt0.o" "$R/crt0.s" || exit 1
# The position-independent build reaches data through @GOT, @GOTOFF and
# _GLOBAL_OFFSET_TABLE_ and calls through @PLT.
for build in O0:-fno-pic O2:-fno-pic O2:-fpic; do
  opt=-${build%%:*}
  for c in "$ORV_SOURCE/tests/assembler/fixtures/compiled.c" "$R/runtime.c"; do
    b=$(basename "$c" .c)
    # The run-time's jump tables would be @GOTOFF data: it stays position-dependent.
    pic=${build#*:}
    [ "$b" = runtime ] && pic=-fno-pic
    clang -m32 -march=i386 $opt $pic -ffreestanding -fno-asynchronous-unwind-tables \
      -fno-stack-protector -S -o "$work/$b.raw" "$c" 2> /dev/null || exit 77
    prepare "$work/$b.raw" > "$work/$b.s"
    "$K" -o "$work/$b.o" "$work/$b.s" || { echo "kettrim failed on $b ($build)"; exit 1; }
  done
  ld.lld -m elf_i386 -o "$work/prog" "$work/crt0.o" "$work/runtime.o" "$work/compiled.o" || exit 1
  out=$("$work/prog")
  status=$?
  [ "$status" = 0 ] && [ "$out" = "two 146 1234567890" ] || { echo "$build: status $status, output '$out'"; exit 1; }
done
