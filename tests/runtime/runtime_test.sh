#!/bin/sh
# Builds the test run-time with the LLVM peers and runs a program on it.
# Exit status 77 skips the test when a peer is missing.
set -e
src=$(dirname "$0")
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer clang llvm-mc ld.lld
llvm-mc -triple=i386-unknown-elf -filetype=obj "$src/crt0.s" -o "$work/crt0.o"
clang --target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -O1 -I"$src/include" -c "$src/runtime.c" -o "$work/runtime.o"
clang --target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -O1 -c "$src/runtime_test.c" -o "$work/test.o"
ld.lld -m elf_i386 -static "$work/crt0.o" "$work/test.o" "$work/runtime.o" -o "$work/test"
out=$("$work/test" one two)
expected='argc=3 argv|   42|ff  |0007|z|-2333333333|1844674407370955161|%'
[ "$out" = "$expected" ] || fail "output: $out, wanted: $expected"
finish
