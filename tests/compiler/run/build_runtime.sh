#!/bin/sh
# Builds the test run-time into DIR: crt0.o by kettrim (for our programs),
# crt0-peer.o by llvm-mc (for clang's), runtime.o by clang.
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
R="$ORV_SOURCE/tests/runtime"
mkdir -p "$dir" || exit 1
"$ORV_BIN/kettrim" -o "$dir/crt0.o" "$R/crt0.s" || exit 1
llvm-mc -triple=i386-unknown-elf -filetype=obj "$R/crt0.s" -o "$dir/crt0-peer.o" || exit 1
clang --target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -O1 \
  -I"$R/include" -c "$R/runtime.c" -o "$dir/runtime.o" || exit 1
