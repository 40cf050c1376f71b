#!/bin/sh
# Builds the exception support of the test run-time with the LLVM peers
# and runs its check on hand-made exception tables. Exit status 77 skips
# the test when a peer is missing.
set -e
src=$(dirname "$0")
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer clang llvm-mc ld.lld
cc() { clang --target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -O1 -I"$src/include" -c "$@"; }
llvm-mc -triple=i386-unknown-elf -filetype=obj "$src/crt0.s" -o "$work/crt0.o"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$src/cxx_eh_unwind.s" -o "$work/unwind.o"
cc "$src/runtime.c" -o "$work/runtime.o"
cc "$src/cxx_eh.c" -o "$work/cxx_eh.o"
cc "$src/cxx_eh_test.c" -o "$work/test.o"
ld.lld -m elf_i386 -static "$work/crt0.o" "$work/test.o" "$work/cxx_eh.o" "$work/unwind.o" "$work/runtime.o" -o "$work/test"
"$work/test" || fail "the exception check exited $?"
finish
