#!/bin/sh
# Builds the C++ test run-time into DIR: the C run-time of
# tests/compiler/run/build_runtime.sh plus, for both sides, the bounds of
# the constructor lists and cxxrt.c, and for the tool chain's programs the
# exception support (cxx_eh.c, cxx_eh_unwind.s), typeinfo.cc and the
# collector bookkeeping gc.c.
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
R="$ORV_SOURCE/tests/runtime"
sh "$ORV_SOURCE/tests/compiler/run/build_runtime.sh" "$dir" || exit 1
for part in cxx_begin cxx_end; do
  "$ORV_BIN/kettrim" -o "$dir/$part.o" "$R/$part.s" || exit 1
  llvm-mc -triple=i386-unknown-elf -filetype=obj "$R/$part.s" -o "$dir/$part-peer.o" || exit 1
done
clang --target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -O1 \
  -I"$R/include" -c "$R/cxxrt.c" -o "$dir/cxxrt.o" || exit 1
"$ORV_BIN/lunnet" -I"$R/include" "$R/cxxrt.c" -o "$dir/cxxrt-own.i" || exit 1
"$ORV_BIN/morvin" -quiet "$dir/cxxrt-own.i" -o "$dir/cxxrt-own.s" || exit 1
"$ORV_BIN/kettrim" -o "$dir/cxxrt-own.o" "$dir/cxxrt-own.s" || exit 1
"$ORV_BIN/lunnet" -I"$R/include" "$R/cxx_eh.c" -o "$dir/cxx_eh-own.i" || exit 1
"$ORV_BIN/morvin" -quiet "$dir/cxx_eh-own.i" -o "$dir/cxx_eh-own.s" || exit 1
"$ORV_BIN/kettrim" -o "$dir/cxx_eh-own.o" "$dir/cxx_eh-own.s" || exit 1
"$ORV_BIN/kettrim" -o "$dir/cxx_eh_unwind.o" "$R/cxx_eh_unwind.s" || exit 1
# The run-time type descriptors' members (typeinfo.h) exist for our side
# only: their names follow tarvek's mangling.
"$ORV_BIN/lunnet" -lang-c++ -D__cplusplus -I"$R/include" "$R/typeinfo.cc" -o "$dir/typeinfo-own.ii" || exit 1
"$ORV_BIN/tarvek" -quiet -frtti "$dir/typeinfo-own.ii" -o "$dir/typeinfo-own.s" || exit 1
"$ORV_BIN/kettrim" -o "$dir/typeinfo-own.o" "$dir/typeinfo-own.s" || exit 1
"$ORV_BIN/lunnet" -I"$R/include" "$R/gc.c" -o "$dir/gc-own.i" || exit 1
"$ORV_BIN/morvin" -quiet "$dir/gc-own.i" -o "$dir/gc-own.s" || exit 1
"$ORV_BIN/kettrim" -o "$dir/gc-own.o" "$dir/gc-own.s" || exit 1
