#!/bin/sh
# Builds the test run-time into DIR: for our programs crt0.o by kettrim and
# runtime-own.o by lunnet, morvin and kettrim; for clang's crt0-peer.o by
# llvm-mc and runtime.o by clang.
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
"$ORV_BIN/lunnet" -I"$R/include" "$R/runtime.c" -o "$dir/runtime-own.i" || exit 1
"$ORV_BIN/morvin" -quiet "$dir/runtime-own.i" -o "$dir/runtime-own.s" || exit 1
"$ORV_BIN/kettrim" -o "$dir/runtime-own.o" "$dir/runtime-own.s" || exit 1
